/*
 * Builds the settings dialog from tables, one per page, whose rows say how a control is made and
 * what its event does. MakePage makes a page's controls on its first visit, and MakeControl ties
 * each event either to a TSetForm handler or, by the control's name, to Rules. Rules in turn works
 * on the dialog through its methods: Value, SetValue and SetEnabled find a control by name with
 * WithControl, and others reach the alarm lists, the choosers, the message file and the main
 * window. A control can therefore be named before it has a window, which Made tells apart.
 */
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
#include "win/StartupRegistry.h"
#include "win/TimeZones.h"

TSetForm* SetForm = nullptr;

using RowHandler = void (TSetForm::*)(TObject*);

// What a control's event does, and the name the rules know it by. A control
// named in the settings description edits its setting through the rules'
// one path (a colour button runs the colour chooser first); a handler is
// for a control that does something of its own. A control that only
// follows a setting (enabled by a box) has a name and no event.
struct RowEvent {
  // The constructors convert implicitly, so a table row can end in a bare handler, a bare Control
  // or nothing. When both are given, as for SizeTrackBar and DateTime1, MakeControl calls the
  // handler, and the name still lets WithControl find the row.
  RowEvent() = default;
  RowEvent(RowHandler handler) : handler(handler) {}
  RowEvent(Control control) : control(control) {}
  RowEvent(std::string_view control) : control(control) {}
  RowEvent(RowHandler handler, Control control) : handler(handler), control(control) {}
  RowHandler handler = nullptr;
  Control control = Control::None;
};

// One control of a page: how it is made, what its event does (OnChange for
// the controls that edit a value, OnClick for the others), and the member
// it is. A control that no code of the dialog names is no member: the
// dialog keeps it for its row.
template <class C>
struct PageRow {
  PageRow(C TSetForm::*member, typename C::Props props, RowEvent event = {})
      : member(member), props(std::move(props)), event(event) {}
  PageRow(typename C::Props props, RowEvent event = {}) : props(std::move(props)), event(event) {}
  C TSetForm::*member = nullptr;
  typename C::Props props;
  RowEvent event;
};

namespace {

// The tables mix classes of controls, so a row is a variant with one alternative per class, and
// std::visit hands MakeControl and WithControl the row in its own type. A new class of control
// needs an alternative here, its place in kRaisesChange if it reports through OnChange, and its
// branches in Value and SetValue.
template <class C>
using Row = PageRow<C>;
using Event = RowEvent;

using ControlRow =
    std::variant<Row<TLabel>, Row<TSpeedButton>, Row<TTrackBar>, Row<TCheckBox>, Row<TCheckListBox>,
                 Row<TListBox>, Row<TMemo>, Row<TRadioGroup>, Row<TEdit>, Row<TDateTimePicker>,
                 Row<TComboBox>, Row<TUpDown>>;

// Picks the event member that MakeControl assigns. The classes left out, TMemo among them, get
// their call in OnClick. The choice is made at compile time for each class in ControlRow, so a
// class must have the chosen member even if none of its rows has an event.
template <class C>
constexpr bool kRaisesChange = std::is_same_v<C, TTrackBar> || std::is_same_v<C, TEdit> ||
                               std::is_same_v<C, TDateTimePicker> ||
                               std::is_same_v<C, TComboBox> || std::is_same_v<C, TUpDown>;

// The rows and the label in FormCreate refer to these fonts by address, so they have to exist for
// as long as a dialog can be made; at namespace scope they do.
const FontDesc kTimeLabelFont{.height = -16, .color = clBlue};
const FontDesc kPickerFont{.height = -15};
const FontDesc kListFont{.name = L"ＭＳ ゴシック", .height = -13};

// Page "針の設定".
const std::vector<ControlRow> kHandsPage = {
    Row<TSpeedButton>{&TSetForm::Color1Button,
                      {.bounds = {5, 5, 80, 25}, .caption = L"長針の色", .glyph = L"GLYPH_COLOR"},
                      Control::Color1Button},
    Row<TSpeedButton>{&TSetForm::Color2Button,
                      {.bounds = {5, 35, 80, 25}, .caption = L"短針の色", .glyph = L"GLYPH_COLOR"},
                      Control::Color2Button},
    Row<TSpeedButton>{&TSetForm::Color3Button,
                      {.bounds = {5, 65, 80, 25}, .caption = L"秒の色   ", .glyph = L"GLYPH_COLOR"},
                      Control::Color3Button},
    Row<TLabel>{&TSetForm::Label4, {.bounds = {101, 8, 0, 0}, .caption = L"長針の長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::LargeLengthTrackBar,
                   {.bounds = {161, 5, 200, 20}, .frequency = 1},
                   Control::LargeLengthTrackBar},
    Row<TLabel>{&TSetForm::Label5, {.bounds = {101, 29, 0, 0}, .caption = L"短針の長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SmallLengthTrackBar,
                   {.bounds = {161, 26, 200, 20}, .frequency = 1},
                   Control::SmallLengthTrackBar},
    Row<TLabel>{&TSetForm::Label6, {.bounds = {101, 52, 0, 0}, .caption = L"長針の太さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::LargeWidthTrackBar,
                   {.bounds = {161, 49, 200, 20}, .frequency = 1},
                   Control::LargeWidthTrackBar},
    Row<TLabel>{&TSetForm::Label7, {.bounds = {101, 73, 0, 0}, .caption = L"短針の太さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SmallWidthTrackBar,
                   {.bounds = {161, 70, 200, 20}, .frequency = 1},
                   Control::SmallWidthTrackBar},
    Row<TLabel>{&TSetForm::Label15, {.bounds = {101, 100, 0, 0}, .caption = L"長針後長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::LargeBackTrackBar,
                   {.bounds = {161, 97, 200, 20}, .frequency = 2},
                   Control::LargeBackTrackBar},
    Row<TLabel>{&TSetForm::Label16, {.bounds = {101, 121, 0, 0}, .caption = L"短針後長さ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SmallBackTrackBar,
                   {.bounds = {161, 118, 200, 20}, .frequency = 2},
                   Control::SmallBackTrackBar},
    Row<TLabel>{&TSetForm::Label8, {.bounds = {13, 148, 0, 0}, .caption = L"秒の大きさ", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::ByouSizeTrackBar,
                   {.bounds = {73, 145, 292, 20}, .frequency = 1},
                   Control::ByouSizeTrackBar},
    Row<TCheckBox>{&TSetForm::TansinVisibleCheckBox,
                   {.bounds = {8, 172, 116, 17}, .caption = L"短針を表示"},
                   Control::TansinVisibleCheckBox},
    Row<TCheckBox>{&TSetForm::CyousinVisibleCheckBox,
                   {.bounds = {116, 172, 116, 17}, .caption = L"長針を表示"},
                   Control::CyousinVisibleCheckBox},
    Row<TCheckBox>{&TSetForm::ByouVisibleCheckBox,
                   {.bounds = {230, 172, 97, 17}, .caption = L"秒を表示"},
                   Control::ByouVisibleCheckBox},
};

// Page "全般設定".
const std::vector<ControlRow> kGeneralPage = {
    Row<TSpeedButton>{&TSetForm::Color4Button,
                      {.bounds = {5, 1, 104, 25}, .caption = L"秒小ドットの色", .glyph = L"GLYPH_COLOR"},
                      Control::Color4Button},
    Row<TSpeedButton>{&TSetForm::Color5Button,
                      {.bounds = {5, 27, 104, 25}, .caption = L"秒大ドットの色", .glyph = L"GLYPH_COLOR"},
                      Control::Color5Button},
    Row<TSpeedButton>{&TSetForm::KageColorButton,
                      {.bounds = {5, 53, 104, 25}, .caption = L"影の色         ", .glyph = L"GLYPH_COLOR"},
                      Control::KageColorButton},
    Row<TSpeedButton>{&TSetForm::ZikanFontButton,
                      {.bounds = {5, 83, 92, 25}, .caption = L"時間フォント", .glyph = L"GLYPH_FONT"},
                      &TSetForm::ZikanFontButtonClick},
    Row<TSpeedButton>{&TSetForm::DateFontButton,
                      {.bounds = {5, 111, 92, 25}, .caption = L"日付フォント", .glyph = L"GLYPH_FONT"},
                      &TSetForm::DateFontButtonClick},
    Row<TCheckBox>{&TSetForm::RinkakuCheckBox,
                   {.bounds = {120, 4, 113, 17}, .caption = L"輪郭を表示"},
                   Control::RinkakuCheckBox},
    Row<TCheckBox>{&TSetForm::ZikanCheckBox,
                   {.bounds = {120, 24, 109, 17}, .caption = L"時間を表示"},
                   Control::ZikanCheckBox},
    Row<TCheckBox>{&TSetForm::DateCheckBox,
                   {.bounds = {120, 44, 109, 17}, .caption = L"日付を表示"},
                   Control::DateCheckBox},
    Row<TCheckBox>{&TSetForm::DateClearCheckBox,
                   {.bounds = {120, 64, 137, 17}, .caption = L"日付の透過表示"},
                   Control::DateClearCheckBox},
    Row<TCheckBox>{&TSetForm::BackCBox,
                   {.bounds = {120, 84, 97, 17}, .caption = L"背景を付ける"},
                   Control::BackCBox},
    Row<TSpeedButton>{&TSetForm::BackColorButton,
                      {.bounds = {136, 104, 69, 21}, .caption = L"背景色", .glyph = L"GLYPH_COLOR"},
                      Control::BackColorButton},
    Row<TLabel>{&TSetForm::Label3, {.bounds = {5, 145, 0, 0}, .caption = L"小さく", .autoSize = true}},
    Row<TLabel>{&TSetForm::Label2, {.bounds = {324, 145, 0, 0}, .caption = L"大きく", .autoSize = true}},
    Row<TTrackBar>{&TSetForm::SizeTrackBar,
                   {.bounds = {4, 156, 357, 25},
                    .min = kSizeBarMin,
                    .max = kSizeBarMax,
                    .frequency = 0,
                    .thumbTop = true,
                    .position = 100},
                   Event{&TSetForm::SizeTrackBarChange, Control::SizeTrackBar}},
};

// Page "アラーム".
const std::vector<ControlRow> kAlarmPage = {
    Row<TLabel>{&TSetForm::Label9, {.bounds = {1, 5, 0, 0}, .caption = L"時間の設定", .autoSize = true}},
    Row<TDateTimePicker>{&TSetForm::DateTime1, {.bounds = {72, 0, 91, 23}, .font = &kPickerFont},
                         {&TSetForm::DateTime1Change, Control::DateTime1}},
    Row<TCheckListBox>{&TSetForm::CListBox,
                       {.bounds = {0, 24, 93, 97},
                        .font = &kListFont,
                        .itemHeight = 13,
                        .name = L"アラーム時刻"},
                       &TSetForm::CListBoxClick},
    Row<TLabel>{&TSetForm::Label11, {.bounds = {192, 10, 0, 0}, .caption = L"警告音", .autoSize = true}},
    Row<TListBox>{&TSetForm::ListBox,
                  {.bounds = {91, 24, 146, 97}, .font = &kListFont, .itemHeight = 13},
                  &TSetForm::ListBoxClick},
    Row<TLabel>{&TSetForm::Label10,
                {.bounds = {304, 10, 0, 0}, .caption = L"表示文字列", .autoSize = true}},
    Row<TMemo>{&TSetForm::Memo, {.bounds = {240, 24, 125, 97}, .font = &kListFont}, Control::Memo},
    Row<TRadioGroup>{&TSetForm::ActionGroup,
                     {.bounds = {4, 124, 233, 37},
                      .caption = L"アクション",
                      .items = {L"振動", L"伸縮", L"なし"},
                      .columns = 3,
                      .itemIndex = 2},
                     Control::ActionGroup},
    Row<TCheckBox>{&TSetForm::MessageCheckBox,
                   {.bounds = {240, 128, 131, 17}, .caption = L"メッセージを表示する"},
                   Control::MessageCheckBox},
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
                   Control::ExitWindowsCheckBox},
    Row<TRadioGroup>{&TSetForm::ExitRGroup,
                     {.bounds = {32, 24, 117, 69},
                      .caption = L"終了方法",
                      .items = {L"シャットダウン", L"再起動", L"ログオフ"},
                      .columns = 1,
                      .itemIndex = -1},
                     Control::ExitRGroup},
    Row<TCheckBox>{&TSetForm::ExitMessageCheckBox,
                   {.bounds = {15, 99, 211, 17}, .caption = L"終了時に確認メッセージを表示"},
                   Control::ExitMessageCheckBox},
};

// Page "時報": three rows of five controls.
const std::vector<ControlRow> kChimePage = {
    Row<TCheckBox>{&TSetForm::_012CheckBox,
                   {.bounds = {3, 7, 118, 17}, .caption = L"0時、12時に鳴らす"},
                   Control::_012CheckBox},
    Row<TCheckBox>{&TSetForm::_012MessageCBox,
                   {.bounds = {132, 8, 137, 17}, .caption = L"メッセージを表示"},
                   Control::_012MessageCBox},
    Row<TSpeedButton>{&TSetForm::WavButton1,
                      {.bounds = {20, 24, 51, 25}, .caption = L"Wav", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavButton1Click},
    Row<TEdit>{&TSetForm::WavEdit1,
               {.bounds = {76, 28, 206, 20}, .name = L"0時、12時のWavファイル"},
               Control::WavEdit1},
    Row<TSpeedButton>{&TSetForm::WavTestButton1,
                      {.bounds = {292, 24, 76, 25}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::WavTestButton1Click},
    Row<TCheckBox>{&TSetForm::_01CheckBox,
                   {.bounds = {3, 60, 113, 16}, .caption = L"1時間毎に鳴らす"},
                   Control::_01CheckBox},
    Row<TCheckBox>{&TSetForm::_01MessageCBox,
                   {.bounds = {132, 60, 137, 17}, .caption = L"メッセージを表示"},
                   Control::_01MessageCBox},
    Row<TSpeedButton>{&TSetForm::WavButton2,
                      {.bounds = {20, 76, 51, 25}, .caption = L"Wav", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavButton2Click},
    Row<TEdit>{&TSetForm::WavEdit2,
               {.bounds = {76, 80, 206, 20}, .name = L"1時間毎のWavファイル"},
               Control::WavEdit2},
    Row<TSpeedButton>{&TSetForm::WavTestButton2,
                      {.bounds = {292, 76, 76, 25}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::WavTestButton2Click},
    Row<TCheckBox>{&TSetForm::_30CheckBox,
                   {.bounds = {3, 111, 108, 17}, .caption = L"30分毎に鳴らす"},
                   Control::_30CheckBox},
    Row<TCheckBox>{&TSetForm::_30MessageCBox,
                   {.bounds = {132, 112, 137, 17}, .caption = L"メッセージを表示"},
                   Control::_30MessageCBox},
    Row<TSpeedButton>{&TSetForm::WavButton3,
                      {.bounds = {20, 132, 51, 25}, .caption = L"Wav", .glyph = L"GLYPH_SOUND"},
                      &TSetForm::WavButton3Click},
    Row<TEdit>{&TSetForm::WavEdit3,
               {.bounds = {76, 132, 206, 20}, .name = L"30分毎のWavファイル"},
               Control::WavEdit3},
    Row<TSpeedButton>{&TSetForm::WavTestButton3,
                      {.bounds = {292, 132, 76, 25}, .caption = L"テスト", .glyph = L"GLYPH_ALARM"},
                      &TSetForm::WavTestButton3Click},
};

// The zones of the list "タイムゾーン": the computer's own first, then
// every zone Windows knows, by display name, standing for its key name.
std::vector<Choice> TimeZoneChoices() {
  // The page table holds the address of this function and not its result, so the zones are not
  // read while the tables are being initialised at program start.
  std::vector<Choice> choices{{L"(このコンピューター)", L""}};
  for (const SystemZone& zone : SystemZones()) choices.push_back({zone.display, zone.key});
  return choices;
}

// Page "その他": the desktop features beyond the clock's look, each off
// until the user turns it on.
const std::vector<ControlRow> kOtherPage = {
    Row<TCheckBox>{&TSetForm::StartupCheckBox,
                   {.bounds = {8, 8, 300, 17}, .caption = L"Windows の起動時に開始する"},
                   &TSetForm::StartupCheckBoxClick},
    Row<TCheckBox>{{.bounds = {8, 30, 300, 17}, .caption = L"クリックを透過する"},
                   Control{"ClickThroughCheckBox"}},
    Row<TCheckBox>{{.bounds = {8, 52, 300, 17}, .caption = L"全画面のアプリでは隠す"},
                   Control{"FullScreenHideCheckBox"}},
    Row<TCheckBox>{{.bounds = {8, 74, 300, 17}, .caption = L"滑らかな輪郭"},
                   Control{"SmoothEdgesCheckBox"}},
    Row<TLabel>{{.bounds = {8, 104, 0, 0}, .caption = L"タイムゾーン", .autoSize = true}},
    Row<TComboBox>{{.bounds = {80, 100, 285, 300}, .choices = &TimeZoneChoices},
                   Control{"TimeZoneComboBox"}},
    Row<TLabel>{{.bounds = {8, 134, 0, 0}, .caption = L"スヌーズ", .autoSize = true}},
    Row<TUpDown>{{.bounds = {80, 130, 50, 20}}, Control{"SnoozeEdit"}},
    Row<TLabel>{{.bounds = {134, 134, 0, 0}, .caption = L"分", .autoSize = true}},
};

// The pages in the order of their tabs, each with its table.
struct Page {
  // A pointer to member names the sheet without needing a dialog, so one constant table serves
  // whichever TSetForm object MakePage runs on.
  TTabSheet TSetForm::*sheet;
  const std::vector<ControlRow>* rows;
};
// MakePage uses the active tab's index as an index into this array, so the order here must match
// the order in which FormCreate creates the sheets. The sheets' own numbers do not follow it:
// index 2 is TabSheet4, the alarm page, and index 3 is TabSheet3.
const Page kPages[] = {
    {&TSetForm::TabSheet1, &kHandsPage}, {&TSetForm::TabSheet2, &kGeneralPage},
    {&TSetForm::TabSheet4, &kAlarmPage}, {&TSetForm::TabSheet3, &kExitPage},
    {&TSetForm::TabSheet5, &kChimePage}, {&TSetForm::TabSheet6, &kOtherPage},
};

// The picker's SYSTEMTIME and the program's date-time values.
double DateTimeOf(const SYSTEMTIME& t) {
  // The date and the time of day are added into a single number, which SystemTimeOf splits again
  // with the matching Decode functions. Value and SetValue rely on the pair being each other's
  // inverse for the time picker.
  return EncodeDate(t.wYear, t.wMonth, t.wDay) +
         EncodeTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

SYSTEMTIME SystemTimeOf(double dateTime) {
  SYSTEMTIME t{};
  DecodeDate(dateTime, t.wYear, t.wMonth, t.wDay);
  DecodeTime(dateTime, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  // SYSTEMTIME counts weekdays from 0 for Sunday, while DayOfWeek counts from 1, so a Sunday goes
  // from 1 to 0 and a Saturday from 7 to 6.
  t.wDayOfWeek = static_cast<WORD>(DayOfWeek(dateTime) - 1);
  return t;
}

}  // namespace

// Rules receives this object as its view of the dialog, together with the main form's settings,
// clock and locale. No window is made here: the controls come in FormCreate and MakePage, and
// their values are asked for in FormShow. The main form has to outlive the dialog, because later
// methods go on calling it.
TSetForm::TSetForm(TMainForm& mainForm)
    : mainForm_(mainForm),
      Rules(*this, mainForm.ClockSettings, mainForm.Clock, mainForm.Locale, ansi_) {
  Timer1.SetOnTimer([this](TObject* s) { Timer1Timer(s); });
}

TSetForm::~TSetForm() { DestroyAndForget(this, SetForm); }

// The page control in FormCreate takes the upper 217 of the 249 units of height. The 32 left over
// hold the time label, which starts at 225, and the close button, which runs from 221 to 246. A
// change to one of these heights needs the others checked.
void TSetForm::CreateParams(FormParams& params) { params = DialogFrameParams(L"設定", 377, 249); }

// The page control is created before the sheets, which are created inside it. The label and the
// close button belong to the dialog itself, so they stay in view whichever page is up.
void TSetForm::FormCreate(TObject*) {
  SetDialogKeys(true);
  PageControl1.Create(Handle(), {.bounds = {0, 0, 377, 217}});
  TabSheet1.Create(PageControl1, L"針の設定");
  TabSheet2.Create(PageControl1, L"全般設定");
  TabSheet4.Create(PageControl1, L"アラーム");
  TabSheet3.Create(PageControl1, L"終了設定");
  TabSheet5.Create(PageControl1, L"時報");
  TabSheet6.Create(PageControl1, L"その他");
  TimeLabel.Create(Handle(), {.bounds = {18, 225, 0, 0},
                              .caption = L"TimeLabel",
                              .font = &kTimeLabelFont,
                              .autoSize = true});
  BitBtn1.Create(Handle(), {.bounds = {298, 221, 75, 25}, .kind = BitBtnKind::Close});
  BitBtn1.OnClick = [this](TObject* s) { BitBtn1Click(s); };

  // A page makes its controls when it is first shown; the dialog opens on
  // the first.
  PageControl1.OnChange = [this](TObject*) {
    // The page is made first, because the startup box sits on the last page and has no window
    // until that page has been made. On the other pages ShowStartupValue still refreshes the box
    // if it exists by then.
    MakePage(PageControl1.ActivePageIndex());
    ShowStartupValue();
  };
  // The first page is up without a change of tab, so it is made directly here instead of through
  // OnChange.
  MakePage(0);
}

// Finds the control object that belongs to a row, whether or not its window exists yet. It is
// const so that Value and Made can share the lookup, which is why the cast is needed to return a
// member that can be changed.
template <class C>
C& TSetForm::ControlOfRow(const PageRow<C>& row) const {
  if (row.member) return const_cast<TSetForm*>(this)->*row.member;
  // A control without a member is kept under the address of its row. The tables are constant, so
  // the address stays the same for the life of the program, and a second lookup of the row returns
  // the same object. Copying a row and looking up the copy would make another control.
  std::unique_ptr<TControl>& kept = kept_[&row];
  if (!kept) kept = std::make_unique<C>();
  // The cast to C is valid because the object under this key was made a line above, or in an
  // earlier call, from a row of the same class.
  return static_cast<C&>(*kept);
}

// Makes one control in its page and connects its event. There are four outcomes: a handler of the
// dialog, the colour chooser for a speed button that edits a setting, Rules.Changed for another
// control that edits a setting, or no event at all, as for the labels.
template <class C>
void TSetForm::MakeControl(HWND page, const PageRow<C>& row) {
  C& control = ControlOfRow(row);
  // The table is constant and shared by later dialogs, so the range is written into a copy of the
  // properties.
  typename C::Props props = row.props;
  // The key is null for a control that edits no described setting. It then keeps the range given
  // in its row and gets an event only if the row has a handler.
  const SettingKey* key = KeyEditedBy(row.event.control);
  // A bar or a number of a setting takes its range from the setting's
  // description.
  if constexpr (std::is_same_v<C, TTrackBar> || std::is_same_v<C, TUpDown>) {
    if (key) {
      props.min = key->edit.min;
      props.max = key->edit.max;
    }
  }
  // The event is attached after the window has been created, so nothing the control raises during
  // its creation can reach Rules as if the user had edited it.
  control.Create(page, props);
  std::function<void(TObject*)> call;
  // The handler is tested first and replaces the general path. A row that gives both a handler and
  // a name, such as the size bar, does not also call Rules.Changed from here, so its handler has
  // to do the whole job.
  if (row.event.handler) {
    call = [this, handler = row.event.handler](TObject* s) { (this->*handler)(s); };
  } else if (key) {
    const Control id = row.event.control;
    // A click on a colour button brings no new value with it; the colour has yet to be chosen. It
    // therefore starts the chooser instead of reporting a change. The font buttons do not come
    // this way, because their rows have handlers.
    if constexpr (std::is_same_v<C, TSpeedButton>) {
      call = [this, id](TObject*) { Rules.ColorButtonClick(id); };
    } else {
      call = [this, id](TObject*) { Rules.Changed(id); };
    }
  }
  if (!call) return;
  if constexpr (kRaisesChange<C>) {
    control.OnChange = std::move(call);
  } else {
    control.OnClick = std::move(call);
  }
}

// Makes the controls of a page at most once. An index outside the table, such as -1 for no active
// page, is ignored, and a page already in madePages_ is left as it is, so its controls keep their
// windows and contents when the user comes back to it.
void TSetForm::MakePage(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kPages))) return;
  if (!madePages_.insert(index).second) return;
  const Page& page = kPages[index];
  for (const ControlRow& row : *page.rows) {
    // The visit resolves the row's class, so MakeControl is compiled separately for each class.
    // The sheet's window becomes the parent, and it must exist by now, which FormCreate sees to by
    // creating all the sheets first.
    std::visit([&](const auto& r) { MakeControl((this->*page.sheet).Handle(), r); }, row);
  }
  // The fill of the dialog's first page runs when the dialog is filled.
  if (index > 0) Rules.ControlsMade();
}

// Tells whether a control has a window yet, which it gets when its page is first shown. A name
// that no row carries also gives false, because the callback then does not run.
bool TSetForm::Made(Control control) const {
  bool made = false;
  WithControl(control, [&](auto& c) { made = c.Handle() != nullptr; });
  return made;
}

void TSetForm::FormShow(TObject*) { Rules.Show(); }

// Rules finishes while the controls still exist, and the form is then freed rather than hidden.
// The controls in kept_ and the record of made pages go with it.
void TSetForm::FormClose(TObject*, CloseAction& Action) {
  Rules.Close();
  Action = CloseAction::Free;
}

void TSetForm::Timer1Timer(TObject*) { Rules.StatusTick(); }
void TSetForm::BitBtn1Click(TObject*) { Close(); }

void TSetForm::Color6ButtonClick(TObject*) { Rules.MessageColorClick(); }
void TSetForm::ZikanFontButtonClick(TObject*) { Rules.FontButtonClick(FontButton::Zikan); }
void TSetForm::DateFontButtonClick(TObject*) { Rules.FontButtonClick(FontButton::Date); }

void TSetForm::SizeTrackBarChange(TObject*) { Rules.SizeBarChange(); }

// Calls `use` with the control whose row carries the name, searching the pages in tab order and
// stopping at the first match, so a name should stand on one row. If there is no match, nothing is
// called. The name None would match the first row without a name, which is a label, so callers
// pass real names. `use` is compiled for every class in ControlRow, hence the generic lambdas of
// the callers.
template <class F>
void TSetForm::WithControl(Control control, F use) const {
  for (const Page& page : kPages) {
    for (const ControlRow& row : *page.rows) {
      const bool found = std::visit(
          [&](const auto& r) {
            if (r.event.control != control) return false;
            use(ControlOfRow(r));
            return true;
          },
          row);
      if (found) return;
    }
  }
}

// Reads a control in the type that suits its class: bool for a check box, int for a bar, a radio
// group or a number, text for an edit, a memo or a combo box, a colour for a speed button and a
// double for the time picker. If the name is not found, or its class has no branch here, such as a
// label, the result stays the bool false.
ControlValue TSetForm::Value(Control control) const {
  ControlValue value = false;
  WithControl(control, [&](auto& c) {
    using C = std::decay_t<decltype(c)>;
    if constexpr (std::is_same_v<C, TCheckBox>) {
      value = c.Checked();
    } else if constexpr (std::is_same_v<C, TTrackBar>) {
      value = c.Position();
    } else if constexpr (std::is_same_v<C, TRadioGroup>) {
      value = c.ItemIndex();
    } else if constexpr (std::is_same_v<C, TEdit>) {
      value = c.Text();
    } else if constexpr (std::is_same_v<C, TSpeedButton>) {
      // A colour button keeps the chosen colour as the colour of its own caption, so the button
      // shows the setting and also stores it. SetValue writes it to the same place.
      value = c.FontColor();
    } else if constexpr (std::is_same_v<C, TComboBox>) {
      value = c.Value();
    } else if constexpr (std::is_same_v<C, TUpDown>) {
      value = c.Position();
    } else if constexpr (std::is_same_v<C, TMemo>) {
      value = c.Text();
    } else if constexpr (std::is_same_v<C, TDateTimePicker>) {
      value = DateTimeOf(c.Time());
    }
  });
  return value;
}

// The counterpart of Value, expecting the same type for each class. std::get throws
// std::bad_variant_access if the value holds another type, for instance an int given to a check
// box. Classes without a branch ignore the value.
void TSetForm::SetValue(Control control, const ControlValue& value) {
  WithControl(control, [&](auto& c) {
    using C = std::decay_t<decltype(c)>;
    if constexpr (std::is_same_v<C, TCheckBox>) {
      c.SetChecked(std::get<bool>(value));
    } else if constexpr (std::is_same_v<C, TTrackBar>) {
      c.SetPosition(std::get<int>(value));
    } else if constexpr (std::is_same_v<C, TRadioGroup>) {
      c.SetItemIndex(std::get<int>(value));
    } else if constexpr (std::is_same_v<C, TEdit>) {
      c.SetText(std::get<std::wstring>(value));
    } else if constexpr (std::is_same_v<C, TSpeedButton>) {
      c.SetFontColor(std::get<Color>(value));
    } else if constexpr (std::is_same_v<C, TComboBox>) {
      c.SetValue(std::get<std::wstring>(value));
    } else if constexpr (std::is_same_v<C, TUpDown>) {
      c.SetPosition(std::get<int>(value));
    } else if constexpr (std::is_same_v<C, TMemo>) {
      c.SetText(std::get<std::wstring>(value));
    } else if constexpr (std::is_same_v<C, TDateTimePicker>) {
      c.SetTime(SystemTimeOf(std::get<double>(value)));
    }
  });
}

// This goes by name alone, so it also works for a control that edits no setting, as long as its
// row names it.
void TSetForm::SetEnabled(Control control, bool enabled) {
  WithControl(control, [&](auto& c) { c.SetEnabled(enabled); });
}

void TSetForm::SetStatusText(const std::wstring& text) { TimeLabel.SetCaption(text); }
// While the timer is on, its ticks go through Timer1Timer to Rules.StatusTick, which can set the
// label's text through SetStatusText.
void TSetForm::SetStatusTimer(bool enabled) { Timer1.SetEnabled(enabled); }

std::optional<Color> TSetForm::ChooseColor(Color preset) {
  return ColorDialog1.Execute(Handle(), preset);
}

// The settings hold font names as bytes in the ANSI code page, while the dialog works with wide
// text, so the name is converted on the way in and back again on the way out. A name with
// characters outside the code page may not come back unchanged. No choice gives nullopt, which the
// caller must tell apart from choosing the same font again.
std::optional<ChosenFont> TSetForm::ChooseFont(const ChosenFont& preset) {
  const std::optional<FontChoice> chosen =
      FontDialog1.Execute(Handle(), {AnsiToWide(preset.name), preset.size, preset.color});
  if (!chosen) return std::nullopt;
  return ChosenFont{WideToAnsi(chosen->name), chosen->sizePoints, chosen->color};
}

int TSetForm::ClockClientWidth() const { return mainForm_.ClientWidth(); }
// The clock is kept square: one side sets both the width and the height, which is why
// ClockClientWidth alone is enough to read the size.
void TSetForm::SetClockClientSize(int side) {
  mainForm_.SetClientWidth(side);
  mainForm_.SetClientHeight(side);
}
// Redrawing runs the main form's own show handler again, with this dialog as the sender, so
// anything added to that handler also happens on each redraw asked for here.
void TSetForm::RedrawClock() { mainForm_.FormShow(this); }
void TSetForm::SetMainTimer(bool enabled) {
  // Tick.PassOver runs before the timer is turned on, so that it is done by the time the first new
  // tick arrives. Turning the timer off needs no such step.
  if (enabled) mainForm_.Tick.PassOver();
  mainForm_.Timer1.SetEnabled(enabled);
}

// The time list and the sound list are separate controls whose entries run in parallel: entry n of
// both belongs to the same alarm. Each handler passes on the index of the list that was clicked,
// and SelectEntry can then bring the other list to the same entry.
void TSetForm::CListBoxClick(TObject*) { Rules.CListBoxClick(CListBox.ItemIndex()); }
void TSetForm::ListBoxClick(TObject*) { Rules.ListBoxClick(ListBox.ItemIndex()); }
void TSetForm::DateTime1Change(TObject*) { Rules.DateTime1Change(DateTimeOf(DateTime1.Time())); }
void TSetForm::WavOpenButtonClick(TObject*) { Rules.WavOpenButtonClick(); }
void TSetForm::WavDeleteButtonClick(TObject*) { Rules.WavDeleteButtonClick(); }
void TSetForm::TestButtonClick(TObject*) { Rules.TestButtonClick(); }
// The number of a chime button is its row on the page and must agree with the ChimeRow passed
// here. In kChimeRows, button 1 goes with the sound of 0 and 12 o'clock, button 2 with the hourly
// one and button 3 with the one at minute 30. The test buttons follow the same numbering.
void TSetForm::WavButton1Click(TObject*) { Rules.WavButtonClick(ChimeRow::Zihou012); }
void TSetForm::WavButton2Click(TObject*) { Rules.WavButtonClick(ChimeRow::Zihou01); }
void TSetForm::WavButton3Click(TObject*) { Rules.WavButtonClick(ChimeRow::Zihou30); }
void TSetForm::WavTestButton1Click(TObject*) { Rules.WavTestButtonClick(ChimeRow::Zihou012); }
void TSetForm::WavTestButton2Click(TObject*) { Rules.WavTestButtonClick(ChimeRow::Zihou01); }
void TSetForm::WavTestButton3Click(TObject*) { Rules.WavTestButtonClick(ChimeRow::Zihou30); }

// The registry, read again whenever a page comes up: the installer,
// "/startup" or another clock of the folder may have changed it meanwhile.
// A value that names another path (the folder was moved) shows unticked,
// and ticking writes this exe's path.
void TSetForm::ShowStartupValue() {
  // Until the last page has been opened the box has no window, and there is nothing to update.
  if (StartupCheckBox.Handle()) StartupCheckBox.SetChecked(StartsWithWindows());
}

void TSetForm::StartupCheckBoxClick(TObject*) {
  const bool wanted = StartupCheckBox.Checked();
  // A click that leaves the box equal to the registry writes nothing. Setting the box from
  // StartsWithWindows therefore cannot lead to another write, even if doing so raises a click.
  if (wanted == StartsWithWindows()) return;
  // A change that Windows refused shows as what the registry holds.
  if (!SetStartWithWindows(wanted)) StartupCheckBox.SetChecked(StartsWithWindows());
}

// Both lists are emptied together, because an entry left in one of them would shift the pairing of
// times and sounds for all entries added later.
void TSetForm::ClearAlarmLists() {
  CListBox.Clear();
  ListBox.Clear();
}

void TSetForm::AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                             bool checked) {
  CListBox.Add(timeText);
  ListBox.Add(wavText);
  // The new entry is the last one, so with three entries before the call, Count() is now 4 and the
  // tick goes to index 3.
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
void TSetForm::SetWavListExtent(int textPixels, int margin) {
  // The text width comes in pixels, as WavTextWidth measures it in the list's font, so it is used
  // as it is. The margin is a design measure and goes through Scale.
  ListBox.SetHorizontalExtent(textPixels + Scale(margin));
}
int TSetForm::SelectedEntry() const { return CListBox.ItemIndex(); }
void TSetForm::SelectEntry(int entry) {
  CListBox.SetItemIndex(entry);
  ListBox.SetItemIndex(entry);
}
// Has three results: an empty list if the file does not exist, nullopt if it is there but reading
// it failed, and otherwise its lines. Callers need the difference, because a missing file is a
// normal start while an unreadable one may still hold the user's messages.
std::optional<std::vector<std::string>> TSetForm::ReadMessageFile() {
  const std::wstring path = MessageFilePath(ExePath());
  // GetLastError is read straight after the failed call, before another call can replace it. Other
  // errors, such as a missing folder, fall through to the read below, which reports them in its
  // own way.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
      GetLastError() == ERROR_FILE_NOT_FOUND) {
    return std::vector<std::string>{};
  }
  // The leading colons pick the free function, since the member of the same name would otherwise
  // hide it.
  MessageFileText file = ::ReadMessageFile(path);
  if (!file.error.empty()) return std::nullopt;
  // The lines are one field of a local object, which a plain return would copy, so they are moved
  // explicitly.
  return std::move(file.lines);
}

// Returns an empty text on success and otherwise the message to show, with the path, so the caller
// tests the text itself and needs no separate flag.
std::wstring TSetForm::WriteMessageFile(const std::string& bytes) {
  const std::wstring path = MessageFilePath(ExePath());
  if (WriteWholeFile(path, bytes)) return {};
  return L"メッセージファイルに書き込みできません\r\n" + path;
}

std::optional<std::wstring> TSetForm::ChooseWavFile(const std::optional<std::wstring>& preset) {
  // Without a preset, the dialog object keeps whatever file name it already holds.
  if (preset) OpenDialog1.SetFileName(*preset);
  return OpenDialog1.Execute(Handle());
}

// The settings keep sound names as ANSI bytes, so the A function takes them without conversion.
// SND_ASYNC returns at once and leaves the dialog responsive while the sound plays; starting
// another sound stops the current one.
void TSetForm::PlayWave(const std::string& ansiName) { sndPlaySoundA(ansiName.c_str(), SND_ASYNC); }
// Without the leading colons this method would call itself without end.
void TSetForm::ShowMessage(const std::wstring& text) { ::ShowMessage(text); }
void TSetForm::OpenTextWindow(const std::wstring& text) { ShowTextMessageWindow(text); }
bool TSetForm::MessageShowing() const { return mainForm_.MessageShowing; }
void TSetForm::OpenMessageWindow() { mainForm_.Events.OpenMessageWindow(); }
void TSetForm::ShakeWindow(int count) { mainForm_.ShakeWindow(this, count); }
void TSetForm::StretchWindow(int count) { mainForm_.StretchWindow(this, count); }
