#pragma once
#include <windows.h>

#include "win/Controls.h"
#include "win/Form.h"

// The version window: the program's icon, name and version with an OK
// button, its only tab stop. Enter and Esc close it, as the OK button and
// the close box do. Any number may be open; each one releases itself when
// closed.
class TVerForm : public TForm {
 public:
  ~TVerForm() override;
  void BitBtn1Click(TObject* Sender);

  // Components, in the order the window declares them.
  TBitBtn BitBtn1;
  TImage Image1;
  TLabel Label1;
  TLabel Label2;
  TLabel VerLabel;

 protected:
  void CreateParams(FormParams& params) override;
  void FormCreate(TObject* Sender) override;
  void FormClose(TObject* Sender, CloseAction& Action) override;
};

// The version window opened last.
extern TVerForm* VerForm;
