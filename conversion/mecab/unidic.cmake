# The program's user dictionary for UniDic, compiled against UniDic's definitions when they are
# installed (Debian: unidic-mecab). Without them it is not built, and UniDic, if the user
# installs it later, is used without it.
find_path(MECAB_UNIDIC_SOURCE_DIR left-id.def
  PATHS /usr/share/mecab/dic/unidic NO_DEFAULT_PATH
  DOC "UniDic's definitions (unidic-mecab), against which its user dictionary is built")
if(MECAB_UNIDIC_SOURCE_DIR)
  set(SORONE_UNIDIC_USER_DIC ${CMAKE_CURRENT_BINARY_DIR}/mecab/sorone_unidic_user.dic)
  set(SORONE_UNIDIC_USER_DIC_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/mecab/unidic_user_dictionary.csv)
  sorone_compile_user_dictionary(${SORONE_UNIDIC_USER_DIC} ${SORONE_UNIDIC_USER_DIC_SOURCE}
    ${MECAB_UNIDIC_SOURCE_DIR} "Compiling the MeCab user dictionary for UniDic")
  add_custom_target(sorone_unidic_user_dictionary ALL DEPENDS ${SORONE_UNIDIC_USER_DIC})
  add_dependencies(sorone_conversion sorone_unidic_user_dictionary)
  install(FILES ${SORONE_UNIDIC_USER_DIC} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorone)
endif()

find_path(SORONE_UNIDIC_DICDIR sys.dic
  PATHS /var/lib/mecab/dic/unidic /usr/lib/x86_64-linux-gnu/mecab/dic/unidic
        /usr/lib/mecab/dic/unidic /usr/share/mecab/dic/unidic
  NO_DEFAULT_PATH
  DOC "The compiled UniDic, used when it is installed (unidic-mecab)")
if(NOT SORONE_UNIDIC_DICDIR)
  # Not installed here: where Debian installs it, should the user install it later.
  set(SORONE_UNIDIC_DICDIR /var/lib/mecab/dic/unidic)
endif()
set_property(SOURCE kana_reading.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  SORONE_UNIDIC_DICDIR_DEFAULT="${SORONE_UNIDIC_DICDIR}")
