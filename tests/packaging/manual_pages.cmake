# Lints the manual pages in the folder PAGES as man shows them on a terminal of 80 columns: groff
# warns of nothing, and each page ends with the version VERSION and the release date DATE.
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
endforeach()
list(LENGTH pages count)
end_check("${count} manual pages without a warning")
