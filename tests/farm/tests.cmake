# The farm: a local cluster of two workers on 127.0.0.1 reports what `sugary-lab sim` reports,
# a worker killed mid-task changes nothing, a worker with another build is refused. Debian's
# Dask serves /usr/bin/python3; the test starts itself again there when another python3 runs it.
find_program(SUGARY_PYTHON3 python3)
if(SUGARY_PYTHON3)
    add_test(NAME tools_farm
             COMMAND ${SUGARY_PYTHON3} -B ${CMAKE_SOURCE_DIR}/tools/farm/test_farm.py $<TARGET_FILE:sugary-lab>)
    set_tests_properties(tools_farm PROPERTIES TIMEOUT 900 PROCESSORS 3 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
if(SUGARY_PYTHON3)
    # The tuner's rounds through the farm (--local) get the rows sim gives on this machine.
    add_test(NAME tools_tune_farm
             COMMAND ${SUGARY_PYTHON3} -B ${CMAKE_SOURCE_DIR}/tools/tune/test_sim_runner.py $<TARGET_FILE:sugary-lab>)
    set_tests_properties(tools_tune_farm PROPERTIES TIMEOUT 300 PROCESSORS 2 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
