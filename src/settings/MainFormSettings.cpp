// The main window's settings file: read once at creation, written once at
// close (and when Windows ends the session).
#include <optional>

#include "app/Main.h"
#include "settings/SettingsCodec.h"
#include "win/AnsiText.h"
#include "win/Application.h"
#include "win/Files.h"
#include "win/IniFile.h"
#include "win/Screens.h"

void TMainForm::LoadSettings() {
  const std::wstring fileName = SettingsFileName();
  RemoveInterruptedSaves(fileName);
  std::optional<TIniFile> ini;
  try {
    ini.emplace(fileName);
  } catch (const IniFileError& error) {
    // A file that is there but cannot be read (locked, no access, a folder
    // of that name) gives every key its default, as a missing one does.
    settingsFileUnreadable_ = true;
    settingsReadError_ = error.Error();
  }
  const IniDocument noFile;
  AnsiText ansi;
  WindowPlacement placement{Top(), Left(), ClientWidth(), ClientHeight()};
  const int defaultWidth = placement.ClientWidth;
  const int defaultHeight = placement.ClientHeight;
  ReadClockSettings(ini ? ini->Document() : noFile, ClockSettings, placement, {Locale, Clock, ansi});
  askedBox_ = {placement.Left, placement.Top, placement.ClientWidth, placement.ClientHeight};
  cameUpBox_ = UsableClockBox(askedBox_, defaultWidth, defaultHeight, MonitorWorkAreas());
  SetTop(cameUpBox_.top);
  SetLeft(cameUpBox_.left);
  SetClientWidth(cameUpBox_.width);
  SetClientHeight(cameUpBox_.height);
}

void TMainForm::ReportUnreadableSettings() {
  Notices.Post({L"設定ファイルを読み込めません。\n" + SettingsFileName() + L"\n" +
                    SystemErrorText(settingsReadError_) +
                    L"\n\n時計は既定の設定で動きます。このファイルは書き換えません。",
                Application->Title(), nullptr});
}

void TMainForm::SaveSettings() {
  // The save keeps every other byte of the file, so a file that could not
  // be read at start is not written: the settings in memory are the
  // defaults, not the user's, and the user was told so at start.
  if (settingsFileUnreadable_) return;
  AnsiText ansi;
  bool saved = false;
  try {
    TIniFile ini(SettingsFileName());
    const ClockBox box = BoxToSave({Left(), Top(), ClientWidth(), ClientHeight()}, askedBox_, cameUpBox_);
    WriteClockSettings(ini.Document(), ClockSettings, {box.top, box.left, box.width, box.height},
                       {Locale, Clock, ansi});
    saved = ini.UpdateFile();
  } catch (const IniFileError&) {
  }
  if (saved) return;
  ShowMessage(L"設定ファイルに書き込みできません");
  UpdateTrayIcon(NIM_DELETE);
  SetWindowRgn(Handle(), nullptr, FALSE);
  Application->Terminate();
}
