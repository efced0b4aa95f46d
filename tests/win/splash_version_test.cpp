// The splash and version windows as the user sees them, and the pictures the
// program carries (icon, drag cursor, button glyphs), read from quorvel.exe.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Open.h"
#include "app/Ver.h"
#include "app/Version.h"
#include "win/Application.h"
#include "win/Controls.h"
#include "win/support/TestApplication.h"
#include "win/support/WindowQueries.h"

namespace {

// quorvel.exe loaded for its resources only; null when it is not built.
HMODULE ProgramModule() {
  static HMODULE module = [] {
    const char* path = std::getenv("QUORVEL_EXE");
    return path ? LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr;
  }();
  return module;
}

// Stands in for the main window: a hidden form whose window shows the
// program's icon, the icon the splash and version windows copy.
class StandInMainForm : public TForm {
 protected:
  void FormCreate(TObject*) override {
    HICON icon = nullptr;
    if (ProgramModule()) {
      icon = static_cast<HICON>(
          LoadImageW(ProgramModule(), L"MAINICON", IMAGE_ICON, 32, 32, LR_SHARED));
    }
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }
};

class WindowsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    app_ = new TApplication();
    app_->Initialize();
    app_->SetTitle(L"Quorvel");
    app_->CreateForm(mainForm_);
  }
  void TearDown() override { delete app_; }

 private:
  TApplication* app_ = nullptr;
  StandInMainForm* mainForm_ = nullptr;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new WindowsEnvironment);

bool IsCentredOnScreen(HWND window) {
  const RECT r = WindowRectOf(window);
  int dx = (r.left + r.right) - GetSystemMetrics(SM_CXSCREEN);
  int dy = (r.top + r.bottom) - GetSystemMetrics(SM_CYSCREEN);
  return std::abs(dx) <= 1 && std::abs(dy) <= 1;
}

// A bitmap in memory to draw on and to read pixels from.
class Canvas {
 public:
  // White, to draw a picture on.
  Canvas(int width, int height) {
    Make(width, height);
    RECT r{0, 0, width, height};
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // What the screen shows of a window's client area at this moment.
  explicit Canvas(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Make(client.right, client.bottom);
    HDC screen = GetDC(nullptr);
    BitBlt(dc_, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // The first and last column within a rectangle where a pixel of the
  // colour shows; {-1, -1} when none does.
  std::pair<int, int> ColumnsOf(COLORREF colour, const Bounds& b) const {
    std::pair<int, int> span{-1, -1};
    for (int x = b.left; x < b.left + b.width; ++x) {
      for (int y = b.top; y < b.top + b.height; ++y) {
        if (At(x, y) == colour) {
          if (span.first < 0) span.first = x;
          span.second = x;
          break;
        }
      }
    }
    return span;
  }
  int CountOtherThan(COLORREF colour, const Bounds& b) const {
    int n = 0;
    for (int x = b.left; x < b.left + b.width; ++x) {
      for (int y = b.top; y < b.top + b.height; ++y) n += At(x, y) != colour;
    }
    return n;
  }

 private:
  void Make(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TOpenForm* OpenSplash() {
  // As the main window does it while it is being made.
  OpenForm = new TOpenForm();
  OpenForm->Create();
  OpenForm->SetVersionText(VersionText);
  OpenForm->Show();
  OpenForm->Update();
  return OpenForm;
}

TVerForm* OpenVersionWindow() {
  // As the popup menu's "バージョン" does it.
  VerForm = new TVerForm();
  VerForm->Create();
  VerForm->Show();
  return VerForm;
}

// Every label shows its whole text on one line.
void ExpectLabelsShowWholeText(const std::vector<const TLabel*>& labels) {
  for (const TLabel* label : labels) {
    SIZE text = label->TextExtent(label->Caption());
    EXPECT_LE(text.cx, label->BoundsInParent().width) << "clipped: " << label->Caption();
  }
}

TEST(SplashWindow, IsAYellowTopmostBannerInTheMiddleOfTheScreen) {
  TOpenForm* splash = OpenSplash();
  HWND window = splash->Handle();
  Pump(150);
  splash->Update();

  EXPECT_EQ(splash->ClientWidth(), 203);
  EXPECT_EQ(splash->ClientHeight(), 78);
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(IsCentredOnScreen(window));

  EXPECT_EQ(splash->Label1.Caption(), L"Quorvel");
  EXPECT_EQ(splash->VerLabel.Caption(), VersionText);
  EXPECT_FALSE(splash->Label2.Caption().empty());
  ExpectLabelsShowWholeText({&splash->Label1, &splash->VerLabel, &splash->Label2});
  EXPECT_NE(splash->Image1.Icon(), nullptr);

  Canvas screen(window);
  // Yellow in the free corners and around the text of every label: the
  // labels are transparent on the yellow.
  const Bounds label1 = splash->Label1.BoundsInParent();
  const Bounds label2 = splash->Label2.BoundsInParent();
  EXPECT_EQ(screen.At(1, 1), clYellow);
  EXPECT_EQ(screen.At(201, 76), clYellow);
  EXPECT_EQ(screen.At(label1.left + 1, label1.top + 1), clYellow);
  EXPECT_EQ(screen.At(label2.left + label2.width - 2, label2.top + 1), clYellow);

  // "Quorvel" in navy, pushed to the right edge of its label.
  auto navy = screen.ColumnsOf(clNavy, label1);
  ASSERT_GE(navy.first, 0) << "no navy text in Label1";
  int gapLeft = navy.first - label1.left;
  int gapRight = label1.left + label1.width - 1 - navy.second;
  EXPECT_LE(gapRight, 6);
  EXPECT_GT(gapLeft, gapRight);

  // The version line is drawn whole, past the label's design width of 58.
  auto black = screen.ColumnsOf(clBlack, splash->VerLabel.BoundsInParent());
  EXPECT_GT(black.second, 48 + 58);

  // The icon at the top left.
  EXPECT_GT(screen.CountOtherThan(clYellow, {4, 4, 32, 32}), 300);

  splash->Release();
  Pump(150);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(OpenForm, nullptr);
}

TEST(VersionWindow, IsACentredFixedDialogWithTheVersionAndADefaultOkButton) {
  TVerForm* version = OpenVersionWindow();
  HWND window = version->Handle();
  Pump(150);

  EXPECT_EQ(version->ClientWidth(), 221);
  EXPECT_EQ(version->ClientHeight(), 80);
  EXPECT_TRUE(IsCentredOnScreen(window));
  wchar_t caption[32] = {};
  GetWindowTextW(window, caption, 32);
  EXPECT_STREQ(caption, L"バージョン");
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), 0);

  EXPECT_EQ(version->Label1.Caption(), L"Quorvel");
  EXPECT_EQ(version->VerLabel.Caption(), VersionText);
  EXPECT_FALSE(version->Label2.Caption().empty());
  ExpectLabelsShowWholeText({&version->Label1, &version->Label2, &version->VerLabel});
  EXPECT_NE(version->Image1.Icon(), nullptr);
  EXPECT_EQ(version->BitBtn1.Caption(), L"OK");
  EXPECT_TRUE(version->BitBtn1.IsDefault());
  // The dialog manager's question for the default button names the OK button.
  const LRESULT defId = SendMessageW(window, DM_GETDEFID, 0, 0);
  ASSERT_EQ(HIWORD(defId), DC_HASDEFID);
  EXPECT_EQ(GetDlgItem(window, LOWORD(defId)), version->BitBtn1.Handle());
  EXPECT_EQ(GetFocus(), version->BitBtn1.Handle());
  const Bounds ok = version->BitBtn1.BoundsInParent();
  EXPECT_EQ(ok.left, 152);
  EXPECT_EQ(ok.top, 52);
  EXPECT_EQ(ok.width, 60);
  EXPECT_EQ(ok.height, 25);

  Canvas screen(window);
  const Bounds label1 = version->Label1.BoundsInParent();
  auto navy = screen.ColumnsOf(clNavy, label1);
  EXPECT_GE(navy.first, label1.left);

  version->BitBtn1.Click();
  Pump(150);
  EXPECT_FALSE(IsWindow(window));
}

// A key pressed in the window: it goes to whatever has the focus there,
// which is the OK button, its only tab stop.
void PressKey(TVerForm* f, WPARAM key) {
  SetForegroundWindow(f->Handle());
  Pump();
  HWND focus = GetFocus();
  ASSERT_EQ(focus, f->BitBtn1.Handle());
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

// One way the user closes a version window. `sent` ways run the closing at
// once, so the window must outlive them until the loop releases it.
struct CloseWay {
  const char* name;
  std::function<void(TVerForm*)> close;
  bool sent;
};

const CloseWay kCloseWays[] = {
    {"OkButton", [](TVerForm* f) { f->BitBtn1.Click(); }, true},
    {"CloseBox", [](TVerForm* f) { SendMessageW(f->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
    {"CloseMessage", [](TVerForm* f) { SendMessageW(f->Handle(), WM_CLOSE, 0, 0); }, true},
    {"EnterKey", [](TVerForm* f) { PressKey(f, VK_RETURN); }, false},
    {"EscapeKey", [](TVerForm* f) { PressKey(f, VK_ESCAPE); }, false},
};

class VersionWindowClose : public ::testing::TestWithParam<CloseWay> {};

TEST_P(VersionWindowClose, ClosesOnlyThatWindowAndReleasesIt) {
  TVerForm* first = OpenVersionWindow();
  TVerForm* second = OpenVersionWindow();
  HWND firstWindow = first->Handle();
  HWND secondWindow = second->Handle();
  Pump(150);
  ASSERT_EQ(VerForm, second);

  GetParam().close(first);
  if (GetParam().sent) {
    EXPECT_TRUE(IsWindow(firstWindow)) << "released before the loop ran";
  }
  Pump(150);
  EXPECT_FALSE(IsWindow(firstWindow));

  // The second one is untouched and still answers its button.
  ASSERT_TRUE(IsWindow(secondWindow));
  EXPECT_TRUE(IsWindowVisible(secondWindow));
  EXPECT_EQ(VerForm, second);
  second->BitBtn1.Click();
  Pump(150);
  EXPECT_FALSE(IsWindow(secondWindow));
  EXPECT_EQ(VerForm, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, VersionWindowClose, ::testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

// The pictures as quorvel.exe carries them.
class ProgramPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramModule()) {
      GTEST_SKIP() << "quorvel.exe not found (QUORVEL_EXE)";
    }
  }
};

TEST_F(ProgramPictures, IconIsTheClockDialWithTransparentCorners) {
  auto icon =
      static_cast<HICON>(LoadImageW(ProgramModule(), L"MAINICON", IMAGE_ICON, 32, 32, LR_SHARED));
  ASSERT_NE(icon, nullptr);
  Canvas canvas(32, 32);
  DrawIconEx(canvas.Dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(31, 31), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(15, 4), RGB(0, 255, 0));  // the dot at twelve
  EXPECT_EQ(canvas.At(7, 22), RGB(255, 0, 0));  // the second marker, lower left
  EXPECT_EQ(canvas.At(6, 9), RGB(0, 0, 128));   // the dial
}

TEST_F(ProgramPictures, DragCursorIsMonochromeWithTheHotSpotInTheCorner) {
  auto cursor =
      static_cast<HCURSOR>(LoadImageW(ProgramModule(), L"MOVE1", IMAGE_CURSOR, 32, 32, LR_SHARED));
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 0u);
  EXPECT_EQ(info.yHotspot, 0u);
  EXPECT_EQ(info.hbmColor, nullptr);
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  EXPECT_EQ(mask.bmHeight, 64);  // AND mask over XOR image

  // Black at the arrow's tip, screen showing through at the top right.
  Canvas canvas(32, 32);
  DrawIconEx(canvas.Dc(), 0, 0, cursor, 32, 32, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(31, 0), RGB(255, 255, 255));
  DeleteObject(info.hbmMask);
}

TEST_F(ProgramPictures, GlyphsHoldNormalAndDisabledImagesOnOlive) {
  const COLORREF olive = RGB(128, 128, 0);
  for (const wchar_t* name :
       {L"GLYPH_COLOR", L"GLYPH_FONT", L"GLYPH_SOUND", L"GLYPH_ALARM", L"GLYPH_DELETE",
        L"GLYPH_OK", L"GLYPH_CLOSE"}) {
    SCOPED_TRACE(testing::Message() << name);
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(ProgramModule(), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 4);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 15), olive);
    int drawn = 0;
    bool disabledOnlyGrey = true;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        drawn += GetPixel(dc, x, y) != olive;
        COLORREF d = GetPixel(dc, 16 + x, y);
        disabledOnlyGrey &= d == olive || d == RGB(128, 128, 128) || d == RGB(255, 255, 255);
      }
    }
    EXPECT_GT(drawn, 20);
    EXPECT_TRUE(disabledOnlyGrey);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// What Explorer's file properties read from quorvel.exe: name and version
// as the version window shows them.
std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return {};
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST_F(ProgramPictures, VersionResourceNamesTheProgramAndVersionOfTheVersionWindow) {
  const char* exe = std::getenv("QUORVEL_EXE");
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, exe, -1, nullptr, 0);
  std::wstring path(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, exe, -1, path.data(), wideLength);
  path.resize(wcslen(path.c_str()));

  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

  const std::wstring product = VersionString(info, L"ProductName");
  const std::wstring version = VersionString(info, L"ProductVersion");
  EXPECT_EQ(product, L"Quorvel");
  EXPECT_EQ(product + L" Ver" + version, VersionText);
  EXPECT_EQ(VersionString(info, L"FileVersion"), version);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(std::to_wstring(HIWORD(fixed->dwProductVersionMS)) + L"." +
                std::to_wstring(LOWORD(fixed->dwProductVersionMS)),
            version);
}

TEST_F(ProgramPictures, ManifestSelectsCommonControls6AndNamesTheWindowsVersions) {
  const std::string manifest = ManifestOf(ProgramModule());
  ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST 1";
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  // Vista, 7, 8, 8.1, 10.
  for (const char* id :
       {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos)
        << id;
  }
}

}  // namespace
