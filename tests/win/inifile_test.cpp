#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "native/support/IniReadCases.h"
#include "settings/SettingsCodec.h"
#include "win/AnsiText.h"
#include "win/IniFile.h"

namespace {

// A fresh folder under the temporary folder, removed with what it holds.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"quorvel-ini-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter_++);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    for (const std::wstring& name : Files()) {
      const std::wstring file = path_ + L"\\" + name;
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(file.c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

  std::vector<std::wstring> Files() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

 private:
  static inline int counter_ = 0;
  std::wstring path_;
};

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<no file>";
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// What the Windows profile functions read; nullopt for a missing key.
std::optional<std::string> ProfileRead(const std::wstring& path, const char* section, const char* key) {
  static const char kMissing[] = "\x01missing";
  char buffer[4096];
  GetPrivateProfileStringA(section, key, kMissing, buffer, sizeof buffer, WideToAnsi(path).c_str());
  if (std::string(buffer) == kMissing) return std::nullopt;
  return std::string(buffer);
}

TEST(IniFile, RunsWithTheJapaneseCodePage) { EXPECT_EQ(GetACP(), 932u); }

TEST(IniFile, ReadRulesMatchTheProfileFunctions) {
  TempFolder folder;
  int n = 0;
  for (const IniReadCase& c : kIniReadCases) {
    // A name of its own per case: the profile functions cache files.
    const std::wstring path = folder / (L"case" + std::to_wstring(n++) + L".ini");
    WriteBytes(path, c.file);
    EXPECT_EQ(ProfileRead(path, c.section, c.key), c.value) << c.rule;
    EXPECT_EQ(TIniFile(path).Document().Read(c.section, c.key), c.value) << c.rule;
  }
}

TEST(IniFile, MissingFileReadsEmptyAndIsNotCreated) {
  TempFolder folder;
  const TIniFile ini(folder / L"quorvel.ini");
  EXPECT_EQ(ini.Document().Bytes(), "");
  EXPECT_TRUE(folder.Files().empty());
}

TEST(IniFile, UnreadableFileThrows) {
  TempFolder folder;
  CreateDirectoryW((folder / L"quorvel.ini").c_str(), nullptr);
  EXPECT_THROW(TIniFile(folder / L"quorvel.ini"), IniFileError);
  RemoveDirectoryW((folder / L"quorvel.ini").c_str());
}

TEST(IniFile, SaveCreatesTheFile) {
  TempFolder folder;
  TIniFile ini(folder / L"quorvel.ini");
  ini.Document().Write("Position", "Top", "10");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadBytes(folder / L"quorvel.ini"), "[Position]\r\nTop=10\r\n");
  EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
}

TEST(IniFile, SaveReplacesTheFileAndKeepsItsOtherBytes) {
  TempFolder folder;
  WriteBytes(folder / L"quorvel.ini", "; mine\n[Position]\nTop=1\n\n[Mine]\nx=y\n");
  TIniFile ini(folder / L"quorvel.ini");
  ini.Document().Write("Position", "Top", "10");
  ini.Document().Write("Position", "Left", "20");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadBytes(folder / L"quorvel.ini"), "; mine\n[Position]\nTop=10\nLeft=20\n\n[Mine]\nx=y\n");
  EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
  EXPECT_EQ(ProfileRead(folder / L"quorvel.ini", "Position", "Left"), "20");
}

TEST(IniFile, ReadOnlyFileIsRefusedAndLeftAlone) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.ini";
  WriteBytes(path, "[Position]\r\nTop=1\r\n");
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  TIniFile ini(path);
  ini.Document().Write("Position", "Top", "10");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(ReadBytes(path), "[Position]\r\nTop=1\r\n");
  EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
}

// Wine runs as root here, which writes in any folder whatever its unix
// permissions; /sys refuses new files even to root. On Windows the path does
// not exist, which refuses the save just as well.
TEST(IniFile, FolderThatRefusesNewFilesIsRefused) {
  const std::wstring path = L"Z:\\sys\\quorvel.ini";
  TIniFile ini(path);
  ini.Document().Write("Position", "Top", "10");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(IniFile, SettingsFileNameIsTheExesWithIni) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring expected = exe;
  expected.replace(expected.rfind(L'.'), std::wstring::npos, L".ini");
  EXPECT_EQ(SettingsFileName(), expected);
}

TEST(AnsiText, ConvertsWithTheSystemCodePage) {
  EXPECT_EQ(AnsiToWide("\x8E\x9E\x95\xF1"), L"時報");
  EXPECT_EQ(WideToAnsi(L"ＭＳ ゴシック"), "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
  EXPECT_EQ(WideToAnsi(L""), "");
}

class FixedClock : public ClockSource {
 public:
  double Now() const override { return EncodeDate(2024, 3, 15) + EncodeTime(7, 5, 9, 0); }
};

// Load with no file, save, and what the profile functions read back.
TEST(IniFile, SavedSettingsReadBackThroughTheProfileFunctions) {
  TempFolder folder;
  const LocaleData locale = JapaneseLocale();
  const FixedClock clock;
  const AnsiText ansi;
  const SettingsContext context{locale, clock, ansi};

  TIniFile ini(folder / L"quorvel.ini");
  ClockSettings settings;
  WindowPlacement placement{30, 40, 200, 200};
  ReadClockSettings(ini.Document(), settings, placement, context);
  settings.AlarmTime[2] = EncodeTime(13, 0, 0, 0);
  WriteClockSettings(ini.Document(), settings, placement, context);
  ASSERT_TRUE(ini.UpdateFile());

  const std::wstring path = folder / L"quorvel.ini";
  EXPECT_EQ(ProfileRead(path, "\x8E\x9E\x95\xF1", "012Zihou"), "1");
  EXPECT_EQ(ProfileRead(path, "Other", "\x8E\xE8\x91\x4F"), "1");
  EXPECT_EQ(ProfileRead(path, "Font", "TimeFontName"), WideToAnsi(L"ＭＳ ゴシック"));
  EXPECT_EQ(ProfileRead(path, "Size", "SmallLength"), "0.349999994039536");
  EXPECT_EQ(ProfileRead(path, "Alarm", "AlarmTime1"), "7:05:09");
  EXPECT_EQ(ProfileRead(path, "Alarm", "AlarmTime3"), "13:00:00");
  EXPECT_EQ(ProfileRead(path, "Position", "Left"), "40");
}

}  // namespace
