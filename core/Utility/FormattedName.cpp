// Joining of generic display names.
#include "core/Utility/FormattedName.h"

namespace Talvo::Hestor::Common::Utility::detail {

// Wraps already formatted arguments in angle brackets after the name: List with Int32 gives
// List<Int32>, and no arguments would give List<>.
std::string JoinGenericName(std::string_view name, std::initializer_list<std::string> arguments) {
  std::string out(name);
  out += '<';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) out += ", ";
    first = false;
    out += argument;
  }
  out += '>';
  return out;
}

}  // namespace Talvo::Hestor::Common::Utility::detail
