/*
 * Checks how clock settings are read from text and written back, down to the exact bytes. The
 * first tests call the integer and single-precision text functions directly. The later ones go
 * through Codec, which loads a settings file held in a string and saves to another string, using a
 * locale, clock and code page that the test sets. Expected files are spelled out in full or built
 * by DefaultFile, so the order of sections and keys, the line ends and the number formats are all
 * part of what is compared. A change to a default value or to the layout therefore needs the same
 * change here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/DateTime.h"
#include "base/UnicodeText.h"
#include "settings/SettingValues.h"
#include "settings/SettingsCodec.h"

namespace {

// The Japanese names the settings file holds, in Shift-JIS, UTF-8 and wide.
struct JapaneseName {
  std::string_view shiftJis;
  std::string_view utf8;
  std::wstring_view wide;
};
// Each row must spell one name three ways, as both conversions and WithShiftJisNames rely on the
// columns matching. A hex escape takes in every hex digit that follows it, so a plain letter from
// A to F right after one would become part of that escape.
const JapaneseName kJapaneseNames[] = {
    {"\x8E\x9E\x95\xF1", "時報", L"時報"},
    {"\x8E\xE8\x91\x4F", "手前", L"手前"},
    {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", "ＭＳ ゴシック", L"ＭＳ ゴシック"},
};

// The Japanese names as whole texts, any other byte as the character of
// that number: enough for the names and ASCII values.
class TestAnsiCodec : public AnsiCodec {
 public:
  std::wstring ToWide(std::string_view ansi) const override {
    // Only a text that equals a name as a whole is converted as Japanese. The four bytes of the
    // first name give two wide characters, but the same bytes inside a longer text give four, one
    // for each byte.
    for (const JapaneseName& name : kJapaneseNames) {
      if (ansi == name.shiftJis) return std::wstring(name.wide);
    }
    std::wstring wide;
    // The step through unsigned char keeps bytes from 0x80 up positive. Where char is signed, 0x8E
    // would otherwise widen to a large or negative value instead of 0x8E, and ToAnsi would turn it
    // into a question mark.
    for (char c : ansi) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
  }
  std::string ToAnsi(std::wstring_view wide) const override {
    for (const JapaneseName& name : kJapaneseNames) {
      if (wide == name.wide) return std::string(name.shiftJis);
    }
    std::string ansi;
    // Undoes the byte-by-byte widening in ToWide. A character from 0x100 up that is not part of a
    // whole name has no byte here and becomes a question mark.
    for (wchar_t c : wide) ansi += c < 0x100 ? static_cast<char>(c) : '?';
    return ansi;
  }
};

// UTF-8 text with its Japanese names in Shift-JIS.
std::string WithShiftJisNames(std::string text) {
  for (const JapaneseName& name : kJapaneseNames) {
    // Each search starts where the last replacement ended, so a name that occurs several times is
    // replaced everywhere and bytes already written are not looked at again.
    for (size_t at = text.find(name.utf8); at != std::string::npos; at = text.find(name.utf8, at)) {
      text.replace(at, name.utf8.size(), name.shiftJis);
      // Moves on by the new length, not the old one. The first name shrinks from six bytes to
      // four, so moving on by six could jump past the start of a name that follows directly.
      at += name.shiftJis.size();
    }
  }
  return text;
}

// A set moment that moves on by `step` days each time it is asked.
class SteppingClock : public ClockSource {
 public:
  SteppingClock(double start, double step) : now_(start), step_(step) {}
  // Returns the moment as it was before the step, so the first call gives the start itself. With a
  // step of one second the calls give start, start plus one second, start plus two.
  double Now() const override {
    const double now = now_;
    now_ += step_;
    return now;
  }

 private:
  // Mutable because Now is const yet has to move the time on. The result depends on how many times
  // the clock has been asked, which one of the tests uses to count the calls.
  mutable double now_;
  double step_;
};

// The moment is a number of days, with the time of day as its fraction. Its time part, 7:05:09, is
// what the expected files show for an alarm without a readable time.
const double kLoadMoment = EncodeDate(2024, 3, 15) + EncodeTime(7, 5, 9, 0);
// One second as a fraction of a day, the unit in which SteppingClock counts.
const double kSecond = 1.0 / 86400;

struct Codec {
  LocaleData locale = JapaneseLocale();
  // A step of zero makes the clock stand still, so each time taken during a load is the same and
  // the saved text can be predicted. A test that needs a moving clock assigns another one before
  // it loads.
  SteppingClock clock{kLoadMoment, 0};
  TestAnsiCodec ansi;
  // Built anew for each load and save, so a test may change the locale or the clock between two
  // calls and the next call uses the new one.
  SettingsContext Context() const { return {locale, clock, ansi}; }

  // The placement is both input and output: values the file does not give stay as the caller set
  // them, while the settings start from a fresh object on each call.
  ClockSettings Load(const std::string& file, WindowPlacement& placement) const {
    ClockSettings settings;
    ReadClockSettings(IniDocument(file), settings, placement, Context());
    return settings;
  }
  // For tests that look only at the settings; the placement that was read is dropped.
  ClockSettings Load(const std::string& file) const {
    WindowPlacement placement;
    return Load(file, placement);
  }
  // The file argument is the text to be updated, and its unknown keys and comments stay in the
  // result. Left empty, the result is a file built from nothing but the settings and the
  // placement.
  std::string Save(const ClockSettings& settings, const WindowPlacement& placement,
                   std::string file = {}) const {
    IniDocument ini(std::move(file));
    WriteClockSettings(ini, settings, placement, Context());
    return ini.Bytes();
  }
};

// Hexadecimal covers all 32 bits, so $FFFFFFFF is -1, while decimal must fit a signed 32-bit
// integer and 2147483648 is refused. A sign may stand before a prefix, as in -$10 for -16. Leading
// spaces are accepted, trailing ones are not.
TEST(IntegerText, ParsesDecimalAndPrefixedHexadecimal) {
  const struct {
    const char* text;
    // Empty where the text must be refused, which differs from a text that reads as 0.
    std::optional<int32_t> value;
  } cases[] = {
      {"255", 255},         {"-5", -5},          {"+7", 7},
      {"0xFF", 255},        {"0XfF", 255},       {"$FF", 255},
      {"$ff", 255},         {"x1f", 31},         {"X1F", 31},
      {"0X1F", 31},         {"-$10", -16},       {"$FFFFFFFF", -1},
      {"  7", 7},           {"0", 0},            {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"$100000000", std::nullopt}, {"12abc", std::nullopt},
      {"", std::nullopt},   {"  7 ", std::nullopt}, {"0x", std::nullopt},
      {"$", std::nullopt},  {"-", std::nullopt}, {"1.5", std::nullopt},
      {"0xG", std::nullopt}, {"--1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIntegerText(c.text), c.value) << c.text;
}

// The single is widened to a double before it is rounded to 15 significant digits, so 0.35f shows
// its stored value 0.34999999403953... as 0.349999994039536. Trailing zeros are dropped, giving
// 100 and -2.25. Very small and very large values take an exponent: 0.0001f is stored just below
// 0.0001 and so becomes 9.99999974737875E-5.
TEST(SingleText, WrittenWidenedWithFifteenDigits) {
  const struct {
    float value;
    const wchar_t* separator;
    const wchar_t* text;
  } cases[] = {
      {0.35f, L".", L"0.349999994039536"},  {0.05f, L".", L"0.0500000007450581"},
      {0.5f, L".", L"0.5"},                 {0.03f, L".", L"0.0299999993294477"},
      {0.015f, L".", L"0.0149999996647239"}, {100.0f, L".", L"100"},
      {-2.25f, L".", L"-2.25"},             {0.0f, L".", L"0"},
      {0.5f, L",", L"0,5"},                 {1e-5f, L".", L"9.99999974737875E-6"},
      {1e20f, L".", L"1.00000002004088E20"}, {0.0001f, L".", L"9.99999974737875E-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSingleText(c.value, c.separator), c.text) << c.text;
}

// Spaces on both sides are accepted here, unlike in integers. Digits may be missing on one side of
// the separator but not on both, and the other locale's separator makes the text unreadable. 1e39
// would fit a double but is beyond the range of a single, so it is refused, as are the words for
// infinity and not-a-number.
TEST(SingleText, ParsedWithTheLocalesSeparator) {
  const struct {
    const wchar_t* text;
    const wchar_t* separator;
    std::optional<float> value;
  } cases[] = {
      {L"0.349999994039536", L".", 0.35f}, {L"0.5", L".", 0.5f},   {L" -0.25 ", L".", -0.25f},
      {L".5", L".", 0.5f},                 {L"5.", L".", 5.0f},    {L"1e-2", L".", 0.01f},
      {L"2.5E+1", L".", 25.0f},            {L"0,25", L",", 0.25f}, {L"0.25", L",", std::nullopt},
      {L"1,5", L".", std::nullopt},        {L"", L".", std::nullopt}, {L".", L".", std::nullopt},
      {L"1e", L".", std::nullopt},         {L"abc", L".", std::nullopt},
      {L"0.5x", L".", std::nullopt},       {L"1e39", L".", std::nullopt},
      {L"INF", L".", std::nullopt},        {L"NAN", L".", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSingleText(c.text, c.separator), c.value) << c.text;
}

// Nine significant digits are enough to identify a single, so the 15 written ones must give back
// the same value and the comparison needs no tolerance. The list includes a value near the upper
// limit and the smallest normal single, where overflow or loss of precision would show first.
TEST(SingleText, EveryWrittenSingleReadsBackExactly) {
  for (float value : {0.35f, 0.05f, 0.03f, 0.015f, 1e-7f, 3.4e38f, 1.17549435e-38f, 123456.789f}) {
    EXPECT_EQ(ParseSingleText(FormatSingleText(value, L"."), L"."), value) << value;
  }
}

// Sections and keys of a file written by one save, with the defaults.
std::string DefaultFile(const char* top, const char* left, const char* alarmTimes[5]) {
  // Only the position and the alarm times vary. The client size is fixed at 200 by 200, so a
  // caller has to save a placement of that size. The names are in Shift-JIS bytes, as in a file
  // without a byte-order mark.
  std::string file = std::string("[Position]\r\nTop=") + top + "\r\nLeft=" + left +
                     "\r\n"
                     "[Size]\r\nClientWidth=200\r\nClientHeight=200\r\nSmallLength=0.349999994039536\r\n"
                     "SmallWidth=0.0500000007450581\r\nLargeLength=0.5\r\nLargeWidth=0.0299999993294477\r\n"
                     "ByouSize=0.0149999996647239\r\nLargeBackLength=30\r\nSmallBackLength=30\r\n"
                     "[Color]\r\nColor1=16776960\r\nColor2=32768\r\nColor3=255\r\nColor4=65535\r\n"
                     "Color5=65280\r\nMessageColor=255\r\nKageColor=0\r\n"
                     "[BackColor]\r\nBackColorEnabled=0\r\nBackColor=65280\r\n"
                     "[Font]\r\n"
                     "TimeFontName=\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E\r\n"
                     "TimeFontSize=12\r\nTimeFontColor=255\r\n"
                     "DateFontName=\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E\r\n"
                     "DateFontSize=12\r\nDateFontColor=16711680\r\n"
                     "[Visible]\r\nSmall=1\r\nLarge=1\r\nRinkakuVisible=1\r\nZikanVisible=1\r\n"
                     "DateClear=1\r\nByouVisible=1\r\nDateVisible=1\r\n"
                     "[Tray]\r\nTray=0\r\n"
                     "[Other]\r\nActionGroup=0\r\nMove=0\r\n\x8E\xE8\x91\x4F=1\r\n"
                     "[Exit]\r\nExitwindows=0\r\nExitPatern=0\r\nExitMessage=0\r\n"
                     "[\x8E\x9E\x95\xF1]\r\n012Zihou=1\r\n012ZihouMsg=1\r\n01Zihou=1\r\n"
                     "01ZihouMsg=1\r\n30Zihou=1\r\n30ZihouMsg=1\r\n"
                     "ZihouWave1=\r\nZihouWave2=\r\nZihouWave3=\r\n"
                     "[Alarm]\r\n";
  // The parameter is really a pointer, so the compiler does not check the array's length and the
  // caller must supply five texts.
  for (int i = 0; i < 5; ++i) {
    // Keys count from 1 and the array from 0, so alarmTimes[0] lands in AlarmTime1.
    const std::string n = std::to_string(i + 1);
    file += "AlarmEnable" + n + "=0\r\nAlarmTime" + n + "=" + alarmTimes[i] + "\r\nWaveFileName" + n +
            "=\r\n";
  }
  // This key closes the alarm section and with it the default file, so a test can append a further
  // section to the result.
  return file + "TextMessage=0\r\n";
}

TEST(SettingsFile, NoFileGivesTheDefaultsAndOneSaveTheFullLayout) {
  Codec codec;
  // The file is empty, so this position has to come through the load unchanged and appear in the
  // saved text.
  WindowPlacement placement{120, 340, 200, 200};
  const ClockSettings settings = codec.Load("", placement);

  EXPECT_EQ(placement.Top, 120);
  EXPECT_EQ(placement.Left, 340);
  EXPECT_EQ(settings.Color1, 0xFFFF00u);
  EXPECT_EQ(settings.TimeFontName, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
  EXPECT_EQ(settings.SmallLength, 0.35f);
  EXPECT_TRUE(settings.Temae);
  // The default is the time of day alone, without the date part of the load moment.
  EXPECT_DOUBLE_EQ(settings.AlarmTime[4], TimeOf(kLoadMoment));

  const char* times[5] = {"7:05:09", "7:05:09", "7:05:09", "7:05:09", "7:05:09"};
  EXPECT_EQ(codec.Save(settings, placement), DefaultFile("120", "340", times));
}

// The clock moves on one second per call, so the times from 7:05:09 to 7:05:13 show that it is
// asked once for each alarm, in alarm order, and not before the first. Any extra call during the
// load would shift the expected texts.
TEST(SettingsFile, EachAlarmTimeDefaultIsTakenWhenItsKeyIsRead) {
  Codec codec;
  codec.clock = SteppingClock(kLoadMoment, kSecond);
  WindowPlacement placement{-5, 0, 200, 200};
  const ClockSettings settings = codec.Load("", placement);
  const char* times[5] = {"7:05:09", "7:05:10", "7:05:11", "7:05:12", "7:05:13"};
  EXPECT_EQ(codec.Save(settings, placement), DefaultFile("-5", "0", times));
}

// One key in a file of its own; the field it lands in.
template <class T>
struct FieldCase {
  const char* file;
  T expected;
};

// Smooth edges: off unless the file says 1 (or any other integer but 0);
// written, at the end of the file, only when on.
TEST(SettingsFile, SmoothEdgesAreWrittenOnlyWhenOn) {
  // The word in the last row is no integer, so it gives the default, which is off.
  const FieldCase<bool> cases[] = {
      {"", false},
      {"[Desktop]\nSmoothEdges=1\n", true},
      {"[Desktop]\nSmoothEdges=0\n", false},
      {"[Desktop]\nSmoothEdges=yes\n", false},
  };
  Codec codec;
  for (const auto& c : cases) EXPECT_EQ(codec.Load(c.file).SmoothEdges, c.expected) << c.file;

  WindowPlacement placement{120, 340, 200, 200};
  ClockSettings settings = codec.Load("", placement);
  const char* times[5] = {"7:05:09", "7:05:09", "7:05:09", "7:05:09", "7:05:09"};
  settings.SmoothEdges = true;
  EXPECT_EQ(codec.Save(settings, placement), DefaultFile("120", "340", times) + "[Desktop]\r\nSmoothEdges=1\r\n");
  settings.SmoothEdges = false;
  // This save starts from an empty text rather than from the file saved just before, so there is
  // no old key to overwrite and the section is absent.
  EXPECT_EQ(codec.Save(settings, placement), DefaultFile("120", "340", times));
}

// A negative number keeps its 32 bits, so -5 becomes 0xFFFFFFFB. Spaces around a bare value are
// dropped before it is parsed, so "  7 " gives 7. Quotes are removed but the spaces inside them
// stay, and the trailing one makes that value unreadable, which gives the default 0xFFFF00.
// Section and key names match in any case.
TEST(SettingsFile, IntegersAndColoursFallBackToTheirDefaults) {
  const FieldCase<Color> cases[] = {
      {"[Color]\nColor1=0xFF\n", 255},        {"[Color]\nColor1=$FF\n", 255},
      {"[Color]\nColor1=x1f\n", 31},          {"[Color]\nColor1=0X1F\n", 31},
      {"[Color]\nColor1=-5\n", 0xFFFFFFFBu},  {"[Color]\nColor1=12abc\n", 0xFFFF00},
      {"[Color]\nColor1=\n", 0xFFFF00},       {"[Color]\nColor1=  7 \n", 7},
      {"[Color]\nColor1=\"  7 \"\n", 0xFFFF00}, {"[Color]\nColor1=\"42\"\n", 42},
      {"[color]\ncolor1=$0000FF\n", 255},
  };
  Codec codec;
  for (const auto& c : cases) EXPECT_EQ(codec.Load(c.file).Color1, c.expected) << c.file;
}

TEST(SettingsFile, BoolsAreIntegers) {
  const FieldCase<bool> cases[] = {
      {"[Tray]\nTray=2\n", true},  {"[Tray]\nTray=-1\n", true}, {"[Tray]\nTray=$0\n", false},
      {"[Tray]\nTray=yes\n", false},
  };
  Codec codec;
  for (const auto& c : cases) EXPECT_EQ(codec.Load(c.file).TrayMode, c.expected) << c.file;
  // An unreadable value gives the default of its own key, not simply false: Small is on by
  // default, while Tray above is off.
  EXPECT_TRUE(codec.Load("[Visible]\nSmall=yes\n").SmallVisible);
  EXPECT_FALSE(codec.Load("[Visible]\nSmall=0\n").SmallVisible);
}

// The desktop keys: a snooze outside 0 to 60 minutes is unreadable; a
// zone's name is kept as it is, known to Windows or not; both are written
// only when set.
TEST(SettingsFile, DesktopKeysReadTheirRangeAndAreWrittenOnlyWhenSet) {
  // Both ends of the range are allowed. A value beyond it is not moved to the nearest limit: 61
  // gives 0, not 60.
  const FieldCase<int> snoozes[] = {
      {"[Desktop]\nSnooze=5\n", 5},   {"[Desktop]\nSnooze=60\n", 60}, {"[Desktop]\nSnooze=0\n", 0},
      {"[Desktop]\nSnooze=61\n", 0},  {"[Desktop]\nSnooze=-1\n", 0}, {"[Desktop]\nSnooze=ten\n", 0},
  };
  Codec codec;
  for (const auto& c : snoozes) EXPECT_EQ(codec.Load(c.file).Snooze, c.expected) << c.file;
  EXPECT_EQ(codec.Load("[Desktop]\nTimeZone=No Such Zone\n").TimeZone, "No Such Zone");

  WindowPlacement placement{0, 0, 200, 200};
  ClockSettings settings = codec.Load("", placement);
  // Without a value to write, even the section's heading must be missing.
  EXPECT_EQ(codec.Save(settings, placement).find("[Desktop]"), std::string::npos);
  settings.TimeZone = "GMT Standard Time";
  settings.Snooze = 10;
  const std::string file = codec.Save(settings, placement);
  // Searching for heading and keys as one text also fixes their order, with nothing in between.
  EXPECT_NE(file.find("[Desktop]\r\nTimeZone=GMT Standard Time\r\nSnooze=10\r\n"), std::string::npos);
  const ClockSettings loaded = codec.Load(file, placement);
  EXPECT_EQ(loaded.TimeZone, "GMT Standard Time");
  EXPECT_EQ(loaded.Snooze, 10);
}

TEST(SettingsFile, SinglesUseTheLocalesSeparator) {
  Codec codec;
  EXPECT_EQ(codec.Load("[Size]\nSmallLength=0.25\n").SmallLength, 0.25f);
  EXPECT_EQ(codec.Load("[Size]\nSmallLength=abc\n").SmallLength, 0.35f);
  // From here on the comma is the only separator, so the text 0.25 that was read above now falls
  // back to the default of 0.35.
  codec.locale.decimalSeparator = L",";
  EXPECT_EQ(codec.Load("[Size]\nSmallLength=0,25\n").SmallLength, 0.25f);
  EXPECT_EQ(codec.Load("[Size]\nSmallLength=0.25\n").SmallLength, 0.35f);
}

TEST(SettingsFile, TimesThatAreNotTimesGiveTheTimeOfTheLoad) {
  const FieldCase<double> cases[] = {
      {"[Alarm]\nAlarmTime1=6:30:00\n", EncodeTime(6, 30, 0, 0)},
      {"[Alarm]\nAlarmTime1=23:59\n", EncodeTime(23, 59, 0, 0)},
      {"[Alarm]\nAlarmTime1=noon\n", TimeOf(kLoadMoment)},
      {"[Alarm]\nAlarmTime1=\n", TimeOf(kLoadMoment)},
      {"[Alarm]\nAlarmTime1=25:00:00\n", TimeOf(kLoadMoment)},
  };
  Codec codec;
  // Times are fractions of a day, so the tolerance of 1e-9 is less than a tenth of a millisecond.
  // It allows for rounding but not for a wrong second.
  for (const auto& c : cases) EXPECT_NEAR(codec.Load(c.file).AlarmTime[0], c.expected, 1e-9) << c.file;
}

// An alarm goes off only at a time someone chose: one whose time cannot be
// read loads disarmed and is saved so.
TEST(SettingsFile, AnArmedAlarmWithoutATimeIsNotArmed) {
  const struct {
    const char* time;  // nullptr: no AlarmTime3 key
    bool armed;
    double expected;
  } cases[] = {
      {"6:30:00", true, EncodeTime(6, 30, 0, 0)},
      {"23:59", true, EncodeTime(23, 59, 0, 0)},
      {"25:61:99", false, TimeOf(kLoadMoment)},
      {"abc", false, TimeOf(kLoadMoment)},
      {"", false, TimeOf(kLoadMoment)},
      {nullptr, false, TimeOf(kLoadMoment)},
  };
  Codec codec;
  for (const auto& c : cases) {
    // Alarm 2 is armed with a readable time and serves as the control: disarming alarm 3 must not
    // touch it. Alarm 3 has index 2 in the arrays.
    std::string file = "[Alarm]\r\nAlarmEnable2=1\r\nAlarmTime2=7:00:00\r\nAlarmEnable3=1\r\n";
    // A null time leaves the key out, while an empty text writes the key without a value. Both
    // must disarm the alarm.
    if (c.time) file += std::string("AlarmTime3=") + c.time + "\r\n";
    const std::string label = c.time ? c.time : "no key";
    const ClockSettings settings = codec.Load(file);
    EXPECT_EQ(settings.AlarmEnable[2], c.armed) << label;
    EXPECT_NEAR(settings.AlarmTime[2], c.expected, 1e-9) << label;
    EXPECT_TRUE(settings.AlarmEnable[1]) << label << ": another alarm keeps its own";
    // Saves over the text that was loaded, so the armed flag already in it has to be overwritten
    // with 0 and would not merely be left out.
    const std::string saved = codec.Save(settings, WindowPlacement{}, file);
    EXPECT_NE(saved.find(c.armed ? "AlarmEnable3=1\r\n" : "AlarmEnable3=0\r\n"), std::string::npos)
        << label;
  }
}

// An empty text is a value in its own right and does not bring back the default, unlike an empty
// number. A text that is too long loses its end: of 3000 characters the first 2047 remain.
TEST(SettingsFile, TextsKeepEmptyValuesAndAreCut) {
  Codec codec;
  EXPECT_EQ(codec.Load("[Font]\nTimeFontName=\n").TimeFontName, "");
  EXPECT_EQ(codec.Load("[Font]\nTimeFontName=Arial\n").TimeFontName, "Arial");
  EXPECT_EQ(codec.Load("[Alarm]\nWaveFileName3=" + std::string(3000, 'w') + "\n").WaveFileName[2],
            std::string(2047, 'w'));
}

// A file with a byte-order mark loads and saves as the same file without
// one does, and stays in its own encoding: its first section is found,
// none gets a second copy, new lines end as the file's lines do.
TEST(SettingsFile, UnicodeFilesLoadAndSaveInTheirOwnEncoding) {
  const std::string crlf =
      "[Position]\r\nTop=5\r\nLeft=7\r\n[Other]\r\n手前=0\r\n[時報]\r\n01Zihou=0\r\n"
      "[Font]\r\nDateFontName=ＭＳ ゴシック\r\n[Alarm]\r\nAlarmEnable1=1\r\nAlarmTime1=6:30:00\r\n";
  std::string lf = crlf;
  // The position is not moved on after an erase, because the next character has slid into it.
  for (size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r', at)) lf.erase(at, 1);
  const struct {
    const char* rule;
    // Given in the bytes of its own encoding, so it is put before the encoded text and never
    // passed through encode itself.
    std::string mark;
    std::string text;  // UTF-8
    // Plain function pointers; the lambdas in the UTF-8 row capture nothing and so convert to
    // them. They return the text as it is, because it is UTF-8 already.
    std::string (*encode)(std::string_view);
    std::string (*decode)(std::string_view);
  } cases[] = {
      {"UTF-8, CR LF", "\xEF\xBB\xBF", crlf, [](std::string_view t) { return std::string(t); },
       [](std::string_view t) { return std::string(t); }},
      {"UTF-16 LE, LF", "\xFF\xFE", lf, Utf8ToUtf16Le, Utf16LeToUtf8},
      {"UTF-16 BE, CR LF", "\xFE\xFF", crlf, Utf8ToUtf16Be, Utf16BeToUtf8},
  };
  Codec codec;
  for (const auto& c : cases) {
    WindowPlacement placement{0, 0, 200, 200};
    const std::string file = c.mark + c.encode(c.text);
    const ClockSettings settings = codec.Load(file, placement);
    EXPECT_EQ(placement.Top, 5) << c.rule << ": the first section";
    EXPECT_FALSE(settings.Temae) << c.rule;
    EXPECT_FALSE(settings.Zihou01) << c.rule;
    EXPECT_TRUE(settings.AlarmEnable[0]) << c.rule;
    EXPECT_NEAR(settings.AlarmTime[0], EncodeTime(6, 30, 0, 0), 1e-9) << c.rule;
    // In memory the name is in Shift-JIS whatever the encoding of the file it came from.
    EXPECT_EQ(settings.DateFontName, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E") << c.rule;

    const std::string saved = codec.Save(settings, placement, file);
    // Stops the test on a mismatch, because the decoding below skips as many bytes as the mark has
    // and would otherwise start at the wrong place.
    ASSERT_EQ(saved.substr(0, c.mark.size()), c.mark) << c.rule;
    const std::string text = c.decode(std::string_view(saved).substr(c.mark.size()));
    EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text) << c.rule << ": no Shift-JIS among the Unicode";

    WindowPlacement ansiPlacement{0, 0, 200, 200};
    // The same file without a mark and with its names in Shift-JIS; what it gives on saving is the
    // measure for the Unicode result.
    const std::string ansiFile = WithShiftJisNames(c.text);
    // Save takes the placement by reference and reads it only after the load has filled it, so
    // using it twice in one expression does not depend on the order of the arguments.
    const std::string ansiSaved = codec.Save(codec.Load(ansiFile, ansiPlacement), ansiPlacement, ansiFile);
    EXPECT_EQ(WithShiftJisNames(text), ansiSaved) << c.rule;
  }
}

TEST(SettingsFile, EverySettingSurvivesASaveAndALoad) {
  Codec codec;
  // English times with a decimal comma, a mix that shows the two parts of the locale are used
  // independently of each other.
  codec.locale = EnglishLocale();
  codec.locale.decimalSeparator = L",";
  ClockSettings settings;
  settings.Color1 = 0x123456;
  // All 32 bits are set, so this colour has to survive being kept as the text of a signed integer.
  settings.KageColor = 0xFFFFFFFF;
  settings.TimeFontName = "Arial";
  settings.DateFontSize = -3;
  settings.SmallLength = 0.123456f;
  settings.ByouSize = 1e-6f;
  settings.AlarmAction = 2;
  settings.ExitPattern = 1;
  settings.Zihou30Msg = true;
  settings.AlarmEnable[3] = true;
  // The milliseconds are zero because the text of a time ends at the seconds, and a fraction would
  // be lost on the way.
  settings.AlarmTime[3] = EncodeTime(13, 45, 30, 0);
  settings.WaveFileName[4] = "C:\\Windows\\Media\\chimes.wav";
  settings.TrayMode = true;
  settings.MessageColor = 0xABCDEF;
  const WindowPlacement placement{-100, 2000, 640, 480};

  const std::string file = codec.Save(settings, placement);
  EXPECT_NE(file.find("AlarmTime4=1:45:30 PM\r\n"), std::string::npos);
  // Only the start of the number is compared: the stored value of 0.123456f is slightly larger,
  // which is where the final 1 comes from, and more digits follow.
  EXPECT_NE(file.find("SmallLength=0,123456001"), std::string::npos);

  WindowPlacement loadedPlacement;
  const ClockSettings loaded = codec.Load(file, loadedPlacement);
  EXPECT_EQ(loaded.SmallLength, settings.SmallLength);
  EXPECT_EQ(loaded.KageColor, settings.KageColor);
  EXPECT_NEAR(loaded.AlarmTime[3], settings.AlarmTime[3], 1e-9);
  EXPECT_EQ(loadedPlacement.Left, 2000);
  // A second save must give the same bytes, which also covers the settings that are not compared
  // one by one above.
  EXPECT_EQ(codec.Save(loaded, loadedPlacement), file);
}

// The desktop features: written only away from their default, or when the
// file already holds the key, so that turning one off sticks.
TEST(SettingsFile, DesktopKeysAreWrittenAwayFromTheirDefaultOrWhereTheFileHasThem) {
  struct Case {
    bool clickThrough;
    bool fullScreenHide;
    // Used twice: loaded first, then passed to the save as the text to update, so a key it holds
    // is written even at its default.
    const char* file;
    const char* desktopPart;  // the saved file's section [Desktop]; empty: none
  };
  const Case cases[] = {
      {false, false, "", ""},
      {true, false, "", "[Desktop]\r\nClickThrough=1\r\n"},
      {true, true, "", "[Desktop]\r\nClickThrough=1\r\nFullScreenHide=1\r\n"},
      {false, false, "[Desktop]\r\nClickThrough=1\r\n", "[Desktop]\r\nClickThrough=0\r\n"},
      {false, true, "[Desktop]\r\nClickThrough=1\r\n",
       "[Desktop]\r\nClickThrough=0\r\nFullScreenHide=1\r\n"},
  };
  Codec codec;
  const WindowPlacement placement{0, 0, 200, 200};
  for (const Case& c : cases) {
    ClockSettings settings = codec.Load(c.file);
    // The flags replace whatever the load gave, as if the user had changed them after the start.
    settings.ClickThrough = c.clickThrough;
    settings.FullScreenHide = c.fullScreenHide;
    const std::string saved = codec.Save(settings, placement, c.file);
    const std::size_t at = saved.find("[Desktop]");
    // Cuts from the heading to the next opening bracket. If no section follows, the length comes
    // out far too large and substr stops at the end of the text. A bracket inside a value would
    // end the part too early.
    const std::string section =
        at == std::string::npos ? std::string() : saved.substr(at, saved.find('[', at + 1) - at);
    EXPECT_EQ(section, c.desktopPart)
        << c.file << " " << c.clickThrough << c.fullScreenHide;
  }
  EXPECT_TRUE(codec.Load("[Desktop]\nClickThrough=1\nFullScreenHide=1\n").FullScreenHide);
  // Neither a word nor an empty value is an integer, so both switches fall back to off.
  const ClockSettings unreadable = codec.Load("[Desktop]\nClickThrough=on\nFullScreenHide=\n");
  EXPECT_FALSE(unreadable.ClickThrough);
  EXPECT_FALSE(unreadable.FullScreenHide);
}

// A file edited by hand: some keys changed, bad values, keys and sections
// the program does not know, comments, blank lines and all three line ends.
TEST(SettingsFile, HandEditedFileLoadsAndKeepsItsOwnParts) {
  const std::string longName(3000, 'a');
  // Line ends differ from section to section on purpose: CR LF at first, LF alone in Size and CR
  // alone in Color.
  const std::string edited =
      "; Quorvel settings, edited by hand\r\n"
      "[Position]\r\nTop=-40\r\nLeft=1500\r\n"
      "\r\n"
      "[Size]\nClientWidth=320\nClientHeight=  300  \nSmallLength=0.4\nScale=2\n"
      "\n"
      "[Color]\rColor1=0xFF\rColor2=$FF\rColor4=12abc\r; a comment inside a section\r"
      "\r"
      "[Plugins]\r\nEnabled=yes\r\n"
      "[Tray]\r\nTray=2\r\n"
      "[Other]\r\n\x8E\xE8\x91\x4F=0\r\n"
      "[Alarm]\r\nAlarmEnable1=1\r\nAlarmTime1=noon\r\nAlarmTime2=6:30:00\r\n"
      "WaveFileName1=" + longName + "\r\n"
      "a line without an equals sign\r\n";

  Codec codec;
  WindowPlacement placement{0, 0, 200, 200};
  const ClockSettings settings = codec.Load(edited, placement);

  EXPECT_EQ(placement.Top, -40);
  EXPECT_EQ(placement.Left, 1500);
  EXPECT_EQ(placement.ClientWidth, 320);
  EXPECT_EQ(placement.ClientHeight, 300);
  EXPECT_EQ(settings.SmallLength, 0.4f);
  EXPECT_EQ(settings.SmallWidth, 0.05f);
  EXPECT_EQ(settings.Color1, 255u);
  EXPECT_EQ(settings.Color2, 255u);
  // 12abc is no integer, so the colour gets its default, which the save then writes as 65535 in
  // place of the bad text.
  EXPECT_EQ(settings.Color4, 0x00FFFFu);
  EXPECT_TRUE(settings.TrayMode);
  EXPECT_FALSE(settings.Temae);
  EXPECT_FALSE(settings.AlarmEnable[0]) << "armed at noon, which is not a time";
  EXPECT_DOUBLE_EQ(settings.AlarmTime[0], TimeOf(kLoadMoment));
  EXPECT_NEAR(settings.AlarmTime[1], EncodeTime(6, 30, 0, 0), 1e-9);
  EXPECT_EQ(settings.WaveFileName[0], longName.substr(0, 2047));
  // The whole section of this key is missing from the file, so its default, on, applies.
  EXPECT_TRUE(settings.Zihou012);

  // Known keys are rewritten where they stand and keep their own line ends, so 0xFF becomes 255
  // and Tray=2 becomes 1. Missing keys go after the last key of their section, ahead of a blank
  // line, a comment or a line without an equals sign, and end in CR LF. Missing sections follow at
  // the end of the file in the order of the default layout. Unknown parts keep their place.
  const std::string saved =
      "; Quorvel settings, edited by hand\r\n"
      "[Position]\r\nTop=-40\r\nLeft=1500\r\n"
      "\r\n"
      "[Size]\nClientWidth=320\nClientHeight=300\nSmallLength=0.400000005960464\nScale=2\n"
      "SmallWidth=0.0500000007450581\r\nLargeLength=0.5\r\nLargeWidth=0.0299999993294477\r\n"
      "ByouSize=0.0149999996647239\r\nLargeBackLength=30\r\nSmallBackLength=30\r\n"
      "\n"
      "[Color]\rColor1=255\rColor2=255\rColor4=65535\r"
      "Color3=255\r\nColor5=65280\r\nMessageColor=255\r\nKageColor=0\r\n"
      "; a comment inside a section\r"
      "\r"
      "[Plugins]\r\nEnabled=yes\r\n"
      "[Tray]\r\nTray=1\r\n"
      "[Other]\r\n\x8E\xE8\x91\x4F=0\r\nActionGroup=0\r\nMove=0\r\n"
      "[Alarm]\r\nAlarmEnable1=0\r\nAlarmTime1=7:05:09\r\nAlarmTime2=6:30:00\r\n"
      "WaveFileName1=" + longName.substr(0, 2047) + "\r\n"
      "AlarmEnable2=0\r\nWaveFileName2=\r\n"
      "AlarmEnable3=0\r\nAlarmTime3=7:05:09\r\nWaveFileName3=\r\n"
      "AlarmEnable4=0\r\nAlarmTime4=7:05:09\r\nWaveFileName4=\r\n"
      "AlarmEnable5=0\r\nAlarmTime5=7:05:09\r\nWaveFileName5=\r\n"
      "TextMessage=0\r\n"
      "a line without an equals sign\r\n"
      "[BackColor]\r\nBackColorEnabled=0\r\nBackColor=65280\r\n"
      "[Font]\r\n"
      "TimeFontName=\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E\r\n"
      "TimeFontSize=12\r\nTimeFontColor=255\r\n"
      "DateFontName=\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E\r\n"
      "DateFontSize=12\r\nDateFontColor=16711680\r\n"
      "[Visible]\r\nSmall=1\r\nLarge=1\r\nRinkakuVisible=1\r\nZikanVisible=1\r\n"
      "DateClear=1\r\nByouVisible=1\r\nDateVisible=1\r\n"
      "[Exit]\r\nExitwindows=0\r\nExitPatern=0\r\nExitMessage=0\r\n"
      "[\x8E\x9E\x95\xF1]\r\n012Zihou=1\r\n012ZihouMsg=1\r\n01Zihou=1\r\n"
      "01ZihouMsg=1\r\n30Zihou=1\r\n30ZihouMsg=1\r\n"
      "ZihouWave1=\r\nZihouWave2=\r\nZihouWave3=\r\n";
  EXPECT_EQ(codec.Save(settings, placement, edited), saved);
}

}  // namespace
