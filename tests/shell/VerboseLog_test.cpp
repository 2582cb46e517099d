// The game's debug lines (the host's answers, the lucky spin's draw) stay out of a run's
// standard error unless --verbose asks for them; a spin of the coin wheel for a video has both.
#include <gtest/gtest.h>

#include <string>

#include "../support/LabRun.h"

namespace {

const std::string kSpin = std::string(SUGARY_FIXTURES) + "/../rewards/scripts/spin_for_coins.txt";

TEST(VerboseLog, DebugLinesReachStandardErrorOnlyWithVerbose) {
    const std::string args = "script " + testsupport::shellQuoted(kSpin) + " --clock '2026-12-22 12:00:00'";
    auto quiet = testsupport::runLab(args);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");

    auto verbose = testsupport::runLab(args + " --verbose");
    EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("randoms==="), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("getRewardResult"), std::string::npos) << verbose.err;
    EXPECT_EQ(verbose.out, quiet.out) << "the log does not change the play";
}

}  // namespace
