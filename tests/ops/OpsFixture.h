// The fixture of the operations tests: a headless runtime at 60 frames per second with the
// event bus configured and the interface bus empty.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace OpsTesting {

class OpsTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    ResetStatics();
    config.Bootstrap();
    config.SetLogEmit(false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
  }
  static void ResetStatics() {
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
  }
  // Runs whole frames covering `seconds` of the fixed step.
  void Seconds(double seconds) { Frame(static_cast<int>(std::lround(seconds * 60))); }

  Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
};

}  // namespace OpsTesting
