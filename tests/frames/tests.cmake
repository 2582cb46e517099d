# Frames that make no heap allocation: the board's, and every screen's with its drawing. A program of its own, because it replaces operator new
# with the benchmarks' counting one for the whole process.
add_executable(frames_tests ${CMAKE_CURRENT_LIST_DIR}/FrameAllocations_test.cpp
               ${CMAKE_CURRENT_LIST_DIR}/ScreenFrameAllocations_test.cpp
               ${CMAKE_SOURCE_DIR}/bench/AllocationCounter.cpp ${CMAKE_SOURCE_DIR}/bench/ScreenFrames.cpp)
target_include_directories(frames_tests PRIVATE ${CMAKE_SOURCE_DIR}/bench)
target_link_libraries(frames_tests PRIVATE sugary_core GTest::gtest GTest::gtest_main)
target_compile_definitions(frames_tests PRIVATE SUGARY_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
sugary_warnings(frames_tests)
gtest_discover_tests(frames_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
