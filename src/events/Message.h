#pragma once
#include <windows.h>

#include <string>

#include "base/ClockTime.h"
#include "base/Color.h"
#include "events/MessageFlash.h"
#include "win/Form.h"
#include "win/Handles.h"
#include "win/Timer.h"

// The chime's message window: a red window without frame, above all others,
// cut to the outline of the moment it opened and a "Click Me!!" line. It
// flashes for about 30 seconds and closes then or at a click.
class TMessageForm : public TForm {
 public:
  // `messageShowing` is the main window's flag: true from creation until
  // this window closes, so no second one opens meanwhile. The moment comes
  // from `clock` (the machine's clock without one).
  explicit TMessageForm(bool& messageShowing);
  TMessageForm(bool& messageShowing, const ClockSource& clock);
  ~TMessageForm() override;

  void FormClick(TObject* Sender);
  void Timer1Timer(TObject* Sender);

  Color CurrentColor() const { return flash_.CurrentColor(); }
  int FlashCount() const { return flash_.FlashCount(); }

  // The moment of creation, as the window's first line shows it.
  std::wstring TimeText;
  // Height of "W" in the large font: where the second line starts.
  int LineHeight = 0;

  TTimer Timer1{MessageFlash::kIntervalMs, false};

 protected:
  void CreateParams(FormParams& params) override;
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, CloseAction& Action) override;

 private:
  void BuildShape();

  bool& messageShowing_;
  const ClockSource& clock_;
  MessageFlash flash_;
  BrushHandle background_{CreateSolidBrush(MessageFlash::kStartColor)};
  bool pressed_ = false;
};

// The message window opened last; null once it is gone.
extern TMessageForm* MessageForm;
