// Rect-transform layout: anchors, pivots and sizes scaled from the reference
// resolution to two real screens, and Transform changes moving the element.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/SafeArea.h"
#include "tests/ui/UiFixture.h"

using namespace Platform;

namespace {

std::string Show(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + "]";
}

// Compares within a hundredth of a pixel, since scaling leaves rounding errors. All four numbers
// go into one check, so a failure prints both whole rectangles once.
void ExpectRect(const Rect& expected, const Rect& actual, const std::string& what) {
  const float eps = 0.01f;
  EXPECT_TRUE(std::abs(expected.x - actual.x) < eps && std::abs(expected.y - actual.y) < eps &&
              std::abs(expected.width - actual.width) < eps &&
              std::abs(expected.height - actual.height) < eps)
      << what << ": expected " << Show(expected) << ", got " << Show(actual);
}

}  // namespace

class Layout : public Testing::UiTest {};

TEST_F(Layout, ElementsFollowTheirAnchorsOnTwoScreens) {
  struct Case {
    const char* name;
    UILayout layout;
    Rect at540x960;    // scale 0.5: the reference halved
    Rect at1080x2340;  // scale 1 (width match), a taller screen
  };
  // The top-right row at scale 0.5: the anchor is (540, 960), the offset -10 and -20 and the size
  // 100 x 50. The right edge is then 530 and the top 940, which gives x 430 and y 890. Where
  // anchors stretch, a negative size is an inset: the lower half is 540 - 20 = 520 wide and 480 -
  // 10 = 470 high.
  const Case cases[] = {
      {"top-right corner",
       {{1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100}},
       {430, 890, 100, 50},
       {860, 2200, 200, 100}},
      {"bottom-centre",
       {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {400, 120}},
       {170, 15, 200, 60},
       {340, 30, 400, 120}},
      {"lower half, inset",
       {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
       {10, 5, 520, 470},
       {20, 10, 1040, 1150}},
      {"centre",
       UILayout::At({0.5f, 0.5f}, {0, 0}, {100, 100}),
       {245, 455, 50, 50},
       {490, 1120, 100, 100}},
  };
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  // Kept in the order of the cases, since the loops below pair the two by index.
  std::vector<RectTransform*> elements;
  for (const auto& c : cases)
    elements.push_back(&UIFactory::CreateElement(c.name, canvas.transform(), c.layout));

  for (size_t i = 0; i < std::size(cases); ++i)
    ExpectRect(cases[i].at540x960, elements[i]->screenRect(),
               std::string(cases[i].name) + " 540x960");
  // The same elements are measured again after the resize, so this tests that layout follows the
  // screen, not only that new elements are placed correctly.
  Screen::SetSize(1080, 2340);
  for (size_t i = 0; i < std::size(cases); ++i) {
    ExpectRect(cases[i].at1080x2340, elements[i]->screenRect(),
               std::string(cases[i].name) + " 1080x2340");
    // Anchored positions are canvas units and must not change with the screen, unlike the pixel
    // rectangles.
    EXPECT_EQ(elements[i]->anchoredPosition(), cases[i].layout.position) << cases[i].name;
  }
}

TEST_F(Layout, NestedElementsLayOutInsideTheirParent) {
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  RectTransform& panel = UIFactory::CreateElement("Panel", canvas.transform(),
                                                  {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300}});
  RectTransform& child = UIFactory::CreateElement("Child", panel.transform(),
                                                  {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
  // Panel: canvas units [100..500]x[200..500]; child hugs its top-right corner.
  ExpectRect({200, 225, 50, 25}, child.screenRect(), "child");
  // The panel's pivot is its lower-left corner, so 200 more units of width move only its right
  // edge, by 100 pixels. The child goes with it from x 200 to 300 and keeps its y.
  panel.SetSizeDelta({600, 300});
  ExpectRect({300, 225, 50, 25}, child.screenRect(), "child after the panel grew");
}

TEST_F(Layout, MovingOrScalingTheTransformMovesTheElement) {
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  RectTransform& e = UIFactory::CreateElement("E", canvas.transform(),
                                              UILayout::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  // A tween writes the Transform; the layout reads it back.
  Vector3 p = e.transform().localPosition();
  // An offset of (40, -20) in canvas units is (20, -10) in pixels, so the rectangle moves from
  // (245, 455) to (265, 445).
  e.transform().SetLocalPosition(p + Vector3(40, -20, 0));
  EXPECT_EQ(e.anchoredPosition(), Vector2(40, -20));
  ExpectRect({265, 445, 50, 50}, e.screenRect(), "moved");
  // A punch scale grows the element around its pivot.
  e.transform().SetLocalScale({2, 2, 1});
  // The centre stays at (290, 470) while the size doubles to 100, so the lower-left corner moves
  // to (240, 420).
  ExpectRect({240, 420, 100, 100}, e.screenRect(), "scaled");
  // World positions of screen-canvas elements are pixels.
  EXPECT_NEAR(e.transform().position().x, 290, 0.01f);
  EXPECT_NEAR(e.transform().position().y, 470, 0.01f);
}

// An expanding canvas shows the whole reference resolution on every phone shape: taller
// phones get more height and a 3:4 tablet more width, never less than the reference.
TEST_F(Layout, AnExpandingCanvasFitsTheReferenceOnEveryScreenShape) {
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  canvas.scaleMode = Canvas::ScaleMode::Expand;
  struct Case {
    int width, height;
    Vector2 units;  // the screen in canvas units (reference 1080 x 1920)
  };
  const Case cases[] = {{540, 960, {1080, 1920}},
                        {390, 844, {1080, 844 * 1080.0f / 390}},
                        {1080, 2400, {1080, 2400}},
                        {768, 1024, {768 * 1920.0f / 1024, 1920}}};
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    const Vector2 units = canvas.sizeInCanvasUnits();
    EXPECT_NEAR(units.x, c.units.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(units.y, c.units.y, 0.5f) << c.width << "x" << c.height;
  }
}

// A safe-area panel insets what is anchored to its edges by the host's insets, follows
// them when they change, and ignores insets that are not real or would leave nothing.
TEST_F(Layout, ASafeAreaPanelKeepsEdgeAnchoredElementsClearOfTheInsets) {
  Screen::SetSize(390 * 3, 844 * 3);
  Canvas& canvas = UIFactory::CreateCanvas("Canvas");
  RectTransform& panel = UIFactory::CreateElement("Safe", canvas.transform(),
                                                  {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  SafeArea& safe = panel.sceneObject().AddComponent<SafeArea>();
  RectTransform& top = UIFactory::CreateElement("Top bar", panel.transform(),
                                                {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
  RectTransform& bottom = UIFactory::CreateElement(
      "Button", panel.transform(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {300, 100}});
  struct Case {
    float left, top, right, bottom;
    Rect safe;  // the panel in pixels
  };
  const float w = 390 * 3, h = 844 * 3;
  const Case cases[] = {{0, 0, 0, 0, {0, 0, w, h}},
                        {0, 141, 0, 102, {0, 102, w, h - 243}},
                        {30, 0, 60, 0, {30, 0, w - 90, h}},
                        {-5, NAN, 0, INFINITY, {0, 0, w, h}},
                        {0, h, 0, h, {0, h / 2, w, 0}}};
  for (const Case& c : cases) {
    Screen::SetSafeInsets(c.left, c.top, c.right, c.bottom);
    safe.Apply();
    const std::string what = "insets " + Show(c.safe);
    ExpectRect(c.safe, panel.screenRect(), what);
    EXPECT_NEAR(top.screenRect().max().y, c.safe.max().y, 0.01f) << what;
    EXPECT_NEAR(bottom.screenRect().y, c.safe.y, 0.01f) << what;
  }
}
