// The start-up error screen: a camera for the background and one canvas of text.
#include "app/StartupErrorScene.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace App {

void BuildStartupErrorScene(Platform::Scene&, const std::string& reason) {
  using namespace Platform;
  SceneObject& camera = SceneObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().backgroundColor = {0.12f, 0.12f, 0.14f, 1};
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  UIFactory::CreateText("Title", canvas.transform(),
                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 100}},
                        "The game could not start", 52, {1, 0.55f, 0.35f, 1});
  // Rich-text markup in a file name or value stays as written.
  Text& text = UIFactory::CreateText("Reason", canvas.transform(),
                                     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-80, -260}},
                                     reason, 30, Color::white());
  text.richText = false;
  text.alignment = TextAnchor::UpperLeft;
}

}  // namespace App
