// The out-of-line parts of the field types: the maths types, the key order of unordered
// maps and whether a record can hold references.
#include "platform/assets/FieldTypeOf.h"

#include <algorithm>

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"

namespace Platform::detail {
namespace {

// Stores no field values: it only asks the type of each field a record lists whether it may hold a
// reference.
class ReferenceProbe final : public Visitor {
 public:
  bool found = false;
  void VisitField(std::string_view, void*, const FieldType& type) override {
    // Once one field says yes, the short circuit spares the remaining types, and the nested
    // records behind them, from being asked.
    found = found || type.MayReference();
  }
};

class ScalarFieldType : public FieldType {
 public:
  ScalarFieldType(FieldKind kind, std::string_view name) : FieldType(kind), name_(name) {}
  std::string Name() const override { return std::string(name_); }

 private:
  // Not a copy, so the name passed in must outlive the type object; the string literals used below
  // do.
  std::string_view name_;
};

template <class T>
const FieldType& Scalar(FieldKind kind, std::string_view name) {
  // One object per T, built on the first call; later calls ignore their arguments and return the
  // same address.
  static const TypedField<T, ScalarFieldType> type(kind, name);
  return type;
}

}  // namespace

std::string SharedReferenceFieldType::Name() const {
  return "reference to " + std::string(ops_.targetName);
}
ReferenceTarget SharedReferenceFieldType::target() const { return ops_.target; }
std::string_view SharedReferenceFieldType::targetName() const { return ops_.targetName; }
Object* SharedReferenceFieldType::Get(const void* value) const {
  return Object::Resolve(ops_.handle(value));
}
bool SharedReferenceFieldType::Set(void* value, Object* object) const {
  // Null skips the check and clears the reference. An object of the wrong type returns before the
  // store, so the old value stays.
  if (object && !ops_.accepts(*object)) return false;
  ops_.store(value, object);
  return true;
}
bool SharedReferenceFieldType::Accepts(const Object& object) const {
  return ops_.accepts(object);
}
OwnedFieldValue SharedReferenceFieldType::NewValue() const { return ops_.make(); }
OwnedFieldValue SharedReferenceFieldType::CopyValue(const void* value) const {
  return ops_.copy(value);
}

void SortKeys(std::vector<const std::string*>& keys) {
  // Compares the strings, not the pointers. The order is by character, so "item10" comes before
  // "item2".
  std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
}

bool RecordMayReference(const std::function<void(Visitor&)>& reflectDefault, int& state) {
  enum { Unknown = 0, Working = 1, No = 2, Yes = 3 };
  if (state == No) return false;
  // A record that (through lists) contains itself is walked, to be safe.
  if (state == Yes || state == Working) return true;
  // Must be set before the walk. A record holding a vector of itself comes back here through the
  // list's element type, finds Working and gets true; otherwise it would recurse without end. Such
  // a record therefore ends as Yes even if it has no Ref field.
  state = Working;
  ReferenceProbe probe;
  reflectDefault(probe);
  state = probe.found ? Yes : No;
  return probe.found;
}

}  // namespace Platform::detail

namespace Platform {

using detail::Scalar;

// The text given here also builds the names of containers, such as "list of bool".
const FieldType& FieldTypeFor<bool>::Get() { return Scalar<bool>(FieldKind::Bool, "bool"); }
const FieldType& FieldTypeFor<int32_t>::Get() {
  return Scalar<int32_t>(FieldKind::Int32, "int32");
}
const FieldType& FieldTypeFor<float>::Get() { return Scalar<float>(FieldKind::Float, "float"); }
const FieldType& FieldTypeFor<double>::Get() {
  return Scalar<double>(FieldKind::Double, "double");
}
const FieldType& FieldTypeFor<std::string>::Get() {
  return Scalar<std::string>(FieldKind::String, "string");
}
const FieldType& FieldTypeFor<Vector2>::Get() {
  return Scalar<Vector2>(FieldKind::Vector2, "Vector2");
}
const FieldType& FieldTypeFor<Vector3>::Get() {
  return Scalar<Vector3>(FieldKind::Vector3, "Vector3");
}
const FieldType& FieldTypeFor<Vector4>::Get() {
  return Scalar<Vector4>(FieldKind::Vector4, "Vector4");
}
const FieldType& FieldTypeFor<Quaternion>::Get() {
  return Scalar<Quaternion>(FieldKind::Quaternion, "Quaternion");
}
// An array of three of these is named "array of 3 Color" in messages.
const FieldType& FieldTypeFor<Color>::Get() {
  return Scalar<Color>(FieldKind::Color, "Color");
}

}  // namespace Platform
