// LevelShell: the root of a level's flow objects (state machine and states, menus and menu
// manager, level label, reward panel). When another level starts loading it removes them at
// once. The loader destroys the old level only at the end of the frame, so without this the
// next level's one-per-scene pieces (its menus, its menu manager, its States) would meet the
// old ones still alive, stand down in their favour, and the new level would not open on its
// own tutorial screen.
#pragma once

#include "levels/Events/LevelLoadStartedEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class LevelShell final : public Platform::Component {
  PLATFORM_TYPE_NAME(LevelShell)

 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadStarted(Platform::Object* sender,
                          const Hestor::Common::LevelManagement::Events::LevelLoadStartedEvent& e);
};

}  // namespace Talvo::Game
