# Read by cpack before it makes the zip (CPACK_PROJECT_CONFIG_FILE in packaging/windows.cmake).
# The strip of the programs runs inside cpack and writes the release time into their PE headers;
# the zip's entry times are local times, so the builder's time zone must not count.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_VELTRANE_RELEASE_TIME})
set(ENV{TZ} UTC)
