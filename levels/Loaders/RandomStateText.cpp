// Writing and checking the stored random state.
#include "levels/Loaders/RandomStateText.h"

#include <array>
#include <cstdint>
#include <limits>

#include "platform/assets/Json.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

namespace {
// Turns the random generator's four state words into a small JSON object and back. Write joins the
// members by hand under these same keys. Parse accepts exactly these four members with int32_t
// values; on bad input it returns none and puts the reason in error, leaving the log message to
// the caller.
constexpr std::array<const char*, 4> kWords = {"s0", "s1", "s2", "s3"};
}  // namespace

std::string RandomStateText::Write(const Platform::Random::State& state) {
  return std::string("{\"s0\":") + std::to_string(state.s0) +
         ",\"s1\":" + std::to_string(state.s1) + ",\"s2\":" + std::to_string(state.s2) +
         ",\"s3\":" + std::to_string(state.s3) + "}";
}

std::optional<Platform::Random::State> RandomStateText::Parse(std::string_view text,
                                                              std::string& error) {
  const Platform::Json document = Platform::Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    error = "it is not valid JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "expected an object with the members s0, s1, s2 and s3";
    return std::nullopt;
  }
  // Together with the lookups below this rules out extra members: four members of which one is
  // named otherwise pass here but fail in find.
  if (document.size() != kWords.size()) {
    error = "expected exactly the members s0, s1, s2 and s3";
    return std::nullopt;
  }
  std::array<int32_t, 4> words{};
  for (size_t i = 0; i < kWords.size(); ++i) {
    auto it = document.find(kWords[i]);
    if (it == document.end()) {
      error = std::string("the member ") + kWords[i] + " is missing";
      return std::nullopt;
    }
    const bool isInteger = it->is_number_integer();
    bool inRange = false;
    // An unsigned number is compared as uint64_t, since one beyond the int64_t range would change
    // its value when read as signed. 3000000000 is refused here, while -1 takes the signed branch.
    if (it->is_number_unsigned()) {
      inRange = it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    } else if (isInteger) {
      const int64_t value = it->get<int64_t>();
      inRange = value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max();
    }
    if (!isInteger || !inRange) {
      error = std::string("the member ") + kWords[i] + " is not a signed 32-bit integer";
      return std::nullopt;
    }
    words[i] = static_cast<int32_t>(it->get<int64_t>());
  }
  return Platform::Random::State{words[0], words[1], words[2], words[3]};
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
