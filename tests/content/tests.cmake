# The shipped content, checked by the lab and by Tiled's own renderer.
# Levels and layouts: every level loads, settles, offers a first move and can meet its targets.
add_test(NAME content_check_levels
         COMMAND $<TARGET_FILE:sugary-lab> check ${CMAKE_SOURCE_DIR}/assets --only levels --only layouts)
# Everything, the level map and the data files included; skipped until those files are shipped.
add_test(NAME content_check
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/content/check_shipped.sh $<TARGET_FILE:sugary-lab>
                 ${CMAKE_SOURCE_DIR}/assets)
set_tests_properties(content_check PROPERTIES SKIP_RETURN_CODE 77)
find_program(SUGARY_PYTHON3 python3)
if(SUGARY_PYTHON3)
    # The level files are what their recipes make, and the recipes follow the schedule and curve.
    add_test(NAME tools_levelgen COMMAND ${SUGARY_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/levelgen/test_levelgen.py)
    # The tuner's steps towards each level's designed win rate.
    add_test(NAME tools_tune COMMAND ${SUGARY_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/tune/test_tune.py)
    # The difficulty report's plot and table (skipped where matplotlib is missing).
    add_test(NAME tools_difficulty_report
             COMMAND ${SUGARY_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/difficulty_report/test_difficulty_report.py)
    set_tests_properties(tools_difficulty_report PROPERTIES SKIP_RETURN_CODE 77)
    # Every level drawn by tmxrasterizer shows each cell of its blocks, pieces, overlays and covers.
    add_test(NAME content_tiled_render
             COMMAND ${SUGARY_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/levelgen/render_levels.py)
    set_tests_properties(content_tiled_render PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
# Strictly: every font and sound a file names is shipped too (the bitmap fonts are made by
# tools/make_placeholder_art.py).
add_test(NAME content_check_strict COMMAND $<TARGET_FILE:sugary-lab> check ${CMAKE_SOURCE_DIR}/assets --strict)
