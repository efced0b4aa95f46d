// The real clock window on a magenta desktop: its shape holds exactly what
// is drawn, and the desktop shows everywhere else.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "win/support/ClockProcess.h"
#include "win/support/ScreenCapture.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kLime = 0x00FF00;
constexpr COLORREF kLimeShade = 0x00AB00;
constexpr COLORREF kDateBlue = 0xFF0000;
constexpr COLORREF kNumeral3Red = 0x0000E7;  // 255 - 3 x (255 / 30)
constexpr COLORREF kAnyColour = 0xFFFFFFFF;  // anything but the desktop

// Runs a Unix program through Wine and waits for it; Wine does not report
// its exit code.
void RunUnix(const std::wstring& commandLine) {
  std::wstring cmd = commandLine;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return;
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

// Waits until the clock is the only window of its program on screen: the
// splash window goes once the message loop runs.
bool WaitUntilAlone(HWND clock) {
  struct Search {
    HWND clock;
    DWORD pid;
    bool others;
  };
  Search search{clock, ProcessOf(clock), false};
  for (int waited = 0; waited < 10000; waited += 100) {
    search.others = false;
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
          auto* s = reinterpret_cast<Search*>(lp);
          if (ProcessOf(w) == s->pid && w != s->clock && IsWindowVisible(w)) s->others = true;
          return !s->others;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.others) return true;
    Sleep(100);
  }
  return false;
}

// The window's shape and what the screen shows over its rectangle, both
// taken once, in window coordinates.
class ClockView {
 public:
  explicit ClockView(HWND window) : shape_(CreateRectRgn(0, 0, 0, 0)) {
    shapeKind_ = GetWindowRgn(window, shape_);
    const RECT r = WindowRectOf(window);
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
    for (const DWORD pixel : ScreenPixels(r)) pixels_.push_back(ColorRefOf(pixel));
  }
  ~ClockView() { DeleteObject(shape_); }
  ClockView(const ClockView&) = delete;
  ClockView& operator=(const ClockView&) = delete;

  int ShapeKind() const { return shapeKind_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool InShape(int x, int y) const { return PtInRegion(shape_, x, y); }
  COLORREF Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  // Whether the window shows a picture: a window not yet painted shows
  // black wherever it has a shape.
  bool Painted() const {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (InShape(x, y) && Pixel(x, y) != RGB(0, 0, 0)) return true;
    return shapeKind_ == NULLREGION;
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  HRGN shape_;
  int shapeKind_ = ERROR;
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// What a box of the window must show. Boxes are in the coordinates of a
// 200-pixel clock, right and bottom included, and scale with the clock.
enum class Expect {
  Outside,  // no pixel in the shape: the desktop shows
  Inside,   // every pixel in the shape, in the colour if one is given
  Glyph,    // some pixels in the shape in the colour, some outside it
};

struct Probe {
  const char* what;
  RECT box;
  Expect expect;
  COLORREF colour = kAnyColour;
};

struct WindowCase {
  const char* name;
  int size;
  // Keys of the [Visible] and [BackColor] sections.
  const char* looks;
  int shapeKind;
  std::vector<Probe> probes;
};

// The hands and the second marker move with the time: cases that look at
// colours switch them off.
constexpr const char* kStill = "[Visible]\r\nSmall=0\r\nLarge=0\r\nByouVisible=0\r\n";

// Points of the dial that do not depend on the date: the large dot at 9
// o'clock spans 7..13 in x and 97..103 in y, dots 7 and 8 lie either side of
// (36, 36), "/" is the middle of the five characters of "mm/dd", and
// numeral 3 is centred on (180, 100).
const Probe kNineOClockDot = {"large dot at 9, lower-right half", {11, 101, 12, 102}, Expect::Inside, kLime};
const Probe kNineOClockShade = {"large dot at 9, upper-left half", {8, 98, 9, 98}, Expect::Inside, kLimeShade};
const Probe kBetweenDots = {"between dots 7 and 8", {36, 36, 36, 36}, Expect::Outside};
const Probe kNumeral3 = {"numeral 3", {172, 85, 188, 115}, Expect::Glyph, kNumeral3Red};
const Probe kDateSlash = {"date, first line", {94, 61, 106, 81}, Expect::Glyph, kDateBlue};
const Probe kCentre = {"centre, on both hands", {99, 99, 100, 100}, Expect::Inside};

const std::vector<Probe> kDialProbes = {kNineOClockDot, kNineOClockShade, kBetweenDots, kNumeral3,
                                        kDateSlash};

const WindowCase kCases[] = {
    {"Dial200", 200, kStill, COMPLEXREGION, kDialProbes},
    {"Dial600", 600, kStill, COMPLEXREGION, kDialProbes},
    {"Hands200", 200, "", COMPLEXREGION, {kCentre}},
    {"Hands600", 600, "", COMPLEXREGION, {kCentre}},
    {"Disc",
     200,
     "[Visible]\r\nSmall=0\r\nLarge=0\r\nByouVisible=0\r\n[BackColor]\r\nBackColorEnabled=1\r\n",
     COMPLEXREGION,
     {
         {"disc near the top edge", {100, 1, 100, 1}, Expect::Inside},
         {"disc near the left edge", {1, 100, 1, 100}, Expect::Inside},
         {"disc near the right edge", {198, 100, 198, 100}, Expect::Inside},
         {"disc near the bottom edge", {100, 198, 100, 198}, Expect::Inside},
         {"disc between dots 7 and 8", {34, 34, 38, 38}, Expect::Inside},
         {"disc below the date", {98, 150, 102, 154}, Expect::Inside, kLime},
         {"top-left corner", {0, 0, 8, 8}, Expect::Outside},
         {"top-right corner", {191, 0, 199, 8}, Expect::Outside},
         {"bottom-left corner", {0, 191, 8, 199}, Expect::Outside},
         {"bottom-right corner", {191, 191, 199, 199}, Expect::Outside},
     }},
    {"DateBoxes",
     200,
     "[Visible]\r\nSmall=0\r\nLarge=0\r\nByouVisible=0\r\nDateClear=0\r\n",
     COMPLEXREGION,
     {
         {"date box, first line", {74, 61, 126, 81}, Expect::Inside, kDateBlue},
         {"date box, second line", {90, 122, 110, 142}, Expect::Inside, kDateBlue},
         {"between the lines", {90, 100, 110, 100}, Expect::Outside},
     }},
    {"NothingShown",
     200,
     "[Visible]\r\nSmall=0\r\nLarge=0\r\nRinkakuVisible=0\r\nZikanVisible=0\r\nDateVisible=0\r\n"
     "[BackColor]\r\nBackColorEnabled=0\r\n",
     NULLREGION,
     {{"the whole window", {0, 0, 199, 199}, Expect::Outside}}},
};

class ClockWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(ClockWindowTest, ShapeAndPixels) {
  const WindowCase& c = GetParam();
  // Clear of Wine's tray window in the top-left corner of the screen.
  const std::string size = std::to_string(c.size);
  ClockProcess clock(std::wstring(c.name, c.name + strlen(c.name)));
  clock.WriteIni("[Position]\r\nTop=60\r\nLeft=200\r\n[Size]\r\nClientWidth=" + size +
                 "\r\nClientHeight=" + size + "\r\n" + c.looks);
  // A pointer resting on the clock brings up its date hint.
  Xdotool("mousemove 1023 767");
  HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntilAlone(window));
  // Wine paints the desktop black when a program starts.
  RunUnix(L"Z:\\usr\\bin\\xsetroot -solid #ff00ff");
  Sleep(500);

  // The clock paints when its window shows and at each tick; on a busy
  // machine the first picture can come a tick late.
  auto view = std::make_unique<ClockView>(window);
  for (int i = 0; i < 30 && !view->Painted(); ++i) {
    Sleep(100);
    view = std::make_unique<ClockView>(window);
  }
  ASSERT_EQ(view->Width(), c.size);
  ASSERT_EQ(view->Height(), c.size);
  EXPECT_EQ(view->ShapeKind(), c.shapeKind);
  // The copy of the screen agrees with the screen's own pixels.
  const RECT r = WindowRectOf(window);
  for (int i = 0; i < c.size; i += 7) ASSERT_EQ(view->Pixel(i, i), ScreenPixel(r.left + i, r.top + i)) << i;

  // The desktop shows exactly where the window has no shape.
  for (int y = 0; y < view->Height(); ++y)
    for (int x = 0; x < view->Width(); ++x)
      ASSERT_EQ(view->Pixel(x, y) == kMagenta, !view->InShape(x, y)) << "at " << x << "," << y << " colour " << std::hex << view->Pixel(x, y);

  const int scale = c.size / 200;
  for (const Probe& p : c.probes) {
    SCOPED_TRACE(p.what);
    int inside = 0;
    int insideInColour = 0;
    int pixels = 0;
    for (int y = p.box.top * scale; y <= p.box.bottom * scale; ++y)
      for (int x = p.box.left * scale; x <= p.box.right * scale; ++x) {
        ++pixels;
        if (!view->InShape(x, y)) continue;
        ++inside;
        if (p.colour == kAnyColour || view->Pixel(x, y) == p.colour) ++insideInColour;
      }
    switch (p.expect) {
      case Expect::Outside:
        EXPECT_EQ(inside, 0);
        break;
      case Expect::Inside:
        EXPECT_EQ(inside, pixels);
        EXPECT_EQ(insideInColour, pixels);
        break;
      case Expect::Glyph:
        EXPECT_GT(insideInColour, 0);
        EXPECT_LT(inside, pixels);
        break;
    }
  }
  EXPECT_TRUE(clock.Close());
}

INSTANTIATE_TEST_SUITE_P(Looks, ClockWindowTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
