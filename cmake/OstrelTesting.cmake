# Helpers that register tests with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# ostrel_gtest(NAME name SOURCES a.cpp b.cpp LIBS lib... [FONTCONFIG_FILE file] [TIMEOUT seconds])
# A GoogleTest executable for computation; each test case becomes one CTest test. FONTCONFIG_FILE
# gives its tests a font configuration of their own (tests that pin pixels). TIMEOUT bounds each
# case, for tests whose failure would be a hang.
function(ostrel_gtest)
    cmake_parse_arguments(T "" "NAME;FONTCONFIG_FILE;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${T_NAME} PRIVATE OSTREL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                                 OSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_FONTCONFIG_FILE)
        list(APPEND properties ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${T_FONTCONFIG_FILE}")
    endif()
    if(T_TIMEOUT)
        list(APPEND properties TIMEOUT ${T_TIMEOUT})
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# ostrel_qttest(NAME name SOURCES a.cpp LIBS lib... [FONTCONFIG_FILE file])
# A Qt Test executable for windows; it runs under the offscreen platform. FONTCONFIG_FILE gives it a
# font configuration of its own (tests whose texts must be laid out in the program's font).
function(ostrel_qttest)
    cmake_parse_arguments(T "" "NAME;FONTCONFIG_FILE" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
    target_compile_definitions(${T_NAME} PRIVATE OSTREL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                                 OSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_FONTCONFIG_FILE)
        list(APPEND properties ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${T_FONTCONFIG_FILE}")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES ${properties})
endfunction()
