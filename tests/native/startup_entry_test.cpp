// The Run value that starts the clock with Windows: one name per folder,
// whatever the case of its path, and the switch that the installer uses.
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
  EXPECT_EQ(StartupValueName(L"C:\\Quorvel"), L"Quorvel91AB3746");
  EXPECT_EQ(StartupValueName(L"C:\\Users\\Taro\\AppData\\Local\\Programs\\Quorvel"),
            L"Quorvel6943F5AB");
}

struct SameFolderCase {
  const char* what;
  const wchar_t* a;
  const wchar_t* b;
};

const SameFolderCase kSameFolder[] = {
    {"drive letter", L"c:\\Clock", L"C:\\Clock"},
    {"ASCII letters", L"C:\\Users\\taro\\Clock", L"C:\\USERS\\TARO\\CLOCK"},
    {"Latin-1 and Extended-A", L"D:\\Uhr\\\u00e4\u00f8\u00ff\u0101\u017e",
     L"D:\\UHR\\\u00c4\u00d8\u0178\u0100\u017d"},
    {"Greek, final sigma too", L"C:\\\u03c9\u03c1\u03b1\u03c2", L"C:\\\u03a9\u03a1\u0391\u03a3"},
    {"Cyrillic", L"C:\\\u0447\u0430\u0441\u044b\u0451", L"C:\\\u0427\u0410\u0421\u042b\u0401"},
    {"full-width letters", L"C:\\\uff43\uff4c\uff4f\uff43\uff4b", L"C:\\\uff23\uff2c\uff2f\uff23\uff2b"},
};

TEST(StartupEntry, OneFolderHasOneNameWhateverTheCase) {
  for (const auto& c : kSameFolder) {
    EXPECT_EQ(StartupValueName(c.a), StartupValueName(c.b)) << c.what;
  }
}

TEST(StartupEntry, FoldingLeavesOtherCharactersAlone) {
  const std::wstring kana = L"C:\\\u6642\u8a08\\\u30af\u30aa\u30fc\u30f4\u30a7\u30eb 1.11";
  EXPECT_EQ(FoldPathCase(kana), L"C:\\\u6642\u8a08\\\u30af\u30aa\u30fc\u30f4\u30a7\u30eb 1.11");
  // Upper-case letters stay, and so do the signs beside the letter runs.
  EXPECT_EQ(FoldPathCase(L"AZ@[`{\u00d7\u00f7\u00b5\u0131\u0130"), L"AZ@[`{\u00d7\u00f7\u00b5\u0131\u0130");
}

TEST(StartupEntry, TwoFoldersHaveTwoNames) {
  const std::vector<std::wstring> folders = {
      L"C:\\Clocks\\Tokyo", L"C:\\Clocks\\London", L"C:\\Clocks\\Tokyo\\Old", L"D:\\Clocks\\Tokyo",
      L"C:\\Clocks\\\u6771\u4eac", L"C:\\Clocks\\\u5927\u962a"};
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
