#include <windows.h>

#include <shellapi.h>

#include <string_view>
#include <vector>

#include "app/Program.h"
#include "base/StartupEntry.h"
#include "win/Handles.h"
#include "win/StartupRegistry.h"
#include "win/WindowsSession.h"

namespace {

// The arguments after the program's name. Read as UTF-16: main's argv
// would hold them in the ANSI code page.
StartupSwitch ReadStartupSwitch() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  const LocalMemory owned(argv);
  if (!argv) return StartupSwitch::None;
  const std::vector<std::wstring_view> args(argv + (count > 0 ? 1 : 0), argv + count);
  return ParseStartupSwitch(args);
}

}  // namespace

// "/startup on" and "/startup off" (the installer and uninstaller use them)
// write or delete the value that starts this clock with Windows, and end at
// once: no clock starts, and the settings file is neither read nor written.
// The exit code tells whether Windows took the change.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (const StartupSwitch startup = ReadStartupSwitch(); startup != StartupSwitch::None) {
    return SetStartWithWindows(startup == StartupSwitch::On) ? 0 : 1;
  }
  WindowsSession session;
  return RunQuorvel(session);
}
