/*
 * Shows the program's version in a small dialog that owns its own lifetime. FormCreate fills the
 * frame from the constants below and borrows the main window's icon. The button goes through
 * Close, so FormClose decides the release whichever way the window is closed.
 */
#include "app/Ver.h"

#include "app/Version.h"
#include "win/Application.h"

TVerForm* VerForm = nullptr;

namespace {

const FontDesc kTitleFont{.height = -32, .bold = true, .color = clNavy};

const TBitBtn::Props kBitBtn1{.bounds = {152, 52, 60, 25}, .kind = BitBtnKind::Ok};
const TLabel::Props kLabel1{
    .bounds = {43, 2, 165, 33}, .caption = L"Quorvel", .font = &kTitleFont};
const TLabel::Props kLabel2{.bounds = {8, 37, 163, 12}, .caption = L"フリーソフト・無保証です"};
const TLabel::Props kVerLabel{.bounds = {8, 53, 45, 12}, .caption = L"VerLabel", .autoSize = true};

}  // namespace

TVerForm::~TVerForm() {
  // The window goes before the icon it draws.
  DestroyAndForget(this, VerForm);
}

void TVerForm::CreateParams(FormParams& params) {
  params = DialogFrameParams(L"バージョン", 221, 80);
}

void TVerForm::FormCreate(TObject*) {
  SetDialogKeys(true);
  BitBtn1.Create(Handle(), kBitBtn1);
  BitBtn1.OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  Image1.Create(Handle(), 6, 2);
  Label1.Create(Handle(), kLabel1);
  Label2.Create(Handle(), kLabel2);
  VerLabel.Create(Handle(), kVerLabel);
  VerLabel.SetCaption(VersionText);
  Image1.SetIcon(FormIcon(Application->MainForm()));
}

void TVerForm::BitBtn1Click(TObject*) { Close(); }

// The menu command makes a new form each time and overwrites VerForm, so an earlier window has no
// other owner to delete it.
void TVerForm::FormClose(TObject*, CloseAction& Action) { Action = CloseAction::Free; }
