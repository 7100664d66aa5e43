// A headless runtime with a fixed step, a captured log and reset statics, for tests
// of anything that lives in scenes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Haptics.h"
#include "platform/app/Random.h"
#include "platform/engine/Runtime.h"
#include "tests/support/LogCapture.h"

namespace Testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Platform::Application::ResetForTests();
    Platform::Random::ResetForTests(1234);
    Platform::Haptics::ResetForTests();
    runtime_ = std::make_unique<Platform::Runtime>();
  }
  // The scenes are torn down here, before the members of derived fixtures (which
  // their components may still write to) are destroyed.
  void TearDown() override {
    runtime_.reset();
    Platform::Application::ResetForTests();
    Platform::Haptics::ResetForTests();
  }

  Platform::Runtime& runtime() { return *runtime_; }
  void Frame(int n = 1) { runtime_->RunFrames(static_cast<uint64_t>(n)); }

  LogCapture log;

 private:
  std::unique_ptr<Platform::Runtime> runtime_;
};

// A shared journal that components write "<object>.<hook>" lines into.
using Journal = std::vector<std::string>;

}  // namespace Testing
