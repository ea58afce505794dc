# The libFuzzer targets of tests/fuzz, built only in their own clang build (-DOSTREL_FUZZ=ON, see
# scripts/fuzz.sh); the normal build never compiles them.
#
# ostrel_fuzz_target(NAME name SOURCES a.cpp LIBS lib...)
# Makes the executable fuzz/fuzz_<name> from sources that define LLVMFuzzerTestOneInput. Its seed
# corpus is the folder tests/fuzz/corpus/<name>/ (small files kept in the repository); a target
# without one is a configuration error. scripts/fuzz.sh runs every target listed in
# <build>/fuzz-targets.txt.

set(OSTREL_FUZZ_CORPUS_ROOT ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")
add_custom_target(fuzz_all)

function(ostrel_fuzz_target)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT IS_DIRECTORY ${OSTREL_FUZZ_CORPUS_ROOT}/${F_NAME})
        message(FATAL_ERROR "fuzz target ${F_NAME}: no seed corpus in tests/fuzz/corpus/${F_NAME}/")
    endif()
    add_executable(fuzz_${F_NAME} ${F_SOURCES})
    target_link_libraries(fuzz_${F_NAME} PRIVATE ${F_LIBS} ostrel_fuzz_project)
    target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzz_all fuzz_${F_NAME})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${F_NAME}\n")
endfunction()
