// The rich-text markup of text labels, split into runs of one colour:
// <color=#RRGGBB> or <color=#RRGGBBAA> or the short <#RRGGBB> ... </color>,
// <lowercase> ... </lowercase>, <uppercase> ... </uppercase>; <b>, <i>, <u> and
// <size=..> are accepted and dropped. Anything else that looks like a tag stays text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/MathTypes.h"

namespace Platform {

struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  // Runs in order; neighbouring runs of the same colour are merged.
  static std::vector<TextRun> Parse(std::string_view markup, const Color& baseColor);
  // The text without markup (what a label shows when rich text is off is the markup itself).
  static std::string StripTags(std::string_view markup);
  // "#RRGGBB" or "#RRGGBBAA" (case-insensitive); false for anything else.
  static bool ParseHexColor(std::string_view text, Color& out);
};

}  // namespace Platform
