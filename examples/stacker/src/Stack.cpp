// The stacker's tower.
#include "Stack.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Flow.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Stacker {

// Runs the tower from its base to a win or a miss. Begin takes the rules, lays the base and spawns
// the first slider; until then Update and Drop return at once. Update slides the block between
// -range_ and range_, and a click on the button reaches Drop, which lets CutBlock measure the
// overlap with the top block. What is left becomes the new topX_ and topWidth_, so each slider is
// as wide as the last kept piece, and play ends in reached or missed.
Cut CutBlock(float x, float width, float topX, float topWidth) {
  const float left = std::max(x - width * 0.5f, topX - topWidth * 0.5f);
  const float right = std::min(x + width * 0.5f, topX + topWidth * 0.5f);
  // A sliver of up to 1e-4 counts as a miss: a block of width 2 at x 2 on a top of width 2 at 0
  // gives left 1, right 1 and so width 0.
  if (right - left <= 1e-4f) return {x, 0};
  return {(left + right) * 0.5f, right - left};
}

void StackGoal::OnStart() {
  Platform::Ref<StackGoal> self(this);
  if (Platform::Button* button = dropButton.get()) {
    // The listener holds a Ref and checks it, so a click after this component is gone does
    // nothing.
    dropHandle_ = button->onClick.AddListener([self] {
      if (StackGoal* alive = self.get()) alive->Drop();
    });
  } else {
    Platform::Log::Error("Failed to wire the drop button of '" + name() +
                         "': StackGoal.dropButton is not set.");
  }
}

void StackGoal::OnDestroy() {
  if (Platform::Button* button = dropButton.get()) button->onClick.RemoveListener(dropHandle_);
  reached.Clear();
  missed.Clear();
}

Platform::SceneObject& StackGoal::MakeBlock(const char* blockName, float x, float width, int32_t row) {
  Platform::SceneObject& block = Platform::SceneObject::Create(
      blockName, parent_.get() ? &parent_->transform() : nullptr);
  // The position is the block's centre, hence the half: with blockHeight 0.5, row 0 sits at 0.25
  // and row 1 at 0.75.
  block.transform().SetLocalPosition({x, blockHeight * (static_cast<float>(row) + 0.5f), 0});
  block.transform().SetLocalScale({width, blockHeight, 2.0f});
  auto material = std::make_shared<Platform::Material>("Block");
  const LevelRules* rules = parent_.get() ? parent_->GetComponent<LevelRules>() : nullptr;
  Platform::Color color = rules ? rules->color : Platform::Color{0.9f, 0.4f, 0.3f};
  // Each row a little lighter, so that the rows read apart.
  const float lift = std::min(0.4f, 0.05f * static_cast<float>(row));
  color = {color.r + (1 - color.r) * lift, color.g + (1 - color.g) * lift, color.b + (1 - color.b) * lift};
  material->color(color);
  block.AddComponent<Platform::MeshRenderer>(Platform::PrimitiveType::Box, material);
  return block;
}

void StackGoal::Begin(LevelRules& rules) {
  parent_ = &rules.sceneObject();
  speed_ = rules.speed;
  range_ = rules.range;
  // At least 1, so a height of 0 or less is won by the first block that lands.
  height_ = std::max(1, rules.height);
  topX_ = 0;
  topWidth_ = rules.width;
  placed_ = 0;
  x_ = -range_;
  direction_ = 1;
  MakeBlock("Base", 0, topWidth_, 0);
  playing_ = true;
  SpawnSlider();
  ShowProgress();
}

void StackGoal::SpawnSlider() {
  slider_ = &MakeBlock("Sliding Block", x_, topWidth_, placed_ + 1);
}

float StackGoal::OffsetAfter(double seconds) const {
  float x = x_, direction = direction_;
  float travel = speed_ * static_cast<float>(seconds);
  // The same bounces as Update, without moving anything.
  while (travel > 0) {
    // With range_ 2.5, x 2 moving right and travel 1, the first 0.5 reaches the edge and the rest
    // leads back to 2.
    const float edge = direction > 0 ? range_ : -range_;
    const float room = std::fabs(edge - x);
    if (travel <= room) {
      x += direction * travel;
      break;
    }
    x = edge;
    travel -= room;
    direction = -direction;
  }
  return x - topX_;
}

void StackGoal::Update() {
  Platform::SceneObject* slider = slider_.get();
  if (!playing_ || !slider) return;
  x_ += direction_ * speed_ * Platform::Time::deltaTime();
  if (x_ > range_) {
    // The overshoot is folded back inside: with range_ 2.5, 2.6 becomes 2.4.
    x_ = range_ - (x_ - range_);
    direction_ = -1;
  } else if (x_ < -range_) {
    x_ = -range_ + (-range_ - x_);
    direction_ = 1;
  }
  Platform::Vector3 p = slider->transform().localPosition();
  p.x = x_;
  slider->transform().SetLocalPosition(p);
}

void StackGoal::Drop() {
  Platform::SceneObject* slider = slider_.get();
  if (!playing_ || !slider) return;
  const Cut cut = CutBlock(x_, topWidth_, topX_, topWidth_);
  Platform::Destroy(slider);
  slider_ = nullptr;
  if (cut.width <= 0) {
    playing_ = false;
    missed.Invoke();
    return;
  }
  ++placed_;
  MakeBlock("Block", cut.x, cut.width, placed_);
  topX_ = cut.x;
  topWidth_ = cut.width;
  ShowProgress();
  if (placed_ >= height_) {
    // Cleared before the listeners run, so a listener that calls Begin keeps the new try playing.
    playing_ = false;
    reached.Invoke();
    return;
  }
  // direction_ stays as it is: after a drop while moving right, the next block starts at -range_
  // and also moves right.
  x_ = direction_ > 0 ? -range_ : range_;  // the next block comes in from the other side
  SpawnSlider();
}

void StackGoal::ShowProgress() {
  using Talvo::Hestor::Common::Utility::NumberText;
  if (Platform::Text* text = label.get())
    text->SetText(NumberText::Integer(static_cast<int64_t>(placed_)) + " / " +
                  NumberText::Integer(static_cast<int64_t>(height_)));
}

void StackGoal::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("dropButton", dropButton);
  v.Field("label", label);
  v.Field("blockHeight", blockHeight);
}

}  // namespace Stacker
