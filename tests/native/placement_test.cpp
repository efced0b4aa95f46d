// Where the clock's window may lie on the screens and how large it may be:
// a window that no work area shows comes back onto the nearest one; any
// other stays. A size that leaves no usable clock is replaced.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/ScreenPlacement.h"

namespace {

// One 1024 x 768 monitor with a task bar below, and a second one, 1280 x
// 1024, to its right and 100 pixels higher.
const ScreenRect kLeftScreen{0, 0, 1024, 738};
const ScreenRect kRightScreen{1024, -100, 2304, 924};

struct PlaceCase {
  const char* what;
  ScreenRect window;
  std::vector<ScreenRect> areas;
  ScreenRect placed;
};

const PlaceCase kPlaceCases[] = {
    {"whole on a screen", {100, 80, 300, 280}, {kLeftScreen}, {100, 80, 300, 280}},
    {"partly off the left edge", {-100, 0, 100, 200}, {kLeftScreen}, {-100, 0, 100, 200}},
    {"one pixel on the screen", {1023, 737, 1223, 937}, {kLeftScreen}, {1023, 737, 1223, 937}},
    {"on the task bar only", {300, 740, 500, 940}, {kLeftScreen}, {300, 538, 500, 738}},
    {"right of the screen", {5000, 0, 5200, 200}, {kLeftScreen}, {824, 0, 1024, 200}},
    {"left of the screen", {-300, 100, -100, 300}, {kLeftScreen}, {0, 100, 200, 300}},
    {"touching the left edge from outside", {-200, 0, 0, 200}, {kLeftScreen}, {0, 0, 200, 200}},
    {"above and left", {-5000, -5000, -4800, -4800}, {kLeftScreen}, {0, 0, 200, 200}},
    {"below and right", {3000, 3000, 3200, 3200}, {kLeftScreen}, {824, 538, 1024, 738}},
    {"larger than the screen", {-3000, 0, -1800, 1000}, {kLeftScreen}, {0, 0, 1200, 1000}},
    {"an empty window on the screen", {100, 100, 100, 100}, {kLeftScreen}, {100, 100, 100, 100}},
    {"an empty window at the corner", {0, 0, 0, 0}, {kLeftScreen}, {0, 0, 0, 0}},
    {"an empty window just off the edge", {1024, 0, 1024, 0}, {kLeftScreen}, {1023, 0, 1023, 0}},
    {"an empty window off it", {2000, 800, 2000, 800}, {kLeftScreen}, {1023, 737, 1023, 737}},
    {"on the second screen", {2000, -50, 2200, 150}, {kLeftScreen, kRightScreen},
     {2000, -50, 2200, 150}},
    {"nearer the second screen", {2400, 0, 2600, 200}, {kLeftScreen, kRightScreen},
     {2104, 0, 2304, 200}},
    {"above the second screen", {1500, -400, 1700, -200}, {kLeftScreen, kRightScreen},
     {1500, -100, 1700, 100}},
    {"above the first screen", {300, -400, 500, -200}, {kLeftScreen, kRightScreen},
     {300, 0, 500, 200}},
    {"where the unplugged screen was", {-1000, 0, -800, 200}, {kLeftScreen},
     {0, 0, 200, 200}},
    {"at the end of the number range", {INT_MAX - 200, INT_MIN, INT_MAX, INT_MIN + 200},
     {kLeftScreen}, {824, 0, 1024, 200}},
    {"no screens", {5000, 0, 5200, 200}, {}, {5000, 0, 5200, 200}},
};

TEST(ScreenPlacement, AWindowNoScreenShowsComesBackAsLittleAsNeeded) {
  for (const PlaceCase& c : kPlaceCases) {
    const ScreenRect placed = PlaceOnScreens(c.window, c.areas);
    EXPECT_EQ(placed, c.placed) << c.what << ": " << placed.left << ", " << placed.top << ", "
                                << placed.right << ", " << placed.bottom;
  }
}

// The clock comes up usable: a side below the size bar's smallest takes
// its default, a box larger than its monitor's work area is reduced to fit
// it with its aspect kept and moved onto it.
TEST(ScreenPlacement, AClockComesUpAtASizeItCanBeUsedAt) {
  const struct {
    const char* what;
    ClockBox asked;
    std::vector<ScreenRect> areas;
    ClockBox cameUp;
  } cases[] = {
      {"as asked", {10, 20, 300, 250}, {kLeftScreen}, {10, 20, 300, 250}},
      {"the smallest the bar makes", {10, 20, 50, 50}, {kLeftScreen}, {10, 20, 50, 50}},
      {"zero", {10, 20, 0, 0}, {kLeftScreen}, {10, 20, 200, 200}},
      {"negative", {10, 20, -50, -50}, {kLeftScreen}, {10, 20, 200, 200}},
      {"one pixel below the smallest", {10, 20, 49, 300}, {kLeftScreen}, {10, 20, 200, 300}},
      {"the far end of the number range", {10, 20, INT_MIN, 120}, {kLeftScreen}, {10, 20, 200, 120}},
      {"exactly the work area", {0, 0, 1024, 738}, {kLeftScreen}, {0, 0, 1024, 738}},
      {"huge and square", {0, 0, 100000, 100000}, {kLeftScreen}, {0, 0, 738, 738}},
      {"one pixel too tall", {0, 0, 739, 739}, {kLeftScreen}, {0, 0, 738, 738}},
      {"wide", {0, 0, 100000, 50000}, {kLeftScreen}, {0, 0, 1024, 512}},
      {"tall", {0, 0, 2000, 4000}, {kLeftScreen}, {0, 0, 369, 738}},
      {"reduced and moved onto its work area", {500, 300, 1000, 1000}, {kLeftScreen}, {286, 0, 738, 738}},
      {"so thin that its short side stays the smallest", {0, 0, 100000, 100}, {kLeftScreen},
       {0, 0, 1024, 50}},
      {"the largest number", {0, 0, INT_MAX, INT_MAX}, {kLeftScreen}, {0, 0, 738, 738}},
      {"a small side's default, then reduced", {0, 0, 0, 3690}, {kLeftScreen}, {0, 0, 50, 738}},
      {"the monitor of its corner", {1100, 0, 1200, 1200}, {kLeftScreen, kRightScreen},
       {1100, -100, 1024, 1024}},
      {"larger than one screen, fits the other", {1100, 0, 1000, 1000}, {kLeftScreen, kRightScreen},
       {1100, 0, 1000, 1000}},
      {"the corner off every screen: the nearest", {-500, 100, 2000, 2000}, {kLeftScreen, kRightScreen},
       {0, 0, 738, 738}},
      {"no screens", {0, 0, 100000, 0}, {}, {0, 0, 100000, 200}},
  };
  for (const auto& c : cases) {
    const ClockBox box = UsableClockBox(c.asked, 200, 200, c.areas);
    EXPECT_EQ(box, c.cameUp) << c.what << ": " << box.left << ", " << box.top << ", " << box.width
                             << " x " << box.height;
  }
}

// Until the user sets others, the file keeps what it asked for, not what
// this screen made of it.
TEST(ScreenPlacement, ASaveKeepsTheFilesValuesTheClockCouldNotUse) {
  const ClockBox asked{500, 300, 100000, 0};
  const ClockBox cameUp{286, 0, 738, 200};
  EXPECT_EQ(BoxToSave(cameUp, asked, cameUp), asked);
  EXPECT_EQ(BoxToSave({300, 0, 738, 200}, asked, cameUp), (ClockBox{300, 300, 100000, 0}))
      << "dragged sideways";
  EXPECT_EQ(BoxToSave({286, 0, 400, 400}, asked, cameUp), (ClockBox{500, 300, 400, 400}))
      << "resized in the dialog";
  const ClockBox usable{10, 20, 300, 300};
  EXPECT_EQ(BoxToSave({40, 50, 250, 250}, usable, usable), (ClockBox{40, 50, 250, 250}));
}

}  // namespace
