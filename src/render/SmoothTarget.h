#pragma once
#include <vector>

#include "base/Canvas.h"
#include "base/LayeredPicture.h"
#include "render/SmoothCanvas.h"

// The renderers' target for the clock with smooth edges: three smooth
// layers, regions as outlines, and a window whose shape is the coverage of
// the region it was last given. The window shows the screen layer with
// that coverage as alpha.
class SmoothTarget final : public RenderTarget {
 public:
  SmoothTarget(TextRaster& text, LayeredWindow& window);

  void SetClientSize(int width, int height);

  LayerCanvas& FaceBitmap() override { return face; }
  LayerCanvas& HandsBitmap() override { return hands; }
  LayerCanvas& ScreenBitmap() override { return screen; }
  PathCanvas& WindowCanvas() override { return path; }
  RegionOps& Regions() override { return regions; }
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  // Takes the region's coverage as the window's shape and frees the
  // region, which the window system would own from here on. NoRegion
  // covers the whole window, as a window without a region shows all of it.
  bool SetWindowRgn(Region region, bool redraw) override;
  // Shows the part of the picture that changed since it was last shown
  // (after a hands rebuild, the hands' old and new places and the
  // marker's): the rest of the window keeps what it shows.
  void PaintScreen() override;
  void PaintScreenBox(const Box& box) override;
  // The next PaintScreen shows the whole picture: for a window that may
  // have lost it (shown again from the tray, asked to paint).
  void ShowWhole() { showWhole_ = true; }

  // The window's shape: the coverage of each pixel, row by row.
  const std::vector<float>& Shape() const { return shape_; }

  SmoothRegions regions;
  SmoothLayer face;
  SmoothLayer hands;
  SmoothLayer screen;
  SmoothPathCanvas path;

 private:
  // The box where the screen layer or the shape differ from what was last
  // shown; the whole window when that is not known.
  Box Changed() const;

  LayeredWindow& window_;
  int width_ = 0;
  int height_ = 0;
  std::vector<float> shape_;
  // The picture of the part being shown, its storage kept.
  std::vector<Premultiplied> picture_;
  // What the window was last given, where it was given: the screen
  // layer's pixels, its backdrop and the shape.
  std::vector<Premultiplied> shownScreen_;
  std::vector<float> shownShape_;
  Color shownBackdrop_ = 0;
  bool showWhole_ = true;
};
