; The Windows installer, veltrane-VERSION-win64-setup.exe, made by the build's target "installer"
; (packaging/windows.cmake) with NSIS's makensis, which is given:
;   VERSION  the project's version, MAJOR.MINOR.PATCH
;   FILES    the list of the files to install, written by nsis-files.cmake
;   OUTFILE  the installer to write
;
; It installs the files of the portable zip for the current user alone, with no administrator
; prompt, into %LOCALAPPDATA%\Programs\Veltrane or another folder that is new, empty or holds a
; Veltrane installation; makes a Start-menu shortcut and, when chosen, a desktop shortcut, both
; starting the window in that folder, where it finds tes.ico; and enters the program in Settings >
; Apps. Its pages, in Simplified Chinese or English after the user's language: the licence
; notices, the folder, the shortcuts, the progress, and the finish page that can start the window.
; "/S" installs silently, "/DESKTOPSHORTCUT" then adds the desktop shortcut, and "/D=FOLDER", last,
; names the folder; a folder that cannot be used ends the run with exit status 2 and a message.
;
; An install, an upgrade and an uninstall each happen whole or not at all; packaging/windows/
; README.md says how and why. In short: a Veltrane installation is a folder with the marker
; veltrane-installation.txt, which lists its files; every file of the installation being replaced
; or removed is first moved aside by a rename in its own folder, which Windows refuses for a file
; that anyone holds open; only then are the new files written; the moved files are deleted at the
; end, and on any failure everything goes back as it was, with exit status 2 and a message that
; names the file that stood in the way. A second installer or uninstaller started while one runs
; waits for it, for a while. A newer version is replaced only when the user agrees, or silently.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times in the installer, so that the same files give the same installer at any time.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true
; A drive's root is refused by FolderUsable with a reason, rather than by a greyed-out Next.
AllowRootDirInstall true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltrane"
!define PUBLISHER "The Veltrane developers"
; The marker of an installation: "Veltrane=VERSION", "CreatedFolder=FOLDER", then "File=PATH" for
; each installed file and "Folder=PATH" for each folder among them, deepest first, paths relative
; to the installation's folder; UTF-16LE.
!define MARKER "veltrane-installation.txt"
; What a file moved aside is called beside its own name.
!define ASIDE ".veltrane-old"
!define MUTEX "Local\Veltrane-setup"

Name "Veltrane"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Veltrane"
BrandingText "Veltrane ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Veltrane"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Veltrane ${VERSION} installer"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT License"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include TextFunc.nsh
!include WordFunc.nsh

!include "${FILES}"

!define MUI_ICON "../tes.ico"
!define MUI_UNICON "../tes.ico"

; The licence notices: NOTICE.txt, as installed, read and passed with Next.
!define MUI_PAGE_HEADER_TEXT "$(notices_title)"
!define MUI_PAGE_HEADER_SUBTEXT "$(notices_subtitle)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(notices_top)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(notices_bottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/NOTICE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FolderChosen
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(run_veltrane)"
!define MUI_FINISHPAGE_RUN_FUNCTION RunVeltrane
; The finish page's second box, which Modern UI offers for a read-me, starts the finder.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(run_finder)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION RunFinder
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_SUBTEXT "$(uninstall_subtitle)"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(uninstall_top)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for users whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString section_desktop ${LANG_ENGLISH} "Desktop shortcut"
LangString section_desktop ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString notices_title ${LANG_ENGLISH} "Licence notices"
LangString notices_title ${LANG_SIMPCHINESE} "许可声明"
LangString notices_subtitle ${LANG_ENGLISH} "Veltrane and the software it comes with are free software."
LangString notices_subtitle ${LANG_SIMPCHINESE} "Veltrane 及其附带的软件均为自由软件。"
LangString notices_top ${LANG_ENGLISH} "Veltrane is under the MIT licence; it comes with Qt, under the GNU LGPL version 3."
LangString notices_top ${LANG_SIMPCHINESE} "Veltrane 采用 MIT 许可证；随附的 Qt 采用 GNU LGPL 第 3 版。下面是这些声明的英文原文，以原文为准。"
LangString notices_bottom ${LANG_ENGLISH} "These notices are installed as NOTICE.txt, with the full licence texts in the folder licenses. Click Next to continue."
LangString notices_bottom ${LANG_SIMPCHINESE} "以上声明将安装为 NOTICE.txt，完整的许可证文本位于 licenses 文件夹。点击 [下一步(N)] 继续。"
LangString run_veltrane ${LANG_ENGLISH} "Run Veltrane"
LangString run_veltrane ${LANG_SIMPCHINESE} "运行 Veltrane"
LangString run_finder ${LANG_ENGLISH} "Run the Veltrane finder (every look-up)"
LangString run_finder ${LANG_SIMPCHINESE} "运行 Veltrane 查找"
LangString uninstall_subtitle ${LANG_ENGLISH} "Remove Veltrane from this computer."
LangString uninstall_subtitle ${LANG_SIMPCHINESE} "从本机卸载 Veltrane。"
LangString uninstall_top ${LANG_ENGLISH} "Veltrane will be removed from the folder below. Click Uninstall to continue."
LangString uninstall_top ${LANG_SIMPCHINESE} "将从下面的文件夹中卸载 Veltrane。点击 [卸载(U)] 开始卸载。"
LangString in_use ${LANG_ENGLISH} "Veltrane is running, or one of its files is in use:$\r$\n$blocked$\r$\n$\r$\nClose Veltrane, or the program that holds the file, then click Retry. Cancel leaves everything as it is."
LangString in_use ${LANG_SIMPCHINESE} "Veltrane 正在运行，或者它的文件正被占用：$\r$\n$blocked$\r$\n$\r$\n请关闭 Veltrane 或占用该文件的程序，然后点击“重试”。点击“取消”则不做任何更改。"
LangString nothing_changed ${LANG_ENGLISH} "Nothing was changed: $blocked is in use."
LangString nothing_changed ${LANG_SIMPCHINESE} "未做任何更改：$blocked 正被占用。"
LangString busy ${LANG_ENGLISH} "Another installer or uninstaller of Veltrane is running. Nothing was changed; try again once it has ended."
LangString busy ${LANG_SIMPCHINESE} "另一个 Veltrane 安装程序或卸载程序正在运行。未做任何更改，请在它结束后重试。"
LangString foreign_folder ${LANG_ENGLISH} "The folder $INSTDIR already holds other files and no Veltrane installation.$\r$\n$\r$\nVeltrane is installed only into a new or empty folder, or over its own installation. Please choose another folder."
LangString foreign_folder ${LANG_SIMPCHINESE} "文件夹 $INSTDIR 中已有其他文件，并且不是 Veltrane 的安装文件夹。$\r$\n$\r$\nVeltrane 只能安装到新建的或空的文件夹，或者覆盖原有的 Veltrane 安装。请另选一个文件夹。"
LangString bad_folder ${LANG_ENGLISH} "$R0 cannot be the install folder: $R1"
LangString bad_folder ${LANG_SIMPCHINESE} "$R0 不能用作安装文件夹：$R1"
LangString folder_empty ${LANG_ENGLISH} "no folder is given."
LangString folder_empty ${LANG_SIMPCHINESE} "未指定文件夹。"
LangString folder_last ${LANG_ENGLISH} "Windows paths use backslashes, and /D= must be the last option."
LangString folder_last ${LANG_SIMPCHINESE} "Windows 路径使用反斜杠，并且 /D= 必须是最后一个选项。"
LangString folder_quoted ${LANG_ENGLISH} "/D= takes the path without quotes, even with spaces in it."
LangString folder_quoted ${LANG_SIMPCHINESE} "/D= 后面的路径不加引号，即使其中有空格。"
LangString folder_relative ${LANG_ENGLISH} "it is not a full path, such as C:\Tools\Veltrane."
LangString folder_relative ${LANG_SIMPCHINESE} "这不是完整路径，完整路径应类似于 C:\Tools\Veltrane。"
LangString folder_chars ${LANG_ENGLISH} 'a file name cannot hold any of * ? < > | : "'
LangString folder_chars ${LANG_SIMPCHINESE} '文件名不能包含 * ? < > | : " 中的任何字符。'
LangString folder_device ${LANG_ENGLISH} "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 are names of devices, not of folders."
LangString folder_device ${LANG_SIMPCHINESE} "CON、PRN、AUX、NUL、COM1 至 COM9 和 LPT1 至 LPT9 是设备名，不能用作文件夹名。"
LangString folder_root ${LANG_ENGLISH} "it is the root of a drive; choose a folder on it, such as $R0Veltrane."
LangString folder_root ${LANG_SIMPCHINESE} "这是驱动器的根目录，请选择其中的一个文件夹，例如 $R0Veltrane。"
LangString folder_drive ${LANG_ENGLISH} "there is no such drive, or it holds no disc."
LangString folder_drive ${LANG_SIMPCHINESE} "没有这个驱动器，或者驱动器中没有磁盘。"
LangString folder_file ${LANG_ENGLISH} "it is a file."
LangString folder_file ${LANG_SIMPCHINESE} "这是一个文件。"
LangString folder_unwritable ${LANG_ENGLISH} "Windows does not let this user write there."
LangString folder_unwritable ${LANG_SIMPCHINESE} "Windows 不允许当前用户在此写入。"
LangString downgrade ${LANG_ENGLISH} "Veltrane $away_version is installed, which is newer than this version, ${VERSION}.$\r$\n$\r$\nReplace it with the older version ${VERSION}?"
LangString downgrade ${LANG_SIMPCHINESE} "已安装的 Veltrane $away_version 比本安装程序的版本 ${VERSION} 更新。$\r$\n$\r$\n确定要用旧版本 ${VERSION} 替换它吗？"
LangString not_written ${LANG_ENGLISH} "$blocked could not be written. Nothing was changed: the Veltrane installed before, if any, stays as it was."
LangString not_written ${LANG_SIMPCHINESE} "无法写入 $blocked。未做任何更改：原先安装的 Veltrane（如有）保持不变。"
LangString not_installation ${LANG_ENGLISH} "$INSTDIR holds no Veltrane installation (its file ${MARKER} is missing or damaged). Nothing was removed."
LangString not_installation ${LANG_SIMPCHINESE} "$INSTDIR 中没有 Veltrane 的安装（其中的 ${MARKER} 文件缺失或已损坏）。未删除任何文件。"

; The installation in the folder being installed into, if any: the copy of its marker, else "".
; Another one elsewhere that the uninstall key names: its folder, the copy of its marker and its
; version, else "". The highest folder that this installation creates, which its uninstaller
; removes when it is empty.
Var here_list
Var away
Var away_list
Var away_version
Var created
; For the functions below that go through a marker: the folder they work in, the marker, the
; function called for each path and the path; the first file that stood in the way, else "".
Var folder
Var list
Var action
Var item
Var blocked

; VELTRANE_FAIL TEXT: tells TEXT in a message box (silently: on standard error, for the script
; that ran the installer) and ends the installer or uninstaller with exit status 2.
!macro VELTRANE_STANDARD_ERROR text
  ${If} ${Silent}
    System::Call 'kernel32::GetStdHandle(i -12) p .r9'
    ${If} $9 != 0
    ${AndIf} $9 != -1
      FileWrite $9 "${text}$\r$\n"
    ${EndIf}
  ${EndIf}
!macroend
!macro VELTRANE_FAIL text
  MessageBox MB_OK|MB_ICONSTOP "${text}" /SD IDOK
  !insertmacro VELTRANE_STANDARD_ERROR "${text}"
  Abort "${text}"
!macroend
; VELTRANE_QUIT TEXT: the same in .onInit, before any page.
!macro VELTRANE_QUIT text
  MessageBox MB_OK|MB_ICONSTOP "${text}" /SD IDOK
  !insertmacro VELTRANE_STANDARD_ERROR "${text}"
  SetErrorLevel 2
  Quit
!macroend

; One installer or uninstaller at a time: each owns the mutex until it ends. One started while
; another runs waits for it up to 15 seconds, which covers one that is ending or a script's
; next step, then asks the user to retry; silently, it ends with exit status 2.
!macro VELTRANE_ALONE
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${MUTEX}") p .r0'
  ${Do}
    System::Call 'kernel32::WaitForSingleObject(p r0, i 15000) i .r1'
    ${If} $1 != 258  ; WAIT_TIMEOUT; an abandoned mutex is owned as well
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(busy)" /SD IDCANCEL IDRETRY alone_retry
    !insertmacro VELTRANE_STANDARD_ERROR "$(busy)"
    SetErrorLevel 2
    Quit
    alone_retry:
  ${Loop}
!macroend

; The installer writes each file, and notes the first that it cannot write.
!macro VELTRANE_INSTALL_FILE file staged
  ${If} $blocked == ""
    ClearErrors
    File "${STAGE}/${staged}"
    ${If} ${Errors}
      StrCpy $blocked "$INSTDIR\${file}"
    ${EndIf}
  ${EndIf}
!macroend
!macro VELTRANE_MARKER_FILE file
  FileWriteUTF16LE $0 "File=${file}$\r$\n"
!macroend
!macro VELTRANE_MARKER_FOLDER folder
  FileWriteUTF16LE $0 "Folder=${folder}$\r$\n"
!macroend
; Rolling back an install that failed: what it wrote goes, the folders it made while empty.
!macro VELTRANE_DELETE_NEW file
  Delete "$INSTDIR\${file}"
!macroend
!macro VELTRANE_REMOVE_NEW folder
  RMDir "$INSTDIR\${folder}"
!macroend

!macro VELTRANE_FUNCTIONS un
  ; For each line "$R9PATH" of the marker $list: $item is PATH and the function at $action runs,
  ; until $blocked is set. The functions called use $0 to $4 alone.
  Function ${un}ForEachListed
    ClearErrors
    FileOpen $R5 $list r
    ${If} ${Errors}
      Return
    ${EndIf}
    StrLen $R6 $R9
    ${Do}
      ClearErrors
      FileReadUTF16LE $R5 $R7
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      ${TrimNewLines} $R7 $R7
      StrCpy $R8 $R7 $R6
      ${If} $R8 == $R9
        StrCpy $item $R7 "" $R6
        Call $action
      ${EndIf}
    ${LoopUntil} $blocked != ""
    FileClose $R5
  FunctionEnd

  ; $item, a path from a marker, is a path inside the installation's folder: else $blocked.
  Function ${un}CheckItem
    StrCpy $0 $item 1
    ${If} $item == ""
    ${OrIf} $0 == "\"
      StrCpy $blocked $item
    ${EndIf}
    ${WordFind} "\$item\" ".." "E+1" $0
    ${IfNot} ${Errors}
      StrCpy $blocked $item
    ${EndIf}
    ${WordFind} "$item" ":" "E+1" $0
    ${IfNot} ${Errors}
      StrCpy $blocked $item
    ${EndIf}
  FunctionEnd

  Function ${un}StoreItem
    StrCpy $4 $item
  FunctionEnd

  ; $0: the version of the Veltrane installation in $folder, else "" (no marker, or one that
  ; names paths outside the folder). $list is then its marker.
  Function ${un}Installed
    StrCpy $0 ""
    StrCpy $list "$folder\${MARKER}"
    ClearErrors
    FileOpen $1 $list r
    ${If} ${Errors}
      Return
    ${EndIf}
    FileReadUTF16LE $1 $2
    FileClose $1
    ${TrimNewLines} $2 $2
    StrCpy $3 $2 9
    ${If} $3 != "Veltrane="
      Return
    ${EndIf}
    StrCpy $blocked ""
    GetFunctionAddress $action ${un}CheckItem
    StrCpy $R9 "File="
    Call ${un}ForEachListed
    StrCpy $R9 "Folder="
    Call ${un}ForEachListed
    ${If} $blocked == ""
      StrCpy $0 $2 "" 9
    ${EndIf}
    StrCpy $blocked ""
  FunctionEnd

  ; $4: the folder that the marker $list says its install created, else "".
  Function ${un}CreatedFolder
    StrCpy $4 ""
    GetFunctionAddress $action ${un}StoreItem
    StrCpy $R9 "CreatedFolder="
    Call ${un}ForEachListed
  FunctionEnd

  ; Moves $folder\$item aside, unless a program holds it: a running program or a loaded DLL
  ; cannot be opened for writing, and a file that anyone holds open without sharing its
  ; deletion cannot be renamed. Else $blocked.
  Function ${un}MoveAside
    ${If} ${FileExists} "$folder\$item"
      ClearErrors
      FileOpen $0 "$folder\$item" a
      ${If} ${Errors}
        StrCpy $blocked "$folder\$item"
        Return
      ${EndIf}
      FileClose $0
      Delete "$folder\$item${ASIDE}"
      ClearErrors
      Rename "$folder\$item" "$folder\$item${ASIDE}"
      ${If} ${Errors}
        StrCpy $blocked "$folder\$item"
      ${EndIf}
    ${EndIf}
  FunctionEnd

  Function ${un}MoveBack
    ${If} ${FileExists} "$folder\$item${ASIDE}"
    ${AndIfNot} ${FileExists} "$folder\$item"
      Rename "$folder\$item${ASIDE}" "$folder\$item"
    ${EndIf}
  FunctionEnd

  Function ${un}DeleteAside
    Delete "$folder\$item${ASIDE}"
  FunctionEnd

  Function ${un}RemoveFolder
    RMDir "$folder\$item"
  FunctionEnd

  ; The installation in $folder with the marker $list: every file moved aside, with the marker
  ; and, unless it is the uninstaller running, uninstall.exe; else everything back and $blocked.
  Function ${un}MoveAsideInstallation
    GetFunctionAddress $action ${un}MoveAside
    StrCpy $R9 "File="
    Call ${un}ForEachListed
    ${If} $blocked == ""
    ${AndIf} "$folder\uninstall.exe" != $EXEPATH
      StrCpy $item "uninstall.exe"
      Call ${un}MoveAside
    ${EndIf}
    ${If} $blocked == ""
      StrCpy $item "${MARKER}"
      Call ${un}MoveAside
    ${EndIf}
    ${If} $blocked != ""
      Call ${un}MoveBackInstallation
    ${EndIf}
  FunctionEnd

  Function ${un}MoveBackInstallation
    Push $blocked
    StrCpy $blocked ""
    GetFunctionAddress $action ${un}MoveBack
    StrCpy $R9 "File="
    Call ${un}ForEachListed
    StrCpy $item "uninstall.exe"
    Call ${un}MoveBack
    StrCpy $item "${MARKER}"
    Call ${un}MoveBack
    Pop $blocked
  FunctionEnd

  ; The moved files of the installation in $folder deleted, then its folders while empty.
  Function ${un}RemoveInstallation
    GetFunctionAddress $action ${un}DeleteAside
    StrCpy $R9 "File="
    Call ${un}ForEachListed
    StrCpy $item "uninstall.exe"
    Call ${un}DeleteAside
    StrCpy $item "${MARKER}"
    Call ${un}DeleteAside
    GetFunctionAddress $action ${un}RemoveFolder
    StrCpy $R9 "Folder="
    Call ${un}ForEachListed
  FunctionEnd

  ; The folders from $folder up to $4, the highest that an install created, while they are empty.
  Function ${un}RemoveCreatedFolders
    ${If} $4 != ""
      StrCpy $0 $folder
      ${Do}
        ClearErrors
        RMDir $0
        ${If} ${Errors}
        ${OrIf} $0 == $4
          ${Break}
        ${EndIf}
        ${GetParent} $0 $0
      ${LoopUntil} $0 == ""
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro VELTRANE_FUNCTIONS ""
!insertmacro VELTRANE_FUNCTIONS "un."

; $R1: why $R0 cannot be the install folder, else "" and $R0 the full path, with no "." or ".."
; and no backslash at its end. Each character and each name in the path is checked, since
; Windows would take some paths for others: a device name for the device, "C:/a" for "C:\a".
Function FolderUsable
  StrCpy $R1 ""
  StrCpy $0 $R0 1
  StrCpy $1 $R0 2 1
  StrCpy $R2 $R0 2
  ${If} $R0 == ""
    StrCpy $R1 "$(folder_empty)"
  ${ElseIf} $0 == '"'
    StrCpy $R1 "$(folder_quoted)"
  ${ElseIf} $1 == ":/"
    StrCpy $R1 "$(folder_last)"
  ${ElseIf} $1 != ":\"
  ${AndIf} $R2 != "\\"
    StrCpy $R1 "$(folder_relative)"
  ${EndIf}
  ; Character by character; $3 gathers each name, up to its first dot, for the device names.
  StrLen $1 $R0
  StrCpy $2 0
  StrCpy $3 ""
  ${Do}
    ${If} $R1 != ""
      ${Break}
    ${EndIf}
    StrCpy $0 $R0 1 $2
    ${If} $0 == "\"
    ${OrIf} $0 == ""
      ${WordFind} "$3." "." "+1{" $3
      ${If} $3 == "con"
      ${OrIf} $3 == "prn"
      ${OrIf} $3 == "aux"
      ${OrIf} $3 == "nul"
        StrCpy $R1 "$(folder_device)"
      ${EndIf}
      StrCpy $4 $3 3
      StrCpy $5 $3 "" 3
      ${If} $4 == "com"
      ${OrIf} $4 == "lpt"
        ${If} $5 >= 1
        ${AndIf} $5 <= 9
        ${AndIf} $5 != ""
          StrLen $6 $5
          ${If} $6 == 1
            StrCpy $R1 "$(folder_device)"
          ${EndIf}
        ${EndIf}
      ${EndIf}
      StrCpy $3 ""
    ${ElseIf} $0 == "/"
      StrCpy $R1 "$(folder_last)"
    ${ElseIf} $0 == '"'
      StrCpy $R1 "$(folder_quoted)"
    ${ElseIf} $0 == "*"
    ${OrIf} $0 == "?"
    ${OrIf} $0 == "<"
    ${OrIf} $0 == ">"
    ${OrIf} $0 == "|"
      StrCpy $R1 "$(folder_chars)"
    ${ElseIf} $0 == ":"
    ${AndIf} $2 != 1
      StrCpy $R1 "$(folder_chars)"
    ${Else}
      StrCpy $3 "$3$0"
    ${EndIf}
    IntOp $2 $2 + 1
  ${LoopUntil} $2 > $1
  ${If} $R1 != ""
    Return
  ${EndIf}
  System::Call 'kernel32::GetFullPathNameW(w R0, i ${NSIS_MAX_STRLEN}, w .r0, p 0) i .r1'
  ${If} $1 = 0
    StrCpy $R1 "$(folder_relative)"
    Return
  ${EndIf}
  StrCpy $R0 $0
  StrCpy $0 $R0 1 -1
  ${If} $0 == "\"
    StrCpy $R0 $R0 -1
  ${EndIf}
  StrCpy $0 $R0 "" 1
  ${If} $0 == ":"
    StrCpy $R0 "$R0\"
    ${If} ${FileExists} "$R0*.*"
      StrCpy $R1 "$(folder_root)"
    ${Else}
      StrCpy $R1 "$(folder_drive)"
    ${EndIf}
    Return
  ${EndIf}
  StrCpy $0 $R0 3
  ${If} $R2 != "\\"
  ${AndIfNot} ${FileExists} "$0*.*"
    StrCpy $R1 "$(folder_drive)"
  ${ElseIf} ${FileExists} "$R0"
  ${AndIfNot} ${FileExists} "$R0\*.*"
    StrCpy $R1 "$(folder_file)"
  ${Else}
    ; Written to and left as it was: the folders made for the trial go again.
    StrCpy $1 ""
    StrCpy $0 $R0
    ${Do}
      ${If} ${FileExists} "$0\*.*"
        ${Break}
      ${EndIf}
      StrCpy $1 $0
      ${GetParent} $0 $0
    ${LoopUntil} $0 == ""
    ClearErrors
    CreateDirectory $R0
    GetTempFileName $0 $R0
    ${If} ${Errors}
    ${OrIf} $0 == ""
      StrCpy $R1 "$(folder_unwritable)"
    ${Else}
      Delete $0
    ${EndIf}
    ${If} $1 != ""
      StrCpy $0 $R0
      ${Do}
        RMDir $0
        ${If} $0 == $1
          ${Break}
        ${EndIf}
        ${GetParent} $0 $0
      ${LoopUntil} $0 == ""
    ${EndIf}
  ${EndIf}
FunctionEnd

; $0: whether $INSTDIR may be installed into: a usable folder that is new, empty or a Veltrane
; installation. $here_list: the installation's marker, else "".
Function CheckFolder
  StrCpy $0 yes
  StrCpy $here_list ""
  ${If} ${FileExists} "$INSTDIR\*.*"
    StrCpy $folder $INSTDIR
    Call Installed
    ${If} $0 != ""
      StrCpy $here_list $list
      StrCpy $0 yes
    ${Else}
      ${DirState} "$INSTDIR" $1
      ${If} $1 = 0
        StrCpy $0 yes
      ${Else}
        StrCpy $0 no
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function FolderChosen
  StrCpy $R0 $INSTDIR
  Call FolderUsable
  ${If} $R1 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(bad_folder)"
    Abort
  ${EndIf}
  StrCpy $INSTDIR $R0
  Call CheckFolder
  ${If} $0 == no
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(foreign_folder)"
    Abort
  ${EndIf}
FunctionEnd

; Every installation that this one replaces, moved aside, or everything as it was and $blocked.
Function MoveAsideAll
  StrCpy $blocked ""
  ${If} $here_list != ""
    StrCpy $folder $INSTDIR
    StrCpy $list $here_list
    Call MoveAsideInstallation
  ${EndIf}
  ${If} $blocked == ""
  ${AndIf} $away != ""
    StrCpy $folder $away
    StrCpy $list $away_list
    Call MoveAsideInstallation
    ${If} $blocked != ""
    ${AndIf} $here_list != ""
      StrCpy $folder $INSTDIR
      StrCpy $list $here_list
      Call MoveBackInstallation
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Veltrane" program
  SectionIn RO
  StrCpy $R0 $INSTDIR
  Call FolderUsable
  ${If} $R1 != ""
    !insertmacro VELTRANE_FAIL "$(bad_folder)"
  ${EndIf}
  StrCpy $INSTDIR $R0
  Call CheckFolder
  ${If} $0 == no
    !insertmacro VELTRANE_FAIL "$(foreign_folder)"
  ${EndIf}
  ${If} $away == $INSTDIR
    StrCpy $away ""
  ${EndIf}
  ; The markers read from copies, since the markers themselves are moved aside with the rest.
  InitPluginsDir
  ${If} $here_list != ""
    CopyFiles /SILENT $here_list "$PLUGINSDIR\here.txt"
    StrCpy $here_list "$PLUGINSDIR\here.txt"
  ${EndIf}
  ${If} $away != ""
    CopyFiles /SILENT $away_list "$PLUGINSDIR\away.txt"
    StrCpy $away_list "$PLUGINSDIR\away.txt"
    DetailPrint "$away: Veltrane $away_version"
  ${EndIf}

  ${Do}
    Call MoveAsideAll
    ${If} $blocked == ""
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(in_use)" /SD IDCANCEL IDRETRY retry
    !insertmacro VELTRANE_FAIL "$(nothing_changed)"
    retry:
  ${Loop}

  ; The highest folder of $INSTDIR that is not there yet; else, over an installation, the one
  ; that its install created.
  StrCpy $created ""
  StrCpy $1 $INSTDIR
  ${DoWhile} $1 != ""
    ${If} ${FileExists} "$1\*.*"
      ${Break}
    ${EndIf}
    StrCpy $created $1
    ${GetParent} $1 $1
  ${Loop}
  ${If} $created == ""
  ${AndIf} $here_list != ""
    StrCpy $list $here_list
    Call CreatedFolder
    StrCpy $created $4
  ${EndIf}

  StrCpy $blocked ""
  ; A file that cannot be written sets the error flag, rather than asking to abort, retry or
  ; ignore: the installer rolls back whatever it has done, and says so.
  SetOverwrite try
  !insertmacro VELTRANE_INSTALL_FILES
  SetOutPath "$INSTDIR"
  ${If} $blocked == ""
    ClearErrors
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ${If} ${Errors}
      StrCpy $blocked "$INSTDIR\uninstall.exe"
    ${EndIf}
  ${EndIf}
  ${If} $blocked == ""
    ClearErrors
    FileOpen $0 "$INSTDIR\${MARKER}" w
    ${If} ${Errors}
      StrCpy $blocked "$INSTDIR\${MARKER}"
    ${Else}
      FileWriteWord $0 0xFEFF
      FileWriteUTF16LE $0 "Veltrane=${VERSION}$\r$\nCreatedFolder=$created$\r$\n"
      !insertmacro VELTRANE_FILES VELTRANE_MARKER_FILE
      !insertmacro VELTRANE_FOLDERS VELTRANE_MARKER_FOLDER
      FileClose $0
    ${EndIf}
  ${EndIf}
  ${If} $blocked != ""
    Push $blocked
    !insertmacro VELTRANE_FILES VELTRANE_DELETE_NEW
    Delete "$INSTDIR\uninstall.exe"
    Delete "$INSTDIR\${MARKER}"
    SetOutPath $TEMP
    !insertmacro VELTRANE_FOLDERS VELTRANE_REMOVE_NEW
    Pop $blocked
    ${If} $here_list != ""
      StrCpy $folder $INSTDIR
      StrCpy $list $here_list
      Call MoveBackInstallation
    ${EndIf}
    ${If} $away != ""
      StrCpy $folder $away
      StrCpy $list $away_list
      Call MoveBackInstallation
    ${EndIf}
    StrCpy $folder $INSTDIR
    StrCpy $4 $created
    Call RemoveCreatedFolders
    !insertmacro VELTRANE_FAIL "$(not_written)"
  ${EndIf}

  ; Whole: what it replaces goes.
  ${If} $here_list != ""
    StrCpy $folder $INSTDIR
    StrCpy $list $here_list
    Call RemoveInstallation
  ${EndIf}
  ${If} $away != ""
    StrCpy $folder $away
    StrCpy $list $away_list
    Call RemoveInstallation
    Call CreatedFolder
    Call RemoveCreatedFolders
  ${EndIf}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Veltrane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\veltrane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${program} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  DeleteRegValue HKCU "${UNINSTALL_KEY}" "CreatedFolder"
  ${If} $created != ""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedFolder" "$created"
  ${EndIf}
  DeleteRegValue HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  SetOutPath "$INSTDIR"
  ; A shortcut starts its program in the output folder current when it is made: the install
  ; folder, where the window finds tes.ico.
  CreateShortCut "$SMPROGRAMS\Veltrane.lnk" "$INSTDIR\veltrane.exe"
  CreateShortCut "$SMPROGRAMS\Veltrane 查找.lnk" "$INSTDIR\veltrane-finder.exe"
SectionEnd

Section /o "$(section_desktop)" desktop
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Veltrane.lnk" "$INSTDIR\veltrane.exe"
  ; The uninstaller removes the desktop shortcut only when the installer made it.
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

; The finish page's "Run Veltrane": the window started in its folder, where it finds tes.ico.
Function RunVeltrane
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\veltrane.exe"'
FunctionEnd

; The finish page's "Run Veltrane 查找".
Function RunFinder
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\veltrane-finder.exe"'
FunctionEnd

; The folder: /D='s as given (NSIS itself would put the default folder in place of one that it
; cannot use, or drop characters from it), else the installation that the uninstall key names,
; when its folder holds one, else the default.
Function .onInit
  !insertmacro VELTRANE_ALONE
  StrCpy $away ""
  StrCpy $away_version ""
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $folder $0
    Call Installed
    ${If} $0 != ""
      StrCpy $away $folder
      StrCpy $away_list $list
      StrCpy $away_version $0
    ${EndIf}
  ${EndIf}
  System::Call 'kernel32::GetCommandLineW() w .r0'
  ${WordFind} $0 " /D=" "E+1}" $R0
  ${IfNot} ${Errors}
    Call FolderUsable
    ${If} $R1 != ""
      !insertmacro VELTRANE_QUIT "$(bad_folder)"
    ${EndIf}
    StrCpy $INSTDIR $R0
  ${ElseIf} $away != ""
    StrCpy $INSTDIR $away
  ${EndIf}

  ${If} $away_version != ""
    ${VersionCompare} $away_version ${VERSION} $0
    ${If} $0 == 1
      MessageBox MB_YESNO|MB_ICONQUESTION "$(downgrade)" /SD IDYES IDYES +3
      SetErrorLevel 1
      Quit
    ${EndIf}
  ${EndIf}
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/DESKTOPSHORTCUT" $2
  ${IfNot} ${Errors}
    StrCpy $0 1
  ${EndIf}
  ${If} $0 == 1
    SectionSetFlags ${desktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  StrCpy $folder $INSTDIR
  Call un.Installed
  ${If} $0 == ""
    !insertmacro VELTRANE_FAIL "$(not_installation)"
  ${EndIf}
  InitPluginsDir
  CopyFiles /SILENT $list "$PLUGINSDIR\installed.txt"
  StrCpy $list "$PLUGINSDIR\installed.txt"
  ${Do}
    StrCpy $blocked ""
    Call un.MoveAsideInstallation
    ${If} $blocked == ""
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(in_use)" /SD IDCANCEL IDRETRY retry
    !insertmacro VELTRANE_FAIL "$(nothing_changed)"
    retry:
  ${Loop}
  Call un.RemoveInstallation
  Delete "$SMPROGRAMS\Veltrane.lnk"
  Delete "$SMPROGRAMS\Veltrane 查找.lnk"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\Veltrane.lnk"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Call un.CreatedFolder
  StrCpy $created $4

  ; Run in place, as the Apps entry runs it (_?=, so that it is waited for and its exit status
  ; is the result), the uninstaller cannot delete its own file, but Windows lets it move the file
  ; into the temporary folder, which Windows' disk clean-up empties, when that is on the same
  ; drive. Else a copy of it there deletes the file once this one has ended.
  Delete "$INSTDIR\uninstall.exe"
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    Call un.ReleaseOwnFile
    GetTempFileName $0
    Delete $0
    Rename "$INSTDIR\uninstall.exe" $0
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    GetTempFileName $0
    CopyFiles /SILENT "$EXEPATH" $0
    Exec '"$0" /S /CREATED="$created" _?=$INSTDIR'
  ${Else}
    StrCpy $4 $created
    Call un.RemoveCreatedFolders
  ${EndIf}
SectionEnd

; Windows lets a running program's file be moved once no handle to it is open without sharing
; its deletion; NSIS holds one such to read the uninstaller's data, of which nothing is read after
; the uninstall section. Closed, it lets the uninstaller move its own file away.
Function un.ReleaseOwnFile
  StrCpy $1 4
  ${Do}
    System::Call 'kernel32::GetFinalPathNameByHandleW(p r1, w .r2, i ${NSIS_MAX_STRLEN}, i 0) i .r3'
    ${If} $3 <> 0
    ${AndIf} $2 == "\\?\$EXEPATH"
      System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    IntOp $1 $1 + 4
  ${LoopUntil} $1 > 4096
FunctionEnd

; Started with /CREATED=FOLDER by the uninstaller that ran in place: deletes its file, waiting up
; to 30 seconds for it to end, and the empty folders up to FOLDER. Else: one at a time.
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CREATED=" $4
  ${If} ${Errors}
    !insertmacro VELTRANE_ALONE
    Return
  ${EndIf}
  StrCpy $folder $INSTDIR
  StrCpy $1 0
  ${Do}
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      Call un.RemoveCreatedFolders
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 = 300
  Quit
FunctionEnd
