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

  // Creates the form, stores it in `global` before the form's creation
  // handler runs, shows it when the form wants to be visible. The first
  // form created this way is the main form: closing it ends the program,
  // and so does a main form whose window cannot be made.
  template <class T>
  void CreateForm(T*& global) {
    T* form = new T();
    global = form;
    Adopt(form);
  }
  TForm* MainForm() const { return mainForm_; }

  void Run();
  void ProcessMessages();
  void Terminate();

  // Milliseconds the pointer must rest before a hint shows.
  void SetHintPause(int ms);
  int HintPause() const { return hintPause_; }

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
