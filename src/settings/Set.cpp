#include "settings/Set.h"

#include <mmsystem.h>

#include <variant>
#include <vector>

#include "app/Main.h"
#include "base/DateTime.h"
#include "base/ScreenPlacement.h"
#include "events/Message.h"
#include "events/MessageFile.h"
#include "events/Textmessage.h"
#include "win/Application.h"
#include "win/Files.h"

TSetForm* SetForm = nullptr;

namespace {

using Handler = void (TSetForm::*)(TObject*);

// One control of a page: the member it is, how it is made, and the handler
// its event calls (OnChange for the controls that edit a value, OnClick
// for the others).
template <class C>
struct Row {
  C TSetForm::*control;
  typename C::Props props;
  Handler handler = nullptr;
};
using ControlRow =
    std::variant<Row<TLabel>, Row<TSpeedButton>, Row<TTrackBar>, Row<TCheckBox>, Row<TCheckListBox>,
                 Row<TListBox>, Row<TMemo>, Row<TRadioGroup>, Row<TEdit>, Row<TDateTimePicker>>;

template <class C>
constexpr bool kRaisesChange = std::is_same_v<C, TTrackBar> || std::is_same_v<C, TEdit> ||
                               std::is_same_v<C, TDateTimePicker>;

const FontDesc kTimeLabelFont{.height = -16, .color = clBlue};
const FontDesc kPickerFont{.height = -15};
const FontDesc kListFont{.name = L"ＭＳ ゴシック", .height = -13};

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
                    .min = kSmallestClockSize,
                    .max = 1000,
                    .frequency = 0,
                    .thumbTop = true,
                    .position = 100},
                   &TSetForm::SizeTrackBarChange},
};

// Page "アラーム".
const std::vector<ControlRow> kAlarmPage = {
    Row<TLabel>{&TSetForm::Label9, {.bounds = {1, 5, 0, 0}, .caption = L"時間の設定", .autoSize = true}},
    Row<TDateTimePicker>{&TSetForm::DateTime1, {.bounds = {72, 0, 91, 23}, .font = &kPickerFont},
                         &TSetForm::DateTime1Change},
    Row<TCheckListBox>{&TSetForm::CListBox,
                       {.bounds = {0, 24, 93, 97}, .font = &kListFont, .itemHeight = 13},
                       &TSetForm::CListBoxClick},
    Row<TLabel>{&TSetForm::Label11, {.bounds = {192, 10, 0, 0}, .caption = L"警告音", .autoSize = true}},
    Row<TListBox>{&TSetForm::ListBox,
                  {.bounds = {91, 24, 146, 97}, .font = &kListFont, .itemHeight = 13},
                  &TSetForm::ListBoxClick},
    Row<TLabel>{&TSetForm::Label10,
                {.bounds = {304, 10, 0, 0}, .caption = L"表示文字列", .autoSize = true}},
    Row<TMemo>{&TSetForm::Memo, {.bounds = {240, 24, 125, 97}, .font = &kListFont}},
    Row<TRadioGroup>{&TSetForm::ActionGroup,
                     {.bounds = {4, 124, 233, 37},
                      .caption = L"アクション",
                      .items = {L"振動", L"伸縮", L"なし"},
                      .columns = 3,
                      .itemIndex = 2},
                     &TSetForm::ActionGroupClick},
    Row<TCheckBox>{&TSetForm::MessageCheckBox,
                   {.bounds = {240, 128, 131, 17}, .caption = L"メッセージを表示する"},
                   &TSetForm::MessageCheckBoxClick},
    Row<TSpeedButton>{&TSetForm::TestButton,
                      {.bounds = {240, 148, 125, 41}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::TestButtonClick},
    Row<TSpeedButton>{&TSetForm::WavOpenButton,
                      {.bounds = {84, 164, 75, 26}, .caption = L"Wａｖ追加", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavOpenButtonClick},
    Row<TSpeedButton>{&TSetForm::WavDeleteButton,
                      {.bounds = {160, 164, 75, 26}, .caption = L"Wav削除", .glyph = L"GLYPH_DELETE"},
                      &TSetForm::WavDeleteButtonClick},
};

// Page "終了設定".
const std::vector<ControlRow> kExitPage = {
    Row<TCheckBox>{&TSetForm::ExitWindowsCheckBox,
                   {.bounds = {5, 10, 201, 17}, .caption = L"アラーム時にWindowsを終了"},
                   &TSetForm::ExitWindowsCheckBoxClick},
    Row<TRadioGroup>{&TSetForm::ExitRGroup,
                     {.bounds = {32, 24, 117, 69},
                      .caption = L"終了方法",
                      .items = {L"シャットダウン", L"再起動", L"ログオフ"},
                      .columns = 1,
                      .itemIndex = -1},
                     &TSetForm::ExitRGroupClick},
    Row<TCheckBox>{&TSetForm::ExitMessageCheckBox,
                   {.bounds = {15, 99, 211, 17}, .caption = L"終了時に確認メッセージを表示"},
                   &TSetForm::ExitMessageCheckBoxClick},
};

// Page "時報": three rows of five controls.
const std::vector<ControlRow> kChimePage = {
    Row<TCheckBox>{&TSetForm::_012CheckBox,
                   {.bounds = {3, 7, 118, 17}, .caption = L"0時、12時に鳴らす"},
                   &TSetForm::_012CheckBoxClick},
    Row<TCheckBox>{&TSetForm::_012MessageCBox,
                   {.bounds = {132, 8, 137, 17}, .caption = L"メッセージを表示"},
                   &TSetForm::_012MessageCBoxClick},
    Row<TSpeedButton>{&TSetForm::WavButton1,
                      {.bounds = {20, 24, 51, 25}, .caption = L"Wav", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavButton1Click},
    Row<TEdit>{&TSetForm::WavEdit1, {.bounds = {76, 28, 206, 20}}, &TSetForm::WavEdit1Change},
    Row<TSpeedButton>{&TSetForm::WavTestButton1,
                      {.bounds = {292, 24, 76, 25}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::WavTestButton1Click},
    Row<TCheckBox>{&TSetForm::_01CheckBox,
                   {.bounds = {3, 60, 113, 16}, .caption = L"1時間毎に鳴らす"},
                   &TSetForm::_01CheckBoxClick},
    Row<TCheckBox>{&TSetForm::_01MessageCBox,
                   {.bounds = {132, 60, 137, 17}, .caption = L"メッセージを表示"},
                   &TSetForm::_01MessageCBoxClick},
    Row<TSpeedButton>{&TSetForm::WavButton2,
                      {.bounds = {20, 76, 51, 25}, .caption = L"Wav", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavButton2Click},
    Row<TEdit>{&TSetForm::WavEdit2, {.bounds = {76, 80, 206, 20}}, &TSetForm::WavEdit2Change},
    Row<TSpeedButton>{&TSetForm::WavTestButton2,
                      {.bounds = {292, 76, 76, 25}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::WavTestButton2Click},
    Row<TCheckBox>{&TSetForm::_30CheckBox,
                   {.bounds = {3, 111, 108, 17}, .caption = L"30分毎に鳴らす"},
                   &TSetForm::_30CheckBoxClick},
    Row<TCheckBox>{&TSetForm::_30MessageCBox,
                   {.bounds = {132, 112, 137, 17}, .caption = L"メッセージを表示"},
                   &TSetForm::_30MessageCBoxClick},
    Row<TSpeedButton>{&TSetForm::WavButton3,
                      {.bounds = {20, 132, 51, 25}, .caption = L"Wav", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavButton3Click},
    Row<TEdit>{&TSetForm::WavEdit3, {.bounds = {76, 132, 206, 20}}, &TSetForm::WavEdit3Change},
    Row<TSpeedButton>{&TSetForm::WavTestButton3,
                      {.bounds = {292, 132, 76, 25}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::WavTestButton3Click},
};

// The controls of each chime row, in the order of the rows' enum.
struct ChimeRowControls {
  TCheckBox TSetForm::*chimeBox;
  TCheckBox TSetForm::*messageBox;
  TEdit TSetForm::*wavEdit;
};
const ChimeRowControls kChimeRows[] = {
    {&TSetForm::_012CheckBox, &TSetForm::_012MessageCBox, &TSetForm::WavEdit1},
    {&TSetForm::_01CheckBox, &TSetForm::_01MessageCBox, &TSetForm::WavEdit2},
    {&TSetForm::_30CheckBox, &TSetForm::_30MessageCBox, &TSetForm::WavEdit3},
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
static_assert(std::size(kChimeRows) == static_cast<size_t>(ChimeRow::Zihou30) + 1);

template <class Enum>
size_t IndexOf(Enum value) {
  return static_cast<size_t>(value);
}

// The picker's SYSTEMTIME and the program's date-time values.
double DateTimeOf(const SYSTEMTIME& t) {
  return EncodeDate(t.wYear, t.wMonth, t.wDay) +
         EncodeTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

SYSTEMTIME SystemTimeOf(double dateTime) {
  SYSTEMTIME t{};
  DecodeDate(dateTime, t.wYear, t.wMonth, t.wDay);
  DecodeTime(dateTime, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  t.wDayOfWeek = static_cast<WORD>(DayOfWeek(dateTime) - 1);
  return t;
}

}  // namespace

TSetForm::TSetForm(TMainForm& mainForm)
    : mainForm_(mainForm),
      Rules(*this, mainForm.ClockSettings, mainForm.Clock, mainForm.Locale, ansi_) {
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
            if constexpr (kRaisesChange<std::decay_t<decltype(control)>>) {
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
  make(TabSheet4.Handle(), kAlarmPage);
  make(TabSheet3.Handle(), kExitPage);
  make(TabSheet5.Handle(), kChimePage);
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

void TSetForm::CListBoxClick(TObject*) { Rules.CListBoxClick(CListBox.ItemIndex()); }
void TSetForm::ListBoxClick(TObject*) { Rules.ListBoxClick(ListBox.ItemIndex()); }
void TSetForm::DateTime1Change(TObject*) { Rules.DateTime1Change(DateTimeOf(DateTime1.Time())); }
void TSetForm::WavOpenButtonClick(TObject*) { Rules.WavOpenButtonClick(); }
void TSetForm::WavDeleteButtonClick(TObject*) { Rules.WavDeleteButtonClick(); }
void TSetForm::TestButtonClick(TObject*) { Rules.TestButtonClick(); }
void TSetForm::MessageCheckBoxClick(TObject*) { Rules.MessageCheckBoxClick(MessageCheckBox.Checked()); }
void TSetForm::ActionGroupClick(TObject*) { Rules.ActionGroupClick(ActionGroup.ItemIndex()); }
void TSetForm::ExitWindowsCheckBoxClick(TObject*) {
  Rules.ExitWindowsCheckBoxClick(ExitWindowsCheckBox.Checked());
}
void TSetForm::ExitRGroupClick(TObject*) { Rules.ExitRGroupClick(ExitRGroup.ItemIndex()); }
void TSetForm::ExitMessageCheckBoxClick(TObject*) {
  Rules.ExitMessageCheckBoxClick(ExitMessageCheckBox.Checked());
}
void TSetForm::_012CheckBoxClick(TObject*) {
  Rules.ChimeBoxClick(ChimeRow::Zihou012, _012CheckBox.Checked());
}
void TSetForm::_01CheckBoxClick(TObject*) { Rules.ChimeBoxClick(ChimeRow::Zihou01, _01CheckBox.Checked()); }
void TSetForm::_30CheckBoxClick(TObject*) { Rules.ChimeBoxClick(ChimeRow::Zihou30, _30CheckBox.Checked()); }
void TSetForm::_012MessageCBoxClick(TObject*) {
  Rules.ChimeMessageBoxClick(ChimeRow::Zihou012, _012MessageCBox.Checked());
}
void TSetForm::_01MessageCBoxClick(TObject*) {
  Rules.ChimeMessageBoxClick(ChimeRow::Zihou01, _01MessageCBox.Checked());
}
void TSetForm::_30MessageCBoxClick(TObject*) {
  Rules.ChimeMessageBoxClick(ChimeRow::Zihou30, _30MessageCBox.Checked());
}
void TSetForm::WavButton1Click(TObject*) { Rules.WavButtonClick(ChimeRow::Zihou012); }
void TSetForm::WavButton2Click(TObject*) { Rules.WavButtonClick(ChimeRow::Zihou01); }
void TSetForm::WavButton3Click(TObject*) { Rules.WavButtonClick(ChimeRow::Zihou30); }
void TSetForm::WavEdit1Change(TObject*) { Rules.WavEditChange(ChimeRow::Zihou012, WavEdit1.Text()); }
void TSetForm::WavEdit2Change(TObject*) { Rules.WavEditChange(ChimeRow::Zihou01, WavEdit2.Text()); }
void TSetForm::WavEdit3Change(TObject*) { Rules.WavEditChange(ChimeRow::Zihou30, WavEdit3.Text()); }
void TSetForm::WavTestButton1Click(TObject*) { Rules.WavTestButtonClick(ChimeRow::Zihou012); }
void TSetForm::WavTestButton2Click(TObject*) { Rules.WavTestButtonClick(ChimeRow::Zihou01); }
void TSetForm::WavTestButton3Click(TObject*) { Rules.WavTestButtonClick(ChimeRow::Zihou30); }

void TSetForm::ClearAlarmLists() {
  CListBox.Clear();
  ListBox.Clear();
}

void TSetForm::AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                             bool checked) {
  CListBox.Add(timeText);
  ListBox.Add(wavText);
  CListBox.SetChecked(CListBox.Count() - 1, checked);
}

std::wstring TSetForm::TimeEntryText(int entry) const { return CListBox.ItemText(entry); }
bool TSetForm::TimeEntryChecked(int entry) const { return CListBox.Checked(entry); }
void TSetForm::SetTimeEntry(int entry, const std::wstring& text, bool checked) {
  CListBox.SetItemText(entry, text);
  CListBox.SetChecked(entry, checked);
}
std::wstring TSetForm::WavEntryText(int entry) const { return ListBox.ItemText(entry); }
void TSetForm::SetWavEntry(int entry, const std::wstring& text) { ListBox.SetItemText(entry, text); }
int TSetForm::WavTextWidth(const std::wstring& text) const { return ListBox.TextWidth(text); }
void TSetForm::SetWavListExtent(int pixels) { ListBox.SetHorizontalExtent(pixels); }
int TSetForm::SelectedEntry() const { return CListBox.ItemIndex(); }
void TSetForm::SelectEntry(int entry) {
  CListBox.SetItemIndex(entry);
  ListBox.SetItemIndex(entry);
}
double TSetForm::PickerTime() const { return DateTimeOf(DateTime1.Time()); }
void TSetForm::SetPickerTime(double dateTime) { DateTime1.SetTime(SystemTimeOf(dateTime)); }
void TSetForm::SetMessageBox(bool checked) { MessageCheckBox.SetChecked(checked); }
void TSetForm::SetActionGroup(int index) { ActionGroup.SetItemIndex(index); }
std::wstring TSetForm::MemoText() const { return Memo.Text(); }
void TSetForm::SetMemoText(const std::wstring& text) { Memo.SetText(text); }
void TSetForm::SetMemoEnabled(bool enabled) { Memo.SetEnabled(enabled); }
void TSetForm::SetExitWindowsBox(bool checked) { ExitWindowsCheckBox.SetChecked(checked); }
void TSetForm::SetExitGroup(int index) { ExitRGroup.SetItemIndex(index); }
void TSetForm::SetExitMessageBox(bool checked) { ExitMessageCheckBox.SetChecked(checked); }
void TSetForm::SetExitControlsEnabled(bool enabled) {
  ExitRGroup.SetEnabled(enabled);
  ExitMessageCheckBox.SetEnabled(enabled);
}
void TSetForm::SetChimeBox(ChimeRow row, bool checked) {
  (this->*kChimeRows[IndexOf(row)].chimeBox).SetChecked(checked);
}
void TSetForm::SetChimeMessageBox(ChimeRow row, bool checked) {
  (this->*kChimeRows[IndexOf(row)].messageBox).SetChecked(checked);
}
void TSetForm::SetChimeMessageBoxEnabled(ChimeRow row, bool enabled) {
  (this->*kChimeRows[IndexOf(row)].messageBox).SetEnabled(enabled);
}
void TSetForm::SetWavEdit(ChimeRow row, const std::wstring& text) {
  (this->*kChimeRows[IndexOf(row)].wavEdit).SetText(text);
}
void TSetForm::SetWavEditEnabled(ChimeRow row, bool enabled) {
  (this->*kChimeRows[IndexOf(row)].wavEdit).SetEnabled(enabled);
}

std::optional<std::vector<std::string>> TSetForm::ReadMessageFile() {
  const std::wstring path = MessageFilePath(ExePath());
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
      GetLastError() == ERROR_FILE_NOT_FOUND) {
    return std::vector<std::string>{};
  }
  MessageFileText file = ::ReadMessageFile(path);
  if (!file.error.empty()) return std::nullopt;
  return std::move(file.lines);
}

std::wstring TSetForm::WriteMessageFile(const std::string& bytes) {
  const std::wstring path = MessageFilePath(ExePath());
  if (WriteWholeFile(path, bytes)) return {};
  return L"メッセージファイルに書き込みできません\r\n" + path;
}

std::optional<std::wstring> TSetForm::ChooseWavFile(const std::optional<std::wstring>& preset) {
  if (preset) OpenDialog1.SetFileName(*preset);
  return OpenDialog1.Execute(Handle());
}

void TSetForm::PlayWave(const std::string& ansiName) { sndPlaySoundA(ansiName.c_str(), SND_ASYNC); }
void TSetForm::ShowMessage(const std::wstring& text) { ::ShowMessage(text); }
void TSetForm::OpenTextWindow(const std::wstring& text) { ShowTextMessageWindow(text); }
bool TSetForm::MessageShowing() const { return mainForm_.MessageShowing; }
void TSetForm::OpenMessageWindow() { mainForm_.Events.OpenMessageWindow(); }
void TSetForm::ShakeClock(int count) { mainForm_.ShakeWindow(this, count); }
void TSetForm::StretchClock(int count) { mainForm_.StretchWindow(this, count); }
