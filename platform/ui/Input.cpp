// Key reads forwarded to the current event system.
#include "platform/ui/Input.h"

#include "platform/ui/EventSystem.h"

namespace Platform {

// Looks up the current event system on every call and passes its answer on, so no input state is
// kept here and a newly current system takes effect at once.
bool Input::GetKeyDown(Key key) {
  auto* e = EventSystem::current();
  return e && e->GetKeyDown(key);
}

bool Input::GetKey(Key key) {
  auto* e = EventSystem::current();
  return e && e->GetKey(key);
}

bool Input::GetKeyUp(Key key) {
  auto* e = EventSystem::current();
  return e && e->GetKeyUp(key);
}

int Input::touchCount() {
  auto* e = EventSystem::current();
  return e ? static_cast<int>(e->pointerCount()) : 0;
}

bool Input::GetPointerDown() {
  auto* e = EventSystem::current();
  return e && e->primaryPointerDown();
}

bool Input::GetPointerUp() {
  auto* e = EventSystem::current();
  return e && e->primaryPointerUp();
}

bool Input::GetPointer() {
  auto* e = EventSystem::current();
  return e && e->primaryPointerHeld();
}

// Without an event system this gives (0, 0), which is also a real screen point, so check
// GetPointer or GetPointerDown before acting on it.
Vector2 Input::pointerPosition() {
  auto* e = EventSystem::current();
  return e ? e->primaryPointerPosition() : Vector2{0, 0};
}

}  // namespace Platform
