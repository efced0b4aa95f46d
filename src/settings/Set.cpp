#include "settings/Set.h"

#include <variant>
#include <vector>

#include "app/Main.h"
#include "win/AnsiText.h"

TSetForm* SetForm = nullptr;

namespace {

using Handler = void (TSetForm::*)(TObject*);

// One control of a page: the member it is, how it is made, and the handler
// its event calls (OnChange for track bars, OnClick for the others).
template <class C>
struct Row {
  C TSetForm::*control;
  typename C::Props props;
  Handler handler = nullptr;
};
using ControlRow = std::variant<Row<TLabel>, Row<TSpeedButton>, Row<TTrackBar>, Row<TCheckBox>>;

const FontSpec kTimeLabelFont{.height = -16, .color = clBlue};

// Page "針の設定".
const std::vector<ControlRow> kHandsPage = {
    Row<TSpeedButton>{&TSetForm::Color1Button,
                      {.bounds = {5, 5, 80, 25}, .caption = L"長針の色", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::Color1ButtonClick},
    Row<TSpeedButton>{&TSetForm::Color2Button,
                      {.bounds = {5, 35, 80, 25}, .caption = L"短針の色", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::Color2ButtonClick},
    Row<TSpeedButton>{&TSetForm::Color3Button,
                      {.bounds = {5, 65, 80, 25}, .caption = L"秒の色   ", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::Color3ButtonClick},
    Row<TLabel>{&TSetForm::Label4, {.bounds = {101, 8, 0, 0}, .caption = L"長針の長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::LargeLengthTrackBar,
                   {.bounds = {161, 5, 200, 20}, .min = 1, .max = 50, .frequency = 1},
                   &TSetForm::LargeLengthTrackBarChange},
    Row<TLabel>{&TSetForm::Label5, {.bounds = {101, 29, 0, 0}, .caption = L"短針の長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SmallLengthTrackBar,
                   {.bounds = {161, 26, 200, 20}, .min = 1, .max = 50, .frequency = 1},
                   &TSetForm::SmallLengthTrackBarChange},
    Row<TLabel>{&TSetForm::Label6, {.bounds = {101, 52, 0, 0}, .caption = L"長針の太さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::LargeWidthTrackBar,
                   {.bounds = {161, 49, 200, 20}, .min = 1, .max = 10, .frequency = 1},
                   &TSetForm::LargeWidthTrackBarChange},
    Row<TLabel>{&TSetForm::Label7, {.bounds = {101, 73, 0, 0}, .caption = L"短針の太さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SmallWidthTrackBar,
                   {.bounds = {161, 70, 200, 20}, .min = 1, .max = 10, .frequency = 1},
                   &TSetForm::SmallWidthTrackBarChange},
    Row<TLabel>{&TSetForm::Label15, {.bounds = {101, 100, 0, 0}, .caption = L"長針後長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::LargeBackTrackBar,
                   {.bounds = {161, 97, 200, 20}, .min = 1, .max = 100, .frequency = 2},
                   &TSetForm::LargeBackTrackBarChange},
    Row<TLabel>{&TSetForm::Label16, {.bounds = {101, 121, 0, 0}, .caption = L"短針後長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SmallBackTrackBar,
                   {.bounds = {161, 118, 200, 20}, .min = 1, .max = 100, .frequency = 2},
                   &TSetForm::SmallBackTrackBarChange},
    Row<TLabel>{&TSetForm::Label8, {.bounds = {13, 148, 0, 0}, .caption = L"秒の大きさ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::ByouSizeTrackBar,
                   {.bounds = {73, 145, 292, 20}, .min = 1, .max = 30, .frequency = 1},
                   &TSetForm::ByouSizeTrackBarChange},
    Row<TCheckBox>{&TSetForm::TansinVisibleCheckBox,
                   {.bounds = {8, 172, 116, 17}, .caption = L"短針を表示"},
                   &TSetForm::TansinVisibleCheckBoxClick},
    Row<TCheckBox>{&TSetForm::CyousinVisibleCheckBox,
                   {.bounds = {116, 172, 116, 17}, .caption = L"長針を表示"},
                   &TSetForm::CyousinVisibleCheckBoxClick},
    Row<TCheckBox>{&TSetForm::ByouVisibleCheckBox,
                   {.bounds = {230, 172, 97, 17}, .caption = L"秒を表示"},
                   &TSetForm::ByouVisibleCheckBoxClick},
};

// Page "全般設定".
const std::vector<ControlRow> kGeneralPage = {
    Row<TSpeedButton>{&TSetForm::Color4Button,
                      {.bounds = {5, 1, 104, 25}, .caption = L"秒小ドットの色", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::Color4ButtonClick},
    Row<TSpeedButton>{&TSetForm::Color5Button,
                      {.bounds = {5, 27, 104, 25}, .caption = L"秒大ドットの色", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::Color5ButtonClick},
    Row<TSpeedButton>{&TSetForm::KageColorButton,
                      {.bounds = {5, 53, 104, 25}, .caption = L"影の色         ", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::KageColorButtonClick},
    Row<TSpeedButton>{&TSetForm::ZikanFontButton,
                      {.bounds = {5, 83, 92, 25}, .caption = L"時間フォント", .glyph = L"GLYPH_FONT"},
                      &TSetForm::ZikanFontButtonClick},
    Row<TSpeedButton>{&TSetForm::DateFontButton,
                      {.bounds = {5, 111, 92, 25}, .caption = L"日付フォント", .glyph = L"GLYPH_FONT"},
                      &TSetForm::DateFontButtonClick},
    Row<TCheckBox>{&TSetForm::RinkakuCheckBox,
                   {.bounds = {120, 4, 113, 17}, .caption = L"輪郭を表示"},
                   &TSetForm::RinkakuCheckBoxClick},
    Row<TCheckBox>{&TSetForm::ZikanCheckBox,
                   {.bounds = {120, 24, 109, 17}, .caption = L"時間を表示"},
                   &TSetForm::ZikanCheckBoxClick},
    Row<TCheckBox>{&TSetForm::DateCheckBox,
                   {.bounds = {120, 44, 109, 17}, .caption = L"日付を表示"},
                   &TSetForm::DateCheckBoxClick},
    Row<TCheckBox>{&TSetForm::DateClearCheckBox,
                   {.bounds = {120, 64, 137, 17}, .caption = L"日付の透過表示"},
                   &TSetForm::DateClearCheckBoxClick},
    Row<TCheckBox>{&TSetForm::BackCBox,
                   {.bounds = {120, 84, 97, 17}, .caption = L"背景を付ける"},
                   &TSetForm::BackCBoxClick},
    Row<TSpeedButton>{&TSetForm::BackColorButton,
                      {.bounds = {136, 104, 69, 21}, .caption = L"背景色", .glyph = L"GLYPH_COLOR"},
                      &TSetForm::BackColorButtonClick},
    Row<TLabel>{&TSetForm::Label3, {.bounds = {5, 145, 0, 0}, .caption = L"小さく", .autoSize = true}},
    Row<TLabel>{&TSetForm::Label2, {.bounds = {324, 145, 0, 0}, .caption = L"大きく", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SizeTrackBar,
                   {.bounds = {4, 156, 357, 25},
                    .min = 50,
                    .max = 1000,
                    .frequency = 0,
                    .thumbTop = true,
                    .position = 100},
                   &TSetForm::SizeTrackBarChange},
};

// The controls that hold a setting, in the order of their enums.
TSpeedButton TSetForm::* const kColorButtons[] = {
    &TSetForm::Color1Button, &TSetForm::Color2Button,    &TSetForm::Color3Button,
    &TSetForm::Color4Button, &TSetForm::Color5Button,    &TSetForm::KageColorButton,
    &TSetForm::BackColorButton,
};
TTrackBar TSetForm::* const kHandBars[] = {
    &TSetForm::LargeLengthTrackBar, &TSetForm::SmallLengthTrackBar, &TSetForm::LargeWidthTrackBar,
    &TSetForm::SmallWidthTrackBar,  &TSetForm::LargeBackTrackBar,   &TSetForm::SmallBackTrackBar,
    &TSetForm::ByouSizeTrackBar,
};
TCheckBox TSetForm::* const kDisplayBoxes[] = {
    &TSetForm::TansinVisibleCheckBox, &TSetForm::CyousinVisibleCheckBox,
    &TSetForm::ByouVisibleCheckBox,   &TSetForm::RinkakuCheckBox,
    &TSetForm::ZikanCheckBox,         &TSetForm::DateClearCheckBox,
    &TSetForm::DateCheckBox,
};
static_assert(std::size(kColorButtons) == static_cast<size_t>(ColorButton::BackColor) + 1);
static_assert(std::size(kHandBars) == static_cast<size_t>(HandBar::ByouSize) + 1);
static_assert(std::size(kDisplayBoxes) == static_cast<size_t>(DisplayBox::Date) + 1);

template <class Enum>
size_t IndexOf(Enum value) {
  return static_cast<size_t>(value);
}

}  // namespace

TSetForm::TSetForm(TMainForm& mainForm)
    : mainForm_(mainForm),
      Rules(*this, mainForm.ClockSettings, mainForm.Clock, mainForm.Locale) {
  Timer1.SetOnTimer([this](TObject* s) { Timer1Timer(s); });
}

TSetForm::~TSetForm() { DestroyAndForget(this, SetForm); }

void TSetForm::CreateParams(FormParams& params) { params = DialogFrameParams(L"設定", 377, 249); }

void TSetForm::FormCreate(TObject*) {
  SetDialogKeys(true);
  PageControl1.Create(Handle(), {.bounds = {0, 0, 377, 217}});
  TabSheet1.Create(PageControl1, L"針の設定");
  TabSheet2.Create(PageControl1, L"全般設定");
  TabSheet4.Create(PageControl1, L"アラーム");
  TabSheet3.Create(PageControl1, L"終了設定");
  TabSheet5.Create(PageControl1, L"時報");
  TimeLabel.Create(Handle(), {.bounds = {18, 225, 0, 0},
                              .caption = L"TimeLabel",
                              .font = &kTimeLabelFont,
                              .autoSize = true});
  BitBtn1.Create(Handle(), {.bounds = {298, 221, 75, 25}, .kind = BitBtnKind::Close});
  BitBtn1.OnClick = [this](TObject* s) { BitBtn1Click(s); };

  auto make = [this](HWND page, const std::vector<ControlRow>& rows) {
    for (const ControlRow& row : rows) {
      std::visit(
          [&](const auto& r) {
            auto& control = this->*r.control;
            control.Create(page, r.props);
            if (!r.handler) return;
            auto call = [this, handler = r.handler](TObject* s) { (this->*handler)(s); };
            if constexpr (std::is_same_v<std::decay_t<decltype(control)>, TTrackBar>) {
              control.OnChange = call;
            } else {
              control.OnClick = call;
            }
          },
          row);
    }
  };
  make(TabSheet1.Handle(), kHandsPage);
  make(TabSheet2.Handle(), kGeneralPage);
}

void TSetForm::FormShow(TObject*) { Rules.Show(); }

void TSetForm::FormClose(TObject*, CloseAction& Action) {
  Rules.Close();
  Action = CloseAction::Free;
}

void TSetForm::Timer1Timer(TObject*) { Rules.StatusTick(); }
void TSetForm::BitBtn1Click(TObject*) { Close(); }

void TSetForm::Color1ButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::Color1); }
void TSetForm::Color2ButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::Color2); }
void TSetForm::Color3ButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::Color3); }
void TSetForm::Color4ButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::Color4); }
void TSetForm::Color5ButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::Color5); }
void TSetForm::Color6ButtonClick(TObject*) { Rules.MessageColorClick(); }
void TSetForm::KageColorButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::KageColor); }
void TSetForm::BackColorButtonClick(TObject*) { Rules.ColorButtonClick(ColorButton::BackColor); }
void TSetForm::ZikanFontButtonClick(TObject*) { Rules.FontButtonClick(FontButton::Zikan); }
void TSetForm::DateFontButtonClick(TObject*) { Rules.FontButtonClick(FontButton::Date); }

void TSetForm::LargeLengthTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::LargeLength, LargeLengthTrackBar.Position());
}
void TSetForm::SmallLengthTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::SmallLength, SmallLengthTrackBar.Position());
}
void TSetForm::LargeWidthTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::LargeWidth, LargeWidthTrackBar.Position());
}
void TSetForm::SmallWidthTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::SmallWidth, SmallWidthTrackBar.Position());
}
void TSetForm::LargeBackTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::LargeBack, LargeBackTrackBar.Position());
}
void TSetForm::SmallBackTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::SmallBack, SmallBackTrackBar.Position());
}
void TSetForm::ByouSizeTrackBarChange(TObject*) {
  Rules.HandBarChange(HandBar::ByouSize, ByouSizeTrackBar.Position());
}
void TSetForm::SizeTrackBarChange(TObject*) { Rules.SizeBarChange(SizeTrackBar.Position()); }

void TSetForm::TansinVisibleCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::Tansin, TansinVisibleCheckBox.Checked());
}
void TSetForm::CyousinVisibleCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::Cyousin, CyousinVisibleCheckBox.Checked());
}
void TSetForm::ByouVisibleCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::Byou, ByouVisibleCheckBox.Checked());
}
void TSetForm::RinkakuCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::Rinkaku, RinkakuCheckBox.Checked());
}
void TSetForm::ZikanCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::Zikan, ZikanCheckBox.Checked());
}
void TSetForm::DateCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::Date, DateCheckBox.Checked());
}
void TSetForm::DateClearCheckBoxClick(TObject*) {
  Rules.DisplayBoxClick(DisplayBox::DateClear, DateClearCheckBox.Checked());
}
void TSetForm::BackCBoxClick(TObject*) { Rules.BackBoxClick(BackCBox.Checked()); }

Color TSetForm::ButtonColor(ColorButton button) const {
  return (this->*kColorButtons[IndexOf(button)]).FontColor();
}
void TSetForm::SetButtonColor(ColorButton button, Color color) {
  (this->*kColorButtons[IndexOf(button)]).SetFontColor(color);
}
void TSetForm::SetBarPosition(HandBar bar, int position) {
  (this->*kHandBars[IndexOf(bar)]).SetPosition(position);
}
int TSetForm::SizeBarPosition() const { return SizeTrackBar.Position(); }
void TSetForm::SetSizeBarPosition(int position) { SizeTrackBar.SetPosition(position); }
void TSetForm::SetDisplayBox(DisplayBox box, bool checked) {
  (this->*kDisplayBoxes[IndexOf(box)]).SetChecked(checked);
}
void TSetForm::SetBackBox(bool checked) { BackCBox.SetChecked(checked); }
void TSetForm::SetBackColorButtonEnabled(bool enabled) { BackColorButton.SetEnabled(enabled); }
void TSetForm::SetStatusText(const std::wstring& text) { TimeLabel.SetCaption(text); }
void TSetForm::SetStatusTimer(bool enabled) { Timer1.SetEnabled(enabled); }

std::optional<Color> TSetForm::ChooseColor(Color preset) {
  return ColorDialog1.Execute(Handle(), preset);
}

std::optional<ChosenFont> TSetForm::ChooseFont(const ChosenFont& preset) {
  const std::optional<FontChoice> chosen =
      FontDialog1.Execute(Handle(), {AnsiToWide(preset.name), preset.size, preset.color});
  if (!chosen) return std::nullopt;
  return ChosenFont{WideToAnsi(chosen->name), chosen->sizePoints, chosen->color};
}

int TSetForm::ClockClientWidth() const { return mainForm_.ClientWidth(); }
void TSetForm::SetClockClientWidth(int width) { mainForm_.SetClientWidth(width); }
void TSetForm::SetClockClientHeight(int height) { mainForm_.SetClientHeight(height); }
void TSetForm::RedrawClock() { mainForm_.FormShow(this); }
void TSetForm::SetMainTimer(bool enabled) { mainForm_.Timer1.SetEnabled(enabled); }
