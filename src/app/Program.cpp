#include "app/Program.h"

#include <exception>

#include "app/Main.h"
#include "win/Application.h"
#include "win/Desktop.h"
#include "win/IniFile.h"

int RunQuorvel(SessionControl& session) {
  // One clock per settings file: a second start for the same file would
  // hold its own copy of the settings and write over the first one's. It
  // brings the running clock forward and ends, reading and writing nothing.
  const SingleClock single(SettingsFileName());
  if (!single.First()) {
    single.BringRunningForward();
    return 0;
  }
  TApplication app;
  try {
    app.Initialize();
    app.SetTitle(L"Quorvel");
    app.CreateForm(MainForm, session);
    single.Publish(MainForm->Handle());
    app.Run();
  } catch (const std::exception& e) {
    app.ShowException(e);
  }
  return 0;
}
