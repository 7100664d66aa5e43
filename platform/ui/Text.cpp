// Text labels: markup handling; layout happens in the renderer.
#include "platform/ui/Text.h"

#include "platform/assets/Visitor.h"

namespace Platform {

// Reads the raw text_ in two ways, as coloured runs for drawing and as a bare string, with
// richText choosing whether tags are interpreted. With it off, tags stay in the text as ordinary
// characters, and an empty text gives no runs at all, which makes UIDrawList skip the label.
std::vector<TextRun> Text::runs() const {
  if (!richText)
    return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color()}};
  return RichText::Parse(text_, color());
}

std::string Text::plainText() const {
  return richText ? RichText::StripTags(text_) : text_;
}

void Text::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize);
  v.Field("alignment", alignment);
  v.Field("richText", richText);
  v.Field("wordWrap", wordWrap);
  v.Field("font", font);
  v.Field("shadowColor", shadowColor);
  v.Field("shadowOffset", shadowOffset);
  v.Method("SetText", &Text::SetText);
}

}  // namespace Platform
