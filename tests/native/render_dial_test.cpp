// The dial layer: geometry, date, numerals, alarm markers, the dot ring,
// the pen each step inherits, and what joins the dial's region.
//
// The recording canvases measure text simply: every character is as wide as
// the font size in points, a line twice as high.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "native/support/RenderFixture.h"

namespace {

using Pts = std::vector<Point>;

// Starts from settings that show nothing, so a test sees just the drawing it turns on. The
// parameter is a plain function pointer: a lambda passed here cannot capture, so values from a
// test case are set on f.settings afterwards, before DrawDial.
ClockSettings Only(void (*enable)(ClockSettings&)) {
  ClockSettings s = NothingVisible();
  enable(s);
  return s;
}

// ---- Geometry and numbers

TEST(RenderNumbers, AngleStepIs314Over30AsAFloat) {
  // Widening the float makes the comparison exact. Sixty such steps come to 6.28, a little short
  // of a full turn, and that shortfall moves some truncated coordinates below by one pixel.
  EXPECT_EQ(static_cast<double>(AngleStep), 0.10466666519641876);
}

TEST(RenderNumbers, ExtendedPrecisionPutsTheFirstDateLineAt59) {
  // In doubles 0.2 * 200 rounds to 40 exactly and the line would be at 60.
  EXPECT_EQ(Trunc(100 - Ext{0.2} * 200), 59);
  // The fraction is dropped toward zero, so -74.5 does not become -75. Not-a-number gives 0 and a
  // value too large for 32 bits gives the largest one, where a plain cast would be undefined.
  EXPECT_EQ(Trunc(-74.5L), -74);
  EXPECT_EQ(Trunc(std::numeric_limits<Ext>::quiet_NaN()), 0);
  EXPECT_EQ(Trunc(1e30L), std::numeric_limits<int32_t>::max());
}

// In these cases each step of k takes 14 from a channel of 128 and 28 from one of 255, while an
// empty channel stays 0. Three steps bring 255 to 171, or 0xAB, the same shade DotShade gives.
TEST(RenderNumbers, Shades) {
  EXPECT_EQ(DotShade(0x00FF00), 0x00AB00u);
  EXPECT_EQ(DotShade(0x00FFFF), 0x00ABABu);
  const Color hour[] = {0x008000, 0x007200, 0x006400, 0x005600};
  const Color minute[] = {0xFFFF00, 0xE3E300, 0xC7C700, 0xABAB00};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(HandShade(0x008000, k), hour[k]) << k;
    EXPECT_EQ(HandShade(0xFFFF00, k), minute[k]) << k;
  }
  // The top byte never survives.
  EXPECT_EQ(HandShade(0xFF000000, 0), 0u);
}

struct GeometryCase {
  int width, height;
  float dotRadiusW, dotRadiusH, numeralRadius, largeHalf, smallHalf;
};

// Both rows fit the same shares: the two dot radii are 0.45 of the width and of the height, while
// the numeral radius, 0.4, and the half dots, 0.015 and 0.0075, go by the width. For 150 that is
// 60, 2.25 and 1.125.
const GeometryCase kGeometryCases[] = {
    {200, 200, 90, 90, 80, 3, 1.5},
    // Non-square: the ring's horizontal radius follows the height.
    {150, 300, 67.5, 135, 60, 2.25, 1.125},
};

class GeometryTest : public testing::TestWithParam<GeometryCase> {};

// DrawDial reads the size from the target, so the test sets it there before the call. The same
// call sizes the face layer.
TEST_P(GeometryTest, FromTheClientSize) {
  const GeometryCase& c = GetParam();
  RenderFixture f;
  f.target.width = c.width;
  f.target.height = c.height;
  f.renderer.DrawDial();
  EXPECT_EQ(f.renderer.ClockWidth, c.width);
  EXPECT_EQ(f.renderer.ClockHeight, c.height);
  EXPECT_FLOAT_EQ(f.renderer.DotRadiusW, c.dotRadiusW);
  EXPECT_FLOAT_EQ(f.renderer.DotRadiusH, c.dotRadiusH);
  EXPECT_FLOAT_EQ(f.renderer.NumeralRadius, c.numeralRadius);
  EXPECT_FLOAT_EQ(f.renderer.LargeDotHalf, c.largeHalf);
  EXPECT_FLOAT_EQ(f.renderer.SmallDotHalf, c.smallHalf);
  EXPECT_EQ(f.target.face.Width(), c.width);
  EXPECT_EQ(f.target.face.Height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Render, GeometryTest, testing::ValuesIn(kGeometryCases));

TEST(RenderDial, NothingVisibleGivesAWhiteLayerAndAnEmptyRegion) {
  RenderFixture f(NothingVisible());
  f.renderer.DrawDial();
  EXPECT_TRUE(f.target.regions.IsEmpty(f.renderer.FaceRgn));
  const auto& face = f.target.face.Content();
  ASSERT_EQ(face.size(), 1u);
  EXPECT_EQ(face[0].op, "Rectangle");
  EXPECT_EQ(face[0].points, (Pts{{0, 0}, {200, 200}}));
  EXPECT_EQ(face[0].state.brushColor, 0xFFFFFFu);
  EXPECT_EQ(face[0].state.brushStyle, BrushStyle::Solid);
  EXPECT_EQ(f.target.path.Calls().size(), 0u);
}

TEST(RenderDial, BackgroundDiscJoinsTheRegionWhole) {
  RenderFixture f(Only([](ClockSettings& s) { s.BackColorEnabled = true; s.BackColor = 0x332211; }));
  f.renderer.DrawDial();
  EXPECT_EQ(f.target.regions.ShapesOf(f.renderer.FaceRgn),
            (std::vector<Shape>{{Shape::Kind::Ellipse, {{0, 0}, {200, 200}}, {}}}));
  const DrawCall& disc = f.target.face.Content().back();
  EXPECT_EQ(disc.op, "Ellipse");
  EXPECT_EQ(disc.points, (Pts{{0, 0}, {200, 200}}));
  EXPECT_EQ(disc.state.penColor, 0x332211u);
  EXPECT_EQ(disc.state.brushColor, 0x332211u);
}

// ---- Date

struct DateCase {
  const char* name;
  int width, height;
  bool dateClear, disc;
  int fontSize;
  // At 18 points "12/15" is 5 * 18 = 90 wide and starts at 100 - 45 = 55; the weekday's three
  // characters start at 100 - 27 = 73. Odd widths halve downward: 5 * 13 = 65 counts as 32, so 75
  // - 32 = 43.
  std::array<Point, 2> origins;  // of the two lines
};

// Each line is centred on cx; its top is 0.2 x H above the centre or
// 0.1 x H below it, computed in extended precision: 59, not 60, for H = 200.
const DateCase kDateCases[] = {
    {"Glyphs", 200, 200, true, false, 18, {{{55, 59}, {73, 120}}}},
    {"Boxes", 200, 200, false, false, 18, {{{55, 59}, {73, 120}}}},
    {"OnTheDisc", 200, 200, true, true, 18, {{{55, 59}, {73, 120}}}},
    {"TallClient", 150, 300, true, false, 13, {{{43, 14}, {56, 105}}}},
};

class DateTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateTest, TwoCentredLines) {
  const DateCase& c = GetParam();
  RenderFixture f(Only([](ClockSettings& s) { s.DateVisible = true; }));
  f.settings.DateClear = c.dateClear;
  f.settings.BackColorEnabled = c.disc;
  f.settings.DateFontName = "Date";
  f.settings.DateFontColor = 0x00C0FF;
  f.target.width = c.width;
  f.target.height = c.height;
  f.renderer.DrawDial();

  const std::wstring texts[] = {L"12/15", L"火曜日"};
  const auto onPath = RenderFixture::Only(f.target.path.Calls(), "TextOut");
  const auto onLayer = RenderFixture::Only(f.target.face.Content(), "TextOut");
  ASSERT_EQ(onPath.size(), 2u);
  ASSERT_EQ(onLayer.size(), 2u);
  std::vector<Shape> region;
  if (c.disc) region.push_back({Shape::Kind::Ellipse, {{0, 0}, {c.width, c.height}}, {}});
  for (int line = 0; line < 2; ++line) {
    SCOPED_TRACE(line);
    // Both canvases must get the same text, place and font: one supplies the outline that joins
    // the window's shape, the other the pixels seen through it, and a difference would clip the
    // text.
    for (const DrawCall* call : {&onPath[line], &onLayer[line]}) {
      EXPECT_EQ(call->text, texts[line]);
      EXPECT_EQ(call->points, Pts{c.origins[line]});
      EXPECT_EQ(call->state.fontName, "Date");
      EXPECT_EQ(call->state.fontSize, c.fontSize);
      EXPECT_EQ(call->state.fontColor, 0x00C0FFu);
      EXPECT_EQ(call->state.brushColor, 0x00C0FFu);
    }
    // On the layer a solid brush paints the text box in the date colour,
    // except over the disc.
    EXPECT_EQ(onLayer[line].state.brushStyle, c.disc ? BrushStyle::Clear : BrushStyle::Solid);
    EXPECT_EQ(onLayer[line].state.penColor, 0x00C0FFu);
    // Into the window's shape go the glyphs, with the whole box unless
    // DateClear.
    const Point origin = c.origins[line];
    const int width = static_cast<int>(texts[line].size()) * c.fontSize;
    // The shapes are compared in order, so a box must come before its glyphs. For the first line
    // at 18 points it runs from {55, 59} to {145, 95}.
    if (!c.dateClear)
      region.push_back({Shape::Kind::TextBox, {origin, {origin.x + width, origin.y + 2 * c.fontSize}}, texts[line]});
    region.push_back({Shape::Kind::Glyphs, {origin}, texts[line]});
  }
  EXPECT_EQ(f.target.regions.ShapesOf(f.renderer.FaceRgn), region);
}

INSTANTIATE_TEST_SUITE_P(Render, DateTest, testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderDial, DateFollowsTheLocale) {
  RenderFixture f(Only([](ClockSettings& s) { s.DateVisible = true; }));
  // The locale is replaced after the fixture is built, so DrawDial must look it up when it draws.
  f.locale = EnglishLocale();
  f.renderer.DrawDial();
  const auto lines = RenderFixture::Only(f.target.face.Content(), "TextOut");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, L"12/15");
  EXPECT_EQ(lines[1].text, L"Tuesday");
}

// ---- Numerals

TEST(RenderDial, NumeralsAroundTheCentreDarkeningClockwise) {
  RenderFixture f(Only([](ClockSettings& s) { s.ZikanVisible = true; }));
  f.settings.TimeFontName = "Time";
  f.renderer.DrawDial();

  const auto onPath = RenderFixture::Only(f.target.path.Calls(), "TextOut");
  const auto onLayer = RenderFixture::Only(f.target.face.Content(), "TextOut");
  ASSERT_EQ(onPath.size(), 12u);
  ASSERT_EQ(onLayer.size(), 12u);
  // 30-point text (12 x 200 / 80) centred at radius 80: "3" right of the
  // centre, "12" above it (its box reaches past the top edge).
  struct Placed {
    int numeral;
    Point origin;
  };
  // A box is 30 wide per digit and 60 high, so "3" starts at 100 + 80 - 15 = 165 across and 100 -
  // 30 = 70 down. The corner of "12" comes just under 70 across and just over -10 down, which
  // truncate to 69 and -9.
  const Placed placed[] = {{3, {165, 70}}, {6, {85, 149}}, {9, {5, 70}}, {12, {69, -9}}};
  for (const Placed& p : placed) {
    EXPECT_EQ(onPath[p.numeral - 1].points, Pts{p.origin}) << p.numeral;
    EXPECT_EQ(onLayer[p.numeral - 1].points, Pts{p.origin}) << p.numeral;
  }
  // One above the largest red, so the first comparison can pass. Each hour takes 8 from 255, which
  // gives 247 for 1 and 255 - 96 = 159 for 12.
  int previousRed = 256;
  for (int l = 1; l <= 12; ++l) {
    const DrawCall& numeral = onLayer[l - 1];
    SCOPED_TRACE(l);
    EXPECT_EQ(numeral.text, std::to_wstring(l));
    EXPECT_EQ(numeral.state.fontName, "Time");
    EXPECT_EQ(numeral.state.fontSize, 30);
    EXPECT_EQ(numeral.state.brushStyle, BrushStyle::Solid);
    EXPECT_LT(RedOf(numeral.state.fontColor), previousRed);
    previousRed = RedOf(numeral.state.fontColor);
    // The layer paints a box behind each numeral while the path canvas draws clear, so the boxes
    // stay out of the window's shape.
    EXPECT_EQ(onPath[l - 1].state.brushStyle, BrushStyle::Clear);
  }
  EXPECT_EQ(onLayer[0].state.fontColor, MakeColor(247, 0, 0));
  EXPECT_EQ(onLayer[11].state.fontColor, MakeColor(159, 0, 0));
  // Only the glyphs join the shape.
  const auto& region = f.target.regions.ShapesOf(f.renderer.FaceRgn);
  ASSERT_EQ(region.size(), 12u);
  for (const Shape& shape : region) EXPECT_EQ(shape.kind, Shape::Kind::Glyphs);
}

TEST(RenderDial, NumeralBoxesDarkenTheirBlueMoreSlowly) {
  // A channel loses 8 per hour, but the box's blue, the highest of the three bytes, loses 5: 255 -
  // 12 * 8 = 159 is 0x9F and 255 - 12 * 5 = 195 is 0xC3.
  EXPECT_EQ(NumeralTextColor(0xFFFFFF, 12), 0x9F9F9Fu);
  EXPECT_EQ(NumeralBackColor(0xFFFFFF, 12), 0xC39F9Fu);
  EXPECT_EQ(NumeralBackColor(0x0000FF, 1), 0x0000F7u);
}

TEST(RenderDial, NumeralsOnTheDiscHaveNoBox) {
  RenderFixture f(Only([](ClockSettings& s) { s.ZikanVisible = s.BackColorEnabled = true; }));
  f.renderer.DrawDial();
  for (const DrawCall& numeral : RenderFixture::Only(f.target.face.Content(), "TextOut"))
    EXPECT_EQ(numeral.state.brushStyle, BrushStyle::Clear);
}

// ---- Alarm markers

TEST(RenderDial, AlarmMarkerPointsWhereTheHourHandWillStand) {
  // Drawing a marker overwrites the shared time with the alarm's, so code that runs after DrawDial
  // cannot count on finding the current time there.
  RenderFixture f(NothingVisible());
  f.settings.AlarmEnable[1] = true;
  f.settings.AlarmTime[1] = EncodeTime(9, 30, 15, 0);
  f.renderer.DrawDial();

  // From the centre to the left edge, 2.5 steps on from 9 o'clock toward 10.
  const Pts marker = {{100, 100}, {100, 98}, {3, 74}, {99, 101}};
  const DrawCall& drawn = f.target.face.Content().back();
  EXPECT_EQ(drawn.op, "Polygon");
  EXPECT_EQ(drawn.points, marker);
  EXPECT_EQ(drawn.state.penColor, 0x000000u);
  EXPECT_EQ(drawn.state.brushColor, 0x0000FFu);
  EXPECT_EQ(f.target.regions.ShapesOf(f.renderer.FaceRgn),
            (std::vector<Shape>{{Shape::Kind::Figure, marker, {}}}));
  // The alarm's time was decoded into the shared time fields.
  EXPECT_EQ(f.time.Hour, 9);
  EXPECT_EQ(f.time.Min, 30);
  EXPECT_EQ(f.time.Sec, 15);
  // Counted clockwise from 3 o'clock, 9 o'clock is 30 steps and half an hour adds 2.5; the 15
  // seconds add nothing. At that angle a tip 100 from the centre lies at about 3.4 across and 74.3
  // down, hence the marker's {3, 74}.
  EXPECT_FLOAT_EQ(f.renderer.HourAngle, 32.5f * AngleStep);
}

TEST(RenderDial, FiveAlarmsAtOneTimeDrawFiveMarkersOnTopOfEachOther) {
  RenderFixture f(NothingVisible());
  for (int i = 0; i < 5; ++i) {
    f.settings.AlarmEnable[i] = true;
    f.settings.AlarmTime[i] = EncodeTime(9, 30, 0, 0);
  }
  f.renderer.DrawDial();
  const auto markers = RenderFixture::Only(f.target.face.Content(), "Polygon");
  ASSERT_EQ(markers.size(), 5u);
  for (const DrawCall& marker : markers) EXPECT_EQ(marker.points, markers[0].points);
}

// ---- Dot ring

TEST(RenderDial, DotRingOf60ShadedSquares) {
  RenderFixture f(Only([](ClockSettings& s) { s.RinkakuVisible = true; }));
  f.renderer.DrawDial();
  const auto polygons = RenderFixture::Only(f.target.face.Content(), "Polygon");
  // Each dot draws a square and then a triangle over its upper left, so dot n owns polygons 2n and
  // 2n + 1: dot 5 starts at 10, dot 15 at 30. The triangle adds nothing to the region, hence 60
  // shapes.
  ASSERT_EQ(polygons.size(), 120u);
  EXPECT_EQ(f.target.regions.ShapesOf(f.renderer.FaceRgn).size(), 60u);

  // Dot 0, large, at 9 o'clock: x from 100 - 90 - 3 to 100 - 90 + 3, lime
  // with its upper-left half in 0x00AB00.
  EXPECT_EQ(polygons[0].points, (Pts{{7, 97}, {13, 97}, {13, 103}, {7, 103}}));
  EXPECT_EQ(polygons[0].state.brushColor, 0x00FF00u);
  EXPECT_EQ(polygons[1].points, (Pts{{7, 97}, {13, 97}, {7, 103}}));
  EXPECT_EQ(polygons[1].state.brushColor, 0x00AB00u);
  EXPECT_EQ(polygons[1].state.penColor, 0x00AB00u);
  // Dot 1, small, yellow, outlined in the shade of the large dot before it.
  EXPECT_EQ(polygons[2].points, (Pts{{8, 89}, {11, 89}, {11, 92}, {8, 92}}));
  EXPECT_EQ(polygons[2].state.brushColor, 0x00FFFFu);
  EXPECT_EQ(polygons[2].state.penColor, 0x00AB00u);
  EXPECT_EQ(polygons[3].state.brushColor, 0x00ABABu);
  // Dot 5, large, outlined in the small dots' shade; dot 15 at 12 o'clock.
  EXPECT_EQ(polygons[10].state.penColor, 0x00ABABu);
  EXPECT_EQ(polygons[10].state.brushColor, 0x00FF00u);
  // Fifteen steps are 1.57, just short of a quarter turn, which puts the centre at 99.93 across.
  // The sides at 96.93 and 102.93 truncate to 96 and 102, not 97 and 103.
  EXPECT_EQ(polygons[30].points, (Pts{{96, 7}, {102, 7}, {102, 13}, {96, 13}}));
  // Each square's outline joins the shape.
  EXPECT_EQ(f.target.regions.ShapesOf(f.renderer.FaceRgn)[0],
            (Shape{Shape::Kind::Figure, polygons[0].points, {}}));
}

// Dot 0 is outlined with the pen the step before it left on the layer.
struct PenCase {
  const char* name;
  bool disc, date, numerals, alarm;
  int rebuilds;
  Color pen;
};

// The disc, the date and the alarm markers are drawn in that order before the dots, and the last
// of them to set a pen decides. The numerals set none: with the date off, the disc's colour still
// reaches the first dot.
const PenCase kPenCases[] = {
    {"AlarmMarkerLeavesBlack", true, true, true, true, 1, 0x000000},
    {"DateLeavesItsColour", true, true, true, false, 1, 0xFF0000},
    {"DiscLeavesItsColour", true, false, true, false, 1, 0x112233},
    {"FreshLayerHasABlackPen", false, false, true, false, 1, 0x000000},
    // The previous rebuild's last dot set the small dots' shade.
    {"PreviousRebuildLeftTheShade", false, false, true, false, 2, 0x00ABAB},
    {"AlarmOnTheSecondRebuild", false, false, false, true, 2, 0x000000},
};

class DotPenTest : public testing::TestWithParam<PenCase> {};

TEST_P(DotPenTest, FirstDotInheritsThePen) {
  const PenCase& c = GetParam();
  RenderFixture f(Only([](ClockSettings& s) { s.RinkakuVisible = true; }));
  f.settings.BackColorEnabled = c.disc;
  f.settings.BackColor = 0x112233;
  f.settings.DateVisible = c.date;
  f.settings.ZikanVisible = c.numerals;
  f.settings.AlarmEnable[4] = c.alarm;
  for (int i = 0; i < c.rebuilds; ++i) f.renderer.FullRebuild();

  const auto& face = f.target.face.Content();
  // Four points and the place {7, 97} tell dot 0's square from its three-point shade and from the
  // other dots. The first match is taken, so after two rebuilds the test needs Content to hold
  // just the latest drawings.
  const auto dot0 = std::find_if(face.begin(), face.end(), [](const DrawCall& call) {
    return call.op == "Polygon" && call.state.brushColor == 0x00FF00 && call.points.size() == 4 &&
           call.points[0] == Point{7, 97};
  });
  ASSERT_NE(dot0, face.end());
  EXPECT_EQ(dot0->state.penColor, c.pen);
}

INSTANTIATE_TEST_SUITE_P(Render, DotPenTest, testing::ValuesIn(kPenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Order of the calls

TEST(RenderDial, CallOrderOfOneDialRebuild) {
  RenderFixture f(Only([](ClockSettings& s) {
    s.BackColorEnabled = s.DateVisible = s.RinkakuVisible = true;
    s.AlarmEnable[0] = true;
  }));
  f.settings.DateFontName = "Date";
  f.renderer.DrawDial();

  // The canvases and the regions write to one log, so the order between them is checked too.
  // Region 1 is the face's; each later one is combined into it and deleted at once, so no handle
  // is left over. No pen is set before dot 0's first polygon, which is how it inherits one.
  const std::vector<std::string> expected = {
      "rgn.CreateRectRgn 1",
      "face.SetSize 200 200",
      "face.SetBrushColor ffffff",
      "face.SetBrushStyle solid",
      "face.Rectangle",
      // Disc
      "rgn.CreateEllipticRgn 2",
      "rgn.Combine 1 2",
      "rgn.Delete 2",
      "face.SetPenColor 00ff00",
      "face.SetBrushColor 00ff00",
      "face.Ellipse",
      // Date
      "path.SetFontName Date",
      "path.SetFontSize 18",
      "face.SetFontName Date",
      "face.SetFontSize 18",
      "path.SetBrushColor ff0000",
      "face.SetBrushColor ff0000",
      "path.SetFontColor ff0000",
      "face.SetFontColor ff0000",
      "face.SetPenColor ff0000",
      "path.SetBrushStyle clear",
      "face.SetBrushStyle clear",
      "path.BeginPath",
      "path.TextOut",
      "face.TextOut",
      "path.EndPath",
      "path.PathToRegion 3",
      "rgn.Combine 1 3",
      "rgn.Delete 3",
      "path.BeginPath",
      "path.TextOut",
      "face.TextOut",
      "path.EndPath",
      "path.PathToRegion 4",
      "rgn.Combine 1 4",
      "rgn.Delete 4",
      // Alarm marker
      "path.BeginPath",
      "path.Polyline",
      "face.SetPenColor 000000",
      "face.SetBrushColor 0000ff",
      "face.SetBrushStyle solid",
      "face.Polygon",
      "path.EndPath",
      "path.PathToRegion 5",
      "rgn.Combine 1 5",
      "rgn.Delete 5",
      // Dot 0
      "face.SetBrushStyle solid",
      "path.BeginPath",
      "path.Polyline",
      "path.EndPath",
      "path.PathToRegion 6",
      "face.SetBrushColor 00ff00",
      "face.Polygon",
      "face.SetPenColor 00ab00",
      "face.SetBrushColor 00ab00",
      "face.Polygon",
      "rgn.Combine 1 6",
      "rgn.Delete 6",
      // Dot 1
      "path.BeginPath",
  };
  const auto& log = f.target.log.lines;
  // Stops the test before begin() + expected.size() could run past the log's end. The compared
  // stretch ends at dot 1's BeginPath, which shows that the solid brush style is set once before
  // the ring and not again for the next dot.
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
  EXPECT_EQ(f.target.path.strayDrawings, 0);
  EXPECT_TRUE(f.target.regions.Errors().empty());
}

}  // namespace
