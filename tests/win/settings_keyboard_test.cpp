// The settings dialog of the running program worked from the keyboard
// only, as a user without a mouse would: keys pressed on the X server.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "win/support/ClockProcess.h"
#include "win/support/SettingsDialogDriver.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

constexpr int kPageCount = 6;

// The class name for a failure message (class names are ASCII).
std::string ClassText(HWND w) {
  const std::wstring name = ClassOf(w);
  return std::string(name.begin(), name.end());
}

bool IsLabel(HWND w) { return lstrcmpiW(ClassOf(w).c_str(), WC_STATICW) == 0; }

// An edit's text is what the user typed, not its name.
bool IsTextBox(HWND w) { return lstrcmpiW(ClassOf(w).c_str(), WC_EDITW) == 0; }

// The window with the keyboard focus in the dialog's thread.
HWND FocusOf(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

HWND ShownPage(HWND dialog) {
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (ClassOf(w) == L"QuorvelPage" && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// The arrows of a number box, which the keyboard works through its edit.
bool IsArrowsOfNumberBox(HWND w) { return lstrcmpiW(ClassOf(w).c_str(), UPDOWN_CLASSW) == 0; }

// What a user works on a page, in the order the page made them (its
// table's order): every child but the labels, skipping what is hidden or
// disabled. A radio group counts once, and a number box with its arrows.
std::vector<HWND> WorkedControls(HWND page) {
  std::vector<HWND> controls;
  for (HWND w = GetWindow(page, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (IsLabel(w) || IsArrowsOfNumberBox(w) || !IsWindowVisible(w) || !IsWindowEnabled(w)) {
      continue;
    }
    controls.push_back(w);
  }
  return controls;
}

// The control, or the radio group, that holds `focus`.
HWND StopHolding(HWND page, HWND focus) {
  for (HWND w = focus; w; w = GetParent(w)) {
    if (GetParent(w) == page) return w;
  }
  return focus;
}

class SettingsKeyboardTest : public SettingsDialogFixture {
 protected:
  void Press(const std::string& keys) {
    SetForegroundWindow(dialog_);
    Xdotool("key " + keys);
  }
  HWND Tabs() const { return FindDescendant(dialog_, WC_TABCONTROLW); }
  int ActivePage() const { return static_cast<int>(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0)); }
  // Presses Tab until `target` has the focus.
  bool TabTo(HWND target) {
    for (int i = 0; i < 40; ++i) {
      if (FocusOf(dialog_) == target) return true;
      Press("Tab");
    }
    return FocusOf(dialog_) == target;
  }
};

}  // namespace

TEST_F(SettingsKeyboardTest, TabMeetsEveryControlOfEachPageOnceInTheTablesOrder) {
  StartClock(L"keys-tab");
  HWND tabs = Tabs();
  HWND close = GetDlgItem(dialog_, IDCANCEL);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(close, nullptr) << "the close button is no cancel button";
  EXPECT_EQ(TextOf(close), L"閉じる(&C)");

  for (int index = 0; index < kPageCount; ++index) {
    ASSERT_TRUE(ShowPage(dialog_, index));
    ASSERT_TRUE(WaitFor([&] { return FocusOf(dialog_) == tabs; })) << "page " << index;
    HWND page = ShownPage(dialog_);
    ASSERT_NE(page, nullptr);
    const std::vector<HWND> controls = WorkedControls(page);
    ASSERT_FALSE(controls.empty());

    // One cycle: the close button, the page's controls, the tab strip.
    std::vector<HWND> expected = {close};
    expected.insert(expected.end(), controls.begin(), controls.end());
    expected.push_back(tabs);
    for (size_t i = 0; i < expected.size(); ++i) {
      Press("Tab");
      EXPECT_TRUE(WaitFor([&] { return StopHolding(page, FocusOf(dialog_)) == expected[i]; }, 2000))
          << "page " << index << ", stop " << i << ": expected a " << ClassText(expected[i])
          << ", focus on a " << ClassText(FocusOf(dialog_));
      HWND focus = FocusOf(dialog_);
      EXPECT_TRUE(IsWindowVisible(focus)) << "page " << index << ", stop " << i;
      if (focus != expected[i]) {
        // A radio group is entered at its chosen button, which stays chosen.
        EXPECT_EQ(SendMessageW(focus, BM_GETCHECK, 0, 0), BST_CHECKED)
            << "page " << index << ", stop " << i;
      }
      if (i == 0) {
        EXPECT_EQ(SendMessageW(dialog_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0)
            << "the focus does not show after Tab";
      }
    }

    // Every control has a name for screen readers: its own text, or the
    // label made just before it, shown or hidden (the alarm time list and
    // the chime rows' sound edits have no label on the page).
    for (HWND control : controls) {
      HWND before = GetWindow(control, GW_HWNDPREV);
      const bool labelled = before && IsLabel(before) && !TextOf(before).empty();
      const bool hasText = !TextOf(control).empty() && !IsTextBox(control);
      EXPECT_TRUE(hasText || labelled)
          << "page " << index << ": a " << ClassText(control) << " has no name";
    }
  }
}

TEST_F(SettingsKeyboardTest, CtrlTabAndCtrlPageKeysChangeThePageFromAnywhere) {
  StartClock(L"keys-pages");
  SetForegroundWindow(dialog_);
  // Opened, the dialog's focus is on the first page's first control.
  EXPECT_TRUE(WaitFor([&] { return IsChild(ShownPage(dialog_), FocusOf(dialog_)); }))
      << "focus on a " << ClassText(FocusOf(dialog_));

  const struct {
    const char* keys;
    int page;
  } steps[] = {{"ctrl+Tab", 1}, {"ctrl+Next", 2}, {"ctrl+shift+Tab", 1}, {"ctrl+Prior", 0},
               {"ctrl+Prior", 5}, {"ctrl+Tab", 0}};
  for (const auto& step : steps) {
    Press(step.keys);
    EXPECT_TRUE(WaitFor([&] { return ActivePage() == step.page; })) << step.keys;
    // From inside a page the focus follows to the new page: never left on
    // a hidden control.
    HWND focus = FocusOf(dialog_);
    EXPECT_TRUE(IsChild(ShownPage(dialog_), focus))
        << step.keys << " to " << step.page << ": focus on a "
        << ClassText(focus);
    EXPECT_TRUE(IsWindowVisible(focus)) << step.keys;
  }

  // From the tab strip the focus stays on the strip.
  ASSERT_TRUE(ShowPage(dialog_, 2));
  ASSERT_TRUE(WaitFor([&] { return FocusOf(dialog_) == Tabs(); }));
  Press("ctrl+Tab");
  EXPECT_TRUE(WaitFor([&] { return ActivePage() == 3; }));
  EXPECT_EQ(FocusOf(dialog_), Tabs());
  const std::vector<HWND> shown = WorkedControls(ShownPage(dialog_));
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(IsWindowVisible(shown.front())) << "the new page's controls do not show";
}

TEST_F(SettingsKeyboardTest, KeysInsideTheControlsPreviewOnTheClock) {
  StartClock(L"keys-inside");
  const std::vector<HWND> lengths = TrackBars(dialog_, 1, 50);
  ASSERT_EQ(lengths.size(), 2u);
  HWND large = lengths[0];
  ASSERT_EQ(SendMessageW(large, TBM_GETPOS, 0, 0), 50);

  // The arrows move the minute hand's length bar, and the clock follows.
  std::vector<char> before = ShapeOf(window_);
  ASSERT_TRUE(TabTo(large));
  Press("Left Left Left");
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(large, TBM_GETPOS, 0, 0) == 47; }));
  EXPECT_TRUE(WaitFor([&] { return ShapeOf(window_) != before; }))
      << "the bar moved by the arrows did not change the clock";
  Press("End");
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(large, TBM_GETPOS, 0, 0) == 50; }));

  // Space takes the hour hand out of the clock's shape, and again puts it
  // back: the clock stands still while the dialog is open.
  HWND tansin = FindDescendant(dialog_, WC_BUTTONW, L"短針を表示");
  ASSERT_NE(tansin, nullptr);
  ASSERT_EQ(SendMessageW(tansin, BM_GETCHECK, 0, 0), BST_CHECKED);
  ASSERT_TRUE(TabTo(tansin));
  before = ShapeOf(window_);
  Press("space");
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(tansin, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
  EXPECT_TRUE(WaitFor([&] { return ShapeOf(window_) != before; }))
      << "the hour hand is still in the shape";
  Press("space");
  EXPECT_TRUE(WaitFor([&] { return ShapeOf(window_) == before; }))
      << "the hour hand did not come back";

  // A radio group is one stop: Tab enters it at the chosen button, the
  // arrows move the choice inside it, the next Tab leaves it.
  ASSERT_TRUE(ShowPage(dialog_, 2));
  const std::vector<HWND> actions = {FindDescendant(dialog_, WC_BUTTONW, L"振動"),
                                     FindDescendant(dialog_, WC_BUTTONW, L"伸縮"),
                                     FindDescendant(dialog_, WC_BUTTONW, L"なし")};
  int chosen = -1;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(actions[i], nullptr);
    if (SendMessageW(actions[i], BM_GETCHECK, 0, 0) == BST_CHECKED) chosen = i;
  }
  ASSERT_GE(chosen, 0);
  ASSERT_TRUE(TabTo(actions[chosen]));
  Press("Right");
  const int next = (chosen + 1) % 3;
  EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog_) == actions[next]; }));
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(actions[next], BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  EXPECT_EQ(SendMessageW(actions[chosen], BM_GETCHECK, 0, 0), BST_UNCHECKED);
  Press("Tab");
  EXPECT_TRUE(WaitFor([&] { return GetParent(FocusOf(dialog_)) != GetParent(actions[0]); }))
      << "Tab stayed in the radio group";
  EXPECT_TRUE(TabTo(actions[next])) << "the group's stop did not follow the choice";

  // Enter presses a focused glyph button: the colour chooser opens.
  ASSERT_TRUE(ShowPage(dialog_, 0));
  HWND colour = FindDescendant(dialog_, WC_BUTTONW, L"長針の色");
  ASSERT_NE(colour, nullptr);
  ASSERT_TRUE(TabTo(colour));
  Press("Return");
  HWND chooser = WaitForMessageBoxOf(ProcessOf(window_), 5000);
  ASSERT_NE(chooser, nullptr) << "Enter did not press the colour button";
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitGone(chooser, 3000));
}

TEST_F(SettingsKeyboardTest, EscClosesTheDialogAsTheCloseButtonDoes) {
  StartClock(L"keys-escape");
  Press("Escape");
  EXPECT_TRUE(WaitGone(dialog_, 5000));
  EXPECT_TRUE(Ticks(window_)) << "the clock did not run again";

  // Also from the memo, which takes Enter and Tab-less typing for itself.
  dialog_ = OpenSettings(window_);
  ASSERT_NE(dialog_, nullptr);
  ASSERT_TRUE(ShowPage(dialog_, 2));
  HWND memo = nullptr;
  for (HWND w : WorkedControls(ShownPage(dialog_))) {
    if (lstrcmpiW(ClassOf(w).c_str(), WC_EDITW) == 0) memo = w;
  }
  ASSERT_NE(memo, nullptr);
  ASSERT_TRUE(TabTo(memo));
  Press("Escape");
  EXPECT_TRUE(WaitGone(dialog_, 5000));
  EXPECT_TRUE(Ticks(window_));
}
