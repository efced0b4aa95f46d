#include "win/PopupMenu.h"

#include "win/Handles.h"

bool TPopupMenu::open_ = false;

void TPopupMenu::Popup(int x, int y, HWND owner) {
  // A menu's loop handles the clicks queued behind the one that opened
  // it; each would open one more menu over the first.
  if (open_) return;
  MenuHandle menu(CreatePopupMenu());
  for (size_t i = 0; i < items_.size(); ++i) {
    const TMenuItem* item = items_[i];
    if (item->Caption() == L"-") {
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    } else {
      UINT flags = MF_STRING | (item->Checked() ? MF_CHECKED : MF_UNCHECKED);
      AppendMenuW(menu.get(), flags, i + 1, item->Caption().c_str());
    }
  }
  // The owner must be in the foreground, or the menu does not close when
  // the user clicks elsewhere.
  SetForegroundWindow(owner);
  open_ = true;
  UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  open_ = false;
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen > 0 && chosen <= items_.size()) items_[chosen - 1]->Click();
}
