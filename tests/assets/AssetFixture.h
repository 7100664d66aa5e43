// The fixture of the data-layer tests: a headless runtime with the clone remapping, the
// test types registered, and files held in memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/MemoryAssetSource.h"
#include "tests/assets/TestTypes.h"
#include "tests/support/EngineFixture.h"

namespace AssetTesting {

class AssetTest : public Testing::EngineTest {
 protected:
  AssetTest() {
    Platform::TypeRegistry::ResetForTests();
    RegisterTestTypes();
    Platform::InstallCloneRemap(runtime());
  }
  void TearDown() override {
    db_.reset();
    EngineTest::TearDown();
    Platform::TypeRegistry::ResetForTests();
  }

  Platform::AssetDatabase& Files(std::map<std::string, std::string> files) {
    db_ = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::MemoryAssetSource>(std::move(files)));
    return *db_;
  }
  Platform::AssetDatabase& db() { return *db_; }

 private:
  std::unique_ptr<Platform::AssetDatabase> db_;
};

}  // namespace AssetTesting
