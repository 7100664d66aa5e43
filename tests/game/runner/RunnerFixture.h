// The runner tests' fixture: the catapult rig with the runner's components on the vehicle
// (Player, MoveForward, PlayerCollisionHandler) and the runner's types registered.
#pragma once

#include <string>

#include "game/runner/GameRunnerTypes.h"
#include "game/runner/MoveForward.h"
#include "game/runner/PlayerCollisionHandler.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/catapult/GameFixture.h"

namespace GameTesting {

class RunnerTest : public GameTest {
 protected:
  RunnerTest() { RegisterMoreTypes(); }
  void RegisterMoreTypes() override { Talvo::Game::RegisterGameRunnerTypes(); }

  static Rig RunnerRig() {
    Rig rig;
    rig.playerComponents =
        R"({"type": "Player"}, {"type": "MoveForward", "moveSpeed": 6},
           {"type": "PlayerCollisionHandler"})";
    return rig;
  }

  // A box at `position` (a trigger when asked), with a tag.
  static Platform::SceneObject& Box(const std::string& name, Platform::Vector3 position,
                                    bool trigger = false, const std::string& tag = "Untagged") {
    auto& object = Platform::SceneObject::Create(name);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    object.AddComponent<Platform::BoxCollider>().SetIsTrigger(trigger);
    return object;
  }
};

}  // namespace GameTesting
