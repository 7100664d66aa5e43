// PauseMenu: the HUD's pause button and the small panel it opens — resume, sound on/off,
// vibration on/off. While the panel is open the game's clock stands still; the two
// switches are the player's and live in the settings store ("SoundOn", "VibrationOn").
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Talvo::Game {

class PauseMenu final : public Platform::Component {
  PLATFORM_TYPE_NAME(PauseMenu)

 public:
  Platform::Ref<Platform::Button> pauseButton;
  Platform::Ref<Platform::SceneObject> panel;
  Platform::Ref<Platform::Button> resumeButton;
  Platform::Ref<Platform::Toggle> soundToggle;
  Platform::Ref<Platform::Toggle> vibrationToggle;

  static constexpr const char* kSoundKey = "SoundOn";
  static constexpr const char* kVibrationKey = "VibrationOn";

  bool isOpen() const { return open_; }
  void Open();
  void Close();
  void SetSound(bool on);
  void SetVibration(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  bool open_ = false;
  Platform::UIEvent<bool>::Handle soundHandle_{}, vibrationHandle_{};
  Platform::UIEvent<>::Handle pauseHandle_{}, resumeHandle_{};
  float timeScaleBefore_ = 1;
};

}  // namespace Talvo::Game
