// Placing a panel per screen.
#include "game/feedback/ScreenPlacement.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace Talvo::Game {

// Moves one panel between the spots set for different screens. Update watches which spot's screen
// is active, records where the panel stands when that changes, and lets Place blend from there to
// the new spot.
void ScreenSpot::Reflect(Platform::Visitor& v) {
  v.Field("screen", screen);
  v.Field("anchor", anchor);
  v.Field("position", position);
  v.Field("scale", scale);
}

// When several screens are active the first in the list wins; -1 means none is.
int ScreenPlacement::ActiveSpot() const {
  for (size_t i = 0; i < spots.size(); ++i)
    if (const Platform::SceneObject* s = spots[i].screen.get(); s && s->activeInHierarchy())
      return static_cast<int>(i);
  return -1;
}

void ScreenPlacement::Place(const ScreenSpot& spot, float u) {
  auto* rect = GetComponent<Platform::RectTransform>();
  if (!rect) return;
  // Halfway through, u = 0.5 gives e = 0.875; u = 1 lands exactly on the spot.
  const float e = 1 - (1 - u) * (1 - u) * (1 - u);  // eases out
  const Platform::Vector2 anchor = fromAnchor_ + (spot.anchor - fromAnchor_) * e;
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
  rect->SetAnchoredPosition(fromPosition_ + (spot.position - fromPosition_) * e);
  const float s = fromScale_ + (spot.scale - fromScale_) * e;
  transform().SetLocalScale({s, s, 1});
  // Font sizes are read once, before any scaling here, so that repeated calls multiply the
  // original size and do not compound.
  if (!labelsKnown_) {
    labelsKnown_ = true;
    for (Platform::Text* label : sceneObject().GetComponentsInChildren<Platform::Text>(true))
      labels_.emplace_back(label, label->fontSize);
  }
  for (auto& [label, size] : labels_)
    if (Platform::Text* t = label.get()) t->fontSize = size * s;
}

void ScreenPlacement::Update() {
  const int spot = ActiveSpot();
  if (spot != current_) {
    const bool wasShown = current_ >= 0;
    current_ = spot;
    if (Platform::SceneObject* c = content.get(); c && c->activeSelf() != (spot >= 0)) c->SetActive(spot >= 0);
    if (spot < 0) return;
    // From another spot it glides (anchor, position and scale together); appearing, it
    // starts where it belongs.
    auto* rect = GetComponent<Platform::RectTransform>();
    // Read from the panel itself, so a change in the middle of a glide continues from where it is.
    fromAnchor_ = wasShown && rect ? rect->anchorMin() : spots[spot].anchor;
    fromPosition_ = wasShown && rect ? rect->anchoredPosition() : spots[spot].position;
    fromScale_ = wasShown ? transform().localScale().x : spots[spot].scale;
    // 1 means arrived. A glide starts only with a positive moveSeconds, which also keeps the
    // division below from meeting zero.
    moving_ = wasShown && moveSeconds > 0 ? 0 : 1;
    Place(spots[spot], moving_);
    return;
  }
  if (spot < 0 || moving_ >= 1) return;
  moving_ = std::min(1.0f, moving_ + Platform::Time::deltaTime() / moveSeconds);
  Place(spots[spot], moving_);
}

void ScreenPlacement::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("spots", spots);
  v.Field("content", content, Platform::Required);
  v.Field("moveSeconds", moveSeconds);
}

}  // namespace Talvo::Game
