// sugary-lab host: asks the substitute host for a video, a video-ready check or a coin pack
// through the game's facade, steps the game in virtual time until the asker hears back (or
// a timeout passes) and prints what the asker got as one JSON object.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/CoinPacks.h"
#include "host/HostAsker.h"
#include "host/HostOptions.h"
#include "host/SDKUtil.h"
#include "host/SubstituteHost.h"
#include "lab/LabCommand.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Director.h"

namespace {

const char* const kUsage =
    "host video|reward|buy PACK [--kind N] [--timeout S] [--host MODE] [--host-delay S] [--host-log FILE]";

// Returns 2, the exit code for bad arguments, so a caller can print the reason and leave in one
// return statement.
int usageError(const std::string& message) {
    fprintf(stderr, "sugary-lab host: %s\nusage: sugary-lab %s\n%s", message.c_str(), kUsage,
            hostOptionsUsage());
    return 2;
}

void printHelp() {
    printf(
        "usage: sugary-lab %s\n"
        "  video              asks for a rewarded video (the asker hears 1 when it was watched)\n"
        "  reward             asks whether a video is ready\n"
        "  buy PACK           buys coin pack PACK (0 to 5)\n"
        "  --kind N           the video's kind, 0 to 5 (default 0)\n"
        "  --timeout S        virtual seconds to wait for the answer (default 30)\n"
        "%s"
        "prints one JSON object: request, kind or pack and product, host, answered, result,\n"
        "coins (buy), host_answered, frames, seconds\n"
        "exit codes: 0 done, 2 bad arguments\n",
        kUsage, hostOptionsUsage());
}

// Takes the text only when strtod reads it to the end, so "3x" and the empty string are refused.
// strtod also reads "nan" and "inf"; the finite test is needed because NaN compares false with
// both bounds and would pass them. Both bounds are inclusive, and out keeps its default when the
// text is refused.
bool parseNumber(const std::string& text, double low, double high, double& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

struct Outcome {
    bool answered = false;  // the asker's handler was called
    int result = -1;
    int coins = 0;
};

// Checks the arguments before the clock, the director or the host is touched. A request that gets
// no answer still exits with 0: the caller has to read "answered" in the JSON.
int runHost(const std::vector<std::string>& args) {
    if (platform::asksForHelp(args)) {
        printHelp();
        return 0;
    }
    if (args.empty()) return usageError("which request: video, reward or buy");
    const std::string request = args[0];
    if (request != "video" && request != "reward" && request != "buy")
        return usageError("unknown request '" + request + "'");
    HostOptions options;
    // Set before the options are read, so a delay given on the command line replaces it.
    options.delaySeconds = 1.0f;
    double kind = 0, pack = -1, timeout = 30;
    size_t i = 1;
    if (request == "buy") {
        // The pack is read as a double, so the floor comparison is what refuses 1.5. The size test
        // comes first because args[1] may not exist.
        if (args.size() < 2 || !parseNumber(args[1], 0, kCoinPackCount - 1, pack) || pack != std::floor(pack))
            return usageError("buy takes a pack number from 0 to 5");
        i = 2;
    }
    while (i < args.size()) {
        std::string error;
        // On success the parser has already moved i past what it used, hence the bare continue. On
        // failure a filled error means a bad host option, and an empty one means the argument is
        // not a host option and is tried below.
        if (parseHostOption(args, i, options, error)) continue;
        if (!error.empty()) return usageError(error);
        if ((args[i] == "--kind" || args[i] == "--timeout") && i + 1 < args.size()) {
            bool isKind = args[i] == "--kind";
            bool ok = isKind ? parseNumber(args[i + 1], 0, 5, kind) && kind == std::floor(kind)
                             : parseNumber(args[i + 1], 0, 36000, timeout);
            if (!ok) return usageError("bad value for " + args[i] + ": '" + args[i + 1] + "'");
            i += 2;
            continue;
        }
        return usageError("unknown argument '" + args[i] + "'");
    }

    // Virtual time and a fresh director come before the request, so the host's delay is counted in
    // the frames stepped below and not in real seconds.
    platform::Clock::useVirtual(1.7e9);
    platform::Director::reset();
    auto host = SubstituteHost::install(options);
    SDKUtil::setMusicEnabledSource([] { return false; });  // no music runs in the lab
    SDKUtil* sdk = SDKUtil::getInstance();
    HostAsker asker;
    // The handlers below capture this by reference, so it has to outlive the stepping loops.
    Outcome outcome;
    const auto videoKind = static_cast<VideoType>(static_cast<int>(kind));
    const int productId = kFirstCoinProductId + static_cast<int>(pack);
    if (request == "video") {
        sdk->playVideo(
            asker,
            [&](int r) {
                outcome = {true, r, 0};
            },
            videoKind);
    } else if (request == "reward") {
        sdk->hasVideo(
            asker,
            [&](int r) {
                outcome = {true, r, 0};
            },
            videoKind);
    } else {
        sdk->buyCoin(
            asker,
            [&](int coins, int r) {
                outcome = {true, r, coins};
            },
            productId);
    }

    // Rounds up, so a small timeout still gets a frame: 0.01 s is 0.6 frames and becomes 1, while
    // the default 30 s is 1800. A timeout of 0 steps no frame and sees only an answer given during
    // the request itself.
    const int timeoutFrames = static_cast<int>(std::ceil(timeout * 60));
    int frames = 0;
    // Steps until the asker hears back, or the host has nothing left to say, or time is up.
    while (!outcome.answered && host->pendingAnswers() > 0 && frames < timeoutFrames) {
        platform::Director::getInstance()->step(1.f / 60.f);
        ++frames;
    }
    // The loop above ends once no answer is pending. A host that never answers gets this second
    // wait, which ignores that count and runs to the timeout.
    if (options.mode == HostOptions::Mode::Never) {
        while (!outcome.answered && frames < timeoutFrames) {
            platform::Director::getInstance()->step(1.f / 60.f);
            ++frames;
        }
    }
    // Kept apart from "answered": the host may have no answer left to give although the asker's
    // handler was not called.
    const bool hostAnswered = options.mode != HostOptions::Mode::Never && host->pendingAnswers() == 0;

    std::string json = "{\"request\":\"" + request + "\"";
    if (request == "buy")
        json += ",\"pack\":" + std::to_string(static_cast<int>(pack)) +
                ",\"product\":" + std::to_string(productId);
    else
        json += std::string(",\"kind\":\"") + wireName(videoKind) + "\"";
    json += ",\"host\":\"" + std::string(modeName(options.mode)) + "\"";
    json += std::string(",\"answered\":") + (outcome.answered ? "true" : "false");
    // Left out without an answer, so the starting -1 cannot be taken for a result.
    if (outcome.answered) json += ",\"result\":" + std::to_string(outcome.result);
    if (outcome.answered && request == "buy") json += ",\"coins\":" + std::to_string(outcome.coins);
    json += std::string(",\"host_answered\":") + (hostAnswered ? "true" : "false");
    char seconds[32];
    // Four significant digits: 61 frames print as 1.017.
    snprintf(seconds, sizeof seconds, "%.4g", frames / 60.0);
    json += ",\"frames\":" + std::to_string(frames) + ",\"seconds\":" + seconds + "}";
    printf("%s\n", json.c_str());
    platform::Director::reset();
    return 0;
}

}  // namespace

LAB_COMMAND(host, kUsage, runHost);
