#pragma once
#include <windows.h>

#include <string>

#include "win/Controls.h"
#include "win/Form.h"
#include "win/Handles.h"

// The splash window: the program's name and version on yellow, above all
// other windows, while the main window is being made. It has no handlers
// for clicks, keys or closing; the main window releases it.
class TOpenForm : public TForm {
 public:
  ~TOpenForm() override;
  void SetVersionText(const std::wstring& text) { VerLabel.SetCaption(text); }

  // Components, in the order the window declares them.
  TImage Image1;
  TLabel Label1;
  TLabel VerLabel;
  TLabel Label2;

 protected:
  void CreateParams(FormParams& params) override;
  // Shows the main window's icon.
  void FormCreate(TObject* Sender) override;

 private:
  BrushHandle background_{CreateSolidBrush(clYellow)};
};

extern TOpenForm* OpenForm;
