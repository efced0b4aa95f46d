#pragma once
#include <cstdint>
#include <vector>

#include "base/PixelRect.h"

// 0xAARRGGBB with the colour multiplied by alpha: the pixel layout of a
// 32-bit top-down DIB for a layered window.
using Premultiplied = uint32_t;

// Where the smooth picture goes: a layered window that keeps the whole
// picture and shows a changed part of it.
class LayeredWindow {
 public:
  virtual ~LayeredWindow() = default;
  // The window, `width` x `height`, takes `pixels` (box-sized, row by row)
  // for the part `box` and shows that part anew; the rest stays as shown.
  virtual void Show(int width, int height, const PixelRect& box, const std::vector<Premultiplied>& pixels) = 0;
};
