# tamrik_add_test(tst_name SOURCES a.cpp … LIBS lib … [ENV VAR=value …] [LABELS …] [TIMEOUT s])
# One Qt Test executable per file, run offscreen under CTest, 300 s unless TIMEOUT says more.
# In a sanitizer build the test is named tst_name.sanitized, so one CTest run can cover both
# builds, and has three times the time; a test and its twin never run at the same time, as they
# share the home folder and the keyring.
set(TAMRIK_TEST_ENV "QT_QPA_PLATFORM=offscreen")
set(TAMRIK_TEST_SUFFIX "")
set(TAMRIK_TEST_TIME_FACTOR 1)
if(TAMRIK_SANITIZE)
    set(TAMRIK_TEST_SUFFIX ".sanitized")
    set(TAMRIK_TEST_TIME_FACTOR 3)
    list(APPEND TAMRIK_TEST_ENV
        "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/leak-suppressions.txt:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1")
endif()

# The Qt modules the tests use, linked by each.
add_library(tamrik_test_qt INTERFACE)
target_link_libraries(tamrik_test_qt INTERFACE
    Qt6::Test Qt6::Widgets Qt6::Gui Qt6::Network Qt6::Sql Qt6::Concurrent Qt6::Svg
    Qt6::PrintSupport)

function(tamrik_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    math(EXPR timeout "${ARG_TIMEOUT} * ${TAMRIK_TEST_TIME_FACTOR}")
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tamrik_test_qt ${ARG_LIBS})
    tamrik_precompile_headers(${name})
    set(test ${name}${TAMRIK_TEST_SUFFIX})
    add_test(NAME ${test} COMMAND ${name})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "${TAMRIK_TEST_ENV};${ARG_ENV}"
        RESOURCE_LOCK ${name}
        TIMEOUT ${timeout})
    if(ARG_LABELS)
        set_tests_properties(${test} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
