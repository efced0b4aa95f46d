#pragma once
#include <windows.h>

#include <functional>

#include "base/LayeredPicture.h"
#include "win/Handles.h"

// A layered window's picture over GDI: a 32-bit top-down DIB of the
// window's size keeps what was shown, and each change goes to the screen by
// UpdateLayeredWindowIndirect with the changed box as its dirty box, so a
// small change costs a small update. The window is made after this object,
// so its handle is asked for when first needed.
class GdiLayeredWindow final : public LayeredWindow {
 public:
  explicit GdiLayeredWindow(std::function<HWND()> window);
  ~GdiLayeredWindow() override;
  GdiLayeredWindow(const GdiLayeredWindow&) = delete;
  GdiLayeredWindow& operator=(const GdiLayeredWindow&) = delete;

  // A new size starts a new picture, shown whole.
  void Show(int width, int height, const PixelRect& box, const std::vector<Premultiplied>& pixels) override;

 private:
  std::function<HWND()> window_;
  MemoryDcHandle dc_;
  GdiHandle<HBITMAP> bitmap_;
  HGDIOBJ originalBitmap_ = nullptr;
  Premultiplied* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
