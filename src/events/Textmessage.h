#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win/Controls.h"
#include "win/Form.h"
#include "win/Memo.h"

// The alarm's text message window: the lines of "Message.txt" in an
// editable memo and an OK button, and "スヌーズ" beside it when the alarm
// can be snoozed. Enter (on the OK button, which has the focus first) and
// Esc close it. Any number may be open; each one closes and releases only
// itself. Edits in the memo are not saved.
class TTextMessageForm : public TForm {
 public:
  // `onSnooze`, when given, is what "スヌーズ" does before the window closes.
  explicit TTextMessageForm(std::function<void()> onSnooze = {}) : onSnooze_(std::move(onSnooze)) {}
  ~TTextMessageForm() override;
  void BitBtn1Click(TObject* Sender);
  void SnoozeButtonClick(TObject* Sender);

  // Components, in the order the window declares them.
  TMemo Memo;
  TBitBtn SnoozeButton;
  TBitBtn BitBtn1;

 protected:
  void CreateParams(FormParams& params) override;
  HWND FirstFocus() const override;
  void FormCreate(TObject* Sender) override;
  void FormClose(TObject* Sender, CloseAction& Action) override;

 private:
  std::function<void()> onSnooze_;
};

// The text message window opened last; null once it is gone.
extern TTextMessageForm* TextMessageForm;

// Opens a new text message window with `text` (lines joined by CR LF) and
// stores it in TextMessageForm. Null when its window cannot be made.
// With `onSnooze` it offers "スヌーズ".
TTextMessageForm* ShowTextMessageWindow(const std::wstring& text,
                                        std::function<void()> onSnooze = {});

// Opens a text message window with the lines of "Message.txt" in the folder
// of `exePath`. Returns an empty text when the window is shown; otherwise
// the message for the user, and no window is made.
std::wstring OpenTextMessageWindow(const std::wstring& exePath,
                                   std::function<void()> onSnooze = {});
