// The least that an idle clock of 200 x 200 pixels can cost under a window
// system: a frameless window shaped like a clock (60 squares on a ring, the
// twelve numerals and two lines of text as glyph outlines: about as many
// rectangles as the clock's own shape), which every second copies a
// 200 x 200 bitmap, draws a square on the copy and copies that to the
// window. bench/idle_cpu.sh runs it beside quorvel.exe and compares the CPU
// time of the two.
// Plain Win32 and GDI, nothing of the clock's own code. It prints the
// number of rectangles of its shape and runs until it is ended.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>

namespace {

constexpr int kSize = 200;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMs = 1000;
constexpr double kTurn = 6.28;

template <class H, auto Free>
struct Deleter {
  using pointer = H;
  void operator()(H h) const {
    if (h) Free(h);
  }
};
BOOL DeleteGdiObject(HGDIOBJ object) { return DeleteObject(object); }
using GdiObject = std::unique_ptr<void, Deleter<HGDIOBJ, DeleteGdiObject>>;
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, Deleter<HDC, DeleteDC>>;

// A 32-bit bitmap in a memory DC, white at first.
class Layer {
 public:
  Layer() : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    original_ = SelectObject(dc_.get(), bitmap_.get());
    const RECT all{0, 0, kSize, kSize};
    FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Layer() { SelectObject(dc_.get(), original_); }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  HDC Dc() const { return dc_.get(); }

 private:
  MemoryDc dc_;
  GdiObject bitmap_;
  HGDIOBJ original_ = nullptr;
};

// The window, its DC kept for its whole life as the clock keeps its own,
// and the two layers.
class BareClock {
 public:
  BareClock(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"QuorvelIdleBare";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"IdleBare",
                              WS_POPUP, 0, 0, kSize, kSize, nullptr, nullptr, instance, this);
    windowDc_ = GetDC(window_);
    SelectObject(screen_.Dc(), GetStockObject(BLACK_PEN));
    SelectObject(screen_.Dc(), GetStockObject(GRAY_BRUSH));
  }
  ~BareClock() {
    ReleaseDC(window_, windowDc_);
    DestroyWindow(window_);
  }
  BareClock(const BareClock&) = delete;
  BareClock& operator=(const BareClock&) = delete;

  // Shapes the window (the window owns the region from then on), shows it
  // and starts the one-second timer. Returns the rectangles of the shape.
  unsigned long Start() {
    HRGN shape = ClockShape();
    const unsigned long rectangles =
        (GetRegionData(shape, 0, nullptr) - sizeof(RGNDATAHEADER)) / sizeof(RECT);
    if (!SetWindowRgn(window_, shape, FALSE)) DeleteObject(shape);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    SetTimer(window_, kTimerId, kTickMs, nullptr);
    return rectangles;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
      const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<BareClock*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
      case WM_TIMER:
        if (self) self->Tick();
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        if (self) self->Show();
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
  }

  // The outline recorded in the window DC's open path, united with `shape`.
  void AddPath(HRGN shape) {
    EndPath(windowDc_);
    if (HRGN outline = PathToRegion(windowDc_)) {
      CombineRgn(shape, shape, outline, RGN_OR);
      DeleteObject(outline);
    }
  }

  HRGN ClockShape() {
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const double centre = kSize / 2.0;
    for (int i = 0; i < 60; ++i) {
      const double angle = i * kTurn / 60;
      const int x = static_cast<int>(centre + std::cos(angle) * 0.45 * kSize);
      const int y = static_cast<int>(centre + std::sin(angle) * 0.45 * kSize);
      const int half = i % 5 == 0 ? 3 : 1;
      const POINT square[4] = {{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}};
      BeginPath(windowDc_);
      Polyline(windowDc_, square, 4);
      AddPath(shape);
    }
    GdiObject font(CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"ＭＳ ゴシック"));
    const HGDIOBJ originalFont = SelectObject(windowDc_, font.get());
    SetBkMode(windowDc_, TRANSPARENT);
    for (int numeral = 1; numeral <= 12; ++numeral) {
      const double angle = (5 * numeral - 15) * kTurn / 60;
      const std::wstring text = std::to_wstring(numeral);
      BeginPath(windowDc_);
      TextOutW(windowDc_, static_cast<int>(centre + std::cos(angle) * 0.4 * kSize) - 10,
               static_cast<int>(centre + std::sin(angle) * 0.4 * kSize) - 20, text.c_str(),
               static_cast<int>(text.size()));
      AddPath(shape);
    }
    // Two lines of text under and over the centre, as the clock's date.
    for (const auto& [text, top] : {std::pair<const wchar_t*, int>{L"12/16", 59}, {L"\u6C34\u66DC\u65E5", 120}}) {
      BeginPath(windowDc_);
      TextOutW(windowDc_, 60, top, text, static_cast<int>(wcslen(text)));
      AddPath(shape);
    }
    SelectObject(windowDc_, originalFont);
    return shape;
  }

  void Tick() {
    BitBlt(screen_.Dc(), 0, 0, kSize, kSize, base_.Dc(), 0, 0, SRCCOPY);
    const double angle = second_ * kTurn / 60;
    const int x = static_cast<int>(kSize / 2.0 + std::cos(angle) * 0.45 * kSize);
    const int y = static_cast<int>(kSize / 2.0 + std::sin(angle) * 0.45 * kSize);
    const POINT square[4] = {{x - 3, y - 3}, {x + 3, y - 3}, {x + 3, y + 3}, {x - 3, y + 3}};
    Polygon(screen_.Dc(), square, 4);
    Show();
    second_ = (second_ + 1) % 60;
  }

  void Show() { BitBlt(windowDc_, 0, 0, kSize, kSize, screen_.Dc(), 0, 0, SRCCOPY); }

  HWND window_ = nullptr;
  HDC windowDc_ = nullptr;
  Layer base_;    // the unchanging picture
  Layer screen_;  // the picture with this second's square
  int second_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  BareClock clock(instance);
  std::printf("bare program shape: %lu rectangles\n", clock.Start());
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
