#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Canvas.h"
#include "win/Handles.h"

// The clock's canvases and regions over GDI.

// The canvas state over a DC. Setters only record the state; a drawing
// call puts it into the DC. Pen and brush are the DC's own colour pen and
// brush, so a colour change makes no GDI object; fonts are made once per
// name and size and kept, the last two used (the dial switches between the
// date's font and the numerals'), so repeating a drawing step allocates
// nothing.
class GdiCanvas : public virtual Canvas {
 public:
  void SetPenColor(Color color) override { penColor_ = color; }
  void SetBrushColor(Color color) override { brushColor_ = color; }
  void SetBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  void SetFontName(const std::string& name) override { fontName_ = name; }
  void SetFontSize(int points) override { fontSize_ = points; }
  void SetFontColor(Color color) override { fontColor_ = color; }
  // The clock draws upright text only; the chime's message is italic.
  void SetFontItalic(bool italic) { fontItalic_ = italic; }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  void TextOutAt(int x, int y, const std::wstring& text) override;
  int TextWidth(const std::wstring& text) override;
  int TextHeight(const std::wstring& text) override;

  HDC Dc() const { return dc_; }
  BrushStyle CurrentBrushStyle() const { return brushStyle_; }
  // GDI objects made so far (fonts; pens and brushes need none).
  int ObjectsMade() const { return objectsMade_; }

 protected:
  GdiCanvas() = default;
  ~GdiCanvas() override = default;
  // Starts drawing on `dc`, remembering its own pen, brush and font.
  void Attach(HDC dc);
  // Puts the DC's own objects back; the owner calls it before the DC goes,
  // so that ours are no longer selected when they are deleted.
  void Detach();

 private:
  struct MadeFont {
    std::string name;
    int size = 0;
    bool italic = false;
    FontHandle font;
  };

  void Realize();
  void Select(HGDIOBJ font);
  HGDIOBJ FontFor(const std::string& name, int size, bool italic);
  SIZE Extent(const std::wstring& text);

  HDC dc_ = nullptr;
  HGDIOBJ originalPen_ = nullptr;
  HGDIOBJ originalBrush_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  HGDIOBJ selectedFont_ = nullptr;

  Color penColor_ = 0x000000;
  Color brushColor_ = 0xFFFFFF;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  std::string fontName_;
  int fontSize_ = 0;
  bool fontItalic_ = false;
  Color fontColor_ = 0x000000;

  // The most recently used font first.
  MadeFont fonts_[2];
  int objectsMade_ = 0;
};

// An off-screen 32-bit bitmap in a memory DC: one layer of the clock.
class GdiBitmapCanvas final : public GdiCanvas, public LayerCanvas {
 public:
  GdiBitmapCanvas();
  ~GdiBitmapCanvas() override;
  GdiBitmapCanvas(const GdiBitmapCanvas&) = delete;
  GdiBitmapCanvas& operator=(const GdiBitmapCanvas&) = delete;

  void SetSize(int width, int height) override;
  // The source must be a GdiBitmapCanvas too.
  void Assign(const LayerCanvas& source) override;
  void CopyBox(const LayerCanvas& source, const Box& box) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void PaintTo(HDC dc, int x, int y) const;
  // Copies the part `box` to the same place of `dc`.
  void PaintBoxTo(HDC dc, const Box& box) const;
  COLORREF Pixel(int x, int y) const;

 private:
  MemoryDcHandle memoryDc_;
  GdiHandle<HBITMAP> bitmap_;
  HGDIOBJ originalBitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// The regions of the clock, counted: Live() is the number of regions made
// here or adopted and not yet deleted or handed to the window.
class GdiRegions final : public RegionOps {
 public:
  Region CreateRectRgn(int left, int top, int right, int bottom) override;
  Region CreateEllipticRgn(int left, int top, int right, int bottom) override;
  void CombineOr(Region dest, Region source) override;
  void DeleteObject(Region region) override;

  // Takes over a region made by another call (PathToRegion).
  Region Adopt(HRGN region);
  // SetWindowRgn: when the window takes the region, the window system owns
  // it from then on and it is no longer counted here. False when the window
  // refused it: the region is still counted and still the caller's.
  bool HandOverToWindow(HWND window, Region region, bool redraw);
  int Live() const { return live_; }

  static HRGN Handle(Region region) { return reinterpret_cast<HRGN>(static_cast<std::uintptr_t>(region)); }

 private:
  int live_ = 0;
};

// The window's own canvas, for paths. It keeps the window's DC from its
// making to its end, since a path lives in the DC between BeginPath and
// PathToRegion and the canvas state lives on between brackets.
class GdiPathCanvas final : public GdiCanvas, public PathCanvas {
 public:
  GdiPathCanvas(HWND window, GdiRegions& regions);
  ~GdiPathCanvas() override;
  GdiPathCanvas(const GdiPathCanvas&) = delete;
  GdiPathCanvas& operator=(const GdiPathCanvas&) = delete;

  void TextOutAt(int x, int y, const std::wstring& text) override;
  void BeginPath() override;
  void EndPath() override;
  Region PathToRegion() override;

 private:
  WindowDc windowDc_;
  GdiRegions& regions_;
  bool pathOpen_ = false;
  // Boxes of the texts drawn with a solid brush in the open path.
  std::vector<RECT> textBoxes_;
};

// The main window's layers, canvas and regions. The window is made after
// this object, so its handle is asked for when first needed; the
// renderers run only once the window exists.
class GdiRenderTarget final : public RenderTarget {
 public:
  explicit GdiRenderTarget(std::function<HWND()> window);

  GdiBitmapCanvas& FaceBitmap() override { return Layer(face_); }
  GdiBitmapCanvas& HandsBitmap() override { return Layer(hands_); }
  GdiBitmapCanvas& ScreenBitmap() override { return Layer(screen_); }
  GdiPathCanvas& WindowCanvas() override;
  GdiRegions& Regions() override { return regions_; }
  int ClientWidth() const override;
  int ClientHeight() const override;
  bool SetWindowRgn(Region region, bool redraw) override;
  void PaintScreen() override;
  void PaintScreenBox(const Box& box) override;

  // For the window's destruction: frees the three layers and gives back
  // the window's DC. The regions stay until the renderer releases them.
  void FreeBitmaps();

 private:
  static GdiBitmapCanvas& Layer(std::unique_ptr<GdiBitmapCanvas>& layer);
  RECT ClientRect() const;

  std::function<HWND()> window_;
  GdiRegions regions_;
  std::unique_ptr<GdiBitmapCanvas> face_;
  std::unique_ptr<GdiBitmapCanvas> hands_;
  std::unique_ptr<GdiBitmapCanvas> screen_;
  std::unique_ptr<GdiPathCanvas> path_;
};
