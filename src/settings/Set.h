#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <set>

#include "settings/SetFormRules.h"
#include "win/AnsiText.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/Form.h"
#include "win/Memo.h"
#include "win/Timer.h"

class TMainForm;
template <class C>
struct PageRow;

// The settings dialog. It keeps no copy of the settings: every control
// writes the main window's ClockSettings at once and most redraw the clock,
// so the clock itself is the preview. While it is open the clock's timer
// stops and the status clock at the bottom runs instead. At most one is
// open; it releases itself when closed.
class TSetForm : public TForm, private SetFormHost {
 public:
  explicit TSetForm(TMainForm& mainForm);
  ~TSetForm() override;

  // Copies the settings and the clock's size into the controls.
  void Fill() { Rules.Fill(); }
  // A setting changed elsewhere (the menu): its control, when made, shows
  // it.
  void Reshow(Control control) { Rules.Reshow(control); }

  void Timer1Timer(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

  // The controls that do something of their own; every control that
  // edits a setting goes through the rules' one path instead.
  void Color6ButtonClick(TObject* Sender);
  void ZikanFontButtonClick(TObject* Sender);
  void DateFontButtonClick(TObject* Sender);
  void SizeTrackBarChange(TObject* Sender);
  void CListBoxClick(TObject* Sender);
  void ListBoxClick(TObject* Sender);
  void DateTime1Change(TObject* Sender);
  void WavOpenButtonClick(TObject* Sender);
  void WavDeleteButtonClick(TObject* Sender);
  void TestButtonClick(TObject* Sender);
  void WavButton1Click(TObject* Sender);
  void WavButton2Click(TObject* Sender);
  void WavButton3Click(TObject* Sender);
  void WavTestButton1Click(TObject* Sender);
  void WavTestButton2Click(TObject* Sender);
  void WavTestButton3Click(TObject* Sender);
  // Start with Windows is the Run key's value, not a setting of the file.
  void StartupCheckBoxClick(TObject* Sender);

  // Components, in the order the window declares them.
  TPageControl PageControl1;
  TTabSheet TabSheet1, TabSheet2, TabSheet4, TabSheet3, TabSheet5, TabSheet6;
  TLabel TimeLabel;
  TBitBtn BitBtn1;

  // Page "針の設定".
  TSpeedButton Color1Button, Color2Button, Color3Button;
  TLabel Label4, Label5, Label6, Label7, Label15, Label16, Label8;
  TTrackBar LargeLengthTrackBar, SmallLengthTrackBar, LargeWidthTrackBar, SmallWidthTrackBar;
  TTrackBar LargeBackTrackBar, SmallBackTrackBar, ByouSizeTrackBar;
  TCheckBox TansinVisibleCheckBox, CyousinVisibleCheckBox, ByouVisibleCheckBox;

  // Page "全般設定".
  TSpeedButton Color4Button, Color5Button, KageColorButton, ZikanFontButton, DateFontButton;
  TCheckBox RinkakuCheckBox, ZikanCheckBox, DateCheckBox, DateClearCheckBox, BackCBox;
  TSpeedButton BackColorButton;
  TLabel Label3, Label2;
  TTrackBar SizeTrackBar;

  // Page "アラーム".
  TLabel Label9;
  TDateTimePicker DateTime1;
  TCheckListBox CListBox;
  TLabel Label11;
  TListBox ListBox;
  TLabel Label10;
  TMemo Memo;
  TRadioGroup ActionGroup;
  TCheckBox MessageCheckBox;
  TSpeedButton TestButton, WavOpenButton, WavDeleteButton;

  // Page "終了設定".
  TCheckBox ExitWindowsCheckBox;
  TRadioGroup ExitRGroup;
  TCheckBox ExitMessageCheckBox;

  // Page "時報".
  TCheckBox _012CheckBox, _012MessageCBox, _01CheckBox, _01MessageCBox, _30CheckBox, _30MessageCBox;
  TSpeedButton WavButton1, WavButton2, WavButton3;
  TEdit WavEdit1, WavEdit2, WavEdit3;
  TSpeedButton WavTestButton1, WavTestButton2, WavTestButton3;

  // Page "その他".
  TCheckBox StartupCheckBox;

  TColorDialog ColorDialog1;
  TFontDialog FontDialog1;
  TTimer Timer1{1000, false};
  TOpenDialog OpenDialog1{L"Wavファイル(*.wav)|*.wav"};

 protected:
  void CreateParams(FormParams& params) override;
  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, CloseAction& Action) override;

 private:
  // Makes the controls of a page (in the order of the tabs) the first time.
  void MakePage(int index);
  // Shows whether the Run key starts this clock, as it is now.
  void ShowStartupValue();
  // Makes a control of a page table's row and binds its event.
  template <class C>
  void MakeControl(HWND page, const PageRow<C>& row);
  // The control of a row: its member, or the one kept for the row.
  template <class C>
  C& ControlOfRow(const PageRow<C>& row) const;
  // Runs `use` on the control that `control` names.
  template <class F>
  void WithControl(Control control, F use) const;

  // SetFormHost: the rules reach the controls and the main window here.
  bool Made(Control control) const override;
  ControlValue Value(Control control) const override;
  void SetValue(Control control, const ControlValue& value) override;
  void SetEnabled(Control control, bool enabled) override;
  void SetStatusText(const std::wstring& text) override;
  void SetStatusTimer(bool enabled) override;
  std::optional<Color> ChooseColor(Color preset) override;
  std::optional<ChosenFont> ChooseFont(const ChosenFont& preset) override;
  int ClockClientWidth() const override;
  void SetClockClientSize(int side) override;
  void RedrawClock() override;
  void SetMainTimer(bool enabled) override;
  void ClearAlarmLists() override;
  void AddAlarmEntry(const std::wstring& timeText, const std::wstring& wavText,
                     bool checked) override;
  std::wstring TimeEntryText(int entry) const override;
  bool TimeEntryChecked(int entry) const override;
  void SetTimeEntry(int entry, const std::wstring& text, bool checked) override;
  std::wstring WavEntryText(int entry) const override;
  void SetWavEntry(int entry, const std::wstring& text) override;
  int WavTextWidth(const std::wstring& text) const override;
  void SetWavListExtent(int textPixels, int margin) override;
  int SelectedEntry() const override;
  void SelectEntry(int entry) override;
  std::optional<std::vector<std::string>> ReadMessageFile() override;
  std::wstring WriteMessageFile(const std::string& bytes) override;
  std::optional<std::wstring> ChooseWavFile(const std::optional<std::wstring>& preset) override;
  void PlayWave(const std::string& ansiName) override;
  void ShowMessage(const std::wstring& text) override;
  void OpenTextWindow(const std::wstring& text) override;
  bool MessageShowing() const override;
  void OpenMessageWindow() override;
  void ShakeWindow(int count) override;
  void StretchWindow(int count) override;

  TMainForm& mainForm_;
  std::set<int> madePages_;
  // The controls of the rows that name no member, by their row.
  mutable std::map<const void*, std::unique_ptr<TControl>> kept_;
  AnsiText ansi_;
  SetFormRules Rules;
};

// The open settings dialog; null while none is open.
extern TSetForm* SetForm;
