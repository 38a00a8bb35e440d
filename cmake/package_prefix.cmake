# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE). The programs look for
# their data (the user dictionary) under the prefix the build was configured with, and a Debian
# package installs under /usr: a package made with any other prefix would not find its data.
if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR
    "sorone's Debian package is made only with the prefix /usr, and this build's prefix is "
    "'${CPACK_PACKAGING_INSTALL_PREFIX}'. Configure a build for the package with "
    "-DCMAKE_INSTALL_PREFIX=/usr (tools/check-deb does).")
endif()
