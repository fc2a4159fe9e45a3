# Reads the options that a program's --help describes, for the files made from them (the manual
# pages' OPTIONS, the bash completion).
#
# help_option_lines(OUT PROGRAM ENV...) runs PROGRAM --help with the environment variables ENV and
# sets OUT to the lines of its options, as a CMake list: the first block of lines that begins
# with an option ("  -"), whatever the heading above it, up to the next empty line. Semicolons of
# the text stand as the character help_semicolon names, so that they do not split the list.
string(ASCII 31 help_semicolon)

function(help_option_lines out program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${program} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status)
  string(FIND "${help}" "\n  -" start)
  if(NOT status EQUAL 0 OR start EQUAL -1)
    message(FATAL_ERROR "${program} --help (status ${status}) lists no options")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${help}" ${start} -1 help)
  string(FIND "${help}" "\n\n" end)
  string(SUBSTRING "${help}" 0 ${end} help)
  string(REPLACE ";" "${help_semicolon}" help "${help}")
  string(REPLACE "\n" ";" lines "${help}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
