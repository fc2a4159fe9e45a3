# Makes the zip of the build BUILD with cpack, in the folder WORK, and checks it against the install
# rules it is made from: it holds exactly the files that installing its components puts in a
# folder, byte for byte, within its one top folder; those of them that the Qt toolchain QT_PREFIX
# has too (bin/, plugins/) are the toolchain's own, byte for byte, as the notices say; it holds the
# three programs and Qt's Chinese translation; and it is at most 15 MiB.
#   cmake -DCPACK=cpack -DBUILD=DIR -DWORK=DIR -DQT_PREFIX=DIR -P zip_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
include(${BUILD}/CPackConfig.cmake)
set(folder ${CPACK_PACKAGE_FILE_NAME})

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unzipped)
run(${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK})
file(GLOB zip ${WORK}/*.zip)
run(${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unzipped)
# Installed as cpack installs them: stripped, under the release time that cpack runs with.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  run(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_VELTRANE_RELEASE_TIME}
      ${CMAKE_COMMAND} --install ${BUILD} --component ${component}
      --prefix ${WORK}/installed/${folder} --strip)
endforeach()

file(GLOB_RECURSE zipped RELATIVE ${WORK}/unzipped ${WORK}/unzipped/*)
file(GLOB_RECURSE installed RELATIVE ${WORK}/installed ${WORK}/installed/*)
set(files ${zipped} ${installed})
list(REMOVE_DUPLICATES files)
set(qt_files 0)
foreach(file IN LISTS files)
  if(NOT file IN_LIST installed)
    fault("in the zip, but not installed: ${file}")
    continue()
  elseif(NOT file IN_LIST zipped)
    fault("installed, but not in the zip: ${file}")
    continue()
  endif()
  file(SHA256 ${WORK}/unzipped/${file} sum)
  file(SHA256 ${WORK}/installed/${file} installed_sum)
  if(NOT sum STREQUAL installed_sum)
    fault("${file} is not the installed file")
  endif()
  string(REGEX MATCH "^[^/]*/(.*)$" _ ${file})
  foreach(qt_file ${QT_PREFIX}/bin/${CMAKE_MATCH_1} ${QT_PREFIX}/plugins/${CMAKE_MATCH_1})
    if(EXISTS ${qt_file})
      math(EXPR qt_files "${qt_files} + 1")
      file(SHA256 ${qt_file} qt_sum)
      if(NOT sum STREQUAL qt_sum)
        fault("${file} is not the toolchain's ${qt_file}")
      endif()
    endif()
  endforeach()
endforeach()
foreach(file veltrane.exe veltrane-search.exe veltrane-finder.exe translations/qtbase_zh_CN.qm)
  if(NOT ${folder}/${file} IN_LIST zipped)
    fault("the zip holds no ${folder}/${file}")
  endif()
endforeach()
file(SIZE ${zip} size)
if(size GREATER 15728640)
  fault("${zip} has ${size} bytes, more than 15 MiB")
endif()
list(LENGTH installed count)
end_check("${zip}: ${size} bytes, the ${count} files that the install rules install, "
          "${qt_files} of them Qt's")
