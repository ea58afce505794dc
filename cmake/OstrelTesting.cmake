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

# ostrel_qttest(NAME name SOURCES a.cpp LIBS lib... [WINDOW_MANAGER] [FONTCONFIG_FILE file])
# A Qt Test executable for windows; it runs under the offscreen platform. WINDOW_MANAGER runs it
# instead on an X display of its own with a window manager (Xvfb and openbox, started and ended by
# tests/under-window-manager.sh), for what only a window manager decides: which window is in front.
# FONTCONFIG_FILE gives it a font configuration of its own (tests whose texts must be laid out in the
# program's font).
function(ostrel_qttest)
    cmake_parse_arguments(T "WINDOW_MANAGER" "NAME;FONTCONFIG_FILE" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
    target_compile_definitions(${T_NAME} PRIVATE OSTREL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                                 OSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(T_WINDOW_MANAGER)
        add_test(NAME ${T_NAME}
                 COMMAND bash ${CMAKE_SOURCE_DIR}/tests/under-window-manager.sh $<TARGET_FILE:${T_NAME}>)
        # A dialog that no step closes would wait for ever.
        set(properties ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 300)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    if(T_FONTCONFIG_FILE)
        list(APPEND properties ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${T_FONTCONFIG_FILE}")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES ${properties})
endfunction()
