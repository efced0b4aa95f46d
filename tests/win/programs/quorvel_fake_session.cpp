// quorvel.exe with a session that is never ended: each request is written
// to "session.log" beside the exe as a line with its ExitWindowsEx flags.
// While a file "session-refused" lies beside the exe, Windows is taken to
// refuse every request.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "app/Program.h"

namespace {

std::filesystem::path ExeFolder() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  return std::filesystem::path(exe).parent_path();
}

class RecordingSession final : public SessionControl {
 public:
  std::wstring EndSession(uint32_t exitWindowsFlags) override {
    const std::filesystem::path folder = ExeFolder();
    std::ofstream(folder / "session.log", std::ios::app | std::ios::binary) << exitWindowsFlags << "\n";
    if (std::filesystem::exists(folder / "session-refused")) return L"Windowsを終了できませんでした。";
    return {};
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RecordingSession session;
  return RunQuorvel(session);
}
