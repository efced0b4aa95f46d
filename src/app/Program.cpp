#include "app/Program.h"

#include <exception>

#include "app/Main.h"
#include "win/Application.h"

int RunQuorvel(SessionControl& session) {
  TApplication app;
  try {
    app.Initialize();
    app.SetTitle(L"Quorvel");
    app.CreateForm(MainForm, session);
    app.Run();
  } catch (const std::exception& e) {
    app.ShowException(e);
  }
  return 0;
}
