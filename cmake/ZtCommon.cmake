# Helpers shared by every folder's CMakeLists.txt.

# zt_add_test(NAME SOURCES src... [LIBS lib...] [ENV VAR=value...] [TIMEOUT s] [GUI] [MEDIA])
# One GoogleTest program, run by CTest as one test. GUI tests run on the offscreen platform.
# MEDIA tests run media pipelines: a critical warning of GStreamer (or GLib) aborts them.
function(zt_add_test name)
    cmake_parse_arguments(ARG "GUI;MEDIA" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZT_TEST_BIN_DIR})
    target_compile_definitions(${name} PRIVATE
        ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ZT_DIST_DIR="${ZT_DIST_DIR}"
        ZT_CORPORA_DIR="${CMAKE_SOURCE_DIR}/../shared/corpora")
    add_test(NAME ${name} COMMAND ${name})
    # Each test program keeps its per-user files (settings hives, file associations, desktop
    # entries) in a folder of its own, never in the real user's.
    set(home ${CMAKE_BINARY_DIR}/tests/home/${name})
    set(env XDG_CONFIG_HOME=${home}/config XDG_DATA_HOME=${home}/data ${ARG_ENV}
            ZINTARO_AUDIO_SINK=fakesink\ sync=true)
    if(ARG_GUI)
        list(APPEND env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
             "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
    endif()
    if(ARG_MEDIA)
        list(APPEND env G_DEBUG=fatal-criticals)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# zt_add_fuzzer(NAME SOURCES src... [LIBS lib...] [SEEDS dir...] [SECONDS n])
# A libFuzzer target (clang only) plus a short run of it in the test suite. The sources of the
# code under test are compiled into the target so that they carry the coverage instrumentation.
function(zt_add_fuzzer name)
    cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;LIBS;SEEDS" ${ARGN})
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(STATUS "fuzzer ${name} skipped: needs clang")
        return()
    endif()
    if(NOT ARG_SECONDS)
        set(ARG_SECONDS 15)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
                                           -fno-sanitize-recover=undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    set(work ${CMAKE_BINARY_DIR}/fuzz/corpus-${name})
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                     $<TARGET_FILE:${name}> -max_total_time=${ARG_SECONDS} -timeout=10
                     -rss_limit_mb=2048 -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/${name}-
                     ${work} ${ARG_SEEDS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED ${name}_dir
                                            ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    add_test(NAME ${name}_corpus_dir COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
    set_tests_properties(${name}_corpus_dir PROPERTIES FIXTURES_SETUP ${name}_dir)
endfunction()

# zt_add_benchmark(NAME SOURCES src... [LIBS lib...]): a Google Benchmark program under bench/.
function(zt_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT benchmark_FOUND)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# zt_add_subdirs(): adds every direct sub-folder that has a CMakeLists.txt, so that each area
# owns its own folder and no shared list has to be edited when one is added.
function(zt_add_subdirs)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
