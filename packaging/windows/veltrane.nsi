; The Windows installer, veltrane-VERSION-win64-setup.exe, made by the build's target "installer"
; (packaging/windows.cmake) with NSIS's makensis, which is given:
;   VERSION  the project's version, MAJOR.MINOR.PATCH
;   FILES    the list of the files to install, written by nsis-files.cmake
;   OUTFILE  the installer to write
;
; It installs the files of the portable zip for the current user alone, with no administrator
; prompt, into %LOCALAPPDATA%\Programs\Veltrane; makes a Start-menu shortcut and, when chosen, a
; desktop shortcut, both starting the window in that folder, where it finds tes.ico; and enters
; the program in Settings > Apps. "/S" installs silently, and "/DESKTOPSHORTCUT" then adds the
; desktop shortcut. A version already installed is first removed by its own uninstaller, so that
; nothing of it stays behind; its desktop shortcut is kept. The uninstaller ("uninstall.exe /S"
; silently) removes the files, shortcuts and registry key that the installer made, and nothing
; else: a folder that still holds files of the user's stays.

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

!define MUI_ICON "../tes.ico"
!define MUI_UNICON "../tes.ico"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

; The folder of the version installed before, if any.
Var previous

Section "Veltrane" program
  SectionIn RO
  ${If} ${FileExists} "$previous\uninstall.exe"
    DetailPrint "Removing the version installed in $previous"
    ; _?= runs the uninstaller in place and waits for it; it leaves itself behind.
    ExecWait '"$previous\uninstall.exe" /S _?=$previous' $0
    ${If} $0 != 0
      Abort "The version installed in $previous could not be removed."
    ${EndIf}
    Delete "$previous\uninstall.exe"
    RMDir "$previous"
  ${EndIf}

  !insertmacro VELTRANE_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; A shortcut starts its program in the output folder current when it is made: the install
  ; folder, where the window finds tes.ico.
  CreateShortCut "$SMPROGRAMS\Veltrane.lnk" "$INSTDIR\veltrane.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Veltrane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\veltrane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${program} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Desktop shortcut" desktop
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Veltrane.lnk" "$INSTDIR\veltrane.exe"
  ; The uninstaller removes the desktop shortcut only when the installer made it.
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

Function .onInit
  ReadRegStr $previous HKCU "${UNINSTALL_KEY}" "InstallLocation"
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
  !insertmacro VELTRANE_DELETE_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Veltrane.lnk"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\Veltrane.lnk"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
