# The game in a real window under a virtual X display (skips when Xvfb is not installed).
add_test(NAME app_window_drag
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/window_test.sh $<TARGET_FILE:sugary>
                 ${CMAKE_CURRENT_SOURCE_DIR}/app/fixtures/drag_line.tmx)
# xvfb-run -a picks a free display number, but two starting at once can pick the same one:
# the window tests take turns.
set_tests_properties(app_window_drag PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RESOURCE_LOCK xvfb
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# A seeded window repeats its board; a resized window keeps the design shape and its mouse.
add_test(NAME app_window_shape
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/window_shape_test.sh $<TARGET_FILE:sugary>
                 ${CMAKE_CURRENT_SOURCE_DIR}/app/fixtures/drag_line.tmx)
set_tests_properties(app_window_shape PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RESOURCE_LOCK xvfb
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The whole game's back key: nothing on the map, a dialog closes, home saves and quits;
# closing the window always quits.
add_test(NAME app_window_back_key
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/window_back_key_test.sh $<TARGET_FILE:sugary>
                 $<TARGET_FILE:sugary-lab>)
set_tests_properties(app_window_back_key PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RESOURCE_LOCK xvfb
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The display killed under a running game: it saves and ends with exit code 1.
add_test(NAME app_window_display_lost
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/window_display_lost_test.sh $<TARGET_FILE:sugary>
                 $<TARGET_FILE:sugary-lab>)
set_tests_properties(app_window_display_lost PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RESOURCE_LOCK xvfb
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The placeholder art on disk is what the art tool makes, and the tool's own checks hold.
find_program(SUGARY_PYTHON3 python3)
if(SUGARY_PYTHON3)
    add_test(NAME tools_placeholder_art
             COMMAND ${SUGARY_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/test_make_placeholder_art.py)
    # The layouts on disk are what the layout tools write.
    add_test(NAME tools_layouts
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/layouts_match_tools.sh ${CMAKE_SOURCE_DIR})
endif()
