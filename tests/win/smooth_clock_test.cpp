// The clock with smooth edges as a user runs it: a layered window without
// a region, anti-aliased edges, the same area as the clock cut by a region,
// clicks through its transparent pixels, its redraws, the switch in the
// dialog. Needs a compositor (xcompmgr,
// started by the test's registration) for the screen to blend.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/ScreenCapture.h"
#include "win/support/SettingsDialogDriver.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

constexpr int kClockLeft = 300;
constexpr int kClockTop = 150;
constexpr int kSize = 200;

// The hands and the second marker move with the time: the still dial is
// the same picture in every run.
const std::string kStillDial = "[Position]\r\nTop=" + std::to_string(kClockTop) + "\r\nLeft=" +
                               std::to_string(kClockLeft) + "\r\n[Size]\r\nClientWidth=200\r\n" +
                               "ClientHeight=200\r\n[Visible]\r\nSmall=0\r\nLarge=0\r\nByouVisible=0\r\n";
const std::string kSmooth = "[Desktop]\r\nSmoothEdges=1\r\n";

// A window of the test's own under the clock, in one colour, that counts
// the left clicks it gets.
class Backdrop {
 public:
  Backdrop() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvelSmoothBackdrop";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"backdrop", WS_POPUP,
                              kClockLeft - 50, kClockTop - 50, kSize + 100, kSize + 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOWNOACTIVATE);
  }
  ~Backdrop() { DestroyWindow(window_); }
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Paints the backdrop anew and waits for the screen to show it.
  void Fill(COLORREF color) {
    color_ = color;
    InvalidateRect(window_, nullptr, TRUE);
    Pump(800);
  }
  // Under everything, so under the clock whatever its band.
  void PutBottom() {
    SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump(300);
  }
  int Clicks() const { return clicks_; }
  void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(20);
    } while (GetTickCount() - start < ms);
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Backdrop*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && msg == WM_LBUTTONDOWN) ++self->clicks_;
    // A click that comes through the clock must not raise the backdrop
    // over it.
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (self && msg == WM_ERASEBKGND) {
      RECT r;
      GetClientRect(w, &r);
      HBRUSH brush = CreateSolidBrush(self->color_);
      FillRect(reinterpret_cast<HDC>(wp), &r, brush);
      DeleteObject(brush);
      return 1;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }

  HWND window_ = nullptr;
  COLORREF color_ = RGB(0, 0, 0);
  int clicks_ = 0;
};

// Each pixel's opacity over the screen, from the clock shown over black
// and over white: over black the screen shows the premultiplied colour,
// over white that plus white times the transparency.
std::vector<double> Opacity(HWND clock, Backdrop& backdrop) {
  backdrop.Fill(RGB(0, 0, 0));
  const std::vector<DWORD> overBlack = ScreenPixels(clock);
  backdrop.Fill(RGB(255, 255, 255));
  const std::vector<DWORD> overWhite = ScreenPixels(clock);
  std::vector<double> alpha(overBlack.size());
  for (size_t i = 0; i < alpha.size(); ++i) {
    // The green channel: every colour of the dial lies in [black, white].
    const int k = (overBlack[i] >> 8) & 0xFF;
    const int w = (overWhite[i] >> 8) & 0xFF;
    alpha[i] = 1.0 - (w - k) / 255.0;
  }
  return alpha;
}

TEST(SmoothClockTest, LayeredWithSmoothEdgesAndTheRegionModesArea) {
  Backdrop backdrop;
  // The clock cut by its region: the area it covers, in whole pixels.
  long regionArea = 0;
  {
    ClockProcess clock(L"SmoothRegionMode");
    clock.WriteIni(kStillDial);
    HWND window = clock.Start();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(window, shape), COMPLEXREGION);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) regionArea += PtInRegion(shape, x, y) ? 1 : 0;
    DeleteObject(shape);
    EXPECT_TRUE(clock.Close());
  }

  ClockProcess clock(L"SmoothEdges");
  clock.WriteIni(kStillDial + kSmooth);
  HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, shape), ERROR) << "no window region";
  DeleteObject(shape);
  ASSERT_EQ(WindowRectOf(window).right - WindowRectOf(window).left, kSize);

  Xdotool("mousemove 1000 700");
  backdrop.PutBottom();
  const std::vector<double> alpha = Opacity(window, backdrop);
  ASSERT_EQ(alpha.size(), static_cast<size_t>(kSize * kSize));
  double area = 0;
  int partial = 0;
  for (double a : alpha) {
    area += a;
    if (a > 0.05 && a < 0.95) ++partial;
  }
  EXPECT_NEAR(area, regionArea, regionArea * 0.05) << "the same covered area as the region";
  EXPECT_GT(partial, 200) << "partly covered pixels at the edges of the numerals and the date";
  // Nothing is drawn in the corner or between dots 7 and 8; the lower-right
  // half of the large dot at 9 o'clock is lime, whole.
  EXPECT_LT(alpha[0], 0.02);
  EXPECT_LT(alpha[36 * kSize + 36], 0.02);
  EXPECT_GT(alpha[101 * kSize + 11], 0.98);
  EXPECT_EQ(ScreenPixels(window)[101 * kSize + 11] & 0xFFFFFF, 0x00FF00u);
  EXPECT_TRUE(clock.Close());
}

TEST(SmoothClockTest, ClicksPassWhereNothingIsDrawn) {
  Backdrop backdrop;
  ClockProcess clock(L"SmoothClicks");
  clock.WriteIni(kStillDial + kSmooth);
  HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  backdrop.PutBottom();
  backdrop.Fill(RGB(255, 255, 255));

  // Between dots 7 and 8 the click reaches the window below.
  ClickAt(kClockLeft + 36, kClockTop + 36, 1);
  backdrop.Pump(500);
  EXPECT_EQ(backdrop.Clicks(), 1);

  // On the large dot at 9 o'clock it reaches the clock: a drag moves it.
  DragBy(kClockLeft + 10, kClockTop + 100, 40, 30);
  EXPECT_TRUE(WaitFor([&] { return WindowRectOf(window).left == kClockLeft + 40; }))
      << WindowRectOf(window).left;
  EXPECT_EQ(WindowRectOf(window).top, kClockTop + 30);
  backdrop.Pump(300);
  EXPECT_EQ(backdrop.Clicks(), 1);
  EXPECT_TRUE(clock.Close());
}

// With click-through as well, even a click on the drawn clock goes to the
// window below, and the picture still shows.
TEST(SmoothClockTest, ClickThroughPassesClicksOnTheDrawnClockToo) {
  Backdrop backdrop;
  ClockProcess clock(L"SmoothClickThrough");
  clock.WriteIni(kStillDial + "[Desktop]\r\nSmoothEdges=1\r\nClickThrough=1\r\n");
  HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  backdrop.PutBottom();
  backdrop.Fill(RGB(255, 255, 255));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window, RGB(0, 255, 0)) > 0; })) << "the picture shows";
  ClickAt(kClockLeft + 10, kClockTop + 100, 1);
  backdrop.Pump(500);
  EXPECT_EQ(backdrop.Clicks(), 1);
  EXPECT_TRUE(clock.Close());
}

bool Layered(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED; }

int ShapeKind(HWND window) {
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(window, shape);
  DeleteObject(shape);
  return kind;
}

// Lime: the large dots, whole pixels in either mode.
constexpr COLORREF kLime = RGB(0, 255, 0);

// In smooth mode too the clock starts in the tray when it was left there,
// comes back at a click on the icon, ticks, and goes back from its menu.
TEST(SmoothClockTest, StartsInTheTrayComesBackTicksAndHides) {
  ClockProcess clock(L"SmoothTray");
  clock.WriteIni("[Tray]\r\nTray=1\r\n" + kSmooth);
  HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(window); })) << "hidden to the tray";
  Xdotool("search --name \"Wine System Tray\" mousemove --window %1 10 10");
  Xdotool("click 1");
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(window); }));
  PlaceClock(window);
  Xdotool("mousemove 600 600");
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window, kLime) > 0; })) << "the picture shows";
  EXPECT_TRUE(Ticks(window)) << "the second marker steps";

  // The clock's centre lies on both hands.
  const RECT r = WindowRectOf(window);
  ASSERT_NE(RightClickForMenu(r.left + 100, r.top + 100), nullptr);
  ChooseMenuEntry(0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
  EXPECT_TRUE(Layered(window));
  EXPECT_TRUE(clock.Close());
}

// The stretch of an alarm resizes the smooth clock a few times and leaves
// it square at its old width, its picture whole at that size.
TEST(SmoothClockTest, StretchAtAnAlarmEndsSquareAndShown) {
  FaketimeClock clock(L"SmoothStretch");
  // Chimes off (section 時報 in Shift-JIS), one alarm at 7:00 that stretches.
  clock.WriteIni("[Size]\r\nClientWidth=200\r\nClientHeight=160\r\n[Other]\r\nActionGroup=1\r\n"
                 "[Exit]\r\nExitwindows=0\r\n[\x8E\x9E\x95\xF1]\r\n012Zihou=0\r\n01Zihou=0\r\n30Zihou=0\r\n"
                 "[Alarm]\r\nAlarmEnable1=1\r\nAlarmTime1=7:00:00\r\n" +
                 kSmooth);
  // Started a minute before the alarm: a Wine start takes seconds, and on
  // a busy machine half a minute, and the clock's time runs from launch.
  HWND window = clock.Start("2026-12-15 06:59:00", 50000);
  ASSERT_NE(window, nullptr);
  const auto clientSize = [&] {
    RECT r{};
    GetClientRect(window, &r);
    return std::pair{r.right, r.bottom};
  };
  ASSERT_EQ(clientSize(), (std::pair{200L, 160L}));
  ASSERT_TRUE(WaitFor([&] { return clientSize() != std::pair{200L, 160L}; }, 75000)) << "no stretch";
  ASSERT_TRUE(clock.Answers(10000));
  EXPECT_EQ(clientSize(), (std::pair{200L, 200L}));
  EXPECT_TRUE(Layered(window));
  EXPECT_EQ(ShapeKind(window), ERROR);
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window, kLime) > 0; })) << "the picture shows";
  EXPECT_TRUE(clock.Close());
}

// The check box switches the mode at once, both ways; the file keeps it.
class SmoothDialogTest : public SettingsDialogFixture {};

TEST_F(SmoothDialogTest, TheCheckBoxSwitchesTheModeAtOnce) {
  StartClock(L"SmoothSwitch");
  EXPECT_FALSE(Layered(window_));
  ASSERT_TRUE(ShowPage(dialog_, 5));
  HWND box = FindDescendant(dialog_, WC_BUTTONW, L"滑らかな輪郭");
  ASSERT_NE(box, nullptr);

  ClickCentre(box);
  EXPECT_TRUE(WaitFor([&] { return Layered(window_) && ShapeKind(window_) == ERROR; }));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window_, kLime) > 0; }));
  ClickCentre(box);
  EXPECT_TRUE(WaitFor([&] { return !Layered(window_) && ShapeKind(window_) == COMPLEXREGION; }));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window_, kLime) > 0; }));
  ClickCentre(box);
  EXPECT_TRUE(WaitFor([&] { return Layered(window_) && ShapeKind(window_) == ERROR; }));

  ASSERT_TRUE(clock_->Close());
  EXPECT_NE(clock_->ReadIni().find("[Desktop]\r\nSmoothEdges=1\r\n"), std::string::npos);
  clock_.reset();
}

}  // namespace
