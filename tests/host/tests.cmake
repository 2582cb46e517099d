# The shipped JNI library exports the host's entry points and nothing made for tests.
if(TARGET sugary_jni AND CMAKE_NM)
    add_test(NAME host_jni_ships_no_test_probes
             COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:sugary_jni>
                     -P ${CMAKE_CURRENT_LIST_DIR}/NoTestProbes.cmake)
endif()

# The JVM round trip: the game's JNI library, plus the test's probes, loaded into a real JVM
# by a small Java host. The probes live in a test-only copy of the library so the shipped
# one never exports them. A sanitized library cannot be loaded into the JVM, so the test
# exists only in plain builds.
if(TARGET sugary_jni AND Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE
   AND NOT "${CMAKE_CXX_FLAGS}" MATCHES "sanitize")
    add_library(sugary_jni_test SHARED ${SUGARY_JNI_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/jni/RoundTripTestProbe.cpp)
    target_include_directories(sugary_jni_test PRIVATE ${JNI_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR}/src/host/jni)
    target_link_libraries(sugary_jni_test PRIVATE sugary_core)
    sugary_warnings(sugary_jni_test)
    set(host_java_dir ${CMAKE_CURRENT_LIST_DIR}/java)
    set(host_java_sources
        ${host_java_dir}/com/sugaryglen/host/HostBridge.java
        ${host_java_dir}/com/sugaryglen/host/RoundTripTestProbe.java
        ${host_java_dir}/com/sugaryglen/host/HostBridgeRoundTrip.java)
    set(host_java_classes ${CMAKE_CURRENT_BINARY_DIR}/host_java_classes)
    add_custom_command(
        OUTPUT ${host_java_classes}/com/sugaryglen/host/HostBridgeRoundTrip.class
        COMMAND ${CMAKE_COMMAND} -E make_directory ${host_java_classes}
        COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${host_java_classes} ${host_java_sources}
        DEPENDS ${host_java_sources}
        COMMENT "Compiling the Java host bridge for the JVM round trip")
    add_custom_target(host_java_bridge ALL
        DEPENDS ${host_java_classes}/com/sugaryglen/host/HostBridgeRoundTrip.class)
    add_dependencies(host_java_bridge sugary_jni_test)
    add_test(NAME host_jvm_round_trip
             COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=$<TARGET_FILE_DIR:sugary_jni_test>
                     -Dsugaryglen.library=sugary_jni_test
                     -cp ${host_java_classes} com.sugaryglen.host.HostBridgeRoundTrip)
    set_tests_properties(host_jvm_round_trip PROPERTIES TIMEOUT 120)
endif()
