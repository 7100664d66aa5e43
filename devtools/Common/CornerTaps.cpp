// Corner points, the primary pointer's press and the expiry of tap times.
#include "devtools/Common/CornerTaps.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace Talvo::Hestor::Common::DevTools {

Platform::Vector2 CornerTaps::CornerPoint(Pivot pivot) {
  const float w = static_cast<float>(Platform::Screen::width());
  const float h = static_cast<float>(Platform::Screen::height());
  switch (pivot) {
    case Pivot::TopLeft:
      return {0, h};
    case Pivot::TopRight:
      return {w, h};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::BottomRight:
      return {w, 0};
  }
  return {0, h};
}

namespace {

const Platform::PointerEventData* PrimaryPointer() {
  const Platform::EventSystem* events = Platform::EventSystem::current();
  if (!events) return nullptr;
  const Platform::PointerEventData* pointer = events->pointer(-1);
  return pointer ? pointer : events->pointer(0);
}

}  // namespace

void CornerTaps::Sync() {
  const Platform::PointerEventData* pointer = PrimaryPointer();
  wasHeld_ = pointer != nullptr;
  if (!pointer) return;
  heldId_ = pointer->pointerId;
  heldPress_ = pointer->pressPosition;
}

std::optional<Platform::Vector2> CornerTaps::PrimaryPressThisFrame() {
  // The event system keeps the pointers that are held; a press shows as a primary pointer
  // that was not held at the previous look, or one pressed again somewhere else.
  const Platform::PointerEventData* pointer = PrimaryPointer();
  if (!pointer) {
    wasHeld_ = false;
    return std::nullopt;
  }
  const bool pressed =
      !wasHeld_ || pointer->pointerId != heldId_ || pointer->pressPosition != heldPress_;
  wasHeld_ = true;
  heldId_ = pointer->pointerId;
  heldPress_ = pointer->pressPosition;
  if (!pressed) return std::nullopt;
  return pointer->pressPosition;
}

bool CornerTaps::IsNear(Platform::Vector2 corner, Platform::Vector2 position, float radius) {
  const Platform::Vector2 d = position - corner;
  return glm::length(d) < radius;
}

void CornerTaps::Expire(double now, float duration) {
  while (!times.empty() && now - times.front() >= static_cast<double>(duration)) times.pop_front();
}

}  // namespace Talvo::Hestor::Common::DevTools
