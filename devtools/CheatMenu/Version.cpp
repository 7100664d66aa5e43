// Reading and comparing version texts.
#include "devtools/CheatMenu/Version.h"

#include <array>
#include <tuple>

#include "devtools/Common/TextParsing.h"

namespace Talvo::Hestor::Common::Cheats {

// Reads dotted version text into three integers and compares such triples number by number. Parse
// cuts one piece per round, from the current position to the next dot, and gives up at the first
// piece that is absent or unreadable, so no partly filled Version is returned.
std::optional<Version> Version::Parse(std::string_view text, std::string* error) {
  std::array<int32_t, 3> numbers{};
  size_t at = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    // One past the end means no piece is left: "3.8" sets the position to 4 with size 3. "3.8."
    // stops at 4 with size 4 instead, and its empty third piece is reported as not a number.
    if (at > text.size()) {
      if (error) *error = "it has fewer than three dot-separated numbers";
      return std::nullopt;
    }
    size_t dot = text.find('.', at);
    std::string_view piece = text.substr(at, dot == std::string_view::npos ? text.npos : dot - at);
    // Digits only: no sign and no spaces inside a version.
    const bool digits = !piece.empty() && piece.find_first_not_of("0123456789") == piece.npos;
    std::optional<int32_t> number = digits ? DevTools::TextParsing::Int32(piece) : std::nullopt;
    if (!number) {
      if (error) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on literal + string here.
        error->assign(1, '"');
        error->append(piece);
        error->append("\" is not a number");
      }
      return std::nullopt;
    }
    numbers[i] = *number;
    at = dot == std::string_view::npos ? text.size() + 1 : dot + 1;
  }
  return Version{numbers[0], numbers[1], numbers[2]};
}

// The first differing number decides: 3.9.0 is newer than 3.8.17, whatever the iterations. Equal
// versions give false.
bool Version::NewerThan(const Version& other) const {
  return std::tie(major, minor, iteration) > std::tie(other.major, other.minor, other.iteration);
}

bool Version::IsEqual(const Version& other) const {
  return major == other.major && minor == other.minor && iteration == other.iteration;
}

}  // namespace Talvo::Hestor::Common::Cheats
