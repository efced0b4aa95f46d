#pragma once
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/Color.h"
#include "settings/ClockSettings.h"

// Every setting of the clock, described once: its INI section and key, its
// type and default, and, when the settings dialog edits it, the control
// that shows it and what a change needs besides being stored. The settings
// file's codec, the defaults of the record and the dialog's fill and change
// handling all read this one description.

// A control of the settings dialog that shows a setting or follows one,
// known by its name in the dialog. The controls that code names (the
// rules, the tests) are listed here; any other is named where it is
// described and where its page makes it.
class Control {
 public:
  constexpr Control() = default;
  constexpr Control(std::string_view name) : name_(name) {}
  constexpr std::string_view Name() const { return name_; }
  constexpr explicit operator bool() const { return !name_.empty(); }
  friend constexpr bool operator==(const Control&, const Control&) = default;
  friend constexpr auto operator<=>(const Control&, const Control&) = default;

  static constexpr std::string_view None{};
  // Page "針の設定".
  static constexpr std::string_view Color1Button = "Color1Button";
  static constexpr std::string_view Color2Button = "Color2Button";
  static constexpr std::string_view Color3Button = "Color3Button";
  static constexpr std::string_view LargeLengthTrackBar = "LargeLengthTrackBar";
  static constexpr std::string_view SmallLengthTrackBar = "SmallLengthTrackBar";
  static constexpr std::string_view LargeWidthTrackBar = "LargeWidthTrackBar";
  static constexpr std::string_view SmallWidthTrackBar = "SmallWidthTrackBar";
  static constexpr std::string_view LargeBackTrackBar = "LargeBackTrackBar";
  static constexpr std::string_view SmallBackTrackBar = "SmallBackTrackBar";
  static constexpr std::string_view ByouSizeTrackBar = "ByouSizeTrackBar";
  static constexpr std::string_view TansinVisibleCheckBox = "TansinVisibleCheckBox";
  static constexpr std::string_view CyousinVisibleCheckBox = "CyousinVisibleCheckBox";
  static constexpr std::string_view ByouVisibleCheckBox = "ByouVisibleCheckBox";
  // Page "全般設定".
  static constexpr std::string_view Color4Button = "Color4Button";
  static constexpr std::string_view Color5Button = "Color5Button";
  static constexpr std::string_view KageColorButton = "KageColorButton";
  static constexpr std::string_view RinkakuCheckBox = "RinkakuCheckBox";
  static constexpr std::string_view ZikanCheckBox = "ZikanCheckBox";
  static constexpr std::string_view DateCheckBox = "DateCheckBox";
  static constexpr std::string_view DateClearCheckBox = "DateClearCheckBox";
  static constexpr std::string_view BackCBox = "BackCBox";
  static constexpr std::string_view BackColorButton = "BackColorButton";
  static constexpr std::string_view SizeTrackBar = "SizeTrackBar";
  // Page "アラーム".
  static constexpr std::string_view DateTime1 = "DateTime1";
  static constexpr std::string_view Memo = "Memo";
  static constexpr std::string_view ActionGroup = "ActionGroup";
  static constexpr std::string_view MessageCheckBox = "MessageCheckBox";
  // Page "終了設定".
  static constexpr std::string_view ExitWindowsCheckBox = "ExitWindowsCheckBox";
  static constexpr std::string_view ExitRGroup = "ExitRGroup";
  static constexpr std::string_view ExitMessageCheckBox = "ExitMessageCheckBox";
  // Page "時報".
  static constexpr std::string_view _012CheckBox = "_012CheckBox";
  static constexpr std::string_view _012MessageCBox = "_012MessageCBox";
  static constexpr std::string_view WavEdit1 = "WavEdit1";
  static constexpr std::string_view _01CheckBox = "_01CheckBox";
  static constexpr std::string_view _01MessageCBox = "_01MessageCBox";
  static constexpr std::string_view WavEdit2 = "WavEdit2";
  static constexpr std::string_view _30CheckBox = "_30CheckBox";
  static constexpr std::string_view _30MessageCBox = "_30MessageCBox";
  static constexpr std::string_view WavEdit3 = "WavEdit3";

 private:
  std::string_view name_;
};

// What a control shows: a check box its state, a track bar its position, a
// radio group its selected item (-1 none), a colour button its caption's
// colour, an edit or the memo its text (the memo's lines joined by CR LF),
// a drop-down list the value of its chosen entry, an up-down's edit its
// number, the time picker a date-time value of which it shows the time.
using ControlValue = std::variant<bool, int, Color, std::wstring, double>;

// How the dialog edits a setting. A fraction of the clock's size shows on a
// bar in steps of 1/scale, the product truncated; whole numbers show one to
// one. A check box that governs other controls enables them while checked.
struct DialogEdit {
  Control control = Control::None;
  int min = 0;  // a track bar's range
  int max = 0;
  int scale = 1;
  bool redraw = false;  // the clock's look changes
  Control enables[2] = {};
};

// The main window's place and size as the settings file keeps them.
struct WindowPlacement {
  int Top = 0;
  int Left = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
};

// A field of the record, or one element of an alarm array.
template <class T>
struct FieldRef {
  T ClockSettings::*member = nullptr;
  T (ClockSettings::*array)[kAlarmSlots] = nullptr;
  int index = 0;

  T& In(ClockSettings& s) const { return member ? s.*member : (s.*array)[index]; }
  const T& In(const ClockSettings& s) const { return member ? s.*member : (s.*array)[index]; }
};

// The kinds of keys with their defaults.
struct PlacementKey {  // default: the window's current value
  int WindowPlacement::*member;
};
// A value outside min..max is unreadable and takes the default.
struct IntegerKey {
  FieldRef<int> field;
  int byDefault;
  int min = INT_MIN;
  int max = INT_MAX;
};
struct ColorKey {
  FieldRef<Color> field;
  Color byDefault;
};
struct BoolKey {
  FieldRef<bool> field;
  bool byDefault;
};
struct SingleKey {
  FieldRef<float> field;
  float byDefault;
};
// Default: the time of day when the key is read. An alarm whose time is
// not there or does not parse is not armed, so that it never goes off at
// the moment the clock happened to start.
struct TimeKey {
  FieldRef<double> field;
  FieldRef<bool> armed;
};
struct TextKey {
  FieldRef<std::string> field;
  const char* byDefault;
};

struct SettingKey {
  const char* section;
  const char* name;
  std::variant<PlacementKey, IntegerKey, ColorKey, BoolKey, SingleKey, TimeKey, TextKey> value;
  DialogEdit edit = {};
  bool readAfterSizes = false;  // read right after the Size keys, before the Visible section
};

// The section of the keys of features beyond the first release: each is
// off by default and written only when not at its default.
inline constexpr const char* kDesktopSection = "Desktop";

// The longest snooze, in minutes.
inline constexpr int kMaxSnoozeMinutes = 60;

// Every key in the order of the file: saving writes them in this order, so
// a new file gets its sections and keys in this order too.
std::span<const SettingKey> SettingsDescription();

// The key that a control edits; null for a control that edits none.
const SettingKey* KeyEditedBy(Control control);
// The control that edits a field; none when the dialog has none.
Control ControlOf(bool ClockSettings::*field);
Control ControlOf(std::string ClockSettings::*field);
