// Two levels of log line: a warning always reaches standard error, a debug line only while the
// log is verbose; a sink (a test's capture) receives both.
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

using platform::logDebug;
using platform::logWarning;

TEST(Log, DebugLinesAreShownOnlyWhenVerboseAndWarningsAlways) {
    struct Case {
        bool verbose;
        const char* shown;
    };
    for (const Case& c : {Case{false, "warning 1\n"}, Case{true, "debug 2\nwarning 2\n"}}) {
        platform::setLogVerbose(c.verbose);
        ::testing::internal::CaptureStderr();
        logDebug("debug %d", c.verbose ? 2 : 1);
        logWarning("warning %d", c.verbose ? 2 : 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown) << "verbose " << c.verbose;
    }
    platform::setLogVerbose(false);
}

TEST(Log, ACaptureReceivesBothLevels) {
    platform::LogCapture log;
    logDebug("a debug line");
    logWarning("a warning");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "a debug line");
    EXPECT_EQ(log.lines()[1], "a warning");
}

}  // namespace
