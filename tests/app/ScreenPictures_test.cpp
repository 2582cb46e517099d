// `sugary --offscreen --script FILE --shots DIR`: the scripts under tests/scripts picture
// every screen of the first loop and the map of a player at level 150, each a full 512 by
// 911 picture, and no two alike (every step really changed the screen).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/LabRun.h"
#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Ends in a slash, so a script's file name can be appended to it directly.
const std::string kScripts = std::string(SUGARY_FIXTURES) + "/../scripts/";

// Returns an empty pointer when the file cannot be read or converted. The conversion to RGBA32
// fixes four bytes a pixel in the order red, green, blue, alpha, which meanDifference relies on.
Surface load(const std::string& path) {
    Surface out{nullptr, SDL_FreeSurface};
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
        out.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
    return out;
}

// Mean difference of the colour channels, 0 to 255.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found by pitch, because a surface may pad its rows beyond width times four
        // bytes.
        const Uint8* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        // `x` counts bytes, not pixels; the byte with remainder 3 is alpha and is left out.
        for (int x = 0; x < a->w * 4; ++x)
            if (x % 4 != 3) sum += std::abs(pa[x] - pb[x]);
    }
    return sum / (a->w * a->h * 3.0);
}

class ScreenPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        IMG_Init(IMG_INIT_PNG);
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/sugary-screens-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The fixed seed keeps runs comparable. The exit code is left for the caller to check.
    apptest::GameRun shots(const std::string& script, const std::string& store) {
        return apptest::runGame("--offscreen --seed 1 --script '" + kScripts + script + "' --shots '" +
                                folder + "' --store '" + store + "'");
    }
    // A missing picture is a non-fatal failure, so one run can report several; the caller must
    // test the result for null before using it.
    Surface picture(const std::string& name) {
        Surface s = load(folder + "/" + name + ".png");
        EXPECT_TRUE(s) << name << ".png was not written";
        if (s) {
            EXPECT_EQ(s->w, 512) << name;
            EXPECT_EQ(s->h, 911) << name;
        }
        return s;
    }
    // A store at `store` whose newest level is `level`, made by `sugary-lab save`.
    void makeStore(const std::string& store, int level) {
        const std::string at = " --store " + testsupport::shellQuoted(store);
        testsupport::LabRun made = testsupport::runLab("save init" + at);
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(made.exitCode, 0) << made.err;
        made = testsupport::runLab("save set AvailableLevelIndex " + std::to_string(level) + at);
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
    // Every picture named is there, full size, and no two of them look alike.
    void expectEachDiffers(const std::vector<std::string>& names) {
        std::vector<Surface> pictures;
        for (const std::string& n : names) pictures.push_back(picture(n));
        for (size_t i = 0; i < names.size(); ++i) {
            // Starting at i + 1 compares each pair once and no picture with itself: seven names
            // make 21 pairs.
            for (size_t j = i + 1; j < names.size(); ++j) {
                // picture() has already reported the missing one.
                if (!pictures[i] || !pictures[j]) continue;
                // If only a tenth of the picture changes, its channels must differ there by more
                // than 20 on average to pass.
                EXPECT_GT(meanDifference(pictures[i].get(), pictures[j].get()), 2.0)
                    << names[i] << " and " << names[j] << " look the same";
            }
        }
    }

    std::string folder;
};

TEST_F(ScreenPicturesTest, EachScreenOfTheFirstLoopAndTheMapAtLevel150HasItsOwnPicture) {
    apptest::GameRun loop = shots("screens.script", folder + "/fresh.db");
    ASSERT_EQ(loop.exitCode, 0) << loop.err;

    const std::string store = folder + "/level150.db";
    ASSERT_NO_FATAL_FAILURE(makeStore(store, 150));
    apptest::GameRun late = shots("map_at_level_150.script", store);
    ASSERT_EQ(late.exitCode, 0) << late.err;
    EXPECT_NE(late.out.find("\"level\":150"), std::string::npos) << late.out;

    // Both runs wrote into the same folder, so this compares the pictures of one run with those of
    // the other as well.
    expectEachDiffers({"loading", "map_level1", "intro", "play", "complete", "map_level2", "map_level150"});
}

TEST_F(ScreenPicturesTest, EachDailyRewardDialogHasItsOwnPicture) {
    const std::string store = folder + "/level7.db";
    ASSERT_NO_FATAL_FAILURE(makeStore(store, 7));
    apptest::GameRun run = shots("daily_dialogs.script", store);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    expectEachDiffers({"daily_map", "daily_signin", "daily_gift", "daily_quests", "daily_stars"});
}

TEST_F(ScreenPicturesTest, LevelOnesTutorialStepsHaveTheirOwnPictures) {
    apptest::GameRun run = shots("level1_tutorial.script", folder + "/fresh.db");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Surface first = picture("tutorial_step1"), second = picture("tutorial_step2");
    ASSERT_TRUE(first && second);
    // The bar is 1.0 here, half that of expectEachDiffers, so a smaller change between the two
    // steps is enough.
    EXPECT_GT(meanDifference(first.get(), second.get()), 1.0) << "the hand step clears its cells";
}

}  // namespace
