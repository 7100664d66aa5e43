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
#include "platform/assets/FieldType.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"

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
      std::string out;
      if constexpr (requires(StaticMembers & m) { V::ReflectStatic(m); }) {
        Lines lines(out);
        V::ReflectStatic(lines);
      }
      if constexpr (requires(V & v, Platform::Visitor & visitor) { v.Reflect(visitor); }) {
        Lines lines(out);
        // Reflect is how a type lists its fields for every visitor, loading included, so it
        // is not const; this visitor only reads.
        const_cast<V&>(value).Reflect(lines);
      }
      return out;
    }
  }

  // "Name { a = 1, b = x }": a record's fields on one line, the way nested records and
  // record-valued properties are shown.
  template <class T>
  static std::string RecordText(std::string_view typeName, const T& value) {
    Inline fields(typeName);
    const_cast<T&>(value).Reflect(fields);
    return fields.Finish();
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

  class Lines final : public Platform::Visitor, public StaticMembers {
   public:
    explicit Lines(std::string& out) : out_(out) {}
    void VisitField(std::string_view name, void* value, const Platform::FieldType& type) override;

   protected:
    void VisitProperty(std::string_view name, const std::function<std::string()>& text) override;

   private:
    std::string& out_;
  };

  class Inline final : public Platform::Visitor {
   public:
    explicit Inline(std::string_view typeName);
    void VisitField(std::string_view name, void* value, const Platform::FieldType& type) override;
    std::string Finish();

   private:
    std::string text_;
    bool any_ = false;
  };
};

}  // namespace Talvo::Hestor::Common::Utility
