// Clearing a level's flow objects away before the next level comes in.
#include "game/flow/LevelShell.h"

#include "core/EventBus/EventBus.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Game {
namespace {
using StartedBus =
    Hestor::Common::EventBus::EventBus<Hestor::Common::LevelManagement::Events::LevelLoadStartedEvent>;
}  // namespace

void LevelShell::OnEnable() {
  StartedBus::AddListener<&LevelShell::OnLevelLoadStarted>(this);
}

void LevelShell::OnDisable() {
  StartedBus::RemoveListener<&LevelShell::OnLevelLoadStarted>(this);
}

void LevelShell::OnLevelLoadStarted(
    Platform::Object*, const Hestor::Common::LevelManagement::Events::LevelLoadStartedEvent&) {
  // Memory stays until the end of the frame, so the claim button whose click started this
  // load returns safely into the event system.
  Platform::DestroyImmediate(sceneObject());
}

}  // namespace Talvo::Game
