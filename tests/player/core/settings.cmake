zt_add_test(test_player_core_settings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/settings_fixture.h
    LIBS zt_player_core_settings)
zt_add_test(test_eq_preset_file
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/eq_preset_file_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/settings_fixture.h
    LIBS zt_player_core_settings)
