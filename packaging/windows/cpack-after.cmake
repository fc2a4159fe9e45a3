# Run by cpack once the zip is made (CPACK_POST_BUILD_SCRIPTS in packaging/windows.cmake): takes
# out what cpack writes of its own making, the times of its staging copies and the builder's user
# and group ids, and sets every entry's time to the release time.
if(NOT CPACK_VELTRANE_STRIP_NONDETERMINISM)
  return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CPACK_VELTRANE_STRIP_NONDETERMINISM} --type zip
                            --timestamp ${CPACK_VELTRANE_RELEASE_TIME} ${package}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "strip-nondeterminism failed on ${package}")
    endif()
  endif()
endforeach()
