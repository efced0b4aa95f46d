#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Canvas.h"
#include "base/Coverage.h"
#include "base/LayeredPicture.h"
#include "base/TextRaster.h"

// The clock drawn with smooth edges: the same renderers, the same calls,
// but each layer is a 32-bit surface whose shapes keep the fraction of each
// pixel they cover, and the window's shape is a coverage per pixel instead
// of a set of whole pixels. The shown picture is the screen layer with the
// window shape's coverage as its alpha.
//
// Points are pixel corners: a square on whole pixels covers the same pixels
// as the window region of the same square, and a slanted edge lies within
// half a pixel of the region's staircase.

// The state of a canvas as it draws (pen, brush, font), kept between calls.
class SmoothCanvasState : public virtual Canvas {
 public:
  explicit SmoothCanvasState(TextRaster& text) : text_(text) {}

  void SetPenColor(Color color) override { pen_ = color; }
  void SetBrushColor(Color color) override { brush_ = color; }
  void SetBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  void SetFontName(const std::string& name) override { font_.name = name; }
  void SetFontSize(int points) override { font_.points = points; }
  void SetFontColor(Color color) override { fontColor_ = color; }
  int TextWidth(const std::wstring& text) override { return text_.TextWidth(font_, text); }
  int TextHeight(const std::wstring& text) override { return text_.TextHeight(font_, text); }

 protected:
  TextRaster& text_;
  Color pen_ = 0x000000;
  Color brush_ = 0xFFFFFF;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  CanvasFont font_;
  Color fontColor_ = 0x000000;
};

// A layer of shapes with coverage over a backdrop colour.
//
// Each shape is laid over what is there with the fraction of each pixel it
// covers. A filled figure is outlined by its pen along the edges that face
// up and to the left, one pixel wide, and filled by its brush elsewhere:
// what a window region of the figure shows of a figure drawn with a pen.
// A rectangle over the whole layer is the layer's background: it clears
// the shapes and becomes the backdrop, which shows only where the window
// shape covers a pixel that no shape does.
class SmoothLayer final : public SmoothCanvasState, public LayerCanvas {
 public:
  explicit SmoothLayer(TextRaster& text) : SmoothCanvasState(text) {}

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(std::span<const Point> points) override;
  // A line one pixel wide in the pen colour through the pixel centres.
  void Polyline(std::span<const Point> points) override;
  // The text box in the brush colour when the brush is solid, then the
  // glyphs in the font colour.
  void TextOutAt(int x, int y, const std::wstring& text) override;

  void SetSize(int width, int height) override;
  void Assign(const LayerCanvas& source) override;
  void CopyBox(const LayerCanvas& source, const Box& box) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  Color Backdrop() const { return backdrop_; }
  // The shapes' pixel at (x, y), premultiplied; alpha 0 where none is.
  Premultiplied Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  // Lays `color` over the pixels of `box` with the coverage in `mask`
  // (`maskWidth` wide, row by row, from the box's top-left corner).
  void Lay(const Box& box, const std::vector<float>& mask, int maskWidth, Color color);
  // Lays the pen and brush over `box` with the coverage `outer`; the brush
  // takes the part of each pixel that `inner` covers too.
  void LayOutlined(const Box& box, const std::vector<float>& outer, const std::vector<float>& inner);
  // Draws a figure within `bounds` whose outline `add(mask, dx, dy)` adds
  // to a mask moved by (dx, dy): the pen on the band between the figure and
  // itself moved one pixel right and down, the brush on the rest.
  template <typename AddOutline>
  void Figure(Box bounds, AddOutline add);

  int width_ = 0;
  int height_ = 0;
  Color backdrop_ = 0xFFFFFF;
  std::vector<Premultiplied> pixels_;
  // The figures' masks, used again by each figure.
  CoverageMask mask_{0, 0};
  std::vector<float> outer_;
  std::vector<float> inner_;
};

// Regions as outlines: figures, and glyphs as coverage. A region is a set
// of pieces, each the outline of one shape; a union shares its pieces
// rather than copying them. A pixel's coverage is the largest of its
// pieces' coverages, and each piece keeps its coverage once computed, so
// the window's shape after a hands rebuild computes only the hands anew:
// the dial's pieces are the same ones.
class SmoothRegions final : public RegionOps {
 public:
  Region CreateRectRgn(int left, int top, int right, int bottom) override;
  Region CreateEllipticRgn(int left, int top, int right, int bottom) override;
  void CombineOr(Region dest, Region source) override;
  void DeleteObject(Region region) override;

  // A region of one figure (any winding), or of a text's glyphs at (x, y).
  Region FromFigure(std::vector<PointF> points);
  Region FromGlyphs(int x, int y, TextMask glyphs);
  // The coverage of each pixel of a width x height window, row by row.
  std::vector<float> Coverage(Region region, int width, int height) const;
  // The same into `out`, which keeps its storage.
  void Coverage(Region region, int width, int height, std::vector<float>& out) const;
  // Regions that exist.
  int Live() const { return static_cast<int>(regions_.size()); }

 private:
  struct Oval {
    double left, top, right, bottom;
  };
  // The coverage of a piece within its box on a window of a size.
  struct Kept {
    int width = -1;
    int height = -1;
    Box box;
    std::vector<float> coverage;
  };
  // One shape: a figure, an oval or glyphs at (x, y).
  struct Piece {
    std::vector<PointF> figure;
    std::optional<Oval> oval;
    std::optional<TextMask> glyphs;
    int x = 0;
    int y = 0;
    mutable Kept kept;
  };
  using Pieces = std::vector<std::shared_ptr<const Piece>>;
  Region Add(Pieces pieces);
  Region Add(Piece piece);
  const Kept& CoverageOf(const Piece& piece, int width, int height) const;

  std::map<Region, Pieces> regions_;
  std::uintptr_t next_ = 1;
  // A piece of a large box (a hand at a large size, the disc) is computed
  // each time into these, made once: a new large buffer costs more than
  // the computation.
  mutable CoverageMask mask_{0, 0};
  mutable Kept large_;
};

// The window's canvas for outlines: a 4-point polyline records its closed
// figure, a text its glyphs and, with a solid brush, its box.
class SmoothPathCanvas final : public SmoothCanvasState, public PathCanvas {
 public:
  SmoothPathCanvas(TextRaster& text, SmoothRegions& regions)
      : SmoothCanvasState(text), regions_(regions) {}

  void BeginPath() override;
  void EndPath() override { open_ = false; }
  Region PathToRegion() override;

  // Outside a path these would draw on the window, which a layered window
  // has no use for: they record only within a path.
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  void TextOutAt(int x, int y, const std::wstring& text) override;

 private:
  void Record(Region part);

  SmoothRegions& regions_;
  bool open_ = false;
  Region path_ = NoRegion;
};

// The picture a layered window shows for the part `box` of the screen
// layer: the layer's colour with the window shape's coverage (`shapeWidth`
// wide, row by row) as alpha; box-sized, row by row. Where a shape covers part of a pixel and the
// window shape another part, the pixel keeps the shapes' colour.
std::vector<Premultiplied> ComposeSmooth(const SmoothLayer& screen, const std::vector<float>& shape,
                                         int shapeWidth, const Box& box);
// The same into `out`, which keeps its storage.
void ComposeSmooth(const SmoothLayer& screen, const std::vector<float>& shape, int shapeWidth, const Box& box,
                   std::vector<Premultiplied>& out);
