# Lists the files of a folder for veltrane.nsi: the installer installs them and writes their list
# into the installation's marker, from which any later installer or uninstaller learns what to
# move aside and remove.
#   cmake -DSTAGE=FOLDER -DOUTPUT=FILE.nsh -P nsis-files.cmake
# FILE.nsh defines STAGE and the macros
#   VELTRANE_INSTALL_FILES    SetOutPath for each folder, then veltrane.nsi's macro
#                             VELTRANE_INSTALL_FILE "WINDOWS\PATH" "STAGE/PATH" for each file in it
#   VELTRANE_FILES ACTION     !insertmacro ACTION "WINDOWS\PATH" for each file
#   VELTRANE_FOLDERS ACTION   !insertmacro ACTION "WINDOWS\PATH" for each folder, deepest first
# The lists are in byte order of the paths, whatever the locale.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no files in ${STAGE}")
endif()

set(install "")
set(listed "")
set(folders "")
set(current_folder "")
foreach(file IN LISTS files)
  if(file MATCHES "[\"$`;=]")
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
  string(APPEND install "  !insertmacro VELTRANE_INSTALL_FILE \"${windows_file}\" \"${file}\"\n")
  string(APPEND listed "  !insertmacro \${action} \"${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
# Reverse byte order puts every folder after the folders inside it.
list(SORT folders)
list(REVERSE folders)
set(folder_list "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND folder_list "  !insertmacro \${action} \"${windows_folder}\"\n")
endforeach()

file(WRITE ${OUTPUT} "; The files of the installer, listed by nsis-files.cmake.
!define STAGE \"${STAGE}\"
!macro VELTRANE_INSTALL_FILES
${install}!macroend
!macro VELTRANE_FILES action
${listed}!macroend
!macro VELTRANE_FOLDERS action
${folder_list}!macroend
")
