// The Run value that starts the clock with Windows: one name per folder,
// and the switch that the installer uses. (Folding a path's case is the
// system's, tested under Wine.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/StartupEntry.h"

namespace {

TEST(StartupEntry, Fnv1aGivesThePublishedValues) {
  EXPECT_EQ(Fnv1a32(""), 0x811C9DC5u);
  EXPECT_EQ(Fnv1a32("a"), 0xE40C292Cu);
  EXPECT_EQ(Fnv1a32("foobar"), 0xBF9CF968u);
}

// Installed clocks keep their value across updates: the name of a folder
// never changes from one version to the next.
TEST(StartupEntry, NameOfAFolderIsFixed) {
  EXPECT_EQ(StartupValueName(L"C:\\QUORVEL"), L"Quorvel91AB3746");
  EXPECT_EQ(StartupValueName(L"C:\\USERS\\TARO\\APPDATA\\LOCAL\\PROGRAMS\\QUORVEL"),
            L"Quorvel6943F5AB");
}

TEST(StartupEntry, TwoFoldersHaveTwoNames) {
  const std::vector<std::wstring> folders = {
      L"C:\\CLOCKS\\TOKYO", L"C:\\CLOCKS\\LONDON", L"C:\\CLOCKS\\TOKYO\\OLD", L"D:\\CLOCKS\\TOKYO",
      L"C:\\CLOCKS\\\u6771\u4eac", L"C:\\CLOCKS\\\u5927\u962a"};
  for (size_t i = 0; i < folders.size(); ++i) {
    for (size_t j = i + 1; j < folders.size(); ++j) {
      EXPECT_NE(StartupValueName(folders[i]), StartupValueName(folders[j]))
          << i << " and " << j;
    }
  }
}

TEST(StartupEntry, DataIsTheExePathInQuotes) {
  EXPECT_EQ(StartupValueData(L"C:\\Program Files\\Quorvel\\quorvel.exe"),
            L"\"C:\\Program Files\\Quorvel\\quorvel.exe\"");
  EXPECT_EQ(FolderOfPath(L"C:\\Users\\Taro\\Clock\\quorvel.exe"), L"C:\\Users\\Taro\\Clock");
  EXPECT_EQ(FolderOfPath(L"Z:/tmp/quorvel.exe"), L"Z:/tmp");
  EXPECT_EQ(FolderOfPath(L"quorvel.exe"), L"quorvel.exe");
}

struct SwitchCase {
  std::vector<std::wstring_view> args;
  StartupSwitch expected;
};

const SwitchCase kSwitches[] = {
    {{L"/startup", L"on"}, StartupSwitch::On},
    {{L"/startup", L"off"}, StartupSwitch::Off},
    {{L"/STARTUP", L"Off"}, StartupSwitch::Off},
    {{}, StartupSwitch::None},
    {{L"/startup"}, StartupSwitch::None},
    {{L"/startup", L"yes"}, StartupSwitch::None},
    {{L"/startup", L"on", L"off"}, StartupSwitch::None},
    {{L"startup", L"on"}, StartupSwitch::None},
    {{L"C:\\clock\\quorvel.ini"}, StartupSwitch::None},
};

TEST(StartupEntry, SwitchIsReadOnlyWhenWhole) {
  for (const auto& c : kSwitches) {
    std::wstring shown;
    for (auto a : c.args) shown += std::wstring(a) + L" ";
    EXPECT_EQ(ParseStartupSwitch(c.args), c.expected)
        << std::string(shown.begin(), shown.end());
  }
}

}  // namespace
