// EventSystem: the UI's input phase. The host (or a test) queues pointer, key and text
// events; each frame, in the Input phase, the queue is delivered in order: pointers
// are hit-tested against the canvases (top-most element first) and routed to pointer
// handlers and buttons, keys and text go to the selected object.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class Graphic;

class EventSystem final : public FrameSystem {
 public:
  // Registers itself with the runtime's Input phase; unregisters when destroyed.
  explicit EventSystem(Runtime& runtime);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The newest live event system, or null.
  static EventSystem* current();

  void Enqueue(InputEvent event);
  size_t queuedCount() const { return queue_.size(); }
  // Sees every event as it is delivered, from whichever source queued it (a recording of
  // the run's input); none by default.
  void SetDeliveryObserver(std::function<void(const InputEvent&)> observer) {
    observer_ = std::move(observer);
  }
  void Step(FramePhase phase) override;

  // The graphics under a screen point, top-most first: canvases by sorting order
  // (highest first), then by reverse drawing order within a canvas. Graphics inside a
  // canvas group that lets pointers through are skipped.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  // The object of the top-most graphic under the point, or null.
  SceneObject* RaycastTop(Vector2 screenPoint) const;

  // Pixels a press must move before it counts as a drag.
  float pixelDragThreshold = 10;

  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the previous object and selects the new one (their select handlers run).
  void SetSelectedGameObject(SceneObject* object);

  // Keys, as of the events delivered in this frame's Input phase.
  bool GetKeyDown(Key key) const { return down_.count(key) > 0; }
  bool GetKeyUp(Key key) const { return up_.count(key) > 0; }
  bool GetKey(Key key) const { return held_.count(key) > 0; }

  // The pointers held down right now.
  size_t pointerCount() const { return pointers_.size(); }
  const PointerEventData* pointer(int32_t id) const;

  // The primary pointer, for gestures read per frame (a tap in a screen corner): the one
  // pressed while no other was held (the mouse, or the first finger), until it is released.
  // Down / up: pressed / released in this frame's Input phase (a press and release in one
  // frame reads both). Its position: where it is, or where it was last, in pixels from
  // the bottom-left; on the frame it is pressed, where it was pressed.
  bool primaryPointerDown() const { return primaryDown_; }
  bool primaryPointerUp() const { return primaryUp_; }
  bool primaryPointerHeld() const { return primaryId_.has_value(); }
  Vector2 primaryPointerPosition() const { return primaryDown_ ? primaryPress_ : primaryPosition_; }

 private:
  void Deliver(const InputEvent& event);
  void PointerDown(int32_t id, Vector2 position);
  void PointerMove(int32_t id, Vector2 position);
  void PointerUp(int32_t id, Vector2 position, bool cancelled);

  Runtime& runtime_;
  EventSystem* previous_ = nullptr;
  std::deque<InputEvent> queue_;
  std::function<void(const InputEvent&)> observer_;
  std::map<int32_t, PointerEventData> pointers_;
  Ref<SceneObject> selected_;
  std::set<Key> down_, up_, held_;
  std::optional<int32_t> primaryId_;
  Vector2 primaryPosition_{0, 0};  // where it is, or was last
  Vector2 primaryPress_{0, 0};     // where it was first pressed this frame
  bool primaryDown_ = false, primaryUp_ = false;
};

}  // namespace Platform
