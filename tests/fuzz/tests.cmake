# Fuzzing. The harnesses (FuzzTargets.cpp) are built two ways:
#  - always, into fuzz_tests: a GoogleTest program that feeds every seed file and every crash
#    kept under tests/fixtures/fuzz/ through each harness, so a crash once found stays fixed;
#  - with SUGARY_BUILD_FUZZ (the "fuzz" preset, clang), into one libFuzzer program per harness,
#    fuzz_level, fuzz_layout, ..., run by scripts/fuzz.sh.
option(SUGARY_BUILD_FUZZ "Build the libFuzzer programs under tests/fuzz (needs clang)" OFF)

set(SUGARY_FUZZ_TARGETS level layout xml_data host_answer store game)
set(fuzz_dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)

add_library(sugary_fuzz_targets STATIC ${fuzz_dir}/FuzzTargets.cpp)
target_link_libraries(sugary_fuzz_targets PUBLIC sugary_core)
target_compile_definitions(sugary_fuzz_targets PRIVATE SUGARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
sugary_warnings(sugary_fuzz_targets)

add_executable(fuzz_tests ${fuzz_dir}/FuzzReplay_test.cpp)
target_link_libraries(fuzz_tests PRIVATE sugary_fuzz_targets GTest::gtest GTest::gtest_main)
target_compile_definitions(fuzz_tests PRIVATE SUGARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
sugary_warnings(fuzz_tests)
gtest_discover_tests(fuzz_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

if(SUGARY_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "SUGARY_BUILD_FUZZ needs clang (use the fuzz preset)")
    endif()
    set(fuzz_programs)
    foreach(target ${SUGARY_FUZZ_TARGETS})
        add_executable(fuzz_${target} ${fuzz_dir}/FuzzEntry.cpp)
        target_compile_definitions(fuzz_${target} PRIVATE SUGARY_FUZZ_TARGET=${target})
        target_link_libraries(fuzz_${target} PRIVATE sugary_fuzz_targets)
        target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
        sugary_warnings(fuzz_${target})
        list(APPEND fuzz_programs fuzz_${target})
    endforeach()
    add_custom_target(fuzzers DEPENDS ${fuzz_programs} sugary-lab)
endif()
