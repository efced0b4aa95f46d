/*
 * Keeps the clock's settings as one constant table, and answers lookups in it. A row ties an INI
 * section and key to the field that holds the value, its default and, where the dialog edits it, a
 * control. Small constexpr helpers build the field references and the dialog part, so that a row
 * states only what differs. The lookups walk the table from the top and take the first match, in
 * either direction: from a control to its key, or from a field to its control. Nothing here
 * changes at run time, so the functions may be called in any order.
 */
#include "settings/SettingsDescription.h"

#include <type_traits>

namespace {

// Refers to a plain member. The array pointer stays null and the index unused, because
// FieldRef::In goes by whether member is set.
template <class T>
constexpr FieldRef<T> Field(T ClockSettings::*member) {
  return {member, nullptr, 0};
}

// Refers to one element of an alarm array; the null member makes FieldRef::In take the array
// branch. The index counts from 0 while the key names count from 1, so AlarmTime1 is index 0 and
// AlarmTime5 index 4. In does not check the index: it must stay below kAlarmSlots.
template <class T>
constexpr FieldRef<T> Alarm(T (ClockSettings::*array)[kAlarmSlots], int index) {
  return {nullptr, array, index};
}

// A control of the clock's look: every change redraws the clock.
constexpr DialogEdit Look(Control control) { return {control, 0, 0, 1, true, {}}; }
// A track bar of the clock's look, its range and the steps of its fraction.
constexpr DialogEdit Bar(Control control, int min, int max, int scale) {
  // With scale 100 a LargeLength of 0.5 stands at position 50, the top of its range 1..50. A
  // whole-number setting passes scale 1, so a LargeBackLength of 30 stands at 30.
  return {control, min, max, scale, true, {}};
}
// A control whose change leaves the clock's look alone, so redraw is false.
constexpr DialogEdit Plain(Control control) { return {control, 0, 0, 1, false, {}}; }
// A check box that enables others while it is checked.
constexpr DialogEdit Governs(Control control, Control first, Control second = Control::None,
                             bool redraw = false) {
  // A second control left at None gives an empty slot, as for MessageCheckBox, which governs Memo
  // alone. BackCBox passes redraw because it changes the clock's look as well as enabling its
  // colour button.
  return {control, 0, 0, 1, redraw, {first, second}};
}

// Shift-JIS names: 時報, 手前, and the font ＭＳ ゴシック.
constexpr const char* kZihou = "\x8E\x9E\x95\xF1";
// Spelled as bytes, so that the key's name does not depend on the encoding the compiler assumes
// for the source.
constexpr const char* kTemae = "\x8E\xE8\x91\x4F";
constexpr const char* kMsGothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

using S = ClockSettings;
using P = WindowPlacement;
using C = Control;

// Row order is file order, so moving a row moves its key in a new file. Tray and ActionGroup keep
// their place for writing but are flagged to be read earlier. Each AlarmEnableN stands before its
// AlarmTimeN, whose row names the same flag, since a missing or unreadable time must disarm an
// alarm the enable key has just armed. A control may be the edited one in a single row only, as
// KeyEditedBy stops at the first. Snooze takes both its limits from one constant, so the file and
// the dialog accept the same range.
const SettingKey kKeys[] = {
    {"Position", "Top", PlacementKey{&P::Top}},
    {"Position", "Left", PlacementKey{&P::Left}},
    {"Size", "ClientWidth", PlacementKey{&P::ClientWidth}},
    {"Size", "ClientHeight", PlacementKey{&P::ClientHeight}},
    {"Color", "Color1", ColorKey{Field(&S::Color1), 0xFFFF00}, Look(C::Color1Button)},
    {"Color", "Color2", ColorKey{Field(&S::Color2), 0x008000}, Look(C::Color2Button)},
    {"Color", "Color3", ColorKey{Field(&S::Color3), 0x0000FF}, Look(C::Color3Button)},
    {"Color", "Color4", ColorKey{Field(&S::Color4), 0x00FFFF}, Look(C::Color4Button)},
    {"Color", "Color5", ColorKey{Field(&S::Color5), 0x00FF00}, Look(C::Color5Button)},
    {"BackColor", "BackColorEnabled", BoolKey{Field(&S::BackColorEnabled), false},
     Governs(C::BackCBox, C::BackColorButton, C::None, true)},
    {"BackColor", "BackColor", ColorKey{Field(&S::BackColor), 0x00FF00}, Look(C::BackColorButton)},
    {"Color", "MessageColor", ColorKey{Field(&S::MessageColor), 0x0000FF}},
    {"Font", "TimeFontName", TextKey{Field(&S::TimeFontName), kMsGothic}},
    {"Font", "TimeFontSize", IntegerKey{Field(&S::TimeFontSize), 12}},
    {"Font", "TimeFontColor", ColorKey{Field(&S::TimeFontColor), 0x0000FF}},
    {"Font", "DateFontName", TextKey{Field(&S::DateFontName), kMsGothic}},
    {"Font", "DateFontSize", IntegerKey{Field(&S::DateFontSize), 12}},
    {"Font", "DateFontColor", ColorKey{Field(&S::DateFontColor), 0xFF0000}},
    {"Color", "KageColor", ColorKey{Field(&S::KageColor), 0x000000}, Look(C::KageColorButton)},
    {"Size", "SmallLength", SingleKey{Field(&S::SmallLength), 0.35f},
     Bar(C::SmallLengthTrackBar, 1, 50, 100)},
    {"Size", "SmallWidth", SingleKey{Field(&S::SmallWidth), 0.05f},
     Bar(C::SmallWidthTrackBar, 1, 10, 100)},
    {"Size", "LargeLength", SingleKey{Field(&S::LargeLength), 0.5f},
     Bar(C::LargeLengthTrackBar, 1, 50, 100)},
    {"Size", "LargeWidth", SingleKey{Field(&S::LargeWidth), 0.03f},
     Bar(C::LargeWidthTrackBar, 1, 10, 100)},
    {"Size", "ByouSize", SingleKey{Field(&S::ByouSize), 0.015f},
     Bar(C::ByouSizeTrackBar, 1, 30, 1000)},
    {"Size", "LargeBackLength", IntegerKey{Field(&S::LargeBackLength), 30},
     Bar(C::LargeBackTrackBar, 1, 100, 1)},
    {"Size", "SmallBackLength", IntegerKey{Field(&S::SmallBackLength), 30},
     Bar(C::SmallBackTrackBar, 1, 100, 1)},
    {"Visible", "Small", BoolKey{Field(&S::SmallVisible), true}, Look(C::TansinVisibleCheckBox)},
    {"Visible", "Large", BoolKey{Field(&S::LargeVisible), true}, Look(C::CyousinVisibleCheckBox)},
    {"Visible", "RinkakuVisible", BoolKey{Field(&S::RinkakuVisible), true},
     Look(C::RinkakuCheckBox)},
    {"Visible", "ZikanVisible", BoolKey{Field(&S::ZikanVisible), true}, Look(C::ZikanCheckBox)},
    {"Visible", "DateClear", BoolKey{Field(&S::DateClear), true}, Look(C::DateClearCheckBox)},
    {"Visible", "ByouVisible", BoolKey{Field(&S::ByouVisible), true}, Look(C::ByouVisibleCheckBox)},
    {"Visible", "DateVisible", BoolKey{Field(&S::DateVisible), true}, Look(C::DateCheckBox)},
    {"Tray", "Tray", BoolKey{Field(&S::TrayMode), false}, {}, true},
    {"Other", "ActionGroup", IntegerKey{Field(&S::AlarmAction), 0}, Plain(C::ActionGroup), true},
    {"Exit", "Exitwindows", BoolKey{Field(&S::ExitWindows), false},
     Governs(C::ExitWindowsCheckBox, C::ExitRGroup, C::ExitMessageCheckBox)},
    {"Exit", "ExitPatern", IntegerKey{Field(&S::ExitPattern), 0}, Plain(C::ExitRGroup)},
    {"Exit", "ExitMessage", BoolKey{Field(&S::ExitMessage), false}, Plain(C::ExitMessageCheckBox)},
    {"Other", "Move", BoolKey{Field(&S::MoveLocked), false}},
    {kZihou, "012Zihou", BoolKey{Field(&S::Zihou012), true},
     Governs(C::_012CheckBox, C::_012MessageCBox, C::WavEdit1)},
    {kZihou, "012ZihouMsg", BoolKey{Field(&S::Zihou012Msg), true}, Plain(C::_012MessageCBox)},
    {kZihou, "01Zihou", BoolKey{Field(&S::Zihou01), true},
     Governs(C::_01CheckBox, C::_01MessageCBox, C::WavEdit2)},
    {kZihou, "01ZihouMsg", BoolKey{Field(&S::Zihou01Msg), true}, Plain(C::_01MessageCBox)},
    {kZihou, "30Zihou", BoolKey{Field(&S::Zihou30), true},
     Governs(C::_30CheckBox, C::_30MessageCBox, C::WavEdit3)},
    {kZihou, "30ZihouMsg", BoolKey{Field(&S::Zihou30Msg), true}, Plain(C::_30MessageCBox)},
    {kZihou, "ZihouWave1", TextKey{Field(&S::ZihouWave1), ""}, Plain(C::WavEdit1)},
    {kZihou, "ZihouWave2", TextKey{Field(&S::ZihouWave2), ""}, Plain(C::WavEdit2)},
    {kZihou, "ZihouWave3", TextKey{Field(&S::ZihouWave3), ""}, Plain(C::WavEdit3)},
    {"Other", kTemae, BoolKey{Field(&S::Temae), true}},
    {"Alarm", "AlarmEnable1", BoolKey{Alarm(&S::AlarmEnable, 0), false}},
    {"Alarm", "AlarmTime1", TimeKey{Alarm(&S::AlarmTime, 0), Alarm(&S::AlarmEnable, 0)}},
    {"Alarm", "WaveFileName1", TextKey{Alarm(&S::WaveFileName, 0), ""}},
    {"Alarm", "AlarmEnable2", BoolKey{Alarm(&S::AlarmEnable, 1), false}},
    {"Alarm", "AlarmTime2", TimeKey{Alarm(&S::AlarmTime, 1), Alarm(&S::AlarmEnable, 1)}},
    {"Alarm", "WaveFileName2", TextKey{Alarm(&S::WaveFileName, 1), ""}},
    {"Alarm", "AlarmEnable3", BoolKey{Alarm(&S::AlarmEnable, 2), false}},
    {"Alarm", "AlarmTime3", TimeKey{Alarm(&S::AlarmTime, 2), Alarm(&S::AlarmEnable, 2)}},
    {"Alarm", "WaveFileName3", TextKey{Alarm(&S::WaveFileName, 2), ""}},
    {"Alarm", "AlarmEnable4", BoolKey{Alarm(&S::AlarmEnable, 3), false}},
    {"Alarm", "AlarmTime4", TimeKey{Alarm(&S::AlarmTime, 3), Alarm(&S::AlarmEnable, 3)}},
    {"Alarm", "WaveFileName4", TextKey{Alarm(&S::WaveFileName, 3), ""}},
    {"Alarm", "AlarmEnable5", BoolKey{Alarm(&S::AlarmEnable, 4), false}},
    {"Alarm", "AlarmTime5", TimeKey{Alarm(&S::AlarmTime, 4), Alarm(&S::AlarmEnable, 4)}},
    {"Alarm", "WaveFileName5", TextKey{Alarm(&S::WaveFileName, 4), ""}},
    {"Alarm", "TextMessage", BoolKey{Field(&S::TextMessage), false},
     Governs(C::MessageCheckBox, C::Memo)},
    // The window's style follows click-through at the clock's every show.
    {kDesktopSection, "ClickThrough", BoolKey{Field(&S::ClickThrough), false},
     Look(C{"ClickThroughCheckBox"})},
    {kDesktopSection, "FullScreenHide", BoolKey{Field(&S::FullScreenHide), false},
     Plain(C{"FullScreenHideCheckBox"})},
    {kDesktopSection, "SmoothEdges", BoolKey{Field(&S::SmoothEdges), false},
     Look(C{"SmoothEdgesCheckBox"})},
    {kDesktopSection, "TimeZone", TextKey{Field(&S::TimeZone), ""}, Look(C{"TimeZoneComboBox"})},
    {kDesktopSection, "Snooze", IntegerKey{Field(&S::Snooze), 0, 0, kMaxSnoozeMinutes},
     {C{"SnoozeEdit"}, 0, kMaxSnoozeMinutes, 1, false, {}}},
};

// Finds the row by comparing member pointers. T must be the field's exact type, and elements of
// the alarm arrays are not found this way.
template <class T>
Control ControlOfField(T ClockSettings::*field) {
  for (const SettingKey& key : kKeys) {
    bool found = false;
    // The result leaves through found, because a return inside the lambda would end only the visit
    // and not the search.
    std::visit(
        [&](const auto& k) {
          // PlacementKey has no field, so this test drops the branch for it; without the test the
          // lambda would not compile for that kind.
          if constexpr (requires { k.field.member; }) {
            // Pointers to members of different types cannot be compared, so rows of another type
            // are dropped at compile time too.
            if constexpr (std::is_same_v<decltype(k.field.member), T ClockSettings::*>) {
              // Alarm rows hold a null member here, which equals no real field.
              found = k.field.member == field;
            }
          }
        },
        key.value);
    // The control may itself be empty: Temae has a row but no control, and gives the same answer
    // as a field without a row.
    if (found) return key.edit.control;
  }
  return {};
}

}  // namespace

std::span<const SettingKey> SettingsDescription() { return kKeys; }

// The pointer leads into the table, so it stays valid for the whole run and the caller does not
// own it. A control that merely follows another, such as Memo, has no row and gives null.
const SettingKey* KeyEditedBy(Control control) {
  // Rows without a control hold an empty one, so an empty argument would otherwise match the first
  // of them, Position/Top.
  if (!control) return nullptr;
  for (const SettingKey& key : kKeys) {
    if (key.edit.control == control) return &key;
  }
  return nullptr;
}

// The template and the table stay private to this file, so a field of another type needs an
// overload of its own here. As an example, Zihou012 gives _012CheckBox.
Control ControlOf(bool ClockSettings::*field) { return ControlOfField(field); }
Control ControlOf(std::string ClockSettings::*field) { return ControlOfField(field); }
