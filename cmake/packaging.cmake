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
set(SORONE_MAN_PAGES)
foreach(page sorone sorone-say)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${SORONE_GZIP} -9 -n -c ${SORONE_DATA_DIR}/${page}.1 > ${CMAKE_BINARY_DIR}/man/${page}.1.gz
    DEPENDS ${SORONE_DATA_DIR}/${page}.1
    COMMENT "Compressing the manual page of ${page}"
    VERBATIM)
  list(APPEND SORONE_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(sorone_man ALL DEPENDS ${SORONE_MAN_PAGES})
install(FILES ${SORONE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# strip keeps the .comment sections, where the compiler and the C library's start files name
# themselves; nothing reads them at run time, and Debian's own packaging removes them. Run after
# the programs' install rules (ui/ and cli/ come before this file), when the install strips.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program sorone sorone-say)
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      if(EXISTS \"\${path}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${path}\"
                        RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"objcopy could not remove .comment from \${path}\")
        endif()
      endif()
    endforeach()
  endif()")

# The package's copyright file and changelog, in Debian's forms, in /usr/share/doc/sorone. The
# copyright file takes the licence texts from the files that carry them in the sources.
# sorone_debian_paragraph(VAR TEXT): TEXT as the body of a field of a Debian control file: every
# line indented by one space, an empty line written as " ."
function(sorone_debian_paragraph var text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(FIND "${licence}" "DEALINGS IN THE\nSOFTWARE." end)
if(start EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "LICENSE no longer holds the MIT licence's text where packaging.cmake looks for it")
endif()
math(EXPR length "${end} + 25 - ${start}")
string(SUBSTRING "${licence}" ${start} ${length} licence)
sorone_debian_paragraph(SORONE_EXPAT_TEXT "${licence}")
file(READ ${CMAKE_SOURCE_DIR}/res/wave/LICENSE_mei_normal.txt notice)
sorone_debian_paragraph(SORONE_VOICE_NOTICE "${notice}")
set(CPACK_PACKAGE_CONTACT "The sorone developers <sorone@example.org>")
configure_file(${SORONE_DATA_DIR}/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND ${SORONE_GZIP} -9 -n -c ${SORONE_DATA_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  DEPENDS ${SORONE_DATA_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(sorone_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cmake --build <dir> --target package`, with the prefix /usr only: the
# programs find their data under the prefix they were configured with, and a Debian package
# installs under /usr. tools/check-deb builds it so, with Debian's hardening flags.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "sorone")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The first packaging of this version; data/debian/changelog's newest entry names the same.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "The sorone developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking kana chart for learners of Japanese")
set(CPACK_PACKAGE_DESCRIPTION [=[sorone shows the basic kana chart as a grid of buttons; a click on a
kana plays a recorded Japanese voice reading it. Japanese text typed into
its text box, kanji included, is turned into its kana reading and read
aloud kana by kana, and text files dropped on the window are read aloud as
they stand. The command sorone-say reads text the same way without a
window, and can write the reading to a WAV file.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
# Read by cpack before it makes a package; it refuses a prefix other than /usr.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_prefix.cmake)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "The package target makes no package with the prefix ${CMAKE_INSTALL_PREFIX}: "
                 "the Debian package needs -DCMAKE_INSTALL_PREFIX=/usr")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Native on Wayland sessions; Qt's own texts (the edit menu) in the desktop's language. The
# libraries the programs link, libzinnia0 (the Writing window's recogniser) among them, are
# added by SHLIBDEPS; the study history's SQLite driver for Qt SQL is a plugin, which SHLIBDEPS
# does not see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, mecab-ipadic-utf8, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "unidic-mecab")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
