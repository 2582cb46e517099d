// The plays file of `sugary-lab sim` (see SimPlaysFile.h).
#include "lab/SimPlaysFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace simplays {

namespace {

// Moves a run's outcomes between shared memory and a file of fixed-size records copied byte for
// byte. The writer turns each task index into a level and seed, and the reader turns that pair
// back into the index, so both need the same plays and seed. The reader stores outcomes as it
// goes, so a false return can leave some already replaced.
constexpr char kMagic[8] = {'S', 'G', 'P', 'L', 'A', 'Y', 'S', '1'};

struct FileHeader {
    char magic[8];
    uint32_t outcomeBytes;
    // Takes up the four bytes that would otherwise be padding where a double is aligned to 8.
    uint32_t zero;
    double wallSeconds;
};

struct PlayHeader {
    int64_t level;
    int64_t seed;
    int32_t swapsKept;
    int32_t zero;
};
static_assert(sizeof(FileHeader) == 24 && sizeof(PlayHeader) == 24, "tools/farm reads these sizes");

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool writePlays(const std::string& path, const SharedPlays& shared, size_t tasks, int plays, long seed,
                double wallSeconds, std::string& why) {
    File f(fopen(path.c_str(), "wb"));
    // The comma operator fills why first, then yields false as the returned value.
    if (!f) return why = "cannot write " + path, false;
    FileHeader header{};
    memcpy(header.magic, kMagic, sizeof kMagic);
    header.outcomeBytes = sizeof(PlayOutcome);
    header.wallSeconds = wallSeconds;
    bool ok = fwrite(&header, sizeof header, 1, f.get()) == 1;
    std::vector<int16_t> swaps;
    for (size_t t = 0; ok && t < tasks; ++t) {
        const PlayOutcome& r = shared.results[t];
        swaps.clear();
        for (const auto& w : shared.swapsOf(r))
            for (int v : w) swaps.push_back(static_cast<int16_t>(v));
        PlayHeader play{};
        play.level = static_cast<int64_t>(t / static_cast<size_t>(plays));
        // With plays = 100 and seed = 5, task 250 is level 2, seed 55.
        play.seed = seed + static_cast<long>(t % static_cast<size_t>(plays));
        // Counts triples, not numbers: 12 values are 4 swaps.
        play.swapsKept = static_cast<int32_t>(swaps.size() / 3);
        ok = fwrite(&play, sizeof play, 1, f.get()) == 1 && fwrite(&r, sizeof r, 1, f.get()) == 1 &&
             (swaps.empty() || fwrite(swaps.data(), sizeof swaps[0], swaps.size(), f.get()) == swaps.size());
    }
    // Buffered bytes may fail only when flushed, so the result of fclose counts too. release()
    // keeps the deleter from closing the file again; after a failed write, the deleter does the
    // closing.
    if (!ok || fclose(f.release()) != 0) return why = "cannot write " + path, false;
    return true;
}

bool readPlays(const std::string& path, SharedPlays& shared, size_t levels, int plays, long seed,
               double& wallSeconds, std::string& why) {
    File f(fopen(path.c_str(), "rb"));
    if (!f) return why = "cannot read plays file " + path, false;
    FileHeader header{};
    if (fread(&header, sizeof header, 1, f.get()) != 1 || memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return why = path + " is not a plays file of sugary-lab sim --plays-out", false;
    if (header.outcomeBytes != sizeof(PlayOutcome))
        return why = path + " was written by another build of sugary-lab (its plays are " +
                     std::to_string(header.outcomeBytes) + " bytes, this build's " +
                     std::to_string(sizeof(PlayOutcome)) + ")",
               false;
    wallSeconds = header.wallSeconds;
    const size_t tasks = levels * static_cast<size_t>(plays);
    std::vector<bool> seen(tasks, false);
    auto where = [&](int64_t level, int64_t s) {
        return "level #" + std::to_string(level + 1) + " seed " + std::to_string(s);
    };
    PlayHeader play{};
    KeptSwaps swaps;
    // A header cut short ends the loop just as the end of the file does; a play not read by then
    // is reported below.
    while (fread(&play, sizeof play, 1, f.get()) == 1) {
        // Must come before the index is computed, since seen and results are indexed with it
        // unchecked.
        if (play.level < 0 || static_cast<size_t>(play.level) >= levels || play.seed < seed ||
            play.seed >= seed + plays)
            return why = path + ": " + where(play.level, play.seed) + " is not a play of this run", false;
        // Reverses the writer's numbering: level 2, seed 55 with plays = 100 and seed = 5 gives 2
        // * 100 + 50 = 250.
        size_t t = static_cast<size_t>(play.level) * static_cast<size_t>(plays) +
                   static_cast<size_t>(play.seed - seed);
        if (seen[t]) return why = path + ": " + where(play.level, play.seed) + " is there twice", false;
        seen[t] = true;
        PlayOutcome r;
        // The buffer is reused, so a shorter play would otherwise carry the tail of an earlier
        // one.
        memset(swaps.swaps, 0, sizeof swaps.swaps);
        // The count is checked before it sizes the read into the fixed buffer.
        bool ok = play.swapsKept >= 0 && play.swapsKept <= BotPlayResult::kMaxSwaps &&
                  fread(&r, sizeof r, 1, f.get()) == 1 &&
                  (play.swapsKept == 0 ||
                   fread(swaps.swaps, sizeof swaps.swaps[0], static_cast<size_t>(play.swapsKept), f.get()) ==
                       static_cast<size_t>(play.swapsKept));
        if (!ok) return why = path + " ends inside a play", false;
        // The stored value refers to the writer's kept entries, so it is replaced: 0 for none,
        // otherwise the entry here plus one.
        r.keptSwaps = 0;
        if (play.swapsKept > 0) {
            // The counter keeps rising once the entries are full; such a play still gets its
            // outcome, with keptSwaps left at 0.
            size_t entry = shared.board->kept.fetch_add(1);
            if (entry < SharedPlays::kMaxKept) {
                shared.kept[entry] = swaps;
                r.keptSwaps = static_cast<int>(entry) + 1;
            }
        }
        shared.results[t] = r;
    }
    for (size_t t = 0; t < tasks; ++t)
        if (!seen[t])
            return why = path + ": " +
                         where(static_cast<int64_t>(t / static_cast<size_t>(plays)),
                               seed + static_cast<long>(t % static_cast<size_t>(plays))) +
                         " is missing",
                   false;
    return true;
}

}  // namespace simplays
