# The shop flows played whole by `sugary-lab script` on a saved store, a restart included.
# (-B: the checks import ScriptChecks.py, whose compiled copy has no place in the sources.)
find_program(SUGARY_PYTHON3 python3)
if(SUGARY_PYTHON3)
    add_test(NAME rewards_shop_scripts
             COMMAND ${SUGARY_PYTHON3} -B ${CMAKE_CURRENT_SOURCE_DIR}/rewards/ShopScripts.py
                     $<TARGET_FILE:sugary-lab> ${CMAKE_CURRENT_SOURCE_DIR}/rewards/scripts)
    set_tests_properties(rewards_shop_scripts PROPERTIES TIMEOUT 300)
endif()
# The daily rewards over several days (nights away by `restart +86400`), played whole.
if(SUGARY_PYTHON3)
    add_test(NAME rewards_daily_scripts
             COMMAND ${SUGARY_PYTHON3} -B ${CMAKE_CURRENT_SOURCE_DIR}/rewards/DailyScripts.py
                     $<TARGET_FILE:sugary-lab> ${CMAKE_CURRENT_SOURCE_DIR}/rewards/daily_scripts)
    set_tests_properties(rewards_daily_scripts PROPERTIES TIMEOUT 300)
endif()
