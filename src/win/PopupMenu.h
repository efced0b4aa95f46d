#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win/Form.h"

// One entry of a popup menu; a caption of "-" makes a separator.
class TMenuItem : public TObject {
 public:
  TMenuItem(std::wstring caption, std::function<void(TObject*)> onClick)
      : caption_(std::move(caption)), onClick_(std::move(onClick)) {}
  const std::wstring& Caption() const { return caption_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  void Click() {
    if (onClick_) onClick_(this);
  }

 private:
  std::wstring caption_;
  std::function<void(TObject*)> onClick_;
  bool checked_ = false;
};

// A popup menu built afresh from its items each time it opens, so check
// marks always show the items' current state.
class TPopupMenu {
 public:
  void Add(TMenuItem* item) { items_.push_back(item); }
  // Opens at a screen point and runs the chosen item's handler. Does
  // nothing while a popup menu of the program is open: one at a time.
  void Popup(int x, int y, HWND owner);

 private:
  std::vector<TMenuItem*> items_;
  static bool open_;
};
