// Canvas: the root of a UI tree drawn over the 3D scene. Root canvases are drawn and
// hit-tested in order of their sorting order; each scales its tree from a reference
// resolution to the real screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/app/MathTypes.h"
#include "platform/assets/FieldTypeOf.h"
#include "platform/engine/Component.h"

namespace Platform {

class Canvas final : public Component {
  PLATFORM_TYPE_NAME(Canvas)

 public:
  // Higher orders draw on top and receive pointer hits first.
  int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

  // The layout is authored for this resolution and scaled to the screen.
  Vector2 referenceResolution{1080, 1920};
  // 0 scales by the width ratio, 1 by the height ratio; in between blends the two
  // logarithmically, so that halving one and doubling the other cancel out.
  float matchWidthOrHeight = 0;
  // MatchWidthOrHeight scales as `matchWidthOrHeight` says; Expand scales so that the
  // whole reference resolution fits the screen, which then shows at least that much
  // canvas in both directions (a taller phone gets more height, a tablet more width).
  enum class ScaleMode { MatchWidthOrHeight, Expand };
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;

  // Pixels per canvas unit on the current screen (1 for a nested canvas's own units).
  float scaleFactor() const;
  // The screen's size in this canvas's units.
  Vector2 sizeInCanvasUnits() const;
  // Enabled, with no enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();

  // Makes the root canvas's Transform map canvas units to pixels (origin bottom-left).
  void ApplyScreenLayout() const;

  void Reflect(Visitor& v) override;

 private:
  int32_t sortingOrder_ = 0;
};

constexpr auto EnumNames(Canvas::ScaleMode) {
  return std::array<EnumName<Canvas::ScaleMode>, 2>{
      {{"MatchWidthOrHeight", Canvas::ScaleMode::MatchWidthOrHeight},
       {"Expand", Canvas::ScaleMode::Expand}}};
}

}  // namespace Platform
