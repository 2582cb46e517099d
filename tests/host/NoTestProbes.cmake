# Fails when the library given as LIBRARY exports any symbol made for tests (the JVM
# round trip's probes): those belong in the test-only copy of the library.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()
if(NOT symbols MATCHES "Java_com_sugaryglen_host_HostBridge_CPPNativeCallHandler")
    message(FATAL_ERROR "${LIBRARY} does not export the host's entry point")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]*(RoundTripTestProbe|testOnly)[A-Za-z0-9_]*" probes "${symbols}")
if(probes)
    message(FATAL_ERROR "${LIBRARY} exports test probes: ${probes}")
endif()
