#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "win/FontCache.h"
#include "win/Form.h"
#include "win/Handles.h"

// Thin child controls for the program's windows. Each is a real child window
// of a form or of a tab page; the parent window destroys it, the control
// object owns only what it draws with.
//
// Events: a control raises OnClick / OnChange with itself as sender. The
// parent window routes the notifications a control sends (WM_COMMAND,
// WM_NOTIFY, WM_HSCROLL, WM_DRAWITEM, WM_CTLCOLOR*) to the control object,
// which it finds from the control's window (RouteControlMessage).
//
// Fonts: a control created with no font of its own (`font` null in its
// Props) takes its form's font (TForm::SetFont). Font objects are shared
// (FontCache.h); the colour is the control's own (FontColor).
//
// Sizes: places, sizes and pixel font heights are given at kDesignDpi; on a
// form that scales with the DPI the control takes them at the form's DPI,
// and again when the form's DPI changes (Rescale).
//
// Keyboard: every control begins a group of its own, so the arrows never
// leave it for a neighbour; the controls the user works are tab stops;
// labels and images are not, and a label made just before a control names
// it for screen readers. A list or an edit that no label precedes takes its
// name from its Props: a hidden label made just before it, so that the page
// shows nothing more (screen readers read hidden labels too). Pages and
// radio groups are containers: Tab goes
// into them. In a form with dialog keys (TForm) Tab therefore meets the
// controls in the order they were made.
//
// Making a control: `Create(parent, Props)` with designated initialisers.
// Create reads the Props (and the FontDesc they point to) at once and keeps
// nothing of them, so both may be temporaries. A window that cannot be made
// throws, which the form's creation handler reports.

// Named colours the windows are described in.
inline constexpr COLORREF clBlack = RGB(0, 0, 0);
inline constexpr COLORREF clNavy = RGB(0, 0, 128);
inline constexpr COLORREF clBlue = RGB(0, 0, 255);
inline constexpr COLORREF clYellow = RGB(255, 255, 0);

// Place and size in the parent's client area.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// How the keyboard reaches a kind of control.
enum class KeyboardRole {
  Passive,    // labels and images: never focused
  Stop,       // a tab stop
  Container,  // Tab goes on into its children
};

class TControl : public TObject {
 public:
  TControl() = default;
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // The control of a window made by this layer; null for any other window.
  static TControl* FromHandle(HWND window);

  // Null until created, and again once the window is destroyed.
  HWND Handle() const { return handle_; }
  std::wstring Caption() const;
  Bounds BoundsInParent() const;
  HFONT Font() const { return font_; }
  COLORREF FontColor() const { return fontColor_; }
  // The caption colour; the control repaints.
  void SetFontColor(COLORREF color);

  bool Enabled() const;
  void SetEnabled(bool on);
  bool Visible() const;
  void SetVisible(bool on);
  void SetFocus();

  // Raised with the control as sender; each control says when.
  std::function<void(TObject*)> OnClick;
  std::function<void(TObject*)> OnChange;

  // Notifications the parent routes here. Each returns whether the control
  // handled the message; by default none is handled.
  virtual bool HandleCommand(WORD code);
  virtual bool HandleNotify(NMHDR* hdr, LRESULT& result);
  virtual bool HandleScroll(WPARAM wParam);
  virtual bool HandleDrawItem(const DRAWITEMSTRUCT& dis);
  // The brush for WM_CTLCOLOR*: null leaves the colours to the window
  // system. `parentBackground` is the brush the parent paints with.
  virtual HBRUSH HandleColor(HDC dc, HBRUSH parentBackground);
  // Takes the place, size and font given at creation at its form's DPI.
  virtual void Rescale();

 protected:
  // Makes the window (visible, child of `parent`, `bounds` at its form's
  // DPI, or `pixelSize` when given, with the keyboard styles of `role`) and
  // binds it to this object.
  // HandleOwnMessage sees every message to a control's window first.
  void CreateWindowFor(HWND parent, const wchar_t* windowClass, KeyboardRole role, DWORD style,
                       const Bounds& bounds, const std::wstring& caption, DWORD exStyle = 0,
                       const SIZE* pixelSize = nullptr);
  // The hidden label that names the next control made on `parent`; none
  // for a null name.
  static void MakeNameLabel(HWND parent, const wchar_t* name);
  // Sets the control's font and colour: `font`, or the form's font when null.
  void ApplyFont(const FontDesc* font);
  // A message to the control's own window. Return true with `result` set to
  // answer it here; false passes it on to the window's class.
  virtual bool HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Passes a message on to the window's class at once.
  LRESULT CallClassProc(UINT msg, WPARAM wParam, LPARAM lParam) const;
  void RaiseClick();
  void RaiseChange();
  // The brush the control's parent (form or tab page) paints its ground with.
  HBRUSH ParentBackground() const;
  // Pixel size of a text in the control's font.
  SIZE TextSize(const std::wstring& text) const;
  // A size given at kDesignDpi at the DPI of the control's form.
  int Scaled(int value) const;
  // The place and size the control was made with, at kDesignDpi.
  const Bounds& DesignBounds() const { return design_; }

 private:
  static LRESULT CALLBACK ControlProc(HWND, UINT, WPARAM, LPARAM);
  void Unbind();

  HWND handle_ = nullptr;
  // The procedure of the window's class, which the control's goes in front of.
  WNDPROC classProc_ = nullptr;
  // The form the control is on; null for a window of no form.
  const TForm* form_ = nullptr;
  HFONT font_ = nullptr;
  COLORREF fontColor_ = clBlack;
  Bounds design_;
  // The font asked for (at kDesignDpi), once one is applied.
  FontDesc fontDesc_;
  bool hasFont_ = false;
};

// The parent side of the routing: a form or a tab page passes each message
// here first. For a notification from one of this layer's controls it lets
// the control handle it and returns true with `result` set.
bool RouteControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, HBRUSH background,
                         LRESULT& result);

enum class TextAlign { Left, Right };

// One line of text, transparent over its parent, in its font colour. With
// auto-size the label takes the size of its text whenever the caption
// changes, keeping its top-left corner.
class TLabel : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const wchar_t* caption = L"";
    const FontDesc* font = nullptr;
    TextAlign align = TextAlign::Left;
    bool autoSize = false;
  };
  void Create(HWND parent, const Props& props);
  void SetCaption(const std::wstring& text);
  // Pixel size of a text in this label's font.
  SIZE TextExtent(const std::wstring& text) const;
  HBRUSH HandleColor(HDC dc, HBRUSH parentBackground) override;
  void Rescale() override;

 private:
  bool autoSize_ = false;
};

// An icon of 32 x 32 at kDesignDpi. The image keeps its own copy, at its
// size.
class TImage : public TControl {
 public:
  void Create(HWND parent, int left, int top);
  void SetIcon(HICON icon);
  HICON Icon() const { return icon_.get(); }
  void Rescale() override;

 private:
  // Shows the icon at the image's size.
  void ShowIcon();
  IconHandle original_;  // the icon as it was given
  IconHandle icon_;      // the copy shown
};

// A tab control whose pages (TTabSheet) show and hide their controls. The
// first page added is the active one.
class TTabSheet;
class TPageControl : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const FontDesc* font = nullptr;
  };
  void Create(HWND parent, const Props& props);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int ActivePageIndex() const;
  // Shows that page and hides the others; an index out of range does nothing.
  void SetActivePageIndex(int index);
  // A user's tab click shows the chosen page, then raises OnChange.
  bool HandleNotify(NMHDR* hdr, LRESULT& result) override;
  void Rescale() override;
  // The page `step` pages on, going round, chosen as a tab click chooses
  // it (Ctrl+Tab and its kin). Focus on the tab strip stays there; focus
  // inside the old page goes to the new page's first tab stop.
  void StepPage(int step);
  // The page control the keys of `form` work on: the one whose page or tab
  // strip holds `focus`, else the form's first; null for none.
  static TPageControl* Containing(HWND form, HWND focus);

 private:
  friend class TTabSheet;
  void AddPage(TTabSheet& page, const wchar_t* caption);
  RECT DisplayArea() const;
  void ShowActivePage();

  std::vector<TTabSheet*> pages_;
  // The area the pages were last placed over.
  RECT placed_{};
};

// One page of a page control: a window over the tab's display area in the
// dialog colour, beside the tab strip under the same parent. Its Handle() is
// the parent of the page's controls; it routes their notifications like a
// form does. The window is made when the page is first shown: until then
// Handle() is null.
class TTabSheet : public TControl {
 public:
  void Create(TPageControl& pageControl, const wchar_t* caption);
  HBRUSH Background() const;
  // The page control places its pages.
  void Rescale() override {}

 private:
  friend class TPageControl;
  void MakeWindow(const RECT& area);
  TPageControl* pageControl_ = nullptr;
  std::wstring caption_;
};

// A horizontal track bar. The user moving it (mouse or keyboard) raises
// OnChange once per new position; setting the position raises nothing.
class TTrackBar : public TControl {
 public:
  struct Props {
    Bounds bounds;
    int min = 0;
    int max = 10;
    int frequency = 1;      // tick interval below the bar; 0: no tick marks
    bool thumbTop = false;  // thumb pointing up and no tick marks
    int position = 0;
  };
  void Create(HWND parent, const Props& props);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const;
  // Clamps to the range; raises nothing.
  void SetPosition(int position);
  bool HandleScroll(WPARAM wParam) override;
  HBRUSH HandleColor(HDC dc, HBRUSH parentBackground) override;

 private:
  int min_ = 0;
  int max_ = 10;
  int reported_ = 0;  // the position the last OnChange (or set) reported
};

// A check box. OnClick is raised on every change of state, by the user or by
// SetChecked, and only on a change.
class TCheckBox : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const wchar_t* caption = L"";
    const FontDesc* font = nullptr;
  };
  void Create(HWND parent, const Props& props);
  bool Checked() const;
  void SetChecked(bool on);
  bool HandleCommand(WORD code) override;
  HBRUSH HandleColor(HDC dc, HBRUSH parentBackground) override;

 private:
  bool checked_ = false;
};

// What the two glyph buttons share: an owner-drawn button with a glyph
// beside its caption (glyph left, caption right, the pair centred), hover
// tracking, and OnClick on a click. The glyph is a BITMAP resource of
// 32 x 16: the normal picture left, the disabled one right, olive
// transparent.
class TGlyphButton : public TControl {
 public:
  // Whether the pointer is over the button.
  bool Hot() const { return hot_; }
  // Clicks the button as the user would.
  void Click();
  bool HandleCommand(WORD code) override;
  void Rescale() override;

 protected:
  void CreateButton(HWND parent, const Bounds& bounds, const std::wstring& caption,
                    const FontDesc* font, const wchar_t* glyph, DWORD style);
  bool HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // Glyph and caption centred in `area`, greyed when disabled.
  void DrawFace(HDC dc, RECT area, bool disabled) const;
  // The focus rectangle inside the button, when focus cues show.
  void DrawFocus(const DRAWITEMSTRUCT& dis) const;

 private:
  // Takes the glyph at the form's DPI (nearest-neighbour stretched).
  void LoadGlyph();
  HBITMAP glyph_ = nullptr;  // shared: owned by the glyph cache
  std::wstring glyphName_;
  bool hot_ = false;
};

// A flat glyph button: flat (the parent's background and the face) until
// the pointer is over it, then raised; pressed: sunken. The caption in the
// font colour (colour buttons show their colour that way), greyed when
// disabled; it is also the window text, which names the button for screen
// readers. A tab stop: Enter or space presses it.
class TSpeedButton : public TGlyphButton {
 public:
  struct Props {
    Bounds bounds;
    const wchar_t* caption = L"";
    const FontDesc* font = nullptr;
    const wchar_t* glyph = nullptr;  // resource name; null: caption only
  };
  void Create(HWND parent, const Props& props);
  bool HandleDrawItem(const DRAWITEMSTRUCT& dis) override;
};

// The two stock bitmap buttons: a push button with a glyph left of its
// caption. Close: "閉じる(&C)" with a door, the form's cancel button (Esc
// clicks it); Ok: "OK" with a check mark, the form's default button (Enter
// clicks it); Snooze: "スヌーズ" with a bell, a plain button.
enum class BitBtnKind { Close, Ok, Snooze };

class TBitBtn : public TGlyphButton {
 public:
  struct Props {
    Bounds bounds;
    BitBtnKind kind = BitBtnKind::Ok;
    const FontDesc* font = nullptr;
  };
  void Create(HWND parent, const Props& props);
  bool IsDefault() const { return isDefault_; }
  bool HandleDrawItem(const DRAWITEMSTRUCT& dis) override;

 private:
  bool isDefault_ = false;
};

// What both list boxes share: entries of text in the order added, and at
// most one selected entry. Setting entries or the selection from the
// program raises nothing.
class TCustomListBox : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const FontDesc* font = nullptr;
    int itemHeight = 13;  // pixels of one entry
    const wchar_t* name = nullptr;  // for screen readers, when no label precedes the list
  };
  virtual void Clear();
  virtual void Add(const std::wstring& text);
  int Count() const;
  std::wstring ItemText(int index) const;
  // Replaces the text in its place; the selection stays.
  void SetItemText(int index, const std::wstring& text);
  int ItemIndex() const;  // -1: none
  // -1 (or an index past the end) selects nothing.
  void SetItemIndex(int index);
  void Rescale() override;

 protected:
  void CreateList(HWND parent, const Props& props, DWORD style);

 private:
  int itemHeight_ = 0;
};

// A list box with a check mark before each entry (owner-drawn). A click on
// an entry raises OnClick once, when the button is let go; a click on the
// mark has toggled it by then, so the handler sees the new mark. The space
// bar toggles the selected entry's mark and raises OnClick too. A selection
// moved by the keyboard raises OnClick. Setting a mark raises nothing.
class TCheckListBox : public TCustomListBox {
 public:
  void Create(HWND parent, const Props& props);
  void Clear() override;
  void Add(const std::wstring& text) override;
  bool Checked(int index) const;
  void SetChecked(int index, bool on);
  bool HandleCommand(WORD code) override;
  bool HandleDrawItem(const DRAWITEMSTRUCT& dis) override;

 protected:
  bool HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Toggle(int index);
  void EndClick();
  std::vector<bool> checked_;
  // A mouse click on an entry is under way: its OnClick comes at its end.
  bool clicking_ = false;
  bool endingClick_ = false;
};

// A list box with a horizontal scroll bar. A selection by the user raises
// OnClick.
class TListBox : public TCustomListBox {
 public:
  void Create(HWND parent, const Props& props);
  // The width the horizontal scroll bar scrolls over, in pixels.
  void SetHorizontalExtent(int pixels);
  // Pixel width of a text in the list's font.
  int TextWidth(const std::wstring& text) const;
  bool HandleCommand(WORD code) override;
};

// A frame with a caption and radio buttons in columns. The selection moving
// to a button, by the user or by SetItemIndex, raises OnClick. The group is
// one tab stop, entered at the chosen button; the arrow keys move the
// choice.
class TRadioGroup : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const wchar_t* caption = L"";
    std::vector<const wchar_t*> items;
    int columns = 1;
    int itemIndex = -1;
    const FontDesc* font = nullptr;
  };
  void Create(HWND parent, const Props& props);
  int ItemIndex() const { return itemIndex_; }
  // Clamps: a negative index selects nothing, one past the last the last.
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(buttons_.size()); }
  HBRUSH HandleColor(HDC dc, HBRUSH parentBackground) override;
  void Rescale() override;

 protected:
  bool HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Select(int index);
  void Paint();
  // Places the buttons in their columns for the group's size and font.
  void LayOutButtons();
  std::vector<HWND> buttons_;
  int columns_ = 1;
  int itemIndex_ = -1;
};

// A one-line edit box. Every change of its text, by a keystroke or by
// SetText, raises OnChange.
class TEdit : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const FontDesc* font = nullptr;
    const wchar_t* name = nullptr;  // for screen readers, when no label precedes the edit
  };
  void Create(HWND parent, const Props& props);
  std::wstring Text() const { return Caption(); }
  void SetText(const std::wstring& text);
  bool HandleCommand(WORD code) override;
};

// An entry of a drop-down list: what it shows, and the value it stands for.
struct Choice {
  std::wstring text;
  std::wstring value;
};

// A drop-down list to choose one entry from (not to type in). Choosing by
// the user (mouse or keyboard) raises OnChange; choosing from the program
// raises nothing. `bounds.height` is the height of the list dropped down.
class TComboBox : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const FontDesc* font = nullptr;
    // The entries, in order, asked for once as the list is made.
    std::vector<Choice> (*choices)() = nullptr;
  };
  void Create(HWND parent, const Props& props);
  // The value of the chosen entry; empty when none is chosen.
  std::wstring Value() const;
  // Chooses the first entry of that value; the first entry when none has it.
  void SetValue(const std::wstring& value);
  int Count() const { return static_cast<int>(values_.size()); }
  bool HandleCommand(WORD code) override;

 private:
  std::vector<std::wstring> values_;
};

// A whole number in an edit box with an up-down control at its right end:
// its arrows, the arrow keys and typing change it within min..max. Each
// change by the user raises OnChange; SetPosition raises nothing. The edit
// is the control's window (the tab stop that the label before it names);
// the arrows are a window beside it.
class TUpDown : public TControl {
 public:
  struct Props {
    Bounds bounds;  // of the edit and the arrows together
    const FontDesc* font = nullptr;
    int min = 0;
    int max = 100;
  };
  void Create(HWND parent, const Props& props);
  // The number shown, within min..max; a text that is no number gives min.
  int Position() const;
  // Clamps to the range; raises nothing.
  void SetPosition(int position);
  int Min() const { return min_; }
  int Max() const { return max_; }
  HWND Arrows() const { return arrows_; }
  bool HandleCommand(WORD code) override;
  void Rescale() override;

 private:
  HWND arrows_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  bool setting_ = false;
};

// A time picker (hours, minutes, seconds in the locale's time format). A
// change by the user raises OnChange; SetTime raises nothing.
class TDateTimePicker : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const FontDesc* font = nullptr;
  };
  void Create(HWND parent, const Props& props);
  SYSTEMTIME Time() const;
  void SetTime(const SYSTEMTIME& time);
  bool HandleNotify(NMHDR* hdr, LRESULT& result) override;

 private:
  bool setting_ = false;
};

// The large icon of a form's window: the one set on the window, else its
// class icon. Null for no form.
HICON FormIcon(const TForm* form);
