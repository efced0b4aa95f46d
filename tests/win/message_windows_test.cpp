// The chime's message window and the alarm's text message windows as a user
// meets them: place, shape, colour steps, the ways they close, and what a
// "Message.txt" that cannot be shown does.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "events/Message.h"
#include "events/MessageFile.h"
#include "events/Textmessage.h"
#include "win/Application.h"
#include "win/support/ClockProcess.h"
#include "support/FixedClock.h"
#include "win/support/ScreenCapture.h"
#include "win/support/TestApplication.h"
#include "win/support/WindowQueries.h"

namespace {

bool IsCentred(HWND w) {
  const RECT r = WindowRectOf(w);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  return r.left == (GetSystemMetrics(SM_CXSCREEN) - width) / 2 &&
         r.top == (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
}

// The window's region, in window coordinates; null when it has none.
HRGN RegionOf(HWND w) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(w, rgn) == ERROR) {
    DeleteObject(rgn);
    return nullptr;
  }
  return rgn;
}

bool RegionMeetsBand(HRGN rgn, int top, int bottom) {
  HRGN band = CreateRectRgn(0, top, 10000, bottom);
  const int kind = CombineRgn(band, band, rgn, RGN_AND);
  DeleteObject(band);
  return kind != NULLREGION && kind != ERROR;
}

// A point of the window (window coordinates) inside its region, well away
// from the region's edge so that a click or a pixel there is unambiguous.
POINT PointInside(HRGN rgn) {
  RECT box{};
  GetRgnBox(rgn, &box);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      bool solid = true;
      for (int dy = -2; dy <= 2 && solid; ++dy) {
        for (int dx = -2; dx <= 2 && solid; ++dx) solid = PtInRegion(rgn, x + dx, y + dy);
      }
      if (solid) return {x, y};
    }
  }
  return {-1, -1};
}

// What the screen shows at a point of the window, once the loop has run.
COLORREF ScreenPixelOf(HWND w, POINT inWindow) {
  Pump(100);
  const RECT r = WindowRectOf(w);
  return ScreenPixel(r.left + inWindow.x, r.top + inWindow.y);
}

// What the window has painted at a point, without running the loop.
COLORREF PaintedPixelOf(HWND w, POINT inWindow) {
  UpdateWindow(w);
  HDC dc = GetDC(w);
  const COLORREF c = GetPixel(dc, inWindow.x, inWindow.y);
  ReleaseDC(w, dc);
  return c;
}

void ClickAt(HWND w, POINT inWindow) {
  const RECT r = WindowRectOf(w);
  SetCursorPos(r.left + inWindow.x, r.top + inWindow.y);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
  Pump(300);
}

// The message-only window of the message window's colour timer: the only
// timer this test program has.
// The message window's timer: the one timer window of this process (a clock
// running beside the test has its own).
HWND FlashTimerWindow() {
  HWND w = nullptr;
  while ((w = FindWindowExW(HWND_MESSAGE, w, L"QuorvelTimer", nullptr)) != nullptr) {
    if (ProcessOf(w) == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }

  // Opens the window as a chime does.
  HWND Open(double moment) {
    clock_ = std::make_unique<FixedClock>(moment);
    MessageForm = new TMessageForm(messageShowing_, *clock_);
    MessageForm->Create();
    MessageForm->Show();
    Pump(100);
    return MessageForm->Handle();
  }

  void TearDown() override {
    if (MessageForm) MessageForm->Close();
    Pump(100);
    EXPECT_EQ(nullptr, MessageForm);
    EXPECT_FALSE(messageShowing_);
  }

  bool messageShowing_ = false;
  std::unique_ptr<FixedClock> clock_;
};

TEST_F(MessageWindowTest, OpensCentredOnTopAndShapedByTheMomentItOpened) {
  struct Case {
    double moment;
    const wchar_t* timeText;
  };
  const Case cases[] = {
      {EncodeDate(2026, 12, 15) + EncodeTime(7, 5, 0, 0), L"12/15 07:05"},
      {EncodeDate(2027, 1, 1) + EncodeTime(23, 59, 59, 999), L"01/01 23:59"},
  };
  HRGN previous = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeText);
    const HWND w = Open(c.moment);
    EXPECT_TRUE(messageShowing_);
    EXPECT_EQ(c.timeText, MessageForm->TimeText);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(580, ClientSizeOf(w).cx);
    EXPECT_EQ(116, ClientSizeOf(w).cy);
    EXPECT_TRUE(IsCentred(w));

    // The shape is the two lines of text, inside the window and far from
    // filling it: the large moment on top, the click line from LineHeight.
    HRGN rgn = RegionOf(w);
    ASSERT_NE(nullptr, rgn);
    RECT box{};
    GetRgnBox(rgn, &box);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, 580);
    // The click line's text box may run past the bottom edge, unseen.
    EXPECT_LE(box.bottom, MessageForm->LineHeight + 30);
    EXPECT_GT(MessageForm->LineHeight, 50);
    EXPECT_TRUE(RegionMeetsBand(rgn, 0, MessageForm->LineHeight));
    EXPECT_TRUE(RegionMeetsBand(rgn, MessageForm->LineHeight, 116));
    EXPECT_FALSE(PtInRegion(rgn, 0, 0));
    EXPECT_FALSE(PtInRegion(rgn, 575, 5));
    if (previous) {
      EXPECT_FALSE(EqualRgn(previous, rgn)) << "the shape ignores the moment";
    }

    // Red inside the shape; the colour timer runs and is held here so that
    // the screen can be read at the first colour.
    EXPECT_TRUE(MessageForm->Timer1.Enabled());
    MessageForm->Timer1.SetEnabled(false);
    const POINT inside = PointInside(rgn);
    ASSERT_GE(inside.x, 0);
    EXPECT_EQ(RGB(255, 0, 0), ScreenPixelOf(w, inside));

    if (previous) DeleteObject(previous);
    previous = rgn;
    MessageForm->Close();
    Pump(100);
  }
  DeleteObject(previous);
}

// The first line joins the shape as its glyphs only; the second, laid with
// a solid brush, as its whole text box: a band with no gap between letters.
TEST_F(MessageWindowTest, TheClickLineIsABandAndTheMomentItsGlyphsOnly) {
  const HWND w = Open(EncodeDate(2026, 12, 15) + EncodeTime(16, 20, 0, 0));
  HRGN rgn = RegionOf(w);
  ASSERT_NE(nullptr, rgn);
  const int lineHeight = MessageForm->LineHeight;

  // The part of the shape below the first line is one rectangle, wide
  // enough for the 40 letters.
  HRGN band = CreateRectRgn(0, lineHeight, 580, 116);
  CombineRgn(band, band, rgn, RGN_AND);
  RECT box{};
  EXPECT_EQ(SIMPLEREGION, GetRgnBox(band, &box)) << "the click line has gaps";
  EXPECT_EQ(lineHeight, box.top);
  EXPECT_GT(box.right - box.left, 400);
  EXPECT_GE(box.bottom - box.top, 18);
  // Between the letters of "Click Me!!" at mid-height: the blank after
  // "Click" and the gap between the two "!".
  const int middle = (box.top + box.bottom) / 2;
  int inside = 0;
  for (int x = box.left; x < box.right; ++x) inside += PtInRegion(rgn, x, middle) ? 1 : 0;
  EXPECT_EQ(box.right - box.left, inside);
  DeleteObject(band);

  // Across the middle of the first line the shape alternates with the
  // desktop between the glyphs.
  RECT top{};
  HRGN line = CreateRectRgn(0, 0, 580, lineHeight);
  CombineRgn(line, line, rgn, RGN_AND);
  GetRgnBox(line, &top);
  DeleteObject(line);
  const int y = (top.top + top.bottom) / 2;
  int changes = 0;
  bool was = false;
  for (int x = top.left; x < top.right; ++x) {
    const bool in = PtInRegion(rgn, x, y);
    if (in && !was) ++changes;
    was = in;
  }
  EXPECT_GE(changes, 5) << "the moment's line is not glyphs alone";
  int gapX = -1;
  for (int x = top.left; x < top.right && gapX < 0; ++x) {
    if (!PtInRegion(rgn, x, y) && PtInRegion(rgn, x - 1, y)) gapX = x;
  }
  ASSERT_GE(gapX, 0);
  EXPECT_FALSE(PtInRegion(rgn, gapX, y)) << "a point between glyphs of the first line";
  DeleteObject(rgn);
}

TEST_F(MessageWindowTest, FlashesAndClosesAtThe151stStep) {
  const HWND w = Open(EncodeDate(2026, 12, 15) + EncodeTime(12, 0, 0, 0));
  HRGN rgn = RegionOf(w);
  ASSERT_NE(nullptr, rgn);
  const POINT inside = PointInside(rgn);
  DeleteObject(rgn);

  // The timer runs by itself once the window is shown.
  Pump(700);
  ASSERT_GE(MessageForm->FlashCount(), 1);

  // The rest of the steps come at once: red stays full, green rises by 16
  // and wraps after 16 steps, blue stays 0.
  const HWND timer = FlashTimerWindow();
  ASSERT_NE(nullptr, timer);
  while (MessageForm->FlashCount() < 150) {
    SendMessageW(timer, WM_TIMER, 1, 0);
    const int step = MessageForm->FlashCount();
    const COLORREF expected = RGB(255, (step % 16) * 16, 0);
    ASSERT_EQ(expected, MessageForm->CurrentColor()) << "step " << step;
    if (step % 16 == 0 || step % 16 == 15) {
      EXPECT_EQ(expected, PaintedPixelOf(w, inside)) << "step " << step;
    }
  }
  EXPECT_TRUE(messageShowing_);
  EXPECT_TRUE(IsWindowVisible(w));

  SendMessageW(timer, WM_TIMER, 1, 0);
  EXPECT_FALSE(messageShowing_);
  EXPECT_EQ(nullptr, RegionOf(w)) << "the shape stays after closing";
  Pump(100);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(nullptr, MessageForm);
  EXPECT_EQ(nullptr, FlashTimerWindow());
}

TEST_F(MessageWindowTest, AClickOnTheShapeClosesIt) {
  const HWND w = Open(EncodeDate(2026, 12, 15) + EncodeTime(0, 0, 0, 0));
  HRGN rgn = RegionOf(w);
  ASSERT_NE(nullptr, rgn);
  const POINT inside = PointInside(rgn);
  DeleteObject(rgn);

  // Outside the shape the desktop shows through and takes the click.
  ClickAt(w, {575, 5});
  EXPECT_TRUE(IsWindow(w));
  EXPECT_TRUE(messageShowing_);

  ClickAt(w, inside);
  EXPECT_FALSE(messageShowing_);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(nullptr, MessageForm);

  // The flag is clear, so the next chime opens a new window.
  const HWND next = Open(EncodeDate(2026, 12, 15) + EncodeTime(0, 30, 0, 0));
  EXPECT_TRUE(messageShowing_);
  EXPECT_TRUE(IsWindowVisible(next));
}

// A folder of this test's own beside the executable, with the program's
// path in it; each case writes its own "Message.txt" there.
class TextMessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    folder_ = TestExeDir() + L"\\run-message_windows";
    CreateDirectoryW(folder_.c_str(), nullptr);
    RemoveMessageFile();
  }
  void TearDown() override {
    Pump(100);
    RemoveMessageFile();
  }

  std::wstring ExePath() const { return folder_ + L"\\quorvel.exe"; }
  std::wstring MessageFile() const { return folder_ + L"\\Message.txt"; }
  void WriteMessageFile(const std::string& bytes) const {
    std::ofstream(std::filesystem::path(MessageFile()), std::ios::binary) << bytes;
  }
  void RemoveMessageFile() const {
    DeleteFileW(MessageFile().c_str());
    RemoveDirectoryW(MessageFile().c_str());
  }

  std::wstring folder_;
};

// Forms of this process: the text message windows open now.
int OpenFormCount() {
  int count = 0;
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, L"QuorvelForm", nullptr)) != nullptr) {
    if (ProcessOf(w) == GetCurrentProcessId()) ++count;
  }
  return count;
}

TEST_F(TextMessageWindowTest, ShowsTheLinesOfTheFileWhateverTheLineEnds) {
  using Lines = std::vector<std::wstring>;
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  // The file holds the system's code page: Shift-JIS.
  const Case cases[] = {
      {"CR LF", "7:00\r\n\x8b\x4e\x8f\xb0", {L"7:00", L"起床"}},
      {"LF", "7:00\nwake up\n", {L"7:00", L"wake up"}},
      {"CR", "7:00\rwake up", {L"7:00", L"wake up"}},
      {"mixed",
       "one\r\ntwo\nthree\r"
       "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57",
       {L"one", L"two", L"three", L"日本語のメッセージ"}},
      {"empty", "", {L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteMessageFile(c.bytes);
    ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
    TTextMessageForm* form = TextMessageForm;
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(c.lines, form->Memo.Lines());
    form->BitBtn1Click(form);
    Pump(100);
  }
}

// "スヌーズ" is there only for an alarm that can be snoozed; pressing it
// snoozes, then closes the window as OK does.
TEST_F(TextMessageWindowTest, SnoozeButtonOnlyWhenTheAlarmSnoozes) {
  WriteMessageFile("wake up\r\n");
  ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
  HWND plain = TextMessageForm->Handle();
  EXPECT_EQ(nullptr, FindWindowExW(plain, nullptr, L"Button", L"スヌーズ"));
  TextMessageForm->BitBtn1Click(TextMessageForm);
  Pump(100);

  int snoozes = 0;
  ASSERT_EQ(L"", OpenTextMessageWindow(ExePath(), [&snoozes] { ++snoozes; }));
  HWND w = TextMessageForm->Handle();
  HWND snooze = FindWindowExW(w, nullptr, L"Button", L"スヌーズ");
  ASSERT_NE(nullptr, snooze);
  const RECT button = WindowRectOf(snooze);
  const RECT ok = WindowRectOf(TextMessageForm->BitBtn1.Handle());
  EXPECT_EQ(button.top, ok.top) << "beside OK";
  EXPECT_LT(button.right, ok.left);
  EXPECT_EQ(TextMessageForm->BitBtn1.Handle(), GetFocus()) << "Enter still means OK";
  SendMessageW(snooze, BM_CLICK, 0, 0);
  Pump(100);
  EXPECT_EQ(1, snoozes);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(TextMessageWindowTest, TwoWindowsFromOneFileCloseEachOnlyItself) {
  WriteMessageFile("Alarm 1\r\n\x83\x41\x83\x89\x81\x5b\x83\x80");  // "アラーム"
  const std::vector<std::wstring> lines = {L"Alarm 1", L"アラーム"};
  ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
  TTextMessageForm* first = TextMessageForm;
  ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
  TTextMessageForm* second = TextMessageForm;
  ASSERT_NE(first, second);
  const HWND firstWindow = first->Handle();
  const HWND secondWindow = second->Handle();

  for (TTextMessageForm* form : {first, second}) {
    const HWND w = form->Handle();
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(IsCentred(w));
    EXPECT_EQ(344, ClientSizeOf(w).cx);
    EXPECT_EQ(102, ClientSizeOf(w).cy);
    wchar_t caption[32] = {};
    GetWindowTextW(w, caption, 32);
    EXPECT_STREQ(L"メッセージ", caption);
    EXPECT_EQ(lines, form->Memo.Lines());
    const Bounds memo = form->Memo.BoundsInParent();
    EXPECT_EQ(0, memo.left);
    EXPECT_EQ(0, memo.top);
    EXPECT_EQ(344, memo.width);
    EXPECT_EQ(69, memo.height);
    const Bounds ok = form->BitBtn1.BoundsInParent();
    EXPECT_EQ(266, ok.left);
    EXPECT_EQ(75, ok.top);
    EXPECT_EQ(L"OK", form->BitBtn1.Caption());
  }

  // The OK button of the first window, as a user presses it.
  first->BitBtn1.Click();
  Pump(100);
  EXPECT_FALSE(IsWindow(firstWindow));
  EXPECT_TRUE(IsWindowVisible(secondWindow));
  EXPECT_EQ(second, TextMessageForm);
  EXPECT_EQ(lines, second->Memo.Lines());

  // The close box of the second.
  SendMessageW(secondWindow, WM_CLOSE, 0, 0);
  Pump(100);
  EXPECT_FALSE(IsWindow(secondWindow));
  EXPECT_EQ(nullptr, TextMessageForm);
}

TEST_F(TextMessageWindowTest, EnterAndEscCloseItFromTheKeyboard) {
  WriteMessageFile("Alarm 1\r\nAlarm 2");
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
    TTextMessageForm* form = TextMessageForm;
    const HWND window = form->Handle();
    SetForegroundWindow(window);
    Pump(150);
    // The OK button has the focus: Enter is no new line in the memo.
    ASSERT_EQ(form->BitBtn1.Handle(), GetFocus()) << key;
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    Pump(150);
    EXPECT_FALSE(IsWindow(window)) << key;
  }

  // Esc from the memo, reached by Tab, closes it too.
  ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
  TTextMessageForm* form = TextMessageForm;
  const HWND window = form->Handle();
  SetForegroundWindow(window);
  Pump(150);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
  Pump(150);
  ASSERT_EQ(form->Memo.Handle(), GetFocus());
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  Pump(150);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(TextMessageWindowTest, AFileAtTheSizeLimitIsShownWhole) {
  std::string bytes;
  while (bytes.size() + 62 <= kMessageFileMaxBytes) bytes += std::string(60, 'x') + "\r\n";
  bytes += std::string(kMessageFileMaxBytes - bytes.size(), 'y');
  WriteMessageFile(bytes);
  ASSERT_EQ(L"", OpenTextMessageWindow(ExePath()));
  EXPECT_EQ(kMessageFileMaxBytes, TextMessageForm->Memo.Text().size());
  TextMessageForm->Close();
}

TEST_F(TextMessageWindowTest, AFileThatCannotBeShownOpensNoWindow) {
  struct Case {
    const char* name;
    void (*prepare)(const std::wstring& file);
  };
  const Case cases[] = {
      {"missing", [](const std::wstring&) {}},
      {"a folder", [](const std::wstring& file) { CreateDirectoryW(file.c_str(), nullptr); }},
      {"too large",
       [](const std::wstring& file) {
         std::ofstream(std::filesystem::path(file), std::ios::binary)
             << std::string(kMessageFileMaxBytes + 1, 'x');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveMessageFile();
    c.prepare(MessageFile());
    const int before = OpenFormCount();
    const std::wstring error = OpenTextMessageWindow(ExePath());
    EXPECT_NE(std::wstring::npos, error.find(MessageFile())) << "the message names the file";
    EXPECT_EQ(nullptr, TextMessageForm);
    EXPECT_EQ(before, OpenFormCount());
  }

  // A file another program holds without sharing cannot be read either.
  WriteMessageFile("locked");
  HANDLE held = CreateFileW(MessageFile().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_NE(L"", OpenTextMessageWindow(ExePath()));
  EXPECT_EQ(nullptr, TextMessageForm);
  CloseHandle(held);
}

}  // namespace
