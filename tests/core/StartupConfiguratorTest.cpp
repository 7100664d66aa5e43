// The startup configurator: which preset wins on which platform, in and out of the
// editor, the lines it logs, and the configurations that stop the bootstrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Configuration/StartupConfigurator.h"
#include "core/Core/HestorCommonException.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "platform/app/Application.h"
#include "tests/support/EngineFixture.h"

using Platform::Application;
using Platform::LogLevel;
using Platform::RuntimePlatform;
using Talvo::Hestor::Common::Configuration::StartupConfigurationPreset;
using Talvo::Hestor::Common::Configuration::StartupConfigurator;
using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;

namespace {

// Stands in for another platform and for the authoring editor.
class ConfiguratorOn final : public StartupConfigurator {
 public:
  // The tests give LinuxPlayer no preset of its own, so with this platform the choice passes on to
  // the editor or fallback preset.
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool editor = false;

 protected:
  // The platform answered here is matched by its name against the keys of platformPresets, so
  // Android finds the entry "Android".
  RuntimePlatform RunningPlatform() const override { return platform; }
  bool RunsInEditor() const override { return editor; }
};

class StartupConfiguratorTest : public Testing::EngineTest {
 protected:
  // Each preset has its own frame rate, so the rate that ends up applied tells which one was
  // chosen: 60 for the platform, 90 for the editor and 30 for the fallback.
  StartupConfiguratorTest() {
    mobile.TargetFrameRate = 60;
    editorOnly.TargetFrameRate = 90;
    fallback.TargetFrameRate = 30;
  }
  void SetUp() override { ModuleResets::ResetAllForTests(); }
  void TearDown() override {
    ModuleResets::ResetAllForTests();
    EngineTest::TearDown();
  }

  // Configurators hold plain pointers to these, so they live in the fixture and outlast the
  // configurator that each loop pass creates.
  StartupConfigurationPreset mobile, editorOnly, fallback;
};

TEST_F(StartupConfiguratorTest, ThePlatformPresetWinsThenTheEditorsThenTheFallback) {
  struct Case {
    RuntimePlatform platform;
    bool editor;
    bool editorPresetSet;
    int frameRate;
    LogLevel level;
    std::string line;
  };
  // In the first case all three presets are available and the platform's wins. The last two each
  // lack one half of what the editor preset needs, first running in the editor and then the preset
  // itself, so both fall through. The fallback is logged as a warning, the others as information.
  const std::vector<Case> cases = {
      {RuntimePlatform::Android, true, true, 60, LogLevel::Info,
       "StartupConfigurator: using platform preset for Android"},
      {RuntimePlatform::LinuxPlayer, true, true, 90, LogLevel::Info,
       "StartupConfigurator: using editorPreset"},
      {RuntimePlatform::LinuxPlayer, false, true, 30, LogLevel::Warning,
       "StartupConfigurator: using fallbackPreset"},
      {RuntimePlatform::LinuxPlayer, true, false, 30, LogLevel::Warning,
       "StartupConfigurator: using fallbackPreset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The configurator of the previous pass is gone but was registered as the instance, and its
    // frame rate was applied. Both are cleared so that a pass cannot succeed on what the last one
    // left behind.
    ModuleResets::ResetAllForTests();
    Application::ResetForTests();
    log->Clear();
    ConfiguratorOn configurator;
    configurator.platform = c.platform;
    configurator.editor = c.editor;
    configurator.platformPresets["Android"] = &mobile;
    // Two platforms may share one preset.
    configurator.platformPresets["IPhonePlayer"] = &mobile;
    if (c.editorPresetSet) configurator.editorPreset = &editorOnly;
    configurator.fallbackPreset = &fallback;

    configurator.Bootstrap();
    EXPECT_EQ(Application::targetFrameRate(), c.frameRate);
    EXPECT_EQ(log->Messages(c.level), std::vector<std::string>{c.line});
    EXPECT_EQ(&StartupConfigurator::Instance(), &configurator);
  }
}

TEST_F(StartupConfiguratorTest, AMissingPresetStopsTheBootstrap) {
  struct Case {
    RuntimePlatform platform;
    std::string message;
  };
  // LinuxPlayer has no entry, so the choice goes on to the fallback, which is null. Android has an
  // entry that holds null, and that stops the choice on the spot: the message names the entry and
  // not the fallback.
  const std::vector<Case> cases = {
      {RuntimePlatform::LinuxPlayer,
       "Failed to choose the startup preset for 'LinuxPlayer': "
       "StartupConfigurator.fallbackPreset is not set."},
      {RuntimePlatform::Android,
       "Failed to choose the startup preset for 'Android': "
       "StartupConfigurator.platformPresets[Android] is not set."},
  };
  for (const Case& c : cases) {
    ModuleResets::ResetAllForTests();
    Application::ResetForTests();
    ConfiguratorOn configurator;
    configurator.platform = c.platform;
    configurator.platformPresets["Android"] = nullptr;
    try {
      configurator.Bootstrap();
      ADD_FAILURE() << "no exception";
    } catch (const HestorCommonException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The reset above leaves the rate at -1, so finding it unchanged shows that the choice failed
    // before any setting was touched.
    EXPECT_EQ(Application::targetFrameRate(), -1) << "nothing was applied";
  }
}

}  // namespace
