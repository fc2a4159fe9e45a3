# Writes the scdoc source of a manual page from its template, with @PROJECT_VERSION@, the
# installed data folder @CMAKE_INSTALL_FULL_DATADIR@, the desktop entry's name @VELTRANE_APP_ID@
# and, for the page of a program, @OPTIONS@: the options as the program's --help describes them,
# in the language LANGUAGE names (English without it), each a line of its names, the name of its
# value if it takes one, and its description, with the lines indented further that go on with
# it. They are the first block of lines that begins with an option ("  -"), whatever the heading
# above it. A template that names any other variable, or one of these left empty, is an error.
#   cmake -D TEMPLATE=IN -D OUTPUT=OUT -D PROJECT_VERSION=V -D CMAKE_INSTALL_FULL_DATADIR=DIR
#         -D VELTRANE_APP_ID=ID [-D PROGRAM=P [-D LANGUAGE=LL]] -P page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../help_options.cmake)
if(PROGRAM)
  # gettext takes LANGUAGE in any locale but C; C.UTF-8 keeps the help in UTF-8.
  if(LANGUAGE)
    set(locale LC_ALL=C.UTF-8 LANGUAGE=${LANGUAGE})
  else()
    set(locale LC_ALL=C LANGUAGE=)
  endif()
  help_option_lines(lines ${PROGRAM} ${locale})
  set(OPTIONS "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  (-[^ ,]*)(, (-[^ ]*))?( ([^ ]+))?  +(.*)$")
      if(NOT OPTIONS STREQUAL "")
        string(APPEND OPTIONS "\n\n")
      endif()
      string(APPEND OPTIONS "*${CMAKE_MATCH_1}*")
      if(CMAKE_MATCH_3)
        string(APPEND OPTIONS ", *${CMAKE_MATCH_3}*")
      endif()
      if(CMAKE_MATCH_5)
        string(APPEND OPTIONS " _${CMAKE_MATCH_5}_")
      endif()
      string(APPEND OPTIONS "\n\t${CMAKE_MATCH_6}")
    elseif(line MATCHES "^   +(.*)$")
      # Chinese runs on across a line break without a space, as it is written, and so does
      # anything after a Chinese mark.
      set(next "${CMAKE_MATCH_1}")
      if((OPTIONS MATCHES "[ -~]$" OR next MATCHES "^[ -~]") AND NOT OPTIONS MATCHES
                                                               "(、|，|。|；|：|（|）|“|”)$")
        string(APPEND OPTIONS " ")
      endif()
      string(APPEND OPTIONS "${next}")
    else()
      message(FATAL_ERROR "${PROGRAM} --help: not a line of an option: ${line}")
    endif()
  endforeach()
  string(REPLACE "${help_semicolon}" ";" OPTIONS "${OPTIONS}")
endif()
file(READ ${TEMPLATE} template)
string(REGEX MATCHALL "@[A-Za-z_]+@" names "${template}")
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
  string(REPLACE "@" "" name "${name}")
  if(NOT name MATCHES "^(PROJECT_VERSION|CMAKE_INSTALL_FULL_DATADIR|VELTRANE_APP_ID|OPTIONS)$")
    message(FATAL_ERROR "${TEMPLATE}: @${name}@ is given no value")
  elseif("${${name}}" STREQUAL "")
    message(FATAL_ERROR "${TEMPLATE}: @${name}@ is empty")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
