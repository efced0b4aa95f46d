// Times the clock's three redraw operations, each beside the least that its
// window-system work can cost, measured in the same run on the same window:
//
//   second only    one bitmap copy of the client area, one filled square and
//                  one BitBlt to the window
//   hands rebuild  SetWindowRgn with redraw, of the same region, and the
//                  redraw done as cheaply as it can be: one BitBlt of the
//                  client area into the new shape
//   full rebuild   that, plus a region of 80 small squares built by paths
//
// The clock is drawn by ClockRenderer into a GdiRenderTarget on a window of
// the benchmark's own: the code the main window runs. The floors draw on
// the clock's own window DC. The operation and its floors run in turn, and
// their medians are compared. For the rebuilds the cost of the
// bare SetWindowRgn, redraw left pending, is printed too: under Wine the
// window's visible region is rebuilt at the first drawing after a shape
// change, and that costs far more than the change itself.
// Also counted: the GDI objects (pens, brushes, fonts) each run makes and
// the rectangles of the window's shape.
// The rows that start with "smooth" time the clock with smooth edges: the
// same renderer into a SmoothTarget shown by a layered window, beside a
// bare layered window of the same size updated from a ready bitmap of the
// same picture, with the same dirty box for second only and the whole
// surface for the hands rebuild.
// Run by hand under Wine or on Windows; docs/benchmark.md shows how and
// what it printed.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "base/IniDocument.h"
#include "BenchTiming.h"
#include "render/ClockRenderer.h"
#include "render/SmoothTarget.h"
#include "settings/SettingsCodec.h"
#include "win/AnsiText.h"
#include "win/GdiCanvas.h"
#include "win/GdiLayeredWindow.h"
#include "win/GdiTextRaster.h"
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

// A frameless window of the size of the clock, in front of everything.
class BenchWindow {
 public:
  explicit BenchWindow(int size, DWORD exStyle = 0) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvelBench";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | exStyle, L"QuorvelBench", L"", WS_POPUP, 0, 0,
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
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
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
  Premultiplied* Bits() const { return static_cast<Premultiplied*>(bits_); }

 private:
  MemoryDcHandle dc_;
  void* bits_ = nullptr;
  GdiHandle<HBITMAP> bitmap_;
  BrushHandle brush_;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalBrush_ = nullptr;
  HGDIOBJ originalPen_ = nullptr;
};

// The least work of each operation, in plain GDI on the same window and
// the same window DC.
class Floors {
 public:
  Floors(HWND window, HDC windowDc, int size)
      : window_(window), windowDc_(windowDc), size_(size), from_(size), to_(size) {}

  void SecondOnly(int second) {
    BitBlt(to_.Dc(), 0, 0, size_, size_, from_.Dc(), 0, 0, SRCCOPY);
    const POINT square[4] = {{second, 10}, {second + 6, 10}, {second + 6, 16}, {second, 16}};
    Polygon(to_.Dc(), square, 4);
    BitBlt(windowDc_, 0, 0, size_, size_, to_.Dc(), 0, 0, SRCCOPY);
  }

  // `shape` is a copy of the window's region, made outside the timing; the
  // window owns it from here on.
  void ShapeOnly(HRGN shape) { SetWindowRgn(window_, shape, TRUE); }

  void HandsRebuild(HRGN shape) {
    ShapeOnly(shape);
    BitBlt(windowDc_, 0, 0, size_, size_, from_.Dc(), 0, 0, SRCCOPY);
  }

  void FullRebuild(HRGN shape) {
    HRGN squares = CreateRectRgn(0, 0, 0, 0);
    const double radius = 0.45 * size_;
    const int half = std::max(1, size_ / 70);
    const int centre = size_ / 2;
    for (int i = 0; i < 80; ++i) {
      const double angle = i * 6.28 / 80;
      const int x = centre + static_cast<int>(std::cos(angle) * radius);
      const int y = centre + static_cast<int>(std::sin(angle) * radius);
      const POINT square[4] = {{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}};
      BeginPath(windowDc_);
      Polyline(windowDc_, square, 4);
      EndPath(windowDc_);
      HRGN one = PathToRegion(windowDc_);
      CombineRgn(squares, squares, one, RGN_OR);
      DeleteObject(one);
    }
    DeleteObject(squares);
    HandsRebuild(shape);
  }

 private:
  HWND window_;
  HDC windowDc_;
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
  double shapeOnly;  // 0 where the operation keeps the shape
  double objectsPerRun;
};

// Pens, brushes and fonts that the clock's canvases have made so far.
int ObjectsMade(GdiRenderTarget& target) {
  return target.FaceBitmap().ObjectsMade() + target.HandsBitmap().ObjectsMade() +
         target.ScreenBitmap().ObjectsMade() + target.WindowCanvas().ObjectsMade();
}

// Times `runs` runs of the operation and of its floors in turn, after a
// warm-up. Each floor times itself, so that it can leave out its
// preparation. Every run starts as the clock's runs do: on a window DC
// whose visible region is up to date, with the window's messages handled.
template <class Op>
Result Measure(const char* name, int size, double goal, int runs, GdiRenderTarget& target, Op op,
               const std::function<double(int)>& floor,
               const std::function<double(int)>& shapeOnly = nullptr) {
  const int warmUp = 5;
  int made = 0;
  std::vector<double> opTimes, floorTimes, shapeTimes;
  const auto record = [&](std::vector<double>& times, int i, double t) {
    if (i >= warmUp) times.push_back(t);
    PumpMessages();
  };
  for (int i = 0; i < warmUp + runs; ++i) {
    const int before = ObjectsMade(target);
    const double t0 = Now();
    op(i);
    const double t = Now() - t0;
    if (i >= warmUp) made += ObjectsMade(target) - before;
    record(opTimes, i, t);
    record(floorTimes, i, floor(i));
    if (shapeOnly) {
      const double shapeTime = shapeOnly(i);
      // The bare shape change leaves the visible region to the next drawing.
      RECT box;
      GetClipBox(target.WindowCanvas().Dc(), &box);
      record(shapeTimes, i, shapeTime);
    }
  }
  const double shapeMedian = shapeOnly ? Median(shapeTimes) : 0.0;
  return {name, size, Median(opTimes), Median(floorTimes), goal, shapeMedian, static_cast<double>(made) / runs};
}

// Times `work` on a copy of the window's shape, made untimed.
double TimeWithShape(HWND window, const std::function<void(HRGN)>& work) {
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(window, shape);
  const double t0 = Now();
  work(shape);
  return Now() - t0;
}

// The rectangles of the window's shape.
unsigned long RectanglesOf(HWND window) {
  GdiHandle<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
  const auto region = static_cast<HRGN>(shape.get());
  GetWindowRgn(window, region);
  return (GetRegionData(region, 0, nullptr) - sizeof(RGNDATAHEADER)) / sizeof(RECT);
}

std::vector<Result> Bench(int size, const ClockSettings& settings, const LocaleData& locale,
                          const ClockSource& clock, unsigned long& regionRects) {
  BenchWindow window(size);
  TimeFields time;
  GdiRenderTarget target([&] { return window.Handle(); });
  ClockRenderer renderer(settings, time, clock, locale, target);
  renderer.FullRebuild();
  PumpMessages();
  Floors floors(window.Handle(), target.WindowCanvas().Dc(), size);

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
  const auto withShape = [&](void (Floors::*floor)(HRGN)) {
    return [&, floor](int) { return TimeWithShape(hwnd, [&](HRGN shape) { (floors.*floor)(shape); }); };
  };
  results.push_back(Measure("hands rebuild", size, 1.3, 200, target, [&](int) { renderer.HandsRebuild(); },
                            withShape(&Floors::HandsRebuild), withShape(&Floors::ShapeOnly)));
  results.push_back(Measure("full rebuild", size, 1.5, 200, target, [&](int) { renderer.FullRebuild(); },
                            withShape(&Floors::FullRebuild), withShape(&Floors::ShapeOnly)));
  regionRects = RectanglesOf(hwnd);

  renderer.ReleaseRegions();
  target.FreeBitmaps();
  return results;
}

// The layered window of the smooth clock, remembering the box of its last
// update and the whole picture it shows.
class ShownBoxes final : public LayeredWindow {
 public:
  ShownBoxes(HWND window, int size)
      : picture(static_cast<std::size_t>(size) * size), window_([window] { return window; }), size_(size) {}
  void Show(int width, int height, const PixelRect& box, const std::vector<Premultiplied>& pixels) override {
    last = box;
    const int w = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y) {
      std::copy_n(pixels.begin() + static_cast<std::size_t>(y - box.top) * w, w,
                  picture.begin() + static_cast<std::size_t>(y) * size_ + box.left);
    }
    window_.Show(width, height, box, pixels);
  }
  PixelRect last;
  std::vector<Premultiplied> picture;

 private:
  GdiLayeredWindow window_;
  int size_;
};

// A bare layered window's update from a ready 32-bit bitmap. Wine traces
// the alpha of the whole surface into the X window's shape at every update,
// at a cost that grows with what is drawn: the bare window shows the same
// picture as the clock, so that the floor pays for that as the clock does.
class BareLayered {
 public:
  BareLayered(HWND window, int size) : window_(window), size_(size), layer_(size) {}
  void Load(const std::vector<Premultiplied>& picture) {
    std::copy(picture.begin(), picture.end(), layer_.Bits());
    GdiFlush();
    Update({0, 0, size_, size_});
  }
  void Update(const PixelRect& box) {
    RECT dirty{box.left, box.top, box.right, box.bottom};
    SIZE size{size_, size_};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.psize = &size;
    info.hdcSrc = layer_.Dc();
    info.pptSrc = &origin;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = &dirty;
    UpdateLayeredWindowIndirect(window_, &info);
  }

 private:
  HWND window_;
  int size_;
  RawLayer layer_;
};

// Times `runs` runs of the operation and of its floor in turn, after a
// warm-up; the floor is given the operation's run number.
template <class Op, class Floor>
Result MeasureSmooth(const char* name, int size, int runs, Op op, Floor floor) {
  const int warmUp = 5;
  std::vector<double> opTimes, floorTimes;
  for (int i = 0; i < warmUp + runs; ++i) {
    double t0 = Now();
    op(i);
    const double t = Now() - t0;
    PumpMessages();
    t0 = Now();
    floor(i);
    const double f = Now() - t0;
    PumpMessages();
    if (i >= warmUp) {
      opTimes.push_back(t);
      floorTimes.push_back(f);
    }
  }
  return {name, size, Median(opTimes), Median(floorTimes), 1.5, 0.0, 0.0};
}

// The time of each smooth hands rebuild: a minute after the one before, as
// at each second 0, so that every rebuild moves the hands and shows them
// anew (the smooth clock shows only what changed).
class MinuteSteps final : public ClockSource {
 public:
  explicit MinuteSteps(double start) : now_(start) {}
  double Now() const override { return now_; }
  void Next() { now_ += 1.0 / 1440; }

 private:
  double now_;
};

std::vector<Result> BenchSmooth(int size, const ClockSettings& settings, const LocaleData& locale,
                                const ClockSource& systemClock) {
  MinuteSteps clock(systemClock.Now());
  BenchWindow window(size, WS_EX_LAYERED);
  BenchWindow bare(size, WS_EX_LAYERED);
  TimeFields time;
  GdiTextRaster text;
  ShownBoxes shown(window.Handle(), size);
  SmoothTarget target(text, shown);
  target.SetClientSize(size, size);
  ClockRenderer renderer(settings, time, clock, locale, target);
  renderer.FullRebuild();
  BareLayered floor(bare.Handle(), size);
  floor.Load(shown.picture);
  PumpMessages();

  std::vector<Result> results;
  results.push_back(MeasureSmooth(
      "smooth second only", size, 2000,
      [&](int i) {
        time.Sec = static_cast<uint16_t>(i % 60);
        renderer.SecondOnly();
      },
      [&](int) { floor.Update(shown.last); }));
  results.push_back(MeasureSmooth("smooth hands rebuild", size, 200,
                                  [&](int) {
                                    clock.Next();
                                    renderer.HandsRebuild();
                                  },
                                  [&](int) { floor.Update({0, 0, size, size}); }));
  renderer.ReleaseRegions();
  return results;
}

// What the first drawing after a shape change costs for shapes of `count`
// one-pixel-high rectangles: the cost that every rebuild's redraw pays for
// the rectangles of the clock's shape.
double FirstDrawingAfterShapeChange(int count) {
  const int size = 1000;
  BenchWindow window(size);
  WindowDc dc(window.Handle());
  GdiHandle<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
  for (int i = 0; i < count; ++i) {
    const int x = (i * 13) % (size - 10);
    const int y = (i * 7) % size;
    GdiHandle<HRGN> one(CreateRectRgn(x, y, x + 5, y + 1));
    CombineRgn(static_cast<HRGN>(shape.get()), static_cast<HRGN>(shape.get()), static_cast<HRGN>(one.get()), RGN_OR);
  }
  std::vector<double> times;
  for (int i = 0; i < 20; ++i) {
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, static_cast<HRGN>(shape.get()), nullptr, RGN_COPY);
    // The window owns the copy from here on.
    SetWindowRgn(window.Handle(), copy, TRUE);
    RECT box;
    const double t0 = Now();
    GetClipBox(dc.get(), &box);
    times.push_back(Now() - t0);
    PumpMessages();
  }
  return Median(times);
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

  std::printf("%-20s %5s %10s %10s %6s %5s %15s %8s\n", "operation", "size", "median us", "floor us",
              "ratio", "goal", "shape only us", "GDI/run");
  std::vector<unsigned long> rects;
  // The hands rebuild of each mode at each size, side by side at the end.
  std::vector<std::pair<double, double>> handsRebuilds;
  for (int size : kSizes) {
    unsigned long regionRects = 0;
    std::vector<Result> results = Bench(size, settings, locale, clock, regionRects);
    const std::vector<Result> smooth = BenchSmooth(size, settings, locale, clock);
    handsRebuilds.push_back({results[1].median, smooth[1].median});
    results.insert(results.end(), smooth.begin(), smooth.end());
    for (const Result& r : results) {
      std::printf("%-20s %5d %10.1f %10.1f %6.2f %5.1f", r.operation, r.size, r.median, r.floor,
                  r.median / r.floor, r.goal);
      if (r.shapeOnly > 0)
        std::printf(" %15.1f", r.shapeOnly);
      else
        std::printf(" %15s", "-");
      std::printf(" %8.1f\n", r.objectsPerRun);
    }
    rects.push_back(regionRects);
  }
  for (size_t i = 0; i < rects.size(); ++i)
    std::printf("hands rebuild at %d pixels: region %.1f us, smooth %.1f us\n", kSizes[i],
                handsRebuilds[i].first, handsRebuilds[i].second);
  for (size_t i = 0; i < rects.size(); ++i)
    std::printf("window shape at %d pixels: %lu rectangles\n", kSizes[i], rects[i]);
  for (int count : {100, 1000, 5000})
    std::printf("first drawing after a shape change, %4d rectangles: %8.1f us\n", count,
                FirstDrawingAfterShapeChange(count));
  return 0;
}
