; The installer of Quorvel: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Quorvel, where the settings file beside the exe
; stays writable. scripts/package.sh runs makensis with
;   -DVERSION=<version> -DSTAGE=<folder of the files> -DOUTFILE=<setup exe>
; The files carry the commit's time, so the same commit gives the same setup.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "Sections.nsh"

!define PRODUCT "Quorvel"
!define PUBLISHER "Quorvel developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The clock's main window: its class and caption.
!define CLOCK_CLASS "QuorvelForm"
!define CLOCK_CAPTION "MainForm"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "MIT License, ${PUBLISHER}"

!define MUI_ICON "${STAGE}\quorvel.ico"
!define MUI_UNICON "${STAGE}\quorvel.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorvel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Quorvel を起動する"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; Asks the clock that runs from this folder to close, and waits until it
; has ended: it saves its settings as it closes, and its exe can then be
; replaced or deleted. Clocks of other folders go on running.
!macro CLOSE_CLOCK un
Function ${un}CloseClock
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $0 0
  loop:
    System::Call 'user32::FindWindowExW(p 0, p r0, w "${CLOCK_CLASS}", w "${CLOCK_CAPTION}") p .r0'
    ${If} $0 P= 0
      Goto done
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
    ; PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE
    System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i r1) p .r2'
    ${If} $2 P= 0
      Goto loop
    ${EndIf}
    System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN})'
    ${If} $3 == "$INSTDIR\quorvel.exe"
      DetailPrint "実行中の Quorvel を終了します"
      System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
      System::Call 'kernel32::WaitForSingleObject(p r2, i 20000) i .r1'
      System::Call 'kernel32::CloseHandle(p r2)'
      ; The closed window is gone: search again from the first window.
      ${If} $1 == 0
        StrCpy $0 0
      ${EndIf}
      Goto loop
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
    Goto loop
  done:
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_CLOCK ""
!insertmacro CLOSE_CLOCK "un."

Section "Quorvel 本体" SecMain
  SectionIn RO
  Call CloseClock
  SetOutPath "$INSTDIR"
  ; quorvel.ini and Message.txt are the user's: never written here.
  File "${STAGE}\quorvel.exe"
  File "${STAGE}\使い方.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quorvel.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorvel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The same value that the clock's own check box writes: the clock writes it
; itself, so that both always agree on its name.
Section /o "Windows の起動時に開始する" SecStartup
  ExecWait '"$INSTDIR\quorvel.exe" /startup on' $0
  ${If} $0 != 0
    DetailPrint "Windows の起動時に開始する設定を書き込めませんでした"
  ${EndIf}
SectionEnd

; /STARTUP selects "Windows の起動時に開始する" beforehand, for silent runs.
Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STARTUP" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecStartup} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.CloseClock
  ExecWait '"$INSTDIR\quorvel.exe" /startup off'
  Delete "$INSTDIR\quorvel.exe"
  Delete "$INSTDIR\使い方.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; The settings and the alarm message are the user's: asked about when
  ; there are any, kept by silent runs.
  ${If} ${FileExists} "$INSTDIR\quorvel.ini"
  ${OrIf} ${FileExists} "$INSTDIR\Message.txt"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "設定ファイル (quorvel.ini) とアラームのメッセージ (Message.txt) も削除しますか？$\n「いいえ」を選ぶと、これらは $INSTDIR に残ります。" \
      /SD IDNO IDNO keep
      Delete "$INSTDIR\quorvel.ini"
      Delete "$INSTDIR\Message.txt"
    keep:
  ${EndIf}
  RMDir "$INSTDIR"

  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
