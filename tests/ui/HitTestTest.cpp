// Which element a pointer hits: canvases by sorting order, drawing order inside a
// canvas, and canvas groups, raycast flags and inactive objects letting hits through.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"

using namespace Platform;

// The helpers are public because the case lambdas call them through a HitTest reference. Test
// bodies belong to derived classes, and protected members cannot be reached that way from there.
class HitTest : public Testing::UiTest {
 public:
  // Covers its whole parent, so that any point hits it and only the order and the filters decide
  // who wins.
  Image& FullScreen(const char* name, Transform& parent) {
    return UIFactory::CreateImage(name, parent, UILayout::Fill());
  }
  // Turns a miss into a name as well, so a table row can expect it and a failure stays readable.
  std::string TopAt(Vector2 p) {
    SceneObject* o = events->RaycastTop(p);
    return o ? o->name() : "(none)";
  }
};

TEST_F(HitTest, TopMostElementWins) {
  struct Case {
    const char* name;
    std::function<void(HitTest&)> build;
    const char* expected;
  };
  const Case cases[] = {
      {"higher sorting order wins whatever the creation order",
       [](HitTest& t) {
         // Created first on purpose: a result that followed creation order would be "Low".
         t.FullScreen("High", UIFactory::CreateCanvas("C1", 5).transform());
         t.FullScreen("Low", UIFactory::CreateCanvas("C2", 0).transform());
       },
       "High"},
      {"equal orders: the later canvas is on top",
       [](HitTest& t) {
         t.FullScreen("First", UIFactory::CreateCanvas("C1", 2).transform());
         t.FullScreen("Second", UIFactory::CreateCanvas("C2", 2).transform());
       },
       "Second"},
      {"a later sibling and a child draw over earlier ones",
       [](HitTest& t) {
         Transform& c = UIFactory::CreateCanvas("C").transform();
         t.FullScreen("Back", c);
         Image& front = t.FullScreen("Front", c);
         // The child is drawn after its parent, so it beats both "Front" and the earlier sibling.
         t.FullScreen("FrontChild", front.transform());
       },
       "FrontChild"},
      {"a group that lets pointers through exposes the canvas below",
       [](HitTest& t) {
         t.FullScreen("Below", UIFactory::CreateCanvas("C1", 0).transform());
         Canvas& top = UIFactory::CreateCanvas("C2", 1);
         // Set on the canvas object, so it applies to the images below it too.
         top.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         t.FullScreen("Above", top.transform());
       },
       "Below"},
      {"a child group ignoring its parents blocks again",
       [](HitTest& t) {
         t.FullScreen("Below", UIFactory::CreateCanvas("C1", 0).transform());
         Canvas& top = UIFactory::CreateCanvas("C2", 1);
         top.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         Image& panel = t.FullScreen("Panel", top.transform());
         Image& inner = t.FullScreen("Inner", panel.transform());
         // Its own group blocks by default, and ignoring the parents cuts off the canvas's
         // setting. "Panel" stays under that setting and lets the pointer through.
         auto& g = inner.sceneObject().AddComponent<CanvasGroup>();
         g.ignoreParentGroups = true;
       },
       "Inner"},
      {"a disabled group does not let pointers through",
       [](HitTest& t) {
         t.FullScreen("Below", UIFactory::CreateCanvas("C1", 0).transform());
         Canvas& top = UIFactory::CreateCanvas("C2", 1);
         auto& g = top.sceneObject().AddComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         // A disabled group counts as absent, so its blocksRaycasts = false has no effect and
         // "Above" is hit again.
         g.SetEnabled(false);
         t.FullScreen("Above", top.transform());
       },
       "Above"},
      {"raycastTarget off, inactive objects and disabled canvases are skipped",
       [](HitTest& t) {
         t.FullScreen("Bottom", UIFactory::CreateCanvas("C1", 0).transform());
         Canvas& c2 = UIFactory::CreateCanvas("C2", 1);
         // This image and the next two would lie over "Bottom" if they counted, as their canvases
         // have orders 1 and 9 against 0. A filter that failed would put its own image's name in
         // the result.
         t.FullScreen("Label", c2.transform()).raycastTarget = false;
         t.FullScreen("Hidden", c2.transform()).sceneObject().SetActive(false);
         Canvas& c3 = UIFactory::CreateCanvas("C3", 9);
         t.FullScreen("OnDisabledCanvas", c3.transform());
         c3.SetEnabled(false);
       },
       "Bottom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Canvases of the case before must be gone at once, or one with a higher order would win in
    // this case too.
    for (SceneObject* root : runtime().scenes().GetActiveScene().GetRootObjects())
      DestroyImmediate(root);
    c.build(*this);
    // The centre of the 540 x 960 screen, which every full-screen image covers.
    EXPECT_EQ(TopAt({270, 480}), c.expected);
  }
}

TEST_F(HitTest, OnlyElementsUnderThePointerAreHit) {
  Transform& c = UIFactory::CreateCanvas("C").transform();
  // Anchors from 0 to 0.5 across make it the left half, x 0 to 270. The points at 269 and 271 test
  // both sides of that edge.
  UIFactory::CreateImage("Left", c, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // 100 units at scale 0.5 are 50 pixels, centred 25 in from the corner, so it covers x 490 to 540
  // and y 910 to 960.
  UIFactory::CreateImage("Corner", c, UILayout::At({1, 1}, {-50, -50}, {100, 100}));
  EXPECT_EQ(TopAt({100, 100}), "Left");
  EXPECT_EQ(TopAt({269, 100}), "Left");
  EXPECT_EQ(TopAt({271, 100}), "(none)");  // the right half is empty
  EXPECT_EQ(TopAt({520, 940}), "Corner");
  // Only the image is listed: neither the canvas nor the left half adds a hit.
  EXPECT_EQ(events->RaycastAll({520, 940}).size(), 1u);
}
