// The level-number label.
#include "game/flow/LevelView.h"

#include "core/Utility/NumberText.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Log.h"

namespace Talvo::Game {

void LevelView::OnStart() {
  auto* loader = Hestor::Common::LevelManagement::LevelServiceLocator::Instance().ActiveLoader();
  // Without a loader the label keeps the text it already had.
  if (!loader) {
    Platform::Log::Error("Failed to show the level number on '" + name() +
                         "': the LevelServiceLocator has no level loader.");
    return;
  }
  if (Platform::Text* text = levelText.get()) {
    // The index counts from 0 and the label from 1, so virtual index 0 reads "Level 1". Widening
    // to 64 bits before adding 1 keeps the largest 32-bit index from overflowing.
    text->SetText("Level " + Hestor::Common::Utility::NumberText::Integer(
                                 static_cast<int64_t>(loader->VirtualCurrentLevelIndex()) + 1));
  }
}

void LevelView::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("levelText", levelText);
}

}  // namespace Talvo::Game
