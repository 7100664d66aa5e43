// SplashScreenController: the splash scene's sequence. It fades the logo in, holds it,
// fades it out and loads the next scene, announcing each of four stages on the event bus
// and creating the templates configured for it.
#pragma once

#include "core/SplashScreen/SplashScreenConfigModule.h"
#include "core/SplashScreen/SplashScreenLifetimeStage.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"

namespace Talvo::Hestor::Common::SplashScreen {

class SplashScreenController : public Platform::Component {
  PLATFORM_TYPE_NAME(SplashScreenController)

 public:
  // The UI group whose opacity the sequence animates.
  Platform::Ref<Platform::CanvasGroup> logo;

  // SplashScreenConfigModule::Instance(), read afresh at every step.
  static SplashScreenConfigModule& Config() { return SplashScreenConfigModule::Instance(); }

  // Emits the stage's event with this controller as sender, then creates one copy of each
  // of the stage's templates, in order, at the template's own pose and without a parent.
  void HandleLifetimeStage(SplashScreenLifetimeStage lifetimeStage);

  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Routine Sequence();
  // Fades the logo to `alpha`; without a logo it waits as long, so the timing holds.
  Platform::Routine Fade(float alpha, float duration, Platform::Ease ease);
  void LoadNextScene();
};

}  // namespace Talvo::Hestor::Common::SplashScreen
