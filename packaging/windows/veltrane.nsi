; The Windows installer, veltrane-VERSION-win64-setup.exe, made by the build's target "installer"
; (packaging/windows.cmake) with NSIS's makensis, which is given:
;   VERSION  the project's version, MAJOR.MINOR.PATCH
;   FILES    the list of the files to install, written by nsis-files.cmake
;   OUTFILE  the installer to write
;
; It installs the files of the portable zip for the current user alone, with no administrator
; prompt, into %LOCALAPPDATA%\Programs\Veltrane or another folder that is new, empty or holds
; Veltrane already; makes a Start-menu shortcut and, when chosen, a desktop shortcut, both starting
; the window in that folder, where it finds tes.ico; and enters the program in Settings > Apps.
; Its pages, in Simplified Chinese or English after the user's language: the licence notices, the
; folder, the shortcuts, the progress, and the finish page that can start the window. "/S"
; installs silently, and "/DESKTOPSHORTCUT" then adds the desktop shortcut.
;
; Nothing is changed while a file of the installation is in use (Veltrane running): the user is
; asked to close it, and a silent install ends with exit status 2. A version already installed is
; first removed by its own uninstaller, so that nothing of it stays behind; its desktop shortcut is
; kept. A newer version is replaced only when the user agrees, or silently. The uninstaller and the
; Apps entry are written before the files, so that an install that cannot write every file ends
; with status 2 and leaves an entry whose uninstaller works.
;
; The uninstaller ("uninstall.exe /S" silently; the Apps entry runs it in place with _?=, so that
; it waits and its exit status is the result) checks the same way, removes the files, shortcuts
; and registry key that the installer made and the empty folders it created, and nothing else: a
; folder that still holds files of the user's stays. If a file cannot be removed, the entry and the
; uninstaller stay and the exit status is 2.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times in the installer, so that the same files give the same installer at any time.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltrane"
!define PUBLISHER "The Veltrane developers"

Name "Veltrane"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Veltrane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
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
!insertmacro MUI_PAGE_FINISH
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
LangString notices_top ${LANG_SIMPCHINESE} "Veltrane 采用 MIT 许可证；随附的 Qt 采用 GNU LGPL 第 3 版。"
LangString notices_bottom ${LANG_ENGLISH} "These notices are installed as NOTICE.txt, with the full licence texts in the folder licenses. Click Next to continue."
LangString notices_bottom ${LANG_SIMPCHINESE} "以上声明将安装为 NOTICE.txt，完整的许可证文本位于 licenses 文件夹。点击 [下一步(N)] 继续。"
LangString run_veltrane ${LANG_ENGLISH} "Run Veltrane"
LangString run_veltrane ${LANG_SIMPCHINESE} "运行 Veltrane"
LangString in_use ${LANG_ENGLISH} "Veltrane is running, or one of its files is in use:$\r$\n$R1$\r$\n$\r$\nClose Veltrane, then click Retry. Cancel leaves everything as it is."
LangString in_use ${LANG_SIMPCHINESE} "Veltrane 正在运行，或者它的文件正被占用：$\r$\n$R1$\r$\n$\r$\n请关闭 Veltrane，然后点击“重试”。点击“取消”则不做任何更改。"
LangString nothing_changed ${LANG_ENGLISH} "Nothing was changed: $R1 is in use."
LangString nothing_changed ${LANG_SIMPCHINESE} "未做任何更改：$R1 正被占用。"
LangString foreign_folder ${LANG_ENGLISH} "The folder $INSTDIR already holds other files and no Veltrane installation.$\r$\n$\r$\nVeltrane is installed only into a new or empty folder, or over its own installation. Please choose another folder."
LangString foreign_folder ${LANG_SIMPCHINESE} "文件夹 $INSTDIR 中已有其他文件，并且不是 Veltrane 的安装文件夹。$\r$\n$\r$\nVeltrane 只能安装到新建的或空的文件夹，或者覆盖原有的 Veltrane 安装。请另选一个文件夹。"
LangString downgrade ${LANG_ENGLISH} "Veltrane $previous_version is installed, which is newer than this version, ${VERSION}.$\r$\n$\r$\nReplace it with the older version ${VERSION}?"
LangString downgrade ${LANG_SIMPCHINESE} "已安装的 Veltrane $previous_version 比本安装程序的版本 ${VERSION} 更新。$\r$\n$\r$\n确定要用旧版本 ${VERSION} 替换它吗？"
LangString previous_kept ${LANG_ENGLISH} "The version installed in $previous could not be removed; it stays as it was."
LangString previous_kept ${LANG_SIMPCHINESE} "无法卸载安装在 $previous 中的版本，该版本保持不变。"
LangString not_written ${LANG_ENGLISH} "Not every file could be written into $INSTDIR: Veltrane is not completely installed. Install it again once its files are no longer in use, or remove it in Settings > Apps."
LangString not_written ${LANG_SIMPCHINESE} "部分文件无法写入 $INSTDIR，Veltrane 没有完整安装。请在这些文件不再被占用后重新安装，或者在“设置 > 应用”中将其卸载。"
LangString not_removed ${LANG_ENGLISH} "Not every file could be removed from $INSTDIR: Veltrane stays in Settings > Apps. Uninstall it again once its files are no longer in use."
LangString not_removed ${LANG_SIMPCHINESE} "部分文件无法从 $INSTDIR 中删除，Veltrane 仍保留在“设置 > 应用”中。请在这些文件不再被占用后再次卸载。"

; The folder of the version installed before, its version and the highest folder that its
; installer created, if any; the highest folder that this installation creates, which its
; uninstaller removes when it is empty.
Var previous
Var previous_version
Var previous_created
Var created

; For FOLDER in $R0: the first of the installation's files in FOLDER that cannot be opened for
; writing, in $R1, else "". Windows opens no file for writing that a running program has loaded.
!macro VELTRANE_CHECK_FILE file
  ${If} $R1 == ""
  ${AndIf} ${FileExists} "$R0\${file}"
    ClearErrors
    FileOpen $R2 "$R0\${file}" a
    ${If} ${Errors}
      StrCpy $R1 "$R0\${file}"
    ${Else}
      FileClose $R2
    ${EndIf}
  ${EndIf}
!macroend

!macro VELTRANE_FUNCTIONS un
  ; Waits until no file of the installation in the folder $R0 is in use: asks the user to close
  ; Veltrane, with Retry and Cancel; cancelled, or silent, ends the install or uninstall, with
  ; nothing changed and exit status 2.
  Function ${un}WaitUntilNotInUse
    ${Do}
      StrCpy $R1 ""
      ; The programs first, so that the message names the one that runs.
      !insertmacro VELTRANE_CHECK_FILE "veltrane.exe"
      !insertmacro VELTRANE_CHECK_FILE "veltrane-search.exe"
      !insertmacro VELTRANE_CHECK_FILES
      ${If} $R1 == ""
        Return
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(in_use)" /SD IDCANCEL IDRETRY +2
      Abort "$(nothing_changed)"
    ${Loop}
  FunctionEnd
!macroend
!insertmacro VELTRANE_FUNCTIONS ""
!insertmacro VELTRANE_FUNCTIONS "un."

; $0: whether $INSTDIR may be installed into: a new or empty folder, the installed version's, or
; one that holds another installation of Veltrane; not a file, nor a folder of other files.
Function CheckFolder
  StrCpy $0 yes
  ${If} ${FileExists} "$INSTDIR"
  ${AndIf} $INSTDIR != $previous
    ${DirState} "$INSTDIR" $1
    ${If} $1 != 0
      StrCpy $0 no
      ${If} ${FileExists} "$INSTDIR\uninstall.exe"
      ${AndIf} ${FileExists} "$INSTDIR\veltrane.exe"
        StrCpy $0 yes
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function FolderChosen
  Call CheckFolder
  ${If} $0 == no
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(foreign_folder)"
    Abort
  ${EndIf}
FunctionEnd

Section "Veltrane" program
  SectionIn RO
  Call CheckFolder
  ${If} $0 == no
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(foreign_folder)" /SD IDOK
    Abort "$(foreign_folder)"
  ${EndIf}
  StrCpy $R0 $INSTDIR
  Call WaitUntilNotInUse
  ${If} $previous != ""
  ${AndIf} $previous != $INSTDIR
    StrCpy $R0 $previous
    Call WaitUntilNotInUse
  ${EndIf}

  ${If} $previous != ""
  ${AndIf} ${FileExists} "$previous\uninstall.exe"
    DetailPrint "$previous: Veltrane $previous_version"
    ; Run from a copy in the installer's temporary folder, the uninstaller removes its own file
    ; too; _?= makes it wait.
    InitPluginsDir
    CopyFiles /SILENT "$previous\uninstall.exe" "$PLUGINSDIR\uninstall.exe"
    ExecWait '"$PLUGINSDIR\uninstall.exe" /S _?=$previous' $0
    ${If} $0 != 0
      MessageBox MB_OK|MB_ICONSTOP "$(previous_kept)" /SD IDOK
      Abort "$(previous_kept)"
    ${EndIf}
  ${EndIf}

  ; The highest folder of $INSTDIR that is not there yet; else, over the installed version, the
  ; one that it created.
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
  ${AndIf} $INSTDIR == $previous
    StrCpy $created $previous_created
  ${EndIf}

  ; The uninstaller and the Apps entry first: whatever fails after them, the entry stays with an
  ; uninstaller that removes what was installed.
  ClearErrors
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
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
  ${If} $created != ""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedFolder" "$created"
  ${EndIf}
  !insertmacro VELTRANE_INSTALL_FILES
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(not_written)" /SD IDOK
    Abort "$(not_written)"
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; A shortcut starts its program in the output folder current when it is made: the install
  ; folder, where the window finds tes.ico.
  CreateShortCut "$SMPROGRAMS\Veltrane.lnk" "$INSTDIR\veltrane.exe"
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

Function .onInit
  ReadRegStr $previous HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $previous_version HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $previous_created HKCU "${UNINSTALL_KEY}" "CreatedFolder"
  ${If} $previous_version != ""
    ${VersionCompare} $previous_version ${VERSION} $0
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
  StrCpy $R0 $INSTDIR
  Call un.WaitUntilNotInUse
  ClearErrors
  !insertmacro VELTRANE_DELETE_FILES
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(not_removed)" /SD IDOK
    Abort "$(not_removed)"
  ${EndIf}
  !insertmacro VELTRANE_REMOVE_FOLDERS
  Delete "$SMPROGRAMS\Veltrane.lnk"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\Veltrane.lnk"
  ${EndIf}
  ReadRegStr $created HKCU "${UNINSTALL_KEY}" "CreatedFolder"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  Delete "$INSTDIR\uninstall.exe"
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ; Run in place (_?=, as the Apps entry runs it, so that it is waited for and its exit status
    ; is the result), the uninstaller cannot remove its own file: a copy of it in the temporary
    ; folder, which Windows' disk clean-up empties, does so once this one has ended.
    GetTempFileName $0
    CopyFiles /SILENT "$EXEPATH" $0
    Exec '"$0" /S /CREATED="$created" _?=$INSTDIR'
  ${Else}
    Call un.RemoveFolders
  ${EndIf}
SectionEnd

; The folders that the installer created, from the install folder up to $created, while they are
; empty.
Function un.RemoveFolders
  ${If} $created != ""
    StrCpy $0 $INSTDIR
    ${Do}
      ClearErrors
      RMDir $0
      ${If} ${Errors}
      ${OrIf} $0 == $created
        ${Break}
      ${EndIf}
      ${GetParent} $0 $0
    ${LoopUntil} $0 == ""
  ${EndIf}
FunctionEnd

; Started with /CREATED=FOLDER by the uninstaller that ran in place: removes its file, waiting up
; to 30 seconds for it to end, and the empty folders up to FOLDER.
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CREATED=" $created
  ${If} ${Errors}
    Return
  ${EndIf}
  StrCpy $1 0
  ${Do}
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      Call un.RemoveFolders
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 = 300
  Quit
FunctionEnd
