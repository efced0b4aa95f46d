// Where the clock's window may lie on the screens: a window that no work
// area shows comes back onto the nearest one; any other stays.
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

TEST(ScreenPlacement, TheClientSizeStaysWithinWhatTheScreensShow) {
  const struct {
    int requested, screen, applied;
  } cases[] = {{200, 1024, 200}, {1024, 1024, 1024}, {100000, 1024, 1024}, {0, 1024, 0},
               {-5, 1024, 0},    {INT_MIN, 768, 0},  {INT_MAX, 768, 768}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShowableClientSize(c.requested, c.screen), c.applied) << c.requested;
  }
}

}  // namespace
