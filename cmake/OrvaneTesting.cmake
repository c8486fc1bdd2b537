# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orvane developers
# Registers a Qt Test executable with CTest, headless and with a fixed locale, so that every
# test sees the same platform and the untranslated texts.
#   REAL_DISPLAY  runs it on the X display the caller provides (scripts/test starts Xvfb),
#                 one such test at a time, since they share the pointer and the keyboard.
#   LOCALES       runs it once per locale; every locale but C.UTF-8 adds a suffix to the
#                 test name and is looked up in <build>/locale, where scripts/test makes it.
function(orvane_add_test name)
    cmake_parse_arguments(ARG "REAL_DISPLAY" "TIMEOUT" "SOURCES;LIBS;LOCALES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:orvane_resources> $<TARGET_OBJECTS:orvane_teststartup>)
    target_link_libraries(${name} PRIVATE orvane_core orvane_testsupport Qt5::Test ${ARG_LIBS})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(NOT ARG_LOCALES)
        set(ARG_LOCALES C.UTF-8)
    endif()
    set(platform offscreen)
    if(ARG_REAL_DISPLAY)
        set(platform xcb)
    endif()
    foreach(locale ${ARG_LOCALES})
        set(test_name ${name})
        # No test reads or writes the user's own catalogue cache, and every program a test
        # starts asks a loopback port nobody answers, unless the test serves a catalogue itself.
        set(environment "QT_QPA_PLATFORM=${platform};LANG=${locale};LC_ALL=${locale};LANGUAGE="
                        "XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-cache/${name}_${locale}"
                        "ORVANE_CATALOGUE_BASE_URL=http://127.0.0.1:1")
        if(NOT locale STREQUAL "C.UTF-8")
            string(REGEX REPLACE "[_.].*" "" language ${locale})
            set(test_name ${name}_${language})
            list(APPEND environment "LOCPATH=${PROJECT_BINARY_DIR}/locale")
        endif()
        add_test(NAME ${test_name} COMMAND ${name})
        set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT})
        if(ARG_REAL_DISPLAY)
            set_tests_properties(${test_name} PROPERTIES RESOURCE_LOCK x_display)
        endif()
    endforeach()
endfunction()
