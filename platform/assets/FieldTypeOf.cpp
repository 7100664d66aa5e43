// The one out-of-line part of the field types: whether a record can hold references.
#include "platform/assets/FieldTypeOf.h"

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
