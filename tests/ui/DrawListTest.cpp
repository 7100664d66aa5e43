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

// A rounded rectangle is nine pieces of a disc that tile the rectangle exactly: corners
// show the disc's quarters, edges and middle its straight centre lines. A radius past half
// the shorter side makes a pill (the empty middle row goes), and none gives one quad.
TEST(RoundedRect, TilesTheRectangleWithPiecesOfADisc) {
  struct Case {
    const char* name;
    Rect rect;
    float radius;
    size_t pieces;
    float cornerSize;  // the lower-left piece's width and height
  };
  const Case cases[] = {{"card", {10, 20, 200, 100}, 30, 9, 30},
                        {"pill", {0, 0, 300, 100}, 500, 6, 50},
                        {"square", {5, 5, 40, 40}, 0, 1, 40},
                        {"nothing", {5, 5, 0, 40}, 10, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DiscQuad> pieces;
    UIDrawList::RoundedRect(c.rect, c.radius, pieces);
    ASSERT_EQ(pieces.size(), c.pieces);
    if (pieces.empty()) continue;
    float area = 0;
    for (const DiscQuad& p : pieces) area += p.rect.width * p.rect.height;
    EXPECT_NEAR(area, c.rect.width * c.rect.height, 0.01f);
    EXPECT_FLOAT_EQ(pieces[0].rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(pieces[0].rect.width, c.cornerSize);
    EXPECT_FLOAT_EQ(pieces[0].rect.height, std::min(c.cornerSize, c.rect.height));
    if (c.pieces > 1) {
      EXPECT_EQ(pieces[0].uv0, Vector2(0, 0)) << "the disc's lower-left quarter";
      EXPECT_EQ(pieces[0].uv1, Vector2(0.5f, 0.5f));
      EXPECT_EQ(pieces.back().uv0, Vector2(0.5f, 0.5f)) << "the upper-right quarter";
      EXPECT_EQ(pieces.back().uv1, Vector2(1, 1));
    } else {
      EXPECT_EQ(pieces[0].uv0, pieces[0].uv1) << "a square samples the solid centre";
    }
  }
}

// The shape reaches the renderer in pixels (canvas scale 0.5 here), its outline and shadow
// fading with the canvas group; a text shadow fades too and keeps its face.
TEST_F(DrawList, CarriesTheShapeInPixelsWithTheGroupFade) {
  Canvas& c = UIFactory::CreateCanvas("C");
  Image& card = UIFactory::CreateImage("Card", c.transform(), UILayout::Fill(), {1, 1, 1, 1});
  card.cornerRadius = 40;
  card.outlineWidth = 6;
  card.outlineColor = {1, 0, 0, 1};
  card.shadowColor = {0, 0, 0, 0.4f};
  card.shadowOffset = {0, -10};
  card.shadowSoftness = 20;
  card.sceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Text& t = UIFactory::CreateText("T", card.transform(), UILayout::Fill(), "9", 40, {1, 1, 1, 1});
  t.font = FontFace::Display;
  t.shadowColor = {0, 0, 0, 0.8f};
  t.shadowOffset = {0, -4};

  auto items = UIDrawList::Collect(runtime());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[0].cornerRadius, 20);
  EXPECT_FLOAT_EQ(items[0].outlineWidth, 3);
  EXPECT_FLOAT_EQ(items[0].outlineColor.a, 0.5f);
  EXPECT_FLOAT_EQ(items[0].shadowColor.a, 0.2f);
  EXPECT_EQ(items[0].shadowOffset, Vector2(0, -5));
  EXPECT_FLOAT_EQ(items[0].shadowSoftness, 10);
  EXPECT_EQ(items[1].font, FontFace::Display);
  EXPECT_FLOAT_EQ(items[1].textShadowColor.a, 0.4f);
  EXPECT_EQ(items[1].textShadowOffset, Vector2(0, -2));
}

// A button with a press scale gives under the finger and comes back on release, and a
// button switched off mid-press comes back too (it never stays shrunk).
TEST_F(DrawList, APressedButtonShrinksAndComesBack) {
  Canvas& c = UIFactory::CreateCanvas("C");
  Button& b = UIFactory::CreateButton("B", c.transform(),
                                      UILayout::At({0.5f, 0}, {0, 100}, {200, 100}), "");
  b.pressedScale = 0.9f;
  b.transform().SetLocalScale({2, 2, 1});
  Send(InputEvent::Down(0, {270, 50}));
  Frame();
  EXPECT_EQ(b.transform().localScale(), Vector3(1.8f, 1.8f, 1));
  Send(InputEvent::Up(0, {270, 50}));
  Frame();
  EXPECT_EQ(b.transform().localScale(), Vector3(2, 2, 1));
  Send(InputEvent::Down(0, {270, 50}));
  Frame();
  b.SetInteractable(false);
  EXPECT_EQ(b.transform().localScale(), Vector3(2, 2, 1));
  b.SetInteractable(true);
  Send(InputEvent::Down(1, {270, 50}));
  Frame();
  b.sceneObject().SetActive(false);
  EXPECT_EQ(b.transform().localScale(), Vector3(2, 2, 1));
}
