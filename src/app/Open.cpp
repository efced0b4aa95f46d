/*
 * Builds the start-up window from constant label descriptions. Creation takes the frame from
 * CreateParams, then FormCreate adds the controls as children of the new window. The main form
 * calls SetVersionText after Create, then shows the window, and releases it at its own first show.
 */
#include "app/Open.h"

#include "win/Application.h"

TOpenForm* OpenForm = nullptr;

namespace {

const FontDesc kTitleFont{.height = -29, .bold = true, .color = clNavy};
const FontDesc kVersionFont{.height = -13, .bold = true};

const TLabel::Props kLabel1{.bounds = {55, 0, 140, 29},
                           .caption = L"Quorvel",
                           .font = &kTitleFont,
                           .align = TextAlign::Right};
// The caption is a placeholder until SetVersionText replaces it.
const TLabel::Props kVerLabel{
    .bounds = {48, 37, 58, 13}, .caption = L"VerLabel", .font = &kVersionFont, .autoSize = true};
const TLabel::Props kLabel2{.bounds = {4, 56, 192, 12}, .caption = L"時計を起動しています…"};

}  // namespace

TOpenForm::~TOpenForm() {
  // The window goes before the brush it draws with.
  DestroyAndForget(this, OpenForm);
}

void TOpenForm::CreateParams(FormParams& params) {
  params.style = WS_POPUP | WS_CLIPCHILDREN;
  params.exStyle = WS_EX_TOPMOST;
  params.caption = L"OpenForm";
  params.clientWidth = 203;
  params.clientHeight = 78;
  params.position = FormPosition::ScreenCenter;
  // The brush is only lent here; background_ keeps ownership.
  params.background = background_.get();
  params.scaleWithDpi = true;
}

void TOpenForm::FormCreate(TObject*) {
  Image1.Create(Handle(), 4, 4);
  Label1.Create(Handle(), kLabel1);
  VerLabel.Create(Handle(), kVerLabel);
  Label2.Create(Handle(), kLabel2);
  // This relies on the main form having set its own icon with WM_SETICON before it creates this
  // window.
  Image1.SetIcon(FormIcon(Application->MainForm()));
}
