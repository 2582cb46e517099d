// `sugary-lab sim --plays-out` and `--plays-in`: plays written by one run are reported by another
// exactly as the first reported them, a play that did not settle comes back with the swaps that
// replay it, and a file that is not every play of the run exactly once is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/LabRun.h"
#include "lab/SharedPlays.h"

namespace {

using simplays::PlayOutcome;

using testsupport::LabRun;
using testsupport::readAll;
using testsupport::runLab;

// Feeds the lab program files of finished plays, written either by an earlier run or byte by byte
// here, and checks what it reports or why it refuses them. PlaysFileBytes puts the header down
// when it is built, play appends one record per call, and write saves the bytes and returns the
// path for the command line. Building by hand allows files a proper run would not leave, such as
// one cut short or with a play twice.
std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "sugary-plays-" + std::to_string(getpid()) + "-" + name;
}

// A plays file as SimPlaysFile.h lays it out, built by hand.
class PlaysFileBytes {
public:
    // The header takes 24 bytes: 8 of mark, 4 for the size of a PlayOutcome, 4 of zero and 8 for
    // the wall time. Another size makes the file look like one from a program with a different
    // PlayOutcome; the records that follow keep the real size.
    explicit PlaysFileBytes(uint32_t outcomeBytes = sizeof(PlayOutcome)) {
        put("SGPLAYS1", 8);
        put(&outcomeBytes, 4);
        uint32_t zero = 0;
        put(&zero, 4);
        double wall = 2.5;
        put(&wall, 8);
    }
    // level is the place in the run's list of levels, counted from 0, not the level's number: for
    // "sim 3", 0 means level 3, and error messages call it #1. swaps is a flat list of three
    // numbers per swap, so its length must be a multiple of three; six numbers are stored as two
    // swaps.
    PlaysFileBytes& play(int64_t level, int64_t seed, const PlayOutcome& r,
                         const std::vector<int16_t>& swaps = {}) {
        int32_t zero = 0, swapsKept = static_cast<int32_t>(swaps.size() / 3);
        put(&level, 8);
        put(&seed, 8);
        put(&swapsKept, 4);
        put(&zero, 4);
        // The object is copied as raw bytes, so only a program with the same layout can read it
        // back; that is why the header carries its size.
        put(&r, sizeof r);
        put(swaps.data(), sizeof(int16_t) * swaps.size());
        return *this;
    }
    // cut drops bytes from the end and must not exceed what was built, as the unsigned subtraction
    // would wrap.
    std::string write(const std::string& name, size_t cut = 0) const {
        std::string path = tempPath(name);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a run opens it.
        std::ofstream(path, std::ios::binary)
            .write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size() - cut));
        return path;
    }

private:
    void put(const void* p, size_t n) { m_bytes.append(static_cast<const char*>(p), n); }
    std::string m_bytes;
};

PlayOutcome lostPlay() {
    PlayOutcome r;
    r.done = true;
    r.settled = true;
    r.failKind = bot::kFailMoves;
    r.stars = 0;
    r.cpuSeconds = 0.004;
    return r;
}

TEST(SimPlaysFile, PlaysWrittenByOneRunAreReportedByAnotherAsTheFirstReportedThem) {
    std::string plays = tempPath("plays"), csvA = tempPath("a.csv"), csvB = tempPath("b.csv"),
                jsonA = tempPath("a.json"), jsonB = tempPath("b.json");
    LabRun played = runLab("sim 2 4 --plays 3 --seed 9 --jobs 2 --policy random --csv '" + csvA +
                           "' --json '" + jsonA + "' --plays-out '" + plays + "'");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    LabRun reported = runLab("sim 2 4 --plays 3 --seed 9 --jobs 2 --policy random --csv '" + csvB +
                             "' --json '" + jsonB + "' --plays-in '" + plays + "'");
    ASSERT_EQ(reported.exitCode, 0) << reported.err;
    // Every figure, the CPU and the wall time included, comes from the plays themselves.
    EXPECT_EQ(readAll(csvA), readAll(csvB));
    EXPECT_EQ(readAll(jsonA), readAll(jsonB));
    // The text report has to match too, so it cannot name the report or plays files, whose paths
    // differ between the runs.
    EXPECT_EQ(played.out, reported.out);
}

TEST(SimPlaysFile, APlayThatDidNotSettleComesBackWithTheSwapsThatReplayIt) {
    PlayOutcome unsettled = lostPlay();
    unsettled.settled = false;
    // Agrees with the two swaps, six numbers, stored with this play below.
    unsettled.swapCount = 2;
    unsettled.keptSwaps = 7;  // this run's own entry, which the reading run must not trust
    std::string json = tempPath("unsettled.json");
    std::string path =
        PlaysFileBytes().play(0, 1, lostPlay()).play(0, 2, unsettled, {1, 2, 3, 4, 5, 0}).write("unsettled");
    // No --seed is given, and the plays with seeds 1 and 2 are accepted: seeds start at 1 and go
    // up by one per play.
    LabRun run = runLab("sim 3 --plays 2 --plays-in '" + path + "' --json '" + json + "'");
    // Code 3 stands for a full report that has unsettled plays in it, apart from 0 and from the 2
    // of a refused file.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.out.find("level 3: 2 plays, win 0.0 %"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 did not settle"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("level 3 seed 2 did not settle: sugary-lab play 3 --screen --seed 2 --swap 1,2,3 "
                           "--swap 4,5,0"),
              std::string::npos)
        << run.err;
    EXPECT_NE(readAll(json).find("\"unsettled\":[{\"seed\":2,\"swaps\":[[1,2,3],[4,5,0]]}]"),
              std::string::npos)
        << readAll(json);
    // The wall time is the 2.5 from the file's header, not the time this run took.
    EXPECT_NE(readAll(json).find("\"wall_seconds\":2.500"), std::string::npos);
}

// The run wants exactly seeds 1 and 2 of its single level, and each file breaks that in one way.
// "short" keeps 4 of the 24 header bytes, less than the mark itself; "cut" loses the last 5 bytes
// of its second play; "level" names place 1 in a list that only has place 0.
TEST(SimPlaysFile, AFileThatIsNotEveryPlayOfTheRunOnceIsRefused) {
    const PlayOutcome r = lostPlay();
    struct Case {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"not plays", PlaysFileBytes().write("short", 20), "is not a plays file"},
        {"other build", PlaysFileBytes(sizeof(PlayOutcome) + 8).play(0, 1, r).write("other"),
         "another build"},
        {"cut", PlaysFileBytes().play(0, 1, r).play(0, 2, r).write("cut", 5), "ends inside a play"},
        {"twice", PlaysFileBytes().play(0, 1, r).play(0, 1, r).write("twice"),
         "level #1 seed 1 is there twice"},
        {"missing", PlaysFileBytes().play(0, 2, r).write("missing"), "level #1 seed 1 is missing"},
        {"other seed", PlaysFileBytes().play(0, 1, r).play(0, 3, r).write("seed"),
         "is not a play of this run"},
        {"other level", PlaysFileBytes().play(1, 1, r).write("level"), "is not a play of this run"},
    };
    for (const Case& c : cases) {
        LabRun run = runLab("sim 3 --plays 2 --plays-in '" + c.path + "'");
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.name;
    }
}

TEST(SimPlaysFile, ADryRunChecksTheLevelsAndPlaysNothing) {
    std::string plays = tempPath("dry");
    // A file left under this name would fail the check that the dry run wrote none. Usually there
    // is nothing to remove, so the result is ignored.
    unlink(plays.c_str());
    LabRun ok = runLab("sim 1-200 --plays 1000 --dry-run --plays-out '" + plays + "'");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_TRUE(ok.out.empty());
    // access gives 0 when the file exists, so any other value is wanted here.
    EXPECT_NE(access(plays.c_str(), F_OK), 0);
    LabRun bad = runLab("sim 1-201 --dry-run");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("range"), std::string::npos) << bad.err;
}

}  // namespace
