// The plays file of `sugary-lab sim --plays-out` and `--plays-in`: every play's outcome as this
// build holds it in memory, so plays run by other processes or other machines (tools/farm) are
// reported by sim exactly as if they had been played here. Only the same build reads a file
// back (the outcome's size is checked; the farm checks the build itself). A play keeps the swaps
// the run kept for it: only a play that did not settle is ever replayed.
//
// Layout (native byte order): "SGPLAYS1", uint32 outcome bytes, uint32 0, float64 wall seconds;
// then per play: int64 level (its place among the run's levels, from 0), int64 seed, int32 swaps
// kept, int32 0, the PlayOutcome's bytes, int16 [swaps kept][3].
#pragma once

#include <cstddef>
#include <string>

#include "lab/SharedPlays.h"

namespace simplays {

// Writes the plays [0, tasks) of a run: play t is of level t / plays with seed seed + t % plays.
bool writePlays(const std::string& path, const SharedPlays& shared, size_t tasks, int plays, long seed,
                double wallSeconds, std::string& why);

// Reads a plays file into `shared` (levels * plays outcomes, in the order writePlays numbers
// them; swaps kept as far as the shared memory keeps them). Every play of the run must be in the
// file exactly once: a play missing, repeated or outside the run is an error, so nothing is
// counted twice or left out.
bool readPlays(const std::string& path, SharedPlays& shared, size_t levels, int plays, long seed,
               double& wallSeconds, std::string& why);

}  // namespace simplays
