// The controls of the settings dialog in a test form: when each raises its
// events (by the program, by the keyboard, by the mouse), how the parent
// routes them, shared fonts, how the owner-drawn buttons look, the form's
// own window life, and the system choosers.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "win/Application.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/support/ScreenCapture.h"
#include "win/support/UserInput.h"
#include "win/support/TestApplication.h"
#include "win/support/WindowQueries.h"

namespace {

// The form gets this default and passes it to controls created without a font of their own. At 96
// DPI its height is expected to be -12, which the new-DPI test checks through a label.
const FontDesc kDialogFont{};
// The negative height asks for characters 13 pixels high. The list tests count on it: they expect
// rows of 13 pixels and work out click positions from that.
const FontDesc kListFont{.name = L"ＭＳ ゴシック", .height = -13};

// A dialog-like form that the tests fill with controls.
class TestForm : public TForm {
 protected:
  // 377 x 249 is the client size at 96 DPI. The new-DPI test expects it to become 566 x 374 at 144
  // DPI (565.5 and 373.5 rounded up) and to return to exactly this size.
  void CreateParams(FormParams& params) override {
    params = DialogFrameParams(L"controls", 377, 249);
  }
  // Switched on as the form is created, before a test adds its controls. The test that posts Enter
  // to an edit expects the default button to answer it.
  void FormCreate(TObject*) override { SetDialogKeys(true); }
};

// Counts a control's events and remembers what the handler saw.
struct Recorder {
  int count = 0;
  std::vector<int> seen;
  // The handler keeps a pointer to this recorder, so the recorder must not move or go out of scope
  // while the control can still raise the event.
  std::function<void(TObject*)> Count() {
    return [this](TObject*) { ++count; };
  }
  template <class F>
  std::function<void(TObject*)> Record(F look) {
    // `look` is copied in, but runs inside the event. What lands in `seen` is therefore the
    // control's state as the handler finds it, not its state after the call that caused the event.
    // The length of `seen` also gives the number of events, so one comparison checks both.
    return [this, look](TObject*) {
      ++count;
      seen.push_back(look());
    };
  }
};

// Input made with Xdotool or ClickAt takes screen coordinates, while the tests think in the client
// coordinates of one control.
POINT ScreenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

// This is a real click at a place on the screen, so the control must be visible and uncovered
// there. Callers pump messages afterwards, before they look at the result.
void ClickClient(HWND window, int x, int y) {
  const POINT p = ScreenPoint(window, x, y);
  ClickAt(p.x, p.y, 1);
}

// Sent straight to the window procedure, so the control has handled both messages on return. They
// skip the message loop, so no WM_CHAR follows and no dialog key handling sees them: tests that
// need a character send WM_CHAR themselves, and the Enter test posts its key. In the key-up value,
// bits 30 and 31 say that the key was down and is now released, and the low 1 is the repeat count.
void PressKey(HWND window, WPARAM key) {
  SendMessageW(window, WM_KEYDOWN, key, 1);
  SendMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// What the screen shows of a window at this moment.
class Shot {
 public:
  explicit Shot(HWND window) {
    // Pending painting is done first and the queue gets a moment to settle, because the pixels are
    // copied from the screen once, here. Later changes to the window need a new Shot.
    UpdateWindow(window);
    Pump(50);
    const RECT r = WindowRectOf(window);
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
    for (const DWORD pixel : ScreenPixels(r)) pixels_.push_back(ColorRefOf(pixel));
  }

  // CLR_INVALID outside the copy, as GetPixel gives outside a bitmap.
  COLORREF At(int x, int y) const {
    // Pixels lie row by row. Without the test on x, a column past the edge would read the next
    // row: at width 80, (80, 0) gives index 80, which is pixel (0, 1). A row below the bottom
    // gives an index past the end of the vector, which the size test catches.
    const size_t i = static_cast<size_t>(y) * width_ + x;
    return x >= 0 && x < width_ && y >= 0 && i < pixels_.size() ? pixels_[i] : CLR_INVALID;
  }
  // Pixels of a colour within columns [left, right).
  int Count(COLORREF colour, int left = 0, int right = -1) const {
    // A negative `right` stands for the full width, so Count(colour, 30) looks at column 30 and
    // everything right of it.
    if (right < 0) right = width_;
    int n = 0;
    for (int x = left; x < right; ++x) {
      // The comparison adds 1 for a pixel of exactly this colour. Blended edge pixels of smoothed
      // text do not count, one reason the tests ask for a minimum rather than an exact number.
      for (int y = 0; y < height_; ++y) n += At(x, y) == colour;
    }
    return n;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// Gives each test its own visible form. Controls made as locals in a test body are destroyed
// before TearDown runs, so their objects go first and the windows left behind go with the form.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    form_ = std::make_unique<TestForm>();
    // Set before the window is made, so that controls added later find the form's font to inherit.
    form_->SetFont(kDialogFont);
    // A fatal failure in SetUp makes Google Test skip the test body, which would otherwise use a
    // form without a window.
    ASSERT_TRUE(form_->Create());
    form_->Show();
    // Real keyboard and mouse input needs the form in front.
    SetForegroundWindow(form_->Handle());
    Pump();
  }
  void TearDown() override {
    form_.reset();
    // Handles what the destroyed form leaves in the queue before the next test makes its own.
    Pump(50);
  }
  HWND Form() const { return form_->Handle(); }

  std::unique_ptr<TestForm> form_;
};

// ---- track bar

TEST_F(ControlsTest, TrackBarSetPositionClampsAndRaisesNothing) {
  TTrackBar bar;
  bar.Create(Form(), {.bounds = {10, 10, 200, 30}, .min = 1, .max = 50, .frequency = 1, .position = 20});
  Recorder changes;
  bar.OnChange = changes.Count();

  struct Case {
    int set;
    int shown;
  };
  // Values below the range become 1 and values above it become 50. The pairs 0 and 1, and 50 and
  // 51, sit right at the limits, where an off-by-one error would show.
  for (const Case c : {Case{34, 34}, Case{0, 1}, Case{-7, 1}, Case{51, 50}, Case{80, 50}, Case{1, 1}}) {
    bar.SetPosition(c.set);
    EXPECT_EQ(bar.Position(), c.shown) << "set " << c.set;
  }
  // An event raised late, through a queued message, would arrive here, so the zero below covers
  // those too.
  Pump();
  EXPECT_EQ(changes.count, 0);
  // A tick at every step, below the bar.
  EXPECT_EQ(SendMessageW(bar.Handle(), TBM_GETNUMTICS, 0, 0), 50);
  EXPECT_TRUE(GetWindowLongPtrW(bar.Handle(), GWL_STYLE) & TBS_AUTOTICKS);

  TTrackBar size;
  size.Create(Form(), {.bounds = {4, 156, 357, 25}, .min = 50, .max = 1000, .frequency = 0,
                       .thumbTop = true, .position = 100});
  EXPECT_EQ(size.Position(), 100);
  // Masking with both styles and comparing with both demands that each is set: a frequency of 0
  // gives a bar without ticks, and `thumbTop` turns the thumb upwards.
  EXPECT_EQ(GetWindowLongPtrW(size.Handle(), GWL_STYLE) & (TBS_NOTICKS | TBS_TOP),
            TBS_NOTICKS | TBS_TOP);
}

TEST_F(ControlsTest, TrackBarUserStepRaisesOneChangeWithTheNewPosition) {
  TTrackBar bar;
  bar.Create(Form(), {.bounds = {10, 10, 200, 30}, .min = 1, .max = 50, .frequency = 1, .position = 34});
  Recorder changes;
  bar.OnChange = changes.Record([&] { return bar.Position(); });

  bar.SetFocus();
  PressKey(bar.Handle(), VK_RIGHT);
  // A single entry with the value 35 shows two things: the step raised one event, not several, and
  // the position had already moved from 34 when the handler ran.
  EXPECT_EQ(changes.seen, std::vector<int>{35});
  PressKey(bar.Handle(), VK_LEFT);
  PressKey(bar.Handle(), VK_LEFT);
  EXPECT_EQ(changes.seen, (std::vector<int>{35, 34, 33}));

  // At the end of the range a key moves nothing and raises nothing.
  PressKey(bar.Handle(), VK_END);
  // The first End goes from 33 to 50 and is recorded. This second one finds the thumb at the end
  // already, so `seen` must still hold a single 50.
  PressKey(bar.Handle(), VK_END);
  EXPECT_EQ(changes.seen, (std::vector<int>{35, 34, 33, 50}));

  // A mouse click on the channel left of the thumb: one page step, one change.
  changes.seen.clear();
  RECT channel{};
  SendMessageW(bar.Handle(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // The thumb stands at 50, the right end, so a point 20 pixels into the channel lies to its left.
  // The size of a page step is not fixed by the test, which is why only "less than 50" is asked
  // for.
  ClickClient(bar.Handle(), channel.left + 20, (channel.top + channel.bottom) / 2);
  Pump();
  // Fatal, because the lines below read the first entry.
  ASSERT_EQ(changes.seen.size(), 1u);
  EXPECT_LT(changes.seen[0], 50);
  EXPECT_EQ(changes.seen[0], bar.Position());
}

// ---- check box

TEST_F(ControlsTest, CheckBoxRaisesClickOnEveryChangeOfStateAndOnlyThen) {
  TCheckBox box;
  box.Create(Form(), {.bounds = {10, 10, 116, 17}, .caption = L"短針を表示"});
  Recorder clicks;
  box.OnClick = clicks.Record([&] { return box.Checked() ? 1 : 0; });

  // A fresh box is unchecked: setting it off changes nothing.
  box.SetChecked(false);
  // Unlike the track bar, the check box also raises its event when the program changes it. Of the
  // four calls the first and third set the state it already has, so only on and off are recorded:
  // 1, then 0.
  box.SetChecked(true);
  box.SetChecked(true);
  box.SetChecked(false);
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0}));
  EXPECT_EQ(SendMessageW(box.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // The user's click: one event, the handler sees the new state.
  SendMessageW(box.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(box.Checked());
  // A real click on the mark at the left end, in addition to BM_CLICK above, which does not need
  // the pointer.
  ClickClient(box.Handle(), 6, 8);
  Pump();
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(SendMessageW(box.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// ---- radio group

TEST_F(ControlsTest, RadioGroupClampsAndRaisesWhenTheSelectionMovesToAButton) {
  TRadioGroup group;
  group.Create(Form(), {.bounds = {4, 124, 233, 37},
                        .caption = L"アクション",
                        .items = {L"振動", L"伸縮", L"なし"},
                        .columns = 3,
                        .itemIndex = 2});
  EXPECT_EQ(group.ItemIndex(), 2);
  Recorder clicks;
  group.OnClick = clicks.Record([&] { return group.ItemIndex(); });

  struct Case {
    int set;
    int selected;
  };
  // Anything below zero selects no button (-3 becomes -1) and anything past the end selects the
  // last (7 and 3 become 2). The order matters for the events: 7 moves from none to button 2 and
  // raises, while 3 then finds button 2 selected already and does not.
  for (const Case c : {Case{2, 2}, Case{0, 0}, Case{-3, -1}, Case{-1, -1}, Case{7, 2}, Case{3, 2},
                       Case{1, 1}}) {
    group.SetItemIndex(c.set);
    EXPECT_EQ(group.ItemIndex(), c.selected) << "set " << c.set;
  }
  // Raised for each move onto a button: 0, 2 (from none), 1.
  EXPECT_EQ(clicks.seen, (std::vector<int>{0, 2, 1}));

  // The buttons: three columns side by side, exactly the selected one checked.
  std::vector<HWND> buttons;
  // The radio buttons are child windows of the group. The checks below index this vector by item,
  // so they count on the children being listed in the order of the items.
  for (HWND b = GetWindow(group.Handle(), GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) {
    buttons.push_back(b);
  }
  ASSERT_EQ(buttons.size(), 3u);
  const RECT first = WindowRectOf(buttons[0]);
  const RECT last = WindowRectOf(buttons[2]);
  EXPECT_EQ(first.top, last.top);
  // A window's right edge is exclusive, so the last button may start exactly where the first one
  // ends.
  EXPECT_GT(last.left, first.right - 1);
  for (int i = 0; i < 3; ++i) {
    // The loop of cases above ended with item 1, so the middle button is the one that must be
    // checked.
    EXPECT_EQ(SendMessageW(buttons[i], BM_GETCHECK, 0, 0), i == 1 ? BST_CHECKED : BST_UNCHECKED);
  }

  // The user's choice raises once; choosing the chosen one again, nothing.
  SendMessageW(buttons[0], BM_CLICK, 0, 0);
  SendMessageW(buttons[0], BM_CLICK, 0, 0);
  EXPECT_EQ(clicks.seen, (std::vector<int>{0, 2, 1, 0}));
  ClickClient(buttons[2], 6, 6);
  Pump();
  EXPECT_EQ(clicks.seen, (std::vector<int>{0, 2, 1, 0, 2}));
  EXPECT_EQ(SendMessageW(buttons[0], BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // The buttons grey out with the group.
  group.SetEnabled(false);
  // The state is read from the button windows themselves. Disabling just the group's window would
  // block input to them but leave them looking usable.
  for (HWND b : buttons) EXPECT_FALSE(IsWindowEnabled(b));
  group.SetEnabled(true);
  for (HWND b : buttons) EXPECT_TRUE(IsWindowEnabled(b));
}

// ---- edit

TEST_F(ControlsTest, EditRaisesChangeWhenTheProgramSetsItsTextAndOnEveryKeystroke) {
  TEdit edit;
  edit.Create(Form(), {.bounds = {76, 28, 206, 20}});
  std::vector<std::wstring> seen;
  // The text is read inside the handler, so the test shows that the edit already holds the new
  // text when the event comes.
  edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };

  edit.SetText(L"C:\\chime.wav");
  EXPECT_EQ(seen, std::vector<std::wstring>{L"C:\\chime.wav"});
  edit.SetText(L"");
  // Characters are sent directly, since key messages sent by PressKey do not turn into characters.
  // Each one raises its own event, so both "a" and "ab" are seen.
  SendMessageW(edit.Handle(), WM_CHAR, L'a', 1);
  SendMessageW(edit.Handle(), WM_CHAR, L'b', 1);
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"C:\\chime.wav", L"", L"a", L"ab"}));
}

// ---- pages and routing

class PagedForm : public ControlsTest {
 protected:
  void SetUp() override {
    // The base makes the form first, because the page control needs its window as parent.
    ControlsTest::SetUp();
    pages_.Create(Form(), {.bounds = {0, 0, 377, 217}});
    for (int i = 0; i < 3; ++i) sheets_[i].Create(pages_, kCaptions[i]);
    Pump();
  }
  static constexpr const wchar_t* kCaptions[3] = {L"針の設定", L"全般設定", L"アラーム"};
  // Being members, the page control and its sheets are still alive when TearDown destroys the
  // form, so their windows go before the objects do.
  TPageControl pages_;
  TTabSheet sheets_[3];
};

TEST_F(PagedForm, OpensOnTheFirstPageAndShowsOnlyTheActivePage) {
  auto shown = [&] {
    std::vector<int> visible;
    // A page that has not been shown yet has a null handle. IsWindowVisible returns FALSE for
    // that, so such a page counts as hidden.
    for (int i = 0; i < 3; ++i) visible.push_back(IsWindowVisible(sheets_[i].Handle()) ? 1 : 0);
    return visible;
  };
  // Each page, once shown, covers the tab's display area.
  RECT area{};
  GetClientRect(pages_.Handle(), &area);
  // With FALSE, the message turns the tab control's own rectangle into the area left for a page
  // below the tabs. The sheets' bounds are compared with that.
  SendMessageW(pages_.Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  const auto coversTheArea = [&](const TTabSheet& sheet) {
    const Bounds b = sheet.BoundsInParent();
    EXPECT_EQ(b.left, area.left);
    EXPECT_EQ(b.top, area.top);
    EXPECT_EQ(b.width, area.right - area.left);
    EXPECT_EQ(b.height, area.bottom - area.top);
  };

  EXPECT_EQ(pages_.PageCount(), 3);
  EXPECT_EQ(pages_.ActivePageIndex(), 0);
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
  coversTheArea(sheets_[0]);
  EXPECT_EQ(sheets_[2].Handle(), nullptr) << "a page's window is made when the page is first shown";

  Recorder changes;
  pages_.OnChange = changes.Count();
  pages_.SetActivePageIndex(2);
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
  coversTheArea(sheets_[2]);
  // There is no page 5, so page 2 stays active. As page 2 is also the last one, this check does
  // not tell apart ignoring the index and clamping it.
  pages_.SetActivePageIndex(5);
  EXPECT_EQ(pages_.ActivePageIndex(), 2);
  // Both calls above came from the program, and changing the page that way raises no event. The
  // click below, by contrast, must raise one.
  EXPECT_EQ(changes.count, 0);

  // The user's click on the second tab.
  RECT tab{};
  // The tab's rectangle comes in the page control's client coordinates, which is what ClickClient
  // expects.
  SendMessageW(pages_.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  ClickClient(pages_.Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  Pump();
  EXPECT_EQ(pages_.ActivePageIndex(), 1);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
  coversTheArea(sheets_[1]);
  EXPECT_EQ(changes.count, 1);
}

TEST_F(PagedForm, ControlsOnAPageRaiseTheirEventsThroughThePage) {
  // Must come before the handle is read: a page's window is made when the page is first shown, so
  // until then there would be no parent for the controls.
  pages_.SetActivePageIndex(1);
  HWND page = sheets_[1].Handle();
  TCheckBox box;
  box.Create(page, {.bounds = {120, 84, 97, 17}, .caption = L"背景を付ける"});
  TTrackBar bar;
  bar.Create(page, {.bounds = {4, 156, 357, 25}, .min = 50, .max = 1000, .frequency = 0,
                    .thumbTop = true, .position = 100});
  TEdit edit;
  edit.Create(page, {.bounds = {5, 5, 100, 20}});
  TSpeedButton button;
  button.Create(page, {.bounds = {136, 104, 69, 21}, .caption = L"背景色"});
  Recorder boxClicks, barChanges, editChanges, buttonClicks;
  box.OnClick = boxClicks.Count();
  bar.OnChange = barChanges.Count();
  edit.OnChange = editChanges.Count();
  button.OnClick = buttonClicks.Count();
  Pump();

  // Windows controls send their notifications to their parent window. Here that is the page and
  // not the form, so the page has to pass them on to the right control object.
  EXPECT_EQ(GetParent(box.Handle()), page);
  SendMessageW(box.Handle(), BM_CLICK, 0, 0);
  PressKey(bar.Handle(), VK_RIGHT);
  edit.SetText(L"x");
  button.Click();
  EXPECT_EQ(boxClicks.count, 1);
  EXPECT_EQ(barChanges.count, 1);
  EXPECT_EQ(editChanges.count, 1);
  EXPECT_EQ(buttonClicks.count, 1);

  // Only the layer's own controls are found from a window.
  EXPECT_EQ(TControl::FromHandle(box.Handle()), &box);
  // The lookup covers controls: it returns null for the form's own window, just as for a window of
  // another program.
  EXPECT_EQ(TControl::FromHandle(Form()), nullptr);
  EXPECT_EQ(TControl::FromHandle(GetDesktopWindow()), nullptr);
  // A control that is gone is no longer found, though its window stays.
  HWND window = edit.Handle();
  {
    TEdit gone;
    gone.Create(page, {.bounds = {5, 30, 100, 20}});
    // The handle is kept past the end of the block, where the control object is destroyed but its
    // window stays as a child of the page.
    window = gone.Handle();
  }
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(TControl::FromHandle(window), nullptr);
  // The edit window still tells its parent that the text changed. The page must find no control
  // for it and drop the message, instead of calling a handler of the destroyed object.
  SetWindowTextW(window, L"no one listens");
}

// ---- fonts and colours

TEST_F(ControlsTest, ControlsShareOneFontObjectPerDistinctFont) {
  // `blue` and `red` differ only in colour, which is not part of a Windows font object, so the two
  // labels must share one. `bold` differs in weight and needs its own.
  const FontDesc blue{.height = -16, .color = clBlue};
  const FontDesc red{.height = -16, .color = RGB(255, 0, 0)};
  const FontDesc bold{.height = -16, .bold = true};
  TLabel a, b, c, inherited;
  // Counted as a difference, since the form and earlier tests may already have made fonts. For the
  // same reason the check below sets an upper limit of 3 and not an exact number.
  const int before = SharedFontCount();
  a.Create(Form(), {.bounds = {10, 10, 100, 20}, .caption = L"a", .font = &blue});
  b.Create(Form(), {.bounds = {10, 40, 100, 20}, .caption = L"b", .font = &red});
  c.Create(Form(), {.bounds = {10, 70, 100, 20}, .caption = L"c", .font = &bold});
  inherited.Create(Form(), {.bounds = {10, 100, 100, 20}, .caption = L"d"});

  EXPECT_EQ(a.Font(), b.Font());
  EXPECT_NE(a.Font(), c.Font());
  EXPECT_EQ(a.FontColor(), clBlue);
  EXPECT_EQ(b.FontColor(), RGB(255, 0, 0));
  EXPECT_LE(SharedFontCount() - before, 3);
  // No font of its own: the form's.
  EXPECT_EQ(inherited.Font(), SharedFont(form_->Font()));
  // Asks the window too: the object could report a font that its window was never given.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(inherited.Handle(), WM_GETFONT, 0, 0)),
            inherited.Font());
  TCheckBox box;
  box.Create(Form(), {.bounds = {10, 130, 100, 17}, .caption = L"e"});
  EXPECT_EQ(box.Font(), inherited.Font());
}

TEST_F(ControlsTest, LabelDrawsItsTextInItsColourOnTheFormsGround) {
  const FontDesc big{.height = -16, .color = clBlue};
  TLabel label;
  // The 10 x 10 bounds are too small for the text on purpose, so the width checked below can only
  // come from the automatic sizing.
  label.Create(Form(), {.bounds = {18, 225, 10, 10}, .caption = L"TimeLabel", .font = &big,
                        .autoSize = true});
  // Auto-size: the label takes its text's size.
  EXPECT_EQ(label.BoundsInParent().width, label.TextExtent(L"TimeLabel").cx);
  Shot blueText(label.Handle());
  EXPECT_GT(blueText.Count(clBlue), 20);
  // The corner lies outside the letters, so it shows the background, which must be the form's
  // colour and not a white box.
  EXPECT_EQ(blueText.At(0, 0), GetSysColor(COLOR_BTNFACE));

  label.SetFontColor(RGB(255, 0, 0));
  Shot redText(label.Handle());
  EXPECT_EQ(redText.Count(clBlue), 0);
  EXPECT_GT(redText.Count(RGB(255, 0, 0)), 20);
}

// ---- glyph buttons

TEST_F(ControlsTest, SpeedButtonIsFlatUntilThePointerIsOverItAndDrawsItsCaptionColour) {
  // Neither caption colour is the red that the test looks for in the glyph, so caption and glyph
  // can be counted separately.
  const COLORREF purple = RGB(128, 0, 128);
  const COLORREF teal = RGB(0, 128, 128);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  TSpeedButton button;
  button.Create(Form(), {.bounds = {5, 5, 80, 25}, .caption = L"長針の色", .glyph = L"GLYPH_COLOR"});
  Recorder clicks;
  button.OnClick = clicks.Count();
  button.SetFontColor(purple);
  // Away from the button.
  Xdotool("mousemove 1000 700");
  Pump();

  {
    // The shots are taken in blocks of their own, each after the change it is to show, because a
    // Shot does not follow the window.
    Shot flat(button.Handle());
    EXPECT_EQ(flat.At(0, 0), face) << "flat: no edge";
    EXPECT_EQ(flat.Count(RGB(128, 128, 0)), 0) << "olive is transparent";
    // Glyph left (its red swatch), caption right in the font colour.
    EXPECT_GT(flat.Count(RGB(255, 0, 0), 0, 30), 10);
    // Columns 0 to 29 hold the glyph and the caption lies right of them. Counting each part in its
    // own columns also checks their positions.
    EXPECT_GT(flat.Count(purple, 30), 20);
  }
  button.SetFontColor(teal);
  {
    Shot recoloured(button.Handle());
    EXPECT_EQ(recoloured.Count(purple), 0);
    EXPECT_GT(recoloured.Count(teal, 30), 20);
  }

  // Under the pointer: a raised edge.
  const POINT centre = ScreenPoint(button.Handle(), 40, 12);
  // Moves the real pointer, as the raised look depends on the button noticing that the pointer
  // came in. The move to the far corner further down checks that it also notices the pointer
  // leaving.
  Xdotool("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y));
  Pump();
  EXPECT_TRUE(button.Hot());
  {
    Shot hot(button.Handle());
    EXPECT_EQ(hot.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  }
  // Clicks where the pointer already rests, at the button's centre.
  Xdotool("click 1");
  Pump();
  EXPECT_EQ(clicks.count, 1);
  Xdotool("mousemove 1000 700");
  Pump();
  EXPECT_FALSE(button.Hot());

  // Disabled: the glyph's grey half and a greyed caption.
  button.SetEnabled(false);
  {
    Shot disabled(button.Handle());
    EXPECT_EQ(disabled.Count(RGB(255, 0, 0)), 0);
    EXPECT_EQ(disabled.Count(teal), 0);
    // Counted from column 30 on, because the disabled glyph has grey of its own that could hide a
    // missing caption.
    EXPECT_GT(disabled.Count(GetSysColor(COLOR_BTNSHADOW), 30), 10);
  }
}

TEST_F(ControlsTest, OkBitBtnIsTheDefaultButtonAndEnterClicksIt) {
  TBitBtn ok, close;
  ok.Create(Form(), {.bounds = {152, 52, 60, 25}, .kind = BitBtnKind::Ok});
  close.Create(Form(), {.bounds = {298, 221, 75, 25}, .kind = BitBtnKind::Close});
  TEdit edit;
  edit.Create(Form(), {.bounds = {10, 10, 100, 20}});
  Recorder okClicks, closeClicks;
  ok.OnClick = okClicks.Count();
  close.OnClick = closeClicks.Count();

  // No caption is given at creation, so both texts come from the kind. The same goes for being the
  // default button, which Ok is and Close is not.
  EXPECT_EQ(ok.Caption(), L"OK");
  EXPECT_EQ(close.Caption(), L"閉じる(&C)");
  EXPECT_TRUE(ok.IsDefault());
  EXPECT_FALSE(close.IsDefault());
  {
    Shot okShot(ok.Handle());
    EXPECT_GT(okShot.Count(RGB(0, 255, 0)), 5) << "the check glyph";
    Shot closeShot(close.Handle());
    EXPECT_GT(closeShot.Count(RGB(255, 0, 0)), 5) << "the door glyph";
  }

  // Enter in the edit goes to the default button.
  SetForegroundWindow(Form());
  // The focus has to be in a control other than the button, otherwise Enter would not show that it
  // is passed to the default button.
  edit.SetFocus();
  Pump();
  // Posted instead of sent with PressKey, because dialog keys are handled when the message loop
  // takes a message from the queue. A sent message would go straight to the edit.
  PostMessageW(edit.Handle(), WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(edit.Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
  Pump();
  EXPECT_EQ(okClicks.count, 1);
  close.Click();
  EXPECT_EQ(closeClicks.count, 1);
  // Still 1: clicking the close button must not reach the default button's handler as well.
  EXPECT_EQ(okClicks.count, 1);
}

// ---- lists

TEST_F(ControlsTest, CheckListBoxTogglesAClickedMarkBeforeRaisingClick) {
  TCheckListBox list;
  list.Create(Form(), {.bounds = {0, 24, 93, 97}, .font = &kListFont});
  for (const wchar_t* t : {L"7:00:00", L"12:30:00", L"23:59:59"}) list.Add(t);
  Recorder clicks;
  // What the handler sees: selected entry * 10 + its mark.
  list.OnClick = clicks.Record([&] { return list.ItemIndex() * 10 + (list.Checked(list.ItemIndex()) ? 1 : 0); });

  // The program sets marks, texts and the selection without events.
  list.SetChecked(1, true);
  list.SetItemIndex(1);
  // Replacing the text of an entry must not lose its mark or its selection, both set just before.
  // The checks below look at all three.
  list.SetItemText(1, L"12:31:00");
  EXPECT_EQ(list.ItemText(1), L"12:31:00");
  EXPECT_TRUE(list.Checked(1));
  EXPECT_EQ(list.ItemIndex(), 1);
  list.SetItemIndex(-1);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), 13);
  Pump();
  EXPECT_EQ(clicks.count, 0);

  // A click on the mark of entry 0: toggled, selected, then one event.
  ClickClient(list.Handle(), 6, 6);
  Pump();
  EXPECT_EQ(clicks.seen, std::vector<int>{1});
  // Again on the same entry's mark: off again, one event.
  ClickClient(list.Handle(), 6, 6);
  Pump();
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0}));
  // On the text of entry 2: selected, mark untouched.
  ClickClient(list.Handle(), 50, 13 * 2 + 6);
  Pump();
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0, 20}));
  // The space bar toggles the selected entry's mark.
  SendMessageW(list.Handle(), WM_CHAR, L' ', 1);
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0, 20, 21}));
  // The keyboard moves the selection.
  PressKey(list.Handle(), VK_UP);
  // Up moves from entry 2 to entry 1. Entry 1 still has the mark the program set at the start,
  // hence 11 and not 10.
  EXPECT_EQ(clicks.seen, (std::vector<int>{1, 0, 20, 21, 11}));
  EXPECT_EQ(list.Count(), 3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Asking for an entry that no longer exists gives false.
  EXPECT_FALSE(list.Checked(0));
}

TEST_F(ControlsTest, ListBoxMeasuresInItsFontAndRaisesClickOnlyForTheUser) {
  TListBox list;
  list.Create(Form(), {.bounds = {91, 24, 146, 97}, .font = &kListFont});
  for (const wchar_t* t : {L"", L"C:\\Windows\\Media\\chimes.wav", L""}) list.Add(t);
  Recorder clicks;
  list.OnClick = clicks.Record([&] { return list.ItemIndex(); });
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), 13);

  // Measured with the list's own font. The result is then used to set how far the list can scroll
  // sideways, so long paths stay readable.
  const int wide = list.TextWidth(list.ItemText(1));
  EXPECT_GT(wide, list.TextWidth(L"C:\\"));
  EXPECT_EQ(list.TextWidth(L""), 0);
  list.SetHorizontalExtent(wide + 100);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETHORIZONTALEXTENT, 0, 0), wide + 100);

  list.SetItemIndex(2);
  // The selection must survive a change of the selected entry's text. Neither this nor the
  // selecting above may raise the event.
  list.SetItemText(2, L"D:\\alarm.wav");
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(list.ItemText(2), L"D:\\alarm.wav");
  EXPECT_EQ(clicks.count, 0);
  PressKey(list.Handle(), VK_UP);
  EXPECT_EQ(clicks.seen, std::vector<int>{1});
}

// ---- drop-down list and number box

std::vector<Choice> ThreeZones() {
  // In each pair the first string is what the list shows and the second is the value that SetValue
  // and Value work with.
  return {{L"(このコンピューター)", L""},
          {L"(UTC+00:00) London", L"GMT Standard Time"},
          {L"(UTC+09:00) Tokyo", L"Tokyo Standard Time"}};
}

TEST_F(ControlsTest, ComboBoxShowsAValueAndRaisesChangeOnlyForTheUser) {
  TComboBox list;
  // The list is given the function, not its result, and fills itself from it: the count below must
  // be 3 without any entry being added here.
  list.Create(Form(), {.bounds = {80, 100, 285, 300}, .choices = &ThreeZones});
  Recorder changes;
  std::vector<std::wstring> seen;
  list.OnChange = [&](TObject*) {
    ++changes.count;
    seen.push_back(list.Value());
  };
  EXPECT_EQ(list.Count(), 3);
  EXPECT_TRUE(GetWindowLongPtrW(list.Handle(), GWL_STYLE) & WS_TABSTOP);

  list.SetValue(L"Tokyo Standard Time");
  EXPECT_EQ(list.Value(), L"Tokyo Standard Time");
  list.SetValue(L"No Such Zone");
  EXPECT_EQ(list.Value(), L"") << "an unknown value shows the first entry";
  Pump();
  EXPECT_EQ(changes.count, 0);

  list.SetFocus();
  // The unknown value above left the first entry showing, so one step down reaches London. Its
  // value, not its visible text, is what the handler reads.
  PressKey(list.Handle(), VK_DOWN);
  EXPECT_EQ(seen, std::vector<std::wstring>{L"GMT Standard Time"});
}

TEST_F(ControlsTest, UpDownClampsItsNumberAndRaisesChangeOnlyForTheUser) {
  TLabel label;
  label.Create(Form(), {.bounds = {8, 134, 0, 0}, .caption = L"スヌーズ", .autoSize = true});
  TUpDown number;
  number.Create(Form(), {.bounds = {80, 130, 50, 20}, .min = 0, .max = 60});
  Recorder changes;
  number.OnChange = changes.Record([&] { return number.Position(); });

  // -3 becomes 0 and 75 becomes 60, while 60 itself is within the range and stays.
  for (const auto& [set, shown] : {std::pair{5, 5}, {-3, 0}, {75, 60}, {60, 60}}) {
    number.SetPosition(set);
    EXPECT_EQ(number.Position(), shown) << "set " << set;
  }
  Pump();
  EXPECT_EQ(changes.count, 0);
  // The arrows sit inside the bounds, at the right end of the edit; only
  // the edit is a tab stop.
  const RECT edit = WindowRectOf(number.Handle());
  const RECT arrows = WindowRectOf(number.Arrows());
  // (They take the edit's right border as theirs.)
  EXPECT_NEAR(arrows.left, edit.right, GetSystemMetrics(SM_CXEDGE));
  // The bounds are given for 96 DPI, so the width of 50 is scaled to the form's DPI before it is
  // compared with real pixels.
  EXPECT_LE(arrows.right - edit.left, form_->Scale(50));
  EXPECT_TRUE(GetWindowLongPtrW(number.Handle(), GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongPtrW(number.Arrows(), GWL_STYLE) & WS_TABSTOP);

  number.SetPosition(10);
  number.SetFocus();
  // The key goes to the edit, which holds the focus, and the arrows have to act on it: 10 becomes
  // 11.
  PressKey(number.Handle(), VK_UP);
  Pump();
  EXPECT_EQ(changes.seen, std::vector<int>{11});
  // Writes to the window directly, past SetPosition, so it counts as typing. The text says 99, but
  // the handler reads a position already limited to 60. Only the last event is compared, because
  // the number of them is not the point here.
  SetWindowTextW(number.Handle(), L"99");
  EXPECT_EQ(changes.seen.back(), 60) << "typed beyond the range";
}

// ---- time picker

TEST_F(ControlsTest, TimePickerRaisesChangeOnlyForTheUser) {
  TDateTimePicker picker;
  picker.Create(Form(), {.bounds = {72, 0, 91, 23}});
  Recorder changes;
  picker.OnChange = changes.Count();
  SYSTEMTIME time{};
  // The picker takes a complete date and time, so the date fields must be valid even though only
  // the time is shown. The local time fills them, and the hour, minute and second are then
  // replaced.
  GetLocalTime(&time);
  time.wHour = 7;
  time.wMinute = 30;
  time.wSecond = 15;
  picker.SetTime(time);
  const SYSTEMTIME shown = picker.Time();
  EXPECT_EQ(shown.wHour, 7);
  EXPECT_EQ(shown.wMinute, 30);
  EXPECT_EQ(shown.wSecond, 15);
  Pump();
  EXPECT_EQ(changes.count, 0);
  EXPECT_TRUE(GetWindowLongPtrW(picker.Handle(), GWL_STYLE) & DTS_TIMEFORMAT);

  // The user steps the hour up with the keyboard.
  ClickClient(picker.Handle(), 6, 11);
  Pump();
  PressKey(picker.Handle(), VK_UP);
  Pump();
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(picker.Time().wHour, 8);
}

// ---- a new DPI

// Tells a form that its monitor's DPI is now `dpi`, as the system does when
// the window moves to another monitor, suggesting a window at `suggested`.
void ChangeDpi(HWND form, int dpi, RECT suggested) {
  // Both words of the first parameter carry the DPI, one for each axis. The second points at the
  // suggested rectangle, which is a parameter of this function: that works because SendMessageW
  // returns after the form has handled the message.
  SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump(50);
}

// The value is negative for fonts given by character height, so -12 at 96 DPI becomes -18 at 144.
int FontHeightOf(HFONT font) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  return lf.lfHeight;
}

// Google Test's EXPECT_EQ would not find an operator declared in this unnamed namespace, so the
// tests compare with == inside EXPECT_TRUE.
bool operator==(const Bounds& a, const Bounds& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST_F(PagedForm, ANewDpiLaysTheFormOutAgainAndTheOldOneExactlyAsBefore) {
  TLabel label;
  // Page 0 is shown from the start, so its window exists and can hold these controls. The OK
  // button sits on the form itself, which covers both levels of nesting.
  label.Create(sheets_[0].Handle(), {.bounds = {10, 20, 100, 16}, .caption = L"長針の色"});
  TBitBtn ok;
  ok.Create(Form(), {.bounds = {298, 221, 75, 25}, .kind = BitBtnKind::Ok});
  TRadioGroup group;
  group.Create(sheets_[0].Handle(),
               {.bounds = {120, 20, 200, 60}, .caption = L"g", .items = {L"a", L"b", L"c", L"d"},
                .columns = 2});
  TCheckListBox list;
  list.Create(sheets_[0].Handle(), {.bounds = {10, 90, 150, 80}, .font = &kListFont});
  Pump();
  const Bounds labelAt96 = label.BoundsInParent();
  const Bounds okAt96 = ok.BoundsInParent();
  const Bounds groupAt96 = group.BoundsInParent();
  const Bounds sheetAt96 = sheets_[0].BoundsInParent();
  const int itemAt96 = static_cast<int>(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0));
  const int glyphAt96 = Shot(ok.Handle()).Count(RGB(0, 255, 0));
  const RECT place = WindowRectOf(Form());
  // The starting point for every scaled font below. Fatal, since the other numbers mean nothing if
  // the form does not start at 96 DPI.
  ASSERT_EQ(FontHeightOf(label.Font()), -12);

  // The suggested rectangle is 580 x 490. Its position is taken, but the size checked below comes
  // from scaling the client area by 144 / 96.
  ChangeDpi(Form(), 144, {place.left + 20, place.top + 10, place.left + 600, place.top + 500});
  EXPECT_EQ(form_->Dpi(), 144);
  EXPECT_EQ(ClientSizeOf(Form()).cx, 566);
  EXPECT_EQ(ClientSizeOf(Form()).cy, 374);
  EXPECT_EQ(WindowRectOf(Form()).left, place.left + 20) << "the suggested place";
  EXPECT_EQ(WindowRectOf(Form()).top, place.top + 10);
  EXPECT_TRUE(label.BoundsInParent() == (Bounds{15, 30, 150, 24}));
  EXPECT_EQ(FontHeightOf(label.Font()), -18);
  EXPECT_EQ(FontHeightOf(list.Font()), -20);
  // Halves are rounded up: 298 x 1.5 is exactly 447, while 331.5, 112.5 and 37.5 become 332, 113
  // and 38. The list's font follows the same rule, 19.5 becoming 20.
  EXPECT_TRUE(ok.BoundsInParent() == (Bounds{447, 332, 113, 38}));
  EXPECT_TRUE(group.BoundsInParent() == (Bounds{180, 30, 300, 90}));
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), MulDiv(itemAt96, 144, 96));
  // The page still covers the tab's display area, now larger.
  EXPECT_GT(sheets_[0].BoundsInParent().width, sheetAt96.width * 14 / 10);
  // The glyph is drawn at half again the size: 2.25 times the pixels.
  const int glyphAt144 = Shot(ok.Handle()).Count(RGB(0, 255, 0));
  // With 40 green pixels before, 80 to 100 are accepted around the ideal 90. The margin is for
  // edges that do not scale evenly.
  EXPECT_GE(glyphAt144, glyphAt96 * 2);
  EXPECT_LE(glyphAt144, glyphAt96 * 5 / 2);

  // Going back must restore every measure exactly, the window's full rectangle included. Rounding
  // errors from the first change may not remain.
  ChangeDpi(Form(), 96, place);
  EXPECT_EQ(ClientSizeOf(Form()).cx, 377);
  EXPECT_EQ(ClientSizeOf(Form()).cy, 249);
  EXPECT_TRUE(WindowRectOf(Form()) == place);
  EXPECT_TRUE(label.BoundsInParent() == labelAt96);
  EXPECT_TRUE(ok.BoundsInParent() == okAt96);
  EXPECT_TRUE(group.BoundsInParent() == groupAt96);
  EXPECT_TRUE(sheets_[0].BoundsInParent() == sheetAt96);
  EXPECT_EQ(FontHeightOf(label.Font()), -12);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), itemAt96);
  EXPECT_EQ(Shot(ok.Handle()).Count(RGB(0, 255, 0)), glyphAt96);
}

// A window that is a picture (the clock, the chime's message).
class PictureForm : public TForm {
 protected:
  void CreateParams(FormParams& params) override {
    params.left = 100;
    params.top = 120;
    params.clientWidth = 200;
    params.clientHeight = 150;
  }
};

TEST(FormWindow, APictureKeepsItsSizeAndPlaceOnANewDpi) {
  EnsureApplication();
  PictureForm form;
  ASSERT_TRUE(form.Create());
  const RECT place = WindowRectOf(form.Handle());
  // 300 x 225 is the 200 x 150 picture at one and a half times its size, as the system would
  // suggest. The form must take neither this size nor the new position, and must go on reporting
  // 96.
  ChangeDpi(form.Handle(), 144, {300, 300, 600, 525});
  EXPECT_TRUE(WindowRectOf(form.Handle()) == place);
  EXPECT_EQ(form.Dpi(), 96);
}

// ---- a form released when it closes

// A secondary form that frees itself at closing, and tells when it is gone.
class ReleasedForm : public TestForm {
 public:
  // The flag belongs to the test and not to the form, so it can still be read after the form has
  // been deleted.
  explicit ReleasedForm(bool& gone) : gone_(gone) {}
  ~ReleasedForm() override {
    // Called here, while the object is still a ReleasedForm: in the base class's destructor,
    // virtual calls would no longer reach this class. The flag is set afterwards, so once it is
    // true the window is gone too.
    Destroy();
    gone_ = true;
  }

 protected:
  void FormClose(TObject*, CloseAction& Action) override { Action = CloseAction::Free; }

 private:
  bool& gone_;
};

// Destroying waits for the queued messages; until then no frame of the
// form may show, half-destroyed or not.
TEST(FormWindow, ReleasedAtCloseItLeavesTheScreenAtOnceAndGoesAfterTheQueue) {
  EnsureApplication();
  bool gone = false;
  // Not held by a smart pointer, because the form deletes itself after closing and would be
  // deleted twice.
  auto* form = new ReleasedForm(gone);
  ASSERT_TRUE(form->Create());
  form->Show();
  Pump();
  // Kept because `form` may point at a deleted object once messages are pumped after Close. From
  // there on the test uses just this handle and the flag.
  const HWND window = form->Handle();
  ASSERT_TRUE(IsWindowVisible(window));
  form->Close();
  EXPECT_TRUE(IsWindow(window)) << "destroyed before the queue was handled";
  EXPECT_FALSE(IsWindowVisible(window)) << "still on screen while waiting to be destroyed";
  EXPECT_FALSE(gone);
  // Pumps in short rounds until the form is gone, with a limit so that a form that is not released
  // fails the test instead of hanging it.
  for (int i = 0; i < 50 && !gone; ++i) Pump(50);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(IsWindow(window));
}

// ---- the form's hint

// The tip asks for its text as it shows; while it is on screen SetHint
// replaces the text, and while it is hidden SetHint asks nothing of anyone.
TEST(FormWindow, HintAsksForItsTextAsItShowsAndTakesNewTextWhileShown) {
  EnsureApplication();
  PictureForm form;
  ASSERT_TRUE(form.Create());
  form.Show();
  int asked = 0;
  // Counts how often it is asked, and numbers the text it gives accordingly.
  form.SetHintSource([&asked] { return L"hint " + std::to_wstring(++asked); });
  Xdotool("mousemove 1000 700");
  Pump();
  form.SetHint(L"unseen");
  EXPECT_FALSE(form.HintShowing());
  EXPECT_EQ(asked, 0);

  const POINT inside = ScreenPoint(form.Handle(), 100, 75);
  Xdotool("mousemove " + std::to_string(inside.x) + " " + std::to_string(inside.y));
  // The tip appears some time after the pointer comes to rest, so the test polls while handling
  // messages, up to 30 rounds.
  for (int i = 0; i < 30 && !form.HintShowing(); ++i) Pump(100);
  ASSERT_TRUE(form.HintShowing());
  // How often the tip asks while it appears is left open. The count is therefore taken again right
  // before SetHint, with no messages handled in between.
  EXPECT_GE(asked, 1);
  const int askedBefore = asked;
  form.SetHint(L"12:00:01");
  EXPECT_EQ(asked, askedBefore) << "the text given is shown as it is";

  Xdotool("mousemove 1000 700");
  for (int i = 0; i < 30 && form.HintShowing(); ++i) Pump(100);
  EXPECT_FALSE(form.HintShowing());
}

// ---- the form's window

class CreationCount : public TForm {
 public:
  int created = 0;

 protected:
  void CreateParams(FormParams& params) override {
    params = DialogFrameParams(L"owned", 100, 100);
  }
  void FormCreate(TObject*) override {
    ++created;
    // Made inside the creation handler, where the form's window already exists. The test below
    // uses this label to see that the controls lose their windows together with the form.
    label.Create(Handle(), {.bounds = {0, 0, 50, 12}, .caption = L"x"});
  }

 public:
  TLabel label;
};

TEST(FormWindow, DestroyedByItsOwnerLetsGoOfItsWindowAndItsControls) {
  EnsureApplication();
  auto form = std::make_unique<CreationCount>();
  ASSERT_TRUE(form->Create());
  EXPECT_EQ(form->created, 1);
  HWND window = form->Handle();
  ASSERT_NE(form->label.Handle(), nullptr);
  // Destroys the window behind the form's back, as happens when an owner window goes. The form and
  // its label must notice and clear their handles, so the raw handle was saved above.
  DestroyWindow(window);
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_EQ(form->label.Handle(), nullptr);
  form.reset();  // nothing left to destroy twice
  EXPECT_FALSE(IsWindow(window));
}

// Presses a button of each dialog box this thread shows while it lives and
// remembers the text of a message box.
class DialogPresser {
 public:
  // A modal dialog blocks the test inside its own message loop. A timer set before the dialog
  // opens still fires there, which is what lets the test answer it. The timer callback gets no
  // pointer to this object, so the state is static: one presser may live at a time, and each new
  // one resets it.
  explicit DialogPresser(int command) {
    command_ = command;
    pressed_ = 0;
    text_.clear();
    timer_ = SetTimer(nullptr, 0, 200, &DialogPresser::Tick);
  }
  ~DialogPresser() { KillTimer(nullptr, timer_); }
  DialogPresser(const DialogPresser&) = delete;
  DialogPresser& operator=(const DialogPresser&) = delete;
  int Pressed() const { return pressed_; }
  const std::wstring& Text() const { return text_; }

 private:
  static BOOL CALLBACK Visit(HWND window, LPARAM) {
    // #32770 is the window class of the system's dialog boxes. Returning TRUE goes on to the
    // thread's next window.
    if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    wchar_t text[256] = {};
    // 0xFFFF is the id a message box gives to its text. Up to 255 characters are kept.
    GetDlgItemTextW(window, 0xFFFF, text, 256);
    text_ = text;
    ++pressed_;
    // Posted, so that the callback returns before the dialog starts to close. A dialog still
    // visible at the next tick is pressed and counted again, so a count of 1 means the first press
    // was enough.
    PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(command_), 0);
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &DialogPresser::Visit, 0);
  }

  static inline int command_ = IDCANCEL;
  static inline int pressed_ = 0;
  static inline std::wstring text_;
  UINT_PTR timer_ = 0;
};

// A form whose window refuses to be made.
class RefusedForm : public CreationCount {
 protected:
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Refusing this message makes CreateWindowExW fail and return null, which brings about the
    // failure without touching the system.
    if (msg == WM_NCCREATE) return FALSE;
    return CreationCount::Dispatch(msg, wParam, lParam);
  }
};

TEST(FormWindow, AWindowThatCannotBeMadeIsReportedAndRunsNoCreationHandler) {
  EnsureApplication();
  RefusedForm form;
  // Starts as true, so that the false expected below must come from Create.
  bool created = true;
  {
    const DialogPresser presser(IDOK);
    created = form.Create();
    // Create reports the failure in a message box and returns after that is answered. Without the
    // presser the test would wait here for a user.
    EXPECT_EQ(presser.Pressed(), 1);
    EXPECT_NE(presser.Text().find(L"ウィンドウを作成できません"), std::wstring::npos);
  }
  EXPECT_FALSE(created);
  EXPECT_EQ(form.created, 0);
  EXPECT_EQ(form.Handle(), nullptr);
  // Showing a form that has no window must leave it not visible.
  form.Show();
  EXPECT_FALSE(form.Visible());
}

// ---- the system choosers, answered by a timer as a user would

int CALLBACK TakeFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  if (font->lfFaceName[0] == L'@') return 1;  // the vertical twin
  *reinterpret_cast<std::wstring*>(found) = font->lfFaceName;
  // Returning 0 stops the enumeration at the first match, and returning 1 above continues it.
  return 0;
}

// The first horizontal Japanese face the screen has.
std::wstring ListedFace() {
  // Stays empty if the machine has no Japanese font, which the test checks before using the name.
  std::wstring face;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &TakeFace, reinterpret_cast<LPARAM>(&face), 0);
  ReleaseDC(nullptr, screen);
  return face;
}

TEST(CommonDialogs, ACancelGivesNothingAndAnOkGivesTheChoice) {
  EnsureApplication();
  TColorDialog colours;
  {
    const DialogPresser presser(IDCANCEL);
    EXPECT_EQ(colours.Execute(Application->Handle(), RGB(10, 20, 30)), std::nullopt);
    EXPECT_EQ(presser.Pressed(), 1);
  }
  {
    const DialogPresser presser(IDOK);
    // Pressing OK without touching anything must return the colour the dialog was opened with, so
    // this also shows that the starting colour got through.
    EXPECT_EQ(colours.Execute(Application->Handle(), RGB(10, 20, 30)), RGB(10, 20, 30));
  }

  TFontDialog fonts;
  // A face the chooser lists on this machine.
  const FontChoice preset{ListedFace(), 14, RGB(255, 0, 0)};
  ASSERT_FALSE(preset.name.empty());
  {
    const DialogPresser presser(IDCANCEL);
    EXPECT_EQ(fonts.Execute(Application->Handle(), preset), std::nullopt);
  }
  {
    const DialogPresser presser(IDOK);
    const std::optional<FontChoice> chosen = fonts.Execute(Application->Handle(), preset);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, preset.name);
    EXPECT_EQ(chosen->sizePoints, 14);
    EXPECT_EQ(chosen->color, RGB(255, 0, 0));
    EXPECT_FALSE(chosen->name.empty());
  }

  TOpenDialog files(L"Wavファイル(*.wav)|*.wav");
  files.SetFileName(L"C:\\windows\\win.ini");
  {
    const DialogPresser presser(IDCANCEL);
    EXPECT_EQ(files.Execute(Application->Handle()), std::nullopt);
    EXPECT_EQ(presser.Pressed(), 1);
  }
  // A cancelled dialog keeps the name set before. It is also the starting point for the OK case
  // below.
  EXPECT_EQ(files.FileName(), L"C:\\windows\\win.ini");
  {
    const DialogPresser presser(IDOK);
    const std::optional<std::wstring> chosen = files.Execute(Application->Handle());
    ASSERT_TRUE(chosen.has_value());
    // Compared without regard to case, as Windows file names are, since the dialog may spell the
    // path differently.
    EXPECT_EQ(_wcsicmp(chosen->c_str(), L"C:\\windows\\win.ini"), 0) << *chosen;
    EXPECT_EQ(files.FileName(), *chosen);
  }
}

}  // namespace
