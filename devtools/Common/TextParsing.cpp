// Strict number reading that never looks at the process locale.
#include "devtools/Common/TextParsing.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace Talvo::Hestor::Common::DevTools {
namespace {

// Reads whole numbers and floats from typed text and fills "{0}" in format strings. Both readers
// trim the white space around the text, then require the number to use up all that is left, so "12
// coins" gives nothing rather than 12.
std::string_view Trimmed(std::string_view text) {
  const char* space = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<int32_t> TextParsing::Int32(std::string_view text) {
  std::string_view t = Trimmed(text);
  // from_chars accepts a leading minus but no plus, so one plus is removed by hand and "+5" reads
  // as 5.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // 2147483648 fails as out of range, while "1.5" stops at the point before the end; both give
  // nothing.
  if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

std::optional<float> TextParsing::Float(std::string_view text) {
  std::string_view t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  // libc++ 13 has no floating-point from_chars; a stream in the classic locale reads the
  // same grammar without the process locale.
  std::istringstream in{std::string(t)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // Reaching the end of the stream shows that nothing follows the number; "1.5x" fails here.
  if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
  // The range is checked while the value is still a double, since casting one beyond float's range
  // is undefined. 1e39 gives nothing.
  if (std::fabs(value) > 3.4028234663852886e38) return std::nullopt;
  return static_cast<float>(value);
}

std::string TextParsing::Format(std::string_view format, std::string_view argument) {
  std::string out;
  size_t at = 0;
  while (true) {
    size_t hit = format.find("{0}", at);
    if (hit == std::string_view::npos) break;
    out.append(format.substr(at, hit - at));
    out.append(argument);
    // Resumes after the three characters of "{0}" in the format, so a "{0}" inside the argument is
    // copied as it is and not replaced again.
    at = hit + 3;
  }
  out.append(format.substr(at));
  return out;
}

}  // namespace Talvo::Hestor::Common::DevTools
