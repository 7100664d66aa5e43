// ThemeStyle: gives the image, label and control on its scene object one style of a
// UiTheme (and the labels of its direct children, so a button's caption follows the
// button). Applied when enabled; Apply() again after the theme changed.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiTheme.h"

namespace Platform {

class ThemeStyle final : public Component {
  PLATFORM_TYPE_NAME(ThemeStyle)

 public:
  Ref<UiTheme> theme;
  std::string style;
  // Keeps the colours the element was given (an upgrade button's own hue) and takes
  // only the shape, the shadow, the face and the press from the style.
  bool keepColor = false;

  // Logs an error naming the object and the style when the theme has no such style.
  void Apply();

  void OnEnable() override { Apply(); }
  void Reflect(Visitor& v) override;

 private:
  bool reported_ = false;
};

}  // namespace Platform
