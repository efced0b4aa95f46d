#pragma once
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ClockTime.h"
#include "base/LocaleData.h"
#include "base/ScreenPlacement.h"
#include "base/AnsiCodec.h"
#include "events/Alarms.h"
#include "settings/ChimeRows.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsDescription.h"

// The font buttons, named after the settings they edit.
enum class FontButton { Zikan, Date };

// A font as the settings keep it: face name in the ANSI code page, size in
// points, colour.
struct ChosenFont {
  std::string name;
  int size = 0;
  Color color = 0;
};

// What the dialog's rules need of the dialog's controls and of the main
// window. The controls behave as Windows controls do here: setting a check
// box raises its click handler whenever its state changes; setting a track
// bar's position clamps it to the bar's range and raises nothing; setting a
// radio group's selection clamps it to its items (a negative index selects
// nothing, a too large one the last item) and raises the group's click when
// the selection moves to a button; setting an edit's text raises its change
// handler; setting the time picker, a list's entries, a check mark or a
// list's selection raises nothing.
class SetFormHost : public AlarmEffects {
 public:
  virtual ~SetFormHost() = default;

  // The controls that show a setting or follow one (see Control). Setting
  // a value raises the control's events as the control does. A page makes
  // its controls when it is first shown: until then they are not made.
  virtual bool Made(Control control) const = 0;
  virtual ControlValue Value(Control control) const = 0;
  virtual void SetValue(Control control, const ControlValue& value) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual void SetStatusText(const std::wstring& text) = 0;
  virtual void SetStatusTimer(bool enabled) = 0;

  // The choosers run modally; nullopt when the user cancels.
  virtual std::optional<Color> ChooseColor(Color preset) = 0;
  virtual std::optional<ChosenFont> ChooseFont(const ChosenFont& preset) = 0;

  // The main window: its client size, its full rebuild, its one-second timer.
  virtual int ClockClientWidth() const = 0;
  // A square client, width first, then height: the clock keeps its top-left
  // corner.
  virtual void SetClockClientSize(int side) = 0;
  virtual void RedrawClock() = 0;
  virtual void SetMainTimer(bool enabled) = 0;

  // Page "アラーム". Entry i of the time list `CListBox` and of the WAV list
  // `ListBox` belong to alarm i; both lists always show the same selected
  // entry, -1 for none.
  virtual void ClearAlarmLists() = 0;
  // Appends an entry to both lists; `checked` is the time entry's mark.
  virtual void AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                             bool checked) = 0;
  virtual std::wstring TimeEntryText(int entry) const = 0;
  virtual bool TimeEntryChecked(int entry) const = 0;
  // Replaces a time entry's text and mark; the selection stays.
  virtual void SetTimeEntry(int entry, const std::wstring& text, bool checked) = 0;
  virtual std::wstring WavEntryText(int entry) const = 0;
  // Replaces a WAV entry's text; the selection stays.
  virtual void SetWavEntry(int entry, const std::wstring& text) = 0;
  // The width in pixels of a text in the WAV list's font, and the list's
  // horizontal scroll extent: a text's width in those pixels and a margin
  // given at the design DPI, like every place and size of the dialog.
  virtual int WavTextWidth(const std::wstring& text) const = 0;
  virtual void SetWavListExtent(int textPixels, int margin) = 0;
  virtual int SelectedEntry() const = 0;
  // Selects an entry in both lists (-1: none).
  virtual void SelectEntry(int entry) = 0;

  // "Message.txt" beside the executable, in the ANSI code page. Reading
  // gives its lines: none when there is no such file, nullopt when the file
  // is there but cannot be read. Writing replaces the file with `bytes` all
  // or nothing and returns an empty text, or the message for the user,
  // naming the file, when the file could not be written.
  virtual std::optional<std::vector<std::string>> ReadMessageFile() = 0;
  virtual std::wstring WriteMessageFile(const std::string& bytes) = 0;

  // The file chooser of the WAV buttons, run modally: the chosen file's full
  // path, nullopt when the user cancels. Without a preset it starts from
  // the name it held last in this dialog.
  virtual std::optional<std::wstring> ChooseWavFile(const std::optional<std::wstring>& preset) = 0;
  // sndPlaySoundA(name, SND_ASYNC); an empty name is passed on as it is.
  virtual void PlayWave(const std::string& ansiName) = 0;
  // A simple modal message box with the application's title.
  virtual void ShowMessage(const std::wstring& text) = 0;
  // A new text message window showing `text` (lines joined by CR LF).
  virtual void OpenTextWindow(const std::wstring& text) = 0;
  // The flashing message window; opening one sets the main window's
  // MessageShowing, closing it clears the flag.
  virtual bool MessageShowing() const = 0;
  virtual void OpenMessageWindow() = 0;
};

// The range of the size bar `SizeTrackBar`: the clock's size in pixels.
inline constexpr int kSizeBarMin = kSmallestClockSize;
inline constexpr int kSizeBarMax = 1000;

// The position a bar is given for a stored fraction: the product of the
// single-precision value and the scale, formed in double and truncated
// toward zero (0.35f x 100 is 34.99999..., so 34). Values beyond int's
// range saturate, NaN gives 0; the bar then clamps to its own range.
int TruncatedPosition(float stored, int scale);

// The settings dialog's rules: how it is filled from the settings, what each
// handler stores, and how it opens and closes. Every change goes straight
// into `settings`; there is no copy to undo to. Settings texts are ANSI
// bytes, the controls show wide text; `codec` converts between them.
class SetFormRules {
 public:
  SetFormRules(SetFormHost& host, ClockSettings& settings, const ClockSource& clock,
               const LocaleData& locale, const AnsiCodec& codec);

  // Copies the settings and the clock's client width into the controls
  // that are made, in the order of the settings' description, then draws
  // the clock once.
  void Fill();
  void Show();
  // A setting changed outside the dialog: its control, when made, shows
  // the setting's new value.
  void Reshow(Control control);
  // A page has made its controls: they are filled, and shown as at Show.
  // The message file is read when the alarm page's memo is first made.
  void ControlsMade();
  // Writes the memo to the message file and puts the clock's size, redraw
  // and timer back. Runs to its end whatever an earlier step met, so the
  // clock always ticks again.
  void Close();
  // The status clock: the current date and time.
  void StatusTick();

  // The one path of every control that edits a setting: its value goes
  // into the setting, and the change does what the setting's description
  // asks (redraw the clock, enable the controls the box governs).
  void Changed(Control control);

  // Controls that do something of their own. A colour button runs the
  // colour chooser, from the colour it shows.
  void ColorButtonClick(Control button);
  // The message colour has no button; the choice is stored and not drawn.
  void MessageColorClick();
  void FontButtonClick(FontButton button);
  void SizeBarChange();

  // Page "アラーム". `selected` is the clicked list's selection, -1 for none.
  void CListBoxClick(int selected);
  void ListBoxClick(int selected);
  void DateTime1Change(double pickerTime);
  void WavOpenButtonClick();
  void WavDeleteButtonClick();
  void TestButtonClick();

  // Page "時報".
  void WavButtonClick(ChimeRow row);
  void WavTestButtonClick(ChimeRow row);

 private:
  void FillMadeControls();
  void ShowMadeControls();
  // True once for a control: the first time it is asked for after it is made.
  bool NewlyMade(Control control);
  void FillAlarmPage();
  void EnableGoverned(const SettingKey& key, bool checked);
  void FitWavList();
  // The selected alarm entry; with none, tells the user `message` and
  // gives -1.
  int SelectedEntryOrTell(const wchar_t* message);
  void SetPickerTimeOfDay(double timeOfDay);
  // The memo's text as it is now, its lines joined by CR LF.
  std::wstring MemoText() const;

  SetFormHost& host_;
  ClockSettings& settings_;
  const ClockSource& clock_;
  const LocaleData& locale_;
  const AnsiCodec& codec_;
  // The fill draws the clock once, at its end, with the final values.
  bool filling_ = false;
  bool shown_ = false;
  bool exitShown_ = false;
  bool alarmShown_ = false;
  std::set<Control> filled_;
  bool chimeBoxesEnabled_[std::size(kChimeRows)] = {};
  // The fill met a message file it could not read: closing keeps that file
  // unless the user has typed a text to replace it.
  bool keepUnreadMessageFile_ = false;
};
