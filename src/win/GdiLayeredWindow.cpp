/*
 * Keeps a window's premultiplied picture in a bitmap, patches a changed box into it and passes the
 * result to the window system. The bitmap is replaced when the size changes, and then the whole
 * window counts as changed.
 */
#include "win/GdiLayeredWindow.h"

#include <algorithm>

GdiLayeredWindow::GdiLayeredWindow(std::function<HWND()> window)
    : window_(std::move(window)), dc_(CreateCompatibleDC(nullptr)) {
  originalBitmap_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
}

// The bitmap is destroyed before the DC, so it has to leave the DC here.
GdiLayeredWindow::~GdiLayeredWindow() { SelectObject(dc_.get(), originalBitmap_); }

void GdiLayeredWindow::Show(int width, int height, const PixelRect& box,
                            const std::vector<Premultiplied>& pixels) {
  if (width <= 0 || height <= 0) return;
  RECT dirty{box.left, box.top, box.right, box.bottom};
  if (width != width_ || height != height_ || !bits_) {
    void* bits;
    GdiHandle<HBITMAP> bitmap = TopDownDib(dc_.get(), width, height, &bits);
    // Nothing has been changed yet, so a failure keeps the previous picture and its size.
    if (!bitmap || !bits) return;
    // The new bitmap is selected before the old one is deleted.
    SelectObject(dc_.get(), bitmap.get());
    bitmap_ = std::move(bitmap);
    bits_ = static_cast<Premultiplied*>(bits);
    width_ = width;
    height_ = height;
    std::fill_n(bits_, static_cast<std::size_t>(width) * height, 0u);
    dirty = {0, 0, width, height};
  }
  // The unclipped width is the row length of `pixels`, even where the box sticks out. For a box
  // from -2 to 3, w is 5 and each row skips 2 pixels and copies 3 to columns 0 to 2.
  const int w = box.right - box.left;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, height_); ++y) {
    const int from = std::max(box.left, 0);
    const int to = std::min(box.right, width_);
    if (from >= to) break;
    std::copy_n(pixels.begin() + static_cast<std::size_t>(y - box.top) * w + (from - box.left), to - from,
                bits_ + static_cast<std::size_t>(y) * width_ + from);
  }
  GdiFlush();
  SIZE size{width_, height_};
  POINT origin{0, 0};
  // The constant alpha of 255 leaves transparency to the pixels' own alpha.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  UPDATELAYEREDWINDOWINFO info{};
  info.cbSize = sizeof info;
  info.psize = &size;
  info.hdcSrc = dc_.get();
  info.pptSrc = &origin;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = &dirty;
  UpdateLayeredWindowIndirect(window_(), &info);
}
