# Lists the files of a folder for veltrane.nsi: the installer installs them, its uninstaller
# removes them and then every folder that they leave empty, and nothing else; both first check
# that none of them is in use.
#   cmake -DSTAGE=FOLDER -DOUTPUT=FILE.nsh -P nsis-files.cmake
# FILE.nsh defines STAGE and the macros VELTRANE_INSTALL_FILES, VELTRANE_CHECK_FILES (which
# inserts veltrane.nsi's macro VELTRANE_CHECK_FILE for each file), VELTRANE_DELETE_FILES and
# VELTRANE_REMOVE_FOLDERS. The lists are in byte order of the paths, deepest folders removed
# first, whatever the locale.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no files in ${STAGE}")
endif()

set(install "")
set(check "")
set(delete "")
set(remove "")
set(folders "")
set(current_folder "")
foreach(file IN LISTS files)
  if(file MATCHES "[\"$`;]")
    message(FATAL_ERROR "${file}: a name that the installer script cannot quote")
  endif()
  string(REPLACE "/" "\\" windows_file "${file}")
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT folder STREQUAL current_folder OR install STREQUAL "")
    set(current_folder "${folder}")
    if(folder STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(REPLACE "/" "\\" windows_folder "${folder}")
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    endif()
    # The folder and those above it, to be removed when empty.
    while(NOT folder STREQUAL "")
      list(APPEND folders ${folder})
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endif()
  string(APPEND install "  File \"\${STAGE}/${file}\"\n")
  string(APPEND check "  !insertmacro VELTRANE_CHECK_FILE \"${windows_file}\"\n")
  string(APPEND delete "  Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
# Reverse byte order puts every folder after the folders inside it.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND remove "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

file(WRITE ${OUTPUT} "; The files of the installer, listed by nsis-files.cmake.
!define STAGE \"${STAGE}\"
!macro VELTRANE_INSTALL_FILES
${install}!macroend
!macro VELTRANE_CHECK_FILES
${check}!macroend
!macro VELTRANE_DELETE_FILES
${delete}!macroend
!macro VELTRANE_REMOVE_FOLDERS
${remove}!macroend
")
