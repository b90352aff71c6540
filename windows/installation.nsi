; The installer of Virelune for Windows: the game into Program Files, Start-menu shortcuts for both programs,
; and an uninstaller registered in "Apps and features" that deletes every file it installed. /S installs
; and uninstalls without a question. Built by windows/empaqueter.sh, which gives VERSION, FICHIERS and
; SUPPRESSIONS (the lists of files to install and to delete), ICONE and SORTIE.
; A 64-bit installer for a 64-bit game: it also runs where 32-bit programs cannot (a 64-bit-only Wine).
Target amd64-unicode
!include x64.nsh

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Virelune"
!define MENU "$SMPROGRAMS\Virelune"

Name "Virelune"
OutFile "${SORTIE}"
Icon "${ICONE}"
UninstallIcon "${ICONE}"
InstallDir "$PROGRAMFILES64\Virelune"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Virelune"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Virelune"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Virelune"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LoadLanguageFile "${NSISDIR}\Contrib\Language files\French.nlf"

; A 64-bit game: the 64-bit Program Files and registry, shortcuts for every user of the machine.
Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Virelune"
  !include "${FICHIERS}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\Virelune.lnk" "$INSTDIR\virelune.exe"
  CreateShortcut "${MENU}\Virelune 320 x 240.lnk" "$INSTDIR\virelune320.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "Virelune"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "Virelune"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\virelune.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${SUPPRESSIONS}"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  Delete "${MENU}\Virelune.lnk"
  Delete "${MENU}\Virelune 320 x 240.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
