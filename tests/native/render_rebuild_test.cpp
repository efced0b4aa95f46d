// The three redraw operations: who creates, deletes and hands over which
// region, and what each operation redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "native/support/RenderFixture.h"

namespace {

std::string Id(Region region) { return std::to_string(static_cast<std::uintptr_t>(region)); }

bool IsPaint(const std::string& line) { return line.rfind("window.Paint", 0) == 0; }

size_t IndexOf(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) - log.begin();
}

void ExpectWindowShapedByDialAndHands(const RenderFixture& f) {
  const RecordingRegions& regions = f.target.regions;
  EXPECT_EQ(regions.WindowRegion(), f.renderer.WindowRgn);
  std::vector<Shape> shape = regions.ShapesOf(f.renderer.FaceRgn);
  const auto& hands = regions.ShapesOf(f.renderer.HandsRgn);
  shape.insert(shape.end(), hands.begin(), hands.end());
  EXPECT_EQ(regions.ShapesOf(f.renderer.WindowRgn), shape);
}

TEST(RenderRebuild, FirstShowDeletesNoRegionAndShapesTheWindow) {
  RenderFixture f;
  f.renderer.FullRebuild();
  EXPECT_TRUE(f.target.regions.Errors().empty());
  EXPECT_EQ(f.target.regions.LiveOwned(), 2);
  ExpectWindowShapedByDialAndHands(f);
  EXPECT_FALSE(f.target.regions.IsEmpty(f.renderer.FaceRgn));
  EXPECT_FALSE(f.target.regions.IsEmpty(f.renderer.HandsRgn));
  EXPECT_EQ(f.target.log.lines.back(), "window.Paint");
  EXPECT_EQ(f.target.painted.size(), f.target.screen.Content().size());
}

// F = full rebuild, H = hands rebuild, S = second only.
class RebuildSequenceTest : public testing::TestWithParam<const char*> {};

TEST_P(RebuildSequenceTest, OneDialAndOneHandsRegionStayAlive) {
  RenderFixture f;
  f.renderer.FullRebuild();
  for (const char* op = GetParam(); *op; ++op) {
    SCOPED_TRACE(std::string("after ") + *op);
    switch (*op) {
      case 'F': f.renderer.FullRebuild(); break;
      case 'H': f.renderer.HandsRebuild(); break;
      case 'S': f.renderer.SecondOnly(); break;
    }
    // Besides these two only the window's own region exists; the window
    // deleted each region it replaced.
    EXPECT_EQ(f.target.regions.LiveOwned(), 2);
    EXPECT_TRUE(f.target.regions.Errors().empty()) << f.target.regions.Errors()[0];
    ExpectWindowShapedByDialAndHands(f);
  }
  EXPECT_EQ(f.target.path.strayDrawings, 0);

  f.renderer.ReleaseRegions();
  EXPECT_EQ(f.target.regions.LiveOwned(), 0);
  EXPECT_EQ(f.target.regions.WindowRegion(), NoRegion);
  EXPECT_TRUE(f.target.regions.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Render, RebuildSequenceTest,
                         testing::Values("", "F", "FF", "H", "HH", "FHFH", "SHSFSS", "HHFFHSF"),
                         [](const auto& info) { return "FirstShowThen" + std::string(info.param); });

TEST(RenderRebuild, FullRebuildOrder) {
  RenderFixture f;
  f.renderer.FullRebuild();
  const Region oldFace = f.renderer.FaceRgn;
  const Region oldHands = f.renderer.HandsRgn;
  f.target.log.lines.clear();
  f.renderer.FullRebuild();

  const auto& log = f.target.log.lines;
  const std::string window = Id(f.renderer.WindowRgn);
  EXPECT_EQ(log.front(), "rgn.CreateRectRgn " + window);
  const size_t steps[] = {
      IndexOf(log, "rgn.Delete " + Id(oldFace)),
      IndexOf(log, "face.SetSize 200 200"),
      IndexOf(log, "rgn.Combine " + window + " " + Id(f.renderer.FaceRgn)),
      IndexOf(log, "rgn.Delete " + Id(oldHands)),
      IndexOf(log, "hands.Assign"),
      IndexOf(log, "rgn.Combine " + window + " " + Id(f.renderer.HandsRgn)),
      IndexOf(log, "screen.Assign"),
      IndexOf(log, "window.SetWindowRgn " + window),
      IndexOf(log, "window.Paint"),
  };
  EXPECT_LT(steps[std::size(steps) - 1], log.size());
  for (size_t i = 1; i < std::size(steps); ++i) EXPECT_LT(steps[i - 1], steps[i]) << i;
}

// Each operation copies the screen layer to the window once, at its end. A
// shape change asks for no repaint: the window would copy the layer again.
TEST(RenderRebuild, EachOperationPaintsOnceAtItsEnd) {
  RenderFixture f;
  f.renderer.FullRebuild();
  const struct {
    const char* name;
    void (ClockRenderer::*operation)();
  } operations[] = {{"full rebuild", &ClockRenderer::FullRebuild},
                    {"hands rebuild", &ClockRenderer::HandsRebuild},
                    {"second only", &ClockRenderer::SecondOnly}};
  for (const auto& op : operations) {
    SCOPED_TRACE(op.name);
    f.target.log.lines.clear();
    (f.renderer.*op.operation)();
    const auto& log = f.target.log.lines;
    EXPECT_EQ(std::count_if(log.begin(), log.end(), IsPaint), 1);
    EXPECT_TRUE(IsPaint(log.back())) << log.back();
    for (const std::string& line : log)
      EXPECT_EQ(line.find(" redraw"), std::string::npos) << line;
  }
}

// A window that refuses its new shape keeps the old one; the refused region
// is still the renderer's and is deleted, so no region is lost.
TEST(RenderRebuild, ARefusedShapeIsDeletedByTheRenderer) {
  RenderFixture f;
  f.renderer.FullRebuild();
  const Region shown = f.target.regions.WindowRegion();
  f.target.refuseShape = true;
  for (void (ClockRenderer::*rebuild)() : {&ClockRenderer::FullRebuild, &ClockRenderer::HandsRebuild}) {
    (f.renderer.*rebuild)();
    EXPECT_EQ(f.target.regions.LiveOwned(), 2) << "only the dial's and the hands' regions";
    EXPECT_EQ(f.target.regions.WindowRegion(), shown);
    EXPECT_EQ(f.target.log.lines.back(), "window.Paint");
  }
  EXPECT_TRUE(f.target.regions.Errors().empty()) << f.target.regions.Errors()[0];

  f.target.refuseShape = false;
  f.renderer.HandsRebuild();
  ExpectWindowShapedByDialAndHands(f);
  EXPECT_TRUE(f.target.regions.Errors().empty());
}

// DrawDial and DrawHands called on their own replace the region of their
// last run rather than losing it.
TEST(RenderRebuild, RenderersOnTheirOwnReplaceTheirRegions) {
  RenderFixture f;
  for (int i = 0; i < 3; ++i) {
    f.renderer.DrawDial();
    f.renderer.DrawHands();
    f.renderer.DrawSecond();
    EXPECT_EQ(f.target.regions.LiveOwned(), 2) << "after run " << i;
  }
  f.renderer.FullRebuild();
  EXPECT_EQ(f.target.regions.LiveOwned(), 2);
  ExpectWindowShapedByDialAndHands(f);
  f.renderer.ReleaseRegions();
  EXPECT_EQ(f.target.regions.LiveOwned(), 0);
  EXPECT_TRUE(f.target.regions.Errors().empty());
}

TEST(RenderRebuild, HandsRebuildKeepsTheDial) {
  RenderFixture f;
  f.SetTime(10, 8, 59);
  f.renderer.FullRebuild();
  const Region face = f.renderer.FaceRgn;
  const auto dial = f.target.face.Content().size();
  f.target.log.lines.clear();
  f.SetTime(10, 9, 0);
  f.renderer.HandsRebuild();

  EXPECT_EQ(f.renderer.FaceRgn, face);
  EXPECT_EQ(f.target.face.Content().size(), dial);
  for (const std::string& line : f.target.log.lines) EXPECT_NE(line.rfind("face.", 0), 0u) << line;
  EXPECT_EQ(f.time.Min, 9);
  ExpectWindowShapedByDialAndHands(f);
}

TEST(RenderRebuild, SecondOnlyLeavesTheWindowShapeAlone) {
  RenderFixture f;
  f.renderer.FullRebuild();
  f.target.log.lines.clear();
  f.time.Sec = 42;
  f.renderer.SecondOnly();
  for (const std::string& line : f.target.log.lines) {
    EXPECT_NE(line.rfind("rgn.", 0), 0u) << line;
    EXPECT_NE(line.rfind("window.SetWindowRgn", 0), 0u) << line;
  }
  EXPECT_TRUE(IsPaint(f.target.log.lines.back()));
}

// The box of a marker as the log names it, from its corners.
std::string PaintOf(const std::vector<Point>& oldMarker, const std::vector<Point>& newMarker) {
  Box box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (const auto* marker : {&oldMarker, &newMarker}) {
    for (const Point& p : *marker) {
      box = {std::min(box.left, p.x - 1), std::min(box.top, p.y - 1), std::max(box.right, p.x + 2),
             std::max(box.bottom, p.y + 2)};
    }
  }
  return "window.Paint " + BoxText(box);
}

// A tick puts the hands layer back under the old marker and draws the new
// one: the screen layer is then the hands layer and this second's marker,
// as a whole new copy would be, and the window gets just the box of both.
TEST(RenderRebuild, SecondOnlyRedrawsAndPaintsJustTheOldAndNewMarker) {
  RenderFixture f;
  f.SetTime(10, 8, 0);
  f.renderer.FullRebuild();
  std::vector<Point> marker = f.target.screen.Content().back().points;
  for (int second : {1, 2, 14, 15, 16, 44, 45, 46, 59, 0, 1}) {
    SCOPED_TRACE(second);
    f.target.log.lines.clear();
    f.time.Sec = static_cast<uint16_t>(second);
    f.renderer.SecondOnly();

    const auto& screen = f.target.screen.Content();
    const auto& hands = f.target.hands.Content();
    ASSERT_EQ(screen.size(), hands.size() + 1);
    EXPECT_TRUE(std::equal(hands.begin(), hands.end(), screen.begin(),
                           [](const DrawCall& a, const DrawCall& b) { return a.points == b.points; }));
    EXPECT_EQ(screen.back().op, "Polygon");
    EXPECT_EQ(f.target.screen.inexactCopies, 0);
    const std::vector<Point> next = screen.back().points;
    EXPECT_EQ(f.target.log.lines.back(), PaintOf(marker, next));
    EXPECT_EQ(std::count(f.target.log.lines.begin(), f.target.log.lines.end(), "screen.Assign"), 0);
    marker = next;
  }
}

// With the marker hidden nothing changes from second to second: nothing is
// copied. Once the hands layer is drawn anew, the next tick copies it whole.
TEST(RenderRebuild, SecondOnlyCopiesNothingWithoutAMarkerAndAllAfterNewHands) {
  ClockSettings look = DefaultClockSettings();
  look.ByouVisible = false;
  RenderFixture f(look);
  f.renderer.FullRebuild();
  f.target.log.lines.clear();
  f.time.Sec = 5;
  f.renderer.SecondOnly();
  EXPECT_TRUE(f.target.log.lines.empty()) << f.target.log.lines[0];

  f.renderer.DrawHands();
  f.target.log.lines.clear();
  f.renderer.SecondOnly();
  EXPECT_EQ(IndexOf(f.target.log.lines, "screen.Assign"), 0u);
  EXPECT_EQ(f.target.log.lines.back(), "window.Paint");
}

TEST(RenderRebuild, NothingVisibleGivesTheWindowAnEmptyShape) {
  ClockSettings look = NothingVisible();
  look.ByouVisible = true;
  RenderFixture f(look);
  f.renderer.FullRebuild();
  EXPECT_TRUE(f.target.regions.IsEmpty(f.renderer.WindowRgn));
  // The marker is drawn, but outside every region, so nothing shows.
  EXPECT_EQ(f.target.screen.Content().back().op, "Polygon");
}

TEST(RenderRebuild, TimeFieldsHoldTheCurrentTimeAfterTheAlarmMarkers) {
  RenderFixture f;
  f.settings.AlarmEnable[0] = true;
  f.settings.AlarmTime[0] = EncodeTime(9, 30, 15, 0);
  f.SetTime(10, 8, 5);
  f.renderer.FullRebuild();
  EXPECT_EQ(f.time.Hour, 10);
  EXPECT_EQ(f.time.Min, 8);
  EXPECT_EQ(f.time.Sec, 5);
}

}  // namespace
