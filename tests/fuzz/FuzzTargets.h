// The fuzz harnesses: each takes one input of any bytes and drives it through a reader the
// game trusts with outside data, the way the game itself would. An input may be refused
// (most are); it may never crash, leak, read out of bounds or hang. Each returns 0.
//
//   level        a level file, through the tiled-map reader, the level record and the board
//                load, then one second of the board's frame cycle
//   layout       a UI layout file and its timeline, shown and played for a few frames
//   xml_data     the XML data files of the loading screen, then the star, gift, quest and
//                tutorial code that uses their lists
//   host_answer  host answers (one per line) while the game waits for videos and purchases
//   store        a player's save file, opened, loaded into the player state and saved again
//   game         the whole game from start-up, driven by script steps made of the bytes: taps
//                by name and point, drags, swaps, hints, back, clock jumps, restarts, dumps
//
// The libFuzzer programs (FuzzEntry.cpp) and the replay test (FuzzReplay_test.cpp) both call
// these, so an input that once crashed a fuzzer is replayed by every test run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

int level(const uint8_t* data, size_t size);
int layout(const uint8_t* data, size_t size);
int xml_data(const uint8_t* data, size_t size);
int host_answer(const uint8_t* data, size_t size);
int store(const uint8_t* data, size_t size);
int game(const uint8_t* data, size_t size);

// The script steps `game` plays for an input: after the loading, one step for each three bytes
// past the first (at most 40).
std::string gameScript(const uint8_t* data, size_t size);

using Harness = int (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // as in fuzz_<name> and tests/fixtures/fuzz/<name>/
    Harness run;
};

// Every harness, in the order above.
const std::vector<Target>& targets();

}  // namespace fuzz
