// The object summary of event logging: one "<name>: <value>" line per member, each ended
// by a line break, static members (ReflectStatic) first, then the fields listed by Reflect.
// Extensions::ToObjectSummaryString is the public entry.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Utility/StaticMembers.h"
#include "platform/engine/Ref.h"

namespace Platform {
class FieldType;
class Visitor;
}  // namespace Platform

namespace Talvo::Hestor::Common::Utility {

class ObjectSummary {
 public:
  ObjectSummary() = delete;

  template <class T>
  static std::string Of(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<V>) {
      return value ? Of(*value) : std::string();
    } else if constexpr (IsSmartPointer<V>::value) {
      return value ? Of(*value) : std::string();
    } else {
      // The visitors are compiled once, in ObjectSummary.cpp; each type adds two thunks.
      ReflectStaticFn reflectStatic = nullptr;
      ReflectFn reflect = nullptr;
      if constexpr (requires(StaticMembers & m) { V::ReflectStatic(m); })
        reflectStatic = [](StaticMembers& m) { V::ReflectStatic(m); };
      if constexpr (requires(V & v, Platform::Visitor & visitor) { v.Reflect(visitor); }) {
        // Reflect is how a type lists its fields for every visitor, loading included, so
        // it is not const; this visitor only reads.
        reflect = [](const void* v, Platform::Visitor& visitor) {
          const_cast<V*>(static_cast<const V*>(v))->Reflect(visitor);
        };
      }
      return Summary(reflectStatic, reflect, std::addressof(value));
    }
  }

  // "Name { a = 1, b = x }": a record's fields on one line, the way nested records and
  // record-valued properties are shown.
  template <class T>
  static std::string RecordText(std::string_view typeName, const T& value) {
    return Record(typeName, [](const void* v, Platform::Visitor& visitor) {
      const_cast<T*>(static_cast<const T*>(v))->Reflect(visitor);
    }, std::addressof(value));
  }

  // The text of one reflected field's value.
  static std::string FieldText(const void* value, const Platform::FieldType& type);

 private:
  template <class P>
  struct IsSmartPointer : std::false_type {};
  template <class P>
  struct IsSmartPointer<std::shared_ptr<P>> : std::true_type {};
  template <class P, class D>
  struct IsSmartPointer<std::unique_ptr<P, D>> : std::true_type {};
  template <class P>
  struct IsSmartPointer<Platform::Ref<P>> : std::true_type {};

  using ReflectStaticFn = void (*)(StaticMembers&);
  using ReflectFn = void (*)(const void* value, Platform::Visitor&);
  // One "<name>: <value>" line per static member, then per field.
  static std::string Summary(ReflectStaticFn reflectStatic, ReflectFn reflect, const void* value);
  static std::string Record(std::string_view typeName, ReflectFn reflect, const void* value);
};

}  // namespace Talvo::Hestor::Common::Utility
