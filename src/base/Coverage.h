#pragma once
#include <span>
#include <vector>

// How much of each pixel a filled outline covers, computed exactly from the
// outline's area rather than by sampling: every edge adds, to each pixel it
// crosses, the signed area between itself and the pixel's right side, and a
// running sum along each row turns those into the area inside the outline
// (the accumulation that font rasterizers use). Shapes on whole pixels give
// whole pixels; a slanted edge gives each pixel the fraction that lies
// inside it.
//
// Pixel (x, y) is the square [x, x + 1) x [y, y + 1). Outlines may reach
// beyond the grid: only the part on it counts.
struct PointF {
  double x = 0;
  double y = 0;
};

class CoverageMask {
 public:
  CoverageMask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Adds a closed outline; the last point joins the first. Outlines added
  // before the next Take are filled together by the non-zero rule: where
  // they overlap, a pixel is covered once.
  void AddPolygon(std::span<const PointF> points);
  // Adds the ellipse inscribed in the box, as a polygon of enough sides to
  // stay within 1/64 pixel of the curve, with the ellipse's own area.
  void AddEllipse(double left, double top, double right, double bottom);

  // The coverage of each pixel, 0 to 1, row by row; clears the outlines.
  std::vector<float> Take();
  // The same into `out`, which keeps its storage: a mask used again and
  // again makes no new buffers, which cost more than filling them.
  void Take(std::vector<float>& out);
  // A new size for the next outlines; the storage is kept where it fits.
  void Resize(int width, int height);

 private:
  void AddLine(PointF from, PointF to);
  void AddClippedLine(PointF from, PointF to);

  int width_;
  int height_;
  int stride_;
  // Per row, the area each pixel adds to the running sum of the pixels
  // right of it; two spare cells take edges at or beyond the right side.
  std::vector<double> cells_;
  // Per row, the first and last cell an edge touched: left of the first
  // and right of the last the running sum is 0 (a closed outline's edges
  // add up to nothing in each row), so only this span is summed. A thin
  // slanted shape touches a small part of its box.
  std::vector<int> first_;
  std::vector<int> last_;
};
