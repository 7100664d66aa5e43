// The tap count behind the dev-mode panel.
#include "devtools/DevMode/DevModeOpenButton.h"

#include "platform/app/Log.h"
#include "platform/engine/Time.h"

namespace Talvo::Hestor::Common::DevMode {

// Counts taps and lets the count lapse: each tap restarts a countdown that Update runs down by the
// frame time, and at zero the count is dropped. With the defaults, five taps less than a second
// apart show the panel, and the component then disables itself.
void DevModeOpenButton::OnStart() {
  nClick = 0;
  if (Platform::SceneObject* hidden = hiddenUIToActivate.get()) hidden->SetActive(false);
  clickTimeCounter = interClickTimeout;
}

void DevModeOpenButton::Update() {
  clickTimeCounter -= Platform::Time::deltaTime();
  if (clickTimeCounter <= 0) nClick = 0;
}

void DevModeOpenButton::OnHiddenButtonClicked() {
  nClick += 1;
  clickTimeCounter = interClickTimeout;
  if (nClick < nClickToActivate) return;
  Platform::Log::Info("Activate hidden ui");
  if (Platform::SceneObject* hidden = hiddenUIToActivate.get()) hidden->SetActive(true);
  SetEnabled(false);
}

}  // namespace Talvo::Hestor::Common::DevMode
