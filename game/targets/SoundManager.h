// SoundManager: plays a collapse sound for every CollapseEvent, the wall's for "Wall" and
// the statue-and-tower sound for any other name. A new collapse restarts the source.
#pragma once

#include <memory>
#include <string>

#include "core/EventBus/EventSubscription.h"
#include "game/events/CollapseEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SoundManager : public Platform::Component {
  PLATFORM_TYPE_NAME(SoundManager)

 public:
  Platform::Ref<Platform::AudioSource> audioSource;
  std::shared_ptr<const Platform::AudioClip> statueAndTowerCollapseSound;
  std::shared_ptr<const Platform::AudioClip> wallCollapseSound;

  void OnObjectCollapse(Platform::Object* sender, const CollapseEvent& e);

  // Turns the clip paths of the data into clips before anything plays.
  void EngineOnCreate() override;

  // Data names the clips by path ("audio/tower_collapse.wav").
  void Reflect(Platform::Visitor& v) override;

 private:
  std::string statueAndTowerCollapseSoundPath_;
  std::string wallCollapseSoundPath_;
  bool sourceReported_ = false;
  Talvo::Hestor::Common::EventBus::EventSubscription<CollapseEvent, &SoundManager::OnObjectCollapse>
      collapses_{this};
};
