/*
 * Checks how settings files are read and saved, on real files in temporary folders, with the
 * Windows profile functions as the reference for reading. A test writes raw bytes, opens them with
 * TIniFile, changes the document in memory with Write and puts it on disk with UpdateFile. It then
 * looks at the bytes, the folder's listing or what the profile functions read back. The same
 * reading cases run on ANSI files and on three Unicode forms made from the same text. The byte
 * strings are Japanese text in code page 932, so these tests depend on the system's code page.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/UnicodeText.h"
#include "native/support/IniReadCases.h"
#include "settings/SettingsCodec.h"
#include "win/AnsiText.h"
#include "win/Files.h"
#include "win/IniFile.h"
#include "win/support/FolderListing.h"
#include "support/FixedClock.h"

namespace {

// A fresh folder under the temporary folder, removed with what it holds.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // The process id keeps two runs at once apart, the counter two folders of one run: process
    // 1234 gets quorvel-ini-1234-0, then quorvel-ini-1234-1. GetTempPathW ends its path with a
    // backslash, so none is added.
    path_ = std::wstring(base) + L"quorvel-ini-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter_++);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    for (const std::wstring& name : Files()) {
      const std::wstring file = path_ + L"\\" + name;
      // DeleteFileW refuses a read-only file, which one of the tests leaves behind, and
      // RemoveDirectoryW removes only an empty folder. The attributes therefore go first.
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(file.c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

  std::vector<std::wstring> Files() const { return FilesIn(path_); }

 private:
  static inline int counter_ = 0;
  std::wstring path_;
};

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  // An existing file is emptied first, so the given bytes become its whole content.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // A failed assertion returns from this helper only; the calling test goes on.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<no file>";
  // One read of up to 65536 bytes is made, so the files of these tests have to stay within that.
  // The string is then cut to the count really read.
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// What the Windows profile functions read; nullopt for a missing key.
std::optional<std::string> ProfileRead(const std::wstring& path, const char* section, const char* key) {
  // An empty default would make a missing key look like a key with an empty value. The control
  // character in front sets this default apart from ordinary text.
  static const char kMissing[] = "\x01missing";
  char buffer[4096];
  // The path has to be a full one: a bare file name would be looked up in the Windows folder.
  GetPrivateProfileStringA(section, key, kMissing, buffer, sizeof buffer, WideToAnsi(path).c_str());
  if (std::string(buffer) == kMissing) return std::nullopt;
  return std::string(buffer);
}

// What the Unicode profile functions read; nullopt for a missing key.
std::optional<std::wstring> ProfileReadW(const std::wstring& path, const std::wstring& section,
                                         const std::wstring& key) {
  static const wchar_t kMissing[] = L"\x01missing";
  wchar_t buffer[4096];
  // The size counts characters here, not bytes, so sizeof would claim twice the room there is.
  GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissing, buffer, 4096, path.c_str());
  if (std::wstring(buffer) == kMissing) return std::nullopt;
  return std::wstring(buffer);
}

// A missing key stays nullopt and does not turn into an empty string, so the two still compare as
// different.
std::optional<std::string> ToUtf8(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return WideToUtf8(*text);
}

// The Unicode forms of a file: the mark and the text's bytes.
struct UnicodeForm {
  const char* name;
  std::string mark;
  // Gives the text's bytes without the mark. A plain function pointer is enough, as the lambda in
  // the table captures nothing.
  std::string (*encode)(std::string_view utf8);
};
const UnicodeForm kUnicodeForms[] = {
    {"UTF-16 LE", "\xFF\xFE", Utf8ToUtf16Le},
    {"UTF-16 BE", "\xFE\xFF", Utf8ToUtf16Be},
    {"UTF-8", "\xEF\xBB\xBF", [](std::string_view utf8) { return std::string(utf8); }},
};

std::string UnicodeFile(const UnicodeForm& form, std::string_view ansi) {
  // The text goes from code page 932 through UTF-16 and UTF-8 to the form's own encoding. The
  // bytes 8E 9E, for instance, are U+6642: E6 99 82 in UTF-8 and 42 66 in UTF-16 LE, after the
  // mark FF FE.
  return form.mark + form.encode(WideToUtf8(AnsiToWide(ansi)));
}

// With another code page the byte strings below would stand for other characters. This test then
// names the cause of the failures that follow.
TEST(IniFile, RunsWithTheJapaneseCodePage) { EXPECT_EQ(GetACP(), 932u); }

TEST(IniFile, ReadRulesMatchTheProfileFunctions) {
  TempFolder folder;
  int n = 0;
  for (const IniReadCase& c : kIniReadCases) {
    // A name of its own per case: the profile functions cache files.
    const std::wstring path = folder / (L"case" + std::to_wstring(n++) + L".ini");
    WriteBytes(path, c.file);
    // Both readers are held to the value in the table. If this line fails, the case does not state
    // what Windows does; if only the next one fails, TIniFile departs from it.
    EXPECT_EQ(ProfileRead(path, c.section, c.key), c.value) << c.rule;
    EXPECT_EQ(TIniFile(path).Document().Read(c.section, c.key), c.value) << c.rule;
  }
}

TEST(IniFile, ReadRulesOfUnicodeFilesMatchTheProfileFunctions) {
  TempFolder folder;
  // The count runs on over all forms, so no path comes back with another encoding.
  int n = 0;
  for (const UnicodeForm& form : kUnicodeForms) {
    for (const IniReadCase& c : kIniReadCases) {
      const std::wstring path = folder / (L"unicode" + std::to_wstring(n++) + L".ini");
      WriteBytes(path, UnicodeFile(form, c.file));
      const std::wstring section = AnsiToWide(c.section);
      const std::wstring key = AnsiToWide(c.key);
      std::optional<std::string> expected;
      // The table holds ANSI bytes, while the document of a Unicode file is asked, and answers, in
      // UTF-8. A case without a value keeps nullopt.
      if (c.value) expected = WideToUtf8(AnsiToWide(*c.value));
      EXPECT_EQ(ToUtf8(ProfileReadW(path, section, key)), expected) << form.name << ": " << c.rule;
      EXPECT_EQ(TIniFile(path).Document().Read(WideToUtf8(section), WideToUtf8(key)), expected)
          << form.name << ": " << c.rule;
    }
  }
}

TEST(IniFile, MissingFileReadsEmptyAndIsNotCreated) {
  TempFolder folder;
  const TIniFile ini(folder / L"quorvel.ini");
  // A missing file is no error: the document is simply empty. A file that exists but cannot be
  // opened is told apart by an exception, as the next test checks.
  EXPECT_EQ(ini.Document().Bytes(), "");
  EXPECT_TRUE(folder.Files().empty());
}

TEST(IniFile, UnreadableFileThrows) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.ini";
  CreateDirectoryW(path.c_str(), nullptr);
  EXPECT_THROW(TIniFile{path}, IniFileError) << "a folder of that name";
  // The folder has to go before a file can take its name.
  RemoveDirectoryW(path.c_str());

  WriteBytes(path, "[Position]\r\nTop=1\r\n");
  // Share mode 0 makes every other attempt to open the file fail until this handle is closed.
  const HANDLE locked = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  EXPECT_THROW(TIniFile{path}, IniFileError) << "a file another program holds for itself";
  CloseHandle(locked);
  // The same file reads well once the handle is closed, so the lock alone caused the exception.
  EXPECT_EQ(TIniFile(path).Document().Read("Position", "Top"), "1");
}

TEST(IniFile, SaveCreatesTheFile) {
  TempFolder folder;
  TIniFile ini(folder / L"quorvel.ini");
  ini.Document().Write("Position", "Top", "10");
  ASSERT_TRUE(ini.UpdateFile());
  // A new file gets CR LF line ends; the next test shows that a file with bare LF keeps those.
  EXPECT_EQ(ReadBytes(folder / L"quorvel.ini"), "[Position]\r\nTop=10\r\n");
  // The only name in the folder is the settings file's: the save leaves no temporary file.
  EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
}

TEST(IniFile, SaveReplacesTheFileAndKeepsItsOtherBytes) {
  TempFolder folder;
  WriteBytes(folder / L"quorvel.ini", "; mine\n[Position]\nTop=1\n\n[Mine]\nx=y\n");
  TIniFile ini(folder / L"quorvel.ini");
  ini.Document().Write("Position", "Top", "10");
  ini.Document().Write("Position", "Left", "20");
  ASSERT_TRUE(ini.UpdateFile());
  // Top changes in place. Left is new and goes after the section's last key, before the blank
  // line, with the LF that the file uses.
  EXPECT_EQ(ReadBytes(folder / L"quorvel.ini"), "; mine\n[Position]\nTop=10\nLeft=20\n\n[Mine]\nx=y\n");
  EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
  EXPECT_EQ(ProfileRead(folder / L"quorvel.ini", "Position", "Left"), "20");
}

// The file's access list in the security descriptor language, with
// whether it is shut from its folder's; "<none>" when it cannot be read.
std::wstring AccessListOf(const std::wstring& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // The call allocates the descriptor, and the caller frees it with LocalFree.
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return L"<none>";
  }
  wchar_t* text = nullptr;
  ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                       &text, nullptr);
  // The text stays null if the conversion fails; LocalFree accepts null as well.
  std::wstring list = text ? text : L"<none>";
  LocalFree(text);
  LocalFree(descriptor);
  return list;
}

bool SetAccessList(const std::wstring& path, const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr)) {
    return false;
  }
  // The result is kept so that the descriptor can be freed before returning.
  const bool set = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
  LocalFree(descriptor);
  return set;
}

// A save replaces the file by another and keeps what Windows' own replace
// keeps: the attributes and the access list.
TEST(IniFile, SaveKeepsTheFilesAttributesAndAccessList) {
  const struct {
    DWORD attributes;
    const wchar_t* access;  // null: as the folder gives it
  } cases[] = {
      {FILE_ATTRIBUTE_HIDDEN, nullptr},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, nullptr},
      {FILE_ATTRIBUTE_ARCHIVE, L"D:P(A;;FA;;;WD)(A;;FR;;;BU)"},
      {FILE_ATTRIBUTE_NORMAL, L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FRFW;;;BU)"},
  };
  for (const auto& c : cases) {
    // The trace shows the attributes as a number: 2 for hidden, 38 for hidden, system and archive
    // together (2 + 4 + 32).
    SCOPED_TRACE(c.attributes);
    TempFolder folder;
    const std::wstring path = folder / L"quorvel.ini";
    WriteBytes(path, "[Position]\r\nTop=1\r\n");
    const std::wstring folderGives = AccessListOf(path);
    if (c.access) {
      ASSERT_TRUE(SetAccessList(path, c.access));
      // If the file system ignored the new list, the comparison after the save would pass without
      // testing anything.
      ASSERT_NE(AccessListOf(path), folderGives) << "the list did not take";
    }
    // The attributes come after the content, because CREATE_ALWAYS in WriteBytes fails on a hidden
    // or system file.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
    // What the system reports before the save is the reference, not the values asked for, as it
    // may add or drop bits.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const std::wstring access = AccessListOf(path);

    TIniFile ini(path);
    ini.Document().Write("Position", "Top", "10");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(path), "[Position]\r\nTop=10\r\n");
    EXPECT_EQ(GetFileAttributesW(path.c_str()), attributes);
    EXPECT_EQ(AccessListOf(path), access);
    EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
  }
}

// What a save cut short leaves is removed; a save in progress of a process
// that runs (this one) and files of other names stay.
TEST(IniFile, InterruptedSavesAreRemoved) {
  TempFolder folder;
  const std::wstring running = L"quorvel.ini." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  // Each name misses the pattern in one point: another file's name, another ending, an id that is
  // no number, no id at all, or the id of a process that runs.
  const std::vector<std::wstring> kept = {L"other.ini.7.tmp", L"quorvel.ini",   L"quorvel.ini.7.bak",
                                          L"quorvel.ini.x7.tmp", L"quorvel.ini.tmp", running};
  for (const std::wstring& name : kept) WriteBytes(folder / name, "kept");
  // Process ids are multiples of four: none of these runs.
  for (const wchar_t* name : {L"quorvel.ini.7.tmp", L"QUORVEL.INI.4294967295.TMP"}) {
    WriteBytes(folder / name, "[Position]\r\nTop=1\r\n");
  }
  // The second leftover shows that names match whatever their case, and that an id may be as high
  // as 4294967295, the largest 32-bit number.
  RemoveInterruptedSaves(folder / L"quorvel.ini");
  const std::vector<std::wstring> left = folder.Files();
  std::vector<std::wstring> expected = kept;
  // The lists are compared in order, and the place of the running process's file depends on its
  // id: 1234 sorts before the names with 7, 8000 after them.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST(IniFile, ReadOnlyFileIsRefusedAndLeftAlone) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.ini";
  WriteBytes(path, "[Position]\r\nTop=1\r\n");
  // Set only after the content is written, since WriteBytes could not open a read-only file.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  TIniFile ini(path);
  ini.Document().Write("Position", "Top", "10");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(ReadBytes(path), "[Position]\r\nTop=1\r\n");
  // The refused save leaves no temporary file beside the old one either.
  EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"quorvel.ini"});
}

// Wine runs as root here, which writes in any folder whatever its unix
// permissions; /sys refuses new files even to root. On Windows the path does
// not exist, which refuses the save just as well.
TEST(IniFile, FolderThatRefusesNewFilesIsRefused) {
  const std::wstring path = L"Z:\\sys\\quorvel.ini";
  // The file does not exist, so opening it does not throw; only the save can fail.
  TIniFile ini(path);
  ini.Document().Write("Position", "Top", "10");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(IniFile, SettingsFileNameIsTheExesWithIni) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring expected = exe;
  // Everything from the last dot on is replaced, so tests.exe becomes tests.ini in the same
  // folder.
  expected.replace(expected.rfind(L'.'), std::wstring::npos, L".ini");
  EXPECT_EQ(SettingsFileName(), expected);
}

TEST(AnsiText, ConvertsWithTheSystemCodePage) {
  EXPECT_EQ(AnsiToWide("\x8E\x9E\x95\xF1"), L"時報");
  // Six characters take two bytes each and the space takes one, 13 bytes in all.
  EXPECT_EQ(WideToAnsi(L"ＭＳ ゴシック"), "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
  EXPECT_EQ(WideToAnsi(L""), "");
}

// Load with no file, save, and what the profile functions read back.
TEST(IniFile, SavedSettingsReadBackThroughTheProfileFunctions) {
  TempFolder folder;
  const LocaleData locale = JapaneseLocale();
  // The clock stands at 7:05:09, which is what AlarmTime1 holds below: an alarm time missing from
  // the file is taken from the clock.
  const FixedClock clock{EncodeDate(2024, 3, 15) + EncodeTime(7, 5, 9, 0)};
  const AnsiText ansi;
  const SettingsContext context{locale, clock, ansi};

  TIniFile ini(folder / L"quorvel.ini");
  ClockSettings settings;
  WindowPlacement placement{30, 40, 200, 200};
  ReadClockSettings(ini.Document(), settings, placement, context);
  // The array counts from 0 and the keys from 1, so this is AlarmTime3.
  settings.AlarmTime[2] = EncodeTime(13, 0, 0, 0);
  WriteClockSettings(ini.Document(), settings, placement, context);
  ASSERT_TRUE(ini.UpdateFile());

  const std::wstring path = folder / L"quorvel.ini";
  EXPECT_EQ(ProfileRead(path, "\x8E\x9E\x95\xF1", "012Zihou"), "1");
  EXPECT_EQ(ProfileRead(path, "Other", "\x8E\xE8\x91\x4F"), "1");
  EXPECT_EQ(ProfileRead(path, "Font", "TimeFontName"), WideToAnsi(L"ＭＳ ゴシック"));
  // The value is 0.35 in single precision, written with 15 digits.
  EXPECT_EQ(ProfileRead(path, "Size", "SmallLength"), "0.349999994039536");
  EXPECT_EQ(ProfileRead(path, "Alarm", "AlarmTime1"), "7:05:09");
  EXPECT_EQ(ProfileRead(path, "Alarm", "AlarmTime3"), "13:00:00");
  EXPECT_EQ(ProfileRead(path, "Position", "Left"), "40");
}

// The [section] and key=value lines of a file written by the program.
std::vector<std::pair<std::string, std::string>> KeysOf(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find("\r\n", at);
    // A last line without a line end runs to the end of the file; the step of two then goes past
    // the end and stops the loop.
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(at, end - at);
    at = end + 2;
    if (!line.empty() && line.front() == '[') {
      // Drops both brackets, so the seven characters of [Other] give the five of Other. Lines with
      // neither a bracket in front nor an equals sign, such as blank ones, are skipped.
      section = line.substr(1, line.size() - 2);
    } else if (const size_t eq = line.find('='); eq != std::string::npos) {
      keys.emplace_back(section, line.substr(0, eq));
    }
  }
  return keys;
}

// Settings saved into a Unicode file read, through the Unicode profile
// functions, as the same settings saved into an ANSI file read through the
// ANSI ones.
TEST(IniFile, SavedUnicodeFilesReadTheSameThroughTheProfileFunctions) {
  TempFolder folder;
  const LocaleData locale = JapaneseLocale();
  const FixedClock clock{EncodeDate(2024, 3, 15) + EncodeTime(7, 5, 9, 0)};
  const AnsiText ansi;
  const SettingsContext context{locale, clock, ansi};
  // Written by hand: a comment, the chime section and the key 手前.
  const std::string handWritten =
      "; \x90\xDD\x92\xE8\r\n[Other]\r\n\x8E\xE8\x91\x4F=0\r\n[\x8E\x9E\x95\xF1]\r\n01Zihou=0\r\n";

  auto save = [&](const std::wstring& path, const std::string& bytes) {
    WriteBytes(path, bytes);
    TIniFile ini(path);
    ClockSettings settings;
    WindowPlacement placement{30, 40, 200, 200};
    // The values in the file win over the defaults: the key 手前 is 0 there and has to stay 0, while
    // a save without a file writes 1.
    ReadClockSettings(ini.Document(), settings, placement, context);
    // The settings hold ANSI bytes even when the file is Unicode, so the save has to convert them.
    // The bytes 89 B9 are 音.
    settings.WaveFileName[1] = "C:\\\x89\xB9.wav";
    WriteClockSettings(ini.Document(), settings, placement, context);
    ASSERT_TRUE(ini.UpdateFile());
  };
  const std::wstring ansiPath = folder / L"ansi.ini";
  save(ansiPath, handWritten);
  const std::vector<std::pair<std::string, std::string>> keys = KeysOf(ReadBytes(ansiPath));
  // The count makes sure that the loop below compares the whole file and not an empty or shortened
  // list.
  ASSERT_EQ(keys.size(), 65u);

  for (const UnicodeForm& form : kUnicodeForms) {
    SCOPED_TRACE(form.name);
    const std::wstring path = folder / AnsiToWide(std::string(form.name) + ".ini");
    save(path, UnicodeFile(form, handWritten));
    const std::string saved = ReadBytes(path);
    // The save keeps the file's encoding, beginning with its mark.
    EXPECT_EQ(saved.substr(0, form.mark.size()), form.mark);
    for (const auto& [section, key] : keys) {
      const std::optional<std::string> expected = ProfileRead(ansiPath, section.c_str(), key.c_str());
      const std::optional<std::wstring> read = ProfileReadW(path, AnsiToWide(section), AnsiToWide(key));
      // This has to stop the test on failure, as the next line dereferences the value.
      ASSERT_TRUE(read) << section << "/" << key;
      EXPECT_EQ(WideToAnsi(*read), expected) << section << "/" << key;
    }
    // These values are spelled out, so an error that both files share does not go unnoticed.
    EXPECT_EQ(ProfileReadW(path, L"Other", L"手前"), L"0");
    EXPECT_EQ(ProfileReadW(path, L"Font", L"TimeFontName"), L"ＭＳ ゴシック");
    EXPECT_EQ(ProfileReadW(path, L"Alarm", L"WaveFileName2"), L"C:\\音.wav");
  }
}

}  // namespace
