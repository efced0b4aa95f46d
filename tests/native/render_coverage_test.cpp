/*
 * Checks the coverage mask against shapes whose area is known by other means: the shoelace
 * formula, the ellipse formula or a figure worked out by hand. Each test makes a mask of the
 * grid's size, adds outlines and takes a row-by-row vector with one value from 0 to 1 per pixel.
 * Summed, the values give the area in pixels, and single values show where it lies. Straight
 * outlines get tight bounds, curves a share of their area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/Coverage.h"

namespace {

double Sum(const std::vector<float>& coverage) {
  double sum = 0;
  for (float c : coverage) sum += c;
  return sum;
}

// The modulo joins the last point back to the first, and the absolute value makes either winding
// give the same area. A hole traced the opposite way subtracts: the 12 x 12 frame below gives 144
// - 16 = 128.
double ShoelaceArea(const std::vector<PointF>& points) {
  double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointF& a = points[i];
    const PointF& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

// A value that rounding leaves a hair under 1 counts as partial too, which makes the test on whole
// pixels a strict one.
int PartialPixels(const std::vector<float>& coverage) {
  int partial = 0;
  for (float c : coverage) partial += (c > 0 && c < 1) ? 1 : 0;
  return partial;
}

struct PolygonCase {
  const char* name;
  std::vector<PointF> points;
};

// Shapes that lie wholly on a 40 x 40 grid, slanted and straight, either
// winding, convex and not.
const PolygonCase kInsideShapes[] = {
    {"triangle", {{3.2, 4.7}, {30.9, 11.1}, {12.4, 36.3}}},
    {"hand kite", {{20.0, 25.5}, {23.3, 20.0}, {20.0, 1.25}, {16.7, 20.0}}},
    {"kite counter-clockwise", {{20.0, 25.5}, {16.7, 20.0}, {20.0, 1.25}, {23.3, 20.0}}},
    {"thin sliver", {{1.0, 1.0}, {38.0, 2.5}, {1.0, 1.2}}},
    {"concave arrow", {{5.5, 5.5}, {35.5, 20.0}, {5.5, 34.5}, {15.25, 20.0}}},
    {"tiny triangle in one pixel", {{10.1, 10.1}, {10.9, 10.3}, {10.4, 10.8}}},
    {"steep edge", {{10.0, 0.5}, {10.3, 39.5}, {12.0, 39.5}, {11.7, 0.5}}},
};

TEST(Coverage, SumsToThePolygonsArea) {
  for (const PolygonCase& shape : kInsideShapes) {
    CoverageMask mask(40, 40);
    mask.AddPolygon(shape.points);
    const std::vector<float> coverage = mask.Take();
    EXPECT_NEAR(Sum(coverage), ShoelaceArea(shape.points), 1e-4) << shape.name;
    for (float c : coverage) ASSERT_TRUE(c >= 0 && c <= 1) << shape.name;
  }
}

TEST(Coverage, OnePixelHoldsTheExactFractionInsideIt) {
  struct Case {
    const char* name;
    std::vector<PointF> points;
    float expected;
  };
  const Case cases[] = {
      {"half by the diagonal", {{0, 0}, {1, 0}, {0, 1}}, 0.5f},
      {"left quarter", {{0, 0}, {0.25, 0}, {0.25, 1}, {0, 1}}, 0.25f},
      {"lower third", {{0, 2.0 / 3}, {1, 2.0 / 3}, {1, 1}, {0, 1}}, 1.0f / 3},
      {"corner triangle", {{0.5, 1}, {1, 0.5}, {1, 1}}, 0.125f},
  };
  for (const Case& c : cases) {
    CoverageMask mask(1, 1);
    mask.AddPolygon(c.points);
    EXPECT_NEAR(mask.Take()[0], c.expected, 1e-6) << c.name;
  }
}

// A kite mirrored about the grid's vertical middle, and a disc about both
// middles: each pixel matches its mirror pixel.
TEST(Coverage, SymmetricShapesGetSymmetricCoverage) {
  // An odd size puts the middle at 20.5, the centre of pixel 20, so pixel x mirrors to 40 - x and
  // the middle column to itself.
  const int size = 41;
  const double mid = size / 2.0;
  CoverageMask kite(size, size);
  const std::vector<PointF> kitePoints = {
      {mid, 30.3}, {mid + 4.7, 18.1}, {mid, 2.6}, {mid - 4.7, 18.1}};
  kite.AddPolygon(kitePoints);
  const std::vector<float> k = kite.Take();
  CoverageMask disc(size, size);
  disc.AddEllipse(3.3, 3.3, size - 3.3, size - 3.3);
  const std::vector<float> d = disc.Take();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int mx = size - 1 - x;
      const int my = size - 1 - y;
      ASSERT_NEAR(k[y * size + x], k[y * size + mx], 1e-5) << x << "," << y;
      ASSERT_NEAR(d[y * size + x], d[y * size + mx], 1e-5) << x << "," << y;
      ASSERT_NEAR(d[y * size + x], d[my * size + x], 1e-5) << x << "," << y;
      // Swapping x and y works only because the disc's box is square; a wider ellipse would fail
      // here.
      ASSERT_NEAR(d[y * size + x], d[x * size + y], 1e-5) << x << "," << y;
    }
  }
  EXPECT_GT(PartialPixels(k), 0);
  EXPECT_GT(PartialPixels(d), 0);
}

// Outlines along pixel borders, including an L and a frame with a hole
// (outer clockwise, inner counter-clockwise): every pixel is 0 or 1.
TEST(Coverage, ShapesOnWholePixelsGetNoPartialPixels) {
  const std::vector<std::vector<PointF>> shapes = {
      {{2, 3}, {9, 3}, {9, 8}, {2, 8}},
      {{1, 1}, {6, 1}, {6, 4}, {3, 4}, {3, 9}, {1, 9}},
      {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {4, 4}, {4, 8}, {8, 8}, {8, 4}, {4, 4}},
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    CoverageMask mask(12, 12);
    mask.AddPolygon(shapes[i]);
    const std::vector<float> coverage = mask.Take();
    EXPECT_EQ(PartialPixels(coverage), 0) << "shape " << i;
    EXPECT_NEAR(Sum(coverage), ShoelaceArea(shapes[i]), 1e-9) << "shape " << i;
  }
  CoverageMask frame(12, 12);
  frame.AddPolygon(shapes[2]);
  const std::vector<float> coverage = frame.Take();
  // Row 6, column 6 is at 6 * 12 + 6. Pixel (1, 1) lies under the line that joins the outer and
  // inner outlines; it is walked once each way, and the two passes must cancel exactly.
  EXPECT_EQ(coverage[6 * 12 + 6], 0.0f) << "the hole stays empty";
  EXPECT_EQ(coverage[1 * 12 + 1], 1.0f);
}

TEST(Coverage, EllipsesHaveTheirAreaAndSmoothEdges) {
  struct Case {
    double left, top, right, bottom;
  };
  const Case cases[] = {{0, 0, 200, 200}, {10.5, 20.25, 190.5, 120.75}, {0, 0, 1000, 1000},
                        {50, 50, 53, 53}};
  for (const Case& c : cases) {
    // The extra column and row keep the last pixel clear of the box even when an edge falls on a
    // whole number: for 200 the grid is 201 wide and pixel 200 must stay empty.
    const int w = static_cast<int>(std::ceil(c.right)) + 1;
    const int h = static_cast<int>(std::ceil(c.bottom)) + 1;
    CoverageMask mask(w, h);
    mask.AddEllipse(c.left, c.top, c.right, c.bottom);
    const std::vector<float> coverage = mask.Take();
    const double area = std::numbers::pi * (c.right - c.left) * (c.bottom - c.top) / 4;
    EXPECT_NEAR(Sum(coverage), area, area * 1e-4) << c.right;
    // The centre is inside, the pixel beyond the box's corner outside.
    const int cx = static_cast<int>((c.left + c.right) / 2);
    const int cy = static_cast<int>((c.top + c.bottom) / 2);
    EXPECT_EQ(coverage[cy * w + cx], 1.0f);
    EXPECT_EQ(coverage.back(), 0.0f);
    EXPECT_GT(PartialPixels(coverage), 0);
  }
}

// Only the part on the grid counts, whichever side the rest lies on.
TEST(Coverage, OutlinesBeyondTheGridCountOnlyTheirPartOnIt) {
  struct Case {
    const char* name;
    std::vector<PointF> points;
    double expected;
  };
  // Each slanted triangle has an area of 32, and a corner worth 4 * 4 / 2 = 8 lies beyond the
  // side, which leaves 24.
  const Case cases[] = {
      {"over every side", {{-5, -5}, {25, -5}, {25, 25}, {-5, 25}}, 400},
      {"left half off", {{-10, 2}, {10, 2}, {10, 6}, {-10, 6}}, 40},
      {"slanted across the left side", {{-4, 0}, {4, 0}, {4, 8}}, 24},
      {"slanted across the right side", {{16, 0}, {24, 0}, {16, 8}}, 24},
      {"wholly above", {{2, -9}, {9, -9}, {9, -1}}, 0},
  };
  for (const Case& c : cases) {
    CoverageMask mask(20, 20);
    mask.AddPolygon(c.points);
    EXPECT_NEAR(Sum(mask.Take()), c.expected, 1e-9) << c.name;
  }
}

TEST(Coverage, OverlappingOutlinesCoverAPixelOnceAndTakeStartsAfresh) {
  CoverageMask mask(10, 10);
  const std::vector<PointF> square = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
  const std::vector<PointF> shifted = {{3, 3}, {8, 3}, {8, 8}, {3, 8}};
  mask.AddPolygon(square);
  mask.AddPolygon(shifted);
  // The squares share 3 to 6 both ways, 9 pixels that would raise the sum to 50 if they counted
  // twice. The second call finds nothing because the first emptied the mask.
  EXPECT_NEAR(Sum(mask.Take()), 25 + 25 - 9, 1e-9);
  EXPECT_EQ(Sum(mask.Take()), 0.0);
}

}  // namespace
