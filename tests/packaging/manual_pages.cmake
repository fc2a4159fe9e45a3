# Lints the manual pages in the folder PAGES as man shows them on a terminal of 80 columns: groff
# warns of nothing, each page ends with the version VERSION and the release date DATE, no
# substitution of its template is left as @NAME@, and every absolute path that it names begins
# with a folder of the root, so that a substitution that came out empty (/veltrane/tes.ico for
# /usr/share/veltrane/tes.ico) shows.
#   cmake -DPAGES=DIR -DVERSION=V -DDATE=YYYY-MM-DD -P manual_pages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
file(GLOB pages ${PAGES}/*)
if(NOT pages)
  message(FATAL_ERROR "no manual pages in ${PAGES}")
endif()
string(REPLACE "." "\\." version "${VERSION}")
foreach(page IN LISTS pages)
  get_filename_component(name ${page} NAME)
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
endforeach()
list(LENGTH pages count)
end_check("${count} manual pages without a warning")
