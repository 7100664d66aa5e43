// Reading numbers out of texts that people type or that data supplies: the whole text
// must be the number (white space around it allowed), in the framework's fixed culture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Talvo::Hestor::Common::DevTools {

class TextParsing {
 public:
  TextParsing() = delete;

  // An optional sign and decimal digits that fit in 32 bits.
  static std::optional<int32_t> Int32(std::string_view text);
  // A finite decimal number with a period as separator ("0.5", "-2", "1e3").
  static std::optional<float> Float(std::string_view text);
  // The text with every "{0}" replaced by the argument.
  static std::string Format(std::string_view format, std::string_view argument);
};

}  // namespace Talvo::Hestor::Common::DevTools
