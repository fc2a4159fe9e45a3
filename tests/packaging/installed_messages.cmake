# Checks that the program PROGRAM of an installed tree speaks Chinese from the catalogue installed
# with it, where Debian puts catalogues (CATALOGUE), and English without a language.
#   cmake -DPROGRAM=FILE -DCATALOGUE=FILE -P installed_messages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
if(NOT EXISTS ${CATALOGUE})
  fault("no catalogue ${CATALOGUE}")
endif()
# A write that fails is said in the language of the messages; /dev/full fails every write.
foreach(pair "zh_CN=veltrane-search: 无法写入标准输出"
             "en=veltrane-search: cannot write to standard output")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 language)
  list(GET pair 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 LANGUAGE=${language} ${PROGRAM} -V
                  OUTPUT_FILE /dev/full ERROR_VARIABLE said RESULT_VARIABLE status)
  string(FIND "${said}" "${expected}" at)
  if(NOT status EQUAL 2 OR NOT at EQUAL 0)
    fault("LANGUAGE=${language} ${PROGRAM} -V >/dev/full: status ${status}, said: ${said}")
  endif()
endforeach()
end_check("${PROGRAM} speaks Chinese from ${CATALOGUE}")
