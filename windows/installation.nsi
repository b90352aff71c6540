; The installer of Virelune for Windows: the game into Program Files, Start-menu shortcuts for both programs,
; and an uninstaller registered in "Apps and features" that deletes every file it installed. It remembers
; where it installed: a new install upgrades that copy, or, into another folder, removes it first. A running
; game is asked to quit, with a retry. /S installs and uninstalls without a question (/D=FOLDER, last, for
; another folder). Built by windows/empaqueter.sh, which gives VERSION, FICHIERS and SUPPRESSIONS (the lists
; of files to install and to delete), PROGRAMMES (the check of each program), ICONE and SORTIE.
; A 64-bit installer for a 64-bit game: it also runs where 32-bit programs cannot (a 64-bit-only Wine).
Target amd64-unicode
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Virelune"
!define MENU "$SMPROGRAMS\Virelune"

Name "Virelune"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\Virelune"
; The folder of the copy installed before, which a new install upgrades unless told otherwise.
InstallDirRegKey HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Virelune"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Virelune"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Copyright (c) 2027 the Virelune developers"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
; The finish page offers to start the game; a silent install shows no page and starts nothing.
!define MUI_FINISHPAGE_RUN "$INSTDIR\virelune.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Virelune"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; Sets $R2 to FILE when it exists and cannot be opened for writing: Windows keeps a running program's file.
!macro PROGRAMME_OCCUPE FICHIER
  ${If} ${FileExists} "${FICHIER}"
    ClearErrors
    FileOpen $R3 "${FICHIER}" a
    ${If} ${Errors}
      StrCpy $R2 "${FICHIER}"
    ${Else}
      FileClose $R3
    ${EndIf}
  ${EndIf}
!macroend

!macro FONCTIONS_COMMUNES un
; Waits until no program of the game in the folder on the stack runs, asking the player to quit it; Cancel
; (the answer of a silent run) stops with nothing changed, exit code 2.
Function ${un}AttendreJeuArrete
  Exch $R1
  Push $R2
  Push $R3
  ${Do}
    StrCpy $R2 ""
    !include "${PROGRAMMES}"
    ${If} $R2 == ""
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Virelune est en cours d'exécution :$\r$\n$R2$\r$\n$\r$\nQuittez le jeu et ses outils, puis cliquez sur Réessayer." /SD IDCANCEL IDRETRY reessayer
    SetErrorLevel 2
    Quit
    reessayer:
  ${Loop}
  Pop $R3
  Pop $R2
  Pop $R1
FunctionEnd

; Removes, while they are empty, the folders above the install folder on the stack up to the highest one the
; installer made (registry value DossierCree, read before and given on the stack under it).
Function ${un}RetirerDossiersCrees
  Exch $R1
  Exch
  Exch $R0
  Push $R2
  ${If} $R0 != ""
    StrCpy $R2 $R1
    ${Do}
      ${GetParent} $R2 $R2
      ${If} $R2 == ""
        ${Break}
      ${EndIf}
      RMDir $R2
      ${If} $R2 == $R0
        ${Break}
      ${EndIf}
    ${Loop}
  ${EndIf}
  Pop $R2
  Pop $R0
  Pop $R1
FunctionEnd
!macroend
!insertmacro FONCTIONS_COMMUNES ""
!insertmacro FONCTIONS_COMMUNES "un."

; A 64-bit game: the 64-bit Program Files and registry, shortcuts for every user of the machine.
Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; The copy installed before, wherever it is, goes first with its own uninstaller (its files, shortcuts and
; entry), so that the new files alone stand in the new folder and nothing of the old one is left orphaned.
Function RetirerCopiePrecedente
  ReadRegStr $R0 HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
  ReadRegStr $R1 HKLM "${CLE_DESINSTALLATION}" "DossierCree"
  ${If} $R0 == ""
  ${OrIfNot} ${FileExists} "$R0\desinstaller.exe"
    Return
  ${EndIf}
  Push $R0
  Call AttendreJeuArrete
  ; _?= runs the uninstaller where it lies and waits for it; it then cannot delete itself.
  ExecWait '"$R0\desinstaller.exe" /S _?=$R0' $R2
  ${If} $R2 != 0
    MessageBox MB_OK|MB_ICONSTOP "La copie de Virelune installée dans $R0 n'a pas pu être retirée." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "$R0\desinstaller.exe"
  RMDir "$R0"
  Push $R1
  Push $R0
  Call RetirerDossiersCrees
FunctionEnd

; Sets $R1 to the highest folder above $INSTDIR that does not exist yet ("" when its parent exists): the
; uninstaller removes what the installer made, and nothing above.
Function TrouverDossiersACreer
  StrCpy $R0 $INSTDIR
  StrCpy $R1 ""
  ${Do}
    ${GetParent} $R0 $R0
    ${If} $R0 == ""
    ${OrIf} ${FileExists} "$R0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $R1 $R0
  ${Loop}
FunctionEnd

Section "Virelune"
  Push $INSTDIR
  Call AttendreJeuArrete
  Call RetirerCopiePrecedente
  Call TrouverDossiersACreer
  !include "${FICHIERS}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\Virelune.lnk" "$INSTDIR\virelune.exe"
  CreateShortcut "${MENU}\Virelune 320 x 240.lnk" "$INSTDIR\virelune320.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "Virelune"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "the Virelune developers"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\virelune.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DossierCree" "$R1"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
  ; In kilobytes, as "Apps and features" reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $R0 $R2 $R3
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "EstimatedSize" $R0
SectionEnd

Section "Uninstall"
  Push $INSTDIR
  Call un.AttendreJeuArrete
  ReadRegStr $R1 HKLM "${CLE_DESINSTALLATION}" "DossierCree"
  !include "${SUPPRESSIONS}"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  Push $R1
  Push $INSTDIR
  Call un.RetirerDossiersCrees
  Delete "${MENU}\Virelune.lnk"
  Delete "${MENU}\Virelune 320 x 240.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
