// The house wording of load errors.
#include "platform/assets/LoadError.h"

namespace Platform {

// Renders one recorded load error as a sentence, with Message building on Where; a missing label
// or an objectEnd outside the path leaves the path bare, and a reason's own full stop is not
// doubled.
std::string LoadError::Where() const {
  if (object.empty() || objectEnd == 0 || objectEnd > path.size()) return path;
  return path.substr(0, objectEnd) + " (" + object + ")" + path.substr(objectEnd);
}

std::string LoadError::Message() const {
  std::string text = "Failed to load '" + file + "': ";
  if (!path.empty()) text += Where() + ": ";
  text += reason;
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (followOn > 0)
    text += " (and " + std::to_string(followOn) +
            (followOn == 1 ? " more that follows from it)" : " more that follow from it)");
  return text + '.';
}

}  // namespace Platform
