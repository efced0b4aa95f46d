#include "settings/SetFormRules.h"

#include <cmath>
#include <limits>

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
                           const LocaleData& locale)
    : host_(host), settings_(settings), clock_(clock), locale_(locale) {}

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

void SetFormRules::Show() {
  host_.SetStatusTimer(true);
  // No tick, chime or alarm reads the settings while the dialog edits them.
  host_.SetMainTimer(false);
}

void SetFormRules::Close() {
  const int size = host_.SizeBarPosition();
  host_.SetClockClientWidth(size);
  host_.SetClockClientHeight(size);
  host_.RedrawClock();
  host_.SetStatusTimer(false);
  host_.SetMainTimer(true);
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
