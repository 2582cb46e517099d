# The browser build's libraries: static WebAssembly builds of Debian's source packages, made
# by scripts/web-libs.sh into one prefix (SUGARY_WEB_PREFIX). Every target here has the name
# Dependencies.cmake gives the desktop's, so the core library links the same way.
set(SUGARY_WEB_PREFIX "" CACHE PATH "Prefix holding the WebAssembly libraries (scripts/web-libs.sh)")
if(NOT EXISTS "${SUGARY_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "No WebAssembly libraries in '${SUGARY_WEB_PREFIX}'; build with scripts/web.sh")
endif()

# The life timer is a thread of its own, so everything is compiled and linked for threads.
add_compile_options(-pthread)
add_link_options(-pthread)

function(sugary_web_library name)
    cmake_parse_arguments(arg "" "" "FILES;INCLUDES;DEPENDS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(files)
    foreach(f ${arg_FILES})
        list(APPEND files "${SUGARY_WEB_PREFIX}/lib/${f}")
    endforeach()
    set(includes "${SUGARY_WEB_PREFIX}/include")
    foreach(i ${arg_INCLUDES})
        list(APPEND includes "${SUGARY_WEB_PREFIX}/include/${i}")
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${includes}"
        INTERFACE_LINK_LIBRARIES "${files};${arg_DEPENDS}")
endfunction()

sugary_web_library(ZLIB::ZLIB FILES libz.a)
sugary_web_library(SQLite::SQLite3 FILES libsqlite3.a)
sugary_web_library(tinyxml2::tinyxml2 FILES libtinyxml2.a)
sugary_web_library(sugary::jansson FILES libjansson.a)
sugary_web_library(sugary::rapidjson)
sugary_web_library(sugary_web_freetype FILES libfreetype.a INCLUDES freetype2)
# SDL2's libraries before SDL2 itself, which they call into.
sugary_web_library(sugary::sdl2 FILES libSDL2_mixer.a libSDL2_ttf.a libSDL2_image.a libSDL2.a
                   INCLUDES SDL2 DEPENDS sugary_web_freetype)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
