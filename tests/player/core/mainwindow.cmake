# Tests of the main window library.
zt_add_test(test_player_window_rules
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_rules_test.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/command_table_test.cpp
            LIBS zt_player_mainwindow TIMEOUT 30)
zt_add_test(test_player_main_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
            LIBS zt_player_mainwindow GUI TIMEOUT 60)
zt_add_test(test_player_main_window_playback
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_playback_test.cpp
                    ${CMAKE_SOURCE_DIR}/tests/player/playback/playback_test_support.cpp
            LIBS zt_player_mainwindow GUI MEDIA TIMEOUT 180)
# The bars draw their skin through the controls library of the program folder.
add_dependencies(test_player_main_window_playback MorvaGDI)
zt_add_test(test_config_pages
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_pages_test.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/settings_fixture.h
            LIBS zt_player_mainwindow GUI TIMEOUT 60)
zt_add_test(test_player_handover SOURCES ${CMAKE_CURRENT_LIST_DIR}/handover_test.cpp
            LIBS zt_player_mainwindow TIMEOUT 60)
# The main window against the demo portal in the real browser engine.
if(TARGET zt-portal)
    zt_add_test(test_player_main_window_portal
                SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_portal_test.cpp
                        ${CMAKE_SOURCE_DIR}/tests/tools/portal_process.cpp
                LIBS zt_player_mainwindow Qt6::Network GUI MEDIA TIMEOUT 240)
    target_include_directories(test_player_main_window_portal PRIVATE
        ${CMAKE_SOURCE_DIR}/tests/tools)
    target_compile_definitions(test_player_main_window_portal PRIVATE
        ZT_TEST_MEDIA_DIR="${ZT_TEST_MEDIA_DIR}"
        ZT_PORTAL_BIN="$<TARGET_FILE:zt-portal>")
    add_dependencies(test_player_main_window_portal zt-portal zt_web_pages)
    set_tests_properties(test_player_main_window_portal PROPERTIES
        FIXTURES_REQUIRED zt_test_media)
endif()
