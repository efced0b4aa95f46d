#include "app/Open.h"

#include "win/Application.h"

TOpenForm* OpenForm = nullptr;

namespace {

const TLabel::Props kLabel1{.bounds = {55, 0, 140, 29},
                           .caption = L"Quorvel",
                           .font = {.height = -29, .bold = true, .color = clNavy},
                           .align = TextAlign::Right};
const TLabel::Props kVerLabel{.bounds = {48, 37, 58, 13},
                             .caption = L"VerLabel",
                             .font = {.height = -13, .bold = true},
                             .autoSize = true};
const TLabel::Props kLabel2{
    .bounds = {4, 56, 192, 12}, .caption = L"時計を起動しています…", .font = kWindowFont};

}  // namespace

TOpenForm::~TOpenForm() {
  // The window goes before the brush and fonts it draws with.
  Destroy();
  if (OpenForm == this) OpenForm = nullptr;
}

void TOpenForm::CreateParams(FormParams& params) {
  params.style = WS_POPUP | WS_CLIPCHILDREN;
  params.exStyle = WS_EX_TOPMOST;
  params.caption = L"OpenForm";
  params.clientWidth = 203;
  params.clientHeight = 78;
  params.position = FormPosition::ScreenCenter;
  params.background = background_.get();
}

void TOpenForm::FormCreate(TObject*) {
  Image1.Create(Handle(), 4, 4);
  Label1.Create(Handle(), kLabel1);
  VerLabel.Create(Handle(), kVerLabel);
  Label2.Create(Handle(), kLabel2);
  Image1.SetIcon(FormIcon(Application->MainForm()));
}
