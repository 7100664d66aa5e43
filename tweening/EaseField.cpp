// The name table of the eases, built once from the tween library's own names.
#include "tweening/EaseField.h"

namespace Platform {

const std::vector<EnumName<Ease>>& EnumNames(Ease) {
  static const std::vector<EnumName<Ease>> names = [] {
    std::vector<EnumName<Ease>> out;
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutFlash); ++i) {
      const Ease ease = static_cast<Ease>(i);
      out.push_back({EaseName(ease), ease});
    }
    return out;
  }();
  return names;
}

}  // namespace Platform
