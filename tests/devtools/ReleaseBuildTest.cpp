// A build without the development flag: the start-up hook is compiled without the
// trigger, so corner taps reach no debug menu.
#include <gtest/gtest.h>

#include "devtools/DebugMenu/DebugMenuSecretTrigger.h"
#include "devtools/DebugMenu/DebugMenuStartup.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace DevToolsTesting;
using Talvo::Hestor::Common::Debugging::DebugMenu;
using Talvo::Hestor::Common::Debugging::DebugMenuSecretTrigger;
using Talvo::Hestor::Common::Debugging::DebugMenuStartup;

namespace {

class ReleaseBuildTest : public DevToolsTest {};

TEST_F(ReleaseBuildTest, NoTriggerExistsAndCornerTapsDoNothing) {
  ASSERT_FALSE(DebugMenuStartup::IsCompiledIn());
  Boot();
  InstallGameResources();
  runtime().scenes().SetBuildList({{"first", nullptr}});
  DebugMenuStartup::Install(runtime().scenes());
  runtime().scenes().LoadScene(0);
  Frame();
  EXPECT_EQ(DebugMenuStartup::CreateTrigger(), nullptr);
  for (int i = 0; i < 5; ++i) Tap({10, 950});
  EXPECT_EQ(Platform::FindObjectOfType<DebugMenuSecretTrigger>(), nullptr);
  EXPECT_EQ(Platform::FindObjectOfType<DebugMenu>(), nullptr);
}

}  // namespace
