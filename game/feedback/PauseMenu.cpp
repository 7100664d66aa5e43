// Pausing from the HUD, and the player's sound and vibration switches.
#include "game/feedback/PauseMenu.h"

#include "platform/app/Haptics.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Game {

// Applies the saved sound and vibration choices, both on when nothing is stored, and connects the
// controls. The toggles write through SetSound and SetVibration to the live system and the
// settings store, while the buttons call Open and Close, which stop and restart the game's clock.
// OnDisable undoes the connections through the handles kept here.
void PauseMenu::OnEnable() {
  Platform::SettingsStore& settings = Platform::Settings::Current();
  const bool sound = settings.GetInt(kSoundKey, 1) != 0;
  const bool vibration = settings.GetInt(kVibrationKey, 1) != 0;
  Platform::AudioSystem::Current().SetMuted(!sound);
  Platform::Haptics::SetEnabled(vibration);
  if (Platform::Toggle* t = soundToggle.get()) {
    // Set without notifying, so showing the stored value does not count as a switch by the player.
    t->SetIsOnWithoutNotify(sound);
    soundHandle_ = t->onValueChanged.AddListener([this](bool on) { SetSound(on); });
  }
  if (Platform::Toggle* t = vibrationToggle.get()) {
    t->SetIsOnWithoutNotify(vibration);
    vibrationHandle_ = t->onValueChanged.AddListener([this](bool on) { SetVibration(on); });
  }
  if (Platform::Button* b = pauseButton.get())
    pauseHandle_ = b->onClick.AddListener([this] { Open(); });
  if (Platform::Button* b = resumeButton.get())
    resumeHandle_ = b->onClick.AddListener([this] { Close(); });
  // Hidden directly, since Close returns early while open_ is false.
  if (Platform::SceneObject* p = panel.get()) p->SetActive(false);
}

void PauseMenu::OnDisable() {
  // The time scale is global, so it must be given back here or the game would stay stopped after
  // the menu is gone.
  Close();
  if (Platform::Toggle* t = soundToggle.get()) t->onValueChanged.RemoveListener(soundHandle_);
  if (Platform::Toggle* t = vibrationToggle.get())
    t->onValueChanged.RemoveListener(vibrationHandle_);
  if (Platform::Button* b = pauseButton.get()) b->onClick.RemoveListener(pauseHandle_);
  if (Platform::Button* b = resumeButton.get()) b->onClick.RemoveListener(resumeHandle_);
}

void PauseMenu::Open() {
  // A second call would store the stopped clock's 0 as the scale to return to, and Close could no
  // longer restart the game.
  if (open_) return;
  open_ = true;
  timeScaleBefore_ = Platform::Time::timeScale();
  Platform::Time::SetTimeScale(0);
  if (Platform::SceneObject* p = panel.get()) p->SetActive(true);
}

void PauseMenu::Close() {
  if (!open_) return;
  open_ = false;
  // Something else may have set the clock while the panel was open; only our stop is undone.
  if (Platform::Time::timeScale() == 0) Platform::Time::SetTimeScale(timeScaleBefore_);
  if (Platform::SceneObject* p = panel.get()) p->SetActive(false);
}

void PauseMenu::SetSound(bool on) {
  Platform::AudioSystem::Current().SetMuted(!on);
  Platform::Settings::Current().SetInt(kSoundKey, on ? 1 : 0);
  // Saved at each switch, so the choice does not wait for a later save.
  Platform::Settings::Current().Save();
}

void PauseMenu::SetVibration(bool on) {
  Platform::Haptics::SetEnabled(on);
  Platform::Settings::Current().SetInt(kVibrationKey, on ? 1 : 0);
  Platform::Settings::Current().Save();
  // Comes after SetEnabled, so that haptics are already on for the sample.
  if (on) Platform::Haptics::Vibrate(30);  // what it feels like
}

void PauseMenu::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("pauseButton", pauseButton);
  v.Field("panel", panel);
  v.Field("resumeButton", resumeButton);
  v.Field("soundToggle", soundToggle);
  v.Field("vibrationToggle", vibrationToggle);
}

}  // namespace Talvo::Game
