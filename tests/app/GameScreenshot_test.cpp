// The game run offscreen draws the board where the play screen puts it: each piece's colour
// in its own cell with row 0 at the bottom, the background through a hole, ice and covers
// in their cells; a scripted swap changes the picture; and the command line says clearly
// what it needs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameRun.h"
#include "platform/GemPalette.h"

namespace {

using apptest::runGame;

// The play screen shows the board at 0.6329114 of its size, its centre at (256, 355.5).
constexpr float kBoardScale = 0.6329114f;
constexpr float kCell = 87;

struct Shot {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s{nullptr, SDL_FreeSurface};

    // Average colour of a 5 by 5 patch around a design point (y up).
    SDL_Color at(float x, float y) const {
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                int px = int(x) + dx, py = int(911 - y) + dy;
                Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch)[px];
                Uint8 r, g, b, a;
                SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                sum[0] += r, sum[1] += g, sum[2] += b, ++n;
            }
        }
        return {Uint8(sum[0] / n), Uint8(sum[1] / n), Uint8(sum[2] / n), 255};
    }
};

Shot loadShot(const std::string& path) {
    Shot shot;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) {
        shot.s.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
    return shot;
}

// A point of a square board of `tiles` cells a side, in design units: (fx, fy) is a place in
// the cell in board units from its bottom-left corner.
SDL_FPoint boardPoint(int tiles, int col, int row, float fx, float fy) {
    float half = tiles * kCell * kBoardScale / 2;
    return {256 - half + (col * kCell + fx) * kBoardScale, 355.5f - half + (row * kCell + fy) * kBoardScale};
}

// Which of the six piece colours a pixel is nearest to.
int nearestGem(SDL_Color c) {
    int best = -1;
    long bestDistance = 1L << 40;
    for (int i = 0; i < 6; ++i) {
        platform::Gem g = platform::gemColour(i);
        long d =
            long(c.r - g.r) * (c.r - g.r) + long(c.g - g.g) * (c.g - g.g) + long(c.b - g.b) * (c.b - g.b);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

long distance(SDL_Color a, SDL_Color b) {
    return std::labs(a.r - b.r) + std::labs(a.g - b.g) + std::labs(a.b - b.b);
}

std::string fixtureLevel(const char* name) {
    return std::string(SUGARY_FIXTURES) + "/../app/fixtures/" + name;
}

class GameScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

// five_by_five.tmx, board rows from the bottom (0 is a hole), ids 1 red .. 6 purple:
//   row 4: 5 1 2 3 4
//   row 3: 6 5 1 2 3    ice on (3, 3)
//   row 2: 2 3 - 5 6
//   row 1: 4 6 3 1 2    a cover under (1, 1)
//   row 0: 1 2 4 6 5
TEST_F(GameScreenshotTest, FixtureBoardShowsEachPieceInItsCellWithRowZeroAtTheBottom) {
    std::string png = apptest::tempPng("board.png");
    auto run = runGame("--offscreen --frames 2 --seed 3 --board '" + fixtureLevel("five_by_five.tmx") +
                       "' --screenshot '" + png + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Shot shot = loadShot(png);
    ASSERT_TRUE(shot.s) << IMG_GetError();
    ASSERT_EQ(shot.s->w, 512);
    ASSERT_EQ(shot.s->h, 911);

    const int ids[5][5] = {
        {1, 2, 4, 6, 5}, {4, 6, 3, 1, 2}, {2, 3, 0, 5, 6}, {6, 5, 1, 2, 3}, {5, 1, 2, 3, 4}};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (ids[row][col] == 0 || (col == 3 && row == 3)) continue;  // the hole; the iced cell
            SDL_FPoint p = boardPoint(5, col, row, 43.5f, 43.5f);
            EXPECT_EQ(nearestGem(shot.at(p.x, p.y)), ids[row][col] - 1) << "cell " << col << "," << row;
        }
    }

    SDL_FPoint plainCorner = boardPoint(5, 0, 0, 10, 10);
    SDL_Color plain = shot.at(plainCorner.x, plainCorner.y);
    SDL_FPoint outside = boardPoint(5, 0, 0, -60, 43.5f);
    SDL_Color background = shot.at(outside.x, outside.y);
    SDL_FPoint hole = boardPoint(5, 2, 2, 43.5f, 43.5f);
    EXPECT_LT(distance(shot.at(hole.x, hole.y), background), 12) << "a hole shows the background";
    EXPECT_GT(distance(plain, background), 40) << "a playable cell has its own backdrop";

    SDL_FPoint coverCorner = boardPoint(5, 1, 1, 10, 10);
    SDL_Color cover = shot.at(coverCorner.x, coverCorner.y);
    EXPECT_GT(cover.r, 200) << "the pink cover shows around its piece";
    EXPECT_GT(distance(cover, plain), 150);

    SDL_FPoint iceCorner = boardPoint(5, 3, 3, 10, 10);
    SDL_Color ice = shot.at(iceCorner.x, iceCorner.y);
    EXPECT_GT(ice.b, plain.b + 30) << "ice brightens its cell";
    EXPECT_GT(ice.g, plain.g + 30);
    SDL_FPoint icedPiece = boardPoint(5, 3, 3, 43.5f, 43.5f), bareOrange = boardPoint(5, 3, 4, 43.5f, 43.5f);
    EXPECT_GT(shot.at(icedPiece.x, icedPiece.y).b, shot.at(bareOrange.x, bareOrange.y).b + 40)
        << "the iced orange piece looks frosted";
}

// drag_line.tmx: the bottom row is 1 1 2 1 3; moving the 2 right lines up the three 1s.
TEST_F(GameScreenshotTest, ScriptedSwapPlaysAndShowsTheNewBoard) {
    std::string before = apptest::tempPng("before.png"), after = apptest::tempPng("after.png");
    std::string level = " --board '" + fixtureLevel("drag_line.tmx") + "'";
    ASSERT_EQ(
        runGame("--offscreen --frames 120 --seed 3" + level + " --screenshot '" + before + "'").exitCode, 0);
    auto run =
        runGame("--offscreen --frames 120 --seed 3 --swap 2,0,4" + level + " --screenshot '" + after + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Shot a = loadShot(before), b = loadShot(after);
    ASSERT_TRUE(a.s && b.s);
    SDL_FPoint moved = boardPoint(5, 3, 0, 43.5f, 43.5f), fell = boardPoint(5, 0, 0, 43.5f, 43.5f);
    EXPECT_EQ(nearestGem(a.at(moved.x, moved.y)), 0) << "before: a red piece";
    EXPECT_EQ(nearestGem(b.at(moved.x, moved.y)), 1) << "after: the orange piece moved in";
    EXPECT_EQ(nearestGem(b.at(fell.x, fell.y)), 3)
        << "after: the green piece above fell into the cleared cell";
}

// With no level the game starts as the phone game does: the loading scene stands for its
// 121 frames (the same dark ground at frame 30 and 100), then the map flips in.
TEST_F(GameScreenshotTest, WithNoLevelTheGameStartsAtTheLoadingSceneAndThenShowsTheMap) {
    auto shotAfter = [](int frames) {
        std::string png = apptest::tempPng("start-" + std::to_string(frames) + ".png");
        auto run = runGame("--offscreen --seed 1 --store '" + png + ".db' --frames " +
                           std::to_string(frames) + " --screenshot '" + png + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return loadShot(png);
    };
    Shot early = shotAfter(30), late = shotAfter(100), map = shotAfter(200);
    ASSERT_TRUE(early.s && late.s && map.s);
    for (SDL_FPoint p : {SDL_FPoint{20, 300}, SDL_FPoint{490, 880}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_LT(distance(early.at(p.x, p.y), late.at(p.x, p.y)), 12) << "still loading at frame 100";
        EXPECT_GT(distance(early.at(p.x, p.y), map.at(p.x, p.y)), 60) << "the map by frame 200";
    }
}

// eleven_wide.tmx (rows listed in the file): at the play screen's scale its 957 units would
// be 606 wide and lose a column at each side, so the board is scaled to the screen's width
// less 8 units a side, centred as before.
TEST_F(GameScreenshotTest, AnElevenWideBoardIsScaledToFitTheScreen) {
    std::string png = apptest::tempPng("eleven_wide.png");
    auto run = runGame("--offscreen --frames 2 --seed 3 --board '" + fixtureLevel("eleven_wide.tmx") +
                       "' --screenshot '" + png + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Shot shot = loadShot(png);
    ASSERT_TRUE(shot.s) << IMG_GetError();
    const float scale = (512 - 16) / (11 * kCell);
    auto centreOf = [&](int col, int row) {
        return SDL_FPoint{8 + (col * kCell + 43.5f) * scale,
                          355.5f + (row * kCell + 43.5f - 1.5f * kCell) * scale};
    };
    const int ids[3][11] = {{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2},
                            {4, 5, 6, 4, 5, 6, 4, 5, 6, 4, 5},
                            {2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 11; ++col) {
            SDL_FPoint p = centreOf(col, row);
            EXPECT_EQ(nearestGem(shot.at(p.x, p.y)), ids[row][col] - 1) << "cell " << col << "," << row;
        }
    // Just outside the first and last columns lies the background.
    for (float x : {3.f, 508.f}) {
        SCOPED_TRACE(x);
        EXPECT_LT(distance(shot.at(x, centreOf(0, 1).y), {74, 46, 112, 255}), 12);
    }
}

TEST(GameCommandLine, AnswersClearlyForEachKindOfStart) {
    struct Case {
        const char* args;
        const char* env;
        bool succeeds;
        const char* mustSay;  // in the output (help) or the error
    };
    const Case cases[] = {
        {"--help", "", true, "--offscreen"},
        {"--help", "", true, "--host"},
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", false, "--offscreen"},
        {"--swap 2,0,9 --offscreen --frames 1", "", false, "--swap"},
        {"--frames many --offscreen", "", false, "--frames"},
        {"--offscreen", "", false, "--frames"},
        {"--level 9999 --offscreen --frames 1", "", false, "9999"},
        {"--level /no/such/level.tmx --offscreen --frames 1", "", false, "/no/such/level.tmx"},
        {"--host maybe --offscreen --frames 1", "", false, "--host"},
        {"--bogus", "", false, "--bogus"},
        {"--level-number 0 --offscreen --frames 1", "", false, "--level-number"},
        {"--boss --offscreen --frames 1", "", false, "--level"},
        {"--level 35 --booster 9,1,1 --offscreen --frames 1", "", false, "--booster"},
        {"--level 35 --hold-booster 0 --offscreen --frames 1", "", false, "--hold-booster"},
        {"--help", "", true, "--boss"},
        // A swap off the board's pieces is refused, said, and play goes on, as in the lab.
        {"--level 1 --swap 0,0,2 --offscreen --frames 1", "", true, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto run = runGame(c.args, c.env);
        EXPECT_EQ(run.exitCode == 0, c.succeeds) << run.err;
        const std::string said = run.out + run.err;
        EXPECT_NE(said.find(c.mustSay), std::string::npos) << said;
        if (!c.succeeds) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        }
    }
}

}  // namespace
