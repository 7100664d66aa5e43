// A headless runtime with an event system and a screen of known size, plus helpers
// that feed pointer events the way the host does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

class UiTest : public EngineTest {
 protected:
  UiTest() {
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(540, 960);
    events = std::make_unique<Platform::EventSystem>(runtime());
  }
  void TearDown() override {
    events.reset();
    EngineTest::TearDown();
    Platform::Screen::ResetForTests();
  }

  void Send(Platform::InputEvent e) { events->Enqueue(std::move(e)); }
  // Down and up at one point within one frame.
  void Tap(Platform::Vector2 p, int32_t id = 0) {
    Send(Platform::InputEvent::Down(id, p));
    Send(Platform::InputEvent::Up(id, p));
    Frame();
  }
  void Type(const std::string& text) {
    Send(Platform::InputEvent::TextInput(text));
    Frame();
  }
  void Press(Platform::Key key) {
    Send(Platform::InputEvent::KeyPress(key));
    Send(Platform::InputEvent::KeyRelease(key));
    Frame();
  }

  std::unique_ptr<Platform::EventSystem> events;
};

// Writes every pointer callback it gets as "<name>.<event> id=<id> at=(x,y) press=(x,y)".
class PointerJournal : public Platform::Component,
                       public Platform::IPointerDownHandler,
                       public Platform::IPointerUpHandler,
                       public Platform::IDragHandler {
 public:
  explicit PointerJournal(Journal* j) : journal(j) {}
  Journal* journal;
  void OnPointerDown(const Platform::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const Platform::PointerEventData& e) override { Note("up", e); }
  void OnDrag(const Platform::PointerEventData& e) override { Note("drag", e); }

 private:
  void Note(const char* what, const Platform::PointerEventData& e) {
    auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
    journal->push_back(name() + "." + what + " id=" + std::to_string(e.pointerId) + " at=(" +
                       num(e.position.x) + "," + num(e.position.y) + ") press=(" +
                       num(e.pressPosition.x) + "," + num(e.pressPosition.y) + ")");
  }
};

}  // namespace Testing
