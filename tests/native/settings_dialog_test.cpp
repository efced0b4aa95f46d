/*
 * Drives the settings dialog's rules without a real window: a recording host holds the control
 * values and logs what the rules ask for as short texts. A test sets up settings and host state,
 * fills and shows a dialog, plays user actions through the host or calls the rules directly, then
 * compares settings, control values and the logged order. Settings, host, clock and locale belong
 * to the fixture and outlive a single dialog, so a second fill shows what reopening would. Actions
 * that expect stored values or marks mostly need the fill first, because it is the fill that puts
 * the settings into the controls. Tables of cases cover rounding, clamping, the alarm lists, radio
 * groups, chimes and the message file, and the last tests deal with pages whose controls are made
 * late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "settings/SetFormRules.h"
#include "settings/SettingsCodec.h"
#include "native/support/RecordingSetFormHost.h"
#include "support/FixedClock.h"

namespace {

using Host = RecordingSetFormHost;
// Gives the row's number as text, for traces and for the sound names the chime test expects. That
// test builds the typed name from L'0' plus the row, so the two agree only while row numbers stay
// at one digit.
std::string RowName(ChimeRow row) { return std::to_string(static_cast<int>(row)); }

// The controls of the pages "針の設定" and "全般設定": the clock's look.
const Control kLookPages[] = {
    Control::Color1Button,        Control::Color2Button,          Control::Color3Button,
    Control::LargeLengthTrackBar, Control::SmallLengthTrackBar,   Control::LargeWidthTrackBar,
    Control::SmallWidthTrackBar,  Control::LargeBackTrackBar,     Control::SmallBackTrackBar,
    Control::ByouSizeTrackBar,    Control::TansinVisibleCheckBox, Control::CyousinVisibleCheckBox,
    Control::ByouVisibleCheckBox, Control::Color4Button,          Control::Color5Button,
    Control::KageColorButton,     Control::RinkakuCheckBox,       Control::ZikanCheckBox,
    Control::DateCheckBox,        Control::DateClearCheckBox,     Control::BackCBox,
    Control::BackColorButton,     Control::SizeTrackBar,
};

// The dialog is built in the constructor body, when the members it is given already exist, and it
// is declared after them so that it is destroyed before them. Keep that order when adding members.
class SetFormTest : public ::testing::Test {
 protected:
  SetFormTest() {
    // Reading from a document with no entries leaves the defaults in settings, so a test only has
    // to set the values it is about.
    ReadClockSettings(IniDocument(), settings, placement, {locale, clock, codec});
    // The first dialog exists before any fill, which lets tests such as the message colour one
    // call the rules without opening anything.
    NextDialog();
  }

  // Each fill after the first is a new dialog's, on the same controls.
  void Fill() {
    // The constructor's dialog serves the first fill; a later one gets a fresh dialog while the
    // host keeps its control values, as set by the previous dialog or by the test.
    if (filled_) NextDialog();
    filled_ = true;
    rules->Fill();
  }
  void Open() {
    Fill();
    rules->Show();
  }
  void NextDialog() {
    // Replaces the old dialog, which is destroyed by this assignment. Both raw pointers must be
    // set again straight after it, or the host would pass its events to a dialog that is gone.
    dialog_ = std::make_unique<SetFormRules>(host, settings, clock, locale, codec);
    rules = dialog_.get();
    host.rules = rules;
  }

  Utf8Codec codec;
  FixedClock clock;
  LocaleData locale = JapaneseLocale();
  ClockSettings settings;
  WindowPlacement placement;
  Host host;
  // Points into dialog_ and owns nothing. It changes with each new dialog, so a copy taken before
  // a second Fill or Open must not be used after it.
  SetFormRules* rules = nullptr;

 private:
  std::unique_ptr<SetFormRules> dialog_;
  bool filled_ = false;
};

// Stored fractions just below a whole step open one position lower, and closing must not write
// that lower position back. The product has to be taken wider than float: 0.35f x 100 rounded to
// float would be 35 again, while in double it stays below 35 and is cut to 34.
TEST_F(SetFormTest, DefaultsOpenTruncatedAndStayUnchanged) {
  const ClockSettings before = settings;
  Open();
  EXPECT_EQ(host.Position(Control::SmallLengthTrackBar), 34);  // 0.35f x 100 = 34.99999...
  EXPECT_EQ(host.Position(Control::SmallWidthTrackBar), 5);
  EXPECT_EQ(host.Position(Control::LargeLengthTrackBar), 50);
  EXPECT_EQ(host.Position(Control::LargeWidthTrackBar), 2);  // 0.03f x 100 = 2.9999...
  EXPECT_EQ(host.Position(Control::ByouSizeTrackBar), 14);   // 0.015f x 1000 = 14.9999...
  EXPECT_EQ(host.Position(Control::LargeBackTrackBar), before.LargeBackLength);
  EXPECT_EQ(host.Position(Control::SmallBackTrackBar), before.SmallBackLength);
  rules->Close();
  EXPECT_EQ(settings.SmallLength, before.SmallLength);
  EXPECT_EQ(settings.LargeWidth, before.LargeWidth);
  EXPECT_EQ(settings.ByouSize, before.ByouSize);
}

TEST_F(SetFormTest, FillCopiesColoursAndTheClockWidth) {
  settings.Color1 = 0x010203;
  settings.Color5 = 0x0A0B0C;
  settings.KageColor = 0x111111;
  settings.BackColor = 0x222222;
  // The size bar starts from the width of the clock's window as the host reports it, not from a
  // stored setting, so the test sets it before the fill.
  host.clientWidth = 321;
  Fill();
  EXPECT_EQ(host.ColorOf(Control::Color1Button), 0x010203u);
  EXPECT_EQ(host.ColorOf(Control::Color5Button), 0x0A0B0Cu);
  EXPECT_EQ(host.ColorOf(Control::KageColorButton), 0x111111u);
  EXPECT_EQ(host.ColorOf(Control::BackColorButton), 0x222222u);
  EXPECT_EQ(host.Position(Control::SizeTrackBar), 321);
}

// A stored value goes through the bar and back: what the next dialog shows.
struct RoundTripCase {
  const char* name;
  Control bar;
  int moved;     // the position the user moves the bar to
  int reopened;  // what the fill computes for the stored value
  int shown;     // what the bar then shows
};
// Each position is multiplied by the bar's step, stored as a float, multiplied back and cut.
// Position 1 of the width bar stores 0.01f, which is slightly less than 0.01, so the fill computes
// 0.99999... and asks for 0; the bar's lowest position is 1 and that is what shows. In the same
// way 5 x 0.001 comes back as 4.99999... and gives 4. A value whose float is not below the decimal
// one, such as 0.05f, returns unchanged.
const RoundTripCase kRoundTrips[] = {
    {"Length35ReopensAs34", Control::SmallLengthTrackBar, 35, 34, 34},
    {"Length5Stays", Control::LargeLengthTrackBar, 5, 5, 5},
    {"Length10Stays", Control::LargeLengthTrackBar, 10, 10, 10},
    {"Length50Stays", Control::SmallLengthTrackBar, 50, 50, 50},
    {"ByouSize5ReopensAs4", Control::ByouSizeTrackBar, 5, 4, 4},
    {"Width1ReopensAs0AndShows1", Control::LargeWidthTrackBar, 1, 0, 1},
    {"TailIsOneToOne", Control::LargeBackTrackBar, 77, 77, 77},
};

// Googletest finds this by the argument's type when it prints a parameter; without it a failing
// case would be described by its raw bytes. The later overloads serve the same end.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public SetFormTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, StoredValueReopens) {
  const RoundTripCase& c = GetParam();
  Open();
  host.Move(c.bar, c.moved);
  rules->Close();
  // Builds a new dialog on the same settings, so the position now comes from the stored float and
  // not from where the bar was left.
  Fill();
  // The position asked for and the one shown are checked apart, because the bar's own range can
  // hide what the fill computed: the width case asks for 0 and shows 1.
  EXPECT_EQ(host.asked[c.bar], c.reopened);
  EXPECT_EQ(host.Position(c.bar), c.shown);
}

// The case's name becomes part of the test's name, so names must be unique within a table and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Bars, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, BarMovesStoreSingleProductsAndRedraw) {
  Open();
  // Opening has already logged a redraw, so the log is emptied to count only those caused by the
  // three moves.
  host.calls.clear();
  host.Move(Control::SmallLengthTrackBar, 35);
  host.Move(Control::ByouSizeTrackBar, 30);
  host.Move(Control::SmallBackTrackBar, 12);
  // The product is formed in double and narrowed once, and the comparison is exact. Multiplying by
  // a float step instead could end in a neighbouring float and would change what is stored.
  EXPECT_EQ(settings.SmallLength, static_cast<float>(35 * 0.01));
  EXPECT_EQ(settings.ByouSize, static_cast<float>(30 * 0.001));
  EXPECT_EQ(settings.SmallBackLength, 12);
  EXPECT_EQ(host.Redraws(), 3);
}

// 0.8f asks for position 80 and is shown at 50, the tail's 500 is shown at 100. If the clamped
// position were stored, merely opening and closing the dialog would turn 0.8 into 0.5.
TEST_F(SetFormTest, OutOfRangeValueShowsClampedAndStaysStored) {
  settings.LargeLength = 0.8f;
  settings.SmallBackLength = 500;
  Open();
  EXPECT_EQ(host.Position(Control::LargeLengthTrackBar), 50);
  EXPECT_EQ(host.Position(Control::SmallBackTrackBar), 100);
  rules->Close();
  EXPECT_EQ(settings.LargeLength, 0.8f);
  EXPECT_EQ(settings.SmallBackLength, 500);
}

// Converting a float that does not fit into an int is undefined in C++, so the limits and NaN need
// an answer of their own before any cast. Within range the fraction is dropped: -0.019 x 100 is
// -1.9 and gives -1, not -2.
TEST(TruncatedPositionTest, SaturatesWhatNoIntHolds) {
  EXPECT_EQ(TruncatedPosition(1e30f, 100), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncatedPosition(-1e30f, 100), std::numeric_limits<int>::min());
  EXPECT_EQ(TruncatedPosition(std::nanf(""), 100), 0);
  EXPECT_EQ(TruncatedPosition(-0.019f, 100), -1);  // toward zero
}

// However many boxes of the clock's look are on, the fill draws the clock
// once, at its end, with every value in place.
TEST_F(SetFormTest, FillRedrawsTheClockOnceWithItsFinalValues) {
  // Several boxes are turned on because checking a box can run its click rule, which redraws when
  // the user does it. During the fill these redraws must be held back and replaced by a single one
  // at the end.
  settings.SmallVisible = settings.LargeVisible = settings.ByouVisible = true;
  settings.RinkakuVisible = settings.ZikanVisible = settings.DateVisible = false;
  settings.DateClear = true;
  settings.BackColorEnabled = true;
  Fill();
  EXPECT_EQ(host.Redraws(), 1);
  EXPECT_EQ(host.calls.back(), "redraw");
  EXPECT_TRUE(host.Checked(Control::DateClearCheckBox));
  EXPECT_FALSE(host.Checked(Control::DateCheckBox));
}

// The button is set by the box's click rule, not by the fill directly. With the setting off the
// box does not change while filling, no click runs, and the button keeps its first state until the
// user clicks.
TEST_F(SetFormTest, BackColorButtonFollowsTheBoxFromTheFirstClick) {
  settings.BackColorEnabled = false;
  Open();
  EXPECT_TRUE(host.Enabled(Control::BackColorButton));  // enabled as the form made it
  host.Click(Control::BackCBox);
  EXPECT_TRUE(settings.BackColorEnabled);
  host.Click(Control::BackCBox);
  EXPECT_FALSE(host.Enabled(Control::BackColorButton));
  EXPECT_FALSE(settings.BackColorEnabled);

  // The box is put back to off and the button disabled, so that this fill has to check the box.
  // That change runs the click rule, which enables the button.
  settings.BackColorEnabled = true;
  host.values[Control::BackCBox] = false;
  host.enabled[Control::BackColorButton] = false;
  Fill();
  EXPECT_TRUE(host.Enabled(Control::BackColorButton));
}

TEST_F(SetFormTest, DisplayBoxesStoreTheirSetting) {
  const std::pair<Control, bool ClockSettings::*> boxes[] = {
      {Control::TansinVisibleCheckBox, &ClockSettings::SmallVisible},
      {Control::CyousinVisibleCheckBox, &ClockSettings::LargeVisible},
      {Control::ByouVisibleCheckBox, &ClockSettings::ByouVisible},
      {Control::RinkakuCheckBox, &ClockSettings::RinkakuVisible},
      {Control::ZikanCheckBox, &ClockSettings::ZikanVisible},
      {Control::DateClearCheckBox, &ClockSettings::DateClear},
      {Control::DateCheckBox, &ClockSettings::DateVisible},
  };
  // Writing the control's value directly runs no rule, so each box starts as on whatever its
  // setting is. The first click then stores false and the second true.
  for (auto [box, setting] : boxes) {
    host.values[box] = true;
    host.Click(box);
    EXPECT_FALSE(settings.*setting);
    host.Click(box);
    EXPECT_TRUE(settings.*setting);
  }
  // Seven boxes clicked twice each, with one redraw per click. Nothing was filled here, so no
  // other redraw is in the log.
  EXPECT_EQ(host.Redraws(), 14);
}

// The colour chooser is opened with the colour on the button, not with the one in the settings.
// Only the button is repainted before each click, so a preset taken from the settings would not
// match.
TEST_F(SetFormTest, ColourButtonsStartFromTheirCaptionColour) {
  const std::pair<Control, Color ClockSettings::*> buttons[] = {
      {Control::Color1Button, &ClockSettings::Color1},
      {Control::Color2Button, &ClockSettings::Color2},
      {Control::Color3Button, &ClockSettings::Color3},
      {Control::Color4Button, &ClockSettings::Color4},
      {Control::Color5Button, &ClockSettings::Color5},
      {Control::KageColorButton, &ClockSettings::KageColor},
      {Control::BackColorButton, &ClockSettings::BackColor},
  };
  Open();
  Color next = 0x100;
  for (auto [button, setting] : buttons) {
    host.values[button] = next;
    // The answer differs from the preset by one and the presets are 0x100 apart, so a colour
    // stored under the wrong setting, or the preset stored in place of the answer, cannot pass
    // unnoticed.
    host.colorAnswer = next + 1;
    host.calls.clear();
    rules->ColorButtonClick(button);
    EXPECT_EQ(host.colorPreset, next);
    EXPECT_EQ(settings.*setting, next + 1);
    EXPECT_EQ(host.ColorOf(button), next + 1);
    EXPECT_EQ(host.Redraws(), 1);
    next += 0x100;
  }
}

TEST_F(SetFormTest, CancelledChoosersChangeNothingAndDoNotRedraw) {
  Open();
  // The copy is taken after opening, so anything the fill itself stores is not mistaken for an
  // effect of the choosers.
  const ClockSettings before = settings;
  host.calls.clear();
  // An empty answer is how the host plays a cancelled chooser. The log below then holds the three
  // choosers and no redraw.
  host.colorAnswer.reset();
  host.fontAnswer.reset();
  rules->ColorButtonClick(Control::Color2Button);
  rules->FontButtonClick(FontButton::Date);
  rules->MessageColorClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"choose colour", "choose font", "choose colour"}));
  EXPECT_EQ(host.ColorOf(Control::Color2Button), before.Color2);
  EXPECT_EQ(settings.Color2, before.Color2);
  EXPECT_EQ(settings.DateFontName, before.DateFontName);
  EXPECT_EQ(settings.MessageColor, before.MessageColor);
}

TEST_F(SetFormTest, FontButtonsPresetAndStoreColourSizeAndName) {
  settings.DateFontName = "ＭＳ ゴシック";
  settings.TimeFontName = "Arial";
  settings.TimeFontSize = 9;
  settings.TimeFontColor = 0x123456;
  // All three parts of the answer differ from the stored ones, so each has to be carried over by
  // itself. The preset keeps what the chooser was opened with, and is checked against the old
  // values.
  host.fontAnswer = ChosenFont{"Courier", 20, 0x654321};
  rules->FontButtonClick(FontButton::Zikan);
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
  rules->MessageColorClick();
  EXPECT_EQ(host.colorPreset, 0x0000FFu);  // the default, red
  EXPECT_EQ(settings.MessageColor, 0x00FF00u);
  EXPECT_EQ(host.Redraws(), 0);
}

// Both sides are set from the one bar position before the single redraw, so the clock is not drawn
// in between at an uneven size.
TEST_F(SetFormTest, SizeBarSetsWidthThenHeightThenRedraws) {
  host.Move(Control::SizeTrackBar, 300);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"width 300", "height 300", "redraw"}));
}

struct CloseSizeCase {
  const char* name;
  int width, height;
  int closed;
};
// The bar runs from 50 to 1000 and opens at the window's width, and closing applies its position
// to both sides. A window of 250 by 120 therefore closes at 250 by 250, one of 30 by 30 opens the
// bar at 50 and closes at 50 by 50.
const CloseSizeCase kCloseSizes[] = {
    {"NarrowerThan50ClosesAt50", 30, 30, 50},
    {"NonSquareClosesSquareAtTheWidth", 250, 120, 250},
    {"WiderThan1000ClosesAt1000", 1200, 1200, 1000},
};

void PrintTo(const CloseSizeCase& c, std::ostream* os) { *os << c.name; }

class CloseSizeTest : public SetFormTest, public ::testing::WithParamInterface<CloseSizeCase> {};

TEST_P(CloseSizeTest, ClosingAppliesTheSizeBar) {
  // The window's size must be set before opening, since the fill reads the width into the bar and
  // closing goes by the bar.
  host.clientWidth = GetParam().width;
  host.clientHeight = GetParam().height;
  Open();
  rules->Close();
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
  rules->Close();
  // The message file is written before the size is applied, and the main timer comes back last,
  // after the status timer has stopped. The 200 is the width the host's window starts with.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"write message file", "width 200", "height 200", "redraw",
                                      "status timer off", "main timer on"}));
}

TEST_F(SetFormTest, StatusClockShowsDateAndTime) {
  Open();
  // Showing the dialog starts the status timer but does not write the label, which keeps its first
  // text until the first tick.
  EXPECT_EQ(host.status, L"TimeLabel");
  clock.now = EncodeDate(2026, 12, 16) + EncodeTime(7, 5, 9, 0);
  rules->StatusTick();
  EXPECT_EQ(host.status, DateTimeToStr(clock.now, locale));
  EXPECT_NE(host.status.find(L"7:05:09"), std::wstring::npos);
}

// The alarm page: the two lists, the picker and the marks.

// Milliseconds of the day as a time of day.
double At(int ms) { return EncodeTime(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000); }
constexpr int kHour = 3600000;
constexpr int kOpenedAt = 8 * kHour + 15 * 60000 + 30250;  // 8:15:30.250
// The 750 ms tell cutting from rounding: a picked time must end up as 10:20:30, where rounding
// would give 10:20:31.
constexpr int kPicked = 10 * kHour + 20 * 60000 + 30750;   // 10:20:30.750

// ClickEntry selects an entry without touching its mark, ClickMark selects and toggles it, and
// Space toggles the mark of the entry already selected. MovePicker is the user setting a time.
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
  // -1 when nothing is selected.
  int selected;  // in both lists
};
// Clicking in the time list reads back the time text of entries that are checked. With alarms 0
// and 2 on, a click on entry 1 turns 1:00:00.500 into 1:00:00 and 3:00:00.500 into 3:00:00, while
// alarm 1 keeps its half second: "w.w..". The picker still moves to 2:00:00, the text of entry 1.
// A picker move then stores 10:20:30 in alarm 1 although it is off: "wpw..". Selecting in the
// sound list does neither reading nor picker setting, but it does decide which alarm the picker
// changes.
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
    // The space bar and a click on the mark are one and the same.
    {"SpaceBarEnablesAtOnce", {{Op::ClickEntry, 1}, {Op::Space, 0}}, "11100", "11100", "www..",
     2 * kHour, 1},
    {"MarkClickOfTheSelectionEnablesAlike", {{Op::ClickEntry, 1}, {Op::ClickMark, 1}}, "11100",
     "11100", "www..", 2 * kHour, 1},
    {"SpaceBarDisablesAtOnce", {{Op::ClickEntry, 2}, {Op::Space, 0}}, "10000", "10000", "w.w..",
     3 * kHour, 2},
    {"SpaceBarStaysAtTheNextClick", {{Op::ClickEntry, 1}, {Op::Space, 0}, {Op::ClickEntry, 3}},
     "11100", "11100", "www..", 4 * kHour, 3},
    {"SpaceBarThenPicker",
     {{Op::ClickEntry, 1}, {Op::Space, 0}, {Op::MovePicker, kPicked}}, "11100", "11100", "wpw..",
     kPicked, 1},
    {"SpaceBarOffThenPicker",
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
  // The clock carries a date of its own, so the check on the picker also shows that only the time
  // of day is taken over from it.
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
  // All five alarms are checked, not just the one clicked, because a click can rewrite the times
  // of other checked entries.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(host.timeList[i].checked, c.marks[i] == '1');
    EXPECT_EQ(settings.AlarmEnable[i], c.enabled[i] == '1');
    const double expected = c.times[i] == '.'   ? At((i + 1) * kHour + 500)
                            : c.times[i] == 'w' ? At((i + 1) * kHour)
                                                : At(kPicked - kPicked % 1000);
    EXPECT_EQ(settings.AlarmTime[i], expected);
    // The list's text has to follow the stored value. This holds for times with a leftover half
    // second too, as the text shows whole seconds only.
    EXPECT_EQ(host.timeList[i].text, DateTimeToStr(settings.AlarmTime[i], locale));
  }
  // The picker keeps the form's date.
  EXPECT_NEAR(host.picker, kFormPickerDay + At(c.pickerMs), 1e-9);
  // The two lists share one selection: a click in either one moves both.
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
// Values are in days, with the time of day as the fraction. The first row's 9999 ms show as 9
// seconds, not 10, so reading the text back stores 7:05:09 and loses 999 ms. A value with a date
// shows that date, and a whole date shows no time at all.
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
  // Only checked entries are read back on a click, so the alarm has to be on for the case to test
  // anything.
  settings.AlarmEnable[1] = true;
  clock.now = EncodeDate(2026, 5, 6) + At(kOpenedAt);
  Open();
  EXPECT_EQ(host.timeList[1].text, c.text);
  host.ClickTimeEntry(1);
  EXPECT_EQ(settings.AlarmTime[1], c.afterClick);
  EXPECT_TRUE(settings.AlarmEnable[1]);
  // Below 1 the value is a time of day without a date, and the picker takes it from the entry.
  // From 1 upwards the text has a date, is not read, and the picker stays at the time of opening.
  const double pickerTime = c.stored < 1 ? c.afterClick : At(kOpenedAt);
  // Adding the day number costs the fraction its last bits, so the sum is not compared exactly.
  // The tolerance of 1e-9 days is under a tenth of a millisecond.
  EXPECT_NEAR(host.picker, kFormPickerDay + pickerTime, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Alarms, EntryTextTest, ::testing::ValuesIn(kEntryTexts),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, PickerChangeIsIgnoredWhereTheTimeTextDoesNotReadBack) {
  // With unit characters between the numbers the text no longer reads as a time. The format is set
  // before opening, because the entries get their texts during the fill.
  locale.longTimeFormat = L"H'時'mm'分'ss'秒'";
  Open();
  host.ClickTimeEntry(0);
  // Taken after the click on the entry, so only an effect of the picker move can make the
  // comparison fail.
  const double stored = settings.AlarmTime[0];
  const std::wstring text = host.timeList[0].text;
  host.MovePicker(kFormPickerDay + At(kPicked));
  EXPECT_EQ(settings.AlarmTime[0], stored);
  EXPECT_EQ(host.timeList[0].text, text);
}

// The extent is 7 for each letter of the longest entry plus 100, counted in letters and not in
// stored bytes. It has to be worked out again when an entry changes: 18 letters give 226, the new
// 20 letter name gives 240, and deleting that one goes back to 226.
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
  rules->WavOpenButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav (last)", "wav extent 240"}));
  EXPECT_EQ(host.wavList[2], longer);
  EXPECT_EQ(settings.WaveFileName[2], Utf8(longer));

  // A cancelled chooser leaves the entry and the setting alone, yet the extent is still set again
  // to the same 240.
  host.wavAnswer.reset();
  host.calls.clear();
  rules->WavOpenButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav (last)", "wav extent 240"}));
  EXPECT_EQ(settings.WaveFileName[2], Utf8(longer));

  host.calls.clear();
  rules->WavDeleteButtonClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"wav extent 226"}));
  EXPECT_EQ(host.wavList[2], L"");
  EXPECT_EQ(settings.WaveFileName[2], "");

  host.ClickWavEntry(1);
  rules->WavDeleteButtonClick();
  // With the 18 letter name gone, the longest entries left have 5 letters, which gives 135.
  EXPECT_EQ(host.wavExtent, 7 * 5 + 100);
  EXPECT_EQ(settings.WaveFileName[1], "");
}

TEST_F(SetFormTest, AlarmButtonsWithoutASelectionOnlyReport) {
  settings.WaveFileName[0] = "a.wav";
  // An answer is ready, so if the chooser were opened in spite of the missing selection, the first
  // sound would be at risk and the checks at the end would show it.
  host.wavAnswer = L"b.wav";
  Open();
  host.calls.clear();
  host.MovePicker(kFormPickerDay + At(kPicked));
  rules->WavOpenButtonClick();
  rules->WavDeleteButtonClick();
  rules->TestButtonClick();
  // The picker move leaves no entry in the log: it is ignored without a message, while each of the
  // three buttons reports. The test button has its own wording.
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
// Action 0 shakes and 1 stretches; other values, including those outside the radio group's range,
// run no effect. The message window comes after the sound and before the effect. The memo's final
// line break is missing from the window's text, while the one between its lines stays.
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
  // The file's text differs from the memo's, so the window can only show the right words if they
  // come from the memo.
  host.messageFile = std::vector<std::string>{"saved text"};
  Open();
  host.ClickWavEntry(3);
  host.memo = L"朝です\r\n起きて\r\n";  // typed, not saved
  host.calls.clear();
  rules->TestButtonClick();
  EXPECT_EQ(host.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Alarms, AlarmTestButtonTest, ::testing::ValuesIn(kAlarmTests),
                         [](const auto& info) { return info.param.name; });

// Like the background colour button, the memo is switched by its box's click. A setting that is
// off does not change the box while filling, so the memo stays enabled until the user clicks.
TEST_F(SetFormTest, MemoFollowsTheMessageBox) {
  settings.TextMessage = false;
  Open();
  EXPECT_TRUE(host.Enabled(Control::Memo));  // as the form made it
  host.Click(Control::MessageCheckBox);
  EXPECT_TRUE(settings.TextMessage);
  EXPECT_TRUE(host.Enabled(Control::Memo));
  host.Click(Control::MessageCheckBox);
  EXPECT_FALSE(settings.TextMessage);
  EXPECT_FALSE(host.Enabled(Control::Memo));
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
// Group Action given 7 is limited to 2, where it already stands, so no click runs and the setting
// keeps 7. Group Exit given 7 is limited to 2 as well, but comes from no selection, so the click
// runs and stores 2. Negative values select nothing; since no button is reached, nothing is stored
// and -3 stays -3.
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
  // A reference into the settings, so the last check sees what the fill made of the value and not
  // the value the test put in.
  int& setting = c.group == Group::Action ? settings.AlarmAction : settings.ExitPattern;
  const Control group = c.group == Group::Action ? Control::ActionGroup : Control::ExitRGroup;
  setting = c.stored;
  Open();
  EXPECT_EQ(host.Position(group), c.shown);
  EXPECT_EQ(setting, c.storedAfterFill);
}

INSTANTIATE_TEST_SUITE_P(Groups, RadioGroupTest, ::testing::ValuesIn(kRadioCases),
                         [](const auto& info) { return info.param.name; });

// How many of the two controls that the exit box governs are enabled.
int ExitControlsEnabled(const Host& host) {
  // The two answers add up to 0, 1 or 2. The tests expect 0 or 2, so a pair that got out of step
  // shows up as 1.
  return host.Enabled(Control::ExitRGroup) + host.Enabled(Control::ExitMessageCheckBox);
}

TEST_F(SetFormTest, ExitControlsFollowTheBoxAndKeepTheirValues) {
  settings.ExitWindows = false;
  settings.ExitPattern = 1;
  settings.ExitMessage = true;
  Fill();
  EXPECT_EQ(ExitControlsEnabled(host), 2);  // as the form made them, until shown
  // The fill does not disable these controls when the exit box is off, because the box does not
  // change then. Showing the dialog brings them into line, and their values stay as filled.
  rules->Show();
  EXPECT_EQ(ExitControlsEnabled(host), 0);
  EXPECT_EQ(host.Position(Control::ExitRGroup), 1);
  EXPECT_TRUE(host.Checked(Control::ExitMessageCheckBox));

  host.Click(Control::ExitWindowsCheckBox);
  EXPECT_EQ(ExitControlsEnabled(host), 2);
  EXPECT_TRUE(settings.ExitWindows);
  // Both values are changed while the controls are enabled. Turning the box off afterwards only
  // disables them, and the stored choices remain.
  host.Move(Control::ExitRGroup, 2);
  host.Click(Control::ExitMessageCheckBox);
  host.Click(Control::ExitWindowsCheckBox);
  EXPECT_EQ(ExitControlsEnabled(host), 0);
  EXPECT_FALSE(settings.ExitWindows);
  EXPECT_EQ(settings.ExitPattern, 2);
  EXPECT_FALSE(settings.ExitMessage);

  settings.ExitWindows = true;
  // A new dialog on controls left disabled by the previous one must enable them again when the
  // setting is on.
  Fill();
  rules->Show();
  EXPECT_EQ(ExitControlsEnabled(host), 2);
}

// The chime page's rows and the settings they edit.
struct ChimeRowCase {
  // Pointers to members let one loop run over the rows and reach each row's own settings. A new
  // row needs its settings and its three controls entered together in the table below.
  ChimeRow row;
  bool ClockSettings::*chime;
  bool ClockSettings::*message;
  std::string ClockSettings::*sound;
  Control box, messageBox, edit;
};
const ChimeRowCase kChimeRowCases[] = {
    {ChimeRow::Zihou012, &ClockSettings::Zihou012, &ClockSettings::Zihou012Msg,
     &ClockSettings::ZihouWave1, Control::_012CheckBox, Control::_012MessageCBox, Control::WavEdit1},
    {ChimeRow::Zihou01, &ClockSettings::Zihou01, &ClockSettings::Zihou01Msg,
     &ClockSettings::ZihouWave2, Control::_01CheckBox, Control::_01MessageCBox, Control::WavEdit2},
    {ChimeRow::Zihou30, &ClockSettings::Zihou30, &ClockSettings::Zihou30Msg,
     &ClockSettings::ZihouWave3, Control::_30CheckBox, Control::_30MessageCBox, Control::WavEdit3},
};

TEST_F(SetFormTest, ChimeBoxesEnableTheirRows) {
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    for (const bool on : {false, true}) {
      // Each pass needs controls in their first state. On a used host a box might already match
      // the setting, and then filling would run no click. The host is declared before its rules,
      // so it outlives them.
      Host fresh;
      SetFormRules freshRules{fresh, settings, clock, locale, codec};
      fresh.rules = &freshRules;
      settings.*r.chime = on;
      freshRules.Fill();
      freshRules.Show();
      // The message box follows the row's chime box as soon as the dialog is shown, while the edit
      // is switched only by a change of that box. After the click both follow it.
      EXPECT_EQ(fresh.Enabled(r.messageBox), on);
      EXPECT_TRUE(fresh.Enabled(r.edit));  // a row that is off still takes a sound
      fresh.Click(r.box);
      EXPECT_EQ(settings.*r.chime, !on);
      EXPECT_EQ(fresh.Enabled(r.messageBox), !on);
      EXPECT_EQ(fresh.Enabled(r.edit), !on);
    }
  }
}

TEST_F(SetFormTest, ChimeMessageBoxesAndEditsStoreTheirRow) {
  Open();
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    // The three message settings are counted before and after the click. The count must move by
    // exactly one, in the direction of this row's own setting, which catches a click that also
    // changes another row.
    const bool otherMessages[] = {settings.Zihou012Msg, settings.Zihou01Msg, settings.Zihou30Msg};
    host.Click(r.messageBox);
    const bool afterMessages[] = {settings.Zihou012Msg, settings.Zihou01Msg, settings.Zihou30Msg};
    EXPECT_EQ(std::count(std::begin(afterMessages), std::end(afterMessages), true) -
                  std::count(std::begin(otherMessages), std::end(otherMessages), true),
              settings.*r.message ? 1 : -1);
    // Keystroke by keystroke, converted to the settings' bytes.
    std::wstring typed;
    // The edit reports each change, so the setting is checked after every letter and not just at
    // the end. The last letter is more than one byte when stored, so a plain copy of characters
    // would fail.
    for (const wchar_t c : std::wstring(L"D:\\鐘")) {
      typed += c;
      host.Type(r.edit, typed);
      EXPECT_EQ(settings.*r.sound, Utf8(typed));
    }
  }
  // Both rows were typed the same text, so the first one must not have been altered while the
  // later ones were edited.
  EXPECT_EQ(settings.ZihouWave1, settings.ZihouWave3);
}

TEST_F(SetFormTest, ChimeWavButtonsStartFromTheirEdit) {
  for (const ChimeRowCase& r : kChimeRowCases) settings.*r.sound = Utf8(L"古い音.wav");
  Open();
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    host.wavAnswer = L"E:\\鐘.wav";
    host.calls.clear();
    rules->WavButtonClick(r.row);
    // The chooser is opened with the edit's text. The answer is put into the edit, and the checks
    // below find it in the setting too.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"choose wav 古い音.wav",
                                                    "set " + NameOf(r.edit) + " E:\\鐘.wav"}));
    EXPECT_EQ(host.Text(r.edit), L"E:\\鐘.wav");
    EXPECT_EQ(settings.*r.sound, Utf8(L"E:\\鐘.wav"));

    // The second round cancels: the chooser now starts from the path chosen before, and nothing is
    // set after it.
    host.wavAnswer.reset();
    host.calls.clear();
    rules->WavButtonClick(r.row);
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
// Only the row's message box and a window already showing decide whether one opens. The chime box
// switches the row's regular chime but does not hold back its test.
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
    // The edits are typed over after opening, so a test that played the filled name would log
    // "stored.wav" and fail.
    settings.*r.sound = "stored.wav";
  }
  Open();
  for (const ChimeRowCase& r : kChimeRowCases) {
    SCOPED_TRACE("row " + RowName(r.row));
    // Set again for each row, because testing the row before may have left a window showing.
    host.messageShowing = c.windowOpen;
    host.Type(r.edit, L"鐘" + std::wstring(1, L'0' + static_cast<int>(r.row)) + L".wav");
    host.calls.clear();
    rules->WavTestButtonClick(r.row);
    std::vector<std::string> expected = {"play 鐘" + RowName(r.row) + ".wav"};
    if (c.opens) expected.push_back("message window");
    EXPECT_EQ(host.calls, expected);
    // The window now open, a second test only plays.
    host.calls.clear();
    rules->WavTestButtonClick(r.row);
    // Either a window is showing by now or the row's messages are off, so in both situations the
    // sound is all that is left.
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
  settings.SmoothEdges = true;
  for (int i = 0; i < 5; ++i) {
    settings.AlarmTime[i] = At((i + 1) * kHour);
    settings.AlarmEnable[i] = i == 0 || i == 4;
    settings.WaveFileName[i] = "";
  }
  settings.WaveFileName[0] = "w0.wav";
  settings.WaveFileName[4] = "w4.wav";
  host.messageFile = std::vector<std::string>{"hello", "world"};
  Fill();
  // The pages of the clock's look aside (their own tests above), in order.
  std::vector<std::string> calls;
  for (const std::string& call : host.calls) {
    bool look = false;
    // The test is for a prefix, and the blank after the name keeps a control from matching another
    // whose name merely begins the same way. Only "set" lines are dropped, which is why the
    // enabling of the background colour button stays in the list.
    for (const Control c : kLookPages) look = look || call.rfind("set " + NameOf(c) + " ", 0) == 0;
    if (!look) calls.push_back(call);
  }
  // The order shows how rules chain: setting a box that changes runs its click at once, so the
  // "enable" lines come directly after it and before the next "set". The _01 box stays off, so it
  // has none there; its message box is disabled by the later group of three. The alarm entries
  // follow the memo, and the one redraw closes the fill.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "enable BackColorButton 1",  // the background box
                       "set ActionGroup 0",
                       "set ExitWindowsCheckBox 1",
                       "enable ExitRGroup 1",
                       "enable ExitMessageCheckBox 1",
                       "set ExitRGroup 1",
                       "set ExitMessageCheckBox 0",
                       "set _012CheckBox 1",
                       "enable _012MessageCBox 1",
                       "enable WavEdit1 1",
                       "set _012MessageCBox 0",
                       "set _01CheckBox 0",
                       "set _01MessageCBox 1",
                       "set _30CheckBox 1",
                       "enable _30MessageCBox 1",
                       "enable WavEdit3 1",
                       "set _30MessageCBox 1",
                       "set WavEdit1 a.wav",
                       "set WavEdit2 ",
                       "set WavEdit3 c.wav",
                       "set MessageCheckBox 1",
                       "enable Memo 1",
                       "set ClickThroughCheckBox 0",
                       "set FullScreenHideCheckBox 0",
                       "set SmoothEdgesCheckBox 1",
                       "set TimeZoneComboBox ",
                       "set SnoozeEdit 0",
                       "enable _012MessageCBox 1",
                       "enable _01MessageCBox 0",
                       "enable _30MessageCBox 1",
                       "clear lists",
                       "read message file",
                       "memo hello\r\nworld",
                       "entry 1:00:00 | w0.wav | 1",
                       "entry 2:00:00 |  | 0",
                       "entry 3:00:00 |  | 0",
                       "entry 4:00:00 |  | 0",
                       "entry 5:00:00 | w4.wav | 1",
                       "redraw",
                   }));
  // The fill's own clicks must not damage the settings they were filled from. The action group
  // moved from its first item 2 to 0, and a disabled message box still keeps its setting.
  EXPECT_EQ(settings.AlarmAction, 0);
  EXPECT_TRUE(settings.Zihou01Msg);

  host.calls.clear();
  clock.now = EncodeDate(2026, 5, 6) + At(kOpenedAt);
  rules->Show();
  // Showing touches what depends on the visible form: the exit controls, the sound list's extent,
  // and the timers. The longest sound name has 6 letters, so the extent is 7 x 6 + 100 = 142.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"enable ExitRGroup 1", "enable ExitMessageCheckBox 1",
                                      "wav extent 142", "status timer on", "main timer off"}));
  EXPECT_NEAR(host.picker, kFormPickerDay + At(kOpenedAt), 1e-9);
}

// The memo holds the message file's lines; a file that is missing or
// cannot be read gives an empty memo without a word.
struct MemoLoadCase {
  const char* name;
  // An empty list stands for a missing file and no value for one that cannot be read. Both load as
  // an empty memo, but closing treats them differently.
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
  // Old text in the control must be replaced even when there is nothing to load, or it would pass
  // for the file's content and be written on closing.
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
// The memo is split at CR LF, a lone LF or a lone CR, and each line is written with CR LF. So
// "a\nb\rc" gives three lines and nine bytes. A line end after the last line adds no empty one,
// and an empty memo has no lines and writes no bytes.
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
  rules->Close();
  // Stops the test here when nothing was written, since the next line would read an optional
  // without a value.
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoWriteTest, ::testing::ValuesIn(kMemoWrites),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetFormTest, AnUnreadMessageFileIsKeptUnlessANewTextWasTyped) {
  host.messageFile.reset();
  Open();
  // The memo is empty only because the file could not be read. Writing it out would wipe a text
  // the user never saw, so an unchanged memo is not written.
  rules->Close();
  EXPECT_FALSE(host.written);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "write message file"), 0);

  // The file is still unreadable for this new dialog. Text typed now is the user's own, and it is
  // written in spite of the failed read.
  Open();
  host.memo = L"new";
  rules->Close();
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, "new\r\n");

  // A missing file is created, empty.
  host.messageFile = std::vector<std::string>{};
  // The earlier write must be cleared, or the check below would pass on the old result.
  host.written.reset();
  Open();
  rules->Close();
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, "");
}

TEST_F(SetFormTest, AFailedMessageFileWriteRunsEveryOtherClosingStepAndIsShown) {
  Open();
  host.memo = L"keep me";
  // Puts the bar at 300 without a move, so the size can only reach the window through closing.
  host.values[Control::SizeTrackBar] = 300;
  host.writeError = L"メッセージファイルに書き込めません。\nC:\\clock\\Message.txt";
  host.calls.clear();
  rules->Close();
  // The error is shown last, after the size is applied and the timers are swapped back. Stopping
  // at the failed write would leave the main timer off and the new size unapplied.
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "write message file", "width 300", "height 300", "redraw",
                            "status timer off", "main timer on",
                            "message メッセージファイルに書き込めません。\nC:\\clock\\Message.txt"}));
  EXPECT_FALSE(host.written);
}


// A page makes its controls when it is first shown: they are filled then,
// once, and the alarm page reads the message file as it is made.
class LazyPageTest : public SetFormTest {
 protected:
  LazyPageTest() {
    // These controls must be marked before the first fill, which has to pass over them. The other
    // pages count as made from the start.
    host.unmade = {Control::SizeTrackBar, Control::ExitWindowsCheckBox, Control::ExitRGroup,
                   Control::ExitMessageCheckBox, Control::Memo, Control::ActionGroup,
                   Control::MessageCheckBox};
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

TEST_F(LazyPageTest, APageIsFilledWhenMadeAndWhatTheUserMovedStays) {
  settings.ExitWindows = false;
  settings.ExitPattern = 1;
  host.messageFile = std::vector<std::string>{"hello"};
  Open();
  EXPECT_FALSE(Has(host.calls, "read message file"));
  EXPECT_EQ(host.Redraws(), 1);
  // Position 35 is chosen because it would reopen as 34. If making another page filled this bar a
  // second time, the user's position would visibly slip by one.
  host.Move(Control::LargeLengthTrackBar, 35);

  host.calls.clear();
  // Makes one page's controls together, as showing the page would. They are filled from the
  // settings now, without a redraw, since the clock's look does not depend on them.
  host.Make({Control::ExitWindowsCheckBox, Control::ExitRGroup, Control::ExitMessageCheckBox});
  EXPECT_EQ(host.Position(Control::ExitRGroup), 1);
  // A page made after the dialog was shown has missed that step, so the two controls must be
  // brought into line as part of being made.
  EXPECT_EQ(ExitControlsEnabled(host), 0);  // as at showing
  EXPECT_EQ(host.Position(Control::LargeLengthTrackBar), 35) << "a bar filled twice";
  EXPECT_EQ(host.Redraws(), 0);

  host.calls.clear();
  host.Make({Control::Memo, Control::ActionGroup, Control::MessageCheckBox});
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "read message file"), 1);
  EXPECT_EQ(host.memo, L"hello");
  // Making the alarm page also sets the list's extent, which is otherwise done on showing. No
  // entry has any letters, so only the fixed 100 remains.
  EXPECT_TRUE(Has(host.calls, "wav extent 100"));
  host.memo = L"typed";
  rules->Close();
  ASSERT_TRUE(host.written);
  EXPECT_EQ(*host.written, "typed\r\n");
}

// Two pages never made must not be read on closing. Without the memo the file was not loaded and
// is left alone; without the size bar the window's own width is used, still limited, so 30 closes
// at 50.
TEST_F(LazyPageTest, ClosingWithoutTheAlarmPageLeavesTheMessageFileAndSizesFromTheClock) {
  host.clientWidth = 30;
  Open();
  host.calls.clear();
  rules->Close();
  EXPECT_FALSE(Has(host.calls, "write message file"));
  EXPECT_FALSE(host.written);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"width 50", "height 50", "redraw",
                                                  "status timer off", "main timer on"}));
}

}  // namespace

namespace {

// Page "その他": a zone the list does not know keeps its key until the
// user picks one; a pick stores its key and shows the clock in that zone;
// the snooze's number is stored as it is.
TEST_F(SetFormTest, TheZoneKeepsAnUnknownKeyUntilOneIsPickedAndTheSnoozeIsStored) {
  settings.TimeZone = "No Such Zone";
  Fill();
  EXPECT_EQ(settings.TimeZone, "No Such Zone");
  // Counted after the fill, whose own redraw would otherwise be mixed with those of the picks
  // below.
  const int redraws = host.Redraws();

  // Puts the choice into the control and reports the change by hand. The value alone would not
  // reach the settings, as the rules act on the report.
  host.values[Control{"TimeZoneComboBox"}] = std::wstring(L"GMT Standard Time");
  rules->Changed(Control{"TimeZoneComboBox"});
  EXPECT_EQ(settings.TimeZone, "GMT Standard Time");
  EXPECT_EQ(host.Redraws(), redraws + 1);
  host.values[Control{"TimeZoneComboBox"}] = std::wstring();
  rules->Changed(Control{"TimeZoneComboBox"});
  EXPECT_EQ(settings.TimeZone, "");

  // The snooze control holds a number and the zone control a text, so the host's value must be
  // given in the matching type.
  host.values[Control{"SnoozeEdit"}] = 15;
  rules->Changed(Control{"SnoozeEdit"});
  EXPECT_EQ(settings.Snooze, 15);
  EXPECT_EQ(host.Redraws(), redraws + 2) << "a snooze changes nothing of the look";
}

// Click-through turned off from the tray menu while the dialog is open: the
// box, once its page is made, shows the setting as it now is; before, the
// change waits for the page's fill.
TEST_F(SetFormTest, ASettingChangedFromTheMenuShowsInItsMadeControl) {
  const Control box = ControlOf(&ClockSettings::ClickThrough);
  settings.ClickThrough = true;
  host.unmade = {box};
  Open();
  // Changes the setting behind the dialog's back, as the tray menu does. The dialog learns of it
  // only through Reshow.
  settings.ClickThrough = false;
  rules->Reshow(box);
  // Reshow must leave no value for a control that has not been made yet; the fill that comes with
  // its making reads the setting afresh.
  EXPECT_EQ(host.values.count(box), 0u);

  host.Make({box});
  // The box shows false, the setting at the time it is made, although it was true when the dialog
  // opened.
  EXPECT_FALSE(host.Checked(box));
  settings.ClickThrough = true;
  rules->Reshow(box);
  EXPECT_TRUE(host.Checked(box));
  // Checking the box from the setting must not act like a user's click that flips it, so the
  // setting is still true afterwards.
  EXPECT_TRUE(settings.ClickThrough);
}

}  // namespace
