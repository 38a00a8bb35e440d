# Desktop integration (menu entry, icons, AppStream metainfo, manual page) and the Debian
# package. The programs' own install rules are beside their targets in ui/ and cli/.

set(SORONE_DATA_DIR ${CMAKE_SOURCE_DIR}/data)

install(FILES ${SORONE_DATA_DIR}/${SORONE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SORONE_DATA_DIR}/${SORONE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16x16 32x32 48x48)
  install(FILES ${SORONE_DATA_DIR}/icons/hicolor/${size}/apps/${SORONE_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${SORONE_DATA_DIR}/icons/hicolor/scalable/apps/${SORONE_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages are installed compressed, without a time stamp so that builds are reproducible.
find_program(SORONE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/sorone-say.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${SORONE_GZIP} -9 -n -c ${SORONE_DATA_DIR}/sorone-say.1 > ${CMAKE_BINARY_DIR}/man/sorone-say.1.gz
  DEPENDS ${SORONE_DATA_DIR}/sorone-say.1
  COMMENT "Compressing the manual page of sorone-say"
  VERBATIM)
add_custom_target(sorone_man ALL DEPENDS ${CMAKE_BINARY_DIR}/man/sorone-say.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/sorone-say.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: `cmake --build <dir> --target package`.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "sorone")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The sorone developers")
set(CPACK_PACKAGE_CONTACT "The sorone developers <sorone@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking kana chart for learners of Japanese")
set(CPACK_PACKAGE_DESCRIPTION [=[sorone shows the basic kana chart as a grid of buttons; a click on a kana plays a
recorded Japanese voice reading it. Japanese text typed into its text box, kanji included, is
turned into its kana reading and read aloud kana by kana, and text files dropped on the window
are read aloud as they stand. The command sorone-say reads text the same way without a window,
and can write the reading to a WAV file.]=])
# The programs find their data under the prefix they were configured with, so the package keeps
# that prefix: configure with -DCMAKE_INSTALL_PREFIX=/usr for a Debian package (tools/check-deb
# does).
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Native on Wayland sessions; Qt's own texts (the edit menu) in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, mecab-ipadic-utf8, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
