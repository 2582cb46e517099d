// Reading Tiled maps: encodings, tilesets, properties, object groups and broken files.
#include "platform/TiledMap.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../support/LabRun.h"
#include "EngineTestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// Loads known maps and compares what comes out with fixed values, then checks that broken or
// oversized ones are refused with one line that starts with the file's name. Fixture files are
// opened by names relative to the overridden resource root, and open() holds the map so the test
// can keep raw pointers to its layers and objects. Other cases pass XML text straight to
// createWithXML. For the size limits, zeroLayersMap builds small files that inflate to a great
// deal, and the last test hands one to the lab program as a separate process.
class TiledMapTest : public ::testing::Test {
protected:
    // Drops the pool's reference only; m_keep still holds its map until the fixture object is
    // destroyed.
    void TearDown() override { AutoreleasePool::drain(); }
    // The map held for the test's life (create() hands it to the autorelease pool).
    TMXTiledMap* open(const std::string& file) {
        std::string error;
        TMXTiledMap* map = TMXTiledMap::createWithError(file, error);
        // An ASSERT cannot be used in a function that returns a value, so a failed load is noted
        // here and null is returned. Each caller therefore checks the pointer again before using
        // it.
        EXPECT_NE(map, nullptr) << error;
        // Holds one map at a time: a second open() in the same test gives up the hold on the
        // first.
        m_keep = map;
        return map;
    }

private:
    enginetest::ResourceRootOverride m_root{SUGARY_FIXTURES, {}};
    RefPtr<TMXTiledMap> m_keep;
};

// The fixture's "jewels" layer: four by three, row 0 at the top, one tile flipped.
const std::vector<uint32_t> kJewelGids = {101, 102, 0, 103, 0, 0, 104, 0, 102, 0, 0, 101};

}  // namespace

// The four layers hold one picture stored four ways, so they share one expected list. A cell's
// place in that list is y * 4 + x: (2, 1) is entry 6, gid 104, and the flipped tile at (0, 2) is
// entry 8, which must read as 102 without its flag bits.
TEST_F(TiledMapTest, EveryEncodingGivesTheSameGidsWithFlipBitsMasked) {
    TMXTiledMap* map = open("tmx/encodings.tmx");
    ASSERT_NE(map, nullptr);
    for (const char* name : {"jewels", "jewels_base64", "jewels_zlib", "jewels_gzip"}) {
        SCOPED_TRACE(name);
        TMXLayer* layer = map->getLayer(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLayerSize(), Size(4, 3));
        EXPECT_EQ(layer->getTiles(), kJewelGids);
        EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 0)), 103u) << "x is the column, y the row from the top";
        EXPECT_EQ(layer->getTileGIDAt(2, 1), 104u);
        EXPECT_EQ(layer->getTileGIDAt(0, 2), 102u) << "flipped tile keeps its gid";
        EXPECT_EQ(layer->getTileGIDAt(4, 0), 0u) << "outside the layer reads as empty";
        EXPECT_EQ(layer->getTileGIDAt(-1, 0), 0u);
    }
}

TEST_F(TiledMapTest, LayerKnowsTheFirstGidOfItsOwnTileset) {
    TMXTiledMap* map = open("tmx/encodings.tmx");
    ASSERT_NE(map, nullptr);
    struct Case {
        const char* layer;
        int firstGid;
        const char* tileset;
    };
    // The last case lies inside a group in the file, yet is found by its plain name like the
    // others.
    for (Case c : {Case{"blocks", 1, "blocks"}, Case{"jewels", 101, "jewels"},
                   Case{"jewels_gzip", 101, "jewels"}, Case{"inside_group", 1, "blocks"}}) {
        SCOPED_TRACE(c.layer);
        TMXLayer* layer = map->getLayer(c.layer);
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getTileSet(), nullptr);
        EXPECT_EQ(layer->getTileSet()->firstGid, c.firstGid);
        EXPECT_EQ(layer->getTileSet()->name, c.tileset);
    }
    // The game's cell value is gid - firstgid + 1: the first jewel tile means element 1.
    TMXLayer* jewels = map->getLayer("jewels");
    // 101 - 101 + 1 = 1. The cast keeps the sum signed: an empty cell would give -100 instead of
    // wrapping to a huge unsigned number.
    EXPECT_EQ(int(jewels->getTileGIDAt(0, 0)) - jewels->getTileSet()->firstGid + 1, 1);
}

TEST_F(TiledMapTest, ExternalTilesetGivesARendererItsPictureAndTileRectangles) {
    TMXTiledMap* map = open("tmx/encodings.tmx");
    ASSERT_NE(map, nullptr);
    const TMXTilesetInfo* jewels = map->getLayer("jewels")->getTileSet();
    EXPECT_EQ(jewels->imagePath, "tiles/jewels.png") << "relative to the tileset file, under the root";
    EXPECT_EQ(map->getLayer("blocks")->getTileSet()->imagePath, "tiles/blocks.png");
    EXPECT_EQ(jewels->tileSize, Size(87, 87));
    struct Case {
        uint32_t gid;
        Rect rect;
    };
    // margin 1, spacing 2, eight columns
    for (Case c : {Case{101, Rect(1, 1, 87, 87)}, Case{102, Rect(90, 1, 87, 87)},
                   Case{109, Rect(1, 90, 87, 87)}, Case{100, Rect()}, Case{181, Rect()}}) {
        SCOPED_TRACE(c.gid);
        // Tiles are 87 + 2 = 89 pixels apart after the margin of 1. Gid 102 is index 1, so x is 1
        // + 89 = 90. Gid 109 is index 8, the first tile of the second row of eight, so y is 90.
        // Gid 100 comes before the first tile and 181, index 80, after the last; both give an
        // empty rectangle.
        Rect r = jewels->rectForGID(c.gid);
        EXPECT_EQ(r.origin, c.rect.origin);
        EXPECT_EQ(r.size, c.rect.size);
    }
    // A gid belongs to the tileset with the highest first gid not above it, so 100 still falls to
    // "blocks" and 101 starts "jewels". Gid 0 means an empty cell and has no tileset.
    EXPECT_EQ(map->tilesetForGID(100)->firstGid, 1);
    EXPECT_EQ(map->tilesetForGID(101)->firstGid, 101);
    EXPECT_EQ(map->tilesetForGID(0), nullptr);
}

TEST_F(TiledMapTest, MapPropertiesAndSizesReadAsText) {
    TMXTiledMap* map = open("tmx/encodings.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(87, 87));
    EXPECT_EQ(map->getContentSize(), Size(4 * 87, 3 * 87));
    EXPECT_EQ(map->getProperty("moves"), "20");
    EXPECT_EQ(map->getProperty("ColorProbability"), "30,30,30,10");
    EXPECT_EQ(map->getProperty("fall_point"), "0,10;3,9");
    // "bg" is present with empty text, while "boss_mode" is absent. getProperty returns the same
    // empty text for both, so only hasProperty tells them apart.
    EXPECT_TRUE(map->hasProperty("bg"));
    EXPECT_EQ(map->getProperty("bg"), "");
    EXPECT_FALSE(map->hasProperty("boss_mode"));
    EXPECT_EQ(map->getProperty("boss_mode"), "") << "an absent property reads as empty text";
    EXPECT_EQ(map->getLayer("channels"), nullptr);
}

TEST_F(TiledMapTest, LayersAreNamedChildNodesKeepingTheirVisibility) {
    TMXTiledMap* map = open("tmx/encodings.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildByName("jewels"), map->getLayer("jewels"));
    EXPECT_TRUE(map->getLayer("jewels")->isVisible());
    EXPECT_FALSE(map->getLayer("inside_group")->isVisible()) << "hidden in the editor";
    // The six are "blocks", the four "jewels" forms and "inside_group", so a grouped layer joins
    // the same flat list. This is an ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(map->getLayers().size(), 6u);
    EXPECT_EQ(map->getLayers().front()->getLayerName(), "blocks") << "file order";
}

TEST_F(TiledMapTest, ObjectGroupsGiveObjectsWithPositionsYUpAndProperties) {
    TMXTiledMap* map = open("tmx/encodings.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getObjectGroup("nothing"), nullptr);
    const TMXObjectGroup* level = map->getObjectGroup("level");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->getObjects().size(), 3u);
    EXPECT_EQ(level->getObject("7"), nullptr);

    // The map is 261 pixels tall; Tiled's y is the top edge (bottom edge for tile objects).
    struct Case {
        const char* name;
        const char* x;
        const char* y;
        const char* type;
    };
    // Positions are compared as text, so their form counts too: "100" without decimals, "50.5"
    // with one. With y pointing up, 261 is the top of the map and 0 its bottom, and -26 puts the
    // first object's lower edge below the map. The tile object has no type, which reads as empty
    // text.
    for (Case c :
         {Case{"1", "100", "-26", "1"}, Case{"2", "50.5", "261", "2"}, Case{"tile", "10", "0", ""}}) {
        SCOPED_TRACE(c.name);
        const TMXObject* o = level->getObject(c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->getProperty("x"), c.x);
        EXPECT_EQ(o->getProperty("y"), c.y);
        EXPECT_EQ(o->getProperty("type"), c.type);
    }
    const TMXObject* first = level->getObject("1");
    EXPECT_EQ(first->getProperty("reward"), "coins");
    EXPECT_EQ(first->getProperty("width"), "87");
    EXPECT_EQ(first->getProperty("absent"), "");
    EXPECT_FALSE(first->hasProperty("absent"));
    EXPECT_EQ(level->getObject("2")->getProperty("note"), "two\nlines");
    EXPECT_EQ(level->getObject("tile")->gid, 101u);
}

TEST_F(TiledMapTest, BrokenOrMissingFilesGiveNoneAndOneClearLine) {
    struct Case {
        const char* file;
        const char* message;
    };
    // Each message is only a part of the line, so the XML case does not depend on the line and
    // column the parser reports. In the count case, 2 by 2 needs 4 tiles and the file gives 3.
    for (Case c : {Case{"tmx/no_such_map.tmx", "tmx/no_such_map.tmx: file not found"},
                   Case{"tmx/truncated.tmx", "XML error at line"},
                   Case{"tmx/bad_base64.tmx", "layer 'jewels': bad base64 data"},
                   Case{"tmx/bad_zlib.tmx", "layer 'jewels': inflate failed"},
                   Case{"tmx/wrong_count.tmx", "layer 'jewels': 3 tiles for a 2x2 layer (expected 4)"},
                   Case{"tmx/unknown_encoding.tmx", "layer 'jewels': unknown encoding 'base85'"}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_EQ(TMXTiledMap::createWithError(c.file, error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(error.rfind(c.file, 0), 0u) << "names the file first: " << error;

        // Started after the first load, so what it captures comes from create(), which has no
        // error argument and must log the same reason.
        LogCapture log;
        EXPECT_EQ(TMXTiledMap::create(c.file), nullptr);
        EXPECT_TRUE(log.contains(c.message));
    }
}

TEST_F(TiledMapTest, CsvWithGarbageOrOversizedLayersIsRefused) {
    struct Case {
        const char* name;
        std::string layer;
        const char* message;
    };
    // Left open on purpose: each case adds its layer and the closing tag. The map is 2 by 1, so a
    // layer of that size needs exactly two gids.
    const std::string head =
        R"(<map width="2" height="1" tilewidth="8" tileheight="8"><tileset firstgid="1" name="t"/>)";
    for (
        const Case& c : {
            Case{"letters", R"(<layer name="a" width="2" height="1"><data encoding="csv">1,x</data></layer>)",
                 "bad csv value 'x'"},
            Case{"too many",
                 R"(<layer name="a" width="2" height="1"><data encoding="csv">1,2,3</data></layer>)",
                 "3 tiles"},
            Case{"huge",
                 R"(<layer name="a" width="100000" height="100000"><data encoding="csv"></data></layer>)",
                 "bad size"},
            Case{"no data", R"(<layer name="a" width="2" height="1"></layer>)", "no <data>"},
            Case{
                "zstd",
                R"(<layer name="a" width="2" height="1"><data encoding="base64" compression="zstd">AAAA</data></layer>)",
                "unknown compression 'zstd'"},
        }) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The name passed in is just a label for messages; the XML comes from the string.
        EXPECT_EQ(TMXTiledMap::createWithXML(head + c.layer + "</map>", "inline.tmx", error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // Kept in a RefPtr because this map does not go through open(). The second <tile/> has no gid
    // and must read as 0, an empty cell.
    RefPtr<TMXTiledMap> ok = TMXTiledMap::createWithXML(
        head + R"(<layer name="a" width="2" height="1"><data><tile gid="1"/><tile/></data></layer></map>)",
        "inline.tmx", error);
    ASSERT_NE(ok.get(), nullptr) << error;
    EXPECT_EQ(ok->getLayer("a")->getTiles(), (std::vector<uint32_t>{1, 0})) << "the <tile> element form";
}

namespace {

// Encodes three bytes as four digits of six bits each, so "Man" becomes "TWFu". Empty input gives
// empty output.
std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap for inputs shorter than two bytes. The
    // uint8_t casts below matter where char is signed: a byte of 0x80 or more would otherwise
    // spread ones over the higher bits.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v =
            unsigned(uint8_t(bytes[i])) << 16 | unsigned(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += digits[(v >> k) & 63];
    }
    // One or two bytes are left. They are padded with zero bits and '=' signs up to four
    // characters: "Ma" becomes "TWE=", and a single byte 0x01 becomes "AQ==".
    if (i < bytes.size()) {
        unsigned v = unsigned(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= unsigned(uint8_t(bytes[i + 1])) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A map of `layers` layers, each side by side tiles of zlib-compressed zeros: a few
// kilobytes a layer on disk, side * side * 4 bytes once inflated.
std::string zeroLayersMap(int mapSide, int layerSide, int layers) {
    // Four bytes for each gid, so a side of 2048 gives 16777216 bytes.
    const std::string zeros(size_t(layerSide) * size_t(layerSide) * 4, '\0');
    uLongf packedSize = compressBound(uLong(zeros.size()));
    std::string packed(packedSize, '\0');
    // packedSize goes in as the room available, the worst case from compressBound, and comes back
    // as the bytes really used. The resize then cuts off the unused tail.
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(zeros.data()), uLong(zeros.size()), 9);
    packed.resize(packedSize);
    const std::string data = base64(packed);
    const std::string side = std::to_string(layerSide);
    std::string xml = "<map width=\"" + std::to_string(mapSide) + "\" height=\"" + std::to_string(mapSide) +
                      "\" tilewidth=\"87\" tileheight=\"87\"><tileset firstgid=\"1\" name=\"t\"/>";
    // Every layer repeats the same packed data, so the zeros are compressed just once. Layers are
    // named l0, l1 and so on, which lets a test see from the error which one was refused.
    for (int i = 0; i < layers; ++i)
        xml += "<layer name=\"l" + std::to_string(i) + "\" width=\"" + side + "\" height=\"" + side +
               "\"><data encoding=\"base64\" compression=\"zlib\">" + data + "</data></layer>";
    return xml + "</map>";
}

}  // namespace

TEST_F(TiledMapTest, ASmallFileThatWouldInflateWithoutLimitIsRefusedWithOneLine) {
    struct Case {
        const char* name;
        int mapSide, layerSide, layers;
        const char* message;
    };
    // The total limit is met exactly by four layers: 1024 * 1024 is 1048576 tiles, and l0 to l3
    // make 4194304. The fifth, l4, is the first to go over. The first case is refused for the
    // map's own size, before a layer is named, and the second because l0 is larger than its 11 by
    // 11 map.
    const Case cases[] = {
        // 300 layers of 2048 by 2048: 6.5 MB on disk, 5 GB inflated.
        {"a map too large", 2048, 2048, 300, "bad map size 2048x2048"},
        {"layers larger than their map", 11, 2048, 300, "layer 'l0': bad size 2048x2048"},
        // Each layer within the side limit, but all of them together far over the file's.
        {"too many layers in all", 1024, 1024, 300, "layer 'l4': the layers hold more than 4194304 tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = zeroLayersMap(c.mapSide, c.layerSide, c.layers);
        std::string error;
        EXPECT_EQ(TMXTiledMap::createWithXML(xml, "hostile.tmx", error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("hostile.tmx: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The same kind of file within the limits still reads.
    std::string error;
    // Six layers of 30 by 30 are 5400 tiles, far below the total limit, and each is as large as
    // its map.
    RefPtr<TMXTiledMap> fine = TMXTiledMap::createWithXML(zeroLayersMap(30, 30, 6), "fine.tmx", error);
    ASSERT_NE(fine.get(), nullptr) << error;
    EXPECT_EQ(fine->getLayers().size(), 6u);
    EXPECT_EQ(fine->getLayer("l5")->getTiles().size(), 900u);
}

TEST_F(TiledMapTest, TheLabRefusesAHostileLevelFileWithOneLineAndExitCodeTwo) {
    // mkdtemp writes the final name over the X characters in place, so the pattern must be a
    // string that can change.
    std::string pattern = (std::filesystem::temp_directory_path() / "hostile-tmx-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    const std::string path = folder + "/hostile.tmx";
    enginetest::writeTextFile(path, zeroLayersMap(11, 2048, 300));
    // The path becomes part of a command line, so it is quoted in case the temporary folder's name
    // holds spaces or shell characters.
    const testsupport::LabRun run = testsupport::runLab("play " + testsupport::shellQuoted(path));
    EXPECT_EQ(run.exitCode, 2);
    const std::string& err = run.err;
    EXPECT_NE(err.find("bad size 2048x2048"), std::string::npos) << err;
    // One newline in all means one finished line, with no further output after it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Reached even when a check above fails, because EXPECT lets the test go on.
    std::filesystem::remove_all(folder);
}
