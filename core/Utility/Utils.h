// Small static helpers of the framework: type and level names, the single built-in
// resource of a type, random letters and numbers with exclusions, and the number texts
// shown to players.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/BuiltInResources.h"
#include "core/Utility/FormattedName.h"
#include "platform/assets/AssetDatabase.h"

namespace Talvo::Hestor::Common::Utility {

class Utils {
 public:
  Utils() = delete;

  static constexpr std::array<char, 26> EnglishAlphabetUppercase = {
      'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
      'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

  // Computed once per type.
  template <class T>
  static const std::string& GetFormattedName() {
    static const std::string name = FormattedName<T>::Get();
    return name;
  }

  // The one asset of type T under `path` in the built-in resources (see BuiltInResources);
  // throws a HestorCommonException when there is none or more than one.
  template <class T>
  static T& LoadSingleResource(std::string_view path) {
    std::vector<T*> found;
    if (Platform::AssetDatabase* resources = BuiltInResources::Current())
      found = resources->LoadAll<T>(path);
    if (found.empty()) {
      throw Core::HestorCommonException(
          "No instances of " + GetFormattedName<T>() +
          " found! Make sure an instance exists under the root of a Resources folder.");
    }
    if (found.size() > 1) {
      throw Core::HestorCommonException("Multiple instances of " + GetFormattedName<T>() +
                                        " found! Make sure there is only one instance under the "
                                        "roots of all Resources folders combined.");
    }
    return *found.front();
  }

  // "Level_<levelIndex>".
  static std::string GetLevelName(int32_t levelIndex);

  template <class T>
  static T Identity(T x) {
    return x;
  }

  // A letter of A to Z not in `except`, drawn from the shared random generator. Throws
  // a HestorCommonException when `except` holds every letter, instead of drawing forever.
  static char GetRandomUppercaseEnglishLetter(std::string_view except = {});
  // `length` letters drawn independently; empty for a length of 0 or less.
  static std::string GetRandomUppercaseString(int32_t length,
                                              std::string_view excludedLetters = {});

  // Draws from [minInclusive, maxExclusive) (minInclusive when the range is empty) until
  // the number is not excluded. Throws a HestorCommonException when every number of the
  // range is excluded, instead of drawing forever.
  static int32_t GetRandomIntExcept(int32_t minInclusive, int32_t maxExclusive, int32_t except);
  static int32_t GetRandomIntExcept(int32_t minInclusive, int32_t maxExclusive,
                                    std::span<const int32_t> except);
  static int32_t GetRandomIntExcept(int32_t minInclusive, int32_t maxExclusive,
                                    std::initializer_list<int32_t> except) {
    return GetRandomIntExcept(minInclusive, maxExclusive,
                              std::span<const int32_t>(except.begin(), except.size()));
  }

  // Calls the generator until the condition accepts its result; no limit on tries.
  template <class T, class Condition, class Generator>
  static T ConditionalGenerate(Condition&& passCondition, Generator&& generator) {
    for (;;) {
      T candidate = generator();
      if (passCondition(candidate)) return candidate;
    }
  }

  // The value with group separators and two decimals ("1,234.57") when it lies farther
  // than minDistance from its nearest integer (halves to even), else that integer ("3").
  static std::string FormatClampIntegerIfTooClose(float value, float minDistance);
  // Thousands as K, M, B, T, then aa, ab, ...: "1.2K", "2.5B", "1aa"; "0" below 1.
  static std::string FormatNumber(double value);

 private:
  static constexpr int32_t charA = 97;
  static const std::map<int32_t, std::string>& units();
};

}  // namespace Talvo::Hestor::Common::Utility
