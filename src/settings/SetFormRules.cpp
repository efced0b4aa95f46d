#include "settings/SetFormRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/DateTime.h"

namespace {

struct ColorButtonSetting {
  ColorButton key;
  Color ClockSettings::*setting;
};
const ColorButtonSetting kColorButtons[] = {
    {ColorButton::Color1, &ClockSettings::Color1},
    {ColorButton::Color2, &ClockSettings::Color2},
    {ColorButton::Color3, &ClockSettings::Color3},
    {ColorButton::Color4, &ClockSettings::Color4},
    {ColorButton::Color5, &ClockSettings::Color5},
    {ColorButton::KageColor, &ClockSettings::KageColor},
    {ColorButton::BackColor, &ClockSettings::BackColor},
};

// A bar edits either a fraction of the clock width (single precision,
// shown in hundredths or thousandths) or a whole number shown one to one.
struct HandBarSetting {
  HandBar key;
  HandBarRange range;
  float ClockSettings::*fraction;
  int ClockSettings::*whole;
};
const HandBarSetting kHandBars[] = {
    {HandBar::LargeLength, {1, 50, 100}, &ClockSettings::LargeLength, nullptr},
    {HandBar::SmallLength, {1, 50, 100}, &ClockSettings::SmallLength, nullptr},
    {HandBar::LargeWidth, {1, 10, 100}, &ClockSettings::LargeWidth, nullptr},
    {HandBar::SmallWidth, {1, 10, 100}, &ClockSettings::SmallWidth, nullptr},
    {HandBar::LargeBack, {1, 100, 1}, nullptr, &ClockSettings::LargeBackLength},
    {HandBar::SmallBack, {1, 100, 1}, nullptr, &ClockSettings::SmallBackLength},
    {HandBar::ByouSize, {1, 30, 1000}, &ClockSettings::ByouSize, nullptr},
};

struct DisplayBoxSetting {
  DisplayBox key;
  bool ClockSettings::*setting;
};
const DisplayBoxSetting kDisplayBoxes[] = {
    {DisplayBox::Tansin, &ClockSettings::SmallVisible},
    {DisplayBox::Cyousin, &ClockSettings::LargeVisible},
    {DisplayBox::Byou, &ClockSettings::ByouVisible},
    {DisplayBox::Rinkaku, &ClockSettings::RinkakuVisible},
    {DisplayBox::Zikan, &ClockSettings::ZikanVisible},
    {DisplayBox::DateClear, &ClockSettings::DateClear},
    {DisplayBox::Date, &ClockSettings::DateVisible},
};

struct FontSetting {
  FontButton key;
  std::string ClockSettings::*name;
  int ClockSettings::*size;
  Color ClockSettings::*color;
};
const FontSetting kFonts[] = {
    {FontButton::Zikan, &ClockSettings::TimeFontName, &ClockSettings::TimeFontSize,
     &ClockSettings::TimeFontColor},
    {FontButton::Date, &ClockSettings::DateFontName, &ClockSettings::DateFontSize,
     &ClockSettings::DateFontColor},
};

// The WAV list scrolls this far beyond its widest entry.
constexpr int kWavListMargin = 100;

const wchar_t kNoEntryToSet[] = L"設定する項目を選択してください";
const wchar_t kNoEntryToTest[] = L"テストする時間項目を選択してください";

// The memo's lines: CR LF, a lone LF and a lone CR each end a line, and a
// line end after the last line adds none, as in the message file.
std::vector<std::wstring> MemoLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    const bool crlf = text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n';
    start = end + (crlf ? 2 : 1);
  }
  return lines;
}

// The text of a memo holding these lines.
std::wstring JoinLines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += L"\r\n";
    text += lines[i];
  }
  return text;
}

// A date-time value with its time of day replaced. The fraction of a
// negative value counts away from its day, so it is subtracted there.
double WithTimeOfDay(double dateTime, double timeOfDay) {
  const double day = std::trunc(dateTime);
  return day < 0 ? day - timeOfDay : day + timeOfDay;
}

// The row of a table for a control; every control has one.
template <class Row, size_t N, class Key>
const Row& Find(const Row (&table)[N], Key key) {
  for (const Row& row : table) {
    if (row.key == key) return row;
  }
  return table[0];
}

}  // namespace

HandBarRange RangeOf(HandBar bar) { return Find(kHandBars, bar).range; }

int TruncatedPosition(float stored, int scale) {
  const double product = std::trunc(static_cast<double>(stored) * scale);
  if (std::isnan(product)) return 0;
  if (product >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

SetFormRules::SetFormRules(SetFormHost& host, ClockSettings& settings, const ClockSource& clock,
                           const LocaleData& locale, const AnsiCodec& codec)
    : host_(host), settings_(settings), clock_(clock), locale_(locale), codec_(codec) {}

void SetFormRules::Fill() {
  for (ColorButton b : {ColorButton::Color1, ColorButton::Color2, ColorButton::Color3,
                        ColorButton::Color4, ColorButton::Color5}) {
    host_.SetButtonColor(b, settings_.*Find(kColorButtons, b).setting);
  }
  host_.SetSizeBarPosition(host_.ClockClientWidth());
  host_.SetButtonColor(ColorButton::KageColor, settings_.KageColor);
  // Setting a bar raises nothing: a stored value outside the bar's range or
  // between its steps is shown clamped or truncated and stays as it is.
  for (HandBar b : {HandBar::SmallLength, HandBar::SmallWidth, HandBar::LargeLength,
                    HandBar::LargeWidth, HandBar::ByouSize, HandBar::SmallBack,
                    HandBar::LargeBack}) {
    const HandBarSetting& row = Find(kHandBars, b);
    host_.SetBarPosition(b, row.fraction ? TruncatedPosition(settings_.*row.fraction, row.range.scale)
                                         : settings_.*row.whole);
  }
  host_.SetBackBox(settings_.BackColorEnabled);
  host_.SetButtonColor(ColorButton::BackColor, settings_.BackColor);
  FillExitPage();
  // Boxes start unchecked, so each box whose setting is on raises its click
  // and redraws the clock once.
  for (DisplayBox b : {DisplayBox::Tansin, DisplayBox::Cyousin, DisplayBox::Byou,
                       DisplayBox::Rinkaku, DisplayBox::Zikan, DisplayBox::DateClear,
                       DisplayBox::Date}) {
    host_.SetDisplayBox(b, settings_.*Find(kDisplayBoxes, b).setting);
  }
  FillChimePage();
  FillAlarmPage();
}

// Boxes start unchecked, so each box whose setting is on has already run
// its click, and with it the enabling of its dependants, when the next
// step comes. The exit box's click is the only writer of ExitWindows, so
// the setting tells the state of the box wherever the rules need it; the
// same holds for every box and edit of these three pages.
void SetFormRules::FillExitPage() {
  host_.SetExitWindowsBox(settings_.ExitWindows);
  host_.SetExitGroup(settings_.ExitPattern);
  host_.SetExitMessageBox(settings_.ExitMessage);
}

void SetFormRules::FillChimePage() {
  for (const ChimeRowSettings& row : kChimeRows) {
    host_.SetChimeBox(row.key, settings_.*row.chime);
    host_.SetChimeMessageBox(row.key, settings_.*row.message);
  }
  for (const ChimeRowSettings& row : kChimeRows) {
    host_.SetWavEdit(row.key, codec_.ToWide(settings_.*row.sound));
  }
  // The edits of rows whose chime is off stay enabled until that box is
  // clicked; their message boxes follow the setting from the start.
  for (const ChimeRowSettings& row : kChimeRows) {
    host_.SetChimeMessageBoxEnabled(row.key, settings_.*row.chime);
  }
}

void SetFormRules::FillAlarmPage() {
  host_.ClearAlarmLists();
  host_.SetMessageBox(settings_.TextMessage);
  host_.SetActionGroup(settings_.AlarmAction);
  const std::optional<std::vector<std::string>> lines = host_.ReadMessageFile();
  keepUnreadMessageFile_ = !lines;
  std::vector<std::wstring> memo;
  for (const std::string& line : lines.value_or(std::vector<std::string>())) {
    memo.push_back(codec_.ToWide(line));
  }
  host_.SetMemoText(JoinLines(memo));
  for (int i = 0; i < kAlarmSlots; ++i) {
    host_.AddAlarmEntry(DateTimeToStr(settings_.AlarmTime[i], locale_),
                        codec_.ToWide(settings_.WaveFileName[i]), settings_.AlarmEnable[i]);
  }
}

void SetFormRules::Show() {
  host_.SetExitControlsEnabled(settings_.ExitWindows);
  host_.SetStatusTimer(true);
  // No tick, chime or alarm reads the settings while the dialog edits them.
  host_.SetMainTimer(false);
  FitWavList();
  SetPickerTimeOfDay(TimeOf(clock_.Now()));
}

void SetFormRules::Close() {
  const std::wstring memo = host_.MemoText();
  std::wstring writeError;
  // An empty memo over a file that could not be read is no text of the
  // user's: the file stays as it is.
  if (!keepUnreadMessageFile_ || !memo.empty()) {
    std::string bytes;
    for (const std::wstring& line : MemoLines(memo)) bytes += codec_.ToAnsi(line) + "\r\n";
    writeError = host_.WriteMessageFile(bytes);
  }
  const int size = host_.SizeBarPosition();
  host_.SetClockClientWidth(size);
  host_.SetClockClientHeight(size);
  host_.RedrawClock();
  host_.SetStatusTimer(false);
  host_.SetMainTimer(true);
  // Told once the clock runs again, so the modal box does not hold it.
  if (!writeError.empty()) host_.ShowMessage(writeError);
}

void SetFormRules::StatusTick() { host_.SetStatusText(DateTimeToStr(clock_.Now(), locale_)); }

void SetFormRules::ColorButtonClick(ColorButton button) {
  const std::optional<Color> chosen = host_.ChooseColor(host_.ButtonColor(button));
  if (!chosen) return;
  host_.SetButtonColor(button, *chosen);
  settings_.*Find(kColorButtons, button).setting = *chosen;
  host_.RedrawClock();
}

void SetFormRules::MessageColorClick() {
  if (const std::optional<Color> chosen = host_.ChooseColor(settings_.MessageColor)) {
    settings_.MessageColor = *chosen;
  }
}

void SetFormRules::FontButtonClick(FontButton button) {
  const FontSetting& row = Find(kFonts, button);
  const std::optional<ChosenFont> chosen =
      host_.ChooseFont({settings_.*row.name, settings_.*row.size, settings_.*row.color});
  if (!chosen) return;
  // Style, character set and pitch of the choice are not kept.
  settings_.*row.color = chosen->color;
  settings_.*row.size = chosen->size;
  settings_.*row.name = chosen->name;
  host_.RedrawClock();
}

void SetFormRules::HandBarChange(HandBar bar, int position) {
  const HandBarSetting& row = Find(kHandBars, bar);
  if (row.fraction) {
    // Formed in double, stored in single precision: position 35 stores
    // 0.35f, which the next dialog shows as 34.
    settings_.*row.fraction = static_cast<float>(position * (1.0 / row.range.scale));
  } else {
    settings_.*row.whole = position;
  }
  host_.RedrawClock();
}

void SetFormRules::SizeBarChange(int position) {
  // Width first, then height: the clock keeps its top-left corner.
  host_.SetClockClientWidth(position);
  host_.SetClockClientHeight(position);
  host_.RedrawClock();
}

void SetFormRules::DisplayBoxClick(DisplayBox box, bool checked) {
  settings_.*Find(kDisplayBoxes, box).setting = checked;
  host_.RedrawClock();
}

void SetFormRules::BackBoxClick(bool checked) {
  settings_.BackColorEnabled = checked;
  host_.SetBackColorButtonEnabled(checked);
  host_.RedrawClock();
}

void SetFormRules::FitWavList() {
  int widest = 0;
  for (int i = 0; i < kAlarmSlots; ++i) {
    widest = std::max(widest, host_.WavTextWidth(host_.WavEntryText(i)));
  }
  host_.SetWavListExtent(widest + kWavListMargin);
}

void SetFormRules::SetPickerTimeOfDay(double timeOfDay) {
  host_.SetPickerTime(WithTimeOfDay(host_.PickerTime(), timeOfDay));
}

void SetFormRules::CListBoxClick(int selected) {
  if (selected >= 0) {
    if (const std::optional<double> time = StrToTime(host_.TimeEntryText(selected), locale_)) {
      SetPickerTimeOfDay(*time);
    }
  }
  // Every mark is read again: a mark toggled with the space bar raises no
  // click and arrives here with the next one.
  for (int i = 0; i < kAlarmSlots; ++i) {
    settings_.AlarmEnable[i] = false;
    if (!host_.TimeEntryChecked(i)) continue;
    // An entry that does not read as a time of day (a stored value that
    // carries a date) keeps its stored time.
    if (const std::optional<double> time = StrToTime(host_.TimeEntryText(i), locale_)) {
      settings_.AlarmTime[i] = *time;
    }
    settings_.AlarmEnable[i] = true;
  }
  host_.SelectEntry(selected);
}

void SetFormRules::ListBoxClick(int selected) { host_.SelectEntry(selected); }

void SetFormRules::DateTime1Change(double pickerTime) {
  const int selected = host_.SelectedEntry();
  if (selected < 0) return;
  // The mark is the alarm's switch; a new time never changes it.
  const bool enabled = host_.TimeEntryChecked(selected);
  // Through the locale's long time text: the time of day to the second.
  const std::optional<double> time = StrToTime(TimeToStr(pickerTime, locale_), locale_);
  if (!time) return;  // a time text that this locale cannot read back
  host_.SetTimeEntry(selected, DateTimeToStr(*time, locale_), enabled);
  settings_.AlarmTime[selected] = *time;
  settings_.AlarmEnable[selected] = enabled;
}

void SetFormRules::WavOpenButtonClick() {
  const int selected = host_.SelectedEntry();
  if (selected < 0) {
    host_.ShowMessage(kNoEntryToSet);
    return;
  }
  if (const std::optional<std::wstring> path = host_.ChooseWavFile(std::nullopt)) {
    host_.SetWavEntry(selected, *path);
    settings_.WaveFileName[selected] = codec_.ToAnsi(*path);
  }
  FitWavList();
}

void SetFormRules::WavDeleteButtonClick() {
  const int selected = host_.SelectedEntry();
  if (selected < 0) {
    host_.ShowMessage(kNoEntryToSet);
    return;
  }
  host_.SetWavEntry(selected, L"");
  settings_.WaveFileName[selected].clear();
  FitWavList();
}

void SetFormRules::TestButtonClick() {
  const int selected = host_.SelectedEntry();
  if (selected < 0) {
    host_.ShowMessage(kNoEntryToTest);
    return;
  }
  host_.PlayWave(settings_.WaveFileName[selected]);
  // The memo as it is now, typed or not, saved or not.
  if (settings_.TextMessage) host_.OpenTextWindow(JoinLines(MemoLines(host_.MemoText())));
  RunAlarmEffect(settings_.AlarmAction, host_);
}

void SetFormRules::MessageCheckBoxClick(bool checked) {
  settings_.TextMessage = checked;
  host_.SetMemoEnabled(checked);
}

void SetFormRules::ActionGroupClick(int index) { settings_.AlarmAction = index; }

void SetFormRules::ExitWindowsCheckBoxClick(bool checked) {
  // A disabled control keeps its value and its setting.
  host_.SetExitControlsEnabled(checked);
  settings_.ExitWindows = checked;
}

void SetFormRules::ExitRGroupClick(int index) { settings_.ExitPattern = index; }

void SetFormRules::ExitMessageCheckBoxClick(bool checked) { settings_.ExitMessage = checked; }

void SetFormRules::ChimeBoxClick(ChimeRow row, bool checked) {
  settings_.*ChimeRowOf(row).chime = checked;
  host_.SetWavEditEnabled(row, checked);
  host_.SetChimeMessageBoxEnabled(row, checked);
}

void SetFormRules::ChimeMessageBoxClick(ChimeRow row, bool checked) {
  settings_.*ChimeRowOf(row).message = checked;
}

void SetFormRules::WavButtonClick(ChimeRow row) {
  // The edit's text: its change handler stores every change.
  const std::wstring current = codec_.ToWide(settings_.*ChimeRowOf(row).sound);
  if (const std::optional<std::wstring> path = host_.ChooseWavFile(current)) {
    host_.SetWavEdit(row, *path);
  }
}

void SetFormRules::WavEditChange(ChimeRow row, const std::wstring& text) {
  settings_.*ChimeRowOf(row).sound = codec_.ToAnsi(text);
}

void SetFormRules::WavTestButtonClick(ChimeRow row) {
  const ChimeRowSettings& setting = ChimeRowOf(row);
  host_.PlayWave(settings_.*setting.sound);
  // Whether the row chimes does not matter here; its message box does.
  if (!host_.MessageShowing() && settings_.*setting.message) host_.OpenMessageWindow();
}
