// DebugLogger in a build that is not an editor build: this file pins the flag off
// whatever the build's option says.
#undef VR_EDITOR_BUILD
// This must come before the include of DebugLogger.h, so that the info macros below take their
// form for a build without the editor.
#define VR_EDITOR_BUILD 0

#include <gtest/gtest.h>

#include <string>

#include "core/Core/DebugLogger.h"
#include "tests/support/LogCapture.h"

using Platform::LogLevel;
using Talvo::Hestor::Common::Core::DebugLogger;

namespace {

// Shared by Expensive and the test that reads it; that test sets it back to 0 first.
int evaluations = 0;
std::string Expensive() {
  ++evaluations;
  return "expensive";
}

TEST(DebugLoggerOutsideEditor, InfoCallsAndTheirArgumentsAreCompiledAway) {
  Testing::LogCapture log;
  evaluations = 0;
  // The argument has a visible side effect, so the counter tells whether the macro dropped the
  // whole expression or just the output.
  HESTOR_DEBUG_INFO(Expensive());
  HESTOR_DEBUG_INFO_FAST(DebugLogger::NameValueBundle(Expensive(), "text"));
  EXPECT_EQ(evaluations, 0);
  EXPECT_TRUE(log->Entries().empty());
}

// Warnings and errors are plain function calls and do not depend on the flag pinned above.
TEST(DebugLoggerOutsideEditor, WarningsAndErrorsAreWritten) {
  Testing::LogCapture log;
  DebugLogger::Warning("careful");
  DebugLogger::Error("broken");
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "broken"));
  EXPECT_EQ(log->Count(LogLevel::Info), 0u);
}

// Called without the macros, these functions behave as the compiled library was built, which can
// differ from this file's flag.
TEST(DebugLoggerOutsideEditor, DirectInfoCallsFollowTheLibrarysBuild) {
  Testing::LogCapture log;
  DebugLogger::Info("direct");
  DebugLogger::InfoFast(DebugLogger::NameValueBundle(1, "a"));
  // The expected count comes from the library itself: two entries if it was built for the editor,
  // otherwise none.
  EXPECT_EQ(log->Count(LogLevel::Info), DebugLogger::IsEditorBuild() ? 2u : 0u);
}

}  // namespace
