// The progress bar of the gameplay screen.
#include "game/feedback/LevelProgressBar.h"

#include <algorithm>
#include <cmath>

#include "game/runner/Player.h"
#include "game/targets/GameEndManager.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Game {

float LevelProgressBar::Progress(float startZ, float wallZ, float z) {
  const float way = wallZ - startZ;
  if (!(std::abs(way) > 1e-3f)) return 0;
  return std::clamp((z - startZ) / way, 0.0f, 1.0f);
}

void LevelProgressBar::OnEnable() {
  // A component entry cannot name the image's own "type" field, so the bar sets the fill.
  if (Platform::Image* image = fill.get()) {
    image->type = Platform::Image::Type::Filled;
    image->fillMethod = Platform::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
  }
  // The gameplay screen opens with START, where the vehicle stands on the start line.
  auto* player = Platform::FindObjectOfType<Player>();
  auto* wall = Platform::FindObjectOfType<GameEndManager>();
  player_ = Platform::Ref<Platform::Component>(player);
  known_ = player && wall;
  if (!known_) return;
  startZ_ = player->transform().position().z;
  const Platform::SceneObject* first = wall->startTransform.get();
  wallZ_ = (first ? first->transform().position() : wall->transform().position()).z;
  Update();
}

void LevelProgressBar::Update() {
  Platform::Image* image = fill.get();
  const Platform::Component* player = player_.get();
  if (!image || !known_ || !player) return;
  image->SetFillAmount(Progress(startZ_, wallZ_, player->transform().position().z));
}

void LevelProgressBar::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("fill", fill, Platform::Required);
}

}  // namespace Talvo::Game
