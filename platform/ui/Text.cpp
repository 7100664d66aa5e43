// Text labels: markup handling; layout happens in the renderer.
#include "platform/ui/Text.h"

namespace Platform {

std::vector<TextRun> Text::runs() const {
  if (!richText)
    return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color()}};
  return RichText::Parse(text_, color());
}

std::string Text::plainText() const {
  return richText ? RichText::StripTags(text_) : text_;
}

}  // namespace Platform
