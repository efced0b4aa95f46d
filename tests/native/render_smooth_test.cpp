// The clock drawn with smooth edges, beside the same clock drawn for a
// window region: the same picture inside, the same covered area, partly
// covered pixels only where an edge is slanted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "native/support/RenderFixture.h"
#include "render/SmoothTarget.h"

namespace {

// Text with the recording canvas's metrics (each character fontSize wide,
// a line twice that high); each character's glyph is a block in the middle
// of its cell whose left column is half covered.
class BlockText final : public TextRaster {
 public:
  int TextWidth(const CanvasFont& font, const std::wstring& text) override {
    return static_cast<int>(text.size()) * font.points;
  }
  int TextHeight(const CanvasFont& font, const std::wstring&) override { return 2 * font.points; }
  TextMask Glyphs(const CanvasFont& font, const std::wstring& text) override {
    const int cell = font.points;
    TextMask mask{TextWidth(font, text), TextHeight(font, text), {}};
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
    for (std::size_t c = 0; c < text.size(); ++c) {
      for (int y = cell / 2; y < cell * 3 / 2; ++y) {
        for (int x = 1; x < cell - 1; ++x) {
          mask.coverage[static_cast<std::size_t>(y) * mask.width + c * cell + x] = x == 1 ? 0.5f : 1.0f;
        }
      }
    }
    return mask;
  }
};

// A layered window that keeps the picture it was given, part by part.
class KeptPicture final : public LayeredWindow {
 public:
  void Show(int width, int height, const Box& box, const std::vector<Premultiplied>& pixels) override {
    if (width != width_ || height != height_) {
      width_ = width;
      height_ = height;
      picture.assign(static_cast<std::size_t>(width) * height, 0);
    }
    const int w = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y) {
      std::copy_n(pixels.begin() + static_cast<std::size_t>(y - box.top) * w, w,
                  picture.begin() + static_cast<std::size_t>(y) * width + box.left);
    }
    shown.push_back(box);
  }
  Premultiplied At(int x, int y) const { return picture[static_cast<std::size_t>(y) * width_ + x]; }
  std::vector<Premultiplied> picture;
  std::vector<Box> shown;

 private:
  int width_ = 0;
  int height_ = 0;
};

// The same clock on recording canvases (the window region's picture) and
// on smooth ones.
struct SmoothFixture {
  explicit SmoothFixture(ClockSettings look, int size = 200)
      : settings(std::move(look)), region(settings) {
    region.target.width = region.target.height = size;
    smoothTarget.SetClientSize(size, size);
  }
  void SetTime(int hour, int minute, int second) {
    region.SetTime(hour, minute, second);
    clock.now = region.clock.now;
  }
  void FullRebuild() {
    region.renderer.FullRebuild();
    smooth.FullRebuild();
  }
  int Size() const { return smoothTarget.ClientWidth(); }

  ClockSettings settings;
  RenderFixture region;
  TimeFields time;
  FixedClock clock{region.clock.now};
  LocaleData locale = JapaneseLocale();
  BlockText text;
  KeptPicture window;
  SmoothTarget smoothTarget{text, window};
  ClockRenderer smooth{settings, time, clock, locale, smoothTarget};
};

bool InsideFigure(const std::vector<Point>& points, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool InsideOval(const Point& a, const Point& b, double x, double y) {
  const double rx = (b.x - a.x) / 2.0, ry = (b.y - a.y) / 2.0;
  const double dx = (x - a.x - rx) / rx, dy = (y - a.y - ry) / ry;
  return dx * dx + dy * dy <= 1;
}

bool InsideRect(const Point& a, const Point& b, double x, double y) {
  return x >= a.x && x < b.x && y >= a.y && y < b.y;
}

bool InsideShape(const Shape& s, double x, double y) {
  switch (s.kind) {
    case Shape::Kind::Rect:
      return InsideRect(s.points[0], s.points[1], x, y);
    case Shape::Kind::Ellipse:
      return InsideOval(s.points[0], s.points[1], x, y);
    case Shape::Kind::Figure:
      return InsideFigure(s.points, x, y);
    default:
      return false;
  }
}

bool InsideCall(const DrawCall& call, double x, double y) {
  if (call.op == "Polygon") return InsideFigure(call.points, x, y);
  if (call.op == "Ellipse") return InsideOval(call.points[0], call.points[1], x, y);
  if (call.op == "Rectangle") return InsideRect(call.points[0], call.points[1], x, y);
  return false;
}

// The pixel with a margin of one pixel all round lies within.
template <typename Inside>
bool Deep(int px, int py, Inside inside) {
  for (double y : {px * 0.0 + py - 1.0, py + 2.0}) {
    for (double x : {px - 1.0, px + 2.0}) {
      if (!inside(x, y)) return false;
    }
  }
  return true;
}

// The smallest box holding the points, right and bottom included.
Box BoxOf(const std::vector<Point>& points) {
  if (points.empty()) return {0, 0, -1, -1};
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
           std::max(box.bottom, p.y)};
  }
  return box;
}

// The box of the call's points meets the pixel's neighbourhood.
bool Near(const DrawCall& call, int px, int py) {
  const Box b = BoxOf(call.points);
  return b.left <= px + 2 && b.right >= px - 1 && b.top <= py + 2 && b.bottom >= py - 1;
}

// Some of the pixel's neighbourhood (the pixel with a margin of one pixel)
// lies within the call's shape: a grid of points in it does, or a corner of
// the shape lies in it.
bool Touches(const DrawCall& call, int px, int py) {
  for (const Point& p : call.points) {
    if (p.x >= px - 1 && p.x <= px + 2 && p.y >= py - 1 && p.y <= py + 2) return true;
  }
  for (int j = 0; j <= 6; ++j) {
    for (int i = 0; i <= 6; ++i) {
      if (InsideCall(call, px - 1 + i * 0.5, py - 1 + j * 0.5)) return true;
    }
  }
  return false;
}

Color ColorOf(Premultiplied p) {
  return MakeColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

struct Look {
  const char* name;
  bool disc;
  int hour, minute, second;
};

const Look kLooks[] = {
    {"10:08:15", false, 10, 8, 15},
    {"3:00:00 on the disc", true, 3, 0, 0},
    {"7:41:37", false, 7, 41, 37},
    {"12:30:45 on the disc", true, 12, 30, 45},
};

ClockSettings ShapesOnly(bool disc) {
  ClockSettings s = DefaultClockSettings();
  s.DateVisible = s.ZikanVisible = false;
  s.BackColorEnabled = disc;
  return s;
}

// Where a pixel lies well inside the window region and well inside the
// last shape drawn over it, the region mode shows that shape's brush; the
// smooth picture shows the same colour, fully opaque.
TEST(RenderSmooth, InsidePixelsEqualTheRegionModesPixels) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    SmoothFixture f(ShapesOnly(look.disc));
    f.SetTime(look.hour, look.minute, look.second);
    f.FullRebuild();
    const auto& region = f.region.target.regions.ShapesOf(f.region.renderer.WindowRgn);
    const auto& calls = f.region.target.screen.Content();
    int compared = 0;
    for (int py = 0; py < f.Size(); ++py) {
      for (int px = 0; px < f.Size(); ++px) {
        const bool inRegion = std::any_of(region.begin(), region.end(), [&](const Shape& s) {
          return Deep(px, py, [&](double x, double y) { return InsideShape(s, x, y); });
        });
        if (!inRegion) continue;
        // The last call that covers the pixel's neighbourhood; calls after it
        // must not touch the pixel at all.
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
          if (!Near(*call, px, py)) continue;
          const auto inside = [&](double x, double y) { return InsideCall(*call, x, y); };
          if (Deep(px, py, inside)) {
            ++compared;
            const Premultiplied shown = f.window.At(px, py);
            ASSERT_EQ(shown >> 24, 255u) << px << "," << py;
            ASSERT_EQ(ColorOf(shown), call->state.brushColor) << px << "," << py << " " << call->op;
            break;
          }
          if (Touches(*call, px, py)) break;
        }
      }
    }
    EXPECT_GT(compared, 100);
  }
}

// The region mode's area counts the pixels whose centre lies in the region;
// the smooth picture's adds up its alpha.
TEST(RenderSmooth, CoveredAreaMatchesTheRegionModeWithinAFewPercent) {
  for (int size : {200, 600}) {
    for (const Look& look : kLooks) {
      SCOPED_TRACE(std::string(look.name) + " at " + std::to_string(size));
      SmoothFixture f(ShapesOnly(look.disc), size);
      f.SetTime(look.hour, look.minute, look.second);
      f.FullRebuild();
      const auto& region = f.region.target.regions.ShapesOf(f.region.renderer.WindowRgn);
      std::vector<Box> boxes;
      for (const Shape& s : region) boxes.push_back(BoxOf(s.points));
      double regionArea = 0;
      double smoothArea = 0;
      for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
          for (std::size_t i = 0; i < region.size(); ++i) {
            const Box& b = boxes[i];
            if (px < b.left || px > b.right || py < b.top || py > b.bottom) continue;
            if (InsideShape(region[i], px + 0.5, py + 0.5)) {
              ++regionArea;
              break;
            }
          }
          smoothArea += (f.window.At(px, py) >> 24) / 255.0;
        }
      }
      ASSERT_GT(regionArea, 0);
      EXPECT_NEAR(smoothArea / regionArea, 1.0, 0.03);
    }
  }
}

int PartialPixels(const KeptPicture& window) {
  return static_cast<int>(std::count_if(window.picture.begin(), window.picture.end(), [](Premultiplied p) {
    return (p >> 24) != 0 && (p >> 24) != 255;
  }));
}

TEST(RenderSmooth, OnlySlantedEdgesArePartlyCovered) {
  // The dot ring lies on whole pixels: no pixel is partly covered.
  ClockSettings dots = NothingVisible();
  dots.RinkakuVisible = true;
  SmoothFixture ring(dots);
  ring.FullRebuild();
  EXPECT_EQ(PartialPixels(ring.window), 0);
  EXPECT_GT(std::count(ring.smoothTarget.Shape().begin(), ring.smoothTarget.Shape().end(), 1.0f), 60 * 9);

  // Hands at 10:08 are slanted: their edges are.
  ClockSettings hands = NothingVisible();
  hands.SmallVisible = hands.LargeVisible = true;
  SmoothFixture slanted(hands);
  slanted.SetTime(10, 8, 0);
  slanted.FullRebuild();
  EXPECT_GT(PartialPixels(slanted.window), 100);

  // So are the disc's and an alarm marker's.
  ClockSettings disc = NothingVisible();
  disc.BackColorEnabled = true;
  SmoothFixture round(disc);
  round.FullRebuild();
  EXPECT_GT(PartialPixels(round.window), 200);
}

TEST(RenderSmooth, WhereNothingIsDrawnAlphaIsZero) {
  SmoothFixture f(DefaultClockSettings());
  f.FullRebuild();
  EXPECT_EQ(f.window.At(0, 0), 0u);
  EXPECT_EQ(f.window.At(199, 199), 0u);
  EXPECT_EQ(f.window.At(100, 60) >> 24, 0u) << "between the hands and the dots";

  SmoothFixture empty(NothingVisible());
  empty.time.Sec = 0;
  empty.FullRebuild();
  EXPECT_TRUE(std::all_of(empty.window.picture.begin(), empty.window.picture.end(),
                          [](Premultiplied p) { return p == 0; }))
      << "not even the second marker shows";
}

// With a clear date the glyphs alone make the window's shape: the text box
// around them stays transparent, their inside shows the date colour, their
// half-covered column is half transparent.
TEST(RenderSmooth, TextJoinsTheShapeByItsGlyphs) {
  ClockSettings s = NothingVisible();
  s.DateVisible = true;
  s.DateClear = true;
  s.DateFontColor = 0x0000FF;
  SmoothFixture f(s);
  f.FullRebuild();
  const auto dates = RenderFixture::Only(f.region.target.face.Content(), "TextOut");
  ASSERT_EQ(dates.size(), 2u);
  const Point origin = dates[0].points[0];
  const int cell = dates[0].state.fontSize;
  EXPECT_EQ(f.window.At(origin.x, origin.y), 0u);
  EXPECT_EQ(f.window.At(origin.x + 3, origin.y + cell), 0xFFFF0000u);
  EXPECT_EQ(f.window.At(origin.x + 1, origin.y + cell) >> 24, 128u);
}

// Second only changes the marker's old and new boxes and shows only those;
// the window's picture is then the one a full redraw shows.
TEST(RenderSmooth, SecondOnlyShowsTheMarkersBoxesAlone) {
  SmoothFixture f(DefaultClockSettings());
  f.SetTime(10, 8, 14);
  f.FullRebuild();
  f.window.shown.clear();
  f.time.Sec = 15;
  f.smooth.SecondOnly();
  ASSERT_EQ(f.window.shown.size(), 1u);
  const Box box = f.window.shown[0];
  EXPECT_LT((box.right - box.left) * (box.bottom - box.top), 20 * 20) << BoxText(box);
  const std::vector<Premultiplied> whole =
      ComposeSmooth(f.smoothTarget.screen, f.smoothTarget.Shape(), 200, {0, 0, 200, 200});
  EXPECT_EQ(f.window.picture, whole);
}

// A hands rebuild shows only the part that changed, the hands' old and new
// places; the window's picture is then the one a whole redraw shows. A
// picture asked for whole is shown whole.
TEST(RenderSmooth, HandsRebuildShowsOnlyWhatChanged) {
  SmoothFixture f(DefaultClockSettings());
  f.SetTime(10, 8, 59);
  f.FullRebuild();
  f.window.shown.clear();
  f.SetTime(10, 9, 0);
  f.smooth.HandsRebuild();
  ASSERT_EQ(f.window.shown.size(), 1u);
  const Box box = f.window.shown[0];
  EXPECT_LT((box.right - box.left) * (box.bottom - box.top), 200 * 200 / 2) << BoxText(box);
  const std::vector<Premultiplied> whole =
      ComposeSmooth(f.smoothTarget.screen, f.smoothTarget.Shape(), 200, {0, 0, 200, 200});
  EXPECT_EQ(f.window.picture, whole);

  f.window.shown.clear();
  f.smoothTarget.ShowWhole();
  f.smoothTarget.PaintScreen();
  ASSERT_EQ(f.window.shown.size(), 1u);
  EXPECT_EQ(BoxText(f.window.shown[0]), BoxText({0, 0, 200, 200}));
}

TEST(RenderSmooth, RebuildsKeepJustTheDialAndHandsRegions) {
  SmoothFixture f(DefaultClockSettings());
  f.FullRebuild();
  f.smooth.HandsRebuild();
  f.FullRebuild();
  EXPECT_EQ(f.smoothTarget.regions.Live(), 2);
}

}  // namespace
