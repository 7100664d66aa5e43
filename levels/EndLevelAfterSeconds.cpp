// The placeholder level end.
#include "levels/EndLevelAfterSeconds.h"

#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Talvo::Hestor::Common::LevelManagement {

void EndLevelAfterSeconds::Update() {
  if (ended_) return;
  elapsed_ += Platform::Time::deltaTime();
  if (elapsed_ < seconds) return;
  ended_ = true;
  LevelServiceLocator& locator = LevelServiceLocator::Instance();
  ProgressionManager* progression = locator.ActiveProgressionManager();
  Loaders::ILevelLoader* loader = locator.ActiveLoader();
  if (!progression || !loader) {
    Platform::Log::Error("Failed to end the level '" + sceneObject().name() +
                         "': the LevelServiceLocator has no progression manager or no level "
                         "loader. List both in the module registry.");
    return;
  }
  progression->HandleLevelComplete(isSuccess);
  // SmartLoad goes on as the game would: the next level after a win, the same one after a loss.
  if (!loader->IsLoading()) loader->SmartLoad();
}

}  // namespace Talvo::Hestor::Common::LevelManagement
