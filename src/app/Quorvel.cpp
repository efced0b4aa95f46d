#include <windows.h>

#include <exception>

#include "app/Main.h"
#include "win/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TApplication app;
  try {
    app.Initialize();
    app.SetTitle(L"Quorvel");
    app.CreateForm(MainForm);
    app.Run();
  } catch (const std::exception& e) {
    app.ShowException(e);
  }
  return 0;
}
