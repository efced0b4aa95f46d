#include <windows.h>

#include "app/Program.h"
#include "win/WindowsSession.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  WindowsSession session;
  return RunQuorvel(session);
}
