#include "render/SmoothTarget.h"

#include <algorithm>

SmoothTarget::SmoothTarget(TextRaster& text, LayeredWindow& window)
    : face(text), hands(text), screen(text), path(text, regions), window_(window) {}

void SmoothTarget::SetClientSize(int width, int height) {
  width_ = width;
  height_ = height;
}

bool SmoothTarget::SetWindowRgn(Region region, bool redraw) {
  if (region == NoRegion) {
    shape_.assign(static_cast<std::size_t>(width_) * height_, 1.0f);
  } else {
    shape_ = regions.Coverage(region, width_, height_);
    regions.DeleteObject(region);
  }
  if (redraw) PaintScreen();
  return true;
}

void SmoothTarget::PaintScreen() { PaintScreenBox({0, 0, width_, height_}); }

void SmoothTarget::PaintScreenBox(const Box& box) {
  const Box b{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
              std::min(box.bottom, height_)};
  if (IsEmpty(b)) return;
  // The shape was taken at the client size; a screen layer of another size
  // (before the next full rebuild) shows only where both exist.
  if (shape_.size() != static_cast<std::size_t>(width_) * height_) {
    shape_.assign(static_cast<std::size_t>(width_) * height_, 0.0f);
  }
  window_.Show(width_, height_, b, ComposeSmooth(screen, shape_, width_, b));
}
