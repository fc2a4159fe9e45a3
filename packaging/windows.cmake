# The Windows build: the resources of veltrane.exe and veltrane-finder.exe, the portable zip (cpack
# -G ZIP in the build folder) and the installer (the target "installer"). The zip holds one
# folder, veltrane-VERSION-win64, with the three programs, the Qt and MinGW-w64 runtime files they
# load, the companion's message catalogues, Qt's qt.conf and its Chinese translation, tes.ico
# beside them (a double-click in Explorer starts the window in its own folder, where it finds the
# icon), a read-me and the licences; the installer installs the same files. Their install rules
# belong to the component "portable" alone, so nothing else that the project installs lands in
# them.
#
# Both are reproducible: the same sources give the same bytes whoever builds them, wherever,
# whenever. Every time written into them is the release time: SOURCE_DATE_EPOCH when the build is
# configured, else the time of the last commit.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(release_time $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT release_time MATCHES "^[0-9]+$")
  string(TIMESTAMP release_time "%s" UTC)
  message(WARNING "neither SOURCE_DATE_EPOCH nor a git checkout: the zip and the installer take "
                  "the time of this configuration, ${release_time}")
endif()
# binutils' ld and strip write the current time into a PE header (and so into its checksum)
# unless SOURCE_DATE_EPOCH gives one. The file release-time is rewritten only when the time
# changes, and what is stripped depends on it.
set(with_release_time ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_time})
set(release_time_file ${CMAKE_CURRENT_BINARY_DIR}/release-time)
if(EXISTS ${release_time_file})
  file(READ ${release_time_file} previous_release_time)
endif()
if(NOT "${previous_release_time}" STREQUAL "${release_time}")
  file(WRITE ${release_time_file} "${release_time}")
endif()
# Folders that the install rules make have these permissions, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(VELTRANE_ICON_FILE ${CMAKE_CURRENT_SOURCE_DIR}/tes.ico)
foreach(program veltrane veltrane-finder)
  configure_file(windows/${program}.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${VELTRANE_ICON_FILE})
endforeach()

# Qt: the three modules, the desktop platform plugin and the ICO plugin that reads the icon.
find_package(Qt5 REQUIRED COMPONENTS Core Gui Widgets)
install(TARGETS veltrane veltrane-search veltrane-finder RUNTIME DESTINATION . COMPONENT portable)
install(FILES $<TARGET_FILE:Qt5::Core> $<TARGET_FILE:Qt5::Gui> $<TARGET_FILE:Qt5::Widgets>
        DESTINATION . COMPONENT portable)
install(FILES $<TARGET_FILE:Qt5::QWindowsIntegrationPlugin> DESTINATION platforms
        COMPONENT portable)
install(FILES $<TARGET_FILE:Qt5::QICOPlugin> DESTINATION imageformats COMPONENT portable)
# Qt's Chinese, for the finder's context menus: the toolchain has no translations, and a .qm file
# is data, the same on every platform, so Debian's for the same Qt release serves (package
# qttranslations5-l10n). Qt finds it in translations\, below the prefix that qt.conf sets.
set(qt_chinese /usr/share/qt5/translations/qtbase_zh_CN.qm)
if(EXISTS ${qt_chinese})
  install(FILES ${qt_chinese} DESTINATION translations COMPONENT portable)
elseif(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "${qt_chinese} is missing (Debian package qttranslations5-l10n): the "
                      "finder's context menus would be in English")
else()
  message(WARNING "${qt_chinese} is missing: the finder's context menus will be in English")
endif()

# The compiler's runtime DLLs, which Qt's DLLs load too. Debian ships MinGW-w64's with their
# symbols (libstdc++ alone is 23 MB), so the zip takes stripped copies. Visual C++ has CMake's own
# list of its runtime files.
if(MINGW)
  set(runtime_dir ${CMAKE_CURRENT_BINARY_DIR}/runtime)
  set(runtime_files)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    # Debian keeps them among the compiler's libraries, MSYS2 beside the compiler.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      set(found ${compiler_dir}/${dll})
    endif()
    if(NOT EXISTS "${found}")
      message(FATAL_ERROR "cannot find ${dll}, neither with ${CMAKE_CXX_COMPILER} nor beside it")
    endif()
    add_custom_command(OUTPUT ${runtime_dir}/${dll}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${runtime_dir}
                       COMMAND ${with_release_time} ${CMAKE_STRIP} --strip-unneeded
                               -o ${runtime_dir}/${dll} ${found}
                       DEPENDS ${found} ${release_time_file} VERBATIM)
    list(APPEND runtime_files ${runtime_dir}/${dll})
  endforeach()
  add_custom_target(windows_runtime ALL DEPENDS ${runtime_files})
  install(FILES ${runtime_files} DESTINATION . COMPONENT portable)
else()
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_COMPONENT portable)
  include(InstallRequiredSystemLibraries)
endif()

# The companion's message catalogues (po/) in the folder where it looks for them, "locale" beside
# it: locale\LL\LC_MESSAGES\veltrane-search.mo.
foreach(catalogue IN LISTS VELTRANE_CATALOGUE_FILES)
  file(RELATIVE_PATH relative ${VELTRANE_CATALOGUES} ${catalogue})
  get_filename_component(relative_dir ${relative} DIRECTORY)
  install(FILES ${catalogue} DESTINATION ${VELTRANE_CATALOGUES_FROM_PROGRAM}/${relative_dir}
          COMPONENT portable)
endforeach()

# qt.conf beside veltrane.exe makes the program's own folder Qt's prefix. Without it, Qt 5 takes
# the folder above for its prefix once that folder holds lib\libQt5Core.a, and loads plugins from
# its plugins folder before the program's own: the folder above is %LOCALAPPDATA%\Programs, which
# every per-user program shares, or wherever the zip was unpacked.
install(FILES windows/qt.conf DESTINATION . COMPONENT portable)

# The read-me, the project's licence and notices, and the third-party licence texts. NOTICE.txt
# is the project's NOTICE followed by the notices of what only the Windows folder ships. Both are
# wrapped for a terminal, in paragraphs and items that start with "- "; NOTICE.txt has each on
# one line, which the installer's licence page and Notepad wrap to their own width: a line that
# is indented, or neither blank nor an item's first, goes on the line before it.
get_filename_component(qt_prefix "${Qt5_DIR}/../../.." ABSOLUTE)
set(notices ${PROJECT_SOURCE_DIR}/NOTICE ${CMAKE_CURRENT_SOURCE_DIR}/windows/NOTICE-windows.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notices})
file(READ ${PROJECT_SOURCE_DIR}/NOTICE notice)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/windows/NOTICE-windows.txt windows_notice)
string(REGEX REPLACE "([^\n])\n +" "\\1 " notice "${notice}${windows_notice}")
# A match takes the last character of the line that it joins, so joining the next line onto it
# needs another pass.
set(wrapped "")
while(NOT notice STREQUAL wrapped)
  set(wrapped "${notice}")
  string(REGEX REPLACE "([^\n])\n([^\n-])" "\\1 \\2" notice "${wrapped}")
endwhile()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/NOTICE.txt "${notice}")
configure_file(windows/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)
install(FILES tes.ico ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/NOTICE.txt
        DESTINATION . COMPONENT portable)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME LICENSE.txt DESTINATION . COMPONENT portable)
foreach(pair "${PROJECT_SOURCE_DIR}/debian/copyright=veltrane-copyright.txt"
             "${qt_prefix}/licenses/LICENSE.LGPLv3=LGPL-3.txt"
             "${qt_prefix}/licenses/LICENSE.GPL3=GPL-3.txt"
             "${qt_prefix}/licenses/libintl-COPYING.LIB=LGPL-2.1.txt"
             "${CMAKE_CURRENT_SOURCE_DIR}/windows/qtbase-copyright.txt=qtbase-copyright.txt"
             "${qt_prefix}/licenses/qtbase-upstream-fixes.txt=qtbase-upstream-fixes.txt"
             "/usr/share/doc/qttranslations5-l10n/copyright=qttranslations-copyright.txt"
             "/usr/share/doc/mingw-w64-common/copyright=mingw-w64-copyright.txt"
             "/usr/share/doc/gcc-mingw-w64-base/copyright=gcc-copyright.txt")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  # The cross build on Debian has them all, so there a missing one stops it; a native build may
  # find some elsewhere or not at all, which need not stop the build of the programs.
  if(EXISTS "${from}")
    install(FILES ${from} RENAME ${to} DESTINATION licenses COMPONENT portable)
  elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "${from} is missing: the zip would not hold licenses/${to}")
  else()
    message(WARNING "${from} is missing: the zip will not hold licenses/${to}")
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VENDOR "Veltrane developers")
set(CPACK_PACKAGE_FILE_NAME veltrane-${PROJECT_VERSION}-win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENTS_ALL portable)
set(CPACK_ARCHIVE_PORTABLE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_STRIP_FILES ON)
# cpack strips the programs and lays out the folder by the install rules, so under the release time
# and with the folder permissions above; the project's cpack settings give it TZ=UTC, since it
# writes each entry's time as local time. What cpack cannot leave out, the modification, access and
# change times of its own staging copies and the builder's user and group ids in every entry, a pass
# of strip-nondeterminism takes out after it (CMake 3.19 or newer runs it), setting every entry's
# time to the release time.
find_program(STRIP_NONDETERMINISM_EXECUTABLE strip-nondeterminism)
if(NOT STRIP_NONDETERMINISM_EXECUTABLE)
  message(WARNING "strip-nondeterminism not found (Debian package strip-nondeterminism): the zip "
                  "will carry the times of its making and its builder's user and group ids")
endif()
set(CPACK_VELTRANE_RELEASE_TIME ${release_time})
set(CPACK_VELTRANE_STRIP_NONDETERMINISM ${STRIP_NONDETERMINISM_EXECUTABLE})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-settings.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-after.cmake)
include(CPack)

# The installer, veltrane-VERSION-win64-setup.exe in the build folder, made by NSIS's makensis from
# the same install rules as the zip: the files are installed, stripped under the release time, into
# a folder of the build's, and windows/nsis-files.cmake lists them for the installer and for its
# uninstaller, which removes exactly those.
find_program(MAKENSIS_EXECUTABLE makensis)
if(MAKENSIS_EXECUTABLE)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/installer-files)
  set(installer ${PROJECT_BINARY_DIR}/veltrane-${PROJECT_VERSION}-win64-setup.exe)
  add_custom_target(installer
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${with_release_time} ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR}
            --component portable --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUTPUT=${stage}.nsh
            -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/nsis-files.cmake
    COMMAND ${MAKENSIS_EXECUTABLE} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
            -DFILES=${stage}.nsh -DOUTFILE=${installer}
            ${CMAKE_CURRENT_SOURCE_DIR}/windows/veltrane.nsi
    COMMAND ${CMAKE_COMMAND} -E echo "installer: ${installer}"
    VERBATIM)
  add_dependencies(installer veltrane veltrane-search veltrane-finder)
  if(TARGET windows_runtime)
    add_dependencies(installer windows_runtime)
  endif()
else()
  message(STATUS "makensis not found (Debian package nsis): no target \"installer\"")
endif()
