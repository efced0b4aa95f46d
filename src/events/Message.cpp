#include "events/Message.h"

#include <windowsx.h>

#include "base/DateTime.h"
#include "win/AnsiText.h"
#include "win/GdiCanvas.h"
#include "win/Locale.h"
#include "win/SystemClock.h"

TMessageForm* MessageForm = nullptr;

namespace {

constexpr wchar_t kFontName[] = L"ＭＳ ゴシック";
constexpr int kTimePoints = 65;
constexpr int kClickPoints = 18;

const SystemClock& MachineClock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace

TMessageForm::TMessageForm(bool& messageShowing) : TMessageForm(messageShowing, MachineClock()) {}

TMessageForm::TMessageForm(bool& messageShowing, const ClockSource& clock)
    : messageShowing_(messageShowing), clock_(clock) {
  Timer1.SetOnTimer([this](TObject* s) { Timer1Timer(s); });
}

TMessageForm::~TMessageForm() {
  // The window goes before the brush it is painted with.
  DestroyAndForget(this, MessageForm);
}

void TMessageForm::CreateParams(FormParams& params) {
  params.style = WS_POPUP;
  params.exStyle = WS_EX_TOPMOST;
  params.caption = L"MessageForm";
  params.clientWidth = 580;
  params.clientHeight = 116;
  params.position = FormPosition::ScreenCenter;
  params.visible = true;
}

LRESULT TMessageForm::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      // The window shows nothing but its colour inside its shape.
      RECT r;
      GetClientRect(Handle(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, background_.get());
      return 1;
    }
    case WM_LBUTTONDOWN:
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      // A click is a press and a release both on the window.
      const bool click = pressed_;
      pressed_ = false;
      ReleaseCapture();
      RECT r;
      GetClientRect(Handle(), &r);
      if (click && PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
        FormClick(this);
      }
      return 0;
    }
    default:
      break;
  }
  return TForm::Dispatch(msg, wParam, lParam);
}

void TMessageForm::FormCreate(TObject*) {
  TimeText = FormatDateTime(kMessageTimePattern, clock_.Now(), ReadUserLocale());
  messageShowing_ = true;
  BuildShape();
}

void TMessageForm::FormShow(TObject*) {
  BuildShape();
  Timer1.SetEnabled(true);
}

void TMessageForm::BuildShape() {
  // The text is never painted: it only outlines the window, which shows its
  // colour inside. The first line is laid with a clear brush, so only its
  // glyphs join the shape; the second with a solid one, so its whole text
  // box does and the line shows as a band.
  GdiRegions regions;
  GdiPathCanvas canvas(Handle(), regions);
  canvas.SetFontName(WideToAnsi(kFontName));
  canvas.SetFontItalic(true);
  canvas.BeginPath();
  canvas.SetFontSize(kTimePoints);
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.TextOutAt(1, 1, TimeText);
  LineHeight = canvas.TextHeight(L"W");
  canvas.SetFontSize(kClickPoints);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.TextOutAt(1, LineHeight, kMessageClickLine);
  canvas.EndPath();
  const Region TextRgn = canvas.PathToRegion();
  // Handed over: the window system owns the region from here on; a region
  // the window refuses stays ours to delete.
  if (!regions.HandOverToWindow(Handle(), TextRgn, true)) regions.DeleteObject(TextRgn);
}

void TMessageForm::Timer1Timer(TObject*) {
  const bool last = flash_.Step();
  background_.reset(CreateSolidBrush(flash_.CurrentColor()));
  InvalidateRect(Handle(), nullptr, TRUE);
  if (last) Close();
}

void TMessageForm::FormClick(TObject*) { Close(); }

void TMessageForm::FormClose(TObject*, CloseAction& Action) {
  messageShowing_ = false;
  // A closed window takes no more colour steps while its release waits.
  Timer1.SetEnabled(false);
  SetWindowRgn(Handle(), nullptr, FALSE);
  Action = CloseAction::Free;
}
