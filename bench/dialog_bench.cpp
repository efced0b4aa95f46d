// Times the settings dialog's live preview on the real main window, each
// beside its floor, at 200 and 1000 pixels:
//
//   opening the dialog  create, fill and show; its floor is a bare program
//                       of the same work: the first page's controls (same
//                       classes, same count) made on a hidden parent, one
//                       full rebuild of the clock, and a window of the
//                       dialog's size shown; a second row takes as its
//                       floor the same work with the frame's windows too
//                       (the page control and its six tabs, the page's
//                       window, the status label, the close button), all
//                       that the dialog shows on its first page
//   track-bar step      the minute hand's bar moved: store the new length
//                       and redraw; its floor is the same length stored
//                       straight into the settings and one full rebuild, so
//                       that both pay for the same change of the shape
//
// The main window is the program's own TMainForm with default settings;
// the floors call its full rebuild (FormShow) directly. The operation and
// its floor run in turn and their medians are compared.
// Run by hand under Wine or on Windows; docs/benchmark.md shows how and
// what it printed.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/Main.h"
#include "BenchTiming.h"
#include "settings/Set.h"
#include "win/Application.h"
#include "win/WindowsSession.h"

namespace {

constexpr int kSizes[] = {200, 1000};

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Runs `op` and `floor` in turn, `runs` times each after warm-up runs, with
// `between` (untimed) after each, and returns both medians.
std::pair<double, double> Compare(int runs, const std::function<void()>& op,
                                  const std::function<void()>& floor,
                                  const std::function<void()>& between) {
  std::vector<double> opTimes, floorTimes;
  for (int i = -3; i < runs; ++i) {
    double t = Now();
    op();
    const double opTime = Now() - t;
    between();
    t = Now();
    floor();
    const double floorTime = Now() - t;
    between();
    if (i >= 0) {
      opTimes.push_back(opTime);
      floorTimes.push_back(floorTime);
    }
  }
  return {Median(opTimes), Median(floorTimes)};
}

// The controls of the dialog's first page by window class: three colour
// buttons and three check boxes, seven labels, seven track bars.
struct ClassCount {
  const wchar_t* windowClass;
  DWORD style;
  int count;
};
const ClassCount kFirstPage[] = {
    {L"BUTTON", BS_OWNERDRAW, 3},
    {L"BUTTON", BS_AUTOCHECKBOX, 3},
    {L"STATIC", SS_LEFT, 7},
    {TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS, 7},
};

// The dialog's frame, which every page shows: the page control with its six
// tabs, the page's own window, the status label and the close button.
const wchar_t* const kTabCaptions[] = {L"針の設定", L"全般設定", L"アラーム",
                                       L"終了設定", L"時報",     L"その他"};

// The bare work of opening the dialog, left on screen for `between` to
// take away. With `frame`, the frame's windows are made too.
class BareOpening {
 public:
  explicit BareOpening(bool frame) : frame_(frame) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"QuorvelBareDialog";
    RegisterClassW(&wc);
  }
  void Open() {
    HWND parent = CreateWindowExW(0, L"QuorvelBareDialog", L"", WS_POPUP, 0, 0, 377, 217,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    windows_.push_back(parent);
    for (const ClassCount& c : kFirstPage) {
      for (int i = 0; i < c.count; ++i) {
        CreateWindowExW(0, c.windowClass, L"", WS_CHILD | WS_VISIBLE | c.style, 5, 5 + 20 * i, 80,
                        20, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
      }
    }
    if (frame_) MakeFrame(parent);
    MainForm->FormShow(nullptr);
    RECT frame{0, 0, 377, 249};
    AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, L"QuorvelBareDialog", L"設定",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    windows_.push_back(dialog);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  void Close() {
    for (HWND w : windows_) DestroyWindow(w);
    windows_.clear();
  }

 private:
  static void MakeFrame(HWND parent) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 377, 217,
                                parent, nullptr, instance, nullptr);
    for (int i = 0; i < 6; ++i) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<wchar_t*>(kTabCaptions[i]);
      SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    CreateWindowExW(WS_EX_CONTROLPARENT, L"QuorvelBareDialog", L"", WS_CHILD | WS_VISIBLE, 4, 24,
                    369, 189, parent, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"TimeLabel", WS_CHILD | WS_VISIBLE, 18, 225, 80, 16, parent,
                    nullptr, instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"閉じる(&C)", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 298, 221,
                    75, 25, parent, nullptr, instance, nullptr);
  }

  bool frame_;
  std::vector<HWND> windows_;
};

void Print(const char* name, int size, std::pair<double, double> medians) {
  std::printf("%-18s %5d %11.1f %10.1f %6.2f   1.2\n", name, size, medians.first, medians.second,
              medians.first / medians.second);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TApplication app;
  app.Initialize();
  app.SetTitle(L"Quorvel");
  WindowsSession session;
  app.CreateForm(MainForm, session);
  PumpMessages();
  MainForm->Timer1.SetEnabled(false);

  std::printf("operation           size  median us   floor us  ratio  goal\n");
  for (int size : kSizes) {
    MainForm->SetClientWidth(size);
    MainForm->SetClientHeight(size);
    MainForm->FormShow(nullptr);
    PumpMessages();

    auto open = [] {
      SetForm = new TSetForm(*MainForm);
      SetForm->Create();
      SetForm->Fill();
      SetForm->Show();
    };
    BareOpening bare(false), bareWithFrame(true);
    auto bareOpen = [&bare] { bare.Open(); };
    auto bareOpenWithFrame = [&bareWithFrame] { bareWithFrame.Open(); };
    // Closing is not timed; it keeps the clock at the size being measured.
    auto closeDialog = [size, &bare, &bareWithFrame] {
      bare.Close();
      bareWithFrame.Close();
      if (SetForm) {
        SetForm->SizeTrackBar.SetPosition(size);
        SetForm->Close();
      }
      PumpMessages();
    };
    Print("opening the dialog", size, Compare(30, open, bareOpen, closeDialog));
    Print("  floor with frame", size, Compare(30, open, bareOpenWithFrame, closeDialog));

    open();
    PumpMessages();
    int position = 10;
    auto step = [&position] {
      position = position == 10 ? 40 : 10;
      SetForm->LargeLengthTrackBar.SetPosition(position);
      SetForm->LargeLengthTrackBar.OnChange(&SetForm->LargeLengthTrackBar);
    };
    auto rebuild = [&position] {
      position = position == 10 ? 40 : 10;
      MainForm->ClockSettings.LargeLength = static_cast<float>(position * 0.01);
      MainForm->FormShow(nullptr);
    };
    Print("track-bar step", size, Compare(100, step, rebuild, PumpMessages));
    closeDialog();
  }
  std::fflush(stdout);
  // Ends without the main window's close, which would write a settings file.
  return 0;
}
