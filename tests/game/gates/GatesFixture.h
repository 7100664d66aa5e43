// A headless runtime with a bootstrapped event bus, recorders for the events the gates
// send, and builders for the small objects the gate tests put together.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "tests/support/EngineFixture.h"

namespace GatesTesting {

// Every UpgradeCommandEvent sent while it is alive.
struct UpgradeRecorder {
  // The two event fields, copied so that they can be read after the event is gone.
  struct Grant {
    std::string upgradeName;
    float value;
  };
  // In the order sent, so grants[0] is the first gate taken.
  std::vector<Grant> grants;

  // Listening starts here, so the recorder has to exist before the gate is taken.
  UpgradeRecorder() { Bus::AddListener(Listener()); }
  ~UpgradeRecorder() { Bus::RemoveListener(Listener()); }
  // A copy would have its own address, which was never added as a listener, yet its destructor
  // would try to remove it.
  UpgradeRecorder(const UpgradeRecorder&) = delete;
  UpgradeRecorder& operator=(const UpgradeRecorder&) = delete;

  void OnUpgrade(Platform::Object*, const Talvo::Game::UpgradeCommandEvent& e) {
    grants.push_back({e.upgradeName, e.value});
  }

 private:
  using Bus = Talvo::Hestor::Common::EventBus::EventBus<Talvo::Game::UpgradeCommandEvent>;
  // Built anew for adding and for removing; both name this object and the same method, which is
  // how the removal finds its match.
  Talvo::Hestor::Common::EventBus::EventListener<Talvo::Game::UpgradeCommandEvent> Listener() {
    return {this, &UpgradeRecorder::OnUpgrade};
  }
};

class GatesTest : public Testing::EngineTest {
 protected:
  // The resets come before Bootstrap, so the bus is configured from a clean state and not wiped
  // afterwards.
  void SetUp() override {
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    config.Bootstrap();
    config.SetLogEmit(false);
  }
  // The engine is torn down first, so whatever that does to the buses happens before they are
  // cleared.
  void TearDown() override {
    EngineTest::TearDown();
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
  }

  // A labelled child object.
  static Platform::TextLabel& Label(Platform::SceneObject& parent, const std::string& name) {
    return Platform::SceneObject::Create(name, &parent.transform())
        .AddComponent<Platform::TextLabel>();
  }
  // A trigger box on the object.
  static Platform::BoxCollider& Trigger(Platform::SceneObject& object) {
    // A unit box; callers that need other dimensions set size on the returned collider.
    return object.AddComponent<Platform::BoxCollider>(Platform::Vector3(1, 1, 1), true);
  }
  // A cube whose material shows a fill, starting empty (offset y 1).
  static Platform::MeshRenderer& FillDisplay(Platform::SceneObject& parent,
                                             const std::string& name) {
    auto& renderer = Platform::SceneObject::Create(name, &parent.transform())
                         .AddComponent<Platform::MeshRenderer>(Platform::PrimitiveType::Box);
    renderer.material().SetTextureOffset(Platform::MaterialProperty::kEmissionMap, {0, 1});
    return renderer;
  }
  // Reads the same emission map offset that FillDisplay sets, so a fresh display gives 1.
  static float FillOf(Platform::MeshRenderer& renderer) {
    return renderer.material().GetTextureOffset(Platform::MaterialProperty::kEmissionMap).y;
  }

  // A member, so it lives through the whole test; the framework builds a new fixture, and with it
  // a new module, for each test.
  Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
};

}  // namespace GatesTesting
