#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win/FontCache.h"

// Base of everything that can send an event; handlers receive the sender.
class TObject {
 public:
  virtual ~TObject() = default;
};

class TPopupMenu;

enum class CloseAction { None, Hide, Free };
enum class FormPosition { Default, ScreenCenter };

// What a form asks of the window system when its window is made.
struct FormParams {
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  std::wstring caption;
  int left = 0;
  int top = 0;
  int clientWidth = 200;
  int clientHeight = 200;
  FormPosition position = FormPosition::Default;
  HBRUSH background = nullptr;  // null: the form paints every pixel itself
  bool visible = false;         // shown right after the creation handler
  // A window that is read: its places, sizes and pixel fonts (given at
  // kDesignDpi) follow the DPI of its monitor. Pictures keep their pixels.
  bool scaleWithDpi = false;
};

// The DPI of the monitor `window` is on; the screen's when the system cannot
// tell one window's DPI.
int WindowDpi(HWND window);

// A size given at kDesignDpi at `dpi`, to the nearest pixel.
int ScaleToDpi(int value, int dpi);

// A fixed-size dialog frame with a caption and a close box, centred on the
// screen, in the dialog colour, scaled with its monitor's DPI; no icon in
// the caption.
FormParams DialogFrameParams(std::wstring caption, int clientWidth, int clientHeight);

// A top-level window owned by the application window, with the five form
// events and a message map. One message switch per class: a derived form
// overrides Dispatch and passes what it does not handle to TForm::Dispatch.
class TForm : public TObject {
 public:
  TForm() = default;
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Makes the window, runs FormCreate, shows the form if it wants to be
  // visible. Called by the application's form factory or by whoever news a
  // secondary form. When the window cannot be made the failure is shown to
  // the user, FormCreate does not run and the result is false.
  bool Create();
  // Runs FormDestroy and destroys the window; the object stays.
  void Destroy();

  HWND Handle() const { return handle_; }
  bool Visible() const { return visible_; }
  void Show();
  void Hide();
  void Close();
  // Deferred destruction: the form is deleted when the loop handles the
  // release message, after the current handler has returned.
  void Release();
  // Paints pending invalid areas at once.
  void Update();

  int Left() const;
  int Top() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetClientWidth(int v);
  void SetClientHeight(int v);

  // The hint: a tip that shows while the pointer rests on the form. The
  // tip asks for its text as it shows, and `source` gives it, so nothing
  // needs to keep a hidden tip up to date.
  void SetHintSource(std::function<std::wstring()> source);
  // True while the tip is on screen.
  bool HintShowing() const;
  // Replaces the text of the tip on screen.
  void SetHint(const std::wstring& text);
  void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
  void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
  // The form font: controls made with no font of their own use it. Set it
  // before making them.
  void SetFont(const FontDesc& font) { font_ = font; }
  const FontDesc& Font() const { return font_; }
  // The DPI the form lays itself out for: its monitor's when it scales with
  // the DPI, else kDesignDpi.
  int Dpi() const { return dpi_; }
  // A size given at kDesignDpi in the form's pixels.
  int Scale(int value) const { return ScaleToDpi(value, dpi_); }
  // The brush the form's ground is painted with; null when the form paints
  // every pixel itself.
  HBRUSH Background() const { return background_; }
  // The form whose window is `window` or contains it; null for none.
  static TForm* FromHandle(HWND window);
  // The button Enter clicks (a TBitBtn of the OK kind registers itself).
  void SetDefaultButton(HWND button) { defaultButton_ = button; }
  // Dialog-like forms let the loop route Tab and Enter to their controls.
  bool HandlesDialogKeys() const { return dialogKeys_; }
  // The keys a dialog-like form takes before the dialog manager and the
  // focused control see them: Ctrl+Tab and its kin change the page from
  // anywhere; a navigation key makes the focus show. True when the key
  // is used up.
  bool PreTranslateKey(const MSG& msg);

 protected:
  virtual void CreateParams(FormParams& params);
  virtual LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

  virtual void FormCreate(TObject* /*Sender*/) {}
  virtual void FormShow(TObject* /*Sender*/) {}
  virtual void FormPaint(TObject* /*Sender*/) {}
  virtual void FormClose(TObject* /*Sender*/, CloseAction& /*Action*/) {}
  virtual void FormDestroy(TObject* /*Sender*/) {}

  // A dialog-like form: Tab and Shift+Tab move through its controls, the
  // arrows inside a control or a radio group, Enter presses the focused
  // button or the default one, Esc clicks the cancel button (a TBitBtn of
  // the Close kind) or, without one, closes the form. Focus returns to the
  // control that had it when the form is activated again, else goes to the
  // first tab stop.
  void SetDialogKeys(bool on) { dialogKeys_ = on; }
  // The control a dialog-like form focuses when first activated: its first
  // tab stop unless the form chooses another.
  virtual HWND FirstFocus() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  // Unbinds the window from the object and gives it back (null for none).
  HWND Detach();
  // The text the tip asks for as it shows or after SetHint.
  const wchar_t* TipText();
  void SetWindowRect(int left, int top, int clientWidth, int clientHeight);
  // Lays the form and every control on it out again for `dpi`.
  void ApplyDpi(int dpi);
  // The dialog keys' messages (SetDialogKeys); true when handled.
  bool DispatchDialogMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Gives the focus to `control` as the keyboard does: an edit's whole
  // text is selected.
  void FocusControl(HWND control);

  HWND handle_ = nullptr;
  HWND hintWindow_ = nullptr;
  HWND defaultButton_ = nullptr;
  // The control that had the focus when the form was last deactivated.
  HWND lastFocus_ = nullptr;
  FontDesc font_ = kWindowFont;
  bool visible_ = false;
  bool dialogKeys_ = false;
  bool scaleWithDpi_ = false;
  int dpi_ = kDesignDpi;
  // The client size given at kDesignDpi.
  int designClientWidth_ = 0;
  int designClientHeight_ = 0;
  std::wstring hint_;
  std::function<std::wstring()> hintSource_;
  // SetHint is handing hint_ to the tip, which then asks for it.
  bool pushingHint_ = false;
  HCURSOR cursor_ = nullptr;
  HBRUSH background_ = nullptr;
  TPopupMenu* popupMenu_ = nullptr;
};

// For a secondary form's destructor: its window goes first (its controls
// draw with the form's fonts and brushes), then the program-wide reference
// to the form, if it still refers to this one.
template <class T>
void DestroyAndForget(T* form, T*& global) {
  form->Destroy();
  if (global == form) global = nullptr;
}

// Posted to a form to delete it once the current message is done.
constexpr UINT WM_FORM_RELEASE = WM_APP + 1;
