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
  } catch (const IniFileError&) {
    // A file that is there but cannot be read (locked, no access, a folder
    // of that name) gives every key its default, as a missing one does.
    settingsFileUnreadable_ = true;
  }
  const IniDocument noFile;
  AnsiText ansi;
  WindowPlacement placement{Top(), Left(), ClientWidth(), ClientHeight()};
  ReadClockSettings(ini ? ini->Document() : noFile, ClockSettings, placement, {Locale, Clock, ansi});
  SetTop(placement.Top);
  SetLeft(placement.Left);
  // No window larger than the screens can show: a size read from a
  // damaged file would cost memory and time and show nothing more.
  SetClientWidth(ShowableClientSize(placement.ClientWidth, VirtualScreenWidth()));
  SetClientHeight(ShowableClientSize(placement.ClientHeight, VirtualScreenHeight()));
}

void TMainForm::SaveSettings() {
  AnsiText ansi;
  bool saved = false;
  // The save keeps every other byte of the file, so a file that cannot be
  // read cannot be saved either. Nor can one that could not be read at
  // start and can be now: the settings in memory are the defaults, not the
  // user's, and would replace the user's.
  if (!settingsFileUnreadable_) {
    try {
      TIniFile ini(SettingsFileName());
      WriteClockSettings(ini.Document(), ClockSettings,
                         {Top(), Left(), ClientWidth(), ClientHeight()}, {Locale, Clock, ansi});
      saved = ini.UpdateFile();
    } catch (const IniFileError&) {
    }
  }
  if (saved) return;
  ShowMessage(L"設定ファイルに書き込みできません");
  UpdateTrayIcon(NIM_DELETE);
  SetWindowRgn(Handle(), nullptr, FALSE);
  Application->Terminate();
}
