function(sugary_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    # Clang (the fuzz build) has no -Wshadow=local.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    # GCC 12 reports -Wrestrict falsely inside libstdc++'s string assignment at -O2.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SUGARY_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
