// Forwarding the followed pointer to the runner listeners.
#include "core/Input/SinglePointerRunnerInputHandler.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace Talvo::Common::Input {

// Keeps the listener list and passes each followed pointer event to it through ForEachNewestFirst.
// Listeners that join or leave during a press get a matching start or end here, so Input() decides
// whether they are called. Raw pointers are stored, and a listener that is not an engine object
// must therefore remove itself before it dies.
void SinglePointerRunnerInputHandler::AddListener(ISinglePointerRunnerInputListener* listener) {
  if (!listener) return;
  if (Input()) listener->OnInputStart();
  // Looked up at run time because the interface itself is no engine object. The flag stored with
  // it tells a listener that never was one from one since destroyed, as both have an empty
  // reference.
  auto* object = dynamic_cast<Platform::Object*>(listener);
  _listeners->push_back({listener, object, object != nullptr});
}

void SinglePointerRunnerInputHandler::RemoveListener(ISinglePointerRunnerInputListener* listener) {
  if (!listener) return;
  if (Input()) listener->OnInputEnd();
  auto it = std::find_if(_listeners->begin(), _listeners->end(),
                         [&](const Entry& e) { return e.listener == listener; });
  if (it != _listeners->end()) _listeners->erase(it);
}

Platform::Vector2 SinglePointerRunnerInputHandler::CalculateCumulativeDrag(
    const Platform::PointerEventData& eventData) {
  return (eventData.position - eventData.pressPosition) / Platform::Screen::dpi();
}

// The live list, newest first; a listener may add or remove listeners while it is called,
// so the index is checked against the list as it is at each step.
template <class Call>
void SinglePointerRunnerInputHandler::ForEachNewestFirst(Call call) {
  for (size_t i = _listeners->size(); i-- > 0;) {
    // The last call may have shortened the list. If five entries shrink to two during the call at
    // index 4, the next index 3 is moved to 1, the new last entry.
    if (i >= _listeners->size()) {
      if (_listeners->empty()) return;
      i = _listeners->size() - 1;
    }
    if (ISinglePointerRunnerInputListener* listener = (*_listeners)[i].get()) call(*listener);
  }
}

void SinglePointerRunnerInputHandler::OnSinglePointerDown(const Platform::PointerEventData&) {
  ForEachNewestFirst([](ISinglePointerRunnerInputListener& l) { l.OnInputStart(); });
}

void SinglePointerRunnerInputHandler::OnSinglePointerDrag(
    const Platform::PointerEventData& eventData) {
  const Platform::Vector2 drag = CalculateCumulativeDrag(eventData);
  ForEachNewestFirst([&](ISinglePointerRunnerInputListener& l) { l.OnDrag(drag); });
}

void SinglePointerRunnerInputHandler::OnSinglePointerUp(
    const Platform::PointerEventData& eventData) {
  const Platform::Vector2 drag = CalculateCumulativeDrag(eventData);
  ForEachNewestFirst([&](ISinglePointerRunnerInputListener& l) {
    // The release position is sent as a last drag, so movement since the previous drag event is
    // not lost before the end.
    l.OnDrag(drag);
    l.OnInputEnd();
  });
}

}  // namespace Talvo::Common::Input
