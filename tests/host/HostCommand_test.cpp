// The lab's host command, run as a program: one request, stepped in virtual time, one line
// of JSON out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace {

// The status is what pclose returns, not the bare exit code: on POSIX an exit code of 1 arrives as
// 256. Zero still means a normal exit with code 0, and -1 means that the program could not be
// started.
struct LabRun {
    int status;
    std::string out;
};

// Standard output only, unless the errors are wanted too (the debug log goes to errors).
LabRun runLab(const std::string& args, bool withErrors = false) {
    // popen hands the command to a shell, which is what makes the redirections at its end work.
    std::string command =
        std::string(SUGARY_LAB_EXE) + " host " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    LabRun run{-1, {}};
    if (!pipe) return run;
    // fgets takes at most 511 characters at a time. Appending the pieces restores longer lines, so
    // the buffer size does not limit the output.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    // pclose waits for the program to end, so a log file it writes can be read as soon as this
    // function returns.
    run.status = pclose(pipe);
    return run;
}

// The figures follow from 60 frames a second: a delay of 0.5 gives 30 frames, a timeout of 2 gives
// 120, and a delay of 0 still takes one frame, 1/60 or 0.01667 seconds. The failed purchase has
// "host_answered" true but "answered" false, because the facade does not pass a failed purchase on
// to its asker.
TEST(HostCommandTest, PrintsWhatTheAskerHeardAndWhenInVirtualTime) {
    struct Case {
        const char* args;
        const char* out;
    } cases[] = {
        {"video --host succeed --host-delay 0.5",
         R"({"request":"video","kind":"video_coin","host":"succeed","answered":true,"result":1,"host_answered":true,"frames":30,"seconds":0.5})"},
        {"video --kind 5 --host fail --host-delay 0",
         R"({"request":"video","kind":"video_moves","host":"fail","answered":true,"result":0,"host_answered":true,"frames":1,"seconds":0.01667})"},
        {"reward --host never --timeout 2",
         R"({"request":"reward","kind":"video_coin","host":"never","answered":false,"host_answered":false,"frames":120,"seconds":2})"},
        {"buy 3 --host succeed --host-delay 1",
         R"({"request":"buy","pack":3,"product":1003,"host":"succeed","answered":true,"result":1,"coins":37000,"host_answered":true,"frames":60,"seconds":1})"},
        {"buy 0 --host fail --host-delay 1",
         R"({"request":"buy","pack":0,"product":1000,"host":"fail","answered":false,"host_answered":true,"frames":60,"seconds":1})"},
    };
    for (const auto& c : cases) {
        LabRun run = runLab(c.args);
        EXPECT_EQ(run.status, 0) << c.args << "\n" << run.out;
        // The whole output is compared with its line break, so any additional line on standard
        // output fails the case.
        EXPECT_EQ(run.out, std::string(c.out) + "\n") << c.args;
    }
}

// Pack 3 is product 1003, and its log must hold exactly two lines in order: the request, then the
// payment event that follows the host's success.
TEST(HostCommandTest, WritesTheHostLogWhenAsked) {
    const std::string path = ::testing::TempDir() + "/lab_host_log.jsonl";
    LabRun run = runLab("buy 3 --host succeed --host-delay 0 --host-log " + path);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(hosttest::readLines(path),
              (std::vector<std::string>{hosttest::buyRequestMessage(1003), hosttest::payMessage(1003)}));
}

// Among these, the empty string gives no request at all, "buy" lacks its pack, and 6 is one past
// the last pack, 5.
TEST(HostCommandTest, RefusesBadArgumentsWithUsage) {
    const char* bad[] = {"",
                         "dance",
                         "buy",
                         "buy 6",
                         "buy 2.5",
                         "video --host maybe",
                         "video --kind 9",
                         "video --host-delay -3",
                         "video --timeout",
                         "video extra"};
    for (const char* args : bad) {
        // The errors are merged into the output here, so the usage text is found whichever stream
        // it was written to.
        LabRun run = runLab(args, true);
        EXPECT_NE(run.status, 0) << args;
        // A program that never started would also have a status other than 0; only the usage text
        // shows that it ran and refused.
        EXPECT_NE(run.out.find("usage: sugary-lab host"), std::string::npos) << args << "\n" << run.out;
    }
}

}  // namespace
