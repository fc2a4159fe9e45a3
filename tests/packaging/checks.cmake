# What the check scripts of this folder share, included first:
#   run(COMMAND...)        runs a command, which must succeed; options of execute_process, such as
#                          OUTPUT_VARIABLE, may follow it
#   fault(MESSAGE)         notes a fault
#   end_check(SUMMARY...)  fails with every fault noted, if any, or else prints SUMMARY
cmake_minimum_required(VERSION 3.16)

macro(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE run_result)
  if(NOT run_result EQUAL 0)
    string(REPLACE ";" " " run_command "${ARGN}")
    message(FATAL_ERROR "${run_command}: ${run_result}")
  endif()
endmacro()

set(faults)
macro(fault message)
  list(APPEND faults "${message}")
endmacro()

function(end_check)
  if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "${faults}")
  endif()
  message(STATUS ${ARGN})
endfunction()
