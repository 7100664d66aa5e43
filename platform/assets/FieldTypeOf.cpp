// The out-of-line parts of the field types: the maths types, the key order of unordered
// maps and whether a record can hold references.
#include "platform/assets/FieldTypeOf.h"

#include <algorithm>

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"

namespace Platform::detail {
namespace {

class ReferenceProbe final : public Visitor {
 public:
  bool found = false;
  void VisitField(std::string_view, void*, const FieldType& type) override {
    found = found || type.MayReference();
  }
};

}  // namespace

void SortKeys(std::vector<const std::string*>& keys) {
  std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
}

bool RecordMayReference(const std::function<void(Visitor&)>& reflectDefault, int& state) {
  enum { Unknown = 0, Working = 1, No = 2, Yes = 3 };
  if (state == No) return false;
  // A record that (through lists) contains itself is walked, to be safe.
  if (state == Yes || state == Working) return true;
  state = Working;
  ReferenceProbe probe;
  reflectDefault(probe);
  state = probe.found ? Yes : No;
  return probe.found;
}

}  // namespace Platform::detail

namespace Platform {

const FieldType& FieldTypeFor<Vector2>::Get() {
  return detail::Scalar<Vector2>(FieldKind::Vector2, "Vector2");
}
const FieldType& FieldTypeFor<Vector3>::Get() {
  return detail::Scalar<Vector3>(FieldKind::Vector3, "Vector3");
}
const FieldType& FieldTypeFor<Vector4>::Get() {
  return detail::Scalar<Vector4>(FieldKind::Vector4, "Vector4");
}
const FieldType& FieldTypeFor<Quaternion>::Get() {
  return detail::Scalar<Quaternion>(FieldKind::Quaternion, "Quaternion");
}
const FieldType& FieldTypeFor<Color>::Get() {
  return detail::Scalar<Color>(FieldKind::Color, "Color");
}

}  // namespace Platform
