// A headless scene for the targets: the event bus configured, copies of live objects
// remapped, and every game event the targets send recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/events/CollapseEvent.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "game/events/ConveyorCollectibleCollectedEvent.h"
#include "game/gates/Brick.h"
#include "game/runner/GroundCheck.h"
#include "game/events/FinishLineCrossedEvent.h"
#include "game/events/GameEndEvent.h"
#include "platform/assets/CloneRemap.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextLabel.h"
#include "tests/support/EngineFixture.h"

namespace TargetsTesting {

namespace EB = Talvo::Hestor::Common::EventBus;


// Records what the game's buses carry while the fixture lives.
class Recorder final : public Platform::Component {
  PLATFORM_TYPE_NAME(Recorder)

 public:
  // Names are kept in arrival order with repeats, so a test can compare the sequence or count how
  // often one target collapsed.
  std::vector<std::string> collapses;
  std::vector<std::pair<std::string, int32_t>> collected;
  // Plain pointers that neither own nor track the objects; a frame that destroys one leaves its
  // entry dangling, so compare entries or test for emptiness, don't dereference later.
  std::vector<Talvo::Game::ConveyorCollectible*> conveyed;
  int gameEnds = 0;
  int finishLines = 0;

  // A listener is the pair of this object and a member function. Each pair added here needs its
  // twin in OnDisable, or a bus could call into a recorder that is gone.
  void OnEnable() override {
    EB::EventBus<CollapseEvent>::AddListener({this, &Recorder::OnCollapse});
    EB::EventBus<Talvo::Game::CollectibleCollectedEvent>::AddListener({this, &Recorder::OnCollected});
    EB::EventBus<Talvo::Game::GameEndEvent>::AddListener({this, &Recorder::OnGameEnd});
    EB::EventBus<Talvo::Game::FinishLineCrossedEvent>::AddListener({this, &Recorder::OnFinish});
    EB::EventBus<Talvo::Game::ConveyorCollectibleCollectedEvent>::AddListener({this, &Recorder::OnConveyed});
  }
  void OnDisable() override {
    EB::EventBus<CollapseEvent>::RemoveListener({this, &Recorder::OnCollapse});
    EB::EventBus<Talvo::Game::CollectibleCollectedEvent>::RemoveListener({this, &Recorder::OnCollected});
    EB::EventBus<Talvo::Game::GameEndEvent>::RemoveListener({this, &Recorder::OnGameEnd});
    EB::EventBus<Talvo::Game::FinishLineCrossedEvent>::RemoveListener({this, &Recorder::OnFinish});
    EB::EventBus<Talvo::Game::ConveyorCollectibleCollectedEvent>::RemoveListener({this, &Recorder::OnConveyed});
  }

 private:
  void OnCollapse(Platform::Object*, const CollapseEvent& e) { collapses.push_back(e.name); }
  void OnCollected(Platform::Object*, const Talvo::Game::CollectibleCollectedEvent& e) {
    collected.emplace_back(e.collectibleName, e.value);
  }
  // Counted, not flagged, so a test can tell one end of play from several.
  void OnGameEnd(Platform::Object*, const Talvo::Game::GameEndEvent&) { ++gameEnds; }
  void OnFinish(Platform::Object*, const Talvo::Game::FinishLineCrossedEvent&) { ++finishLines; }
  void OnConveyed(Platform::Object*, const Talvo::Game::ConveyorCollectibleCollectedEvent& e) {
    conveyed.push_back(e.conveyorCollectible.get());
  }
};

// Base fixture for the target tests. A derived SetUp calls this one first and then builds its
// scene; a derived TearDown that removes further global state does so after this one has ended the
// engine.
class TargetsTest : public Testing::EngineTest {
 protected:
  // The order matters: static module and bus state is cleared first, then the buses are
  // configured, and the recorder comes last because it subscribes to them when enabled.
  void SetUp() override {
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    EB::EventBusResets::ResetAllForTests();
    config_.Bootstrap();
    config_.SetLogEmit(false);
    Platform::InstallCloneRemap(runtime());
    recorder = &Platform::SceneObject::Create("Recorder").AddComponent<Recorder>();
  }
  // The engine goes down first, while the buses are still set up for components that unsubscribe
  // on the way out; the resets then leave no static state to the next test.
  void TearDown() override {
    EngineTest::TearDown();
    EB::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
  }

  Platform::NullMixer& mixer() {
    // The cast is unchecked: it holds only while the engine fixture runs with a NullMixer.
    return static_cast<Platform::NullMixer&>(Platform::AudioSystem::Current().mixer());
  }

  // A labelled child of `parent` for a number.
  static Platform::TextLabel& Label(Platform::SceneObject& parent) {
    return Platform::SceneObject::Create("Label", &parent.transform()).AddComponent<Platform::TextLabel>();
  }

  // A brick: a child of `parent` that the conveyor can take.
  static Platform::SceneObject& MakeBrick(Platform::SceneObject& parent) {
    auto& brick = Platform::SceneObject::Create("Brick", &parent.transform());
    brick.AddComponent<Talvo::Game::Brick>();
    return brick;
  }

  // Landing probes that are not under `owner`: the flying copies.
  std::vector<Talvo::Game::Brick*> Flying(const Platform::SceneObject* owner) {
    std::vector<Talvo::Game::Brick*> out;
    for (Talvo::Game::Brick* probe : runtime().FindObjectsOfType<Talvo::Game::Brick>(true)) {
      // An object marked for destruction can still be found until it is really removed, so it is
      // skipped here.
      if (probe->sceneObject().isBeingDestroyed()) continue;
      // A null `owner` switches this filter off, and then every root-level brick is returned.
      if (owner && probe->transform().IsChildOf(owner->transform())) continue;
      // Only objects without a parent count as flying; a brick under some other object is left out
      // even if it isn't under `owner`.
      if (probe->sceneObject().parent() == nullptr) out.push_back(probe);
    }
    return out;
  }

  // Owned by the scene, so it is valid from the end of SetUp until TearDown ends the engine.
  Recorder* recorder = nullptr;

 private:
  EB::EventBusConfigModule config_;
};

}  // namespace TargetsTesting
