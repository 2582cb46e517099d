// Counts heap allocations made through operator new in the benchmark program, so a
// benchmark can report how many a frame makes.
#pragma once

long allocationCount();  // operator new calls so far
