# Link-time optimisation, asked for by the release preset (CMAKE_INTERPROCEDURAL_OPTIMIZATION),
# so small accessors defined in one file inline into the loops of another. A compiler that
# cannot do it builds without it and says so.
# GCC's whole-program step otherwise starts a job on every core; four keep a shared machine usable.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
    include(CheckIPOSupported)
    check_ipo_supported(RESULT sugary_ipo_ok OUTPUT sugary_ipo_why LANGUAGES C CXX)
    if(NOT sugary_ipo_ok)
        message(WARNING "Building without link-time optimisation: ${sugary_ipo_why}")
        set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(CMAKE_CXX_LINK_OPTIONS_IPO -flto=4 -fno-fat-lto-objects)
        set(CMAKE_C_LINK_OPTIONS_IPO -flto=4 -fno-fat-lto-objects)
    endif()
endif()
