// DebugLogger in an editor build: this file pins the flag on whatever the build's
// option says, so the editor-only lines are tested in every build.
#undef VR_EDITOR_BUILD
// The value has to stand before DebugLogger.h is included, so that the logging macros used here
// are the ones of an editor build.
#define VR_EDITOR_BUILD 1

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core/DebugLogger.h"
#include "tests/support/LogCapture.h"

using Platform::LogLevel;
using Talvo::Hestor::Common::Core::DebugLogger;

namespace {

TEST(DebugLoggerInEditor, InfoAndInfoFastAreWrittenAsInfo) {
  Testing::LogCapture log;
  int evaluations = 0;
  // The inner parentheses turn the comma into an operator: the counter goes up and "loaded" is the
  // value logged. Without them the macro would see two arguments.
  HESTOR_DEBUG_INFO((++evaluations, "loaded"));
  HESTOR_DEBUG_INFO_FAST(DebugLogger::NameValueBundle(1, "a"),
                         DebugLogger::NameValueBundle(2, "b"));
  // Exactly one evaluation shows that the macro does not expand its argument twice, which would
  // repeat side effects.
  EXPECT_EQ(evaluations, 1);
  ASSERT_EQ(log->Messages(LogLevel::Info), (std::vector<std::string>{"loaded", "a : 1, b : 2"}));
}

TEST(DebugLoggerInEditor, InfoFastFormatsEachBundleAsNameColonValue) {
  using Bundle = DebugLogger::NameValueBundle<int>;
  // With no bundles the text is empty and has no stray separator.
  EXPECT_EQ(DebugLogger::FormatBundles(), "");
  EXPECT_EQ(DebugLogger::FormatBundles(Bundle(7, "one")), "one : 7");
  // The " : " is written even when the name is empty.
  EXPECT_EQ(DebugLogger::FormatBundles(Bundle(7)), " : 7") << "a bundle without a name";
  const std::vector<Bundle> list = {Bundle(1, "a"), Bundle(2, "b")};
  // The vector form must give the same text as passing the bundles one by one, with ", " between
  // entries and none at the end.
  EXPECT_EQ(DebugLogger::FormatBundles<int>(list), "a : 1, b : 2");
  EXPECT_EQ(DebugLogger::FormatBundles<int>(std::vector<Bundle>{}), "");
  // Bundles of different value types can be mixed in one call, and true is written as "True".
  EXPECT_EQ(DebugLogger::FormatBundles(DebugLogger::NameValueBundle(2.5f, "speed"),
                                       DebugLogger::NameValueBundle(std::string("Ann"), "name"),
                                       DebugLogger::NameValueBundle(true, "on")),
            "speed : 2.5, name : Ann, on : True");
}

}  // namespace
