/*
 * Checks the keyboard rules of a paged dialog as plain functions on key values: which key press
 * turns the page, which page comes next, and which keys make the focus visible.
 */
#include "base/DialogKeys.h"

#include <gtest/gtest.h>

namespace {

constexpr int kKeyA = 0x41;
constexpr int kKeyHome = 0x24;

struct PageCase {
  // Filled in the order key, Ctrl, Shift, Alt; a step of 0 means the press does not turn the page.
  KeyPress press;
  int step;
};

}  // namespace

TEST(DialogKeys, CtrlWithTabOrPageKeysStepsThePageAndNothingElseDoes) {
  const PageCase cases[] = {
      {{kKeyTab, true, false, false}, +1},
      {{kKeyTab, true, true, false}, -1},
      {{kKeyPageDown, true, false, false}, +1},
      {{kKeyPageUp, true, false, false}, -1},
      // Shift does not turn PageDown around.
      {{kKeyPageDown, true, true, false}, +1},
      {{kKeyPageUp, true, true, false}, -1},
      // Without Ctrl the keys belong to the focused control or the focus.
      {{kKeyTab, false, false, false}, 0},
      {{kKeyTab, false, true, false}, 0},
      {{kKeyPageDown, false, false, false}, 0},
      {{kKeyPageUp, false, false, false}, 0},
      // Alt makes them other commands.
      {{kKeyTab, true, false, true}, 0},
      {{kKeyPageDown, true, false, true}, 0},
      {{kKeyA, true, false, false}, 0},
      {{kKeyHome, true, false, false}, 0},
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(PageStepOf(c.press), c.step)
        << "key " << c.press.key << " ctrl " << c.press.ctrl << " shift " << c.press.shift
        << " alt " << c.press.alt;
  }
}

// From page 4 of 5 a step forward gives 5, which wraps to 0. Backwards from 0 a bare % is not
// enough, since -1 % 5 is -1 in C++.
TEST(DialogKeys, PagesGoRoundAtEitherEnd) {
  EXPECT_EQ(SteppedPage(0, +1, 5), 1);
  EXPECT_EQ(SteppedPage(4, +1, 5), 0);
  EXPECT_EQ(SteppedPage(0, -1, 5), 4);
  EXPECT_EQ(SteppedPage(3, -1, 5), 2);
  EXPECT_EQ(SteppedPage(0, +1, 1), 0);
  // No page shown yet counts as the first.
  EXPECT_EQ(SteppedPage(-1, +1, 5), 1);
  // With no pages there is nothing to select, so the result is -1, whatever page was given.
  EXPECT_EQ(SteppedPage(2, +1, 0), -1);
}

TEST(DialogKeys, NavigationKeysAndAltShowTheFocusTypingDoesNot) {
  for (int key : {kKeyTab, kKeyEscape, kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) {
    EXPECT_TRUE(ShowsFocusCues({key, false, false, false})) << key;
    EXPECT_TRUE(ShowsFocusCues({key, false, true, false})) << key;
  }
  // Alt is enough by itself: the same letter without it counts as typing.
  EXPECT_TRUE(ShowsFocusCues({kKeyA, false, false, true}));
  EXPECT_FALSE(ShowsFocusCues({kKeyA, false, false, false}));
  EXPECT_FALSE(ShowsFocusCues({kKeyHome, false, false, false}));
}
