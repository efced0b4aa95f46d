/*
 * Draws shapes and text through GDI into a device context, which is either a memory DC behind an
 * off-screen layer or the window's own DC. Shape, text and measuring calls first push the recorded
 * pen, brush and font into the DC, so setters may run in any order before them. Layers pass their
 * pictures on by plain pixel copies, while a path drawn on the window's canvas becomes a region
 * whose ownership is counted. The render target makes layers and the window canvas on first use
 * and drops them together.
 */
#include "win/GdiCanvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "win/AnsiText.h"
#include "win/FontCache.h"

namespace {

std::vector<POINT> ToPoints(std::span<const Point> points) {
  std::vector<POINT> out(points.size());
  std::transform(points.begin(), points.end(), out.begin(), [](const Point& p) { return POINT{p.x, p.y}; });
  return out;
}

}  // namespace

// ---- GdiCanvas

void GdiCanvas::Attach(HDC dc) {
  dc_ = dc;
  // The pen needs selecting only once, because later colour changes go through SetDCPenColor.
  // Brush and font are merely remembered here, as Realize selects those itself.
  originalPen_ = SelectObject(dc, GetStockObject(DC_PEN));
  originalBrush_ = GetCurrentObject(dc, OBJ_BRUSH);
  originalFont_ = GetCurrentObject(dc, OBJ_FONT);
}

void GdiCanvas::Detach() {
  if (!dc_) return;
  SelectObject(dc_, originalPen_);
  SelectObject(dc_, originalBrush_);
  SelectObject(dc_, originalFont_);
  // Forgetting the font makes the next Attach select it afresh instead of taking it as already
  // present in the new DC.
  selectedFont_ = nullptr;
  dc_ = nullptr;
}

HGDIOBJ GdiCanvas::FontFor(const std::string& name, int size, bool italic) {
  const auto used = [&](const MadeFont& f) {
    return f.font && f.name == name && f.size == size && f.italic == italic;
  };
  // Slot 0 is the font in use. On a miss the slots swap, so a hit in the other slot moves to the
  // front, and a miss in both replaces the older font. Asking for A, B, A, C leaves C and A, with
  // B deleted.
  if (!used(fonts_[0])) {
    std::swap(fonts_[0], fonts_[1]);
    if (!used(fonts_[0])) {
      LOGFONTW lf{};
      // Height 0 leaves the size to the font mapper.
      lf.lfHeight = PointsToFontHeight(size);
      lf.lfItalic = italic;
      lf.lfCharSet = SHIFTJIS_CHARSET;
      // The settings hold font names in the ANSI code page.
      const std::wstring face = AnsiToWide(name);
      // At most 31 characters are copied into the zeroed 32-character field, so the name stays
      // terminated even when it is cut.
      face.copy(lf.lfFaceName, LF_FACESIZE - 1);
      FontHandle font(CreateFontIndirectW(&lf));
      // Selected before the font it replaces goes, so the DC never holds a
      // deleted font.
      Select(font.get());
      fonts_[0] = {name, size, italic, std::move(font)};
      ++objectsMade_;
    }
  }
  return fonts_[0].font.get();
}

// Selecting a font costs a font lookup under Wine even when it is selected
// already, so the canvas selects only what changes.
void GdiCanvas::Select(HGDIOBJ font) {
  if (font == selectedFont_) return;
  SelectObject(dc_, font);
  selectedFont_ = font;
}

void GdiCanvas::Realize() {
  SetDCPenColor(dc_, penColor_);
  if (brushStyle_ == BrushStyle::Clear) {
    // The null brush leaves shapes unfilled, and the transparent mode leaves the background behind
    // text untouched.
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SelectObject(dc_, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc_, brushColor_);
    // A solid brush also paints the box behind a text.
    SetBkColor(dc_, brushColor_);
    SetBkMode(dc_, OPAQUE);
  }
  // If FontFor had to make the font, it has selected it already and this Select returns at once.
  // It matters when the font was found in a slot.
  Select(FontFor(fontName_, fontSize_, fontItalic_));
  SetTextColor(dc_, fontColor_);
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom) {
  Realize();
  ::Rectangle(dc_, left, top, right, bottom);
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom) {
  Realize();
  ::Ellipse(dc_, left, top, right, bottom);
}

void GdiCanvas::Polygon(std::span<const Point> points) {
  Realize();
  const std::vector<POINT> pts = ToPoints(points);
  ::Polygon(dc_, pts.data(), static_cast<int>(pts.size()));
}

void GdiCanvas::Polyline(std::span<const Point> points) {
  Realize();
  const std::vector<POINT> pts = ToPoints(points);
  ::Polyline(dc_, pts.data(), static_cast<int>(pts.size()));
}

void GdiCanvas::TextOutAt(int x, int y, const std::wstring& text) {
  Realize();
  TextOutW(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

SIZE GdiCanvas::Extent(const std::wstring& text) {
  // Measuring depends on the font selected in the DC, so a font set since the last drawing call
  // has to be realized first.
  Realize();
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

int GdiCanvas::TextWidth(const std::wstring& text) { return Extent(text).cx; }
int GdiCanvas::TextHeight(const std::wstring& text) { return Extent(text).cy; }

// ---- GdiBitmapCanvas

GdiBitmapCanvas::GdiBitmapCanvas() : memoryDc_(CreateCompatibleDC(nullptr)) {
  originalBitmap_ = GetCurrentObject(memoryDc_.get(), OBJ_BITMAP);
  Attach(memoryDc_.get());
}

// The bitmap member is destroyed before the DC, and the base's fonts after it, so both must be out
// of the DC by the end of this body.
GdiBitmapCanvas::~GdiBitmapCanvas() {
  Detach();
  SelectObject(memoryDc_.get(), originalBitmap_);
}

// Negative sizes count as zero, and if either side is zero both become zero. A real change of size
// starts with a new bitmap; the old picture is not carried over.
void GdiBitmapCanvas::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  GdiHandle<HBITMAP> bitmap;
  if (width > 0 && height > 0) {
    void* bits;
    bitmap = TopDownDib(memoryDc_.get(), width, height, &bits);
  }
  // A size the system cannot make leaves an empty layer.
  if (!bitmap) width = height = 0;
  // The DC switches to the new bitmap, or back to its original one, before the move below deletes
  // the old bitmap, which must not be selected at that moment.
  SelectObject(memoryDc_.get(), bitmap ? bitmap.get() : originalBitmap_);
  bitmap_ = std::move(bitmap);
  width_ = width;
  height_ = height;
}

void GdiBitmapCanvas::Assign(const LayerCanvas& source) {
  // A source of another type makes the reference cast throw std::bad_cast before anything changes.
  const auto& from = dynamic_cast<const GdiBitmapCanvas&>(source);
  SetSize(from.width_, from.height_);
  BitBlt(memoryDc_.get(), 0, 0, width_, height_, from.memoryDc_.get(), 0, 0, SRCCOPY);
}

void GdiBitmapCanvas::CopyBox(const LayerCanvas& source, const Box& box) {
  const auto& from = dynamic_cast<const GdiBitmapCanvas&>(source);
  // Both layers use the same coordinates and this one is not resized. Right and bottom are
  // exclusive: a box from 10 to 30 copies 20 columns, 10 to 29.
  BitBlt(memoryDc_.get(), box.left, box.top, box.right - box.left, box.bottom - box.top,
         from.memoryDc_.get(), box.left, box.top, SRCCOPY);
}

void GdiBitmapCanvas::PaintBoxTo(HDC dc, const Box& box) const {
  BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, memoryDc_.get(),
         box.left, box.top, SRCCOPY);
}

void GdiBitmapCanvas::PaintTo(HDC dc, int x, int y) const {
  BitBlt(dc, x, y, width_, height_, memoryDc_.get(), 0, 0, SRCCOPY);
}

// GetPixel gives CLR_INVALID for a point outside the bitmap.
COLORREF GdiBitmapCanvas::Pixel(int x, int y) const { return GetPixel(memoryDc_.get(), x, y); }

// ---- GdiRegions

Region GdiRegions::Adopt(HRGN region) {
  // A failed creation arrives here as null and is not counted, so the count covers real handles
  // only.
  if (!region) return NoRegion;
  ++live_;
  return Region{reinterpret_cast<std::uintptr_t>(region)};
}

Region GdiRegions::CreateRectRgn(int left, int top, int right, int bottom) {
  return Adopt(::CreateRectRgn(left, top, right, bottom));
}

Region GdiRegions::CreateEllipticRgn(int left, int top, int right, int bottom) {
  return Adopt(::CreateEllipticRgn(left, top, right, bottom));
}

void GdiRegions::CombineOr(Region dest, Region source) {
  // The destination is also the first operand, so it grows in place. No region is made or freed,
  // and the source still belongs to the caller.
  CombineRgn(Handle(dest), Handle(dest), Handle(source), RGN_OR);
}

void GdiRegions::DeleteObject(Region region) {
  // The count drops only when GDI confirms the deletion.
  if (region != NoRegion && ::DeleteObject(Handle(region))) --live_;
}

bool GdiRegions::HandOverToWindow(HWND window, Region region, bool redraw) {
  if (!::SetWindowRgn(window, Handle(region), redraw)) return false;
  if (region != NoRegion) --live_;
  return true;
}

// ---- GdiPathCanvas

GdiPathCanvas::GdiPathCanvas(HWND window, GdiRegions& regions) : windowDc_(window), regions_(regions) {
  Attach(windowDc_.get());
}

// The window DC is a member and is released after this body, so the original objects are back in
// it by then.
GdiPathCanvas::~GdiPathCanvas() { Detach(); }

// Text drawn with a solid brush paints its whole box, so the whole box
// belongs to the shape. Not every GDI puts the box into the path (Wine
// records the glyphs only), so the canvas adds it to the region itself.
void GdiPathCanvas::TextOutAt(int x, int y, const std::wstring& text) {
  GdiCanvas::TextOutAt(x, y, text);
  // Text at (10, 20) measuring 30 by 12 records the box 10, 20, 40, 32. Text drawn outside a path
  // or with a clear brush records none.
  if (pathOpen_ && CurrentBrushStyle() == BrushStyle::Solid && !text.empty())
    textBoxes_.push_back({x, y, x + TextWidth(text), y + TextHeight(text)});
}

void GdiPathCanvas::BeginPath() {
  ::BeginPath(Dc());
  pathOpen_ = true;
  // Boxes left from a path that was never turned into a region must not leak into this one.
  textBoxes_.clear();
}

void GdiPathCanvas::EndPath() {
  ::EndPath(Dc());
  pathOpen_ = false;
}

Region GdiPathCanvas::PathToRegion() {
  // GDI needs a closed path here, so EndPath comes first, and the conversion uses the path up.
  // With no region from GDI, the first text box becomes the outline and the others are joined to
  // it.
  HRGN outline = ::PathToRegion(Dc());
  for (const RECT& box : textBoxes_) {
    if (!outline) {
      outline = CreateRectRgnIndirect(&box);
      continue;
    }
    GdiHandle<HRGN> boxRegion(CreateRectRgnIndirect(&box));
    CombineRgn(outline, outline, static_cast<HRGN>(boxRegion.get()), RGN_OR);
  }
  textBoxes_.clear();
  // From here the region is counted, and the caller must delete it or hand it to the window. With
  // neither outline nor boxes the result is NoRegion.
  return regions_.Adopt(outline);
}

// ---- GdiRenderTarget

GdiRenderTarget::GdiRenderTarget(std::function<HWND()> window) : window_(std::move(window)) {}

GdiBitmapCanvas& GdiRenderTarget::Layer(std::unique_ptr<GdiBitmapCanvas>& layer) {
  if (!layer) layer = std::make_unique<GdiBitmapCanvas>();
  return *layer;
}

GdiPathCanvas& GdiRenderTarget::WindowCanvas() {
  // The window handle is asked for once per canvas, so the canvas stays tied to that window until
  // FreeBitmaps drops it.
  if (!path_) path_ = std::make_unique<GdiPathCanvas>(window_(), regions_);
  return *path_;
}

RECT GdiRenderTarget::ClientRect() const {
  RECT rect{};
  GetClientRect(window_(), &rect);
  return rect;
}

// A client rectangle starts at 0, 0, so its right and bottom edges are the width and height.
int GdiRenderTarget::ClientWidth() const { return ClientRect().right; }
int GdiRenderTarget::ClientHeight() const { return ClientRect().bottom; }

bool GdiRenderTarget::SetWindowRgn(Region region, bool redraw) {
  return regions_.HandOverToWindow(window_(), region, redraw);
}

void GdiRenderTarget::PaintScreen() {
  // Nothing to show before the first rebuild or after the layers are freed.
  if (screen_) screen_->PaintTo(WindowCanvas().Dc(), 0, 0);
}

void GdiRenderTarget::PaintScreenBox(const Box& box) {
  if (screen_) screen_->PaintBoxTo(WindowCanvas().Dc(), box);
}

// References handed out earlier dangle after this. A later request makes a new, empty layer or a
// new window canvas.
void GdiRenderTarget::FreeBitmaps() {
  face_.reset();
  hands_.reset();
  screen_.reset();
  path_.reset();
}
