// What the renderer is handed for the UI: drawing order across canvases, colours with
// tints and group alpha, the filled part of images and the pixel size of text.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIDrawList.h"
#include "tests/ui/UiFixture.h"

using namespace Platform;

class DrawList : public Testing::UiTest {};

// The canvas with the higher sorting order is created first, so the list comes out right only if
// it is sorted and not kept in creation order.
TEST_F(DrawList, OrdersCanvasesAndAppliesTintsAndAlpha) {
  Canvas& top = UIFactory::CreateCanvas("Top", 3);
  Canvas& bottom = UIFactory::CreateCanvas("Bottom", -1);
  UIFactory::CreateImage("Over", top.transform(), UILayout::Fill(), {1, 0, 0, 1});
  Image& faded =
      UIFactory::CreateImage("Under", bottom.transform(), UILayout::Fill(), {0, 0, 1, 1});
  // The group sits on the image but also covers the label, which is its child.
  faded.sceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  UIFactory::CreateText("Label", faded.transform(), UILayout::Fill(), "a<color=#00FF00>b</color>",
                        40, {1, 1, 1, 1});
  UIFactory::CreateImage("Invisible", bottom.transform(), UILayout::Fill(), Color::clear());

  auto items = UIDrawList::Collect(runtime());
  ASSERT_EQ(items.size(), 3u) << "fully transparent images are left out";
  EXPECT_EQ(items[0].color, Color(0, 0, 1, 0.5f)) << "the lower canvas first, at group alpha";
  EXPECT_EQ(items[1].kind, UIDrawItem::Kind::Text);
  // Fatal on failure, since the second run is indexed next. The markup splits "ab" into a plain
  // and a green run.
  ASSERT_EQ(items[1].runs.size(), 2u);
  EXPECT_EQ(items[1].runs[1].color, Color(0, 1, 0, 0.5f))
      << "markup colours get the group alpha too";
  EXPECT_FLOAT_EQ(items[1].fontSizePixels, 20) << "40 canvas units at scale 0.5";
  EXPECT_EQ(items[2].color, Color(1, 0, 0, 1));
}

TEST_F(DrawList, ShowsTheFilledPartAndTheButtonState) {
  Canvas& c = UIFactory::CreateCanvas("C");
  // 200 x 50 pixels from (170, 455).
  Image& bar =
      UIFactory::CreateImage("Bar", c.transform(), UILayout::At({0.5f, 0.5f}, {0, 0}, {400, 100}));
  bar.type = Image::Type::Filled;
  bar.fillOrigin = 1;
  bar.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
  bar.SetFillAmount(0.25f);
  // Origin 1 fills from the right end. A quarter of 200 pixels is 50, so the visible part starts
  // at 170 + 150 = 320.
  Rect r = UIDrawList::Collect(runtime()).front().rect;
  EXPECT_FLOAT_EQ(r.x, 320);
  EXPECT_FLOAT_EQ(r.width, 50);

  Button& b = UIFactory::CreateButton("B", c.transform(),
                                      UILayout::At({0.5f, 0}, {0, 100}, {200, 100}), "");
  // Picks the button by height on the screen: it spans y 25 to 75, while the bar lies at 455.
  // Clear comes back if no such quad is drawn, which fails the comparisons.
  auto tintOfButton = [&] {
    for (const auto& item : UIDrawList::Collect(runtime()))
      if (item.kind == UIDrawItem::Kind::Quad && item.rect.y < 200) return item.color;
    return Color::clear();
  };
  EXPECT_EQ(tintOfButton(), Color(1, 1, 1, 1));
  Send(InputEvent::Down(0, {270, 50}));
  // The press takes effect when the frame handles the queued input, so the tint is read after it.
  Frame();
  EXPECT_EQ(tintOfButton(), b.colors.pressedColor);
  Send(InputEvent::Up(0, {270, 50}));
  Frame();
  b.SetInteractable(false);
  // Here no frame is run: the disabled tint applies as soon as the flag changes.
  EXPECT_EQ(tintOfButton(), b.colors.disabledColor);
}
