# Installing like a Linux program, and the Debian package (cpack -G DEB).
#
#   <prefix>/lib/zintaro/               the program folder: programs, libraries, plug-in and data
#   <prefix>/bin/zintaro                the launcher (gives each user a program folder of their own)
#   <prefix>/share/applications/zintaro.desktop
#   <prefix>/share/icons/hicolor/{48x48,256x256,scalable}/apps/zintaro.{png,svg}
#   <prefix>/share/mime/packages/zintaro-mime.xml
#
# Programs and libraries of the program folder are installed by target name, those that are not
# built (yet) are left out; the data folders come from the built program folder.
include(GNUInstallDirs)
# lib/, not the multiarch library folder: the program folder is a program's, not a library.
set(ZT_INSTALL_FOLDER lib/zintaro)
# The launcher finds the program folder from its own place, for any prefix.
set(ZT_INSTALL_FOLDER_FROM_BIN ../lib/zintaro)

foreach(target zintaro Revamo MorvaFinder MorvaGDI MorvaPTVFW)
    if(TARGET ${target})
        install(TARGETS ${target} RUNTIME DESTINATION ${ZT_INSTALL_FOLDER}
                                  LIBRARY DESTINATION ${ZT_INSTALL_FOLDER})
    endif()
endforeach()
if(TARGET gstcaptrel)
    install(TARGETS gstcaptrel LIBRARY DESTINATION ${ZT_INSTALL_FOLDER}/gstreamer-1.0)
endif()
foreach(folder system web vdk_image skivo_image)
    install(DIRECTORY ${ZT_DIST_DIR}/${folder} DESTINATION ${ZT_INSTALL_FOLDER} OPTIONAL)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/256/zintaro.png
        DESTINATION ${ZT_INSTALL_FOLDER})

configure_file(${CMAKE_SOURCE_DIR}/packaging/zintaro-launcher.sh.in
               ${CMAKE_BINARY_DIR}/packaging/zintaro @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/zintaro DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/zintaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/zintaro-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 48 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/${size}/zintaro.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/scalable/zintaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package. The libraries the programs link are found by dpkg-shlibdeps; what they
# load at run time (media plug-ins, the browser's process, fonts, the desktop's tools) is named.
set(CPACK_PACKAGE_NAME zintaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zintaro developers <dev@zintaro.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korean media player with portal panels and video phone")
set(CPACK_PACKAGE_DESCRIPTION
    "Plays local video and music files and the portal's films in a skinned window with a play\n\
list, SAMI captions, an equalizer, picture controls and screen captures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds our own libraries beside the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${ZT_DIST_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, \
gstreamer1.0-libav, gstreamer1.0-pulseaudio | gstreamer1.0-alsa, gstreamer1.0-x, \
libqt6webenginecore6-bin, qt6-qpa-plugins, fonts-nanum, fonts-nanum-coding, \
xdg-utils, desktop-file-utils, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-ugly")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)

# The launcher against a stand-in program, installed under a prefix of the test's own.
add_test(NAME package_launcher
         COMMAND ${CMAKE_SOURCE_DIR}/packaging/test_launcher.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package_launcher PROPERTIES TIMEOUT 120)

# The package installed as on a fresh machine (root; it installs into /usr): only on request,
# with -DZT_PACKAGE_TEST=ON, since it changes the machine it runs on.
option(ZT_PACKAGE_TEST "Add the test that installs the Debian package with dpkg" OFF)
if(ZT_PACKAGE_TEST)
    add_test(NAME package_deb_install
             COMMAND ${CMAKE_SOURCE_DIR}/packaging/test_deb_install.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(package_deb_install PROPERTIES TIMEOUT 600 LABELS package RUN_SERIAL ON)
endif()
