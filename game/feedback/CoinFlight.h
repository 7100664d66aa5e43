// CoinFlight: a collected coin flies as a small UI coin from where it was on screen to the
// money label's coin icon, which gives a little punch when it lands. At most a few coins
// are in the air at once; the rest count without a flight.
#pragma once

#include <cstdint>

#include "core/EventBus/EventSubscription.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Talvo::Game {

class CoinFlight final : public Platform::Component {
  PLATFORM_TYPE_NAME(CoinFlight)

 public:
  // Where the coins land (the money panel's coin icon), on this object's canvas.
  Platform::Ref<Platform::RectTransform> target;
  Platform::Color color{1.0f, 0.82f, 0.25f, 1.0f};
  float size = 56;         // canvas units
  float duration = 0.55f;  // seconds from the track to the label
  int32_t maxInFlight = 8;

  int32_t inFlight() const { return inFlight_; }

  void OnCollectibleCollected(Platform::Object* sender, const CollectibleCollectedEvent& e);
  void Reflect(Platform::Visitor& v) override;

 private:
  void Landed();

  int32_t inFlight_ = 0;
  Platform::Tween targetPunch_;
  Hestor::Common::EventBus::EventSubscription<CollectibleCollectedEvent,
                                              &CoinFlight::OnCollectibleCollected>
      collected_{this};
};

}  // namespace Talvo::Game
