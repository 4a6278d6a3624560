; The Tessaril installer: the game, the level editor and the settings tool in the 64-bit Program
; Files, Start-menu entries, one Add/Remove Programs entry, in Russian or English (the system's
; language, with a choice). A new version replaces an older one through the older one's own
; uninstaller; the uninstaller removes what was installed, by the list of files the installer
; wrote, and never the player's folder (%APPDATA%\Tessaril).
; cross/package-windows runs makensis with:
;   VERSION (2.1), VERSION4 (2.1.0.0), STAGE (the folder that ships), FILES (the generated lists
;   of files and folders: files.nsh), LICENCE (the licence page's text: ours, the others', where
;   the LGPL libraries' sources are offered), ICON, SIZE_KB, OUTFILE.
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaril"
!define SETTINGS_KEY "Software\Tessaril"

Name "Tessaril ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tessaril"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tessaril ${VERSION}"

; InstallFiles and UninstallFiles, one line per file and folder that ships.
!include "${FILES}"
!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Both languages offered whatever the system's code page: by default MUI asks the language
; choice to list only those whose code page is the system's ANSI one (Russian's is 1251, an
; English Windows' 1252). Under Wine both are listed either way.
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_WINDOWTITLE "Tessaril"
!define MUI_LANGDLL_INFO "Выберите язык установки.$\r$\nPlease select the installer's language."
; The language chosen, for the uninstaller and as the next upgrade's first offer; the choice is
; offered each time.
!define MUI_LANGDLL_ALWAYSSHOW
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${SETTINGS_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"

!define MUI_FINISHPAGE_RUN "$INSTDIR\tessaril.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the default where the system's language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString GameName ${LANG_ENGLISH} "Tessaril"
LangString GameName ${LANG_RUSSIAN} "Tessaril"
LangString EditorName ${LANG_ENGLISH} "Tessaril level editor"
LangString EditorName ${LANG_RUSSIAN} "Редактор уровней Tessaril"
LangString SettingsName ${LANG_ENGLISH} "Tessaril settings"
LangString SettingsName ${LANG_RUSSIAN} "Настройки Tessaril"
LangString ReadMeName ${LANG_ENGLISH} "Tessaril read-me"
LangString ReadMeName ${LANG_RUSSIAN} "Tessaril: прочтите"
LangString Needs64Bit ${LANG_ENGLISH} "Tessaril needs 64-bit Windows."
LangString Needs64Bit ${LANG_RUSSIAN} "Для Tessaril нужна 64-битная Windows."
LangString OldNotRemoved ${LANG_ENGLISH} "The installed version of Tessaril could not be removed."
LangString OldNotRemoved ${LANG_RUSSIAN} "Не удалось удалить установленную версию Tessaril."

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Tessaril"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Tessaril developers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Tessaril ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 Tessaril developers, MIT licence"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "$(Needs64Bit)" /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Tessaril"
  SetShellVarContext all
  ; An older version goes first, by its own uninstaller, wherever it was installed: the files
  ; this version no longer has go with it, and one Add/Remove Programs entry stays.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S _?=$0' $1
    ${If} $1 != 0
      MessageBox MB_ICONSTOP|MB_OK "$(OldNotRemoved)" /SD IDOK
      Abort
    ${EndIf}
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !insertmacro InstallFiles

  ; MUI keeps the language only when its pages ran; a silent install keeps it here.
  WriteRegStr HKLM "${SETTINGS_KEY}" "InstallerLanguage" $LANGUAGE
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Tessaril"
  CreateShortcut "$SMPROGRAMS\Tessaril\$(GameName).lnk" "$INSTDIR\tessaril.exe"
  CreateShortcut "$SMPROGRAMS\Tessaril\$(EditorName).lnk" "$INSTDIR\tessaril-editor.exe"
  CreateShortcut "$SMPROGRAMS\Tessaril\$(SettingsName).lnk" "$INSTDIR\tessaril-settings.exe"
  CreateShortcut "$SMPROGRAMS\Tessaril\$(ReadMeName).lnk" "$INSTDIR\README.txt"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tessaril"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tessaril developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Comments" "$(GameName), $(EditorName), $(SettingsName)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tessaril.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The Start-menu folder is the installer's own: its entries are named in the language the
  ; game was installed in.
  RMDir /r "$SMPROGRAMS\Tessaril"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
SectionEnd
