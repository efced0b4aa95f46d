#pragma once
#include <windows.h>

#include <string>
#include <vector>

class TForm;

// The application object: the top-level window that owns every form (and so
// carries the taskbar button and takes the z-order for them), the message
// loop, and the program-wide settings a form library keeps.
class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  HWND Handle() const { return handle_; }
  HINSTANCE Instance() const { return instance_; }

  void SetTitle(const std::wstring& title);
  const std::wstring& Title() const { return title_; }

  // Creates the form from `args`, stores it in `global` before the form's creation
  // handler runs, shows it when the form wants to be visible. The first
  // form created this way is the main form: closing it ends the program,
  // and so does a main form whose window cannot be made.
  template <class T, class... Args>
  void CreateForm(T*& global, Args&... args) {
    T* form = new T(args...);
    global = form;
    Adopt(form);
  }
  TForm* MainForm() const { return mainForm_; }

  void Run();
  void ProcessMessages();
  void Terminate();
  // True once the program was asked to end.
  bool Terminated() const { return terminated_; }

  // Milliseconds the pointer must rest before a hint shows.
  void SetHintPause(int ms);
  int HintPause() const { return hintPause_; }

  // The application's modal message box, owned by the application window:
  // while it is up every other window of the program is disabled, so the
  // clock can be neither dragged nor asked for its menu; they are enabled
  // again after. A quit request already waiting when the box opens waits
  // until the user has closed it; one made while it is up ends it at once,
  // and the answer is then 0.
  int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

  // The standard error dialog for an exception that escaped a handler.
  void ShowException(const std::exception& e);
  // The same dialog for a failure the program reports itself.
  void ShowError(const std::wstring& text);

  // Forms register themselves so that the loop can let dialogs handle keys.
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);

 private:
  void Adopt(TForm* form);
  void DestroyMainForm();
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  bool IsDialogMessageForAnyForm(MSG& msg);

  HINSTANCE instance_ = nullptr;
  HWND handle_ = nullptr;
  std::wstring title_;
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  bool terminated_ = false;
  int hintPause_ = 500;
};

extern TApplication* Application;

// The simple message box: the application title as caption, an OK button.
void ShowMessage(const std::wstring& text);
