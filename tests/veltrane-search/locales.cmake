# Makes, with localedef, the locales that the cases of veltrane-search run the program in, those
# whose character set is not UTF-8 and the Chinese one in UTF-8, into a folder that LOCPATH names
# for them (no root needed):
#   cmake -D DIR=FOLDER -P locales.cmake
# A locale made before is kept. One that cannot be made (without the locale sources of the Debian
# package locales) is reported and left out; the cases that need it are then skipped.
foreach(locale zh_CN.UTF-8 zh_CN.GB18030 zh_CN.GB2312 en_US.ISO-8859-1)
  if(EXISTS ${DIR}/${locale}/LC_CTYPE)
    continue()
  endif()
  string(REPLACE "." ";" parts ${locale})
  list(GET parts 0 input)
  list(GET parts 1 charmap)
  file(MAKE_DIRECTORY ${DIR})
  # localedef may warn and exit 1 and still have made the locale.
  execute_process(COMMAND localedef -i ${input} -f ${charmap} ${DIR}/${locale}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT EXISTS ${DIR}/${locale}/LC_CTYPE)
    message("cannot make the locale ${locale} (${status}):\n${output}")
  endif()
endforeach()
