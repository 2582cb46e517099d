// One libFuzzer program per harness: built once per target with SUGARY_FUZZ_TARGET set to the
// harness's name (see tests.cmake).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::SUGARY_FUZZ_TARGET(data, size);
}
