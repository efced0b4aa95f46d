// A clock set to another zone, on a computer in Tokyo: its hands are that
// zone's time, so its shape is the one a Tokyo clock has at that time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "win/support/FaketimeClock.h"

namespace {

constexpr char kTokyo[] = "Asia/Tokyo";

// No second marker, so that the shape holds only the dial, the date and
// the hands, which stand still through the minute.
std::string ClockIni(int left, const std::string& timeZone) {
  std::string ini = "[Position]\r\nTop=100\r\nLeft=" + std::to_string(left) +
                    "\r\n[Visible]\r\nByouVisible=0\r\n";
  if (!timeZone.empty()) ini += "[Desktop]\r\nTimeZone=" + timeZone + "\r\n";
  return ini;
}

bool SameShape(HWND a, HWND b) {
  HRGN first = CreateRectRgn(0, 0, 0, 0);
  HRGN second = CreateRectRgn(0, 0, 0, 0);
  const bool same = GetWindowRgn(a, first) != ERROR && GetWindowRgn(b, second) != ERROR &&
                    EqualRgn(first, second);
  DeleteObject(first);
  DeleteObject(second);
  return same;
}

struct ClockCase {
  const wchar_t* folder;
  const char* moment;    // in Tokyo
  const char* timeZone;  // the TimeZone key
};

}  // namespace

TEST(WorldClock, LondonAtTokyoNoonIsShapedAsTokyoAtThree) {
  const ClockCase cases[] = {
      {L"zone-tokyo-three", "2026-12-15 03:00:00", ""},
      {L"zone-london", "2026-12-15 12:00:00", "GMT Standard Time"},
      {L"zone-tokyo-noon", "2026-12-15 12:00:00", ""},
      {L"zone-unknown", "2026-12-15 03:00:00", "No Such Zone"},
  };
  FaketimeClock three(cases[0].folder), london(cases[1].folder), noon(cases[2].folder),
      unknown(cases[3].folder);
  FaketimeClock* clocks[] = {&three, &london, &noon, &unknown};
  for (int i = 0; i < 4; ++i) {
    clocks[i]->WriteIni(ClockIni(20 + 230 * i, cases[i].timeZone));
    ASSERT_NE(clocks[i]->Start(cases[i].moment, 30000, kTokyo), nullptr)
        << "the clock did not come up on this prefix and display";
  }

  EXPECT_TRUE(SameShape(three.Window(), london.Window()));
  EXPECT_FALSE(SameShape(noon.Window(), london.Window())) << "the zone changed nothing";
  EXPECT_TRUE(SameShape(three.Window(), unknown.Window()))
      << "a zone Windows does not know shows the computer's";

  for (FaketimeClock* clock : clocks) EXPECT_TRUE(clock->Close());
  EXPECT_NE(unknown.ReadIni().find("[Desktop]\r\nTimeZone=No Such Zone\r\n"), std::string::npos)
      << "the key stays until the user picks a zone";
}
