// Coins flying to the money label.
#include "game/feedback/CoinFlight.h"

#include <algorithm>

#include "game/events/GameNames.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace Talvo::Game {

using Platform::Vector2;

// Turns a collected coin into a short flight across the UI. The handler maps the sender's world
// position through the main camera into canvas units, builds a disc from rounded images under this
// object and moves it to the target with one tween. Completion destroys the disc and calls Landed,
// which punches the target's scale. inFlight_ ties the steps together: it rises once a disc is
// built, falls in the tween's kill callback, and turns further coins away at maxInFlight.
void CoinFlight::OnCollectibleCollected(Platform::Object* sender,
                                        const CollectibleCollectedEvent& e) {
  // Written as !(duration > 0), the test also turns away a NaN duration, which duration <= 0 would
  // let through.
  if (e.collectibleName != CollectibleNames::Coin || inFlight_ >= maxInFlight || !(duration > 0))
    return;
  auto* coin = dynamic_cast<Platform::Component*>(sender);
  Platform::Camera* camera = Platform::Camera::main();
  Platform::RectTransform* goal = target.get();
  Platform::RectTransform* own = GetComponent<Platform::RectTransform>();
  Platform::Canvas* canvas = own ? own->canvas() : nullptr;
  if (!coin || !camera || !goal || !canvas) return;
  const float scale = canvas->scaleFactor();
  if (!(scale > 0)) return;

  const auto width = static_cast<float>(Platform::Screen::width());
  const auto height = static_cast<float>(Platform::Screen::height());
  Platform::Vector3 screen =
      camera->WorldToScreenPoint(coin->transform().position(), width, height);
  if (screen.z <= 0) return;  // behind the camera: nothing to fly from
  // Canvas units from this object's lower-left corner, where the flying coin is anchored.
  const Platform::Rect ownRect = own->screenRect();
  // Screen positions are divided by the canvas scale to become canvas units. With a scale of 2,
  // this object's corner at (100, 0) and the coin at (500, 300), from is (200, 150).
  const Vector2 from = (Vector2(screen.x, screen.y) - Vector2(ownRect.x, ownRect.y)) / scale;
  const Vector2 to = (goal->screenRect().center() - Vector2(ownRect.x, ownRect.y)) / scale;

  Platform::SceneObject& object = Platform::SceneObject::Create("Flying Coin", &transform());
  auto& rect = object.AddComponent<Platform::RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({size, size});
  rect.SetAnchoredPosition(from);
  // A coin, not a square: a rimmed disc with a darker face and a highlight.
  auto& image = object.AddComponent<Platform::Image>();
  image.SetColor(color);
  image.raycastTarget = false;
  image.cornerRadius = size * 0.5f;
  image.outlineWidth = size * 0.09f;
  image.outlineColor = {color.r * 0.72f, color.g * 0.6f, color.b * 0.3f, color.a};
  auto addDisc = [&object](const char* name, float diameter, Vector2 at, Platform::Color shade) {
    Platform::SceneObject& disc = Platform::SceneObject::Create(name, &object.transform());
    auto& r = disc.AddComponent<Platform::RectTransform>();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetSizeDelta({diameter, diameter});
    r.SetAnchoredPosition(at);
    auto& i = disc.AddComponent<Platform::Image>();
    i.SetColor(shade);
    i.raycastTarget = false;
    i.cornerRadius = diameter * 0.5f;
  };
  addDisc("Face", size * 0.66f, {0, 0}, {color.r * 0.95f, color.g * 0.78f, color.b * 0.5f, color.a});
  addDisc("Shine", size * 0.26f, {-size * 0.16f, size * 0.17f}, {1, 0.95f, 0.7f, color.a});
  // Counted only after the early returns above, so a coin that gets no flight takes no slot.
  ++inFlight_;

  // A curve rather than a straight line: the coin swings out sideways on its way up.
  const Vector2 side = Vector2(to.y - from.y, from.x - to.x) * 0.25f;
  Platform::Ref<Platform::RectTransform> moving(&rect);
  // The getter and the setter share this value, which must outlive the handler; the lambdas keep
  // it alive.
  auto progress = std::make_shared<float>(0.0f);
  Platform::TweenTo([progress] { return *progress; },
                    [moving, progress, from, to, side](float u) {
                      *progress = u;
                      // side is the path turned a quarter turn clockwise at a quarter of its
                      // length; 4u(1 - u) is 0 at both ends and 1 halfway. From (0, 0) to (100,
                      // 400), side is (100, -25), so u = 0.5 puts the coin at (150, 175).
                      if (Platform::RectTransform* r = moving.get())
                        r->SetAnchoredPosition(from + (to - from) * u + side * (4 * u * (1 - u)));
                    },
                    1.0f, duration)
      .SetEase(Platform::Ease::InQuad)
      .SetLink(&object)
      .OnComplete([self = Platform::Ref<CoinFlight>(this), moving] {
        if (Platform::RectTransform* r = moving.get()) Platform::Destroy(&r->sceneObject());
        if (CoinFlight* alive = self.get()) alive->Landed();
      })
      .OnKill([self = Platform::Ref<CoinFlight>(this)] {
        // The slot is given back here and not in OnComplete, so a flight cut short can free it
        // too.
        if (CoinFlight* alive = self.get()) alive->inFlight_ = std::max(0, alive->inFlight_ - 1);
      });
}

void CoinFlight::Landed() {
  Platform::RectTransform* goal = target.get();
  if (!goal) return;
  // The previous punch is ended first, so that two punches never drive the icon's scale together.
  targetPunch_.Kill(true);
  targetPunch_ =
      Platform::DOPunchScale(goal->transform(), Platform::Vector3(0.25f, 0.25f, 0), 0.2f, 6, 0.5f);
}

void CoinFlight::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("target", target, Platform::Required);
  v.Field("color", color);
  v.Field("size", size);
  v.Field("duration", duration);
  v.Field("maxInFlight", maxInFlight);
}

}  // namespace Talvo::Game
