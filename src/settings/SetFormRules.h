#pragma once
#include <optional>
#include <string>

#include "base/ClockTime.h"
#include "base/LocaleData.h"
#include "settings/ClockSettings.h"

// The controls of the settings dialog that hold a setting of the clock's
// look, named after the settings they edit.
enum class ColorButton { Color1, Color2, Color3, Color4, Color5, KageColor, BackColor };
enum class HandBar { LargeLength, SmallLength, LargeWidth, SmallWidth, LargeBack, SmallBack, ByouSize };
enum class DisplayBox { Tansin, Cyousin, Byou, Rinkaku, Zikan, DateClear, Date };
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
// bar's position clamps it to the bar's range and raises nothing.
class SetFormHost {
 public:
  virtual ~SetFormHost() = default;

  // The caption font colour of a colour button: the colour it shows.
  virtual Color ButtonColor(ColorButton button) const = 0;
  virtual void SetButtonColor(ColorButton button, Color color) = 0;
  virtual void SetBarPosition(HandBar bar, int position) = 0;
  virtual int SizeBarPosition() const = 0;
  virtual void SetSizeBarPosition(int position) = 0;
  virtual void SetDisplayBox(DisplayBox box, bool checked) = 0;
  virtual void SetBackBox(bool checked) = 0;
  virtual void SetBackColorButtonEnabled(bool enabled) = 0;
  virtual void SetStatusText(const std::wstring& text) = 0;
  virtual void SetStatusTimer(bool enabled) = 0;

  // The choosers run modally; nullopt when the user cancels.
  virtual std::optional<Color> ChooseColor(Color preset) = 0;
  virtual std::optional<ChosenFont> ChooseFont(const ChosenFont& preset) = 0;

  // The main window: its client size, its full rebuild, its one-second timer.
  virtual int ClockClientWidth() const = 0;
  virtual void SetClockClientWidth(int width) = 0;
  virtual void SetClockClientHeight(int height) = 0;
  virtual void RedrawClock() = 0;
  virtual void SetMainTimer(bool enabled) = 0;
};

// Range and scale of a bar: position = stored value x scale, truncated.
struct HandBarRange {
  int min;
  int max;
  int scale;
};
HandBarRange RangeOf(HandBar bar);

// The position a bar is given for a stored fraction: the product of the
// single-precision value and the scale, formed in double and truncated
// toward zero (0.35f x 100 is 34.99999..., so 34). Values beyond int's
// range saturate, NaN gives 0; the bar then clamps to its own range.
int TruncatedPosition(float stored, int scale);

// The settings dialog's rules: how it is filled from the settings, what each
// handler stores, and how it opens and closes. Every change goes straight
// into `settings`; there is no copy to undo to.
class SetFormRules {
 public:
  SetFormRules(SetFormHost& host, ClockSettings& settings, const ClockSource& clock,
               const LocaleData& locale);

  // Copies the settings and the clock's client width into the controls, in
  // a fixed order that the controls' own events rely on.
  void Fill();
  void Show();
  // Puts the clock's size, redraw and timer back. Runs to its end whatever
  // an earlier step met, so the clock always ticks again.
  void Close();
  // The status clock: the current date and time.
  void StatusTick();

  void ColorButtonClick(ColorButton button);
  // The message colour has no button; the choice is stored and not drawn.
  void MessageColorClick();
  void FontButtonClick(FontButton button);
  void HandBarChange(HandBar bar, int position);
  void SizeBarChange(int position);
  void DisplayBoxClick(DisplayBox box, bool checked);
  void BackBoxClick(bool checked);

 private:
  // The pages of the alarms, the session ending and the chimes fill, show
  // and close here; they have no controls yet.
  void FillExitPage() {}
  void FillChimePage() {}
  void FillAlarmPage() {}

  SetFormHost& host_;
  ClockSettings& settings_;
  const ClockSource& clock_;
  const LocaleData& locale_;
};
