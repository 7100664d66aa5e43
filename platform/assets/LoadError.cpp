// The house wording of load errors.
#include "platform/assets/LoadError.h"

namespace Platform {

std::string LoadError::Message() const {
  std::string text = "Failed to load '" + file + "': ";
  if (!path.empty()) text += path + ": ";
  text += reason;
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace Platform
