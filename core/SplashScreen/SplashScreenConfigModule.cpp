// The splash configuration's fields and the templates of each stage.
#include "core/SplashScreen/SplashScreenConfigModule.h"

#include "core/Core/HestorCommonException.h"

namespace Talvo::Hestor::Common::SplashScreen {

// Maps a lifetime stage to its template list and names the configuration's fields for the data
// layer. The list comes back by reference to the member, so a caller that holds it sees later
// changes made through the non-const accessors.
const SplashScreenConfigModule::Templates& SplashScreenConfigModule::GetTemplatesToInstantiate(
    SplashScreenLifetimeStage lifetimeStage) const {
  switch (lifetimeStage) {
    case SplashScreenLifetimeStage::BeforeFadeIn:
      return beforeFadeIn_;
    case SplashScreenLifetimeStage::AfterFadeIn:
      return afterFadeIn_;
    case SplashScreenLifetimeStage::BeforeFadeOut:
      return beforeFadeOut_;
    case SplashScreenLifetimeStage::AfterFadeOut:
      return afterFadeOut_;
  }
  // Each case returns, so this is reached only by a value that is no named stage, such as one cast
  // from an integer.
  throw Core::HestorCommonException::FromArgumentOutOfRange("lifetimeStage", lifetimeStage);
}

// The quoted names are the keys in the data asset; renaming one here means renaming it in existing
// assets. Durations pass through unclamped, since the getters do the clamping.
void SplashScreenConfigModule::Reflect(Platform::Visitor& v) {
  SingletonModule::Reflect(v);
  v.Field("FadeInDuration", fadeInDuration_);
  v.Field("WaitDuration", waitDuration_);
  v.Field("FadeOutDuration", fadeOutDuration_);
  v.Field("FadeInEase", fadeInEase_);
  v.Field("FadeOutEase", fadeOutEase_);
  v.Field("TemplatesToInstantiateBeforeFadeIn", beforeFadeIn_);
  v.Field("TemplatesToInstantiateAfterFadeIn", afterFadeIn_);
  v.Field("TemplatesToInstantiateBeforeFadeOut", beforeFadeOut_);
  v.Field("TemplatesToInstantiateAfterFadeOut", afterFadeOut_);
  v.Field("SceneLoadBehaviour", sceneLoadBehaviour_);
  v.Field("SceneToLoad", sceneToLoad_);
}

}  // namespace Talvo::Hestor::Common::SplashScreen
