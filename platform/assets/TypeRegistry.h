// The registry of component and data asset types by the name data files use
// ("type": "CatapultShootManager"). Game code registers each type once at start:
//   Platform::RegisterType<CatapultShootManager>();
// Types are registered by their qualified name ("Talvo::Game::UpgradeButton"); data may
// write the simple name ("UpgradeButton") or any trailing part of the qualified one
// ("Game::UpgradeButton") as long as it names one type only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/DataErrors.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"

namespace Platform {

enum class TypeCategory { Component, DataAsset };

struct RegisteredType {
  std::string name;           // the simple name: "UpgradeButton"
  std::string qualifiedName;  // with its namespaces: "Talvo::Game::UpgradeButton"
  std::type_index type = typeid(void);
  TypeCategory category = TypeCategory::Component;
  // Null for abstract types, which can be named (in "component" look-ups) but not created.
  Component& (*addTo)(SceneObject& object) = nullptr;
  std::unique_ptr<DataAsset> (*create)() = nullptr;
  bool (*isInstance)(const Object& object) = nullptr;
  // The type's ValidateData (DataErrors.h), null when it has none.
  void (*validate)(const Object& object, DataErrors& errors) = nullptr;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registers T under `name` (default: its type name). Registering the same type again
  // is harmless; a name already taken by another type is refused with an error line.
  template <class T>
  bool Register(std::string_view name = TypeNameOf<T>());

  // The type a name in data stands for; null when it names none or several.
  const RegisteredType* Find(std::string_view name) const;
  const RegisteredType* Find(std::type_index type) const;
  size_t size() const { return byName_.size(); }

  struct Lookup {
    const RegisteredType* type = nullptr;
    // Every type the name could stand for when it stands for more than one.
    std::vector<const RegisteredType*> candidates;
  };
  Lookup Resolve(std::string_view name) const;
  // Why `name` named no single type, for a load error: "expected a registered component
  // type, found "MeshRender" (did you mean "MeshRenderer"?)" or the candidates of an
  // ambiguous name. `what` is "component type" or "data asset type".
  std::string DescribeFailure(std::string_view name, const Lookup& lookup, TypeCategory category,
                              std::string_view what) const;

  // Every registered type, by qualified name.
  std::vector<const RegisteredType*> All() const;

  // Forgets every registration (tests only).
  static void ResetForTests();

 private:
  bool Add(RegisteredType type);

  static std::string QualifiedName(const std::type_info& type, std::string_view name);

  std::map<std::string, RegisteredType, std::less<>> byName_;  // by qualified name
  std::multimap<std::string, const RegisteredType*, std::less<>> bySimple_;  // into byName_
  std::map<std::type_index, std::string> byType_;
};

template <class T>
bool TypeRegistry::Register(std::string_view name) {
  static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<DataAsset, T>,
                "Only components and data assets are registered; records need only Reflect");
  RegisteredType entry;
  entry.qualifiedName = QualifiedName(typeid(T), name);  // Add fills in the simple name
  entry.type = typeid(T);
  entry.isInstance = [](const Object& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
  };
  if constexpr (requires(const T& t, DataErrors& e) { t.ValidateData(e); }) {
    entry.validate = [](const Object& object, DataErrors& errors) {
      static_cast<const T&>(object).ValidateData(errors);
    };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    entry.category = TypeCategory::Component;
    if constexpr (!std::is_abstract_v<T>) {
      static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                    "A component made from data needs a default and a copy constructor "
                    "(Instantiate copies it)");
      entry.addTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    }
  } else {
    entry.category = TypeCategory::DataAsset;
    if constexpr (!std::is_abstract_v<T>) {
      static_assert(std::is_default_constructible_v<T>,
                    "A data asset made from data needs a default constructor");
      entry.create = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    }
  }
  return Add(std::move(entry));
}

template <class T>
bool RegisterType(std::string_view name = TypeNameOf<T>()) {
  return TypeRegistry::Instance().Register<T>(name);
}

}  // namespace Platform
