#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "settings/SetFormRules.h"

// UTF-8 stands in for the ANSI code page: a text that is not converted, or
// converted byte by byte, shows up as soon as it holds a non-ASCII letter.
std::string Utf8(std::wstring_view wide);
class Utf8Codec : public AnsiCodec {
 public:
  std::wstring ToWide(std::string_view ansi) const override;
  std::string ToAnsi(std::wstring_view wide) const override;
};

// The form's own date in the time picker; the rules change only its time.
inline const double kFormPickerDay = EncodeDate(2001, 2, 3);

// The name of a control as the dialog names it.
std::string NameOf(Control control);

// The settings dialog's controls as a map from each control to what it
// shows, and the main window, with the controls' event rules: boxes start
// unchecked and raise their click when their state changes; bars clamp to
// their range and raise nothing; radio groups clamp and raise their click
// when the selection moves to a button; edits raise their change whenever
// their text is set; colour buttons, the picker, the lists' entries, marks
// and selection raise nothing. Every call that reaches the main window, a
// chooser, a file, a sound, a window or a control is recorded in order.
class RecordingSetFormHost : public SetFormHost {
 public:
  SetFormRules* rules = nullptr;
  std::vector<std::string> calls;
  std::map<Control, ControlValue> values;  // a control not here shows what the form made
  std::map<Control, int> asked;            // what the fill asked a bar for, before clamping
  std::map<Control, bool> enabled;         // a control not here is enabled, as made
  std::set<Control> unmade;                // controls of pages not made yet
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
  std::wstring memo;

  // The message file, the choosers, the main window's message flag.
  std::optional<std::vector<std::string>> messageFile = std::vector<std::string>{};
  std::optional<std::string> written;
  std::wstring writeError;
  std::optional<std::wstring> wavAnswer;
  bool messageShowing = false;

  int Redraws() const;
  bool Checked(Control control) const { return std::get<bool>(Value(control)); }
  int Position(Control control) const { return std::get<int>(Value(control)); }
  Color ColorOf(Control control) const { return std::get<Color>(Value(control)); }
  std::wstring Text(Control control) const { return std::get<std::wstring>(Value(control)); }
  bool Enabled(Control control) const;

  // A page makes its controls.
  void Make(std::initializer_list<Control> controls);

  // What the user does: a box clicked, a bar or a group moved, a text typed.
  void Click(Control box);
  void Move(Control control, int position);
  void Type(Control edit, const std::wstring& text);
  void ClickTimeEntry(int entry);
  void ClickTimeMark(int entry);
  // The space bar does what a click on the selected entry's mark does.
  void PressSpace() { ClickTimeMark(timeSelection); }
  void ClickWavEntry(int entry);
  void MovePicker(double value);

  bool Made(Control control) const override { return !unmade.contains(control); }
  ControlValue Value(Control control) const override;
  void SetValue(Control control, const ControlValue& value) override;
  void SetEnabled(Control control, bool on) override;
  void SetStatusText(const std::wstring& text) override { status = text; }
  void SetStatusTimer(bool on) override;
  std::optional<Color> ChooseColor(Color preset) override;
  std::optional<ChosenFont> ChooseFont(const ChosenFont& preset) override;
  int ClockClientWidth() const override { return clientWidth; }
  void SetClockClientSize(int side) override;
  void RedrawClock() override { calls.push_back("redraw"); }
  void SetMainTimer(bool on) override;

  void ClearAlarmLists() override;
  void AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                     bool checked) override;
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
  // At the design DPI: the margin as it is given.
  void SetWavListExtent(int textPixels, int margin) override;
  int SelectedEntry() const override { return timeSelection; }
  void SelectEntry(int entry) override { timeSelection = wavSelection = entry; }

  std::optional<std::vector<std::string>> ReadMessageFile() override;
  std::wstring WriteMessageFile(const std::string& bytes) override;
  std::optional<std::wstring> ChooseWavFile(const std::optional<std::wstring>& preset) override;
  void PlayWave(const std::string& ansiName) override { calls.push_back("play " + ansiName); }
  void ShowMessage(const std::wstring& text) override { calls.push_back("message " + Utf8(text)); }
  void OpenTextWindow(const std::wstring& text) override {
    calls.push_back("text window " + Utf8(text));
  }
  bool MessageShowing() const override { return messageShowing; }
  void OpenMessageWindow() override;
  void ShakeWindow(int count) override { calls.push_back("shake " + std::to_string(count)); }
  void StretchWindow(int count) override { calls.push_back("stretch " + std::to_string(count)); }
};
