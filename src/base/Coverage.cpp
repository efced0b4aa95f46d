#include "base/Coverage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CoverageMask::CoverageMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_ + 2),
      cells_(static_cast<std::size_t>(stride_) * height_, 0.0),
      first_(height_, stride_),
      last_(height_, -1) {}

void CoverageMask::AddPolygon(std::span<const PointF> points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    AddLine(points[i], points[(i + 1) % points.size()]);
  }
}

void CoverageMask::AddEllipse(double left, double top, double right, double bottom) {
  const double rx = (right - left) / 2;
  const double ry = (bottom - top) / 2;
  if (rx <= 0 || ry <= 0) return;
  // Sides enough that the chord's sagitta stays under 1/64 pixel on the
  // larger radius, a multiple of eight so that the polygon keeps the
  // ellipse's mirror symmetries; it is then widened so that its area is the
  // ellipse's.
  const double r = std::max(rx, ry);
  const double step = std::acos(std::max(-1.0, 1.0 - 1.0 / (64.0 * r)));
  const int sides = std::max(16, 8 * static_cast<int>(std::ceil(std::numbers::pi / step / 8)));
  const double turn = 2 * std::numbers::pi / sides;
  const double widen = std::sqrt(turn / std::sin(turn));
  const double cx = left + rx;
  const double cy = top + ry;
  std::vector<PointF> points(sides);
  for (int i = 0; i < sides; ++i) {
    points[i] = {cx + rx * widen * std::cos(i * turn), cy + ry * widen * std::sin(i * turn)};
  }
  AddPolygon(points);
}

// The grid's left and right sides cut an edge into pieces: what lies left of
// the grid still covers whole rows from x = 0 on, so it is moved onto the
// left side; what lies right of it covers nothing and is moved onto the
// right side.
void CoverageMask::AddLine(PointF from, PointF to) {
  const double sides[2] = {0.0, static_cast<double>(width_)};
  double ts[2];
  int nts = 0;
  for (double side : sides) {
    if ((from.x - side) * (to.x - side) < 0) ts[nts++] = (side - from.x) / (to.x - from.x);
  }
  if (nts == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
  PointF cuts[4] = {from};
  int count = 1;
  for (int i = 0; i < nts; ++i) {
    cuts[count++] = {from.x + (to.x - from.x) * ts[i], from.y + (to.y - from.y) * ts[i]};
  }
  cuts[count++] = to;
  for (int i = 0; i + 1 < count; ++i) AddClippedLine(cuts[i], cuts[i + 1]);
}

void CoverageMask::AddClippedLine(PointF from, PointF to) {
  if (from.y == to.y) return;
  const double w = width_;
  from.x = std::clamp(from.x, 0.0, w);
  to.x = std::clamp(to.x, 0.0, w);
  // Downward edges add, upward ones subtract: a closed outline sums to its
  // inside whichever way it runs.
  double dir = 1;
  if (from.y > to.y) {
    std::swap(from, to);
    dir = -1;
  }
  const double dxdy = (to.x - from.x) / (to.y - from.y);
  const int firstRow = std::max(0, static_cast<int>(std::floor(from.y)));
  const int endRow = std::min(height_, static_cast<int>(std::ceil(to.y)));
  double x = from.x + dxdy * (std::max(from.y, static_cast<double>(firstRow)) - from.y);
  for (int row = firstRow; row < endRow; ++row) {
    double* cell = &cells_[static_cast<std::size_t>(row) * stride_];
    const double dy = std::min<double>(row + 1, to.y) - std::max<double>(row, from.y);
    const double xnext = x + dxdy * dy;
    const double d = dy * dir;
    const double x0 = std::min(x, xnext);
    const double x1 = std::max(x, xnext);
    const double x0floor = std::floor(x0);
    const int x0i = static_cast<int>(x0floor);
    const int x1i = static_cast<int>(std::ceil(x1));
    first_[row] = std::min(first_[row], x0i);
    last_[row] = std::max(last_[row], std::max(x1i, x0i + 1));
    if (x1i <= x0i + 1) {
      // Within one pixel column: the part right of the edge's mean x stays
      // in this pixel, the rest goes to the next.
      const double xmf = 0.5 * (x + xnext) - x0floor;
      cell[x0i] += d - d * xmf;
      cell[x0i + 1] += d * xmf;
    } else {
      // Across several columns: a triangle in the first and last, equal
      // strips in between.
      const double s = 1.0 / (x1 - x0);
      const double x0f = x0 - x0floor;
      const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
      const double x1f = x1 - x1i + 1;
      const double am = 0.5 * s * x1f * x1f;
      cell[x0i] += d * a0;
      if (x1i == x0i + 2) {
        cell[x0i + 1] += d * (1 - a0 - am);
      } else {
        const double a1 = s * (1.5 - x0f);
        cell[x0i + 1] += d * (a1 - a0);
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) cell[xi] += d * s;
        const double a2 = a1 + (x1i - x0i - 3) * s;
        cell[x1i - 1] += d * (1 - a2 - am);
      }
      cell[x1i] += d * am;
    }
    x = xnext;
  }
}

void CoverageMask::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  stride_ = width_ + 2;
  cells_.assign(static_cast<std::size_t>(stride_) * height_, 0.0);
  first_.assign(height_, stride_);
  last_.assign(height_, -1);
}

std::vector<float> CoverageMask::Take() {
  std::vector<float> coverage;
  Take(coverage);
  return coverage;
}

void CoverageMask::Take(std::vector<float>& coverage) {
  coverage.assign(static_cast<std::size_t>(width_) * height_, 0.0f);
  for (int row = 0; row < height_; ++row) {
    if (last_[row] < first_[row]) continue;
    double* cell = &cells_[static_cast<std::size_t>(row) * stride_];
    double sum = 0;
    for (int x = first_[row]; x < std::min(width_, last_[row] + 1); ++x) {
      sum += cell[x];
      // Rounding leaves traces of about 1e-15 where edges cancel.
      const double a = std::min(1.0, std::abs(sum));
      coverage[static_cast<std::size_t>(row) * width_ + x] = a < 1e-9 ? 0.0f : static_cast<float>(a);
    }
    std::fill(cell + first_[row], cell + last_[row] + 1, 0.0);
    first_[row] = stride_;
    last_[row] = -1;
  }
}
