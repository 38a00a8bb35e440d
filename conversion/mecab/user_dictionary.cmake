# sorone_compile_user_dictionary(OUTPUT SOURCE DICTIONARY_SOURCES COMMENT): compiles the user
# dictionary SOURCE (CSV in UTF-8) into OUTPUT with MeCab's own mecab-dict-index, against the
# definitions of the system dictionary in DICTIONARY_SOURCES (its left-id.def and the rest).
function(sorone_compile_user_dictionary output source dictionary_sources comment)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${MECAB_DICT_INDEX} -d ${dictionary_sources} -u ${output} -f utf-8 -t utf-8 ${source}
    DEPENDS ${source}
    COMMENT "${comment}"
    VERBATIM)
endfunction()
