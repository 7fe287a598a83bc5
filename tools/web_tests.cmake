# The test programs of the browser build, run under node by tools/test-web: GoogleTest compiled
# from the sources Debian's libgtest-dev ships, and the folders tools/web_left_out.txt names left
# out (web_left_out).
set(gtest_src /usr/src/googletest)
if(NOT EXISTS ${gtest_src}/googletest/src/gtest-all.cc)
    message(FATAL_ERROR "no GoogleTest sources in ${gtest_src} (Debian package libgtest-dev)")
endif()
add_library(web_gtest STATIC ${gtest_src}/googletest/src/gtest-all.cc
                             ${gtest_src}/googlemock/src/gmock-all.cc)
target_include_directories(web_gtest SYSTEM PUBLIC ${gtest_src}/googletest/include
                                                   ${gtest_src}/googlemock/include)
target_include_directories(web_gtest PRIVATE ${gtest_src}/googletest ${gtest_src}/googlemock)
add_library(GTest::gtest ALIAS web_gtest)
add_library(GTest::gmock ALIAS web_gtest)

file(STRINGS ${CMAKE_SOURCE_DIR}/tools/web_left_out.txt left_out_lines REGEX "^[^# ]")
set(web_left_out "")
foreach(line ${left_out_lines})
    string(REGEX REPLACE "[ \t].*" "" word "${line}")
    if(NOT word MATCHES "\\.")
        list(APPEND web_left_out ${word})
    endif()
endforeach()

function(web_test_program exe)
    target_link_options(${exe} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                        -sEXIT_RUNTIME=1)
endfunction()
