// The main window as a user meets it: start-up, shape and place, the
// settings file it leaves behind, and what a broken or read-only file does.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/WindowQueries.h"

namespace {

// What one start and close with no settings file leaves, alarm times aside
// (they hold the time of day of the start).
const char kDefaultIni[] =
    "[Position]\r\nTop=0\r\nLeft=0\r\n"
    "[Size]\r\nClientWidth=200\r\nClientHeight=200\r\nSmallLength=0.349999994039536\r\n"
    "SmallWidth=0.0500000007450581\r\nLargeLength=0.5\r\nLargeWidth=0.0299999993294477\r\n"
    "ByouSize=0.0149999996647239\r\nLargeBackLength=30\r\nSmallBackLength=30\r\n"
    "[Color]\r\nColor1=16776960\r\nColor2=32768\r\nColor3=255\r\nColor4=65535\r\n"
    "Color5=65280\r\nMessageColor=255\r\nKageColor=0\r\n"
    "[BackColor]\r\nBackColorEnabled=0\r\nBackColor=65280\r\n"
    "[Font]\r\nTimeFontName=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\nTimeFontSize=12\r\n"
    "TimeFontColor=255\r\nDateFontName=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\n"
    "DateFontSize=12\r\nDateFontColor=16711680\r\n"
    "[Visible]\r\nSmall=1\r\nLarge=1\r\nRinkakuVisible=1\r\nZikanVisible=1\r\nDateClear=1\r\n"
    "ByouVisible=1\r\nDateVisible=1\r\n"
    "[Tray]\r\nTray=0\r\n"
    "[Other]\r\nActionGroup=0\r\nMove=0\r\n\x8e\xe8\x91\x4f=1\r\n"
    "[Exit]\r\nExitwindows=0\r\nExitPatern=0\r\nExitMessage=0\r\n"
    "[\x8e\x9e\x95\xf1]\r\n012Zihou=1\r\n012ZihouMsg=1\r\n01Zihou=1\r\n01ZihouMsg=1\r\n30Zihou=1\r\n"
    "30ZihouMsg=1\r\nZihouWave1=\r\nZihouWave2=\r\nZihouWave3=\r\n"
    "[Alarm]\r\n"
    "AlarmEnable1=0\r\nAlarmTime1=T\r\nWaveFileName1=\r\n"
    "AlarmEnable2=0\r\nAlarmTime2=T\r\nWaveFileName2=\r\n"
    "AlarmEnable3=0\r\nAlarmTime3=T\r\nWaveFileName3=\r\n"
    "AlarmEnable4=0\r\nAlarmTime4=T\r\nWaveFileName4=\r\n"
    "AlarmEnable5=0\r\nAlarmTime5=T\r\nWaveFileName5=\r\n"
    "TextMessage=0\r\n";

// Turns "AlarmTime3=7:05:00" into "AlarmTime3=T", the form kDefaultIni holds. A value that is not
// h:mm:ss stays as it is, so the comparison with kDefaultIni then fails.
std::string MaskAlarmTimes(const std::string& ini) {
  return std::regex_replace(ini, std::regex("(AlarmTime[1-5]=)[0-9]{1,2}:[0-9]{2}:[0-9]{2}"),
                            "$1T");
}

// Finds the first line that starts with the key, whatever its section, and gives the text up to
// the line end. The line start matters: "Color1" must not match inside a longer key. The key goes
// into the pattern unescaped, so it must hold no regex characters. A key with nothing after "="
// gives an empty string, an absent one "<missing>".
std::string ValueOf(const std::string& ini, const std::string& key) {
  std::smatch m;
  std::regex re("(^|\n)" + key + "=([^\r\n]*)");
  return std::regex_search(ini, m, re) ? m[2].str() : "<missing>";
}

}  // namespace

TEST(MainWindow, FirstStartOpensFramelessTopmostClockAtTopLeftAndSavesDefaults) {
  ClockProcess clock(L"defaults");
  HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  RECT r = WindowRectOf(w);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 200);
  LONG style = GetWindowLongW(w, GWL_STYLE);
  // WS_CAPTION is two style bits, so zero rules out a plain border as well as a title bar.
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_NE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "above other windows";
  EXPECT_FALSE(clock.IniExists()) << "loading never creates the file";

  ASSERT_TRUE(clock.Close());
  std::string ini = clock.ReadIni();
  // The whole text is compared, so section order, key order, CR LF and the digits of each fraction
  // all count. A new or renamed setting needs the same change in kDefaultIni.
  EXPECT_EQ(MaskAlarmTimes(ini), kDefaultIni);
}

TEST(MainWindow, HandWrittenSettingsLoadAndUnknownPartsSurviveTheSave) {
  ClockProcess clock(L"handwritten");
  std::string big(3000, 'w');
  // Written before Start, since the settings are read at start-up. Position, size and 手前 differ
  // from the defaults, so the checks below cannot pass on defaults alone.
  clock.WriteIni(
      "; kept as it is\r\n"
      "[Position]\r\nTop=120\r\nLeft=240\r\nUnknownKey=stays\r\n"
      "\r\n"
      "[Size]\r\nClientWidth=300\r\nClientHeight=300\r\n"
      "[Color]\r\nColor1=0xFF\r\nColor2=$FF\r\nColor3=12abc\r\n"
      "[Tray]\r\nTray=2\r\n"
      "[Other]\r\n\x8e\xe8\x91\x4f=0\r\n"
      "[Alarm]\r\nAlarmTime1=noon\r\nWaveFileName1=" + big + "\r\n"
      "[Mine]\r\nA=1\r\n");
  HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  RECT r = WindowRectOf(w);
  EXPECT_EQ(r.left, 240);
  EXPECT_EQ(r.top, 120);
  // The outer width equals ClientWidth because the window has no frame.
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "手前=0 puts the clock behind";
  // Tray=2 hides the clock after its first paint; the exit still saves.
  for (int i = 0; i < 50 && IsWindowVisible(w); ++i) Sleep(100);
  // The wait above gives up after 50 polls of 100 ms, about 5 seconds.
  EXPECT_FALSE(IsWindowVisible(w));

  ASSERT_TRUE(clock.Close());
  std::string ini = clock.ReadIni();
  // rfind with position 0 tests only the start of the text: the comment, the unknown key and the
  // blank line must keep their places.
  EXPECT_EQ(ini.rfind("; kept as it is\r\n[Position]\r\nTop=120\r\nLeft=240\r\nUnknownKey=stays\r\n\r\n[Size]", 0), 0u)
      << ini.substr(0, 200);
  // Both hexadecimal spellings, 0xFF and $FF, are read and come back in decimal.
  EXPECT_EQ(ValueOf(ini, "Color1"), "255");
  EXPECT_EQ(ValueOf(ini, "Color2"), "255");
  EXPECT_EQ(ValueOf(ini, "Color3"), "255") << "12abc falls back to the default red";
  // The 2 in the file is saved as 1, which is not the default 0 either.
  EXPECT_EQ(ValueOf(ini, "Tray"), "1");
  EXPECT_EQ(ValueOf(ini, "\x8e\xe8\x91\x4f"), "0");
  EXPECT_TRUE(std::regex_search(ini, std::regex("AlarmTime1=[0-9]{1,2}:[0-9]{2}:[0-9]{2}")));
  // Of the 3000 letters written, 2047 come back.
  EXPECT_EQ(ValueOf(ini, "WaveFileName1"), std::string(2047, 'w'));
  EXPECT_NE(ini.find("[Mine]\r\nA=1\r\n"), std::string::npos);
}

TEST(MainWindow, ReadOnlySettingsFileIsReportedAndLeftUnchanged) {
  ClockProcess clock(L"readonly");
  const std::string original = "[Position]\r\nTop=10\r\nLeft=10\r\n";
  clock.WriteIni(original);
  // Set after WriteIni, which needs a writable file, and before the clock starts.
  SetFileAttributesW(clock.IniPath().c_str(), FILE_ATTRIBUTE_READONLY);
  HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  const DWORD pid = ProcessOf(w);
  // Posted, not sent: a sent message would not return while a box opened by its handler waits for
  // an answer.
  PostMessageW(w, WM_CLOSE, 0, 0);
  HWND box = WaitForMessageBoxOf(pid, 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(ChildTexts(box).find(L"設定ファイルに書き込みできません"), std::wstring::npos);
  // The same command that a press of the box's OK button sends.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(clock.WaitExit(10000));
  // A read-only file can be neither rewritten nor deleted, so the attribute is cleared again.
  SetFileAttributesW(clock.IniPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(clock.ReadIni(), original);
}

TEST(MainWindow, EndingTheSessionSavesTheSettings) {
  ClockProcess clock(L"endsession");
  HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  // SendMessageW returns once the window has handled the message, so the file must exist by then.
  // Windows may end the process soon after that return, so a save put off until later could be
  // lost.
  SendMessageW(w, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(clock.IniExists());
}
