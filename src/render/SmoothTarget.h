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
  void PaintScreen() override;
  void PaintScreenBox(const Box& box) override;

  // The window's shape: the coverage of each pixel, row by row.
  const std::vector<float>& Shape() const { return shape_; }

  SmoothRegions regions;
  SmoothLayer face;
  SmoothLayer hands;
  SmoothLayer screen;
  SmoothPathCanvas path;

 private:
  LayeredWindow& window_;
  int width_ = 0;
  int height_ = 0;
  std::vector<float> shape_;
};
