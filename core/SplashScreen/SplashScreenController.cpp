// The splash sequence.
#include "core/SplashScreen/SplashScreenController.h"

#include <optional>
#include <string>

#include "core/Core/HestorCommonException.h"
#include "core/EventBus/EventBus.h"
#include "core/SplashScreen/Events/SplashScreenLifetimeEvent.h"
#include "core/Utility/BuildSceneList.h"
#include "core/Utility/ValueText.h"
#include "platform/app/Log.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/ValueTweens.h"

namespace Talvo::Hestor::Common::SplashScreen {
namespace {

// Runs the splash as one coroutine: fade the logo in, hold it, fade it out, then load the next
// scene. OnStart starts Sequence, which calls HandleLifetimeStage before and after each fade to
// announce the stage and create its templates. Settings are asked of Config() at the step that
// needs them, so a change made during the splash can still affect later steps.
constexpr const char* kPrefix = "SplashScreenController: SceneLoadBehaviour is ";

}  // namespace

void SplashScreenController::HandleLifetimeStage(SplashScreenLifetimeStage lifetimeStage) {
  // The announcement comes before the list is fetched and so before any of this stage's copies
  // exist.
  EventBus::EventBus<Events::SplashScreenLifetimeEvent>::Emit(
      this, Events::SplashScreenLifetimeEvent(lifetimeStage));
  const SplashScreenConfigModule::Templates& templates =
      Config().GetTemplatesToInstantiate(lifetimeStage);
  // A copy's creation may change the module's lists; walk by index over what is there.
  for (size_t i = 0; i < templates.size(); ++i) {
    // An unset entry is logged and skipped, and the rest of the list is still created; a gap here
    // does not stop the splash, unlike an unset module in the registry.
    if (const Platform::ObjectTemplate* original = templates[i].get()) {
      Platform::Instantiate(*original);
    } else {
      Platform::Log::Error("Failed to create a template of stage " +
                           Utility::ValueText::Of(lifetimeStage) + " on '" + name() +
                           "': SplashScreenConfigModule.TemplatesToInstantiate" +
                           Utility::ValueText::Of(lifetimeStage) + "[" +
                           Utility::NumberText::Integer(static_cast<int64_t>(i)) + "] is not set.");
    }
  }
}

void SplashScreenController::OnStart() {
  StartRoutine(Sequence());
}

Platform::Routine SplashScreenController::Sequence() {
  using Stage = SplashScreenLifetimeStage;
  HandleLifetimeStage(Stage::BeforeFadeIn);
  // Set after the stage's event and templates, so that the fade starts from 0 even if one of them
  // changed the alpha.
  if (Platform::CanvasGroup* group = logo.get()) group->alpha = 0;
  co_await Fade(1, Config().FadeInDuration(), Config().FadeInEase());

  // Taken before the stage's work, so that the time it takes counts towards the wait.
  const double moveOn = Platform::Time::realtimeSinceStartupAsDouble() + Config().WaitDuration();
  HandleLifetimeStage(Stage::AfterFadeIn);
  // With a wait of 2 seconds and a fade-in that ends at 10.0, moveOn is 12.0; stage work of 0.3
  // seconds leaves about 1.7 to wait, and work longer than 2 leaves none. Real time is used, not
  // game time.
  co_await Platform::WaitUntil{
      [moveOn] { return Platform::Time::realtimeSinceStartupAsDouble() > moveOn; }};

  HandleLifetimeStage(Stage::BeforeFadeOut);
  co_await Fade(0, Config().FadeOutDuration(), Config().FadeOutEase());
  HandleLifetimeStage(Stage::AfterFadeOut);
  // Comes last, so the AfterFadeOut event and templates are handled before any scene load is
  // requested.
  LoadNextScene();
}

Platform::Routine SplashScreenController::Fade(float alpha, float duration, Platform::Ease ease) {
  Platform::CanvasGroup* group = logo.get();
  if (!group) {
    Platform::Log::Error("Failed to fade the logo on '" + name() +
                         "': SplashScreenController.logo is not set.");
    // Waits as long as the fade would have taken, so the later stages keep their timing without a
    // logo.
    co_await Platform::WaitForSeconds{duration};
    co_return;
  }
  // The tween's lambdas hold a weak reference by value, because the group may be destroyed while
  // the tween runs; the getter then gives 0 and the setter does nothing.
  Platform::Ref<Platform::CanvasGroup> target = group;
  Platform::Tween tween = Platform::TweenTo([target] { return target ? target->alpha : 0.0f; },
                                            [target](float value) {
                                              if (target) target->alpha = value;
                                            },
                                            alpha, duration);
  // Ease and target are set before the wait below suspends the routine.
  tween.SetEase(ease).SetTarget(group);
  co_await tween.WaitForCompletion();
}

void SplashScreenController::LoadNextScene() {
  const SplashSceneLoadBehaviour behaviour = Config().SceneLoadBehaviour();
  Platform::SceneManager& scenes = Platform::SceneManager::Current();
  switch (behaviour) {
    case SplashSceneLoadBehaviour::CustomScene: {
      const std::string path = Config().SceneToLoad();
      Platform::Log::Info(kPrefix + std::string("CustomScene. Will load scene at ") + path + ".");
      scenes.LoadScene(path);
      return;
    }
    case SplashSceneLoadBehaviour::SceneWithBuildIndexOne: {
      // Build indices count from 0, so 1 is the second scene; a list with only the splash scene
      // gives no path, and the splash stays after the error is logged.
      std::optional<std::string> path = Utility::BuildSceneList::PathAt(scenes, 1);
      if (!path) {
        Platform::Log::Error("Failed to load the scene at build index 1 on '" + name() +
                             "': the build list has " +
                             Utility::NumberText::Integer(scenes.sceneCountInBuildSettings()) +
                             " scene(s) with known paths.");
        return;
      }
      Platform::Log::Info(kPrefix + std::string("SceneWithBuildIndexOne. Will load scene at ") +
                          *path + ".");
      scenes.LoadScene(*path);
      return;
    }
    case SplashSceneLoadBehaviour::Disabled:
      Platform::Log::Info(kPrefix +
                          std::string("Disabled. Will not perform any scene load operations."));
      return;
  }
  // Reached only when the configured value matches no enumerator, for instance 3; Disabled returns
  // above and is not an error.
  throw Core::HestorCommonException::FromArgumentOutOfRange("SceneLoadBehaviour", behaviour);
}

void SplashScreenController::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("logo", logo);
}

}  // namespace Talvo::Hestor::Common::SplashScreen
