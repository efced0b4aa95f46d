#include "settings/SetFormRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/DateTime.h"

namespace {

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

// The row of a table for a font button; every button has one.
const FontSetting& FontOf(FontButton button) {
  for (const FontSetting& row : kFonts) {
    if (row.key == button) return row;
  }
  return kFonts[0];
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// What a control shows for the setting of a key.
ControlValue Shown(const SettingKey& key, const ClockSettings& settings, const AnsiCodec& codec) {
  return std::visit(
      Overloaded{
          [&](const IntegerKey& k) { return ControlValue(k.field.In(settings)); },
          [&](const ColorKey& k) { return ControlValue(k.field.In(settings)); },
          [&](const BoolKey& k) { return ControlValue(k.field.In(settings)); },
          // Setting a bar raises nothing: a stored value outside the bar's
          // range or between its steps is shown clamped or truncated and
          // stays as it is.
          [&](const SingleKey& k) {
            return ControlValue(TruncatedPosition(k.field.In(settings), key.edit.scale));
          },
          [&](const TextKey& k) { return ControlValue(codec.ToWide(k.field.In(settings))); },
          [](const auto&) { return ControlValue(false); },
      },
      key.value);
}

// Stores what a control shows into the setting of a key.
void Store(const SettingKey& key, const ControlValue& value, ClockSettings& settings,
           const AnsiCodec& codec) {
  std::visit(Overloaded{
                 [&](const IntegerKey& k) { k.field.In(settings) = std::get<int>(value); },
                 [&](const ColorKey& k) { k.field.In(settings) = std::get<Color>(value); },
                 [&](const BoolKey& k) { k.field.In(settings) = std::get<bool>(value); },
                 // Formed in double, stored in single precision: position 35
                 // stores 0.35f, which the next dialog shows as 34.
                 [&](const SingleKey& k) {
                   k.field.In(settings) =
                       static_cast<float>(std::get<int>(value) * (1.0 / key.edit.scale));
                 },
                 [&](const TextKey& k) {
                   k.field.In(settings) = codec.ToAnsi(std::get<std::wstring>(value));
                 },
                 [](const auto&) {},
             },
             key.value);
}

}  // namespace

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
  FillMadeControls();
  host_.RedrawClock();
}

void SetFormRules::ControlsMade() {
  FillMadeControls();
  if (shown_) ShowMadeControls();
}

bool SetFormRules::NewlyMade(Control control) {
  if (filled_.contains(control) || !host_.Made(control)) return false;
  filled_.insert(control);
  return true;
}

// Each control is filled once, when it is first there: a bar filled again
// could show a step lower than the user left it.
void SetFormRules::FillMadeControls() {
  filling_ = true;
  if (NewlyMade(Control::SizeTrackBar)) {
    host_.SetValue(Control::SizeTrackBar, host_.ClockClientWidth());
  }
  // Boxes start unchecked, so each box whose setting is on raises its click
  // and with it the enabling of what it governs.
  for (const SettingKey& key : SettingsDescription()) {
    if (key.edit.control != Control::None && NewlyMade(key.edit.control)) {
      host_.SetValue(key.edit.control, Shown(key, settings_, codec_));
    }
  }
  // The message boxes of the chime rows follow their chime from the start;
  // a row's edit stays enabled until its chime box is clicked.
  for (const ChimeRowSettings& row : kChimeRows) {
    const Control box = ControlOf(row.message);
    if (host_.Made(box) && !chimeBoxesEnabled_[static_cast<int>(row.key)]) {
      chimeBoxesEnabled_[static_cast<int>(row.key)] = true;
      host_.SetEnabled(box, settings_.*row.chime);
    }
  }
  if (NewlyMade(Control::Memo)) FillAlarmPage();
  filling_ = false;
}

// What showing does for the controls there: each page's part runs once,
// when the dialog shows or when the page is first made after that.
void SetFormRules::ShowMadeControls() {
  if (!exitShown_ && host_.Made(Control::ExitWindowsCheckBox)) {
    exitShown_ = true;
    EnableGoverned(*KeyEditedBy(Control::ExitWindowsCheckBox), settings_.ExitWindows);
  }
  if (!alarmShown_ && host_.Made(Control::Memo)) {
    alarmShown_ = true;
    FitWavList();
    SetPickerTimeOfDay(TimeOf(clock_.Now()));
  }
}

void SetFormRules::EnableGoverned(const SettingKey& key, bool checked) {
  // A disabled control keeps its value and its setting.
  for (const Control governed : key.edit.enables) {
    if (governed != Control::None) host_.SetEnabled(governed, checked);
  }
}

void SetFormRules::Changed(Control control) {
  const SettingKey* key = KeyEditedBy(control);
  if (!key) return;
  const ControlValue value = host_.Value(control);
  Store(*key, value, settings_, codec_);
  if (const bool* checked = std::get_if<bool>(&value)) EnableGoverned(*key, *checked);
  if (key->edit.redraw && !filling_) host_.RedrawClock();
}

void SetFormRules::Reshow(Control control) {
  const SettingKey* key = KeyEditedBy(control);
  if (key && host_.Made(control)) host_.SetValue(control, Shown(*key, settings_, codec_));
}

void SetFormRules::FillAlarmPage() {
  host_.ClearAlarmLists();
  const std::optional<std::vector<std::string>> lines = host_.ReadMessageFile();
  keepUnreadMessageFile_ = !lines;
  std::vector<std::wstring> memo;
  for (const std::string& line : lines.value_or(std::vector<std::string>())) {
    memo.push_back(codec_.ToWide(line));
  }
  host_.SetValue(Control::Memo, JoinLines(memo));
  for (int i = 0; i < kAlarmSlots; ++i) {
    host_.AddAlarmEntry(DateTimeToStr(settings_.AlarmTime[i], locale_),
                        codec_.ToWide(settings_.WaveFileName[i]), settings_.AlarmEnable[i]);
  }
}

void SetFormRules::Show() {
  shown_ = true;
  ShowMadeControls();
  host_.SetStatusTimer(true);
  // No tick, chime or alarm reads the settings while the dialog edits them.
  host_.SetMainTimer(false);
}

void SetFormRules::Close() {
  std::wstring writeError;
  // The message file is written only when its page was there to edit it.
  // An empty memo over a file that could not be read is no text of the
  // user's: the file stays as it is.
  const std::wstring memo = alarmShown_ ? MemoText() : std::wstring();
  if (alarmShown_ && (!keepUnreadMessageFile_ || !memo.empty())) {
    std::string bytes;
    for (const std::wstring& line : MemoLines(memo)) bytes += codec_.ToAnsi(line) + "\r\n";
    writeError = host_.WriteMessageFile(bytes);
  }
  // A size bar never made shows the clock's width within its range.
  const int size = host_.Made(Control::SizeTrackBar)
                       ? std::get<int>(host_.Value(Control::SizeTrackBar))
                       : std::clamp(host_.ClockClientWidth(), kSizeBarMin, kSizeBarMax);
  host_.SetClockClientSize(size);
  host_.RedrawClock();
  host_.SetStatusTimer(false);
  host_.SetMainTimer(true);
  // Told once the clock runs again, so the modal box does not hold it.
  if (!writeError.empty()) host_.ShowMessage(writeError);
}

void SetFormRules::StatusTick() { host_.SetStatusText(DateTimeToStr(clock_.Now(), locale_)); }

void SetFormRules::ColorButtonClick(Control button) {
  const std::optional<Color> chosen = host_.ChooseColor(std::get<Color>(host_.Value(button)));
  if (!chosen) return;
  host_.SetValue(button, *chosen);
  Changed(button);
}

void SetFormRules::MessageColorClick() {
  if (const std::optional<Color> chosen = host_.ChooseColor(settings_.MessageColor)) {
    settings_.MessageColor = *chosen;
  }
}

void SetFormRules::FontButtonClick(FontButton button) {
  const FontSetting& row = FontOf(button);
  const std::optional<ChosenFont> chosen =
      host_.ChooseFont({settings_.*row.name, settings_.*row.size, settings_.*row.color});
  if (!chosen) return;
  // Style, character set and pitch of the choice are not kept.
  settings_.*row.color = chosen->color;
  settings_.*row.size = chosen->size;
  settings_.*row.name = chosen->name;
  host_.RedrawClock();
}

void SetFormRules::SizeBarChange() {
  host_.SetClockClientSize(std::get<int>(host_.Value(Control::SizeTrackBar)));
  host_.RedrawClock();
}

void SetFormRules::FitWavList() {
  int widest = 0;
  for (int i = 0; i < kAlarmSlots; ++i) {
    widest = std::max(widest, host_.WavTextWidth(host_.WavEntryText(i)));
  }
  host_.SetWavListExtent(widest, kWavListMargin);
}

void SetFormRules::SetPickerTimeOfDay(double timeOfDay) {
  const double shown = std::get<double>(host_.Value(Control::DateTime1));
  host_.SetValue(Control::DateTime1, WithTimeOfDay(shown, timeOfDay));
}

std::wstring SetFormRules::MemoText() const {
  return std::get<std::wstring>(host_.Value(Control::Memo));
}

void SetFormRules::CListBoxClick(int selected) {
  if (selected >= 0) {
    if (const std::optional<double> time = StrToTime(host_.TimeEntryText(selected), locale_)) {
      SetPickerTimeOfDay(*time);
    }
  }
  // Every mark is read again: the mark of a click, or of the space bar,
  // which toggles the selected entry's mark and raises this click too.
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

int SetFormRules::SelectedEntryOrTell(const wchar_t* message) {
  const int selected = host_.SelectedEntry();
  if (selected < 0) host_.ShowMessage(message);
  return selected;
}

void SetFormRules::WavOpenButtonClick() {
  const int selected = SelectedEntryOrTell(kNoEntryToSet);
  if (selected < 0) return;
  if (const std::optional<std::wstring> path = host_.ChooseWavFile(std::nullopt)) {
    host_.SetWavEntry(selected, *path);
    settings_.WaveFileName[selected] = codec_.ToAnsi(*path);
  }
  FitWavList();
}

void SetFormRules::WavDeleteButtonClick() {
  const int selected = SelectedEntryOrTell(kNoEntryToSet);
  if (selected < 0) return;
  host_.SetWavEntry(selected, L"");
  settings_.WaveFileName[selected].clear();
  FitWavList();
}

void SetFormRules::TestButtonClick() {
  const int selected = SelectedEntryOrTell(kNoEntryToTest);
  if (selected < 0) return;
  host_.PlayWave(settings_.WaveFileName[selected]);
  // The memo as it is now, typed or not, saved or not.
  if (settings_.TextMessage) host_.OpenTextWindow(JoinLines(MemoLines(MemoText())));
  RunAlarmEffect(settings_.AlarmAction, host_);
}

void SetFormRules::WavButtonClick(ChimeRow row) {
  // The edit's text: its change handler stores every change.
  const std::wstring current = codec_.ToWide(settings_.*ChimeRowOf(row).sound);
  if (const std::optional<std::wstring> path = host_.ChooseWavFile(current)) {
    host_.SetValue(ControlOf(ChimeRowOf(row).sound), *path);
  }
}

void SetFormRules::WavTestButtonClick(ChimeRow row) {
  const ChimeRowSettings& setting = ChimeRowOf(row);
  host_.PlayWave(settings_.*setting.sound);
  // Whether the row chimes does not matter here; its message box does.
  if (!host_.MessageShowing() && settings_.*setting.message) host_.OpenMessageWindow();
}
