; The per-user setup of the Windows program: no administrator rights, the
; program in %LOCALAPPDATA%\Programs\Rondu, a Start menu shortcut that starts
; it in that folder (it reads config\ and sound\ from its working folder),
; and an uninstaller registered for the current user.
;
; The uninstaller removes what the setup put there and keeps the user's
; settings (config\) and own scheme folders (under sound\) unless the user
; ticks "Settings and own schemes" on its components page, or passes
; /KEEPNONE on the command line (for /S, silent removal).
;
; makensis -DVERSION=0.1.0 -DARCH=x86_64|i686 -DRELEASE=<release folder>
;          -DFILES=<file list made by NsisFiles.cmake> -DOUTFILE=<setup.exe>
Unicode true
!if "${ARCH}" == "x86_64"
  Target amd64-unicode
!else
  Target x86-unicode
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rondu"

Name "Rondu ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Rondu"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Rondu"
VIAddVersionKey "FileDescription" "Rondu setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The Rondu developers, MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage components
UninstPage instfiles

Section "Rondu"
  SetShellVarContext current
  !insertmacro RonduInstallFiles

  ; The shipped settings go in only where the user has none: a reinstall or
  ; an upgrade keeps the user's own.
  SetOutPath "$INSTDIR\config"
  SetOverwrite off
  File "/oname=sound.ini" "${RELEASE}\config\sound.ini"
  SetOverwrite on

  ; CreateShortcut takes the working folder from the last SetOutPath.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Rondu.lnk" "$INSTDIR\rondu.exe" "" "$INSTDIR\rondu.exe" 0

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Rondu"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Rondu developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\rondu.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "-un.Rondu"
  SetShellVarContext current
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$SMPROGRAMS\Rondu.lnk"
  ; The start-at-login entry the program writes when asked to.
  Delete "$SMSTARTUP\Rondu.lnk"
  !insertmacro RonduUninstallFiles
  Delete "$INSTDIR\uninstall.exe"
SectionEnd

Section /o "un.Settings and own schemes" SecUserData
  RMDir /r "$INSTDIR\config"
  RMDir /r "$INSTDIR\sound"
SectionEnd

; Folders go only when empty: what the user keeps keeps them.
Section "-un.Folders"
  RMDir "$INSTDIR\sound"
  RMDir "$INSTDIR\config"
  RMDir "$INSTDIR"
SectionEnd

Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/KEEPNONE" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecUserData}
  ${EndIf}
FunctionEnd
