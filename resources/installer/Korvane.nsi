; The setup program of Korvane. Built by cmake/make-setup.sh, which stages the
; program folder and passes:
;   VERSION  the program's version (a.b.c.d)    STAGE    the staged program folder
;   OUTFILE  the setup program to write          ICON     the program icon
;   FILES    the generated install list           UNFILES  the generated removal list
; Command line of the setup program: /S (silent), /D=<folder> (NSIS), and
; /LANGUAGE=<code> (one of the program's language codes, "ger") to choose the
; language without asking; a silent install without it takes the system's.
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

!define APP "Korvane"
!define PUBLISHER "Velmora"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane"
!define RUNKEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The single-instance guard of the program (its string table, lower case) and
; the main window's own mutex.
!define INSTANCE_MUTEX "velmora korvane 2013"
!define WINDOW_MUTEX "Korvane6.0"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES32\${APP}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${APP}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
; The language chosen is remembered for upgrades and the uninstaller.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTKEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_LANGDLL_ALLLANGUAGES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "License.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Korvane.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!include /CHARSET=UTF8 "Languages.nsh"
!insertmacro MUI_RESERVEFILE_LANGDLL

; --- a running Korvane is never overwritten -----------------------------------

!macro WaitUntilClosed UN
Function ${UN}WaitUntilClosed
  ${Do}
    StrCpy $1 0
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r0'
    ${If} $0 <> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $1 1
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${INSTANCE_MUTEX}") p .r0'
    ${If} $0 <> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $1 1
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${WINDOW_MUTEX}") p .r0'
    ${If} $0 <> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $1 1
    ${EndIf}
    ${If} $1 = 0
      Return
    ${EndIf}
    ; Silent: nobody can close it, so give up with an exit code instead of waiting.
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(MsgRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 3
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

; --- install ----------------------------------------------------------------

Function .onInit
  SetShellVarContext all
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANGUAGE=" $0
  ${IfNot} ${Errors}
    Call LanguageIdOfCode
    ${If} $0 != ""
      StrCpy $LANGUAGE $0
    ${Else}
      !insertmacro MUI_LANGDLL_DISPLAY
    ${EndIf}
  ${Else}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
  Call WaitUntilClosed
FunctionEnd

Section "$(SecProgram)" SecProgram
  SectionIn RO
  SetOverwrite on
  !include "${FILES}"

  ; The first start comes up in the language of the setup; a settings file
  ; that exists (an upgrade) is the user's and stays as it is.
  ${IfNot} ${FileExists} "$INSTDIR\Korvane.ini"
    Call LanguageIndexOfInstaller
    WriteINIStr "$INSTDIR\Korvane.ini" "config" "LanguageItemIndex" "$0"
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\Korvane.exe"
  CreateShortcut "$SMPROGRAMS\${APP}\$(UninstallLink).lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$\"$INSTDIR\Korvane.exe$\",0"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" "$0"
SectionEnd

Section "$(SecDesktop)" SecDesktop
  CreateShortcut "$DESKTOP\${APP}.lnk" "$INSTDIR\Korvane.exe"
SectionEnd

; --- uninstall ----------------------------------------------------------------

Function un.onInit
  SetShellVarContext all
  !insertmacro MUI_UNGETLANGUAGE
  Call un.WaitUntilClosed
FunctionEnd

; Deletes the scheduled scans the program made ("Korvane(mmddyyhhnnss)"), in
; the folder $0, whose entries are named after the tasks.
Function un.DeleteTasksIn
  FindFirst $1 $2 "$0\${APP}(*"
  ${DoWhile} $2 != ""
    StrCpy $3 $2 -4
    ${If} "$2" != "$3.job"
      StrCpy $3 $2
    ${EndIf}
    nsExec::Exec '"$SYSDIR\schtasks.exe" /Delete /TN "$3" /F'
    Pop $4
    Delete "$0\$2"
    FindNext $1 $2
  ${Loop}
  FindClose $1
FunctionEnd

Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"

  Delete "$SMPROGRAMS\${APP}\*.lnk"
  RMDir "$SMPROGRAMS\${APP}"
  Delete "$DESKTOP\${APP}.lnk"

  ; The start-with-Windows value, in both registry views.
  DeleteRegValue HKLM "${RUNKEY}" "${APP}"
  ${If} ${RunningX64}
    SetRegView 64
    DeleteRegValue HKLM "${RUNKEY}" "${APP}"
    SetRegView 32
  ${EndIf}

  ; Scheduled scans: the job files of the older scheduler and the task store
  ; of the newer one.
  StrCpy $0 "$WINDIR\Tasks"
  Call un.DeleteTasksIn
  ${DisableX64FSRedirection}
  StrCpy $0 "$WINDIR\System32\Tasks"
  Call un.DeleteTasksIn
  ${EnableX64FSRedirection}

  ; What the user made with the program stays unless they ask otherwise.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(MsgRemoveData)" /SD IDNO IDNO keep_user_data
    Delete "$INSTDIR\Korvane.ini"
    Delete "$INSTDIR\FixHis.XML"
    Delete "$INSTDIR\TempScan.dat"
    Delete "$INSTDIR\Home.dat"
    Delete "$INSTDIR\ScanReport.htm"
    Delete "$INSTDIR\*Report*.htm"
    RMDir /r "$INSTDIR\Data"
    RMDir /r "$INSTDIR\DownLoad"
  keep_user_data:
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
