# The main window, its commands and modes, and the start-up hand-over.
add_library(zt_player_mainwindow STATIC
    ${CMAKE_CURRENT_LIST_DIR}/command_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_pages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/instance_handover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/open_requests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shutdown_sequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_playback_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_title.cpp
    ${CMAKE_CURRENT_LIST_DIR}/playlist_placement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/title_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tray_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_modes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_parts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_settings.cpp)
target_link_libraries(zt_player_mainwindow PUBLIC zt_player_core_settings zt_player_config zt_player_portal zt_player_portal_flows zt_platform Qt6::Widgets
                      zt_player_playback zt_player_adjust zt_player_playlist_pane zt_player_ui zt_player_shell
                      zt_player_phone)
