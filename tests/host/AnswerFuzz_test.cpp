// Thousands of random and mutated answer texts through the native entry: none may crash,
// and every one that reaches a handler ends in exactly one result call. Seeded, so a
// failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "HostTestSupport.h"
#include "host/CPPNativeCallHandler.h"
#include "host/SDKUtil.h"
#include "host/SubstituteHost.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {

using hosttest::BridgeTest;

// Stands in for the facade and adds every kind of result to one counter, so a test can compare the
// counter before and after an answer without caring which handler took it.
class CountingApi : public SDKApi {
public:
    void getVideoResult(const std::string&, int) override { ++results; }
    void getBuyResult(int, int) override { ++results; }
    void getRewardResult(const std::string&, int) override { ++results; }
    int results = 0;
};

// Well-formed starting texts for the mutations. The two raw ones add what the built ones lack: an
// escaped accent and a surrogate pair in a string sku, and the lowest and highest 32-bit integers
// as result code and sku.
std::vector<std::string> seeds() {
    return {
        SubstituteHost::answerText("VideoCallBack", 1, "video_coin", 0, false),
        SubstituteHost::answerText("hasReward", 0, "video_spin", 0, false),
        SubstituteHost::answerText("BuyCallBack", 1, "", 1003, true),
        R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":1,"sku":"\u00e9\ud83d\ude00"}}})",
        R"({"to_group":"Ads_Group","calling_method_name":"BuyCallBack","calling_method_params":{"BuyCallBack":{"resultCode":-2147483648,"sku":2147483647}}})",
    };
}

std::string mutate(std::string text, std::mt19937& rng) {
    // Fragments of JSON syntax and of the answers' own words, so that an insertion can disturb
    // structure, escapes, numbers or names. The zero byte is built with a count because a plain
    // "\0" literal would convert to an empty string.
    static const std::string pieces[] = {"{",
                                         "}",
                                         "[",
                                         "]",
                                         "\"",
                                         ":",
                                         ",",
                                         "\\",
                                         "\\u",
                                         "\\ud800",
                                         "null",
                                         "1e999",
                                         "-0",
                                         std::string(1, '\0'),
                                         "\xff",
                                         "\xc3",
                                         "VideoCallBack",
                                         "BuyCallBack",
                                         "hasReward",
                                         "Ads_Group",
                                         "resultCode",
                                         "sku",
                                         "calling_method_params"};
    int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the length: inserting or cutting there is valid, while erasing
        // and overwriting check for it first. With 10 characters it runs from 0 to 10; text
        // emptied by an earlier edit gives 0.
        size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 4) {
            case 0:
                if (!text.empty() && at < text.size()) text.erase(at, 1 + rng() % 4);
                break;
            case 1:
                text.insert(at, pieces[rng() % std::size(pieces)]);
                break;
            case 2:
                if (at < text.size()) text[at] = static_cast<char>(rng() & 0xFF);
                break;
            case 3:
                // Keeps only what precedes the position: 0 leaves an empty text for the next
                // edits, the full length changes nothing.
                text = text.substr(0, at);
                break;
        }
    }
    return text;
}

// Length is 0 to 63, so the empty answer is among those tried, as are zero bytes and invalid
// UTF-8.
std::string randomText(std::mt19937& rng) {
    std::string text(rng() % 64, '\0');
    for (char& c : text) c = static_cast<char>(rng() & 0xFF);
    return text;
}

class AnswerFuzzTest : public BridgeTest {};

TEST_F(AnswerFuzzTest, RandomAndMutatedAnswersNeverCrashAndEachHandledOneEndsInOneResult) {
    CountingApi api;
    platform::LogCapture quiet;  // thousands of parse errors stay out of the output
    // The engine's sequence is fixed by the C++ standard and the draws use plain remainders, not
    // library distributions, so the same texts come up with any standard library.
    std::mt19937 rng(20261222);
    const auto base = seeds();
    int handled = 0;
    for (int round = 0; round < 6000; ++round) {
        // Every fifth round is pure noise, 1200 of the 6000; the other 4800 start from a valid
        // answer and so can get past the parser.
        std::string text = round % 5 == 0 ? randomText(rng) : mutate(base[rng() % base.size()], rng);
        int before = api.results;
        CPPNativeCallHandler(text);
        int delta = api.results - before;
        // A mutated text may rightly produce no result, so only more than one is an error here.
        EXPECT_LE(delta, 1) << text;
        handled += delta;
    }
    // The mutations keep enough answers intact for the handlers to be exercised.
    EXPECT_GT(handled, 100);
}

TEST_F(AnswerFuzzTest, TheFacadeSurvivesTheSameStreamWithScreensComingAndGoing) {
    platform::KeyValueStore::useMemoryBackend();
    SDKUtil::setMusicEnabledSource([] { return false; });
    SDKUtil sdk;
    platform::LogCapture quiet;
    std::mt19937 rng(7);
    const auto base = seeds();
    // Declared after the facade, so it is destroyed first at the end of the test, as when a screen
    // closes while the facade lives on.
    auto asker = std::make_unique<HostAsker>();
    int heard = 0;
    for (int round = 0; round < 3000; ++round) {
        switch (rng() % 4) {
            case 0:
                sdk.playVideo(
                    *asker, [&](int) { ++heard; }, static_cast<VideoType>(rng() % 6));
                break;
            case 1:
                sdk.buyCoin(
                    *asker, [&](int, int) { ++heard; }, 1000 + static_cast<int>(rng() % 8));
                break;
            case 2:
                // The previous asker is destroyed here, possibly with requests still waiting, so
                // later answers can arrive for a screen that is gone.
                asker = std::make_unique<HostAsker>();
                break;
            default:
                break;
        }
        // Even rounds send a seed unchanged, so requests made above have a real chance of being
        // answered; odd rounds send a mutated one.
        CPPNativeCallHandler(round % 2 ? mutate(base[rng() % base.size()], rng) : base[rng() % base.size()]);
    }
    SDKUtil::setMusicEnabledSource({});
    EXPECT_GT(heard, 0);
}

}  // namespace
