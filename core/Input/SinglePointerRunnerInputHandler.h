// SinglePointerRunnerInputHandler: turns the followed pointer's movement into a drag in
// inches since it went down and forwards start, drag and end to its listeners, from the
// most recently added to the first.
#pragma once

#include <vector>

#include "core/Input/ISinglePointerRunnerInputListener.h"
#include "core/Input/SinglePointerInputHandler.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transient.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Common::Input {

class SinglePointerRunnerInputHandler : public SinglePointerInputHandler {
  PLATFORM_TYPE_NAME(SinglePointerRunnerInputHandler)

 public:
  // A listener added while a pointer is followed is told the input started at once.
  void AddListener(ISinglePointerRunnerInputListener* listener);
  // A listener removed while a pointer is followed is told the input ended first. Removes
  // the first equal entry.
  void RemoveListener(ISinglePointerRunnerInputListener* listener);
  int ListenerCount() const { return static_cast<int>(_listeners->size()); }

  // (position − press position) / the screen's dots per inch, per component.
  static Platform::Vector2 CalculateCumulativeDrag(const Platform::PointerEventData& eventData);

 protected:
  void OnSinglePointerDown(const Platform::PointerEventData& eventData) override;
  void OnSinglePointerDrag(const Platform::PointerEventData& eventData) override;
  void OnSinglePointerUp(const Platform::PointerEventData& eventData) override;

 private:
  // A listener that is an engine object is also held weakly, so that one destroyed without
  // removing itself counts as an empty entry and is skipped, never called.
  struct Entry {
    ISinglePointerRunnerInputListener* listener;
    Platform::Ref<Platform::Object> object;
    bool tracked;
    ISinglePointerRunnerInputListener* get() const {
      return tracked && !object ? nullptr : listener;
    }
  };
  template <class Call>
  void ForEachNewestFirst(Call call);

  // Subscriptions belong to this handler: a copy starts with none.
  Platform::Transient<std::vector<Entry>> _listeners;
};

}  // namespace Talvo::Common::Input
