#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "settings/SetFormRules.h"
#include "settings/SettingsCodec.h"
#include "support/FixedClock.h"

namespace {

// UTF-8 stands in for the ANSI code page: a text that is not converted, or
// converted byte by byte, shows up as soon as it holds a non-ASCII letter.
std::string Utf8(std::wstring_view wide) {
  std::string out;
  for (wchar_t w : wide) {
    const auto c = static_cast<char32_t>(w);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring FromUtf8(std::string_view bytes) {
  std::wstring out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : 2;
    char32_t c = lead & (0x7F >> extra);
    for (int k = 1; k <= extra && i + k < bytes.size(); ++k) c = c << 6 | (bytes[i + k] & 0x3F);
    out += static_cast<wchar_t>(c);
    i += extra + 1;
  }
  return out;
}

class Utf8Codec : public AnsiCodec {
 public:
  std::wstring ToWide(std::string_view ansi) const override { return FromUtf8(ansi); }
  std::string ToAnsi(std::wstring_view wide) const override { return Utf8(wide); }
};

// The form's own date in the time picker; the rules change only its time.
const double kFormPickerDay = EncodeDate(2001, 2, 3);

std::string Flag(bool on) { return on ? "1" : "0"; }
std::string RowName(ChimeRow row) { return std::to_string(static_cast<int>(row)); }

// The dialog's controls and the main window, with the controls' event
// rules: boxes start unchecked and raise their click when their state
// changes; bars clamp to their range and raise nothing; radio groups clamp
// and raise their click when the selection moves to a button; edits raise
// their change whenever their text is set; the picker, the lists' entries,
// marks and selection raise nothing. Every call that reaches the main
// window, a chooser, a file, a sound, a window or the pages' controls is
// recorded in order.
class RecordingHost : public SetFormHost {
 public:
  SetFormRules* rules = nullptr;
  std::vector<std::string> calls;
  std::map<ColorButton, Color> buttonColors;
  std::map<HandBar, int> barAsked;  // what the fill asked for, before clamping
  std::map<HandBar, int> bars;      // what the bar shows
  std::map<DisplayBox, bool> boxes;
  bool backBox = false;
  bool backButtonEnabled = true;
  int sizeBar = 100;
  int clientWidth = 200, clientHeight = 200;
  std::wstring status = L"TimeLabel";
  bool statusTimer = false, mainTimer = true;
  std::optional<Color> colorAnswer;
  Color colorPreset = 0;
  std::optional<ChosenFont> fontAnswer;
  ChosenFont fontPreset;

  // Page "アラーム", as the form makes it.
  struct TimeEntry {
    std::wstring text;
    bool checked = false;
  };
  std::vector<TimeEntry> timeList;
  std::vector<std::wstring> wavList;
  int timeSelection = -1, wavSelection = -1;
  int wavExtent = 0;
  double picker = kFormPickerDay;
  bool messageBox = false;
  int actionGroup = 2;
  std::wstring memo;
  bool memoEnabled = true;

  // Page "終了設定".
  bool exitBox = false;
  int exitGroup = -1;
  bool exitMessageBox = false;
  bool exitControlsEnabled = true;

  // Page "時報".
  std::map<ChimeRow, bool> chimeBoxes, chimeMessageBoxes;
  std::map<ChimeRow, bool> chimeMessageEnabled{
      {ChimeRow::Zihou012, true}, {ChimeRow::Zihou01, true}, {ChimeRow::Zihou30, true}};
  std::map<ChimeRow, bool> wavEditEnabled = chimeMessageEnabled;
  std::map<ChimeRow, std::wstring> wavEdits;

  // The message file, the choosers, the main window's message flag.
  std::optional<std::vector<std::string>> messageFile = std::vector<std::string>{};
  std::optional<std::string> written;
  std::wstring writeError;
  std::optional<std::wstring> wavAnswer;
  bool messageShowing = false;

  int Redraws() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "redraw")); }

  // What the user does on the alarm page.
  void ClickTimeEntry(int entry) {
    timeSelection = entry;
    rules->CListBoxClick(entry);
  }
  void ClickTimeMark(int entry) {
    timeList[entry].checked = !timeList[entry].checked;
    ClickTimeEntry(entry);
  }
  void PressSpace() { timeList[timeSelection].checked = !timeList[timeSelection].checked; }
  void ClickWavEntry(int entry) {
    wavSelection = entry;
    rules->ListBoxClick(entry);
  }
  void MovePicker(double value) {
    picker = value;
    rules->DateTime1Change(value);
  }

  Color ButtonColor(ColorButton b) const override { return buttonColors.at(b); }
  void SetButtonColor(ColorButton b, Color c) override { buttonColors[b] = c; }
  void SetBarPosition(HandBar bar, int position) override {
    const HandBarRange r = RangeOf(bar);
    barAsked[bar] = position;
    bars[bar] = std::clamp(position, r.min, r.max);
  }
  int SizeBarPosition() const override { return sizeBar; }
  void SetSizeBarPosition(int position) override { sizeBar = std::clamp(position, 50, 1000); }
  void SetDisplayBox(DisplayBox box, bool checked) override {
    if (boxes[box] == checked) return;
    boxes[box] = checked;
    rules->DisplayBoxClick(box, checked);
  }
  void SetBackBox(bool checked) override {
    if (backBox == checked) return;
    backBox = checked;
    rules->BackBoxClick(checked);
  }
  void SetBackColorButtonEnabled(bool enabled) override { backButtonEnabled = enabled; }
  void SetStatusText(const std::wstring& text) override { status = text; }
  void SetStatusTimer(bool enabled) override {
    statusTimer = enabled;
    calls.push_back(enabled ? "status timer on" : "status timer off");
  }
  std::optional<Color> ChooseColor(Color preset) override {
    colorPreset = preset;
    calls.push_back("choose colour");
    return colorAnswer;
  }
  std::optional<ChosenFont> ChooseFont(const ChosenFont& preset) override {
    fontPreset = preset;
    calls.push_back("choose font");
    return fontAnswer;
  }
  int ClockClientWidth() const override { return clientWidth; }
  void SetClockClientWidth(int width) override {
    clientWidth = width;
    calls.push_back("width " + std::to_string(width));
  }
  void SetClockClientHeight(int height) override {
    clientHeight = height;
    calls.push_back("height " + std::to_string(height));
  }
  void RedrawClock() override { calls.push_back("redraw"); }
  void SetMainTimer(bool enabled) override {
    mainTimer = enabled;
    calls.push_back(enabled ? "main timer on" : "main timer off");
  }

  void ClearAlarmLists() override {
    timeList.clear();
    wavList.clear();
    timeSelection = wavSelection = -1;
    calls.push_back("clear lists");
  }
  void AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                     bool checked) override {
    timeList.push_back({timeText, checked});
    wavList.push_back(wavText);
    calls.push_back("entry " + Utf8(timeText) + " | " + Utf8(wavText) + " | " + Flag(checked));
  }
  std::wstring TimeEntryText(int entry) const override { return timeList.at(entry).text; }
  bool TimeEntryChecked(int entry) const override { return timeList.at(entry).checked; }
  void SetTimeEntry(int entry, const std::wstring& text, bool checked) override {
    timeList.at(entry) = {text, checked};
  }
  std::wstring WavEntryText(int entry) const override { return wavList.at(entry); }
  void SetWavEntry(int entry, const std::wstring& text) override { wavList.at(entry) = text; }
  // Seven pixels a letter.
  int WavTextWidth(const std::wstring& text) const override {
    return 7 * static_cast<int>(text.size());
  }
  void SetWavListExtent(int pixels) override {
    wavExtent = pixels;
    calls.push_back("wav extent " + std::to_string(pixels));
  }
  int SelectedEntry() const override { return timeSelection; }
  void SelectEntry(int entry) override { timeSelection = wavSelection = entry; }
  double PickerTime() const override { return picker; }
  void SetPickerTime(double dateTime) override { picker = dateTime; }
  void SetMessageBox(bool checked) override {
    calls.push_back("text message box " + Flag(checked));
    if (messageBox == checked) return;
    messageBox = checked;
    rules->MessageCheckBoxClick(checked);
  }
  void SetActionGroup(int index) override {
    calls.push_back("action group " + std::to_string(index));
    SetRadioGroup(actionGroup, index, [this](int i) { rules->ActionGroupClick(i); });
  }
  std::wstring MemoText() const override { return memo; }
  void SetMemoText(const std::wstring& text) override {
    memo = text;
    calls.push_back("memo " + Utf8(text));
  }
  void SetMemoEnabled(bool enabled) override {
    memoEnabled = enabled;
    calls.push_back("memo enabled " + Flag(enabled));
  }

  void SetExitWindowsBox(bool checked) override {
    calls.push_back("exit box " + Flag(checked));
    if (exitBox == checked) return;
    exitBox = checked;
    rules->ExitWindowsCheckBoxClick(checked);
  }
  void SetExitGroup(int index) override {
    calls.push_back("exit group " + std::to_string(index));
    SetRadioGroup(exitGroup, index, [this](int i) { rules->ExitRGroupClick(i); });
  }
  void SetExitMessageBox(bool checked) override {
    calls.push_back("exit message box " + Flag(checked));
    if (exitMessageBox == checked) return;
    exitMessageBox = checked;
    rules->ExitMessageCheckBoxClick(checked);
  }
  void SetExitControlsEnabled(bool enabled) override {
    exitControlsEnabled = enabled;
    calls.push_back("exit controls enabled " + Flag(enabled));
  }

  void SetChimeBox(ChimeRow row, bool checked) override {
    calls.push_back("chime box " + RowName(row) + " " + Flag(checked));
    if (chimeBoxes[row] == checked) return;
    chimeBoxes[row] = checked;
    rules->ChimeBoxClick(row, checked);
  }
  void SetChimeMessageBox(ChimeRow row, bool checked) override {
    calls.push_back("chime message box " + RowName(row) + " " + Flag(checked));
    if (chimeMessageBoxes[row] == checked) return;
    chimeMessageBoxes[row] = checked;
    rules->ChimeMessageBoxClick(row, checked);
  }
  void SetChimeMessageBoxEnabled(ChimeRow row, bool enabled) override {
    chimeMessageEnabled[row] = enabled;
    calls.push_back("chime message enabled " + RowName(row) + " " + Flag(enabled));
  }
  void SetWavEdit(ChimeRow row, const std::wstring& text) override {
    calls.push_back("wav edit " + RowName(row) + " " + Utf8(text));
    wavEdits[row] = text;
    rules->WavEditChange(row, text);
  }
  void SetWavEditEnabled(ChimeRow row, bool enabled) override {
    wavEditEnabled[row] = enabled;
    calls.push_back("wav edit enabled " + RowName(row) + " " + Flag(enabled));
  }

  std::optional<std::vector<std::string>> ReadMessageFile() override {
    calls.push_back("read message file");
    return messageFile;
  }
  std::wstring WriteMessageFile(const std::string& bytes) override {
    calls.push_back("write message file");
    if (writeError.empty()) written = bytes;
    return writeError;
  }
  std::optional<std::wstring> ChooseWavFile(const std::optional<std::wstring>& preset) override {
    calls.push_back("choose wav " + (preset ? Utf8(*preset) : "(last)"));
    return wavAnswer;
  }
  void PlayWave(const std::string& ansiName) override { calls.push_back("play " + ansiName); }
  void ShowMessage(const std::wstring& text) override { calls.push_back("message " + Utf8(text)); }
  void OpenTextWindow(const std::wstring& text) override {
    calls.push_back("text window " + Utf8(text));
  }
  bool MessageShowing() const override { return messageShowing; }
  void OpenMessageWindow() override {
    messageShowing = true;
    calls.push_back("message window");
  }
  void ShakeWindow(int count) override { calls.push_back("shake " + std::to_string(count)); }
  void StretchWindow(int count) override { calls.push_back("stretch " + std::to_string(count)); }

 private:
  // Three items in each group.
  template <class Click>
  static void SetRadioGroup(int& selection, int index, Click click) {
    const int shown = index < 0 ? -1 : std::min(index, 2);
    const bool moved = shown >= 0 && shown != selection;
    selection = shown;
    if (moved) click(shown);
  }
};

class SetFormTest : public ::testing::Test {
 protected:
  SetFormTest() {
    ReadClockSettings(IniDocument(), settings, placement, {locale, clock, codec});
    host.rules = &rules;
  }

  void Open() {
    rules.Fill();
    rules.Show();
  }

  Utf8Codec codec;
  FixedClock clock;
  LocaleData locale = JapaneseLocale();
  ClockSettings settings;
  WindowPlacement placement;
  RecordingHost host;
  SetFormRules rules{host, settings, clock, locale, codec};
};

TEST_F(SetFormTest, DefaultsOpenTruncatedAndStayUnchanged) {
  const ClockSettings before = settings;
  Open();
  EXPECT_EQ(host.bars[HandBar::SmallLength], 34);  // 0.35f x 100 = 34.99999...
  EXPECT_EQ(host.bars[HandBar::SmallWidth], 5);
  EXPECT_EQ(host.bars[HandBar::LargeLength], 50);
  EXPECT_EQ(host.bars[HandBar::LargeWidth], 2);  // 0.03f x 100 = 2.9999...
  EXPECT_EQ(host.bars[HandBar::ByouSize], 14);   // 0.015f x 1000 = 14.9999...
  EXPECT_EQ(host.bars[HandBar::LargeBack], before.LargeBackLength);
  EXPECT_EQ(host.bars[HandBar::SmallBack], before.SmallBackLength);
  rules.Close();
  EXPECT_EQ(settings.SmallLength, before.SmallLength);
  EXPECT_EQ(settings.LargeWidth, before.LargeWidth);
  EXPECT_EQ(settings.ByouSize, before.ByouSize);
}

TEST_F(SetFormTest, FillCopiesColoursAndTheClockWidth) {
  settings.Color1 = 0x010203;
  settings.Color5 = 0x0A0B0C;
  settings.KageColor = 0x111111;
  settings.BackColor = 0x222222;
  host.clientWidth = 321;
  rules.Fill();
  EXPECT_EQ(host.buttonColors[ColorButton::Color1], 0x010203u);
  EXPECT_EQ(host.buttonColors[ColorButton::Color5], 0x0A0B0Cu);
  EXPECT_EQ(host.buttonColors[ColorButton::KageColor], 0x111111u);
  EXPECT_EQ(host.buttonColors[ColorButton::BackColor], 0x222222u);
  EXPECT_EQ(host.sizeBar, 321);
}

// A stored value goes through the bar and back: what the next dialog shows.
struct RoundTripCase {
  const char* name;
  HandBar bar;
  int moved;     // the position the user moves the bar to
  int reopened;  // what the fill computes for the stored value
  int shown;     // what the bar then shows
};
const RoundTripCase kRoundTrips[] = {
    {"Length35ReopensAs34", HandBar::SmallLength, 35, 34, 34},
    {"Length5Stays", HandBar::LargeLength, 5, 5, 5},
    {"Length10Stays", HandBar::LargeLength, 10, 10, 10},
    {"Length50Stays", HandBar::SmallLength, 50, 50, 50},
    {"ByouSize5ReopensAs4", HandBar::ByouSize, 5, 4, 4},
    {"Width1ReopensAs0AndShows1", HandBar::LargeWidth, 1, 0, 1},
    {"TailIsOneToOne", HandBar::LargeBack, 77, 77, 77},
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public SetFormTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, StoredValueReopens) {
  const RoundTripCase& c = GetParam();
  Open();
  rules.HandBarChange(c.bar, c.moved);
  rules.Close();
  rules.Fill();
  EXPECT_EQ(host.barAsked[c.bar], c.reopened);
  EXPECT_EQ(host.bars[c.bar], c.shown);
}

INSTANTIATE_TEST_SUITE_P(Bars, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, BarMovesStoreSingleProductsAndRedraw) {
  Open();
  host.calls.clear();
  rules.HandBarChange(HandBar::SmallLength, 35);
  rules.HandBarChange(HandBar::ByouSize, 30);
  rules.HandBarChange(HandBar::SmallBack, 12);
  EXPECT_EQ(settings.SmallLength, static_cast<float>(35 * 0.01));
  EXPECT_EQ(settings.ByouSize, static_cast<float>(30 * 0.001));
  EXPECT_EQ(settings.SmallBackLength, 12);
  EXPECT_EQ(host.Redraws(), 3);
}

TEST_F(SetFormTest, OutOfRangeValueShowsClampedAndStaysStored) {
  settings.LargeLength = 0.8f;
  settings.SmallBackLength = 500;
  Open();
  EXPECT_EQ(host.bars[HandBar::LargeLength], 50);
  EXPECT_EQ(host.bars[HandBar::SmallBack], 100);
  rules.Close();
  EXPECT_EQ(settings.LargeLength, 0.8f);
  EXPECT_EQ(settings.SmallBackLength, 500);
}

TEST(TruncatedPositionTest, SaturatesWhatNoIntHolds) {
  EXPECT_EQ(TruncatedPosition(1e30f, 100), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncatedPosition(-1e30f, 100), std::numeric_limits<int>::min());
  EXPECT_EQ(TruncatedPosition(std::nanf(""), 100), 0);
  EXPECT_EQ(TruncatedPosition(-0.019f, 100), -1);  // toward zero
}

TEST_F(SetFormTest, FillRedrawsOncePerDisplayBoxThatIsOn) {
  settings.SmallVisible = settings.LargeVisible = settings.ByouVisible = true;
  settings.RinkakuVisible = settings.ZikanVisible = settings.DateVisible = false;
  settings.DateClear = true;
  settings.BackColorEnabled = false;
  rules.Fill();
  EXPECT_EQ(host.Redraws(), 4);
  EXPECT_TRUE(host.boxes[DisplayBox::DateClear]);
  EXPECT_FALSE(host.boxes[DisplayBox::Date]);
}

TEST_F(SetFormTest, BackColorButtonFollowsTheBoxFromTheFirstClick) {
  settings.BackColorEnabled = false;
  Open();
  EXPECT_TRUE(host.backButtonEnabled);  // enabled as the form made it
  rules.BackBoxClick(true);
  EXPECT_TRUE(settings.BackColorEnabled);
  rules.BackBoxClick(false);
  EXPECT_FALSE(host.backButtonEnabled);
  EXPECT_FALSE(settings.BackColorEnabled);

  settings.BackColorEnabled = true;
  host.backBox = false;
  host.backButtonEnabled = false;
  rules.Fill();
  EXPECT_TRUE(host.backButtonEnabled);
}

TEST_F(SetFormTest, DisplayBoxesStoreTheirSetting) {
  const std::pair<DisplayBox, bool ClockSettings::*> boxes[] = {
      {DisplayBox::Tansin, &ClockSettings::SmallVisible},
      {DisplayBox::Cyousin, &ClockSettings::LargeVisible},
      {DisplayBox::Byou, &ClockSettings::ByouVisible},
      {DisplayBox::Rinkaku, &ClockSettings::RinkakuVisible},
      {DisplayBox::Zikan, &ClockSettings::ZikanVisible},
      {DisplayBox::DateClear, &ClockSettings::DateClear},
      {DisplayBox::Date, &ClockSettings::DateVisible},
  };
  for (auto [box, setting] : boxes) {
    rules.DisplayBoxClick(box, false);
    EXPECT_FALSE(settings.*setting);
    rules.DisplayBoxClick(box, true);
    EXPECT_TRUE(settings.*setting);
  }
  EXPECT_EQ(host.Redraws(), 14);
}

TEST_F(SetFormTest, ColourButtonsStartFromTheirCaptionColour) {
  const std::pair<ColorButton, Color ClockSettings::*> buttons[] = {
      {ColorButton::Color1, &ClockSettings::Color1},
      {ColorButton::Color2, &ClockSettings::Color2},
      {ColorButton::Color3, &ClockSettings::Color3},
      {ColorButton::Color4, &ClockSettings::Color4},
      {ColorButton::Color5, &ClockSettings::Color5},
      {ColorButton::KageColor, &ClockSettings::KageColor},
      {ColorButton::BackColor, &ClockSettings::BackColor},
  };
  Open();
  Color next = 0x100;
  for (auto [button, setting] : buttons) {
    host.buttonColors[button] = next;
    host.colorAnswer = next + 1;
    host.calls.clear();
    rules.ColorButtonClick(button);
    EXPECT_EQ(host.colorPreset, next);
    EXPECT_EQ(settings.*setting, next + 1);
    EXPECT_EQ(host.buttonColors[button], next + 1);
    EXPECT_EQ(host.Redraws(), 1);
    next += 0x100;
  }
}

TEST_F(SetFormTest, CancelledChoosersChangeNothingAndDoNotRedraw) {
  Open();
  const ClockSettings before = settings;
  host.calls.clear();
  host.colorAnswer.reset();
  host.fontAnswer.reset();
  rules.ColorButtonClick(ColorButton::Color2);
  rules.FontButtonClick(FontButton::Date);
  rules.MessageColorClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"choose colour", "choose font", "choose colour"}));
  EXPECT_EQ(host.buttonColors[ColorButton::Color2], before.Color2);
  EXPECT_EQ(settings.Color2, before.Color2);
  EXPECT_EQ(settings.DateFontName, before.DateFontName);
  EXPECT_EQ(settings.MessageColor, before.MessageColor);
}

TEST_F(SetFormTest, FontButtonsPresetAndStoreColourSizeAndName) {
  settings.DateFontName = "ＭＳ ゴシック";
  settings.TimeFontName = "Arial";
  settings.TimeFontSize = 9;
  settings.TimeFontColor = 0x123456;
  host.fontAnswer = ChosenFont{"Courier", 20, 0x654321};
  rules.FontButtonClick(FontButton::Zikan);
  EXPECT_EQ(host.fontPreset.name, "Arial");
  EXPECT_EQ(host.fontPreset.size, 9);
  EXPECT_EQ(host.fontPreset.color, 0x123456u);
  EXPECT_EQ(settings.TimeFontName, "Courier");
  EXPECT_EQ(settings.TimeFontSize, 20);
  EXPECT_EQ(settings.TimeFontColor, 0x654321u);
  EXPECT_EQ(settings.DateFontName, "ＭＳ ゴシック");  // the other font is left alone
  EXPECT_EQ(host.Redraws(), 1);
}

TEST_F(SetFormTest, MessageColourIsStoredWithoutRedraw) {
  host.colorAnswer = 0x00FF00;
  rules.MessageColorClick();
  EXPECT_EQ(host.colorPreset, 0x0000FFu);  // the default, red
  EXPECT_EQ(settings.MessageColor, 0x00FF00u);
  EXPECT_EQ(host.Redraws(), 0);
}

TEST_F(SetFormTest, SizeBarSetsWidthThenHeightThenRedraws) {
  rules.SizeBarChange(300);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"width 300", "height 300", "redraw"}));
}

struct CloseSizeCase {
  const char* name;
  int width, height;
  int closed;
};
const CloseSizeCase kCloseSizes[] = {
    {"NarrowerThan50ClosesAt50", 30, 30, 50},
    {"NonSquareClosesSquareAtTheWidth", 250, 120, 250},
    {"WiderThan1000ClosesAt1000", 1200, 1200, 1000},
};

void PrintTo(const CloseSizeCase& c, std::ostream* os) { *os << c.name; }

class CloseSizeTest : public SetFormTest, public ::testing::WithParamInterface<CloseSizeCase> {};

TEST_P(CloseSizeTest, ClosingAppliesTheSizeBar) {
  host.clientWidth = GetParam().width;
  host.clientHeight = GetParam().height;
  Open();
  rules.Close();
  EXPECT_EQ(host.clientWidth, GetParam().closed);
  EXPECT_EQ(host.clientHeight, GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CloseSizeTest, ::testing::ValuesIn(kCloseSizes),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, TimersSwapWhileOpenAndBackAfterClosing) {
  Open();
  EXPECT_TRUE(host.statusTimer);
  EXPECT_FALSE(host.mainTimer);
  host.calls.clear();
  rules.Close();
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"write message file", "width 200", "height 200", "redraw",
                                      "status timer off", "main timer on"}));
}

TEST_F(SetFormTest, StatusClockShowsDateAndTime) {
  Open();
  EXPECT_EQ(host.status, L"TimeLabel");
  clock.now = EncodeDate(2026, 12, 16) + EncodeTime(7, 5, 9, 0);
  rules.StatusTick();
  EXPECT_EQ(host.status, DateTimeToStr(clock.now, locale));
  EXPECT_NE(host.status.find(L"7:05:09"), std::wstring::npos);
}

// The alarm page: the two lists, the picker and the marks.

// Milliseconds of the day as a time of day.
double At(int ms) { return EncodeTime(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000); }
constexpr int kHour = 3600000;
constexpr int kOpenedAt = 8 * kHour + 15 * 60000 + 30250;  // 8:15:30.250
constexpr int kPicked = 10 * kHour + 20 * 60000 + 30750;   // 10:20:30.750

enum class Op { ClickEntry, ClickMark, Space, ClickWav, MovePicker };
struct Step {
  Op op;
  int arg;  // the entry; for the picker, milliseconds of the day
};

// Alarm i is stored at i + 1 o'clock and 500 ms, so a time read back from
// its entry (to the second) tells itself from the stored one; alarms 0 and
// 2 are on.
struct ListCase {
  const char* name;
  std::vector<Step> steps;
  const char* marks;    // the time list's marks afterwards, entry 0 first
  const char* enabled;  // AlarmEnable afterwards
  // AlarmTime afterwards: '.' as stored, 'w' read back from its entry,
  // 'p' the picked time to the second.
  const char* times;
  int pickerMs;  // the picker's time of day afterwards
  int selected;  // in both lists
};
const ListCase kListCases[] = {
    {"PickerWithoutSelectionChangesNothing", {{Op::MovePicker, kPicked}}, "10100", "10100",
     ".....", kPicked, -1},
    {"WavSelectionLeavesThePicker", {{Op::ClickWav, 3}}, "10100", "10100", ".....", kOpenedAt, 3},
    {"PickerAfterWavSelectionSetsThatAlarm", {{Op::ClickWav, 3}, {Op::MovePicker, kPicked}},
     "10100", "10100", "...p.", kPicked, 3},
    {"ClickReadsTheTimesOfCheckedEntriesOnly", {{Op::ClickEntry, 1}}, "10100", "10100", "w.w..",
     2 * kHour, 1},
    {"PickerStoresAnUncheckedSelection", {{Op::ClickEntry, 1}, {Op::MovePicker, kPicked}},
     "10100", "10100", "wpw..", kPicked, 1},
    {"PickerKeepsTheMarkOfItsEntry", {{Op::ClickEntry, 2}, {Op::MovePicker, kPicked}}, "10100",
     "10100", "w.p..", kPicked, 2},
    {"MarkClickEnablesAtOnce", {{Op::ClickMark, 4}}, "10101", "10101", "w.w.w", 5 * kHour, 4},
    {"MarkClickDisablesAtOnce", {{Op::ClickMark, 0}}, "00100", "00100", "..w..", 1 * kHour, 0},
    {"SpaceBarWaitsForTheNextClick", {{Op::ClickEntry, 1}, {Op::Space, 0}}, "11100", "10100",
     "w.w..", 2 * kHour, 1},
    {"SpaceBarReachesAtTheNextClick", {{Op::ClickEntry, 1}, {Op::Space, 0}, {Op::ClickEntry, 3}},
     "11100", "11100", "www..", 4 * kHour, 3},
    {"SpaceBarReachesAtThePicker",
     {{Op::ClickEntry, 1}, {Op::Space, 0}, {Op::MovePicker, kPicked}}, "11100", "11100", "wpw..",
     kPicked, 1},
    {"SpaceBarOffReachesAtThePicker",
     {{Op::ClickEntry, 0}, {Op::Space, 0}, {Op::MovePicker, kPicked}}, "00100", "00100", "p.w..",
     kPicked, 0},
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class AlarmListTest : public SetFormTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(AlarmListTest, MarksTimesPickerAndSelection) {
  const ListCase& c = GetParam();
  for (int i = 0; i < 5; ++i) {
    settings.AlarmTime[i] = At((i + 1) * kHour + 500);
    settings.AlarmEnable[i] = i == 0 || i == 2;
  }
  clock.now = EncodeDate(2026, 5, 6) + At(kOpenedAt);
  Open();
  for (const Step& step : c.steps) {
    switch (step.op) {
      case Op::ClickEntry: host.ClickTimeEntry(step.arg); break;
      case Op::ClickMark: host.ClickTimeMark(step.arg); break;
      case Op::Space: host.PressSpace(); break;
      case Op::ClickWav: host.ClickWavEntry(step.arg); break;
      case Op::MovePicker: host.MovePicker(kFormPickerDay + At(step.arg)); break;
    }
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(host.timeList[i].checked, c.marks[i] == '1');
    EXPECT_EQ(settings.AlarmEnable[i], c.enabled[i] == '1');
    const double expected = c.times[i] == '.'   ? At((i + 1) * kHour + 500)
                            : c.times[i] == 'w' ? At((i + 1) * kHour)
                                                : At(kPicked - kPicked % 1000);
    EXPECT_EQ(settings.AlarmTime[i], expected);
    EXPECT_EQ(host.timeList[i].text, DateTimeToStr(settings.AlarmTime[i], locale));
  }
  // The picker keeps the form's date.
  EXPECT_NEAR(host.picker, kFormPickerDay + At(c.pickerMs), 1e-9);
  EXPECT_EQ(host.timeSelection, c.selected);
  EXPECT_EQ(host.wavSelection, c.selected);
}

INSTANTIATE_TEST_SUITE_P(Alarms, AlarmListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return info.param.name; });

// An entry shows the date-time text of its stored value. A click on its
// checked mark reads a time of day back; a text that carries a date reads
// as none, and the stored value and the picker stay.
struct EntryTextCase {
  const char* name;
  double stored;
  const wchar_t* text;
  double afterClick;
};
const EntryTextCase kEntryTexts[] = {
    {"TimeOfDayToTheSecond", At(7 * kHour + 5 * 60000 + 9999), L"7:05:09",
     At(7 * kHour + 5 * 60000 + 9000)},
    {"Midnight", 0.0, L"0:00:00", 0.0},
    {"DateAndTime", EncodeDate(2026, 3, 4) + At(18 * kHour), L"2026/03/04 18:00:00",
     EncodeDate(2026, 3, 4) + At(18 * kHour)},
    {"WholeDate", EncodeDate(2026, 3, 4), L"2026/03/04", EncodeDate(2026, 3, 4)},
};

void PrintTo(const EntryTextCase& c, std::ostream* os) { *os << c.name; }

class EntryTextTest : public SetFormTest, public ::testing::WithParamInterface<EntryTextCase> {};

TEST_P(EntryTextTest, EntryShowsTheStoredValueAndReadsBackATimeOfDay) {
  const EntryTextCase& c = GetParam();
  settings.AlarmTime[1] = c.stored;
  settings.AlarmEnable[1] = true;
  clock.now = EncodeDate(2026, 5, 6) + At(kOpenedAt);
  Open();
  EXPECT_EQ(host.timeList[1].text, c.text);
  host.ClickTimeEntry(1);
  EXPECT_EQ(settings.AlarmTime[1], c.afterClick);
  EXPECT_TRUE(settings.AlarmEnable[1]);
  const double pickerTime = c.stored < 1 ? c.afterClick : At(kOpenedAt);
  EXPECT_NEAR(host.picker, kFormPickerDay + pickerTime, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Alarms, EntryTextTest, ::testing::ValuesIn(kEntryTexts),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, PickerChangeIsIgnoredWhereTheTimeTextDoesNotReadBack) {
  locale.longTimeFormat = L"H'時'mm'分'ss'秒'";
  Open();
  host.ClickTimeEntry(0);
  const double stored = settings.AlarmTime[0];
  const std::wstring text = host.timeList[0].text;
  host.MovePicker(kFormPickerDay + At(kPicked));
  EXPECT_EQ(settings.AlarmTime[0], stored);
  EXPECT_EQ(host.timeList[0].text, text);
}

TEST_F(SetFormTest, WavListScrollsToItsWidestEntryPlus100) {
  settings.WaveFileName[0] = "a.wav";
  settings.WaveFileName[1] = "C:\\sounds\\bell.wav";  // 18 letters
  settings.WaveFileName[3] = Utf8(L"鐘.wav");           // 5 letters, 7 bytes
  Open();
  EXPECT_EQ(host.wavList[3], L"鐘.wav");
  EXPECT_EQ(host.wavExtent, 7 * 18 + 100);

  const std::wstring longer = L"D:\\音\\とても長い名前の鐘の音.wav";  // 20 letters
  host.ClickWavEntry(2);
  host.wavAnswer = longer;
  host.calls.clear();
  rules.WavOpenButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav (last)", "wav extent 240"}));
  EXPECT_EQ(host.wavList[2], longer);
  EXPECT_EQ(settings.WaveFileName[2], Utf8(longer));

  host.wavAnswer.reset();
  host.calls.clear();
  rules.WavOpenButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav (last)", "wav extent 240"}));
  EXPECT_EQ(settings.WaveFileName[2], Utf8(longer));

  host.calls.clear();
  rules.WavDeleteButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"wav extent 226"}));
  EXPECT_EQ(host.wavList[2], L"");
  EXPECT_EQ(settings.WaveFileName[2], "");

  host.ClickWavEntry(1);
  rules.WavDeleteButtonClick();
  EXPECT_EQ(host.wavExtent, 7 * 5 + 100);
  EXPECT_EQ(settings.WaveFileName[1], "");
}

TEST_F(SetFormTest, AlarmButtonsWithoutASelectionOnlyReport) {
  settings.WaveFileName[0] = "a.wav";
  host.wavAnswer = L"b.wav";
  Open();
  host.calls.clear();
  host.MovePicker(kFormPickerDay + At(kPicked));
  rules.WavOpenButtonClick();
  rules.WavDeleteButtonClick();
  rules.TestButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"message 設定する項目を選択してください",
                                                  "message 設定する項目を選択してください",
                                                  "message テストする時間項目を選択してください"}));
  EXPECT_EQ(settings.WaveFileName[0], "a.wav");
  EXPECT_EQ(host.wavList[0], L"a.wav");
}

// The test ignores the alarm's time and mark: sound, the memo as it is
// now when messages are on, then the effect chosen by AlarmAction.
struct AlarmTestCase {
  const char* name;
  int action;
  bool textMessage;
  std::vector<std::string> calls;
};
const AlarmTestCase kAlarmTests[] = {
    {"ShakeWithText", 0, true, {"play 鐘.wav", "text window 朝です\r\n起きて", "shake 10"}},
    {"StretchWithoutText", 1, false, {"play 鐘.wav", "stretch 10"}},
    {"NoEffect", 2, true, {"play 鐘.wav", "text window 朝です\r\n起きて"}},
    {"OtherValuesRunNoEffect", 7, false, {"play 鐘.wav"}},
    {"NegativeRunsNoEffect", -1, false, {"play 鐘.wav"}},
};

void PrintTo(const AlarmTestCase& c, std::ostream* os) { *os << c.name; }

class AlarmTestButtonTest : public SetFormTest,
                            public ::testing::WithParamInterface<AlarmTestCase> {};

TEST_P(AlarmTestButtonTest, PlaysShowsTheMemoAsItIsNowAndRunsTheEffect) {
  const AlarmTestCase& c = GetParam();
  settings.AlarmAction = c.action;
  settings.TextMessage = c.textMessage;
  settings.WaveFileName[3] = Utf8(L"鐘.wav");
  host.messageFile = std::vector<std::string>{"saved text"};
  Open();
  host.ClickWavEntry(3);
  host.memo = L"朝です\r\n起きて\r\n";  // typed, not saved
  host.calls.clear();
  rules.TestButtonClick();
  EXPECT_EQ(host.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Alarms, AlarmTestButtonTest, ::testing::ValuesIn(kAlarmTests),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, MemoFollowsTheMessageBox) {
  settings.TextMessage = false;
  Open();
  EXPECT_TRUE(host.memoEnabled);  // as the form made it
  rules.MessageCheckBoxClick(true);
  EXPECT_TRUE(settings.TextMessage);
  EXPECT_TRUE(host.memoEnabled);
  rules.MessageCheckBoxClick(false);
  EXPECT_FALSE(settings.TextMessage);
  EXPECT_FALSE(host.memoEnabled);
}

// Radio groups clamp what the fill gives them and store through their click
// only when the selection moves to a button: "アクション" starts on item 2,
// "終了方法" on none.
enum class Group { Action, Exit };
struct RadioCase {
  const char* name;
  Group group;
  int stored;
  int shown;
  int storedAfterFill;
};
const RadioCase kRadioCases[] = {
    {"ActionFirstItem", Group::Action, 0, 0, 0},
    {"ActionAlreadyOnItem2", Group::Action, 2, 2, 2},
    {"ActionTooLargeShowsTheLastAndKeepsItsValue", Group::Action, 7, 2, 7},
    {"ActionNegativeShowsNothing", Group::Action, -1, -1, -1},
    {"ExitSecondItem", Group::Exit, 1, 1, 1},
    {"ExitTooLargeStoresTheLast", Group::Exit, 7, 2, 2},
    {"ExitNegativeShowsNothing", Group::Exit, -3, -1, -3},
};

void PrintTo(const RadioCase& c, std::ostream* os) { *os << c.name; }

class RadioGroupTest : public SetFormTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioGroupTest, FillClampsAndStoresOnAMove) {
  const RadioCase& c = GetParam();
  int& setting = c.group == Group::Action ? settings.AlarmAction : settings.ExitPattern;
  const int& shown = c.group == Group::Action ? host.actionGroup : host.exitGroup;
  setting = c.stored;
  Open();
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(setting, c.storedAfterFill);
}

INSTANTIATE_TEST_SUITE_P(Groups, RadioGroupTest, ::testing::ValuesIn(kRadioCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, ExitControlsFollowTheBoxAndKeepTheirValues) {
  settings.ExitWindows = false;
  settings.ExitPattern = 1;
  settings.ExitMessage = true;
  rules.Fill();
  EXPECT_TRUE(host.exitControlsEnabled);  // as the form made them, until shown
  rules.Show();
  EXPECT_FALSE(host.exitControlsEnabled);
  EXPECT_EQ(host.exitGroup, 1);
  EXPECT_TRUE(host.exitMessageBox);

  rules.ExitWindowsCheckBoxClick(true);
  EXPECT_TRUE(host.exitControlsEnabled);
  EXPECT_TRUE(settings.ExitWindows);
  rules.ExitRGroupClick(2);
  rules.ExitMessageCheckBoxClick(false);
  rules.ExitWindowsCheckBoxClick(false);
  EXPECT_FALSE(host.exitControlsEnabled);
  EXPECT_FALSE(settings.ExitWindows);
  EXPECT_EQ(settings.ExitPattern, 2);
  EXPECT_FALSE(settings.ExitMessage);

  settings.ExitWindows = true;
  rules.Fill();
  rules.Show();
  EXPECT_TRUE(host.exitControlsEnabled);
}

// The chime page's rows and the settings they edit.
struct ChimeRowCase {
  ChimeRow row;
  bool ClockSettings::*chime;
  bool ClockSettings::*message;
  std::string ClockSettings::*sound;
};
const ChimeRowCase kChimeRowCases[] = {
    {ChimeRow::Zihou012, &ClockSettings::Zihou012, &ClockSettings::Zihou012Msg,
     &ClockSettings::ZihouWave1},
    {ChimeRow::Zihou01, &ClockSettings::Zihou01, &ClockSettings::Zihou01Msg,
     &ClockSettings::ZihouWave2},
    {ChimeRow::Zihou30, &ClockSettings::Zihou30, &ClockSettings::Zihou30Msg,
     &ClockSettings::ZihouWave3},
};

TEST_F(SetFormTest, ChimeBoxesEnableTheirRows) {
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    for (const bool on : {false, true}) {
      RecordingHost fresh;
      SetFormRules freshRules{fresh, settings, clock, locale, codec};
      fresh.rules = &freshRules;
      settings.*r.chime = on;
      freshRules.Fill();
      freshRules.Show();
      EXPECT_EQ(fresh.chimeMessageEnabled[r.row], on);
      EXPECT_TRUE(fresh.wavEditEnabled[r.row]);  // a row that is off still takes a sound
      freshRules.ChimeBoxClick(r.row, !on);
      EXPECT_EQ(settings.*r.chime, !on);
      EXPECT_EQ(fresh.chimeMessageEnabled[r.row], !on);
      EXPECT_EQ(fresh.wavEditEnabled[r.row], !on);
    }
  }
}

TEST_F(SetFormTest, ChimeMessageBoxesAndEditsStoreTheirRow) {
  Open();
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    const bool otherMessages[] = {settings.Zihou012Msg, settings.Zihou01Msg, settings.Zihou30Msg};
    rules.ChimeMessageBoxClick(r.row, !(settings.*r.message));
    const bool afterMessages[] = {settings.Zihou012Msg, settings.Zihou01Msg, settings.Zihou30Msg};
    EXPECT_EQ(std::count(std::begin(afterMessages), std::end(afterMessages), true) -
                  std::count(std::begin(otherMessages), std::end(otherMessages), true),
              settings.*r.message ? 1 : -1);
    // Keystroke by keystroke, converted to the settings' bytes.
    std::wstring typed;
    for (const wchar_t c : std::wstring(L"D:\\鐘")) {
      typed += c;
      rules.WavEditChange(r.row, typed);
      EXPECT_EQ(settings.*r.sound, Utf8(typed));
    }
  }
  EXPECT_EQ(settings.ZihouWave1, settings.ZihouWave3);
}

TEST_F(SetFormTest, ChimeWavButtonsStartFromTheirEdit) {
  for (const ChimeRowCase& r : kChimeRowCases) settings.*r.sound = Utf8(L"古い音.wav");
  Open();
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    host.wavAnswer = L"E:\\鐘.wav";
    host.calls.clear();
    rules.WavButtonClick(r.row);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav 古い音.wav",
                                                    "wav edit " + RowName(r.row) + " E:\\鐘.wav"}));
    EXPECT_EQ(host.wavEdits[r.row], L"E:\\鐘.wav");
    EXPECT_EQ(settings.*r.sound, Utf8(L"E:\\鐘.wav"));

    host.wavAnswer.reset();
    host.calls.clear();
    rules.WavButtonClick(r.row);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav E:\\鐘.wav"}));
    EXPECT_EQ(settings.*r.sound, Utf8(L"E:\\鐘.wav"));
  }
}

// A chime test plays the edit's text, then opens the flashing window when
// none is open and the row's message box is on, whatever its chime box.
struct ChimeTestCase {
  const char* name;
  bool chime;
  bool message;
  bool windowOpen;
  bool opens;
};
const ChimeTestCase kChimeTests[] = {
    {"ChimeAndMessageOnOpens", true, true, false, true},
    {"ChimeOffMessageOnStillOpens", false, true, false, true},
    {"MessageOffOnlyPlays", true, false, false, false},
    {"WindowAlreadyOpenOnlyPlays", true, true, true, false},
};

void PrintTo(const ChimeTestCase& c, std::ostream* os) { *os << c.name; }

class ChimeTestButtonTest : public SetFormTest,
                            public ::testing::WithParamInterface<ChimeTestCase> {};

TEST_P(ChimeTestButtonTest, PlaysAndOpensTheMessageWindow) {
  const ChimeTestCase& c = GetParam();
  for (const ChimeRowCase& r : kChimeRowCases) {
    settings.*r.chime = c.chime;
    settings.*r.message = c.message;
    settings.*r.sound = "stored.wav";
  }
  Open();
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    host.messageShowing = c.windowOpen;
    host.SetWavEdit(r.row, L"鐘" + std::wstring(1, L'0' + static_cast<int>(r.row)) + L".wav");
    host.calls.clear();
    rules.WavTestButtonClick(r.row);
    std::vector<std::string> expected = {"play 鐘" + RowName(r.row) + ".wav"};
    if (c.opens) expected.push_back("message window");
    EXPECT_EQ(host.calls, expected);
    // The window now open, a second test only plays.
    host.calls.clear();
    rules.WavTestButtonClick(r.row);
    EXPECT_EQ(host.calls, std::vector<std::string>{expected.front()});
    EXPECT_EQ(host.messageShowing, c.windowOpen || c.opens);
  }
}

INSTANTIATE_TEST_SUITE_P(Chimes, ChimeTestButtonTest, ::testing::ValuesIn(kChimeTests),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, PagesFillAndShowInOrder) {
  settings.BackColorEnabled = true;
  settings.SmallVisible = true;
  settings.LargeVisible = settings.ByouVisible = settings.RinkakuVisible = false;
  settings.ZikanVisible = settings.DateClear = settings.DateVisible = false;
  settings.ExitWindows = true;
  settings.ExitPattern = 1;
  settings.ExitMessage = false;
  settings.Zihou012 = true;
  settings.Zihou012Msg = false;
  settings.Zihou01 = false;
  settings.Zihou01Msg = true;
  settings.Zihou30 = settings.Zihou30Msg = true;
  settings.ZihouWave1 = "a.wav";
  settings.ZihouWave2 = "";
  settings.ZihouWave3 = "c.wav";
  settings.TextMessage = true;
  settings.AlarmAction = 0;
  for (int i = 0; i < 5; ++i) {
    settings.AlarmTime[i] = At((i + 1) * kHour);
    settings.AlarmEnable[i] = i == 0 || i == 4;
    settings.WaveFileName[i] = "";
  }
  settings.WaveFileName[0] = "w0.wav";
  settings.WaveFileName[4] = "w4.wav";
  host.messageFile = std::vector<std::string>{"hello", "world"};
  rules.Fill();
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "redraw",  // the background box
                            "exit box 1",
                            "exit controls enabled 1",
                            "exit group 1",
                            "exit message box 0",
                            "redraw",  // the hour hand box
                            "chime box 0 1",
                            "wav edit enabled 0 1",
                            "chime message enabled 0 1",
                            "chime message box 0 0",
                            "chime box 1 0",
                            "chime message box 1 1",
                            "chime box 2 1",
                            "wav edit enabled 2 1",
                            "chime message enabled 2 1",
                            "chime message box 2 1",
                            "wav edit 0 a.wav",
                            "wav edit 1 ",
                            "wav edit 2 c.wav",
                            "chime message enabled 0 1",
                            "chime message enabled 1 0",
                            "chime message enabled 2 1",
                            "clear lists",
                            "text message box 1",
                            "memo enabled 1",
                            "action group 0",
                            "read message file",
                            "memo hello\r\nworld",
                            "entry 1:00:00 | w0.wav | 1",
                            "entry 2:00:00 |  | 0",
                            "entry 3:00:00 |  | 0",
                            "entry 4:00:00 |  | 0",
                            "entry 5:00:00 | w4.wav | 1",
                        }));
  EXPECT_EQ(settings.AlarmAction, 0);
  EXPECT_TRUE(settings.Zihou01Msg);

  host.calls.clear();
  clock.now = EncodeDate(2026, 5, 6) + At(kOpenedAt);
  rules.Show();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"exit controls enabled 1", "status timer on",
                                                  "main timer off", "wav extent 142"}));
  EXPECT_NEAR(host.picker, kFormPickerDay + At(kOpenedAt), 1e-9);
}

// The memo holds the message file's lines; a file that is missing or
// cannot be read gives an empty memo without a word.
struct MemoLoadCase {
  const char* name;
  std::optional<std::vector<std::string>> file;
  std::wstring memo;
};
const MemoLoadCase kMemoLoads[] = {
    {"Lines", std::vector<std::string>{Utf8(L"朝です"), "", "wake up"},
     L"朝です\r\n\r\nwake up"},
    {"MissingFile", std::vector<std::string>{}, L""},
    {"UnreadableFile", std::nullopt, L""},
};

void PrintTo(const MemoLoadCase& c, std::ostream* os) { *os << c.name; }

class MemoLoadTest : public SetFormTest, public ::testing::WithParamInterface<MemoLoadCase> {};

TEST_P(MemoLoadTest, FillLoadsTheMemo) {
  host.memo = L"left from before";
  host.messageFile = GetParam().file;
  host.calls.clear();
  Open();
  EXPECT_EQ(host.memo, GetParam().memo);
  EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                          [](const std::string& call) { return call.rfind("message ", 0) == 0; }),
            0);
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoLoadTest, ::testing::ValuesIn(kMemoLoads),
                         [](const auto& info) { return info.param.name; });

// Closing writes every memo line with CR LF in the settings' code page.
struct MemoWriteCase {
  const char* name;
  std::wstring memo;
  std::string bytes;
};
const MemoWriteCase kMemoWrites[] = {
    {"Empty", L"", ""},
    {"OneLine", L"one", "one\r\n"},
    {"LineEndAfterTheLastAddsNone", L"a\r\nb\r\n", "a\r\nb\r\n"},
    {"EmptyLinesStay", L"a\r\n\r\nb", "a\r\n\r\nb\r\n"},
    {"LoneLineEnds", L"a\nb\rc", "a\r\nb\r\nc\r\n"},
    {"CodePageBytes", L"鐘が鳴る", Utf8(L"鐘が鳴る") + "\r\n"},
};

void PrintTo(const MemoWriteCase& c, std::ostream* os) { *os << c.name; }

class MemoWriteTest : public SetFormTest, public ::testing::WithParamInterface<MemoWriteCase> {};

TEST_P(MemoWriteTest, CloseWritesTheMemo) {
  host.messageFile = std::vector<std::string>{"old"};
  Open();
  host.memo = GetParam().memo;
  rules.Close();
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoWriteTest, ::testing::ValuesIn(kMemoWrites),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, AnUnreadMessageFileIsKeptUnlessANewTextWasTyped) {
  host.messageFile.reset();
  Open();
  rules.Close();
  EXPECT_FALSE(host.written);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "write message file"), 0);

  Open();
  host.memo = L"new";
  rules.Close();
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, "new\r\n");

  // A missing file is created, empty.
  host.messageFile = std::vector<std::string>{};
  host.written.reset();
  Open();
  rules.Close();
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, "");
}

TEST_F(SetFormTest, AFailedMessageFileWriteRunsEveryOtherClosingStepAndIsShown) {
  Open();
  host.memo = L"keep me";
  host.sizeBar = 300;
  host.writeError = L"メッセージファイルに書き込めません。\nC:\\clock\\Message.txt";
  host.calls.clear();
  rules.Close();
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "write message file", "width 300", "height 300", "redraw",
                            "status timer off", "main timer on",
                            "message メッセージファイルに書き込めません。\nC:\\clock\\Message.txt"}));
  EXPECT_FALSE(host.written);
}

}  // namespace
