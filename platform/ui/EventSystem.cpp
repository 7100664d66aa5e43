// Hit-testing and the routing of pointer, key and text events.
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/app/Math.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace Platform {
namespace {

// Turns queued input into handler calls once per frame, in the Input phase. A pointer press is
// hit-tested, its press and drag targets are stored under the pointer's id, and later moves and
// the release go to those targets rather than to whatever lies beneath. Key and text events go to
// the selected object. Handlers may feed events or change the selection while they run, so the
// code passes them copies and looks state up again afterwards. Systems also form a chain in which
// the newest is current.
EventSystem*& Newest() {
  static EventSystem* newest = nullptr;
  return newest;
}

// The first object from `start` upwards with an enabled component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->parent()) {
    // An inactive object is skipped, not a stopping point, because an ancestor may still be
    // active.
    if (!o->activeInHierarchy()) continue;
    for (I* h : o->GetComponents<I>()) {
      if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Calls the handler on every enabled component of `object` that implements I. An
// exception from one is reported with the hook and object names, and the rest still run.
template <class I, class Call>
void Execute(SceneObject* object, const char* hook, Call call) {
  if (!IsAlive(object)) return;
  for (I* h : object->GetComponents<I>()) {
    auto* c = dynamic_cast<Component*>(h);
    // Checked for each component in turn, as a handler called earlier in this loop may have
    // destroyed or disabled it.
    if (!IsAlive(c) || !c->isActiveAndEnabled()) continue;
    ErrorScope scope(hook, object->name());
    try {
      call(*h);
    } catch (...) {
      ReportException(hook, object->name(), std::current_exception());
    }
  }
}

template <class I, class Call>
SceneObject* ExecuteHierarchy(SceneObject* start, const char* hook, Call call) {
  // Only the nearest object with a handler receives the call; it is returned so that the caller
  // can remember who took the event.
  SceneObject* target = FindHandler<I>(start);
  if (target) Execute<I>(target, hook, call);
  return target;
}

// Graphics of one canvas tree in drawing order (parents before children, siblings in order).
void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (g->enabled()) out.push_back(g);
  }
  for (const auto& child : object.children()) CollectGraphics(*child, out);
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), previous_(Newest()) {
  Newest() = this;
  runtime_.AddSystem(FramePhase::Input, this, SystemOrder::EventSystem);
}

EventSystem::~EventSystem() {
  runtime_.RemoveSystem(this);
  // Destroying an older system leaves the newest one current.
  if (Newest() == this) Newest() = previous_;
}

EventSystem* EventSystem::current() {
  return Newest();
}

void EventSystem::Enqueue(InputEvent event) {
  queue_.push_back(std::move(event));
}

const PointerEventData* EventSystem::pointer(int32_t id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // These sets and flags describe this frame alone, while held_ and the pointers carry over to the
  // next.
  down_.clear();
  up_.clear();
  primaryDown_ = primaryUp_ = false;
  // Events queued by handlers while delivering wait for the next frame.
  std::deque<InputEvent> batch;
  batch.swap(queue_);
  for (const InputEvent& e : batch) {
    if (observer_) observer_(e);
    Deliver(e);
  }
}

void EventSystem::Deliver(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      PointerDown(e.pointerId, e.position);
      break;
    case InputEvent::Kind::PointerMove:
      PointerMove(e.pointerId, e.position);
      break;
    case InputEvent::Kind::PointerUp:
      PointerUp(e.pointerId, e.position, false);
      break;
    case InputEvent::Kind::PointerCancel:
      // A cancel has no position; the empty one passed here is ignored.
      PointerUp(e.pointerId, {}, true);
      break;
    case InputEvent::Kind::KeyDown:
      // A repeated key down while the key is held is not a new press, yet the selected text
      // handler still receives it, so repeats work while typing.
      if (!held_.count(e.key)) down_.insert(e.key);
      held_.insert(e.key);
      Execute<ITextInputHandler>(selected_.get(), "OnKeyDown",
                                 [&](ITextInputHandler& h) { h.OnKeyDown(e.key); });
      break;
    case InputEvent::Kind::KeyUp:
      held_.erase(e.key);
      up_.insert(e.key);
      break;
    case InputEvent::Kind::Text:
      Execute<ITextInputHandler>(selected_.get(), "OnTextInput",
                                 [&](ITextInputHandler& h) { h.OnTextInput(e.text); });
      break;
  }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 point) const {
  std::vector<Canvas*> roots;
  for (Canvas* c : runtime_.FindObjectsOfType<Canvas>()) {
    if (c->isRootCanvas()) roots.push_back(c);
  }
  // Of canvases with equal sorting orders the later one in the hierarchy is on top.
  std::reverse(roots.begin(), roots.end());
  // The sort must be stable to keep the reversed order among equals: A and B at 0 and C at 5,
  // found in that order, become C, B, A.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
  std::vector<Graphic*> hits;
  std::vector<Graphic*> drawn;
  for (Canvas* root : roots) {
    drawn.clear();
    // Canvases are walked whole, front to back, so every hit in a higher canvas precedes those of
    // a lower one and the first hit is the topmost.
    CollectGraphics(root->sceneObject(), drawn);
    for (size_t n = drawn.size(); n-- > 0;) {  // later-drawn graphics are on top
      Graphic* g = drawn[n];
      if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
      if (!CanvasGroup::BlocksRaycasts(g->sceneObject())) continue;
      if (g->Raycast(point)) hits.push_back(g);
    }
  }
  return hits;
}

SceneObject* EventSystem::RaycastTop(Vector2 point) const {
  auto hits = RaycastAll(point);
  return hits.empty() ? nullptr : &hits.front()->sceneObject();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  if (selected_.get() == object) return;
  SceneObject* old = selected_.get();
  // Stored before any callback, so OnDeselect already sees the new selection.
  selected_ = object;
  Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
  // An OnDeselect handler may have selected something else; the object is then no longer current
  // and gets no OnSelect.
  if (selected_.get() == object)
    Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::PointerDown(int32_t id, Vector2 position) {
  if (pointers_.count(id)) PointerUp(id, position, true);  // a lost release
  // A pointer becomes primary only when no other is down. If fingers 1 and 2 are down and 1 lifts,
  // a finger 3 is not primary while 2 stays down.
  if (!primaryId_ && pointers_.empty()) {
    primaryId_ = id;
    // The first press of the frame gives the position gestures read in that frame.
    if (!primaryDown_) primaryPress_ = position;
    primaryPosition_ = position;
    primaryDown_ = true;
  }
  PointerEventData& p = pointers_[id];
  p.pointerId = id;
  p.position = p.pressPosition = position;
  p.delta = {0, 0};
  p.eligibleForClick = true;
  SceneObject* hit = RaycastTop(position);
  p.pointerCurrentRaycast = hit;

  // Pressing anything other than the selected object (or nothing) deselects it.
  if (FindHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);

  PointerEventData snapshot = p;
  SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(snapshot); });
  // An element that handles clicks but not presses still has to be remembered, because the release
  // compares against it.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
  auto it = pointers_.find(id);  // a handler may have fed events that changed the map
  if (it == pointers_.end()) return;
  it->second.pointerPress = pressed;
  // Looked up separately from the press, so a button inside a draggable parent can be pressed
  // while the parent is ready to take the drag.
  it->second.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::PointerMove(int32_t id, Vector2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;  // hovering without a press routes nowhere
  PointerEventData& p = it->second;
  // Must come before the position is overwritten, as it is measured from the previous event.
  p.delta = position - p.position;
  p.position = position;
  if (primaryId_ == id) primaryPosition_ = position;
  p.pointerCurrentRaycast = RaycastTop(position);
  SceneObject* drag = p.pointerDrag.get();
  if (!drag) return;
  if (!p.dragging) {
    Vector2 moved = position - p.pressPosition;
    // Compares squares to avoid a root. Distance is taken from the press point, so slow movement
    // adds up: with a threshold of 10, an offset of (6, 8) gives 100 and starts the drag.
    if (glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
    p.dragging = true;
    PointerEventData snapshot = p;
    Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(snapshot); });
    // A drag taken by another element than the press ends the press without a click.
    if (p.pointerPress.get() != drag) {
      SceneObject* press = p.pointerPress.get();
      p.eligibleForClick = false;
      // With the press cleared, the later release sends no second OnPointerUp and no click.
      p.pointerPress.reset();
      PointerEventData upData = p;
      Execute<IPointerUpHandler>(press, "OnPointerUp",
                                 [&](IPointerUpHandler& h) { h.OnPointerUp(upData); });
    }
  }
  // The begin-drag and pointer-up handlers may have ended this pointer, in which case no OnDrag
  // follows. Otherwise the move that begins a drag also delivers its first OnDrag.
  auto again = pointers_.find(id);
  if (again == pointers_.end()) return;
  PointerEventData snapshot = again->second;
  Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(snapshot); });
}

void EventSystem::PointerUp(int32_t id, Vector2 position, bool cancelled) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerEventData p = it->second;
  // Removed before any handler runs, so an event fed from one with the same id starts afresh and
  // this release cannot be delivered twice.
  pointers_.erase(it);
  if (!cancelled) {
    p.delta = position - p.position;
    p.position = position;
  }
  if (primaryId_ == id) {
    primaryId_.reset();
    primaryUp_ = true;
    if (!cancelled) primaryPosition_ = position;
  }
  // A cancelled pointer hits nothing, which leaves the last known position in the data and rules
  // out a click.
  SceneObject* hit = cancelled ? nullptr : RaycastTop(position);
  p.pointerCurrentRaycast = hit;
  SceneObject* press = p.pointerPress.get();
  Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  // A click needs press and release to resolve to the same object. Releasing over a child, such as
  // a button's label, still counts because the search climbs from the hit to its nearest click
  // handler.
  if (!cancelled && press && p.eligibleForClick &&
      FindHandler<IPointerClickHandler>(hit) == press) {
    Execute<IPointerClickHandler>(press, "OnPointerClick",
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  }
  // Runs for cancelled pointers too, so each drag still under way gets its end, after any
  // pointer-up and click.
  if (p.dragging) {
    Execute<IEndDragHandler>(p.pointerDrag.get(), "OnEndDrag",
                             [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  }
}

}  // namespace Platform
