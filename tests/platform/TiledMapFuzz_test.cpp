// Damaged map files: thousands of seeded mutations of the good maps (flipped bytes, cut
// files, stray XML, huge or negative numbers, bad gids, dropped attributes) must each give
// either a whole map whose every getter is safe, or none with an error line. Run under the
// sanitizers, a crash or an out-of-range read anywhere in the reader fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineTestSupport.h"
#include "FormatMutator.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/TiledMap.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes damaged map text to a scratch folder, loads it by file name and checks the result. The
// text comes from a seeded mutation of a good fixture or from a hand-written case, and readCase
// takes it through one path: write, load, then either walk the whole map or check the error line,
// and count the outcome. The tests judge themselves by those two counters, which start at zero for
// each test because gtest builds a new fixture object. Two last tests skip readCase to look at a
// single value.
const std::vector<std::string> kXmlFragments = {
    "<",
    ">",
    "/>",
    "\"",
    "&amp;",
    "&bogus;",
    "<![CDATA[",
    "<!--",
    "-->",
    "<?xml?>",
    "<layer name=\"x\" width=\"-5\" height=\"3\"><data encoding=\"csv\">1,2</data></layer>",
    "<layer name=\"big\" width=\"100000\" height=\"100000\"><data/></layer>",
    "<layer name=\"nodata\"/>",
    "<tileset firstgid=\"-3\"/>",
    "<tileset firstgid=\"4294967295\" source=\"../../../../etc/passwd\"/>",
    "<tileset firstgid=\"1\" tilewidth=\"0\" tileheight=\"0\" spacing=\"-87\" margin=\"-1\"/>",
    "<image source=\"\" width=\"-1\" height=\"nan\"/>",
    "<data encoding=\"base64\" compression=\"zlib\">eJw=</data>",
    "<data encoding=\"base64\" compression=\"gzip\">H4sI</data>",
    "<data encoding=\"base64\">////</data>",
    "<data><tile gid=\"4294967295\"/><tile/></data>",
    "<chunk x=\"0\" y=\"0\" width=\"16\" height=\"16\"></chunk>",
    "<group><group><layer/></group></group>",
    "<objectgroup><object x=\"nan\" y=\"1e39\" gid=\"-1\" width=\"-1\"/></objectgroup>",
    "<properties><property/><property name=\"a\"/></properties>",
    " opacity=\"nan\"",
    " visible=\"-1\"",
    " infinite=\"1\"",
    " width=\"0\"",
    " tilewidth=\"-2147483648\"",
    "4294967296,",
    ",,,",
    "-1,",
    "ZQAA",
    "=",
};

std::string readFile(const fs::path& path) {
    return enginetest::readTextFile(path.string());
}
void writeFile(const fs::path& path, const std::string& text) {
    enginetest::writeTextFile(path.string(), text);
}

// Every getter a level loader or a renderer uses, over the whole map.
void walk(const TMXTiledMap* map) {
    for (const TMXLayer* layer : map->getLayers()) {
        // Comes first because the reads below trust the layer's size. Both sides are widened
        // before multiplying, so a large layer cannot overflow int. A failed ASSERT leaves only
        // walk, which is why the seed loops ask HasFatalFailure afterwards.
        ASSERT_EQ(layer->getTiles().size(), size_t(layer->getLayerWidth()) * size_t(layer->getLayerHeight()));
        // Runs from -1 through the height, and likewise for the width, so one cell beyond each
        // edge is read too: a 2x2 layer gets 16 reads.
        for (int y = -1; y <= layer->getLayerHeight(); ++y)
            for (int x = -1; x <= layer->getLayerWidth(); ++x) {
                uint32_t gid = layer->getTileGIDAt(x, y);
                // The gid may be 0 or belong to no tileset, so the lookup can give null. The next
                // line asks the layer's own tileset about the same gid, even when it belongs to
                // another one.
                if (const TMXTilesetInfo* ts = map->tilesetForGID(gid)) (void)ts->rectForGID(gid);
                if (const TMXTilesetInfo* ts = layer->getTileSet()) (void)ts->rectForGID(gid);
            }
        (void)layer->getTileGIDAt(Vec2(1e30f, -1e30f));
    }
    // Asks about gids below, at and far past the tileset's range, up to all 32 bits set. The sum
    // is unsigned so that it wraps instead of overflowing: a firstGid of -3 would give 4294967293,
    // and adding 1000 gives 997.
    for (const TMXTilesetInfo& ts : map->getTilesets())
        for (uint32_t gid :
             {0u, 1u, uint32_t(ts.firstGid), uint32_t(ts.firstGid) + 1000, 0x0FFFFFFFu, 0xFFFFFFFFu})
            (void)ts.rectForGID(gid);
    // Not every object has all these keys; an absent one must read as empty text.
    for (const TMXObjectGroup& group : map->getObjectGroups())
        for (const TMXObject& o : group.getObjects())
            for (const char* key : {"name", "type", "x", "y", "width", "height", "reward"})
                (void)o.getProperty(key);
}

class TiledMapFuzzTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_dir); }
    void TearDown() override {
        // Frees the maps a test made without readCase, before their folder goes. The error_code
        // form of remove_all keeps a failed cleanup from throwing.
        AutoreleasePool::drain();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // Writes `text` as the case's map, reads it back through the file path the game uses
    // and checks the outcome's shape.
    void readCase(const std::string& mapText, const std::string& what) {
        writeFile(m_dir / "case.tmx", mapText);
        // Starts non-empty so that a successful load has to clear it. On a refusal, a leftover
        // "stale" would fail the file name check below.
        std::string error = "stale";
        TMXTiledMap* map = TMXTiledMap::createWithError("case.tmx", error);
        if (map) {
            EXPECT_TRUE(error.empty()) << what << ": a loaded map reports '" << error << "'";
            walk(map);
            ++m_loaded;
        } else {
            EXPECT_FALSE(error.empty()) << what << ": refused without a reason";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(error.rfind("case.tmx: ", 0), 0u)
                << what << ": error does not name the file: " << error;
            ++m_refused;
        }
        // Releases the map now, so thousands of cases do not pile up in memory. The map pointer
        // must not be used after this, which is why walk runs earlier.
        AutoreleasePool::drain();
    }

    // The process id keeps test processes running at the same time out of each other's folder. It
    // is declared before m_root, whose initializer reads it.
    fs::path m_dir = fs::temp_directory_path() / ("sugary_tmx_fuzz_" + std::to_string(getpid()));
    int m_loaded = 0, m_refused = 0;

private:
    enginetest::ResourceRootOverride m_root{m_dir.string(), {}};
};

struct Source {
    const char* mapFile;      // under the fixtures
    const char* tilesetFile;  // the external tileset it names, copied beside it
};

const Source kSources[] = {
    {"tmx/encodings.tmx", "tmx/jewels.tsx"},
    {"levels/level_record.tmx", "levels/elements.tsx"},
    {"levels/fire_combo_wipe_wipe_ice.tmx", "levels/elements.tsx"},
    {"levels/level_twelve_rows.tmx", "levels/elements.tsx"},
};

}  // namespace

TEST_F(TiledMapFuzzTest, DamagedMapsGiveAWholeMapOrNoneWithAnError) {
    LogCapture quiet;  // unreadable tileset files are only noted
    const fs::path fixtures = SUGARY_FIXTURES;
    constexpr uint32_t kCasesPerSource = 1500;
    for (const Source& source : kSources) {
        std::string good = readFile(fixtures / source.mapFile);
        ASSERT_FALSE(good.empty()) << source.mapFile;
        fs::path tileset = fixtures / source.tilesetFile;
        // Three of the sources share elements.tsx, so the second copy would throw without
        // overwrite_existing.
        fs::copy_file(tileset, m_dir / tileset.filename(), fs::copy_options::overwrite_existing);
        for (uint32_t seed = 1; seed <= kCasesPerSource; ++seed) {
            enginetest::FormatMutator mutator(seed, kXmlFragments);
            std::string what;
            // Always starts from the good text, so damage does not build up from seed to seed. It
            // has its own statement because it fills `what`, which the next line puts in the
            // failure message.
            std::string damaged = mutator.mutate(good, what);
            readCase(damaged, std::string(source.mapFile) + " seed " + std::to_string(seed) + ": " + what);
            if (HasFatalFailure()) return;
        }
    }
    // The damage is mixed: some cases must still read and many must be refused, or the
    // mutations are not reaching the reader.
    EXPECT_GT(m_loaded, 100);
    // Each of the 6000 cases lands in one counter, so together the two bounds ask for 101 to 4999
    // loaded maps.
    EXPECT_GT(m_refused, 1000);
}

TEST_F(TiledMapFuzzTest, DamagedTilesetFilesNeverBreakTheMapThatNamesThem) {
    LogCapture quiet;
    const fs::path fixtures = SUGARY_FIXTURES;
    std::string map = readFile(fixtures / "tmx/encodings.tmx");
    std::string good = readFile(fixtures / "tmx/jewels.tsx");
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        enginetest::FormatMutator mutator(seed, kXmlFragments);
        std::string what;
        // The damaged tileset must be in place before readCase loads the map, which stays the good
        // one throughout.
        writeFile(m_dir / "jewels.tsx", mutator.mutate(good, what));
        readCase(map, "jewels.tsx seed " + std::to_string(seed) + ": " + what);
        if (HasFatalFailure()) return;
    }
    // The tileset only adds picture details, so the map itself always reads.
    EXPECT_EQ(m_loaded, 1000);
}

// Hand-made hostile values the random cases may miss, each in a small map.
TEST_F(TiledMapFuzzTest, HostileValuesInASmallMapAreSafe) {
    LogCapture quiet;
    auto mapWith = [](const std::string& mapAttributes, const std::string& body) {
        return "<map orientation=\"orthogonal\" " + mapAttributes + ">" + body + "</map>";
    };
    const std::string size = "width=\"2\" height=\"2\" tilewidth=\"87\" tileheight=\"87\"";
    // Four gids fill a 2x2 layer, so a case using this text is not refused for its tile count.
    const std::string csv = "<data encoding=\"csv\">1,2,3,4</data>";
    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    // Several numbers sit on an edge. 65536 by 65536 is 2^32 tiles, which wraps to 0 in 32 bits. A
    // spacing of -87 cancels the 87 pixel tile, leaving a step of 0 to divide by. 2147483649 is
    // gid 1 with the top flip bit set, while 4294967296 no longer fits 32 bits and must be
    // refused, not wrapped to 0.
    const Case cases[] = {
        {"negative map size", mapWith("width=\"-2\" height=\"2\"", ""), false},
        {"map size over the tile cap", mapWith("width=\"65536\" height=\"65536\"", ""), false},
        {"missing map size", mapWith("tilewidth=\"87\"", ""), false},
        {"negative layer size",
         mapWith(size, "<layer name=\"a\" width=\"-2\" height=\"-2\">" + csv + "</layer>"), false},
        {"tileset with zero step between tiles",
         mapWith(size,
                 "<tileset firstgid=\"1\" tilewidth=\"87\" tileheight=\"87\" spacing=\"-87\"><image "
                 "source=\"t.png\" width=\"870\" height=\"870\"/></tileset><layer name=\"a\">" +
                     csv + "</layer>"),
         true},
        {"tileset with negative tile size",
         mapWith(size,
                 "<tileset firstgid=\"1\" tilewidth=\"-87\" tileheight=\"-87\" margin=\"-5\"><image "
                 "source=\"t.png\" width=\"-870\" height=\"870\"/></tileset><layer name=\"a\">" +
                     csv + "</layer>"),
         true},
        {"not-a-number opacity", mapWith(size, "<layer name=\"a\" opacity=\"nan\">" + csv + "</layer>"),
         true},
        {"gids at the top of the range",
         mapWith(size,
                 "<tileset firstgid=\"1\" tilewidth=\"87\" tileheight=\"87\" columns=\"10\"/><layer "
                 "name=\"a\"><data encoding=\"csv\">4294967295,268435455,2147483649,0</data></layer>"),
         true},
        {"gid beyond 32 bits",
         mapWith(size, "<layer name=\"a\"><data encoding=\"csv\">4294967296,0,0,0</data></layer>"), false},
        {"tile elements without gids",
         mapWith(size, "<layer name=\"a\"><data><tile/><tile/><tile/><tile/></data></layer>"), true},
        {"object with absurd numbers",
         mapWith(
             size,
             "<objectgroup name=\"o\"><object x=\"nan\" y=\"1e39\" width=\"-1\" gid=\"-1\"/></objectgroup>"),
         true},
        {"tileset file outside the folder",
         mapWith(size, "<tileset firstgid=\"1\" source=\"../../../../../nowhere.tsx\"/><layer name=\"a\">" +
                           csv + "</layer>"),
         true},
    };
    for (const Case& c : cases) {
        // readCase returns nothing, so the outcome is read from whether the loaded counter moved.
        const int loadedBefore = m_loaded;
        readCase(c.text, c.what);
        EXPECT_EQ(m_loaded > loadedBefore, c.loads) << c.what;
    }
}

// NaN fails every ordered comparison, so it can slip through a range clamp, and converting it to
// an integer is undefined in C++. The expected result is full opacity, 255.
TEST_F(TiledMapFuzzTest, NotANumberOpacityReadsAsOpaque) {
    writeFile(
        m_dir / "case.tmx",
        "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><layer name=\"a\" opacity=\"nan\">"
        "<data encoding=\"csv\">0</data></layer></map>");
    std::string error;
    TMXTiledMap* map = TMXTiledMap::createWithError("case.tmx", error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->getLayer("a")->getOpacity(), 255);
}

// Fills the tileset by hand, without a file, to reach rectForGID directly. Gid 2 is the second
// tile, and a step of 87 - 87 = 0 leaves no columns to place it in.
TEST_F(TiledMapFuzzTest, TilesetWithoutAStepBetweenTilesHasNoTileRectangles) {
    TMXTilesetInfo info;
    info.firstGid = 1;
    info.tileSize = Size(87, 87);
    info.spacing = -87;
    info.imageSize = Size(870, 870);
    EXPECT_EQ(info.rectForGID(2).size.width, 0);
    // Cleared so that the negative tile width is the only bad value in the second check.
    info.spacing = 0;
    info.tileSize = Size(-87, 87);
    EXPECT_EQ(info.rectForGID(2).size.width, 0);
}
