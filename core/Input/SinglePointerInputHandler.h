// SinglePointerInputHandler: a component on a UI area that follows exactly one pointer at
// a time: the first one down is followed until it goes up, every other pointer is ignored
// meanwhile, and every press it follows ends with an up, also when it is disabled.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

namespace Talvo::Common::Input {

class SinglePointerInputHandler : public Platform::Component,
                                  public Platform::IPointerDownHandler,
                                  public Platform::IDragHandler,
                                  public Platform::IPointerUpHandler {
 public:
  // No pointer is followed.
  static constexpr int32_t NullPointerID = std::numeric_limits<int32_t>::min();

  // True while a pointer is followed.
  bool Input() const { return _pointerId != NullPointerID; }
  int32_t FollowedPointerId() const { return *_pointerId; }

  void OnPointerDown(const Platform::PointerEventData& eventData) final;
  void OnDrag(const Platform::PointerEventData& eventData) final;
  void OnPointerUp(const Platform::PointerEventData& eventData) final;
  // A followed pointer gets an up with both positions zero.
  void OnDisable() override;

 protected:
  virtual void OnSinglePointerDown(const Platform::PointerEventData& eventData) = 0;
  virtual void OnSinglePointerDrag(const Platform::PointerEventData& eventData) = 0;
  virtual void OnSinglePointerUp(const Platform::PointerEventData& eventData) = 0;

 private:
  // The pointer held down on this handler: a copy holds none.
  Platform::Transient<int32_t> _pointerId{NullPointerID};
};

}  // namespace Talvo::Common::Input
