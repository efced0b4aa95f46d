#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "base/Color.h"
#include "base/PixelRect.h"

// What the clock renderers draw on. The program implements these over GDI
// (win/GdiCanvas), the tests record the calls.

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A part of a layer, in the layer's pixels.
using Box = PixelRect;

enum class BrushStyle { Solid, Clear };

// A drawing surface that keeps its pen, brush and font between calls, the
// way the renderers rely on: setting a colour or style changes only the
// state, and every drawing call uses the state as it stands. Later steps
// draw with what earlier steps left (the first dot of the ring is outlined
// with whatever pen the step before it set).
// A new canvas has a black pen one pixel wide, a white solid brush and the
// platform's default font.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(Color color) = 0;
  virtual void SetBrushColor(Color color) = 0;
  // A solid brush fills shapes and paints the background box of a text in
  // the brush colour; a clear brush does neither.
  virtual void SetBrushStyle(BrushStyle style) = 0;
  // The name in ANSI bytes (Shift-JIS), as the settings hold it.
  virtual void SetFontName(const std::string& name) = 0;
  // Points; 0 leaves the height to the platform.
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontColor(Color color) = 0;

  // Rectangle and ellipse take the bounding box, right and bottom excluded.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // A closed figure, filled with the brush and outlined with the pen.
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void Polyline(std::span<const Point> points) = 0;
  // The text with its top-left corner at (x, y).
  virtual void TextOutAt(int x, int y, const std::wstring& text) = 0;
  virtual int TextWidth(const std::wstring& text) = 0;
  virtual int TextHeight(const std::wstring& text) = 0;
};

// An off-screen bitmap with its canvas: one of the clock's three layers.
class LayerCanvas : public virtual Canvas {
 public:
  // Keeps the canvas state; the pixels are undefined until drawn.
  virtual void SetSize(int width, int height) = 0;
  // Takes the size and pixels of another layer as an independent copy;
  // the canvas state (pen, brush, font) stays this layer's own.
  virtual void Assign(const LayerCanvas& source) = 0;
  // Copies the pixels of `box` from a layer of the same size to the same
  // place on this one.
  virtual void CopyBox(const LayerCanvas& source, const Box& box) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

// The part of `box` that lies on `layer`.
inline Box Within(const Box& box, const LayerCanvas& layer) {
  return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, layer.Width()),
          std::min(box.bottom, layer.Height())};
}

// A region handle. The renderer only passes it around; what it stands for
// is the business of the RegionOps that made it.
enum class Region : std::uintptr_t {};
inline constexpr Region NoRegion{};

// The region calls of the window system. A region is owned by whoever
// holds it until it is deleted or handed to the window.
class RegionOps {
 public:
  virtual ~RegionOps() = default;
  virtual Region CreateRectRgn(int left, int top, int right, int bottom) = 0;
  virtual Region CreateEllipticRgn(int left, int top, int right, int bottom) = 0;
  // dest := dest united with source.
  virtual void CombineOr(Region dest, Region source) = 0;
  virtual void DeleteObject(Region region) = 0;
};

// The window's own canvas, used only to turn outlines into regions: what is
// drawn between BeginPath and EndPath records the outline and puts no
// pixels on the screen. Text records its glyphs, and its background box too
// when the brush is solid; a 4-point polyline records the closed figure.
class PathCanvas : public virtual Canvas {
 public:
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  // The interior of the recorded path (alternate fill) as a new region
  // owned by the caller, or NoRegion when nothing was recorded. Discards
  // the path.
  virtual Region PathToRegion() = 0;
};

// Everything the renderers draw into: the main window's three layers, its
// canvas for paths, its region calls and its shape.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual LayerCanvas& FaceBitmap() = 0;
  virtual LayerCanvas& HandsBitmap() = 0;
  virtual LayerCanvas& ScreenBitmap() = 0;
  virtual PathCanvas& WindowCanvas() = 0;
  virtual RegionOps& Regions() = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Gives the region to the window as its shape. True when the window took
  // it: from then on the window system owns it and deletes it when it is
  // replaced. False when the window refused it: the region stays the
  // caller's. NoRegion takes the shape away again. With `redraw` the window
  // repaints itself in its new shape.
  virtual bool SetWindowRgn(Region region, bool redraw) = 0;
  // Draws ScreenBitmap onto the window at (0, 0).
  virtual void PaintScreen() = 0;
  // Draws the part `box` of ScreenBitmap onto the same place of the window.
  virtual void PaintScreenBox(const Box& box) = 0;
};
