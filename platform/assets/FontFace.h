// FontFace: which of the game's two typefaces a label is drawn in. Display is the bold
// face for titles, numbers and buttons; Body the plain one for small print.
#pragma once

#include <array>

#include "platform/assets/FieldTypeOf.h"

namespace Platform {

enum class FontFace { Body, Display };
constexpr auto EnumNames(FontFace) {
  return std::array<EnumName<FontFace>, 2>{
      {{"Body", FontFace::Body}, {"Display", FontFace::Display}}};
}

}  // namespace Platform
