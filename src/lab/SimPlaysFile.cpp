// The plays file of `sugary-lab sim` (see SimPlaysFile.h).
#include "lab/SimPlaysFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace simplays {

namespace {

using bot::BotPlayResult;

constexpr char kMagic[8] = {'S', 'G', 'P', 'L', 'A', 'Y', 'S', '1'};

// The result's bytes less its swaps: those before the swaps and those after them.
constexpr size_t kSwapsAt = offsetof(BotPlayResult, swaps);
constexpr size_t kSwapsEnd = kSwapsAt + sizeof(BotPlayResult::swaps);
constexpr size_t kResultBytes = sizeof(BotPlayResult) - sizeof(BotPlayResult::swaps);

struct FileHeader {
    char magic[8];
    uint32_t resultBytes;
    uint32_t zero;
    double wallSeconds;
};

struct PlayHeader {
    int64_t level;
    int64_t seed;
    int32_t swapsKept;
    int32_t zero;
};
static_assert(sizeof(FileHeader) == 24 && sizeof(PlayHeader) == 24, "the farm reads these sizes");

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool settledPlay(const BotPlayResult& r) {
    return r.done && r.settled;
}

}  // namespace

bool writePlays(const std::string& path, const BotPlayResult* results, size_t tasks, int plays, long seed,
                double wallSeconds, std::string& why) {
    File f(fopen(path.c_str(), "wb"));
    if (!f) return why = "cannot write " + path, false;
    FileHeader header{};
    memcpy(header.magic, kMagic, sizeof kMagic);
    header.resultBytes = kResultBytes;
    header.wallSeconds = wallSeconds;
    bool ok = fwrite(&header, sizeof header, 1, f.get()) == 1;
    for (size_t t = 0; ok && t < tasks; ++t) {
        const BotPlayResult& r = results[t];
        PlayHeader play{};
        play.level = static_cast<int64_t>(t / static_cast<size_t>(plays));
        play.seed = seed + static_cast<long>(t % static_cast<size_t>(plays));
        play.swapsKept = settledPlay(r) ? 0 : std::min(std::max(r.swapCount, 0), BotPlayResult::kMaxSwaps);
        const char* bytes = reinterpret_cast<const char*>(&r);
        ok = fwrite(&play, sizeof play, 1, f.get()) == 1 && fwrite(bytes, kSwapsAt, 1, f.get()) == 1 &&
             (kSwapsEnd == sizeof r || fwrite(bytes + kSwapsEnd, sizeof r - kSwapsEnd, 1, f.get()) == 1) &&
             (play.swapsKept == 0 || fwrite(r.swaps, sizeof r.swaps[0], static_cast<size_t>(play.swapsKept),
                                            f.get()) == static_cast<size_t>(play.swapsKept));
    }
    if (!ok || fclose(f.release()) != 0) return why = "cannot write " + path, false;
    return true;
}

bool readPlays(const std::string& path, BotPlayResult* results, size_t levels, int plays, long seed,
               double& wallSeconds, std::string& why) {
    File f(fopen(path.c_str(), "rb"));
    if (!f) return why = "cannot read plays file " + path, false;
    FileHeader header{};
    if (fread(&header, sizeof header, 1, f.get()) != 1 || memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return why = path + " is not a plays file of sugary-lab sim --plays-out", false;
    if (header.resultBytes != kResultBytes)
        return why = path + " was written by another build of sugary-lab (its plays are " +
                     std::to_string(header.resultBytes) + " bytes, this build's " +
                     std::to_string(kResultBytes) + ")",
               false;
    wallSeconds = header.wallSeconds;
    const size_t tasks = levels * static_cast<size_t>(plays);
    std::vector<bool> seen(tasks, false);
    auto where = [&](int64_t level, int64_t s) {
        return "level #" + std::to_string(level + 1) + " seed " + std::to_string(s);
    };
    PlayHeader play{};
    while (fread(&play, sizeof play, 1, f.get()) == 1) {
        if (play.level < 0 || static_cast<size_t>(play.level) >= levels || play.seed < seed ||
            play.seed >= seed + plays)
            return why = path + ": " + where(play.level, play.seed) + " is not a play of this run", false;
        size_t t = static_cast<size_t>(play.level) * static_cast<size_t>(plays) +
                   static_cast<size_t>(play.seed - seed);
        if (seen[t]) return why = path + ": " + where(play.level, play.seed) + " is there twice", false;
        seen[t] = true;
        BotPlayResult& r = results[t];
        char* bytes = reinterpret_cast<char*>(&r);
        bool ok = play.swapsKept >= 0 && play.swapsKept <= BotPlayResult::kMaxSwaps &&
                  fread(bytes, kSwapsAt, 1, f.get()) == 1 &&
                  (kSwapsEnd == sizeof r || fread(bytes + kSwapsEnd, sizeof r - kSwapsEnd, 1, f.get()) == 1);
        memset(static_cast<void*>(r.swaps), 0, sizeof r.swaps);
        ok = ok &&
             (play.swapsKept == 0 || fread(r.swaps, sizeof r.swaps[0], static_cast<size_t>(play.swapsKept),
                                           f.get()) == static_cast<size_t>(play.swapsKept));
        if (!ok) return why = path + " ends inside a play", false;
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
