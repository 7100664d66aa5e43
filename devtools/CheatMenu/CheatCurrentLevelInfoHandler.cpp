// The level position labels of the cheat menu.
#include "devtools/CheatMenu/CheatCurrentLevelInfoHandler.h"

#include "core/Utility/NumberText.h"
#include "devtools/Common/LevelAccess.h"
#include "devtools/Common/TextParsing.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/Loaders/ILevelLoader.h"

namespace Talvo::Hestor::Common::Cheats {
namespace {

// Fills three labels from the level loader and the level database. UpdateInfoLabel gathers both
// indices and the name first, then Write puts each through its label's own format; a label that is
// not set is skipped.
void Write(const Platform::Ref<Platform::Text>& label, const std::string& format,
           const std::string& value) {
  if (Platform::Text* text = label.get())
    text->SetText(DevTools::TextParsing::Format(format, value));
}

}  // namespace

void CheatCurrentLevelInfoHandler::UpdateInfoLabel() {
  auto* loader = DevTools::LevelAccess::Loader("show the level in the cheat menu");
  // Without a loader the labels keep their earlier text.
  if (!loader) return;
  const int32_t index = loader->CurrentLevelIndex();
  const int32_t virtualIndex = loader->VirtualCurrentLevelIndex();
  std::string name;
  auto* database = DevTools::LevelAccess::Database("show the level in the cheat menu");
  // The database index, not the virtual one, picks the name. Outside 0 to LevelCount() - 1 the
  // name stays empty and is still written, replacing an older one.
  if (database && index >= 0 && index < database->LevelCount()) name = database->Item(index).Name();
  Write(currentVirtualLevelIndexText, currentVirtualLevelIndexFormat,
        Utility::NumberText::Integer(virtualIndex));
  Write(currentLevelIndexText, currentLevelIndexFormat, Utility::NumberText::Integer(index));
  Write(currentLevelNameText, currentLevelNameFormat, name);
}

}  // namespace Talvo::Hestor::Common::Cheats
