/*
 * Builds the message dialog and ties its lifetime to its own closing. OpenTextMessageWindow reads
 * the file and, if that succeeds, passes the joined text to ShowTextMessageWindow, which allocates
 * the form, creates it, fills the memo and shows it. Both buttons end in Close, and FormClose then
 * asks for the form to be freed.
 */
#include "events/Textmessage.h"

#include "events/MessageFile.h"
#include "win/AnsiText.h"

TTextMessageForm* TextMessageForm = nullptr;

namespace {

const FontDesc kMemoFont{.name = L"ＭＳ ゴシック", .height = -16};

const TMemo::Props kMemo{.bounds = {0, 0, 344, 69}, .font = &kMemoFont};
const TBitBtn::Props kBitBtn1{.bounds = {266, 75, 75, 25}, .kind = BitBtnKind::Ok};
const TBitBtn::Props kSnoozeButton{.bounds = {186, 75, 75, 25}, .kind = BitBtnKind::Snooze};

}  // namespace

TTextMessageForm::~TTextMessageForm() { DestroyAndForget(this, TextMessageForm); }

void TTextMessageForm::CreateParams(FormParams& params) {
  params = DialogFrameParams(L"メッセージ", 344, 102);
}

HWND TTextMessageForm::FirstFocus() const {
  // The message is read, not typed: the OK button takes the focus, so that
  // Enter closes the window; Tab reaches the memo.
  return BitBtn1.Handle();
}

void TTextMessageForm::FormCreate(TObject*) {
  SetDialogKeys(true);
  Memo.Create(Handle(), kMemo);
  // The button exists only with a callback, so its click never meets an empty function.
  if (onSnooze_) {
    SnoozeButton.Create(Handle(), kSnoozeButton);
    SnoozeButton.OnClick = [this](TObject* Sender) { SnoozeButtonClick(Sender); };
  }
  BitBtn1.Create(Handle(), kBitBtn1);
  BitBtn1.OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TTextMessageForm::BitBtn1Click(TObject*) { Close(); }

void TTextMessageForm::SnoozeButtonClick(TObject*) {
  // Runs before Close, while the form that holds the callback still exists.
  onSnooze_();
  Close();
}

// The form comes from new and its creator does not delete it after showing it, so closing must
// release it.
void TTextMessageForm::FormClose(TObject*, CloseAction& Action) { Action = CloseAction::Free; }

TTextMessageForm* ShowTextMessageWindow(const std::wstring& text,
                                        std::function<void()> onSnooze) {
  auto* form = new TTextMessageForm(std::move(onSnooze));
  TextMessageForm = form;
  if (!form->Create()) {
    delete form;
    return nullptr;
  }
  // The memo is made in FormCreate, so its text is set after Create.
  form->Memo.SetText(text);
  form->Show();
  return form;
}

std::wstring OpenTextMessageWindow(const std::wstring& exePath,
                                   std::function<void()> onSnooze) {
  const MessageFileText file = ReadMessageFile(MessageFilePath(exePath));
  if (!file.error.empty()) return file.error;
  ShowTextMessageWindow(AnsiToWide(MemoText(file.lines)), std::move(onSnooze));
  return {};
}
