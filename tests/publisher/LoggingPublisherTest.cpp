// The logging publisher: one recognisable line per call, the SDK-initialised notification
// only after Initialize has returned (delivered by the runtime's pump), and failures
// handed on with their message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/publisher/LoggingPublisher.h"
#include "platform/publisher/Publisher.h"
#include "tests/support/EngineFixture.h"

namespace {

using Platform::LogLevel;

// The current publisher is shared by the whole process, so it is reset on both sides of each test:
// before, so no earlier provider is picked up, and after, so one put in by Install does not
// outlive its test.
class PublisherTest : public Testing::EngineTest {
 protected:
  PublisherTest() { Platform::Publisher::ResetForTests(); }
  ~PublisherTest() override { Platform::Publisher::ResetForTests(); }
};

TEST_F(PublisherTest, SdkInitialisedArrivesAtTheNextFrameNotInsideInitialize) {
  Platform::PublisherServices& services = Platform::Publisher::Current();
  int initialised = 0;
  services.Initialize("", false);
  // Subscribing after the call, as the bridge does, must not miss the notification.
  services.sdkInitialized.Add([&] { ++initialised; });
  EXPECT_EQ(initialised, 0);
  Frame();
  EXPECT_EQ(initialised, 1);
  // Three more pumped frames show that the notification was used up by the first one and is not
  // raised again each frame.
  Frame(3);
  EXPECT_EQ(initialised, 1) << "one Initialize, one notification";
  EXPECT_TRUE(log->Contains(LogLevel::Info,
                            "Publisher (logging): Initialize applicationKey=(empty) debugMode=off"));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Publisher (logging): SdkInitialized"));
}

// The whole list of Info lines is compared, so an extra line, a missing one or a changed order
// fails. No frame runs in this test, which is why the SdkInitialized line is not among the four
// expected.
TEST_F(PublisherTest, EveryCallIsOneLineAndTheKeyIsNeverLogged) {
  Platform::PublisherServices& services = Platform::Publisher::Current();
  services.Initialize("secret-key-123", true);
  services.LoadBanner(true);
  services.LevelStarted(0, {});
  services.LevelCompleted(4, {{"mode", "hard"}});
  std::vector<std::string> lines = log->Messages(LogLevel::Info);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Publisher (logging): Initialize applicationKey=(set) debugMode=on",
                       "Publisher (logging): LoadBanner autoShow=on",
                       "Publisher (logging): LevelStarted level=0 parameters={}",
                       "Publisher (logging): LevelCompleted level=4 parameters={mode: hard}"}));
}

TEST_F(PublisherTest, AdFailureReachesSubscribersWithItsMessageAndInstallReplacesTheProvider) {
  auto owned = std::make_unique<Platform::LoggingPublisher>();
  // The reference is taken before the move, because Install receives the ownership and leaves the
  // local pointer empty. The address check after it proves that this very object became the
  // current one.
  Platform::LoggingPublisher& stand = *owned;
  Platform::Publisher::Install(std::move(owned));
  ASSERT_EQ(&Platform::Publisher::Current(), &stand);
  std::vector<std::string> got;
  // The handle is kept so that exactly this subscriber can be removed. The second failure comes
  // after the removal, so the list must still hold one message.
  auto handle = stand.adFailed.Add([&](const std::string& m) { got.push_back(m); });
  stand.SimulateAdFailure("No fill: banner 320x50");
  stand.adFailed.Remove(handle);
  stand.SimulateAdFailure("ignored");
  EXPECT_EQ(got, std::vector<std::string>{"No fill: banner 320x50"});
}

}  // namespace
