# MeCab for the IME's reverse conversion: the library, the IPA dictionary in UTF-8 that it loads
# at run time, and the program's user dictionary, compiled here with MeCab's own tools.
find_path(MECAB_INCLUDE_DIR mecab.h REQUIRED)
find_library(MECAB_LIBRARY mecab REQUIRED)
find_path(SORONE_MECAB_DICDIR sys.dic
  PATHS /var/lib/mecab/dic/ipadic-utf8 /usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8
        /usr/lib/mecab/dic/ipadic-utf8 /usr/share/mecab/dic/ipadic-utf8
  NO_DEFAULT_PATH
  DOC "The compiled IPA dictionary in UTF-8 (mecab-ipadic-utf8)")
if(NOT SORONE_MECAB_DICDIR)
  message(FATAL_ERROR "The IPA dictionary for MeCab in UTF-8 is missing (Debian: mecab-ipadic-utf8)")
endif()
find_program(MECAB_DICT_INDEX mecab-dict-index
  PATHS /usr/lib/mecab /usr/libexec/mecab /usr/lib/x86_64-linux-gnu/mecab REQUIRED)
find_path(MECAB_IPADIC_SOURCE_DIR left-id.def
  PATHS /usr/share/mecab/dic/ipadic NO_DEFAULT_PATH
  DOC "The IPA dictionary's definitions (mecab-ipadic), against which the user dictionary is built")
if(NOT MECAB_IPADIC_SOURCE_DIR)
  message(FATAL_ERROR "The IPA dictionary's sources for MeCab are missing (Debian: mecab-ipadic)")
endif()

set(SORONE_USER_DIC ${CMAKE_CURRENT_BINARY_DIR}/mecab/sorone_user.dic)
set(SORONE_USER_DIC_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/mecab/user_dictionary.csv)
include(mecab/user_dictionary.cmake)
sorone_compile_user_dictionary(${SORONE_USER_DIC} ${SORONE_USER_DIC_SOURCE}
  ${MECAB_IPADIC_SOURCE_DIR} "Compiling the MeCab user dictionary")
add_custom_target(sorone_user_dictionary ALL DEPENDS ${SORONE_USER_DIC})
add_dependencies(sorone_conversion sorone_user_dictionary)

# An installed program reads only the installed dictionary; a program run from the build tree
# reads the one built here, found from the tree's root (conversion/build_tree.h).
set(SORONE_USER_DIC_INSTALLED ${CMAKE_INSTALL_FULL_DATADIR}/sorone/sorone_user.dic)
file(RELATIVE_PATH SORONE_USER_DIC_IN_BUILD_TREE ${CMAKE_BINARY_DIR} ${SORONE_USER_DIC})
install(FILES ${SORONE_USER_DIC} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorone)

target_include_directories(sorone_conversion PRIVATE ${MECAB_INCLUDE_DIR})
target_link_libraries(sorone_conversion PRIVATE ${MECAB_LIBRARY})
set_property(SOURCE kana_reading.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  SORONE_MECAB_DICDIR_DEFAULT="${SORONE_MECAB_DICDIR}"
  SORONE_MECAB_USERDIC_INSTALLED="${SORONE_USER_DIC_INSTALLED}"
  SORONE_MECAB_USERDIC_IN_BUILD_TREE="${SORONE_USER_DIC_IN_BUILD_TREE}")
