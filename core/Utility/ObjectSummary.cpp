// Texts of reflected values for the object summary.
#include "core/Utility/ObjectSummary.h"

#include <exception>

#include "core/Utility/NumberText.h"
#include "platform/app/Math.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/PersistentCallbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::Utility {
namespace {

using Platform::FieldKind;

// Turns reflected values into text through two visitors: Lines appends one line per member to a
// string that its caller owns, while Inline gathers a record's fields into a single braced text.
// Both pass field values to ObjectSummary::FieldText, which picks the format by the field's kind
// and, for sequences, maps and records, goes through helpers that call it again, so nested data is
// printed by recursion. Values are only read, although const is cast away where Reflect, At and
// ForEach take mutable pointers.
class Lines final : public Platform::Visitor, public StaticMembers {
 public:
  explicit Lines(std::string& out) : out_(out) {}
  void VisitField(std::string_view name, void* value, const Platform::FieldType& type) override;

 protected:
  void VisitProperty(std::string_view name, const std::function<std::string()>& text) override;

 private:
  std::string& out_;
};

// Builds the text piece by piece: the type name first, then each visited field, and the closing
// brace only in Finish, so the result is incomplete until Finish is called. any_ records whether a
// field has been written and so decides which separator comes next.
class Inline final : public Platform::Visitor {
 public:
  explicit Inline(std::string_view typeName);
  void VisitField(std::string_view name, void* value, const Platform::FieldType& type) override;
  std::string Finish();

 private:
  std::string text_;
  bool any_ = false;
};


std::string Fixed(float value, int decimals) {
  return NumberText::Fixed(value, decimals);
}

// The array is taken by reference so that N is deduced from the braced list at the call: Tuple({1,
// 2.5}, 2) gives "(1.00, 2.50)".
template <size_t N>
std::string Tuple(const float (&parts)[N], int decimals) {
  std::string out = "(";
  for (size_t i = 0; i < N; ++i) {
    if (i) out += ", ";
    out += Fixed(parts[i], decimals);
  }
  return out + ")";
}

// How engine objects print themselves: "name (Type)"; "null" for none.
std::string ObjectText(const Platform::Object* object) {
  if (!object) return "null";
  std::string name;
  // The casts are tried in turn until one fits. An object that is none of these four types keeps
  // an empty name and reads " (Type)", with the leading space.
  if (auto* o = dynamic_cast<const Platform::SceneObject*>(object)) {
    name = o->name();
  } else if (auto* c = dynamic_cast<const Platform::Component*>(object)) {
    name = c->name();
  } else if (auto* a = dynamic_cast<const Platform::DataAsset*>(object)) {
    name = a->name();
  } else if (auto* t = dynamic_cast<const Platform::ObjectTemplate*>(object)) {
    name = t->name();
  }
  return name + " (" + std::string(object->GetTypeName()) + ")";
}

std::string SequenceText(const void* value, const Platform::SequenceFieldType& type) {
  // At() is not const because loaders write through it; reading is all that happens here.
  void* sequence = const_cast<void*>(value);
  std::string out = "[";
  // The size is read once, before the first element. An empty sequence gives "[]", and a sequence
  // of sequences nests, as in "[[1, 2], [3]]".
  for (size_t i = 0, n = type.Size(value); i < n; ++i) {
    if (i) out += ", ";
    out += ObjectSummary::FieldText(type.At(sequence, i), type.element());
  }
  return out + "]";
}

std::string MapText(const void* value, const Platform::MapFieldType& type) {
  std::string out = "{";
  bool first = true;
  // Entries appear in the order ForEach delivers them. Keys are written as they are, without
  // quotes, as in "{a: 1, b: 2}".
  type.ForEach(const_cast<void*>(value), [&](const std::string& key, void* element) {
    if (!first) out += ", ";
    first = false;
    out += key + ": " + ObjectSummary::FieldText(element, type.element());
  });
  return out + "}";
}

}  // namespace

// The value must point to storage of exactly the type that kind() names, because each case casts
// it without a check. Strings come back unquoted and unescaped.
std::string ObjectSummary::FieldText(const void* value, const Platform::FieldType& type) {
  switch (type.kind()) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(value) ? "True" : "False";
    case FieldKind::Int32:
      return NumberText::Integer(*static_cast<const int32_t*>(value));
    case FieldKind::Float:
      return NumberText::Float(*static_cast<const float*>(value));
    case FieldKind::Double:
      return NumberText::Double(*static_cast<const double*>(value));
    case FieldKind::String:
      return *static_cast<const std::string*>(value);
    case FieldKind::Enum: {
      const auto& enumType = static_cast<const Platform::EnumFieldType&>(type);
      int64_t number = enumType.Get(value);
      // The first member with a matching number wins, so two names for one number both show as the
      // earlier one. A number without a member is shown as digits.
      for (const auto& member : enumType.members())
        if (member.value == number) return std::string(member.name);
      return NumberText::Integer(number);
    }
    case FieldKind::Vector2: {
      const auto& v = *static_cast<const Platform::Vector2*>(value);
      return Tuple({v.x, v.y}, 2);
    }
    case FieldKind::Vector3: {
      const auto& v = *static_cast<const Platform::Vector3*>(value);
      return Tuple({v.x, v.y, v.z}, 2);
    }
    case FieldKind::Vector4: {
      const auto& v = *static_cast<const Platform::Vector4*>(value);
      return Tuple({v.x, v.y, v.z, v.w}, 2);
    }
    case FieldKind::Quaternion: {
      const auto& q = *static_cast<const Platform::Quaternion*>(value);
      return Tuple({q.x, q.y, q.z, q.w}, 5);
    }
    case FieldKind::Color: {
      const auto& c = *static_cast<const Platform::Color*>(value);
      return "RGBA" + Tuple({c.r, c.g, c.b, c.a}, 3);
    }
    case FieldKind::Array:
    case FieldKind::List:
      return SequenceText(value, static_cast<const Platform::SequenceFieldType&>(type));
    case FieldKind::Map:
      return MapText(value, static_cast<const Platform::MapFieldType&>(type));
    case FieldKind::Record: {
      // A nested record gets an Inline of its own, so its braces close before the outer text goes
      // on: "A { b = B { c = 1 } }".
      Inline fields(type.Name());
      static_cast<const Platform::RecordFieldType&>(type).Reflect(const_cast<void*>(value), fields);
      return fields.Finish();
    }
    case FieldKind::Reference:
      return ObjectText(static_cast<const Platform::ReferenceFieldType&>(type).Get(value));
    case FieldKind::Callbacks: {
      size_t calls = static_cast<const Platform::CallbacksFieldType&>(type).Get(value).size();
      return NumberText::Integer(static_cast<int64_t>(calls)) + " bound call" +
             (calls == 1 ? "" : "s");
    }
  }
  return {};
}


// Either function may be null, which means the type does not offer that listing, and the part is
// then left out. With both null the summary is empty.
std::string ObjectSummary::Summary(ReflectStaticFn reflectStatic, ReflectFn reflect,
                                   const void* value) {
  std::string out;
  if (reflectStatic) {
    Lines lines(out);
    reflectStatic(lines);
  }
  if (reflect) {
    // This second visitor appends to the same string, so the field lines follow the static ones.
    Lines lines(out);
    reflect(value, lines);
  }
  return out;
}

// Unlike in Summary, reflect is called without a null check, so callers must pass a function.
std::string ObjectSummary::Record(std::string_view typeName, ReflectFn reflect,
                                  const void* value) {
  Inline fields(typeName);
  reflect(value, fields);
  return fields.Finish();
}

void Lines::VisitField(std::string_view name, void* value, const Platform::FieldType& type) {
  out_.append(name).append(": ").append(ObjectSummary::FieldText(value, type)).append("\n");
}

void Lines::VisitProperty(std::string_view name, const std::function<std::string()>& text) {
  out_.append(name).append(": ");
  // A property that cannot be read (its service is not there yet) must not take the
  // emission that logs it down with it.
  try {
    // text() finishes before append runs, so when the getter throws, out_ holds just the name and
    // colon, and the handler completes that same line with the reason.
    out_.append(text());
  } catch (...) {
    out_.append("(unavailable: ")
        .append(Platform::ExceptionMessage(std::current_exception()))
        .append(")");
  }
  out_.append("\n");
}

Inline::Inline(std::string_view typeName) : text_(typeName) {}

void Inline::VisitField(std::string_view name, void* value, const Platform::FieldType& type) {
  // The first field opens the brace and later ones add a comma: after a = 1 the text is "Name { a
  // = 1", after b = x it is "Name { a = 1, b = x".
  text_.append(any_ ? ", " : " { ")
      .append(name)
      .append(" = ")
      .append(ObjectSummary::FieldText(value, type));
  any_ = true;
}

std::string Inline::Finish() {
  // The brace goes onto a copy and text_ stays unchanged. A record without fields reads "Name {
  // }".
  return any_ ? text_ + " }" : text_ + " { }";
}

}  // namespace Talvo::Hestor::Common::Utility
