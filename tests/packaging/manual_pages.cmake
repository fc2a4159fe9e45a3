# Lints the manual pages of the manual tree MANPATH (man1/, and LL/man1/ for each language) as man
# shows them on a terminal of 80 columns in a UTF-8 locale: groff warns of nothing, each page ends
# with the version VERSION and the release date DATE, no substitution of its template is left as
# @NAME@, and every absolute path that it names begins with a folder of the root, so that a
# substitution that came out empty (/veltrane/tes.ico for /usr/share/veltrane/tes.ico) shows.
# Each translated page has its English one, with the same options, and is the one that man -L LL
# finds.
#   cmake -DMANPATH=DIR -DVERSION=V -DDATE=YYYY-MM-DD -P manual_pages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
file(GLOB pages ${MANPATH}/man1/* ${MANPATH}/*/man1/*)
if(NOT pages)
  message(FATAL_ERROR "no manual pages in ${MANPATH}")
endif()
string(REPLACE "." "\\." version "${VERSION}")

# The options that a page describes, as scdoc sets them: a line of an option in bold, its long
# name after a comma, and the name of its value, which is translated, in italics.
function(options_of page out)
  file(READ ${page} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(bold "\\\\fB(-[^ ]*)\\\\fR")
  set(options)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${bold}(, ${bold})?( \\\\fI[^ ]*\\\\fR)?$")
      list(APPEND options "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    endif()
  endforeach()
  string(REPLACE "\\fB" "" options "${options}")
  string(REPLACE "\\fR" "" options "${options}")
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

foreach(page IN LISTS pages)
  file(RELATIVE_PATH name ${MANPATH} ${page})
  run(${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l ${page}
      OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  if(NOT warnings STREQUAL "")
    fault("man --warnings on ${name}:\n${warnings}")
  endif()
  if(NOT shown MATCHES "\nveltrane ${version} +${DATE} [^\n]*\n$")
    fault("${name} does not end with version ${VERSION} and date ${DATE}")
  endif()
  # Words that groff broke at the end of a line, joined again.
  string(REGEX REPLACE "‐\n *" "" joined "${shown}")
  string(REGEX MATCHALL "@[A-Za-z_]+@" unexpanded "${joined}")
  if(unexpanded)
    fault("${name} holds substitutions that were never made: ${unexpanded}")
  endif()
  string(REGEX MATCHALL "(^|[ \n(\"'])/[^ \n)\"',]*" paths "${joined}")
  foreach(path IN LISTS paths)
    string(REGEX REPLACE "^[ \n(\"']" "" path "${path}")
    if(NOT path MATCHES "^/(usr|etc|var|opt|home|tmp|run|dev)(/[^/]|$)" OR path MATCHES "//")
      fault("${name} names the path ${path}, which begins with no folder of the root")
    endif()
  endforeach()
  if(NOT name MATCHES "^([^/]+)/man1/([^/]+)\\.1$" OR CMAKE_MATCH_1 STREQUAL "man1")
    continue()
  endif()
  set(language ${CMAKE_MATCH_1})
  set(program ${CMAKE_MATCH_2})
  set(english ${MANPATH}/man1/${program}.1)
  if(NOT EXISTS ${english})
    fault("${name} translates no page: there is no man1/${program}.1")
    continue()
  endif()
  options_of(${page} translated_options)
  options_of(${english} english_options)
  if(NOT translated_options STREQUAL english_options)
    fault("${name} describes the options ${translated_options}, man1/${program}.1 "
          "${english_options}")
  endif()
  # MANPATH, unlike --manpath, gets the folders of the language too, as the system's trees do.
  run(${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANPATH=${MANPATH} man -L ${language} -w ${program}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT found STREQUAL page)
    fault("man -L ${language} ${program} finds ${found}, not ${name}")
  endif()
endforeach()
list(LENGTH pages count)
end_check("${count} manual pages without a warning")
