/*
 * Draws soft-edged shapes in memory and turns them into premultiplied pixels for a window. Shapes
 * and text become coverage masks, which SmoothLayer lays over its pixels in the pen, brush or font
 * colour, while a background that fills the layer is kept apart as one backdrop colour.
 * SmoothPathCanvas records the same kinds of calls, between BeginPath and PathToRegion, as regions
 * held by SmoothRegions, whose coverage is worked out only when asked for. ComposeSmooth joins the
 * two: the layer gives the colour, the region's coverage the alpha.
 */
#include "render/SmoothCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Coverage 0 to 1 as 0 to 255, rounded.
int Unit(float coverage) { return static_cast<int>(std::clamp(coverage, 0.0f, 1.0f) * 255 + 0.5f); }

// x * y / 255, rounded.
uint32_t Scale(uint32_t x, uint32_t y) { return (x * y + 127) / 255; }

uint32_t ChannelOf(Premultiplied p, int shift) { return (p >> shift) & 0xFF; }

// A colour as a premultiplied pixel of `alpha` (0 to 255).
Premultiplied Premultiply(Color color, uint32_t alpha) {
  // Scaling by alpha keeps each colour channel at or below alpha: red 200 at alpha 128 is stored
  // as 100.
  return (alpha << 24) | (Scale(RedOf(color), alpha) << 16) | (Scale(GreenOf(color), alpha) << 8) |
         Scale(BlueOf(color), alpha);
}

// `src` over `dst`.
Premultiplied Over(Premultiplied src, Premultiplied dst) {
  // What the source's alpha leaves over is the share of `dst` that stays: alpha 128 over an opaque
  // pixel keeps 127, and the result is opaque again.
  const uint32_t keep = 255 - (src >> 24);
  Premultiplied out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The cap keeps a sum from carrying into the bits of the next channel.
    out |= std::min<uint32_t>(255, ChannelOf(src, shift) + Scale(ChannelOf(dst, shift), keep)) << shift;
  }
  return out;
}

// Rounds outwards, so partly covered edge pixels lie inside the box: x from 1.5 to 3.2 gives 1 to
// 4. The clamp keeps huge coordinates within what the cast to int32_t can hold.
Box BoundsOf(std::span<const PointF> points) {
  if (points.empty()) return {};
  double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const PointF& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const auto clampInt = [](double v) { return static_cast<int32_t>(std::clamp(v, -1e9, 1e9)); };
  return {clampInt(std::floor(left)), clampInt(std::floor(top)), clampInt(std::ceil(right)),
          clampInt(std::ceil(bottom))};
}

std::vector<PointF> Corners(std::span<const Point> points) {
  std::vector<PointF> out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  return out;
}

std::vector<PointF> Moved(const std::vector<PointF>& points, double dx, double dy) {
  std::vector<PointF> out = points;
  for (PointF& p : out) {
    p.x += dx;
    p.y += dy;
  }
  return out;
}

// The part of `box` on a window of `width` x `height`.
Box OnWindow(const Box& box, int width, int height) {
  // A box wholly off the window comes out with its sides crossed, so test it with IsEmpty before
  // using its size.
  return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width), std::min(box.bottom, height)};
}

}  // namespace

// ---- SmoothLayer

void SmoothLayer::SetSize(int width, int height) {
  // A negative size counts as zero. The pixels all become transparent, but the backdrop colour
  // stays.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

// Takes over size, backdrop and pixels, but not pen, brush or font. The cast throws std::bad_cast
// for a canvas that is not a SmoothLayer.
void SmoothLayer::Assign(const LayerCanvas& source) {
  const auto& from = dynamic_cast<const SmoothLayer&>(source);
  width_ = from.width_;
  height_ = from.height_;
  backdrop_ = from.backdrop_;
  pixels_ = from.pixels_;
}

// Both layers must have the same width, since one row offset serves both. The backdrop is not
// copied.
void SmoothLayer::CopyBox(const LayerCanvas& source, const Box& box) {
  const auto& from = dynamic_cast<const SmoothLayer&>(source);
  const Box b = Within(Within(box, *this), from);
  for (int y = b.top; y < b.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_;
    std::copy(from.pixels_.begin() + at + b.left, from.pixels_.begin() + at + b.right,
              pixels_.begin() + at + b.left);
  }
}

// `mask` holds the coverage of the whole `box`, row by row, even where the box reaches past the
// layer; only the part on the layer is drawn.
void SmoothLayer::Lay(const Box& box, const std::vector<float>& mask, int maskWidth, Color color) {
  const Box b = Within(box, *this);
  const Premultiplied opaque = Premultiply(color, 255);
  for (int y = b.top; y < b.bottom; ++y) {
    const float* row = &mask[static_cast<std::size_t>(y - box.top) * maskWidth - box.left];
    Premultiplied* out = &pixels_[static_cast<std::size_t>(y) * width_];
    for (int x = b.left; x < b.right; ++x) {
      if (row[x] <= 0) continue;
      const int a = Unit(row[x]);
      // At full coverage nothing of the old pixel would remain, so blending is skipped.
      out[x] = a == 255 ? opaque : Over(Premultiply(color, a), out[x]);
    }
  }
}

// Draws outline and filling in one pass: `outer` is the coverage of both together, and the part of
// it that `inner` lacks gets the pen colour.
void SmoothLayer::LayOutlined(const Box& box, const std::vector<float>& outer,
                              const std::vector<float>& inner) {
  const int maskWidth = box.right - box.left;
  const Box b = Within(box, *this);
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y - box.top) * maskWidth + (x - box.left);
      const float total = outer[i];
      const int a = Unit(total);
      // Must come before the division by `total` below, which is then above zero.
      if (a == 0) continue;
      // The share of the brush in the covered part of the pixel.
      const float brush = std::min(total, inner[i]) / total;
      // Both colours are mixed first and laid once. Laid one after the other, a half pen and a
      // half brush would cover only 0.75 of the pixel and let what lies below shine through.
      const auto mix = [&](int pen, int fill) {
        return static_cast<int>(std::lround(pen * (1 - brush) + fill * brush));
      };
      const Color color = MakeColor(mix(RedOf(pen_), RedOf(brush_)), mix(GreenOf(pen_), GreenOf(brush_)),
                                    mix(BlueOf(pen_), BlueOf(brush_)));
      Premultiplied& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
      dst = Over(Premultiply(color, a), dst);
    }
  }
}

// Shared by the closed shapes: `add` puts the shape into the mask, moved by the offsets it is
// given, which turn layer coordinates into those of the clipped box. The mask buffers are members
// reused by each call, so nothing in them outlives it.
template <typename AddOutline>
void SmoothLayer::Figure(Box bounds, AddOutline add) {
  // One pixel more to the right and below for the moved copy.
  bounds.right += 1;
  bounds.bottom += 1;
  const Box box = Within(bounds, *this);
  if (IsEmpty(box)) return;
  const int w = box.right - box.left;
  mask_.Resize(w, box.bottom - box.top);
  add(mask_, -box.left, -box.top);
  mask_.Take(outer_);
  const bool filled = brushStyle_ == BrushStyle::Solid;
  // With one colour for pen and brush there is no border to find, so the first mask is enough.
  if (filled && pen_ == brush_) {
    Lay(box, outer_, w, brush_);
    return;
  }
  add(mask_, -box.left + 1, -box.top + 1);
  mask_.Take(inner_);
  if (filled) {
    LayOutlined(box, outer_, inner_);
    return;
  }
  // Without a filling only the outline is laid. Taking the smaller value keeps the difference from
  // going negative: outer 0.5 and inner 0.8 give 0.
  for (std::size_t i = 0; i < inner_.size(); ++i) inner_[i] = outer_[i] - std::min(outer_[i], inner_[i]);
  Lay(box, inner_, w, pen_);
}

void SmoothLayer::Polygon(std::span<const Point> points) {
  const std::vector<PointF> corners = Corners(points);
  Figure(BoundsOf(corners), [&](CoverageMask& mask, double dx, double dy) {
    mask.AddPolygon(Moved(corners, dx, dy));
  });
}

void SmoothLayer::Rectangle(int left, int top, int right, int bottom) {
  // A solid rectangle over the whole layer is not painted but remembered as the backdrop, and the
  // pixels become transparent. Shapes drawn later thus keep their own colour at their soft edges,
  // and ComposeSmooth fills in the backdrop where no shape lies. The pen draws no outline here.
  if (brushStyle_ == BrushStyle::Solid && left <= 0 && top <= 0 && right >= width_ && bottom >= height_) {
    backdrop_ = brush_;
    std::fill(pixels_.begin(), pixels_.end(), 0);
    return;
  }
  const std::vector<PointF> corners = {{double(left), double(top)},
                                       {double(right), double(top)},
                                       {double(right), double(bottom)},
                                       {double(left), double(bottom)}};
  Figure(BoundsOf(corners), [&](CoverageMask& mask, double dx, double dy) {
    mask.AddPolygon(Moved(corners, dx, dy));
  });
}

void SmoothLayer::Ellipse(int left, int top, int right, int bottom) {
  Figure(Box{left, top, right, bottom}, [&](CoverageMask& mask, double dx, double dy) {
    mask.AddEllipse(left + dx, top + dy, right + dx, bottom + dy);
  });
}

// Each segment becomes a band one pixel wide around the line between the two pixel centres. From
// (2,3) to (6,3) the normal is (0, 0.5), so the band spans x 2.5 to 6.5 and y 3 to 4, which is
// pixel row 3.
void SmoothLayer::Polyline(std::span<const Point> points) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const PointF a{points[i].x + 0.5, points[i].y + 0.5};
    const PointF b{points[i + 1].x + 0.5, points[i + 1].y + 0.5};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Two equal points have no direction, and the normal would divide by zero.
    if (length == 0) continue;
    const double nx = -(b.y - a.y) / length / 2;
    const double ny = (b.x - a.x) / length / 2;
    const std::vector<PointF> band = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    const Box box = Within(BoundsOf(band), *this);
    if (IsEmpty(box)) continue;
    mask_.Resize(box.right - box.left, box.bottom - box.top);
    mask_.AddPolygon(Moved(band, -box.left, -box.top));
    mask_.Take(outer_);
    Lay(box, outer_, box.right - box.left, pen_);
  }
}

// A solid brush first fills the text's box, so the glyphs must be laid after it.
void SmoothLayer::TextOutAt(int x, int y, const std::wstring& text) {
  if (brushStyle_ == BrushStyle::Solid) {
    const Box box{x, y, x + TextWidth(text), y + TextHeight(text)};
    const int w = box.right - box.left;
    if (!IsEmpty(box)) Lay(box, std::vector<float>(static_cast<std::size_t>(w) * (box.bottom - box.top), 1.0f), w, brush_);
  }
  const TextMask glyphs = text_.Glyphs(font_, text);
  Lay(Box{x, y, x + glyphs.width, y + glyphs.height}, glyphs.coverage, glyphs.width, fontColor_);
}

// ---- SmoothRegions

Region SmoothRegions::Add(Pieces pieces) {
  // Handles are counted upwards, so that of a deleted region is not given to the next one.
  const Region region{next_++};
  regions_.emplace(region, std::move(pieces));
  return region;
}

// Pieces are shared between regions and constant in shape, so their kept coverage serves each
// region that holds them.
Region SmoothRegions::Add(Piece piece) { return Add(Pieces{std::make_shared<const Piece>(std::move(piece))}); }

Region SmoothRegions::CreateRectRgn(int left, int top, int right, int bottom) {
  // An empty or inverted rectangle still gets a handle of its own, for a region without pieces,
  // which the caller deletes like any other.
  if (left >= right || top >= bottom) return Add(Pieces{});
  Piece piece;
  piece.figure = {{double(left), double(top)},
                  {double(right), double(top)},
                  {double(right), double(bottom)},
                  {double(left), double(bottom)}};
  return Add(std::move(piece));
}

Region SmoothRegions::CreateEllipticRgn(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return Add(Pieces{});
  Piece piece;
  piece.oval = Oval{double(left), double(top), double(right), double(bottom)};
  return Add(std::move(piece));
}

Region SmoothRegions::FromFigure(std::vector<PointF> points) {
  Piece piece;
  piece.figure = std::move(points);
  return Add(std::move(piece));
}

Region SmoothRegions::FromGlyphs(int x, int y, TextMask glyphs) {
  Piece piece;
  piece.glyphs = std::move(glyphs);
  piece.x = x;
  piece.y = y;
  return Add(std::move(piece));
}

// Appends the pointers to the source's pieces and computes no outline. The source stays as it was
// and still has to be deleted; the pieces live on in `dest`.
void SmoothRegions::CombineOr(Region dest, Region source) {
  const auto to = regions_.find(dest);
  const auto from = regions_.find(source);
  // Uniting a region with itself changes nothing, and a vector must not insert a range of its own
  // elements.
  if (to == regions_.end() || from == regions_.end() || to == from) return;
  to->second.insert(to->second.end(), from->second.begin(), from->second.end());
}

void SmoothRegions::DeleteObject(Region region) { regions_.erase(region); }

// Returns the piece's coverage on a window of this size, cut to the piece's box. The result may be
// the shared `large_`, so use it up before the next call.
const SmoothRegions::Kept& SmoothRegions::CoverageOf(const Piece& piece, int width, int height) const {
  // Pieces of a box up to this many pixels keep their coverage.
  constexpr long long kKeptPixels = 256 * 256;
  Box bounds;
  if (piece.glyphs) {
    bounds = {piece.x, piece.y, piece.x + piece.glyphs->width, piece.y + piece.glyphs->height};
  } else if (piece.oval) {
    bounds = {static_cast<int32_t>(std::floor(piece.oval->left)), static_cast<int32_t>(std::floor(piece.oval->top)),
              static_cast<int32_t>(std::ceil(piece.oval->right)), static_cast<int32_t>(std::ceil(piece.oval->bottom))};
  } else {
    bounds = BoundsOf(piece.figure);
  }
  // Whatever of a figure lies left of the window the mask puts on its left
  // side, so a box cut at the window's left side keeps it.
  const Box b = OnWindow(bounds, width, height);
  const long long pixels = IsEmpty(b) ? 0 : static_cast<long long>(b.right - b.left) * (b.bottom - b.top);
  // Small pieces keep their coverage, large ones share one buffer to save memory: 200 x 300 is
  // 60000 pixels and is kept, 300 x 300 is 90000 and is computed each time.
  Kept& kept = pixels <= kKeptPixels ? piece.kept : large_;
  // Only a piece's own store can be reused, since `large_` may hold the coverage of another piece.
  if (&kept == &piece.kept && kept.width == width && kept.height == height) return kept;
  kept.width = width;
  kept.height = height;
  kept.box = IsEmpty(b) ? Box{} : b;
  if (IsEmpty(b)) {
    kept.coverage.clear();
    return kept;
  }
  const int w = b.right - b.left;
  if (piece.glyphs) {
    const TextMask& g = *piece.glyphs;
    kept.coverage.resize(static_cast<std::size_t>(w) * (b.bottom - b.top));
    for (int y = b.top; y < b.bottom; ++y) {
      // Skips the rows and columns cut off at the window's edge: with piece.x at -3, b.left is 0
      // and each row starts at glyph column 3.
      std::copy_n(&g.coverage[static_cast<std::size_t>(y - piece.y) * g.width + (b.left - piece.x)], w,
                  &kept.coverage[static_cast<std::size_t>(y - b.top) * w]);
    }
    return kept;
  }
  mask_.Resize(w, b.bottom - b.top);
  if (piece.oval) {
    mask_.AddEllipse(piece.oval->left - b.left, piece.oval->top - b.top, piece.oval->right - b.left,
                     piece.oval->bottom - b.top);
  } else {
    mask_.AddPolygon(Moved(piece.figure, -b.left, -b.top));
  }
  mask_.Take(kept.coverage);
  return kept;
}

std::vector<float> SmoothRegions::Coverage(Region region, int width, int height) const {
  std::vector<float> coverage;
  Coverage(region, width, height, coverage);
  return coverage;
}

void SmoothRegions::Coverage(Region region, int width, int height, std::vector<float>& coverage) const {
  // Cleared first, so an unknown region gives zero coverage everywhere. The caller's buffer is
  // reused.
  coverage.assign(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0.0f);
  const auto found = regions_.find(region);
  if (found == regions_.end()) return;
  for (const auto& piece : found->second) {
    const Kept& kept = CoverageOf(*piece, width, height);
    const int w = kept.box.right - kept.box.left;
    for (int y = kept.box.top; y < kept.box.bottom; ++y) {
      const float* from = &kept.coverage[static_cast<std::size_t>(y - kept.box.top) * w];
      float* to = &coverage[static_cast<std::size_t>(y) * width + kept.box.left];
      // Takes the larger coverage, not the sum, so a shape united twice keeps its soft edge: 0.5
      // and 0.5 stay 0.5.
      for (int x = 0; x < w; ++x) to[x] = std::max(to[x], from[x]);
    }
  }
}

// ---- SmoothPathCanvas

void SmoothPathCanvas::BeginPath() {
  // A path that was never fetched still belongs to the canvas and is deleted here.
  if (path_ != NoRegion) regions_.DeleteObject(path_);
  path_ = NoRegion;
  open_ = true;
}

// Hands the region over to the caller, who has to delete it; NoRegion if nothing was recorded.
// Forgetting it here keeps the next BeginPath from deleting it.
Region SmoothPathCanvas::PathToRegion() {
  const Region region = path_;
  path_ = NoRegion;
  open_ = false;
  return region;
}

// Takes ownership of `part`: it is deleted outside a path, becomes the path if it is the first,
// and is otherwise merged and then deleted.
void SmoothPathCanvas::Record(Region part) {
  if (!open_) {
    regions_.DeleteObject(part);
    return;
  }
  if (path_ == NoRegion) {
    path_ = part;
    return;
  }
  regions_.CombineOr(path_, part);
  regions_.DeleteObject(part);
}

void SmoothPathCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record(regions_.CreateRectRgn(left, top, right, bottom));
}

void SmoothPathCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record(regions_.CreateEllipticRgn(left, top, right, bottom));
}

void SmoothPathCanvas::Polygon(std::span<const Point> points) { Record(regions_.FromFigure(Corners(points))); }

// Recorded just like a polygon of the same points: in a path the line is an outline, not the thin
// band SmoothLayer draws.
void SmoothPathCanvas::Polyline(std::span<const Point> points) {
  Record(regions_.FromFigure(Corners(points)));
}

void SmoothPathCanvas::TextOutAt(int x, int y, const std::wstring& text) {
  // As on the layer, a solid brush makes the whole text box part of the shape.
  if (brushStyle_ == BrushStyle::Solid) {
    Record(regions_.CreateRectRgn(x, y, x + TextWidth(text), y + TextHeight(text)));
  }
  Record(regions_.FromGlyphs(x, y, text_.Glyphs(font_, text)));
}

// ---- The picture

std::vector<Premultiplied> ComposeSmooth(const SmoothLayer& screen, const std::vector<float>& shape,
                                         int shapeWidth, const Box& box) {
  std::vector<Premultiplied> out;
  ComposeSmooth(screen, shape, shapeWidth, box, out);
  return out;
}

// `shape` is indexed in window coordinates, `out` in those of `box`. `out` always has the full
// size of `box`; what lies outside the layer or the shape stays transparent.
void ComposeSmooth(const SmoothLayer& screen, const std::vector<float>& shape, int shapeWidth, const Box& box,
                   std::vector<Premultiplied>& out) {
  const int w = std::max(0, box.right - box.left);
  const int h = std::max(0, box.bottom - box.top);
  out.assign(static_cast<std::size_t>(w) * h, 0);
  Box b = Within(box, screen);
  b.right = std::min(b.right, shapeWidth);
  const Color backdrop = screen.Backdrop();
  // The rows follow from the buffer's size: 120000 values at width 400 are 300 rows. A width of
  // zero must not reach the division.
  b.bottom = std::min<int32_t>(b.bottom, shapeWidth > 0 ? static_cast<int32_t>(shape.size() / shapeWidth) : 0);
  for (int y = b.top; y < b.bottom; ++y) {
    const float* coverage = &shape[static_cast<std::size_t>(y) * shapeWidth];
    for (int x = b.left; x < b.right; ++x) {
      if (coverage[x] <= 0) continue;
      const uint32_t r = Unit(coverage[x]);
      const Premultiplied p = screen.Pixel(x, y);
      const uint32_t k = p >> 24;
      Premultiplied& dst = out[static_cast<std::size_t>(y - box.top) * w + (x - box.left)];
      if (r == 255 && k == 255) {
        dst = p;
        continue;
      }
      // Has to be caught before the division by `k` below.
      if (k == 0) {
        // Inside the window shape where no shape lies: the backdrop.
        dst = Premultiply(backdrop, r);
        continue;
      }
      // The shapes' own colour, at the window shape's coverage.
      dst = r << 24;
      // Replaces the pixel's alpha `k` by `r`, with k / 2 for rounding: 64 at alpha 128 becomes
      // 128 at alpha 255. So the backdrop does not tint a shape's soft edge. The cap keeps each
      // channel at or below the new alpha.
      for (int shift = 0; shift < 24; shift += 8) {
        dst |= std::min<uint32_t>(r, (ChannelOf(p, shift) * r + k / 2) / k) << shift;
      }
    }
  }
}
