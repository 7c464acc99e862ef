# The settings store: PlayerSettings, the option table, the start-up loads and the equalizer's
# preset file.
add_library(zt_player_core_settings STATIC
    ${CMAKE_CURRENT_LIST_DIR}/eq_preset_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/eq_preset_file.h
    ${CMAKE_CURRENT_LIST_DIR}/player_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp)
set_target_properties(zt_player_core_settings PROPERTIES AUTOMOC ON)
target_link_libraries(zt_player_core_settings PUBLIC zt_platform Qt6::Widgets)

# The program folder's default system/ files. A file already in the program folder is replaced
# only when its source changed after it was written, so the server choice that the dialog writes
# into server.ini survives rebuilds. There is no system.ini among them: the player writes it on
# the first change.
file(GLOB zt_system_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/system/*)
list(FILTER zt_system_assets EXCLUDE REGEX "/system\\.ini$")
set(zt_system_outputs)
foreach(asset IN LISTS zt_system_assets)
    get_filename_component(name ${asset} NAME)
    set(output ${ZT_DIST_DIR}/system/${name})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZT_DIST_DIR}/system
        COMMAND ${CMAKE_COMMAND} -E copy ${asset} ${output}
        DEPENDS ${asset}
        COMMENT "Copying system/${name} into the program folder")
    list(APPEND zt_system_outputs ${output})
endforeach()
add_custom_target(zt_system_files ALL DEPENDS ${zt_system_outputs})
