// Settings that parse but that no clock can draw, as a hand-edited or
// damaged file holds them: zero, negative and absurdly large sizes,
// lengths, widths and font sizes. The clock must still come up in the
// usual time, stay within a normal amount of memory and close when asked.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/WindowQueries.h"

namespace {

// Every size, length, width and font-size key, in two groups: the client
// size, and what the drawing scales with it.
const char kClientSize[] = "[Size]\r\nClientWidth=$V\r\nClientHeight=$V\r\n";
const char kDrawing[] =
    "[Size]\r\nClientWidth=$W\r\nClientHeight=$W\r\nSmallLength=$V\r\nSmallWidth=$V\r\n"
    "LargeLength=$V\r\nLargeWidth=$V\r\nByouSize=$V\r\nLargeBackLength=$V\r\n"
    "SmallBackLength=$V\r\n[Font]\r\nTimeFontSize=$V\r\nDateFontSize=$V\r\n";

struct Case {
  const char* keys;   // $V stands for the value, $W for the client size
  const char* value;
  const char* width;  // 100000 asks for the largest window the screen allows
};

const Case kCases[] = {
    {kClientSize, "0", ""},         {kClientSize, "-5", ""},
    {kClientSize, "1e30", ""},      {kClientSize, "100000", ""},
    {kDrawing, "0", "200"},         {kDrawing, "-5", "200"},
    {kDrawing, "1e30", "200"},      {kDrawing, "100000", "200"},
    {kDrawing, "-100000", "100000"}, {kDrawing, "1e30", "100000"},
};

std::string IniOf(const Case& c) {
  std::string ini = c.keys;
  for (size_t at = ini.find('$'); at != std::string::npos; at = ini.find('$', at)) {
    ini.replace(at, 2, ini[at + 1] == 'V' ? c.value : c.width);
  }
  return ini;
}

// The usual time for a start under Wine on a busy machine, and for a close.
constexpr DWORD kUsualMs = 20000;
// A clock at the largest size the screen allows needs far less.
constexpr SIZE_T kMemoryLimit = 400u << 20;

// The program's peak memory so far; 0 when Windows does not tell.
SIZE_T PeakMemoryOf(HWND w) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ProcessOf(w));
  if (!process) return 0;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  const BOOL ok = GetProcessMemoryInfo(process, &counters, sizeof counters);
  CloseHandle(process);
  return ok ? counters.PeakWorkingSetSize : 0;
}

}  // namespace

TEST(UnusableValues, TheClockShowsInTheUsualTimeAndCloses) {
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const std::string ini = IniOf(kCases[i]);
    SCOPED_TRACE(ini);
    ClockProcess clock(L"unusable-" + std::to_wstring(i));
    clock.WriteIni(ini);
    const DWORD start = GetTickCount();
    ASSERT_NE(clock.Start(kUsualMs), nullptr) << "no window";
    ASSERT_TRUE(clock.WaitShown(kUsualMs)) << "the clock did not show";
    const DWORD shown = GetTickCount() - start;
    EXPECT_LT(shown, kUsualMs);
    // A few ticks, each redrawing.
    Sleep(1500);
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(clock.Window(), WM_NULL, 0, 0, SMTO_NORMAL, kUsualMs, &result), 0)
        << "the clock does not answer";
    const SIZE_T memory = PeakMemoryOf(clock.Window());
    EXPECT_LT(memory, kMemoryLimit);
    std::printf("case %zu: shown after %5lu ms, peak memory %6zu KiB\n", i,
                static_cast<unsigned long>(shown), memory >> 10);
    EXPECT_TRUE(clock.Close(kUsualMs)) << "the clock did not close";
  }
}
