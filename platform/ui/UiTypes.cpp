// The UI components in the asset type registry.
#include "platform/ui/UiTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/ThemeStyle.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTheme.h"

namespace Platform {

// Hands the concrete UI components and the theme asset to RegisterType, one call per type. The
// shared bases Selectable and Graphic have no call of their own, only the types built on them. A
// new UI type needs its own line to be registered here.
void RegisterUiTypes() {
  RegisterType<Canvas>();
  RegisterType<RectTransform>();
  RegisterType<CanvasGroup>();
  RegisterType<Image>();
  RegisterType<Text>();
  RegisterType<Button>();
  RegisterType<Toggle>();
  RegisterType<Dropdown>();
  RegisterType<InputField>();
  RegisterType<SafeArea>();
  RegisterType<UiTheme>();
  RegisterType<ThemeStyle>();
}

}  // namespace Platform
