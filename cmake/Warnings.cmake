function(sugary_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                           -Wno-unused-parameter)
    if(SUGARY_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
