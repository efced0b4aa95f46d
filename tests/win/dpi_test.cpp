// The program on screens of other densities: the manifest that keeps Windows
// from stretching it, and the program itself at 96 and at 144 pixels per
// inch (the screen's DPI of the prefix, as a user sets it with LogPixels).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/SettingsDialogDriver.h"
#include "win/support/TestApplication.h"
#include "win/support/WindowQueries.h"

namespace {

TEST(Manifest, DeclaresPerMonitorDpiAwarenessWithAFallbackForOlderSystems) {
  const ClockProcess files(L"dpi-manifest");
  const std::string manifest = ManifestOf(files.Folder() + L"\\quorvel.exe");
  ASSERT_FALSE(manifest.empty()) << "the exe has no manifest";
  EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                          "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                          "WindowsSettings\">true/pm</dpiAware>"),
            std::string::npos)
      << manifest;
}

// The screen's DPI that programs started from now on see, as a user sets it
// in the prefix; the earlier setting comes back at the end of the scope.
class ScreenDpiSetting {
 public:
  explicit ScreenDpiSetting(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    hadValue_ = RegQueryValueExW(key_, kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                                 &size) == ERROR_SUCCESS;
    Set(dpi);
  }
  ~ScreenDpiSetting() {
    if (hadValue_) {
      Set(old_);
    } else {
      RegDeleteValueW(key_, kValue);
    }
    RegCloseKey(key_);
  }
  ScreenDpiSetting(const ScreenDpiSetting&) = delete;
  ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;

 private:
  static constexpr wchar_t kValue[] = L"LogPixels";
  void Set(DWORD dpi) {
    RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool hadValue_ = false;
};

// The clock at 200 pixels, with the date, without the second marker (the
// shapes are compared within a minute), and the chime's message at noon.
const char kIni[] =
    "[Size]\r\nClientWidth=200\r\nClientHeight=200\r\n"
    "[Visible]\r\nByouVisible=0\r\n"
    "[Exit]\r\nExitwindows=0\r\n";

// A Wine start takes a few seconds, and over ten on a machine whose cores
// are busy: the clock starts this long before noon.
constexpr int kLeadSeconds = 15;

struct Seen {
  std::vector<char> clockShape;
  std::vector<char> messageShape;
  SIZE dialogClient{};
  LRESULT wavListExtent = -1;
};

// The horizontal scroll extent of the alarm page's WAV list: the one list
// box of the dialog that is not drawn by its owner.
LRESULT WavListExtent(HWND dialog, int dpi) {
  if (!ShowPage(dialog, 2, dpi)) return -1;
  struct Search {
    HWND found = nullptr;
  } search;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) -> BOOL {
        if (lstrcmpiW(ClassOf(child).c_str(), L"ListBox") != 0) return TRUE;
        if (GetWindowLongW(child, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
          return TRUE;
        }
        reinterpret_cast<Search*>(param)->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found ? SendMessageW(search.found, LB_GETHORIZONTALEXTENT, 0, 0) : -1;
}

// Starts the clock before noon, takes the shapes of the clock and of the
// chime's message window once it shows, then opens the settings dialog on a
// screen of `dpi`.
Seen RunClock(const std::wstring& name, int dpi) {
  Seen seen;
  for (int attempt = 0; attempt < 3 && seen.messageShape.empty(); ++attempt) {
    FaketimeClock clock(name + std::to_wstring(attempt));
    clock.WriteIni(kIni);
    char moment[32];
    std::snprintf(moment, sizeof moment, "2026-12-15 11:59:%02d", 60 - kLeadSeconds);
    HWND window = clock.Start(moment);
    if (!window) continue;
    // A chime strikes only on a tick that reads second 0: now and then a
    // start misses it and is tried again.
    HWND message = WaitForFormOf(clock.ProcessId(), L"MessageForm", (kLeadSeconds + 5) * 1000);
    if (!message) {
      clock.Close();
      continue;
    }
    // The chime opens its window before the same tick redraws the hands:
    // the tick ends first.
    Sleep(500);
    seen.clockShape = ShapeOf(window);
    seen.messageShape = ShapeOf(message);
    PostMessageW(message, WM_CLOSE, 0, 0);
    WaitGone(message, 3000);
    PlaceClock(window);
    if (HWND dialog = OpenSettings(window)) {
      RECT client{};
      GetClientRect(dialog, &client);
      seen.dialogClient = {client.right, client.bottom};
      seen.wavListExtent = WavListExtent(dialog, dpi);
    }
    clock.Close();
  }
  return seen;
}

TEST(HighDpiScreen, ClockAndChimeWindowKeepTheirPixelsAndTheDialogScales) {
  const Seen at96 = RunClock(L"dpi-96-", 96);
  ASSERT_FALSE(at96.messageShape.empty()) << "no chime at 96 DPI";
  ASSERT_FALSE(at96.clockShape.empty());
  EXPECT_EQ(at96.dialogClient.cx, 377);
  EXPECT_EQ(at96.dialogClient.cy, 249);
  // No alarm has a sound: the extent is the margin alone.
  EXPECT_EQ(at96.wavListExtent, 100);

  Seen at144;
  {
    const ScreenDpiSetting dpi(144);
    at144 = RunClock(L"dpi-144-", 144);
  }
  ASSERT_FALSE(at144.messageShape.empty()) << "no chime at 144 DPI";
  EXPECT_TRUE(at144.clockShape == at96.clockShape) << "the clock's shape differs at 144 DPI";
  EXPECT_TRUE(at144.messageShape == at96.messageShape)
      << "the chime window's shape differs at 144 DPI";
  EXPECT_EQ(at144.dialogClient.cx, 566);
  EXPECT_EQ(at144.dialogClient.cy, 374);
  EXPECT_EQ(at144.wavListExtent, 150) << "the WAV list's margin is not scaled";
}

}  // namespace
