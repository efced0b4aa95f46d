// Times the settings dialog's live preview on the real main window, each
// beside its floor, at 200 and 1000 pixels:
//
//   opening the dialog  create, fill and show; the fill redraws the clock
//                       once for each display box that is on, so its floor
//                       is that many full rebuilds of the clock alone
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

int DisplayBoxesOn(const ClockSettings& s) {
  return s.SmallVisible + s.LargeVisible + s.ByouVisible + s.RinkakuVisible + s.ZikanVisible +
         s.DateClear + s.DateVisible;
}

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
    const int redraws = DisplayBoxesOn(MainForm->ClockSettings);

    auto open = [] {
      SetForm = new TSetForm(*MainForm);
      SetForm->Create();
      SetForm->Fill();
      SetForm->Show();
    };
    auto rebuilds = [redraws] {
      for (int i = 0; i < redraws; ++i) MainForm->FormShow(nullptr);
    };
    // Closing is not timed; it keeps the clock at the size being measured.
    auto closeDialog = [size] {
      if (SetForm) {
        SetForm->SizeTrackBar.SetPosition(size);
        SetForm->Close();
      }
      PumpMessages();
    };
    Print("opening the dialog", size, Compare(30, open, rebuilds, closeDialog));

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
  std::printf("full rebuilds while the dialog opens: %d (display boxes on)\n",
              DisplayBoxesOn(MainForm->ClockSettings));
  std::fflush(stdout);
  // Ends without the main window's close, which would write a settings file.
  return 0;
}
