// The splash scene's objects.
#include "core/SplashScreen/SplashScene.h"

#include "core/SplashScreen/SplashScreenController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFactory.h"

namespace Talvo::Hestor::Common::SplashScreen {

// Builds the splash canvas in code: a background, then a logo element whose CanvasGroup holds the
// mark, the title and the credit. The controller is added last and given that group, whose alpha
// it fades. The background hangs on the canvas and not on the logo, so it stays visible while the
// logo comes and goes.
void BuildSplashScene(Platform::Scene&) {
  using namespace Platform;
  Canvas& canvas = UIFactory::CreateCanvas("Splash Canvas");
  Image& background = UIFactory::CreateImage("Background", canvas.transform(), UILayout::Fill(),
                                             Color(0.08f, 0.10f, 0.16f));
  background.raycastTarget = false;

  RectTransform& logo = UIFactory::CreateElement("Logo", canvas.transform(), UILayout::Fill());
  CanvasGroup& group = logo.sceneObject().AddComponent<CanvasGroup>();
  // Starts hidden, so that the logo does not show before the controller's sequence begins its fade
  // from 0.
  group.alpha = 0;
  group.blocksRaycasts = false;
  Image& mark = UIFactory::CreateImage("Mark", logo.transform(),
                                       UILayout::At({0.5f, 0.5f}, {0, 220}, {240, 240}),
                                       Color(0.98f, 0.62f, 0.16f));
  mark.raycastTarget = false;
  UIFactory::CreateText("Title", logo.transform(), UILayout::At({0.5f, 0.5f}, {0, -40}, {900, 160}),
                        "VOLLEY RUN", 120, Color::white())
      .raycastTarget = false;
  UIFactory::CreateText("Credit", logo.transform(),
                        UILayout::At({0.5f, 0.5f}, {0, -170}, {900, 80}), "made with Hestor", 44,
                        Color(0.75f, 0.78f, 0.85f))
      .raycastTarget = false;

  // Without this link the controller logs an error at each fade and only waits out its duration.
  canvas.sceneObject().AddComponent<SplashScreenController>().logo = &group;
}

}  // namespace Talvo::Hestor::Common::SplashScreen
