// The main window's settings file: read once at creation, written once at
// close (and when Windows ends the session).
#include "app/Main.h"
#include "settings/SettingsCodec.h"
#include "win/AnsiText.h"
#include "win/Application.h"
#include "win/IniFile.h"
#include "win/Screens.h"

void TMainForm::LoadSettings() {
  AnsiText ansi;
  try {
    TIniFile ini(SettingsFileName());
    WindowPlacement placement{Top(), Left(), ClientWidth(), ClientHeight()};
    ReadClockSettings(ini.Document(), ClockSettings, placement, {Locale, Clock, ansi});
    SetTop(placement.Top);
    SetLeft(placement.Left);
    // No window larger than the screens can show: a size read from a
    // damaged file would cost memory and time and show nothing more.
    SetClientWidth(ShowableClientSize(placement.ClientWidth, VirtualScreenWidth()));
    SetClientHeight(ShowableClientSize(placement.ClientHeight, VirtualScreenHeight()));
  } catch (const IniFileError&) {
    // An unreadable file leaves every setting as it was; start-up goes on.
  }
}

void TMainForm::SaveSettings() {
  AnsiText ansi;
  bool saved = false;
  try {
    // The save keeps every other byte of the file, so a file that cannot
    // be read cannot be saved either.
    TIniFile ini(SettingsFileName());
    WriteClockSettings(ini.Document(), ClockSettings,
                       {Top(), Left(), ClientWidth(), ClientHeight()}, {Locale, Clock, ansi});
    saved = ini.UpdateFile();
  } catch (const IniFileError&) {
  }
  if (saved) return;
  ShowMessage(L"設定ファイルに書き込みできません");
  UpdateTrayIcon(NIM_DELETE);
  SetWindowRgn(Handle(), nullptr, FALSE);
  Application->Terminate();
}
