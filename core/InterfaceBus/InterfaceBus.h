// A static registry per service type through which a provider publishes itself and
// others find the current provider, the one with the highest priority, without holding
// a reference to it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/InterfaceBus/InterfaceBusEntry.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/Utility/FormattedName.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::InterfaceBus {

// Entries are kept highest priority first, equal priorities in registration order. The
// bus owns its entries, never the providers. A provider that is an engine object (a
// component, a scene object, or a transform through its scene object) and is destroyed
// without removing itself is dropped at the next use of the bus instead of being handed
// out: its memory is gone by then.
template <class TInterface>
class InterfaceBus {
  PLATFORM_TYPE_NAME(InterfaceBus)

 public:
  InterfaceBus() = delete;

  static constexpr int32_t DEFAULT_PRIORITY = 0;

  // The same provider may be registered more than once; each is its own entry.
  static void Register(TInterface* reference, int32_t priority = DEFAULT_PRIORITY) {
    static const bool resetListed = (InterfaceBusResets::Add(&ResetForTests), true);
    (void)resetListed;
    slots_.push_back({InterfaceBusEntry<TInterface>(reference, priority), HandleOf(reference)});
    std::stable_sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
      return a.entry.priority > b.entry.priority;
    });
  }

  // Removes the first entry of this provider; nothing happens when there is none.
  static void Remove(const TInterface* reference) {
    DropDestroyed();
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.entry.reference == reference; });
    if (it != slots_.end()) slots_.erase(it);
  }

  // The provider with the highest priority, or null. Only the gone providers in front of
  // it need dropping to find it, which keeps the common read to one liveness check.
  static TInterface* Get() {
    auto live = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) {
      return !s.provider || Platform::Object::Resolve(s.provider) != nullptr;
    });
    slots_.erase(slots_.begin(), live);
    return slots_.empty() ? nullptr : slots_.front().entry.reference;
  }

  static std::vector<TInterface*> GetAll() {
    DropDestroyed();
    std::vector<TInterface*> all;
    all.reserve(slots_.size());
    for (const Slot& s : slots_) all.push_back(s.entry.reference);
    return all;
  }

  static int32_t GetEntryCount() {
    DropDestroyed();
    return static_cast<int32_t>(slots_.size());
  }

  static void ResetForTests() { slots_.clear(); }

 private:
  struct Slot {
    InterfaceBusEntry<TInterface> entry;
    Platform::ObjectHandle provider;  // none for providers that are not engine objects
  };

  static Platform::ObjectHandle HandleOf(const TInterface* reference) {
    if (!reference) return {};
    if constexpr (std::is_same_v<std::remove_cv_t<TInterface>, Platform::Transform>) {
      return static_cast<const Platform::Object&>(reference->sceneObject()).handle();
    } else if constexpr (std::is_base_of_v<Platform::Object, TInterface>) {
      return static_cast<const Platform::Object*>(reference)->handle();
    } else if constexpr (std::is_polymorphic_v<TInterface>) {
      auto* object = dynamic_cast<const Platform::Object*>(reference);
      return object ? object->handle() : Platform::ObjectHandle{};
    } else {
      return {};
    }
  }

  static void DropDestroyed() {
    std::erase_if(slots_, [](const Slot& s) {
      return s.provider && Platform::Object::Resolve(s.provider) == nullptr;
    });
  }

  static inline std::vector<Slot> slots_;
};

}  // namespace Talvo::Hestor::Common::InterfaceBus
