/*
 * Turns the screen layer and the window's coverage shape into what a LayeredWindow shows, limited
 * to the part that changed where that is known. SetWindowRgn stores a region's coverage in shape_,
 * PaintScreen picks a box, and PaintScreenBox composes that box, passes it to the window and
 * records the pixels and coverage it used. The next PaintScreen compares against that record, so
 * showing and recording must stay together.
 */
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
    // The coverage is taken before the region is deleted, because the handle finds its pieces.
    regions.Coverage(region, width_, height_, shape_);
    regions.DeleteObject(region);
  }
  if (redraw) PaintScreen();
  return true;
}

void SmoothTarget::PaintScreen() {
  const Box changed = showWhole_ ? Box{0, 0, width_, height_} : Changed();
  showWhole_ = false;
  PaintScreenBox(changed);
}

Box SmoothTarget::Changed() const {
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  if (shownScreen_.size() != pixels || shownShape_.size() != pixels || screen.Width() != width_ ||
      screen.Height() != height_ || shape_.size() != pixels || shownBackdrop_ != screen.Backdrop()) {
    return {0, 0, width_, height_};
  }
  Box changed{};
  for (int y = 0; y < height_; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    const auto differs = [&](int x) {
      return screen.Pixel(x, y) != shownScreen_[row + x] || shape_[row + x] != shownShape_[row + x];
    };
    int left = 0;
    while (left < width_ && !differs(left)) ++left;
    if (left == width_) continue;
    // Differences at x 3 and x 7 give left 3 and right 8. This scan needs no bound of its own,
    // since differs(left) is already known to hold.
    int right = width_;
    while (!differs(right - 1)) --right;
    changed = Union(changed, Box{left, y, right, y + 1});
  }
  return changed;
}

void SmoothTarget::PaintScreenBox(const Box& box) {
  const Box b{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
              std::min(box.bottom, height_)};
  if (IsEmpty(b)) return;
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  // The shape was taken at the client size; a screen layer of another size
  // (before the next full rebuild) shows only where both exist.
  if (shape_.size() != pixels) shape_.assign(pixels, 0.0f);
  ComposeSmooth(screen, shape_, width_, b, picture_);
  window_.Show(width_, height_, b, picture_);
  if (shownScreen_.size() != pixels || shownShape_.size() != pixels) {
    shownScreen_.assign(pixels, 0);
    // No coverage is negative, so -1 makes the pixels outside the box shown now count as changed
    // at the next comparison.
    shownShape_.assign(pixels, -1.0f);
  }
  shownBackdrop_ = screen.Backdrop();
  const Box kept = Within(b, screen);
  for (int y = kept.top; y < kept.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = kept.left; x < kept.right; ++x) shownScreen_[row + x] = screen.Pixel(x, y);
  }
  for (int y = b.top; y < b.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    std::copy(shape_.begin() + row + b.left, shape_.begin() + row + b.right, shownShape_.begin() + row + b.left);
  }
}
