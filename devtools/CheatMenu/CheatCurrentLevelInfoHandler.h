// CheatCurrentLevelInfoHandler: the cheat menu's labels for where the player stands: the
// level's database index, its virtual index and its name.
#pragma once

#include <string>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Cheats {

class CheatCurrentLevelInfoHandler : public Platform::Component {
  PLATFORM_TYPE_NAME(CheatCurrentLevelInfoHandler)

 public:
  Platform::Ref<Platform::Text> currentLevelIndexText;
  std::string currentLevelIndexFormat = "{0}";
  Platform::Ref<Platform::Text> currentVirtualLevelIndexText;
  std::string currentVirtualLevelIndexFormat = "{0}";
  Platform::Ref<Platform::Text> currentLevelNameText;
  std::string currentLevelNameFormat = "{0}";

  // Before any level has loaded (index -1) the name reads empty.
  void UpdateInfoLabel();

  void Reflect(Platform::Visitor& v) override {
    v.Field("currentLevelIndexText", currentLevelIndexText);
    v.Field("currentLevelIndexFormat", currentLevelIndexFormat);
    v.Field("currentVirtualLevelIndexText", currentVirtualLevelIndexText);
    v.Field("currentVirtualLevelIndexFormat", currentVirtualLevelIndexFormat);
    v.Field("currentLevelNameText", currentLevelNameText);
    v.Field("currentLevelNameFormat", currentLevelNameFormat);
  }
};

}  // namespace Talvo::Hestor::Common::Cheats
