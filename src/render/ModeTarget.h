#pragma once
#include "base/Canvas.h"
#include "render/SmoothTarget.h"

// The main window's target in one of its two modes: cut by a window region
// (the region target), or shown with smooth edges (the smooth target). The
// renderers draw through it and never know which one is in use.
//
// The window's client size is the region target's in both modes (it reads
// the window itself); the smooth target takes it with each new shape, so
// a rebuild after a resize shows the new size and a tick in between keeps
// the size of the shape it moves over.
class ModeTarget final : public RenderTarget {
 public:
  ModeTarget(RenderTarget& regionMode, SmoothTarget& smooth);

  // Draws from now on into the smooth target or the region target. The
  // caller releases the renderer's regions before (they belong to the
  // target they were made by) and runs a full rebuild after.
  void UseSmooth(bool smooth) { smooth_ = smooth; }
  bool Smooth() const { return smooth_; }

  LayerCanvas& FaceBitmap() override { return Current().FaceBitmap(); }
  LayerCanvas& HandsBitmap() override { return Current().HandsBitmap(); }
  LayerCanvas& ScreenBitmap() override { return Current().ScreenBitmap(); }
  PathCanvas& WindowCanvas() override { return Current().WindowCanvas(); }
  RegionOps& Regions() override { return Current().Regions(); }
  int ClientWidth() const override { return regionMode_.ClientWidth(); }
  int ClientHeight() const override { return regionMode_.ClientHeight(); }
  bool SetWindowRgn(Region region, bool redraw) override;
  void PaintScreen() override { Current().PaintScreen(); }
  void PaintScreenBox(const Box& box) override { Current().PaintScreenBox(box); }

 private:
  RenderTarget& Current() { return smooth_ ? static_cast<RenderTarget&>(smoothTarget_) : regionMode_; }

  RenderTarget& regionMode_;
  SmoothTarget& smoothTarget_;
  bool smooth_ = false;
};
