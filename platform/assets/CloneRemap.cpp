// Remapping walks each copied component's fields with a visitor and swaps targets found
// in the original-to-copy table; the table is an open-addressing hash built on first need.
#include "platform/assets/CloneRemap.h"

#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonFields.h"
#include "platform/assets/PersistentCallbacks.h"
#include "platform/assets/Visitor.h"

namespace Platform {
namespace {

// Points references inside copied components at the copies of their old targets, and writes
// component fields as text for the runtime's state writer. One table and one visitor serve a whole
// clone map: each copied component reflects into the visitor, which descends through sequences,
// maps, records and callbacks until it reaches references. A target missing from the table is left
// alone, so references to objects outside the copied hierarchy survive.
class CloneTable {
 public:
  explicit CloneTable(const CloneMap& clones) : clones_(clones) {}

  Object* Find(const Object* original) {
    // Built at the first lookup, so copies without set references never pay for it. A built table
    // has at least two slots, so this runs once.
    if (slots_.empty()) Build();
    size_t i = Hash(original) & mask_;
    // Linear probing: a null key marks a free slot and ends the search, which relies on the table
    // never being full.
    while (slots_[i].first) {
      if (slots_[i].first == original) return slots_[i].second;
      i = (i + 1) & mask_;
    }
    return nullptr;
  }

 private:
  static size_t Hash(const Object* p) {
    auto v = reinterpret_cast<uintptr_t>(p);
    // The low four address bits vary little because of alignment, so they are dropped. The
    // multiplication spreads the rest, and the final shift brings better mixed bits down to where
    // the mask reads them.
    return static_cast<size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 16);
  }
  void Build() {
    // A power of two, so that the mask can replace a modulo, and more than twice the entry count,
    // so that probes always meet a free slot. Three clones give 8 slots, four give 16.
    size_t capacity = std::bit_ceil(clones_.size() * 2 + 2);
    mask_ = capacity - 1;
    slots_.assign(capacity, {nullptr, nullptr});
    for (const auto& [original, copy] : clones_) {
      size_t i = Hash(original) & mask_;
      while (slots_[i].first && slots_[i].first != original) i = (i + 1) & mask_;
      slots_[i] = {original, copy};
    }
  }

  // Held by reference: the map must outlive the table, and entries added after the first lookup
  // are not seen.
  const CloneMap& clones_;
  std::vector<std::pair<const Object*, Object*>> slots_;
  size_t mask_ = 0;
};

class Remapper final : public Visitor {
 public:
  explicit Remapper(CloneTable& table) : table_(table) {}

  void VisitField(std::string_view, void* value, const FieldType& type) override {
    if (type.MayReference()) Remap(value, type);
  }

  void Remap(void* value, const FieldType& type) {
    switch (type.kind()) {
      case FieldKind::Reference: {
        const auto& ref = static_cast<const ReferenceFieldType&>(type);
        if (Object* target = ref.Get(value)) {
          if (Object* copy = table_.Find(target)) ref.Set(value, copy);
        }
        break;
      }
      case FieldKind::Array:
      case FieldKind::List: {
        const auto& seq = static_cast<const SequenceFieldType&>(type);
        for (size_t i = 0, n = seq.Size(value); i < n; ++i) Remap(seq.At(value, i), seq.element());
        break;
      }
      case FieldKind::Map: {
        const auto& map = static_cast<const MapFieldType&>(type);
        map.ForEach(value,
                    [&](const std::string&, void* element) { Remap(element, map.element()); });
        break;
      }
      case FieldKind::Record:
        static_cast<const RecordFieldType&>(type).Reflect(value, *this);
        break;
      case FieldKind::Callbacks: {
        const auto& callbacks = static_cast<const CallbacksFieldType&>(type);
        // Get returns a list of its own, so new targets reach the field only through the Set
        // below.
        std::vector<BoundCall> calls = callbacks.Get(value);
        for (BoundCall& call : calls) {
          if (Object* target = call.target.get()) {
            if (Object* copy = table_.Find(target)) call.target = copy;
          }
          // A bound argument may itself be or contain a reference, apart from the call's target.
          if (call.hasArgument && call.parameter && call.parameter->MayReference())
            Remap(call.argument.get(), *call.parameter);
        }
        if (!calls.empty()) callbacks.Set(value, std::move(calls));
        break;
      }
      default:
        break;
    }
  }

 private:
  CloneTable& table_;
};

}  // namespace

void RemapClonedReferences(const CloneMap& clones) {
  CloneTable table(clones);
  Remapper remapper(table);
  for (const auto& [original, copy] : clones) {
    // Copies that are not components are passed over here; they still serve as targets in the
    // table.
    if (auto* component = dynamic_cast<Component*>(copy)) component->Reflect(remapper);
  }
}

void WriteComponentState(Component& component, std::string& out) {
  // References by what they name, never by instance id (ids differ between two runs).
  auto names = [](const Object& target) -> Json {
    if (auto* so = dynamic_cast<const SceneObject*>(&target)) return so->name();
    if (auto* c = dynamic_cast<const Component*>(&target))
      return std::string(c->GetTypeName()) + "@" + c->name();
    return DefaultReferenceJson(target);
  };
  try {
    // If WriteFields throws, nothing has been appended yet, so the message stands in for all of
    // the component's fields.
    out += WriteFields(component, names).dump();
  } catch (const std::exception& e) {
    out += e.what();  // a field the writer cannot show still counts as something
  }
}

void InstallCloneRemap(Runtime& runtime) {
  runtime.SetCloneRemapHook(&RemapClonedReferences);
  runtime.SetStateWriter(&WriteComponentState);
}

}  // namespace Platform
