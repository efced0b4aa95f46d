/*
 * Plays the settings dialog and main window in memory, so the form rules run without a real
 * window. A test acts as the user through Click, Move, Type and the list methods, which store the
 * new state and then call the rules. The rules answer through the host overrides, which store
 * state and mostly append a line to `calls`, so a test can check both the outcome and its order.
 * `rules` must be set before any of these user actions. Controls without a stored value fall back
 * to a default derived from their kind.
 */
#include "native/support/RecordingSetFormHost.h"

#include <algorithm>

// Encodes each wchar_t on its own in one to three bytes: U+3042 gives E3 from its top four bits,
// then 81 and 82 from the next two groups of six.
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

std::wstring Utf8Codec::ToWide(std::string_view bytes) const {
  std::wstring out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte alone decides the length: below 0x80 nothing follows, below 0xE0 one byte,
    // otherwise two.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : 2;
    // The mask drops the length bits: for E3, `extra` is 2, the mask is 0x1F and 3 remains.
    char32_t c = lead & (0x7F >> extra);
    // The size test stops at the end of a text cut short inside a character; the bits read so far
    // then make the last letter.
    for (int k = 1; k <= extra && i + k < bytes.size(); ++k) c = c << 6 | (bytes[i + k] & 0x3F);
    out += static_cast<wchar_t>(c);
    i += extra + 1;
  }
  return out;
}

std::string Utf8Codec::ToAnsi(std::wstring_view wide) const { return Utf8(wide); }

namespace {

// A drop-down list shows the value of its chosen entry; choosing one from
// the program raises nothing. An up-down's number behaves as a bar.
enum class Kind { Box, Bar, Group, Edit, List, ColorButton, Other };

// Three items in each radio group.
constexpr int kGroupItems = 3;

// The order of the tests matters: the name decides a list before its key is looked at, and a
// positive maximum makes a bar whatever type the key's value has. What is left over counts as a
// radio group.
Kind KindOf(Control control) {
  if (control == Control::SizeTrackBar) return Kind::Bar;
  if (control.Name().ends_with("ComboBox")) return Kind::List;
  const SettingKey* key = KeyEditedBy(control);
  if (!key) return Kind::Other;
  if (key->edit.max > 0) return Kind::Bar;
  if (std::holds_alternative<BoolKey>(key->value)) return Kind::Box;
  if (std::holds_alternative<TextKey>(key->value)) return Kind::Edit;
  if (std::holds_alternative<ColorKey>(key->value)) return Kind::ColorButton;
  return Kind::Group;
}

// What each control shows as the form makes it.
ControlValue MadeValue(Control control) {
  switch (KindOf(control)) {
    case Kind::Box: return false;
    case Kind::Edit:
    case Kind::List: return std::wstring();
    case Kind::ColorButton: return Color{0};
    // The key is not null here, since KindOf calls any control but the size bar a bar only after
    // finding its key.
    case Kind::Bar: return control == Control::SizeTrackBar ? 100 : KeyEditedBy(control)->edit.min;
    case Kind::Group: return control == Control::ActionGroup ? 2 : -1;
    case Kind::Other: break;
  }
  return false;
}

// A time has no branch here; SetValue returns for the picker before it records anything.
std::string ValueText(const ControlValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const Color* c = std::get_if<Color>(&value)) return std::to_string(*c);
  return Utf8(std::get<std::wstring>(value));
}

}  // namespace

std::string NameOf(Control control) { return control ? std::string(control.Name()) : "?"; }

int RecordingSetFormHost::Redraws() const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), "redraw"));
}

bool RecordingSetFormHost::Enabled(Control control) const {
  const auto found = enabled.find(control);
  return found == enabled.end() || found->second;
}

// The controls leave `unmade` before the rules are told, so Made() already answers true for them
// inside ControlsMade.
void RecordingSetFormHost::Make(std::initializer_list<Control> controls) {
  for (const Control control : controls) unmade.erase(control);
  rules->ControlsMade();
}

// Goes through SetValue, so a user's click is recorded as a "set" line too.
void RecordingSetFormHost::Click(Control box) { SetValue(box, !Checked(box)); }

// Stores the position as given, without a record or clamping, and tells the rules even if it has
// not changed. Callers must pass a position within the control's range.
void RecordingSetFormHost::Move(Control control, int position) {
  values[control] = position;
  if (control == Control::SizeTrackBar) {
    rules->SizeBarChange();
  } else {
    rules->Changed(control);
  }
}

void RecordingSetFormHost::Type(Control edit, const std::wstring& text) { SetValue(edit, text); }

void RecordingSetFormHost::ClickTimeEntry(int entry) {
  timeSelection = entry;
  rules->CListBoxClick(entry);
}

void RecordingSetFormHost::ClickTimeMark(int entry) {
  // The mark flips before the rules run, so they read its new state. `entry` must be a valid
  // index, as nothing checks it here.
  timeList[entry].checked = !timeList[entry].checked;
  ClickTimeEntry(entry);
}

void RecordingSetFormHost::ClickWavEntry(int entry) {
  wavSelection = entry;
  rules->ListBoxClick(entry);
}

void RecordingSetFormHost::MovePicker(double value) {
  picker = value;
  rules->DateTime1Change(value);
}

ControlValue RecordingSetFormHost::Value(Control control) const {
  if (control == Control::Memo) return memo;
  if (control == Control::DateTime1) return picker;
  const auto found = values.find(control);
  return found == values.end() ? MadeValue(control) : found->second;
}

void RecordingSetFormHost::SetValue(Control control, const ControlValue& value) {
  // The memo and the picker are kept as their own fields, as the tests read
  // them; the picker's time is set without a record.
  if (control == Control::Memo) {
    memo = std::get<std::wstring>(value);
    calls.push_back("memo " + Utf8(memo));
    return;
  }
  if (control == Control::DateTime1) {
    picker = std::get<double>(value);
    return;
  }
  // Recorded before the rules hear of the change, so whatever they do in response comes later in
  // `calls`.
  calls.push_back("set " + NameOf(control) + " " + ValueText(value));
  // Must be read before the store below, or no change would ever be seen.
  const ControlValue before = Value(control);
  switch (KindOf(control)) {
    case Kind::Bar: {
      const SettingKey* key = KeyEditedBy(control);
      const int min = key ? key->edit.min : kSizeBarMin;
      const int max = key ? key->edit.max : kSizeBarMax;
      // Keeps the number before clamping: with a range of 1 to 10, a request for 15 leaves 15 here
      // and 10 in `values`.
      asked[control] = std::get<int>(value);
      values[control] = std::clamp(std::get<int>(value), min, max);
      return;
    }
    case Kind::Group: {
      const int index = std::get<int>(value);
      // With three items, index 5 selects the last, 2, and any negative index becomes -1, no
      // selection. Clearing a group stays silent.
      const int shown = index < 0 ? -1 : std::min(index, kGroupItems - 1);
      values[control] = shown;
      if (shown >= 0 && shown != std::get<int>(before)) rules->Changed(control);
      return;
    }
    case Kind::Box:
      values[control] = value;
      // The value is stored first, so a rule that sets the box to the same state again raises
      // nothing and the calls end.
      if (value != before) rules->Changed(control);
      return;
    case Kind::Edit:
      values[control] = value;
      rules->Changed(control);
      return;
    case Kind::List:
    case Kind::ColorButton:
    case Kind::Other:
      values[control] = value;
      return;
  }
}

void RecordingSetFormHost::SetEnabled(Control control, bool on) {
  enabled[control] = on;
  calls.push_back("enable " + NameOf(control) + " " + (on ? "1" : "0"));
}

void RecordingSetFormHost::SetStatusTimer(bool on) {
  statusTimer = on;
  calls.push_back(on ? "status timer on" : "status timer off");
}

std::optional<Color> RecordingSetFormHost::ChooseColor(Color preset) {
  colorPreset = preset;
  calls.push_back("choose colour");
  return colorAnswer;
}

std::optional<ChosenFont> RecordingSetFormHost::ChooseFont(const ChosenFont& preset) {
  fontPreset = preset;
  calls.push_back("choose font");
  return fontAnswer;
}

void RecordingSetFormHost::SetClockClientSize(int side) {
  clientWidth = side;
  calls.push_back("width " + std::to_string(side));
  clientHeight = side;
  calls.push_back("height " + std::to_string(side));
}

void RecordingSetFormHost::SetMainTimer(bool on) {
  mainTimer = on;
  calls.push_back(on ? "main timer on" : "main timer off");
}

void RecordingSetFormHost::ClearAlarmLists() {
  timeList.clear();
  wavList.clear();
  timeSelection = wavSelection = -1;
  calls.push_back("clear lists");
}

void RecordingSetFormHost::AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                                         bool checked) {
  // Both lists grow together, so one index names an alarm's time and its sound.
  timeList.push_back({timeText, checked});
  wavList.push_back(wavText);
  calls.push_back("entry " + Utf8(timeText) + " | " + Utf8(wavText) + " | " + (checked ? "1" : "0"));
}

void RecordingSetFormHost::SetWavListExtent(int textPixels, int margin) {
  // At seven pixels a letter, a ten-letter name with a margin of 5 gives 75.
  wavExtent = textPixels + margin;
  calls.push_back("wav extent " + std::to_string(wavExtent));
}

std::optional<std::vector<std::string>> RecordingSetFormHost::ReadMessageFile() {
  calls.push_back("read message file");
  return messageFile;
}

std::wstring RecordingSetFormHost::WriteMessageFile(const std::string& bytes) {
  calls.push_back("write message file");
  // A failed write leaves `written` as it was, so a test can tell that no bytes got through.
  if (writeError.empty()) written = bytes;
  return writeError;
}

std::optional<std::wstring> RecordingSetFormHost::ChooseWavFile(
    const std::optional<std::wstring>& preset) {
  // "(last)" marks a call without a preset, which an empty preset would not show.
  calls.push_back("choose wav " + (preset ? Utf8(*preset) : "(last)"));
  return wavAnswer;
}

void RecordingSetFormHost::OpenMessageWindow() {
  messageShowing = true;
  calls.push_back("message window");
}
