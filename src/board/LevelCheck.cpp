// The checks a level file must pass before either reader uses it.
#include "board/LevelCheck.h"

#include <array>
#include <functional>
#include <vector>

#include "board/LevelInfo.h"
#include "board/LevelText.h"
#include "board/LevelsData.h"
#include "platform/TiledMap.h"

using namespace leveltext;
using platform::TMXTiledMap;

namespace {

constexpr double kLargestDecimal = 1e9;

struct Checker {
    const TMXTiledMap& map;
    std::string& error;

    bool fail(const std::string& what) {
        error = what;
        return false;
    }
    std::string prop(const char* name) const { return map.getProperty(name); }

    bool integer(const char* name) {
        std::string v = prop(name);
        if (v.empty() || parseInt(v)) return true;
        return fail(std::string("property \"") + name + "\" is not a whole number: \"" + v + "\"");
    }
    // A list of whole numbers with at most `most` values, each in [lo, hi].
    bool intList(const char* name, size_t most, long lo, long hi) {
        std::string v = prop(name);
        if (v.empty()) return true;
        auto values = parseIntList(v);
        if (!values)
            return fail(std::string("property \"") + name + "\" holds a value that is not a whole number");
        if (values->size() > most)
            return fail(std::string("property \"") + name + "\" has " + std::to_string(values->size()) +
                        " values; at most " + std::to_string(most) + " are allowed");
        for (long x : *values)
            if (x < lo || x > hi)
                return fail(std::string("property \"") + name + "\" value " + std::to_string(x) +
                            " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return true;
    }
    bool decimalList(const char* name, size_t most, size_t* count = nullptr) {
        std::string v = prop(name);
        if (count) *count = 0;
        if (v.empty()) return true;
        auto values = parseDecimalList(v);
        if (!values) return fail(std::string("property \"") + name + "\" holds a value that is not a number");
        if (values->size() > most)
            return fail(std::string("property \"") + name + "\" has " + std::to_string(values->size()) +
                        " values; at most " + std::to_string(most) + " are allowed");
        // The record keeps these as whole numbers or floats: a value beyond them has no meaning.
        for (double x : *values)
            if (!(x >= -kLargestDecimal && x <= kLargestDecimal))
                return fail(std::string("property \"") + name + "\" value " + std::to_string(x) +
                            " is not a number between -1000000000 and 1000000000");
        if (count) *count = values->size();
        return true;
    }
    // Entries of `arity` whole numbers; `cellAt` gives the (row, col) positions to check.
    bool entries(const char* name, size_t arity, const char* shape, size_t rowIndex, size_t colIndex,
                 const std::function<bool(const std::vector<long>&)>& extra = nullptr) {
        std::string v = prop(name);
        if (v.empty()) return true;
        auto list = parseEntries(v, arity);
        if (!list)
            return fail(std::string("property \"") + name + "\" must be entries of " + shape +
                        " separated by \";\"");
        for (const auto& e : *list) {
            long row = e[rowIndex], col = e[colIndex];
            if (row < 0 || row > 10 || col < 0 || col > 10)
                return fail(std::string("property \"") + name + "\" names cell (" + std::to_string(col) +
                            ", " + std::to_string(row) + ") outside the 11 by 11 board");
            if (extra && !extra(e)) return false;
        }
        return true;
    }

    bool run() {
        if (!map.getLayer("jewels")) return fail("level has no \"jewels\" layer");
        if (!map.getLayer("blocks")) return fail("level has no \"blocks\" layer");
        platform::Size size = map.getMapSize();
        if (size.width > LevelInfo::kGrid || size.height > LevelInfo::kGrid)
            return fail("map is " + std::to_string(int(size.width)) + " by " +
                        std::to_string(int(size.height)) + " tiles; at most 30 by 30 are allowed");

        for (const char* name : {"moves", "coins", "max_monster_count", "max_cake_count", "drop_timer_count",
                                 "max_timer_count", "max_basket_count", "is_chocolate"})
            if (!integer(name)) return false;

        size_t stars = 0;
        if (!decimalList("stars_ratio", 3, &stars)) return false;
        size_t targets = 0, needs = 0;
        if (!decimalList("target_index", 5, &targets)) return false;
        if (!decimalList("target_count", 1000, &needs)) return false;
        // One amount per target: a list of the other length is a mistake in the file either way.
        if (needs != targets)
            return fail("property \"target_count\" has " + std::to_string(needs) + " values for " +
                        std::to_string(targets) + " targets in \"target_index\"");
        size_t unlock = 0;
        if (!decimalList("unlock_booster", 2, &unlock)) return false;
        if (unlock == 1) return fail("property \"unlock_booster\" needs a booster and an amount");

        // Values after the 25th are ignored, so only the numbers themselves are checked.
        if (!intList("ColorProbability", 1000, 0, 1000000)) return false;
        auto weights = parseIntList(prop("ColorProbability"));
        long total = 0;
        for (size_t k = 0; weights && k < weights->size() && k < 25; ++k) total += (*weights)[k];
        if (total <= 0) return fail("property \"ColorProbability\" gives no colour a weight above 0");

        if (!intList("drop_monster_prob", 6, 0, 1000000)) return false;
        if (!intList("drop_timer_prob", 6, 0, 1000000)) return false;
        if (!intList("drop_basket_prob", 6, 0, 1000000)) return false;
        if (!intList("drop_cake_prob", 4, 0, 1000000)) return false;
        if (!intList("monster_colors", 1000, 0, 5)) return false;
        if (!intList("boss_mode", 2, -1000000, 1000000)) return false;

        if (!fallPoints()) return false;
        if (!entries("init_monsters_pos", 2, "row,column", 0, 1)) return false;
        if (!prop("init_monsters_pos").empty() && prop("monster_colors").empty())
            return fail("property \"init_monsters_pos\" needs \"monster_colors\"");
        if (!entries("init_cake_index_pos", 3, "kind,row,column", 1, 2, [&](const std::vector<long>& e) {
                return (e[0] >= 0 && e[0] <= 3) || fail("property \"init_cake_index_pos\" cake kind " +
                                                        std::to_string(e[0]) + " is outside 0 to 3");
            }))
            return false;
        if (!entries("init_timer_count_pos", 3, "count,row,column", 1, 2)) return false;
        if (!symbols()) return false;
        return noPortalRing();
    }

    // The value of the tile at board cell (col, row) of a layer, -1 for none.
    int boardValue(const platform::TMXLayer* layer, int col, int row) const {
        if (!layer) return -1;
        int fileRow = static_cast<int>(map.getMapSize().height) - 1 - row;
        if (col >= layer->getLayerWidth() || fileRow < 0 || fileRow >= layer->getLayerHeight()) return -1;
        return LevelsData::tileValue(*layer, col, fileRow);
    }

    static std::string cellName(int pos) {
        return "(" + std::to_string(pos % 11) + ", " + std::to_string(pos / 11) + ")";
    }

    // Falls, slides and portals move pieces from cell to cell. Falls and slides only go down,
    // so a closed ring needs a portal whose exit leads back down to its own entrance; on such
    // a ring the pieces would go round for ever and the board would never come to rest. Every
    // fall and slide that could ever happen counts (the ones that wait for a block to break
    // too); only a cell held for good (a chocolate machine or vine seed that no belt moves)
    // stops a ring.
    bool noPortalRing() {
        const platform::TMXLayer* channels = map.getLayer("channels");
        if (!channels) return true;
        const platform::TMXLayer* blocks = map.getLayer("blocks");
        const platform::TMXLayer* jewels = map.getLayer("jewels");
        const bool belts = !prop("belts").empty();
        constexpr int kCells = 121;
        std::array<bool, kCells> open{};  // a piece can stand here
        std::array<int, kCells> channel{};
        for (int pos = 0; pos < kCells; ++pos) {
            int col = pos % 11, row = pos / 11;
            int jewel = boardValue(jewels, col, row);
            bool heldForGood = !belts && (jewel == 42 || jewel == 68);
            open[pos] = boardValue(blocks, col, row) > 0 && !heldForGood;
            channel[pos] = std::max(0, boardValue(channels, col, row));
        }
        // Moves out of each cell, in the direction a piece travels.
        std::array<std::vector<int>, kCells> moves;
        std::array<bool, kCells> portalFrom{};  // the cell is the entrance of a portal that feeds
        for (int from = 0; from < kCells; ++from) {
            if (!open[from] || from < 11) continue;
            int col = from % 11;
            for (int dc : {0, -1, 1}) {  // a straight fall first: it names the plainest ring
                int to = from - 11 + dc;
                if (col + dc >= 0 && col + dc <= 10 && open[to]) moves[from].push_back(to);
            }
        }
        for (int pos = 0; pos < kCells; ++pos) {
            int col = pos % 11, row = pos / 11;
            // Nothing lies above the top row, not even a portal.
            if (!open[pos] || row == 10) continue;
            // Below a hole, a portal exit is fed from the first cell (column by column) that
            // holds its entrance value; an entrance in column 0 never feeds.
            if (boardValue(blocks, col, row + 1) > 0 || channel[pos] <= 16) continue;
            for (int e = 0; e < kCells; ++e) {
                int entrance = (e % 11) * 11 + e / 11;  // column by column
                if (channel[entrance] != channel[pos] - 16) continue;
                if (entrance % 11 != 0 && open[entrance] && entrance != pos) {
                    moves[entrance].push_back(pos);
                    portalFrom[entrance] = true;
                }
                break;
            }
        }
        // A depth-first walk finds a ring as a move back to a cell still on the walk.
        std::array<int, kCells> state{};  // 0 not seen, 1 on the walk, 2 done
        std::vector<int> walk;
        std::vector<size_t> next;
        for (int startCell = 0; startCell < kCells; ++startCell) {
            if (!portalFrom[startCell] || state[startCell]) continue;
            walk.assign(1, startCell);
            next.assign(1, 0);
            state[startCell] = 1;
            while (!walk.empty()) {
                int at = walk.back();
                if (next.back() == moves[at].size()) {
                    state[at] = 2;
                    walk.pop_back();
                    next.pop_back();
                    continue;
                }
                int to = moves[at][next.back()++];
                if (state[to] == 2) continue;
                if (state[to] == 0) {
                    state[to] = 1;
                    walk.push_back(to);
                    next.push_back(0);
                    continue;
                }
                // `to` is on the walk: the ring runs from it to `at` and back. It is named from
                // a portal entrance on it, where a piece leaves through the portal.
                size_t first = 0;
                while (walk[first] != to) ++first;
                std::vector<int> cycle(walk.begin() + static_cast<long>(first), walk.end());
                size_t start = 0;
                while (!portalFrom[cycle[start]]) ++start;
                std::string ring;
                for (size_t i = 0; i < cycle.size(); ++i)
                    ring += cellName(cycle[(start + i) % cycle.size()]) + " -> ";
                ring += cellName(cycle[start]);
                return fail("layer \"channels\": a piece can go round the ring " + ring +
                            " for ever through portals and slides (cells as column, row from the bottom)");
            }
        }
        return true;
    }

    bool fallPoints() {
        std::string v = prop("fall_point");
        if (v.empty()) return true;
        auto list = parseEntries(v, 2);
        if (!list) return fail("property \"fall_point\" must be entries of column,row separated by \";\"");
        long lastCol = -1;
        for (const auto& e : *list) {
            if (e[0] < 0 || e[0] > 10 || e[1] < 0 || e[1] > 10)
                return fail("property \"fall_point\" names cell (" + std::to_string(e[0]) + ", " +
                            std::to_string(e[1]) + ") outside the 11 by 11 board");
            // Out of order or repeated entries would be skipped without a word by the reader.
            if (e[0] <= lastCol)
                return fail("property \"fall_point\" entries must be in ascending column order");
            lastCol = e[0];
        }
        return true;
    }

    bool symbols() {
        const platform::TMXLayer* layer = map.getLayer("symbol");
        if (!layer) return true;
        // Tiles outside the board are passed over by the reader and take no place.
        int count = 0;
        for (int pos = 0; pos < 121; ++pos)
            if (boardValue(layer, pos % 11, pos / 11) > 0) ++count;
        if (count > 11)
            return fail("layer \"symbol\" has " + std::to_string(count) +
                        " exit cells; at most 11 are allowed");
        return true;
    }
};

}  // namespace

bool LevelCheck::check(const TMXTiledMap& map, std::string& error) {
    return Checker{map, error}.run();
}
