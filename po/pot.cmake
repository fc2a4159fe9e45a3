# Gathers the companion's messages with xgettext into GATHERED, and compares them with the
# committed template po/veltrane-search.pot, all but its creation date, which every run changes.
# With CHECK, a difference is an error; else the template is replaced when it differs and
# msgmerge brings each translation of LANGUAGES up to it.
#   cmake -D XGETTEXT=X -D SOURCE=DIR -D VERSION=V -D GATHERED=FILE [-D CHECK=ON]
#         [-D MSGMERGE=M -D LANGUAGES=LL...] -P pot.cmake
file(GLOB sources RELATIVE ${SOURCE} ${SOURCE}/veltrane-search/*.cpp ${SOURCE}/veltrane-search/*.h)
list(SORT sources)
# Relative names and no line numbers: the template names each message's file alone, so that it
# changes only when the messages do.
execute_process(COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_
                        --add-comments=TRANSLATORS: --add-location=file --sort-by-file
                        --package-name=veltrane-search --package-version=${VERSION}
                        --msgid-bugs-address=veltrane@example.org
                        "--copyright-holder=Veltrane developers" -o ${GATHERED} ${sources}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed (${status})")
endif()
set(template ${SOURCE}/po/veltrane-search.pot)
function(without_date file out)
  if(EXISTS ${file})
    file(READ ${file} text)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
  else()
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
without_date(${GATHERED} gathered)
without_date(${template} committed)
if(gathered STREQUAL committed)
  if(NOT CHECK)
    message(STATUS "po/veltrane-search.pot is current")
  endif()
  return()
endif()
if(CHECK)
  message(FATAL_ERROR "po/veltrane-search.pot is not what xgettext gathers from the sources "
                      "(${GATHERED}): build the target pot and commit what it changes")
endif()
configure_file(${GATHERED} ${template} COPYONLY)
message(STATUS "wrote po/veltrane-search.pot")
foreach(language IN LISTS LANGUAGES)
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --add-location=file
                          --sort-by-file ${SOURCE}/po/${language}.po ${template}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "msgmerge failed on po/${language}.po (${status})")
  endif()
endforeach()
