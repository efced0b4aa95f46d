// Times the clock's three redraw operations, each beside the least that its
// window-system work can cost, measured in the same run on the same window:
//
//   second only    one bitmap copy of the client area, one filled square and
//                  one BitBlt to the window
//   hands rebuild  SetWindowRgn with redraw, of the same region
//   full rebuild   that, plus a region of 80 small squares built by paths
//
// The clock is drawn by ClockRenderer into a GdiRenderTarget on a window of
// the benchmark's own: the code the main window runs. Each operation and
// its floor run alternately, and the medians are compared. A rebuild must
// also paint the window in its new shape, which costs more than the shape
// change itself under Wine, so the rebuilds are compared with their floor
// plus one repaint of the client area too ("+repaint").
// Also counted: the GDI objects (pens, brushes, fonts) each run makes.
// Run by hand under Wine or on Windows; docs/benchmark.md shows how and
// what it printed.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/IniDocument.h"
#include "render/ClockRenderer.h"
#include "settings/SettingsCodec.h"
#include "win/AnsiText.h"
#include "win/GdiCanvas.h"
#include "win/Locale.h"
#include "win/SystemClock.h"

namespace {

constexpr int kSizes[] = {200, 1000};

// The repaints that SetWindowRgn asks for are handled between runs, outside
// the timed parts.
void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

double Now() {
  static const double ticksPerMicrosecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1e6;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticksPerMicrosecond;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A frameless window of the size of the clock, in front of everything.
class BenchWindow {
 public:
  explicit BenchWindow(int size) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvelBench";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"QuorvelBench", L"", WS_POPUP, 0, 0,
                              size, size, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    PumpMessages();
  }
  ~BenchWindow() { DestroyWindow(window_); }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  HWND window_ = nullptr;
};

// A 32-bit bitmap in a memory DC, like a layer of the clock, with a pen and
// a brush selected once.
class RawLayer {
 public:
  explicit RawLayer(int size) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    brush_.reset(CreateSolidBrush(0x0000FF));
    originalBitmap_ = SelectObject(dc_.get(), bitmap_.get());
    originalBrush_ = SelectObject(dc_.get(), brush_.get());
    originalPen_ = SelectObject(dc_.get(), GetStockObject(BLACK_PEN));
  }
  ~RawLayer() {
    SelectObject(dc_.get(), originalBitmap_);
    SelectObject(dc_.get(), originalBrush_);
    SelectObject(dc_.get(), originalPen_);
  }
  RawLayer(const RawLayer&) = delete;
  RawLayer& operator=(const RawLayer&) = delete;

  HDC Dc() const { return dc_.get(); }

 private:
  MemoryDcHandle dc_;
  GdiObjectHandle bitmap_;
  GdiObjectHandle brush_;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalBrush_ = nullptr;
  HGDIOBJ originalPen_ = nullptr;
};

// The least work of each operation, in plain GDI on the same window.
class Floors {
 public:
  Floors(HWND window, int size) : window_(window), windowDc_(window), size_(size), from_(size), to_(size) {}

  void SecondOnly(int second) {
    BitBlt(to_.Dc(), 0, 0, size_, size_, from_.Dc(), 0, 0, SRCCOPY);
    const POINT square[4] = {{second, 10}, {second + 6, 10}, {second + 6, 16}, {second, 16}};
    Polygon(to_.Dc(), square, 4);
    BitBlt(windowDc_.get(), 0, 0, size_, size_, to_.Dc(), 0, 0, SRCCOPY);
  }

  // `shape` is a copy of the window's region, made outside the timing; the
  // window owns it from here on. With `repaint` the client area is drawn
  // into the new shape as well.
  void HandsRebuild(HRGN shape, bool repaint) {
    SetWindowRgn(window_, shape, TRUE);
    if (repaint) Repaint();
  }

  void FullRebuild(HRGN shape, bool repaint) {
    HRGN squares = CreateRectRgn(0, 0, 0, 0);
    const double radius = 0.45 * size_;
    const int half = std::max(1, size_ / 70);
    const int centre = size_ / 2;
    for (int i = 0; i < 80; ++i) {
      const double angle = i * 6.28 / 80;
      const int x = centre + static_cast<int>(std::cos(angle) * radius);
      const int y = centre + static_cast<int>(std::sin(angle) * radius);
      const POINT square[4] = {{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}};
      BeginPath(windowDc_.get());
      Polyline(windowDc_.get(), square, 4);
      EndPath(windowDc_.get());
      HRGN one = PathToRegion(windowDc_.get());
      CombineRgn(squares, squares, one, RGN_OR);
      DeleteObject(one);
    }
    DeleteObject(squares);
    HandsRebuild(shape, repaint);
  }

 private:
  void Repaint() { BitBlt(windowDc_.get(), 0, 0, size_, size_, from_.Dc(), 0, 0, SRCCOPY); }

  HWND window_;
  WindowDc windowDc_;
  int size_;
  RawLayer from_;
  RawLayer to_;
};

struct Result {
  const char* operation;
  int size;
  double median;
  double floor;
  double goal;
  double floorWithRepaint;  // 0 where the floor paints already
  double objectsPerRun;
};

// Pens, brushes and fonts that the clock's canvases have made so far.
int ObjectsMade(GdiRenderTarget& target) {
  return target.FaceBitmap().ObjectsMade() + target.HandsBitmap().ObjectsMade() +
         target.ScreenBitmap().ObjectsMade() + target.WindowCanvas().ObjectsMade();
}

// Times `runs` runs of the operation, then of each floor, after a warm-up.
// Each floor times itself, so that it can leave out its preparation. The
// runs are not interleaved: a floor's shape change would make the clock's
// window DC update its visible region on its next use, which the clock never
// meets, since it is the only one to change its window's shape.
template <class Op>
Result Measure(const char* name, int size, double goal, int runs, GdiRenderTarget& target, Op op,
               const std::function<double(int)>& floor,
               const std::function<double(int)>& floorWithRepaint = nullptr) {
  const int warmUp = 5;
  int made = 0;
  const auto timeRuns = [&](const std::function<double(int)>& run) {
    std::vector<double> times;
    for (int i = 0; i < warmUp + runs; ++i) {
      const double t = run(i);
      if (i >= warmUp) times.push_back(t);
      PumpMessages();
    }
    return Median(times);
  };
  const double median = timeRuns([&](int i) {
    const int before = ObjectsMade(target);
    const double t0 = Now();
    op(i);
    const double t = Now() - t0;
    if (i >= warmUp) made += ObjectsMade(target) - before;
    return t;
  });
  const double floorMedian = timeRuns(floor);
  const double repaintMedian = floorWithRepaint ? timeRuns(floorWithRepaint) : 0.0;
  // The floors changed the shape last: give the clock its own back.
  op(0);
  PumpMessages();
  return {name, size, median, floorMedian, goal, repaintMedian, static_cast<double>(made) / runs};
}

// Times `work` on a copy of the window's shape, made untimed.
double TimeWithShape(HWND window, const std::function<void(HRGN)>& work) {
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(window, shape);
  const double t0 = Now();
  work(shape);
  return Now() - t0;
}

std::vector<Result> Bench(int size, const ClockSettings& settings, const LocaleData& locale,
                          const ClockSource& clock) {
  BenchWindow window(size);
  TimeFields time;
  GdiRenderTarget target([&] { return window.Handle(); });
  ClockRenderer renderer(settings, time, clock, locale, target);
  Floors floors(window.Handle(), size);
  renderer.FullRebuild(true);
  PumpMessages();

  std::vector<Result> results;
  results.push_back(Measure(
      "second only", size, 1.5, 2000, target,
      [&](int i) {
        time.Sec = static_cast<uint16_t>(i % 60);
        renderer.SecondOnly();
      },
      [&](int i) {
        const double t0 = Now();
        floors.SecondOnly(i % 60);
        return Now() - t0;
      }));
  const HWND hwnd = window.Handle();
  const auto handsFloor = [&](bool repaint) {
    return [&, repaint](int) { return TimeWithShape(hwnd, [&](HRGN shape) { floors.HandsRebuild(shape, repaint); }); };
  };
  const auto fullFloor = [&](bool repaint) {
    return [&, repaint](int) { return TimeWithShape(hwnd, [&](HRGN shape) { floors.FullRebuild(shape, repaint); }); };
  };
  results.push_back(Measure("hands rebuild", size, 1.3, 200, target, [&](int) { renderer.HandsRebuild(); },
                            handsFloor(false), handsFloor(true)));
  results.push_back(Measure("full rebuild", size, 1.5, 200, target, [&](int) { renderer.FullRebuild(false); },
                            fullFloor(false), fullFloor(true)));

  renderer.ReleaseRegions();
  target.FreeBitmaps();
  return results;
}

}  // namespace

int main() {
  // The clock as it first starts: every setting at its default.
  const LocaleData locale = ReadUserLocale();
  const SystemClock clock;
  const AnsiText ansi;
  ClockSettings settings;
  WindowPlacement placement;
  ReadClockSettings(IniDocument{}, settings, placement, {locale, clock, ansi});

  std::printf("%-14s %5s %10s %10s %6s %5s %14s %6s %8s\n", "operation", "size", "median us",
              "floor us", "ratio", "goal", "+repaint us", "ratio", "GDI/run");
  for (int size : kSizes) {
    for (const Result& r : Bench(size, settings, locale, clock)) {
      const double ratio = r.median / r.floor;
      std::printf("%-14s %5d %10.1f %10.1f %6.2f %5.1f", r.operation, r.size, r.median, r.floor, ratio, r.goal);
      if (r.floorWithRepaint > 0)
        std::printf(" %14.1f %6.2f", r.floorWithRepaint, r.median / r.floorWithRepaint);
      else
        std::printf(" %14s %6s", "-", "-");
      std::printf(" %8.1f\n", r.objectsPerRun);
    }
  }
  return 0;
}
