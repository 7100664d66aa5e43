// Global access to the settings store and the default location of its file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/DefaultSettingsPath.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"

using Platform::Settings;

namespace {

// Checks the process-wide settings store behind Settings::Current() and the rule by which
// DefaultSettingsPath() picks a file location from the environment. Both depend on state that
// outlives a single test. The fixture therefore resets the store before and after its tests, and
// ScopedEnv puts changed variables back when it goes out of scope.
class SettingsAccess : public ::testing::Test {
 protected:
  void SetUp() override { Settings::ResetForTests(); }
  void TearDown() override { Settings::ResetForTests(); }
};

TEST_F(SettingsAccess, StartsAsAWorkingMemoryStore) {
  Settings::Current().SetInt("score", 3);
  EXPECT_EQ(Settings::Current().GetInt("score"), 3);
  EXPECT_TRUE(Settings::Current().Save());
}

TEST_F(SettingsAccess, InstallReplacesTheStoreAndNullFallsBackToAnEmptyOne) {
  auto installed = std::make_unique<Platform::MemorySettingsStore>();
  installed->SetString("name", "installed");
  Platform::SettingsStore* raw = installed.get();
  Settings::Install(std::move(installed));
  // Comparing addresses proves that the very object handed over is in use, not a copy. Ownership
  // has moved to Settings, so raw must not be used after the next Install.
  EXPECT_EQ(&Settings::Current(), raw);
  EXPECT_EQ(Settings::Current().GetString("name"), "installed");

  Settings::Install(nullptr);
  EXPECT_FALSE(Settings::Current().HasKey("name"));
  Settings::Current().SetInt("still-works", 1);
  EXPECT_EQ(Settings::Current().GetInt("still-works"), 1);
}

TEST_F(SettingsAccess, ResetForTestsLeavesNothingBehind) {
  Settings::Current().SetInt("leak", 1);
  Settings::ResetForTests();
  EXPECT_FALSE(Settings::Current().HasKey("leak"));
}

// Sets or unsets one environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied at once because setenv and unsetenv may invalidate the pointer that
    // getenv returned. The name is kept as a bare pointer and must outlive the object, as a string
    // literal does.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was unset, which differs from set to an empty string;
    // each is restored as it was.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultSettingsPath, FollowsTheXdgDataDirectoryThenHome) {
  struct Case {
    const char* xdgDataHome;  // null: unset
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and HOME takes over. A trailing slash, or a
  // HOME of "/", must not yield a double slash.
  const Case cases[] = {
      {"/data", "/home/ann", "/data/volleyrun/settings.sqlite"},
      {"/data/", "/home/ann", "/data/volleyrun/settings.sqlite"},
      {nullptr, "/home/ann", "/home/ann/.local/share/volleyrun/settings.sqlite"},
      {"", "/home/ann", "/home/ann/.local/share/volleyrun/settings.sqlite"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/volleyrun/settings.sqlite"},
      {nullptr, "/", "/.local/share/volleyrun/settings.sqlite"},
      {nullptr, nullptr, "volleyrun/settings.sqlite"},
  };
  for (const auto& c : cases) {
    // Both guards end with the iteration, so each row starts from the original environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Platform::DefaultSettingsPath(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
