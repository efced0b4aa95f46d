/*
 * Checks a random-number source, the shaking and stretching of a window, and a colour flash that
 * counts its own steps. Each test builds a fresh CrtRandom, so the first moves and sizes can be
 * worked out by hand, while later ones are checked by range. The fake window records its places
 * and sizes in order, and the tests read them back once the effect has returned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/MessageFlash.h"
#include "native/support/EventsFakes.h"

using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::Pair;

namespace {

// rand() of the Windows C runtime, never seeded.
constexpr int kFirstRandomValues[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

TEST(CrtRandomTest, GivesTheSequenceOfTheUnseededRuntime) {
  CrtRandom random;
  std::vector<int> values;
  for (size_t i = 0; i < std::size(kFirstRandomValues); ++i) values.push_back(random.Next());
  EXPECT_THAT(values, ElementsAreArray(kFirstRandomValues));
}

TEST(CrtRandomTest, StaysWithinZeroTo32767) {
  CrtRandom random;
  for (int i = 0; i < 100000; ++i) {
    const int value = random.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

TEST(ShakeWindowTest, MovesDownAndRightByTheRandomValuesAndReturns) {
  EventsEffectWindow window;
  window.top = 100;
  window.left = 200;
  CrtRandom random;

  ShakeWindow(window, random, 10);

  // Ten passes of four moves. The loop below reads up to move + 3, so a wrong count has to stop
  // the test here.
  ASSERT_EQ(window.places.size(), 40u);
  // The first pass: 41 % 20 down, 18467 % 20 right, then back.
  EXPECT_EQ(window.places[0].top, 101);
  EXPECT_EQ(window.places[1].left, 207);
  for (size_t move = 0; move < window.places.size(); move += 4) {
    const auto& down = window.places[move];
    const auto& right = window.places[move + 1];
    EXPECT_GE(down.top - 100, 0);
    EXPECT_LT(down.top - 100, 20);
    EXPECT_EQ(down.left, 200);
    EXPECT_GE(right.left - 200, 0);
    EXPECT_LT(right.left - 200, 20);
    EXPECT_EQ(window.places[move + 3].top, 100);
    EXPECT_EQ(window.places[move + 3].left, 200);
  }
  EXPECT_EQ(window.top, 100);
  EXPECT_EQ(window.left, 200);
}

TEST(StretchWindowTest, LeavesTheClockSquareAtItsOldWidth) {
  EventsEffectWindow window;
  // The width the last dial render recorded counts, not the window's.
  window.clockWidth = 250;
  // Neither side equals clockWidth, so the closing 250 by 250 cannot come from the old client
  // size.
  window.clientWidth = 260;
  window.clientHeight = 180;
  CrtRandom random;

  StretchWindow(window, random, 10);

  // Ten random sizes plus the closing one.
  ASSERT_EQ(window.shown.size(), 11u);
  // The first pass: 100 + 41 % 200.
  EXPECT_EQ(window.shown[0], std::make_pair(141, 141));
  for (const auto& [width, height] : window.shown) {
    EXPECT_GE(width, 100);
    EXPECT_LT(width, 300);
    EXPECT_EQ(height, width);
  }
  EXPECT_EQ(window.shown.back(), std::make_pair(250, 250));
  EXPECT_EQ(window.clientWidth, 250);
  EXPECT_EQ(window.clientHeight, 250);
}

TEST(StretchWindowTest, TakesTheHeightFromTheWidthTheWindowAccepted) {
  EventsEffectWindow window;
  window.clockWidth = window.clientWidth = window.clientHeight = 400;
  window.minClientWidth = 200;
  CrtRandom random;

  StretchWindow(window, random, 3);

  // The widths asked for are 100 + 41 % 200 = 141, 100 + 18467 % 200 = 167 and 100 + 6334 % 200 =
  // 234. The minimum of 200 lifts the first two, and the height follows the lifted width.
  EXPECT_THAT(window.shown, ElementsAreArray({Pair(200, 200), Pair(200, 200), Pair(234, 234),
                                              Pair(400, 400)}));
}

TEST(MessageFlashTest, RaisesGreenInSixteenStepsAndWraps) {
  MessageFlash flash;
  EXPECT_EQ(flash.CurrentColor(), 0x0000FFu);
  for (int step = 1; step <= 32; ++step) {
    flash.Step();
    // Step 1 gives 0x0010FF, step 15 gives 0x00F0FF, and step 16 is back at 0x0000FF without
    // carrying into the next byte.
    EXPECT_EQ(flash.CurrentColor(), 0x0000FFu + 0x1000u * (step % 16)) << "step " << step;
  }
}

TEST(MessageFlashTest, ClosesAtThe151stStep) {
  MessageFlash flash;
  std::vector<bool> closes;
  for (int step = 1; step <= 151; ++step) closes.push_back(flash.Step());

  EXPECT_THAT(std::vector<bool>(closes.begin(), closes.end() - 1), Each(false));
  EXPECT_TRUE(closes.back());
  EXPECT_EQ(flash.FlashCount(), 151);
}

}  // namespace
