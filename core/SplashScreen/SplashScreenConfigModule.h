// SplashScreenConfigModule: how the splash sequence runs: the logo's fade and hold times
// and eases, the templates copied at each stage, and which scene comes next.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/ModuleManagement/SingletonModule.h"
#include "core/SplashScreen/EaseNames.h"
#include "core/SplashScreen/SplashSceneLoadBehaviour.h"
#include "core/SplashScreen/SplashScreenLifetimeStage.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/tween/Ease.h"

namespace Talvo::Hestor::Common::SplashScreen {

class SplashScreenConfigModule final
    : public ModuleManagement::SingletonModule<SplashScreenConfigModule> {
  PLATFORM_TYPE_NAME(SplashScreenConfigModule)

 public:
  using Templates = std::vector<Platform::Ref<Platform::ObjectTemplate>>;

  // Seconds; a negative value in the data counts as 0.
  float FadeInDuration() const { return std::max(0.0f, fadeInDuration_); }
  void SetFadeInDuration(float seconds) { fadeInDuration_ = seconds; }
  float WaitDuration() const { return std::max(0.0f, waitDuration_); }
  void SetWaitDuration(float seconds) { waitDuration_ = seconds; }
  float FadeOutDuration() const { return std::max(0.0f, fadeOutDuration_); }
  void SetFadeOutDuration(float seconds) { fadeOutDuration_ = seconds; }
  Platform::Ease FadeInEase() const { return fadeInEase_; }
  void SetFadeInEase(Platform::Ease ease) { fadeInEase_ = ease; }
  Platform::Ease FadeOutEase() const { return fadeOutEase_; }
  void SetFadeOutEase(Platform::Ease ease) { fadeOutEase_ = ease; }

  Templates& TemplatesToInstantiateBeforeFadeIn() { return beforeFadeIn_; }
  Templates& TemplatesToInstantiateAfterFadeIn() { return afterFadeIn_; }
  Templates& TemplatesToInstantiateBeforeFadeOut() { return beforeFadeOut_; }
  Templates& TemplatesToInstantiateAfterFadeOut() { return afterFadeOut_; }

  SplashSceneLoadBehaviour SceneLoadBehaviour() const { return sceneLoadBehaviour_; }
  void SetSceneLoadBehaviour(SplashSceneLoadBehaviour behaviour) {
    sceneLoadBehaviour_ = behaviour;
  }
  // The scene's asset path, for CustomScene.
  const std::string& SceneToLoad() const { return sceneToLoad_; }
  void SetSceneToLoad(std::string path) { sceneToLoad_ = std::move(path); }

  // The templates of a stage; a value outside the four stages throws the
  // HestorCommonException of FromArgumentOutOfRange("lifetimeStage", value).
  const Templates& GetTemplatesToInstantiate(SplashScreenLifetimeStage lifetimeStage) const;

  void Reflect(Platform::Visitor& v) override;

 private:
  float fadeInDuration_ = 0.5f;
  float waitDuration_ = 2.0f;
  float fadeOutDuration_ = 0.5f;
  Platform::Ease fadeInEase_ = Platform::Ease::Linear;
  Platform::Ease fadeOutEase_ = Platform::Ease::Linear;
  Templates beforeFadeIn_;
  Templates afterFadeIn_;
  Templates beforeFadeOut_;
  Templates afterFadeOut_;
  SplashSceneLoadBehaviour sceneLoadBehaviour_ = SplashSceneLoadBehaviour::SceneWithBuildIndexOne;
  std::string sceneToLoad_;
};

}  // namespace Talvo::Hestor::Common::SplashScreen
