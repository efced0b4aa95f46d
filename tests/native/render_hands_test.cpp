// The hands layer and the second marker: kite corners, shadows, facet
// shades, and the marker square, to the pixel.
#include <gtest/gtest.h>

#include <array>

#include "native/support/RenderFixture.h"

namespace {

using Kite = std::array<Point, 4>;

std::vector<Point> Pts(const Kite& kite) { return {kite.begin(), kite.end()}; }

constexpr Color kShadow = 0x404040;

struct HandCase {
  const char* name;
  int width, height;
  int hour, minute;
  bool hourHand;  // the hour hand alone, else the minute hand alone
  int tailPercent;
  Kite shadow;
  Kite kite;
  std::array<Color, 4> facets;  // F1 (C, P1, P0), F2 (P1, P2, C), F3 (P3, P2, C), F4 (P0, C, P3)
};

// Hour hand 0.35 long, 0.05 wide; minute hand 0.5 long, 0.03 wide. Shades
// of the hour hand 0x008000: 008000 007200 006400 005600; of the minute
// hand 0xFFFF00: FFFF00 E3E300 C7C700 ABAB00.
const HandCase kHandCases[] = {
    {"HourHandAtThree", 200, 200, 3, 0, true, 30,
     {{{78, 98}, {99, 108}, {168, 98}, {99, 89}}},
     {{{79, 99}, {100, 109}, {169, 99}, {100, 90}}},
     {0x007200, 0x008000, 0x006400, 0x005600}},
    {"MinuteHandAtZero", 200, 200, 10, 0, false, 30,
     {{{98, 128}, {104, 98}, {99, 0}, {93, 98}}},
     {{{99, 129}, {105, 99}, {100, 1}, {94, 99}}},
     {0xFFFF00, 0xE3E300, 0xABAB00, 0xC7C700}},
    // No tail: the hand is a triangle from the centre.
    {"TailOfZeroPercent", 200, 200, 3, 0, true, 0,
     {{{98, 98}, {99, 108}, {168, 98}, {99, 89}}},
     {{{99, 99}, {100, 109}, {169, 99}, {100, 90}}},
     {0x007200, 0x008000, 0x006400, 0x005600}},
    // 12:30 and 0:30 point the same way, up to the 0.0032 by which 60 steps
    // miss a full turn, with the shades of F2 and F4 swapped.
    {"HourHandAtHalfPastTwelve", 200, 200, 12, 30, true, 30,
     {{{93, 119}, {108, 101}, {116, 31}, {89, 96}}},
     {{{94, 120}, {109, 102}, {117, 32}, {90, 97}}},
     {0x008000, 0x006400, 0x005600, 0x007200}},
    {"HourHandAtHalfPastZero", 200, 200, 0, 30, true, 30,
     {{{93, 119}, {108, 101}, {117, 31}, {89, 96}}},
     {{{94, 120}, {109, 102}, {118, 32}, {90, 97}}},
     {0x008000, 0x007200, 0x005600, 0x006400}},
    // 21:45 is hour sector 9.
    {"HourHandAtQuarterToTen", 200, 200, 21, 45, true, 30,
     {{{118, 106}, {102, 89}, {34, 72}, {95, 108}}},
     {{{119, 107}, {103, 90}, {35, 73}, {96, 109}}},
     {0x006400, 0x005600, 0x007200, 0x008000}},
    // Non-square client: the centre is (75, 75), x scales with 150 and y
    // with 300, and the tip above the window truncates toward zero.
    {"MinuteHandOnTallClient", 150, 300, 10, 0, false, 30,
     {{{74, 118}, {78, 73}, {74, -76}, {69, 73}}},
     {{{74, 119}, {78, 74}, {74, -74}, {69, 74}}},
     {0xFFFF00, 0xE3E300, 0xABAB00, 0xC7C700}},
};

class HandTest : public testing::TestWithParam<HandCase> {};

TEST_P(HandTest, KiteShadowAndFacets) {
  const HandCase& c = GetParam();
  RenderFixture f;
  f.settings.KageColor = kShadow;
  f.settings.SmallVisible = c.hourHand;
  f.settings.LargeVisible = !c.hourHand;
  (c.hourHand ? f.settings.SmallBackLength : f.settings.LargeBackLength) = c.tailPercent;
  f.target.width = c.width;
  f.target.height = c.height;
  f.SetTime(c.hour, c.minute);
  f.renderer.DrawDial();
  const size_t dialCalls = f.target.face.Content().size();
  f.renderer.DrawHands();

  // Both kites are outlined on the window canvas and make up HandsRgn.
  const auto outlines = RenderFixture::Only(f.target.path.Calls(), "Polyline");
  ASSERT_GE(outlines.size(), 2u);
  EXPECT_EQ(outlines[outlines.size() - 2].points, Pts(c.shadow));
  EXPECT_EQ(outlines.back().points, Pts(c.kite));
  const std::vector<Shape> expectedRegion = {{Shape::Kind::Figure, Pts(c.shadow), {}},
                                             {Shape::Kind::Figure, Pts(c.kite), {}}};
  EXPECT_EQ(f.target.regions.ShapesOf(f.renderer.HandsRgn), expectedRegion);

  // On the layer, over the dial: the shadow, then four triangles around
  // the centre, each outlined and filled in its shade.
  const auto& layer = f.target.hands.Content();
  ASSERT_EQ(layer.size(), dialCalls + 5);
  const DrawCall& shadow = layer[dialCalls];
  EXPECT_EQ(shadow.points, Pts(c.shadow));
  EXPECT_EQ(shadow.state.penColor, kShadow);
  EXPECT_EQ(shadow.state.brushColor, kShadow);
  EXPECT_EQ(shadow.state.brushStyle, BrushStyle::Solid);

  const Point centre{c.width / 2, c.width / 2};
  const Kite& p = c.kite;
  const std::vector<Point> facets[4] = {
      {centre, p[1], p[0]}, {p[1], p[2], centre}, {p[3], p[2], centre}, {p[0], centre, p[3]}};
  for (int i = 0; i < 4; ++i) {
    const DrawCall& facet = layer[dialCalls + 1 + i];
    SCOPED_TRACE(i);
    EXPECT_EQ(facet.op, "Polygon");
    EXPECT_EQ(facet.points, facets[i]);
    EXPECT_EQ(facet.state.brushColor, c.facets[i]);
    EXPECT_EQ(facet.state.penColor, c.facets[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Render, HandTest, testing::ValuesIn(kHandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderHands, HourHandLiesUnderTheMinuteHand) {
  RenderFixture f;
  f.SetTime(3, 0);
  f.renderer.DrawDial();
  f.renderer.DrawHands();
  const auto outlines = RenderFixture::Only(f.target.path.Calls(), "Polyline");
  ASSERT_GE(outlines.size(), 4u);
  // Hour shadow, hour kite, minute shadow, minute kite.
  EXPECT_EQ(outlines[outlines.size() - 3].points, Pts(kHandCases[0].kite));
  EXPECT_EQ(outlines.back().points, Pts(kHandCases[1].kite));
  EXPECT_EQ(f.target.hands.Content().back().state.brushColor, 0xC7C700u);
}

TEST(RenderHands, DecodesTheCurrentTimeIntoTheTimeFields) {
  RenderFixture f;
  f.SetTime(21, 45, 7);
  f.time.Sec = 99;
  f.renderer.DrawHands();
  EXPECT_EQ(f.time.NowTime, f.clock.now);
  EXPECT_EQ(f.time.Hour, 21);
  EXPECT_EQ(f.time.Min, 45);
  EXPECT_EQ(f.time.Sec, 7);
  // (45 - 15) steps; (5 x 21 - 15) steps + 45 twelfths of a step.
  EXPECT_FLOAT_EQ(f.renderer.MinuteAngle, 30 * AngleStep);
  EXPECT_FLOAT_EQ(f.renderer.HourAngle, 90 * AngleStep + 45 * AngleStep / 12);
}

TEST(RenderHands, NoHandsLeaveAnEmptyRegionAndACopyOfTheDial) {
  RenderFixture f;
  f.settings.SmallVisible = f.settings.LargeVisible = false;
  f.renderer.DrawDial();
  f.renderer.DrawHands();
  EXPECT_TRUE(f.target.regions.IsEmpty(f.renderer.HandsRgn));
  EXPECT_EQ(f.target.hands.Content().size(), f.target.face.Content().size());
  EXPECT_EQ(f.target.hands.Width(), 200);
  EXPECT_EQ(f.target.hands.Height(), 200);
}

// ---- Second marker

struct MarkerCase {
  int second;
  Kite square;
};

// Second 0 covers the large dot at 12 o'clock, second 1 the small dot next
// to it, second 30 the large dot at 6. From second 45 on the angle runs past
// 60 steps: second 59 sits at x 88 to 91 while its dot spans 89 to 92.
const MarkerCase kMarkerCases[] = {
    {0, {{{96, 7}, {102, 7}, {102, 13}, {96, 13}}}},
    {1, {{{107, 8}, {110, 8}, {110, 11}, {107, 11}}}},
    {30, {{{97, 186}, {103, 186}, {103, 192}, {97, 192}}}},
    {59, {{{88, 9}, {91, 9}, {91, 12}, {88, 12}}}},
};

class MarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, SquareOverTheDotOfTheSecond) {
  const MarkerCase& c = GetParam();
  RenderFixture f;
  f.settings.Color3 = 0x123456;
  f.SetTime(10, 8, c.second);
  f.renderer.DrawDial();
  f.renderer.DrawHands();
  f.renderer.DrawSecond();

  const auto& screen = f.target.screen.Content();
  ASSERT_EQ(screen.size(), f.target.hands.Content().size() + 1);
  const DrawCall& marker = screen.back();
  EXPECT_EQ(marker.op, "Polygon");
  EXPECT_EQ(marker.points, Pts(c.square));
  EXPECT_EQ(marker.state.brushColor, 0x123456u);
  EXPECT_EQ(marker.state.brushStyle, BrushStyle::Solid);
  // Nothing ever sets the screen layer's pen.
  EXPECT_EQ(marker.state.penColor, 0x000000u);
}

INSTANTIATE_TEST_SUITE_P(Render, MarkerTest, testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return "Second" + std::to_string(info.param.second); });

TEST(RenderSecond, MarkerUsesTheGeometryOfTheLastDial) {
  RenderFixture f;
  f.SetTime(10, 8, 0);
  f.renderer.FullRebuild();
  f.target.width = f.target.height = 400;  // not yet seen by a dial rebuild
  f.renderer.SecondOnly();
  EXPECT_EQ(f.target.screen.Content().back().points, Pts(kMarkerCases[0].square));
}

TEST(RenderSecond, MarkerOffLeavesACopyOfTheHands) {
  RenderFixture f;
  f.settings.ByouVisible = false;
  f.renderer.DrawDial();
  f.renderer.DrawHands();
  f.renderer.DrawSecond();
  EXPECT_EQ(f.target.screen.Content().size(), f.target.hands.Content().size());
  EXPECT_EQ(f.target.screen.Calls().size(), 0u);
}

TEST(RenderSecond, EachMarkerStartsFromAFreshCopyOfTheHands) {
  RenderFixture f;
  f.renderer.FullRebuild();
  for (int second = 1; second <= 3; ++second) {
    f.time.Sec = static_cast<uint16_t>(second);
    f.renderer.SecondOnly();
  }
  EXPECT_EQ(f.target.screen.Content().size(), f.target.hands.Content().size() + 1);
  EXPECT_EQ(f.target.painted.size(), f.target.screen.Content().size());
}

}  // namespace
