# Registers a Qt Test executable with CTest, headless and with a fixed locale, so
# that every test sees the same platform and the untranslated texts.
function(orvane_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:orvane_resources>)
    target_link_libraries(${name} PRIVATE orvane_core orvane_testsupport Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;LANGUAGE="
        TIMEOUT ${ARG_TIMEOUT})
endfunction()
