// Routing of pointer events: button clicks and their callback lists, what prevents a
// click, exceptions from handlers, two fingers on two handlers, and drags.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"

using namespace Platform;
using Testing::Journal;
using Testing::PointerJournal;

// Members are public because the case lambdas below work on a PointerRouting reference, through
// which a test body could not reach protected ones.
class PointerRouting : public Testing::UiTest {
 public:
  PointerRouting() {
    canvas = &UIFactory::CreateCanvas("Canvas");
    // Centre 270,480 in pixels, 100 x 50 pixels.
    button = &UIFactory::CreateButton("Button", canvas->transform(),
                                      UILayout::At({0.5f, 0.5f}, {0, 0}, {200, 100}), "Go");
  }
  Canvas* canvas;
  Button* button;
  // Handlers write here in the order they run, so comparing it checks the order as well as the
  // count.
  Journal j;
};

TEST_F(PointerRouting, ButtonCallbacksRunInOrderAndCanBeRemoved) {
  // The returned value is what RemoveListener needs later, so it has to be kept for a listener
  // that is to be removed alone.
  auto first = button->onClick.AddListener([&] { j.push_back("first"); });
  button->onClick.AddListener([&] { j.push_back("second"); });
  SceneObject& target = SceneObject::Create("Target");
  // Set last, yet expected first in the journal: persistent calls run before listeners. The handle
  // ties the call to the life of the target object.
  button->onClick.SetPersistentCalls({{target.handle(), "Bound", [&] { j.push_back("bound"); }}});

  Tap({270, 480});  // on the label, which passes the click up to the button
  EXPECT_EQ(j, (Journal{"bound", "first", "second"}));

  j.clear();
  EXPECT_TRUE(button->onClick.RemoveListener(first));
  // A second removal finds nothing and says so with false; it is not an error.
  EXPECT_FALSE(button->onClick.RemoveListener(first));
  // Still inside the button, which covers x 220 to 320 and y 455 to 505.
  Tap({230, 460});
  EXPECT_EQ(j, (Journal{"bound", "second"}));

  j.clear();
  button->onClick.RemoveAllListeners();  // the data-bound call stays
  Tap({270, 480});
  EXPECT_EQ(j, (Journal{"bound"}));

  j.clear();
  DestroyImmediate(target);  // a call bound to a destroyed object is skipped
  Tap({270, 480});
  EXPECT_TRUE(j.empty());
}

TEST_F(PointerRouting, WhatPreventsAClick) {
  struct Case {
    const char* name;
    std::function<void(PointerRouting&)> setup;
    Vector2 down, up;
  };
  // Each row breaks one condition of a click: press and release over the button, a button that is
  // enabled and interactable through its groups, and nothing in front. The rows that change a
  // setting tap the exact centre, so position cannot be the cause.
  const Case cases[] = {
      {"released outside", [](PointerRouting&) {}, {270, 480}, {10, 10}},
      {"pressed outside, released over", [](PointerRouting&) {}, {10, 10}, {270, 480}},
      {"not interactable",
       [](PointerRouting& t) { t.button->SetInteractable(false); },
       {270, 480},
       {270, 480}},
      {"group not interactable",
       [](PointerRouting& t) {
         t.canvas->sceneObject().AddComponent<CanvasGroup>().interactable = false;
       },
       {270, 480},
       {270, 480}},
      {"button disabled",
       [](PointerRouting& t) { t.button->SetEnabled(false); },
       {270, 480},
       {270, 480}},
      {"covered by a later canvas",
       [](PointerRouting&) {
         UIFactory::CreateImage("Cover", UIFactory::CreateCanvas("Top", 1).transform(),
                                UILayout::Fill());
       },
       {270, 480},
       {270, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Setups leave lasting changes such as a disabled button or a cover, so each case starts from
    // an empty scene. This destroys what canvas and button point to; both must be assigned again
    // before they are used.
    for (SceneObject* root : runtime().scenes().GetActiveScene().GetRootObjects())
      DestroyImmediate(root);
    canvas = &UIFactory::CreateCanvas("Canvas");
    button = &UIFactory::CreateButton("Button", canvas->transform(),
                                      UILayout::At({0.5f, 0.5f}, {0, 0}, {200, 100}), "Go");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Runs after the button is rebuilt, because the setups change the new objects through the
    // fixture's pointers.
    c.setup(*this);
    Send(InputEvent::Down(0, c.down));
    Frame();
    Send(InputEvent::Up(0, c.up));
    Frame();
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(PointerRouting, AThrowingClickHandlerIsReportedAndInputGoesOn) {
  int clicks = 0;
  button->onClick.AddListener([&] {
    // The count goes up before the throw, so the failed click is counted too and two taps make 2.
    if (++clicks == 1) throw std::runtime_error("boom");
  });
  Tap({270, 480});
  // The report names the callback, the object and the exception's own text.
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run OnPointerClick on 'Button': boom."));
  Tap({270, 480});
  EXPECT_EQ(clicks, 2);
  // The press must be closed even though its click handler threw, or the button would stay drawn
  // and treated as held.
  EXPECT_FALSE(button->isPressed());
}

TEST_F(PointerRouting, TwoFingersEachStayWithWhatTheyPressed) {
  Transform& c = canvas->transform();
  // The button lies across the middle of the screen, so it is taken out of the way of the two
  // halves.
  button->sceneObject().SetActive(false);
  UIFactory::CreateImage("L", c, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
      .sceneObject()
      .AddComponent<PointerJournal>(&j);
  UIFactory::CreateImage("R", c, {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
      .sceneObject()
      .AddComponent<PointerJournal>(&j);

  Send(InputEvent::Down(0, {100, 100}));
  // Both fingers go down before a frame is run, so one frame has to keep two presses apart.
  Send(InputEvent::Down(1, {400, 100}));
  Frame();
  Send(InputEvent::Move(0, {150, 120}));
  Send(InputEvent::Move(1, {420, 300}));
  Frame();
  EXPECT_EQ(events->pointerCount(), 2u);
  Send(InputEvent::Up(0, {450, 120}));  // finger 0 ends over R: the up still goes to L
  Send(InputEvent::Up(1, {420, 300}));
  Frame();
  // The press position stays at the point of the down event while the current one moves. Finger 0
  // is released at x 450, beyond the border at 270, and is still reported to the left half.
  EXPECT_EQ(j, (Journal{
                   "L.down id=0 at=(100,100) press=(100,100)",
                   "R.down id=1 at=(400,100) press=(400,100)",
                   "L.drag id=0 at=(150,120) press=(100,100)",
                   "R.drag id=1 at=(420,300) press=(400,100)",
                   "L.up id=0 at=(450,120) press=(100,100)",
                   "R.up id=1 at=(420,300) press=(400,100)",
               }));
  EXPECT_EQ(events->pointerCount(), 0u);
}

namespace {

// Notes only the horizontal distance from the press, in whole pixels. The journal is borrowed and
// must outlive the component.
struct Dragger : Component, IDragHandler {
  explicit Dragger(Journal* j) : journal(j) {}
  Journal* journal;
  void OnDrag(const PointerEventData& e) override {
    journal->push_back("drag dx=" +
                       std::to_string(static_cast<int>(e.position.x - e.pressPosition.x)));
  }
};

}  // namespace

TEST_F(PointerRouting, DragsStartPastTheThresholdAndADragElsewhereCancelsTheClick) {
  // The button sits on a panel that takes drags (a scroll area, a steering strip).
  button->sceneObject().transform().SetParent(
      &UIFactory::CreateImage("Panel", canvas->transform(), UILayout::Fill()).transform(), false);
  // The handler is on the panel, not on the pressed button, so the drag has to find it by going up
  // from the button.
  button->transform().parent()->sceneObject().AddComponent<Dragger>(&j);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Send(InputEvent::Down(0, {270, 480}));
  Send(InputEvent::Move(0, {275, 480}));  // under the 10-pixel threshold
  Frame();
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(button->isPressed());
  // 20 pixels from the press and so past the threshold. The journal shows dx=20, not 15, because
  // distance is measured from the press and not from the move before.
  Send(InputEvent::Move(0, {290, 480}));
  Frame();
  EXPECT_EQ(j, (Journal{"drag dx=20"}));
  EXPECT_FALSE(button->isPressed()) << "the press ended when the panel took the drag";
  // Released on the point of the press, over the button, so only the drag can have prevented the
  // click.
  Send(InputEvent::Up(0, {270, 480}));
  Frame();
  EXPECT_EQ(clicks, 0);

  // Without movement the same press is a click.
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, KeysReadAsDownOnlyInTheFrameTheyArrive) {
  Send(InputEvent::KeyPress(Key::Space));
  Frame();
  EXPECT_TRUE(events->GetKeyDown(Key::Space));
  EXPECT_TRUE(events->GetKey(Key::Space));
  // A frame without new input: the key is still held but no longer counts as just pressed.
  Frame();
  EXPECT_FALSE(events->GetKeyDown(Key::Space));
  EXPECT_TRUE(events->GetKey(Key::Space));
  Send(InputEvent::KeyRelease(Key::Space));
  Frame();
  EXPECT_TRUE(events->GetKeyUp(Key::Space));
  EXPECT_FALSE(events->GetKey(Key::Space));
}
