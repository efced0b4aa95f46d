#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "settings/SetFormRules.h"
#include "settings/SettingsCodec.h"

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

class FixedClock : public ClockSource {
 public:
  double now = 0.0;
  double Now() const override { return now; }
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
  std::map<ChimeRow, bool> chimeMessageEnabled, wavEditEnabled;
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
    calls.push_back("message box " + Flag(checked));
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
  void ShakeClock(int count) override { calls.push_back("shake " + std::to_string(count)); }
  void StretchClock(int count) override { calls.push_back("stretch " + std::to_string(count)); }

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

}  // namespace
