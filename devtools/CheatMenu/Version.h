// Version: the first three numbers of a dotted version text ("3.8.17"; further pieces
// are ignored).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Talvo::Hestor::Common::Cheats {

struct Version {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t iteration = 0;

  // Null, with the reason in `error`, when the text has fewer than three pieces or one of
  // the first three is not a decimal integer.
  static std::optional<Version> Parse(std::string_view versionString, std::string* error = nullptr);
  bool NewerThan(const Version& other) const;
  bool IsEqual(const Version& other) const;
};

}  // namespace Talvo::Hestor::Common::Cheats
