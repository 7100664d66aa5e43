// FieldTypeOf<T>(): the one FieldType object of each C++ type a reflected field may have.
// Supported: bool, int32_t, float, double, std::string, enums with an EnumNames table,
// Vector2/3/4, Quaternion, Color, std::array, std::vector, string-keyed maps, records
// (structs with Reflect), Ref<T> and PersistentCallbacks<...> (see PersistentCallbacks.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/FieldType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Platform {

// Named here only: what a reference field may point at is told apart by base class, which
// needs the field's own type complete but not these. The vector, quaternion and colour
// field types are defined with the maths library in FieldTypeOf.cpp.
class Component;
class DataAsset;
class ObjectTemplate;
class SceneObject;

// One member of an enum's name table. An enum used as a field declares its table next
// to itself, found by argument-dependent lookup:
//   enum class Pivot { TopLeft, TopRight };
//   constexpr auto EnumNames(Pivot) {
//     return std::array<Platform::EnumName<Pivot>, 2>{{{"TopLeft", Pivot::TopLeft},
//                                                       {"TopRight", Pivot::TopRight}}};
//   }
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
  EnumNames(e);
};

template <class T>
concept ReflectedRecord =
    std::is_class_v<T> && !std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> &&
    std::is_copy_constructible_v<T> && requires(T & t, Visitor& v) {
  t.Reflect(v);
};

// Specialised for every supported kind of type below; the primary one marks the rest.
template <class T>
struct FieldTypeFor {
  static constexpr bool supported = false;
};

template <class T>
const FieldType& FieldTypeOf() {
  using U = std::remove_cv_t<T>;
  static_assert(
      !requires { FieldTypeFor<U>::supported; },
      "This type cannot be a reflected field: use bool, int32_t, float, double, "
      "std::string, an enum with EnumNames, a vector/quaternion/colour, std::array, "
      "std::vector, a string-keyed map, a struct with Reflect, Ref<T> or "
      "PersistentCallbacks.");
  return FieldTypeFor<U>::Get();
}

namespace detail {

template <class T, class Base>
class TypedField : public Base {
 public:
  using Base::Base;
  OwnedFieldValue NewValue() const override { return HeapFieldValue<T>::Make(); }
  OwnedFieldValue CopyValue(const void* value) const override {
    return HeapFieldValue<T>::Copy(value);
  }
};

template <class E>
class EnumFieldTypeOf final : public TypedField<E, EnumFieldType> {
 public:
  std::string Name() const override { return std::string(TypeNameOf<E>()); }
  const std::vector<EnumMember>& members() const override {
    static const std::vector<EnumMember> members = [] {
      std::vector<EnumMember> out;
      for (const auto& m : EnumNames(E{}))
        out.push_back(
            {m.name, static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(m.value))});
      return out;
    }();
    return members;
  }
  int64_t Get(const void* value) const override {
    return static_cast<int64_t>(
        static_cast<std::underlying_type_t<E>>(*static_cast<const E*>(value)));
  }
  void Set(void* value, int64_t number) const override {
    *static_cast<E*>(value) = static_cast<E>(static_cast<std::underlying_type_t<E>>(number));
  }
};

template <class T, size_t N>
class ArrayFieldTypeOf final : public TypedField<std::array<T, N>, SequenceFieldType> {
 public:
  ArrayFieldTypeOf() : TypedField<std::array<T, N>, SequenceFieldType>(FieldKind::Array) {}
  std::string Name() const override {
    return "array of " + std::to_string(N) + " " + FieldTypeOf<T>().Name();
  }
  const FieldType& element() const override { return FieldTypeOf<T>(); }
  size_t fixedSize() const override { return N; }
  size_t Size(const void*) const override { return N; }
  void Resize(void*, size_t) const override {}
  void* At(void* value, size_t index) const override {
    return std::addressof((*static_cast<std::array<T, N>*>(value))[index]);
  }
};

template <class T>
class ListFieldTypeOf final : public TypedField<std::vector<T>, SequenceFieldType> {
 public:
  ListFieldTypeOf() : TypedField<std::vector<T>, SequenceFieldType>(FieldKind::List) {}
  std::string Name() const override { return "list of " + FieldTypeOf<T>().Name(); }
  const FieldType& element() const override { return FieldTypeOf<T>(); }
  size_t fixedSize() const override { return 0; }
  size_t Size(const void* value) const override {
    return static_cast<const std::vector<T>*>(value)->size();
  }
  void Resize(void* value, size_t size) const override {
    auto& list = *static_cast<std::vector<T>*>(value);
    list.clear();
    list.resize(size);
  }
  void* At(void* value, size_t index) const override {
    return std::addressof((*static_cast<std::vector<T>*>(value))[index]);
  }
};

void SortKeys(std::vector<const std::string*>& keys);

template <class M>
class MapFieldTypeOf final : public TypedField<M, MapFieldType> {
 public:
  using Value = typename M::mapped_type;
  std::string Name() const override { return "map of " + FieldTypeOf<Value>().Name(); }
  const FieldType& element() const override { return FieldTypeOf<Value>(); }
  void Clear(void* value) const override { static_cast<M*>(value)->clear(); }
  void* Insert(void* value, const std::string& key) const override {
    return std::addressof((*static_cast<M*>(value))[key]);
  }
  void ForEach(void* value,
               const std::function<void(const std::string&, void*)>& visit) const override {
    auto& map = *static_cast<M*>(value);
    if constexpr (std::is_same_v<M, std::map<std::string, Value>>) {
      for (auto& [key, v] : map) visit(key, std::addressof(v));
    } else {
      // Unordered maps are walked in key order so that output is stable.
      std::vector<const std::string*> keys;
      for (auto& entry : map) keys.push_back(&entry.first);
      SortKeys(keys);
      for (const std::string* key : keys) visit(*key, std::addressof(map.find(*key)->second));
    }
  }
};

// Whether a record type can hold references; worked out once by listing its fields.
bool RecordMayReference(const std::function<void(Visitor&)>& reflectDefault, int& state);

template <class T>
class RecordFieldTypeOf final : public TypedField<T, RecordFieldType> {
 public:
  std::string Name() const override { return std::string(TypeNameOf<T>()); }
  void Reflect(void* value, Visitor& visitor) const override {
    static_cast<T*>(value)->Reflect(visitor);
  }
  bool MayReference() const override {
    return RecordMayReference(
        [](Visitor& v) {
          T probe{};
          probe.Reflect(v);
        },
        state_);
  }

 private:
  mutable int state_ = 0;
};

template <class T>
constexpr ReferenceTarget ReferenceTargetOf() {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return ReferenceTarget::SceneObject;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return ReferenceTarget::Component;
  } else if constexpr (std::is_base_of_v<DataAsset, T>) {
    return ReferenceTarget::DataAsset;
  } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
    return ReferenceTarget::Template;
  } else {
    static_assert(std::is_same_v<T, Object>,
                  "Ref<T> fields point at scene objects, components, data assets, templates "
                  "or any Object");
    return ReferenceTarget::AnyObject;
  }
}

// What a reference field type needs to know of its T. Everything else is shared by every
// Ref<T> (one class, compiled once in FieldTypeOf.cpp), so a component's reference fields
// cost its file a handful of small functions each.
struct ReferenceOps {
  ReferenceTarget target;
  std::string_view targetName;
  // Whether `object` is a T.
  bool (*accepts)(const Object& object);
  // Stores `object`, which is null or a T, in a Ref<T>.
  void (*store)(void* value, Object* object);
  ObjectHandle (*handle)(const void* value);
  OwnedFieldValue (*make)();
  OwnedFieldValue (*copy)(const void* value);
};

template <class T>
struct ReferenceOpsOf {
  static bool Accepts(const Object& object) {
    if constexpr (std::is_same_v<T, Object>) {
      (void)object;
      return true;
    } else {
      return dynamic_cast<const T*>(&object) != nullptr;
    }
  }
  static void Store(void* value, Object* object) {
    if constexpr (std::is_same_v<T, Object>) {
      *static_cast<Ref<T>*>(value) = object;
    } else {
      *static_cast<Ref<T>*>(value) = object ? dynamic_cast<T*>(object) : nullptr;
    }
  }
  static ObjectHandle Handle(const void* value) { return static_cast<const Ref<T>*>(value)->handle(); }
};

// Every Ref<T> field type: what differs by T comes in through `ops`. One per T, owned by
// FieldTypeFor<Ref<T>>::Get like every other field type.
class SharedReferenceFieldType final : public ReferenceFieldType {
 public:
  explicit SharedReferenceFieldType(const ReferenceOps& ops) : ops_(ops) {}
  std::string Name() const override;
  ReferenceTarget target() const override;
  std::string_view targetName() const override;
  Object* Get(const void* value) const override;
  bool Set(void* value, Object* object) const override;
  bool Accepts(const Object& object) const override;
  OwnedFieldValue NewValue() const override;
  OwnedFieldValue CopyValue(const void* value) const override;

 private:
  ReferenceOps ops_;
};

}  // namespace detail

template <>
struct FieldTypeFor<bool> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<int32_t> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<float> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<double> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<std::string> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<Vector2> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<Vector3> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<Vector4> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<Quaternion> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<Color> {
  static const FieldType& Get();
};

template <class E>
requires std::is_enum_v<E>
struct FieldTypeFor<E> {
  static const FieldType& Get() {
    static_assert(HasEnumNames<E>,
                  "An enum field needs a name table: declare `constexpr auto EnumNames(E)` "
                  "next to the enum (see EnumName in platform/assets/FieldTypeOf.h).");
    static const detail::EnumFieldTypeOf<E> type;
    return type;
  }
};

template <class T, size_t N>
struct FieldTypeFor<std::array<T, N>> {
  static const FieldType& Get() {
    static const detail::ArrayFieldTypeOf<T, N> type;
    return type;
  }
};

template <class T>
struct FieldTypeFor<std::vector<T>> {
  static_assert(!std::is_same_v<T, bool>,
                "std::vector<bool> has no addressable elements; use std::vector<char> or a "
                "record");
  static const FieldType& Get() {
    static const detail::ListFieldTypeOf<T> type;
    return type;
  }
};

template <class T>
struct FieldTypeFor<std::map<std::string, T>> {
  static const FieldType& Get() {
    static const detail::MapFieldTypeOf<std::map<std::string, T>> type;
    return type;
  }
};

template <class T>
struct FieldTypeFor<std::unordered_map<std::string, T>> {
  static const FieldType& Get() {
    static const detail::MapFieldTypeOf<std::unordered_map<std::string, T>> type;
    return type;
  }
};

template <ReflectedRecord T>
struct FieldTypeFor<T> {
  static const FieldType& Get() {
    static const detail::RecordFieldTypeOf<T> type;
    return type;
  }
};

template <class T>
struct FieldTypeFor<Ref<T>> {
  static const FieldType& Get() {
    using Ops = detail::ReferenceOpsOf<T>;
    static const detail::SharedReferenceFieldType type(
        {detail::ReferenceTargetOf<T>(), TypeNameOf<T>(), &Ops::Accepts, &Ops::Store,
         &Ops::Handle, &HeapFieldValue<Ref<T>>::Make, &HeapFieldValue<Ref<T>>::Copy});
    return type;
  }
};

}  // namespace Platform
