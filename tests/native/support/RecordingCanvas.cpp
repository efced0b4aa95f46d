/*
 * Turns drawing into data that tests can compare; no pixels are computed. A drawing method passes
 * its points to Record, which logs the operation, attaches the current pen, brush and font, stores
 * the call and hands it to Drawn. A layer appends it to its content there, while the path canvas
 * makes it a shape of the open path. PathToRegion gives those shapes to the region store, and
 * SetWindowRgn passes a region on to the window. Within a RecordingTarget they all write to one
 * log, so order can be checked across objects.
 */
#include "native/support/RecordingCanvas.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Hex(Color color) {
  // Six digits are padded with zeros, so 0xFF reads "0000ff"; 16 chars also hold a full
  // eight-digit value and its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(color));
  return text;
}

std::string Id(Region region) { return std::to_string(static_cast<std::uintptr_t>(region)); }

}  // namespace

// ---- RecordingCanvas

void RecordingCanvas::Log(const std::string& what) { log_.Add(name_ + "." + what); }

void RecordingCanvas::SetPenColor(Color color) {
  state_.penColor = color;
  Log("SetPenColor " + Hex(color));
}

void RecordingCanvas::SetBrushColor(Color color) {
  state_.brushColor = color;
  Log("SetBrushColor " + Hex(color));
}

void RecordingCanvas::SetBrushStyle(BrushStyle style) {
  state_.brushStyle = style;
  Log(style == BrushStyle::Solid ? "SetBrushStyle solid" : "SetBrushStyle clear");
}

void RecordingCanvas::SetFontName(const std::string& name) {
  state_.fontName = name;
  Log("SetFontName " + name);
}

void RecordingCanvas::SetFontSize(int points) {
  state_.fontSize = points;
  Log("SetFontSize " + std::to_string(points));
}

void RecordingCanvas::SetFontColor(Color color) {
  state_.fontColor = color;
  Log("SetFontColor " + Hex(color));
}

void RecordingCanvas::Record(DrawCall call) {
  Log(call.op);
  // The state is copied into the call, so later setters don't alter calls already recorded.
  call.state = state_;
  calls_.push_back(call);
  Drawn(calls_.back());
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record({"Rectangle", {{left, top}, {right, bottom}}, {}, {}});
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record({"Ellipse", {{left, top}, {right, bottom}}, {}, {}});
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
  Record({"Polygon", {points.begin(), points.end()}, {}, {}});
}

void RecordingCanvas::Polyline(std::span<const Point> points) {
  Record({"Polyline", {points.begin(), points.end()}, {}, {}});
}

void RecordingCanvas::TextOutAt(int x, int y, const std::wstring& text) {
  Record({"TextOut", {{x, y}}, text, {}});
}

int RecordingCanvas::TextWidth(const std::wstring& text) {
  // Five characters at size 12 measure 60, and the line is 24 high.
  return static_cast<int>(text.size()) * state_.fontSize;
}

int RecordingCanvas::TextHeight(const std::wstring&) { return 2 * state_.fontSize; }

std::string BoxText(const Box& box) {
  return std::to_string(box.left) + " " + std::to_string(box.top) + " " + std::to_string(box.right) +
         " " + std::to_string(box.bottom);
}

// ---- RecordingLayer

RecordingLayer::RecordingLayer(std::string name, CallLog& log) : RecordingCanvas(std::move(name), log) {}

void RecordingLayer::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  // Content goes even when the size stays the same, but Calls() keeps the whole history.
  content_.clear();
  ownFrom_ = 0;
  Log("SetSize " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingLayer::Assign(const LayerCanvas& source) {
  // The reference cast throws std::bad_cast if the source is another kind of layer.
  const auto& layer = dynamic_cast<const RecordingLayer&>(source);
  width_ = layer.width_;
  height_ = layer.height_;
  content_ = layer.content_;
  // Everything taken over counts as the base; only calls drawn after this are the layer's own, and
  // only those can be removed by CopyBox.
  ownFrom_ = content_.size();
  Log("Assign");
}

void RecordingLayer::CopyBox(const LayerCanvas& source, const Box& box) {
  const auto& layer = dynamic_cast<const RecordingLayer&>(source);
  Log("CopyBox " + BoxText(box));
  // The record can show the copy only when this layer is the source's last
  // state with calls of its own on top.
  const bool sameBase =
      ownFrom_ == layer.content_.size() &&
      std::equal(layer.content_.begin(), layer.content_.end(), content_.begin(),
                 [](const DrawCall& a, const DrawCall& b) { return a.op == b.op && a.points == b.points; });
  if (!sameBase) ++inexactCopies;
  const auto inside = [&box](const Point& p) {
    // Right and bottom edges are outside: in a box 0 0 10 10, x = 9 is in and x = 10 is out.
    return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
  };
  std::vector<DrawCall> kept(content_.begin(), content_.begin() + static_cast<std::ptrdiff_t>(ownFrom_));
  for (std::size_t i = ownFrom_; i < content_.size(); ++i) {
    const DrawCall& call = content_[i];
    const bool text = !call.text.empty();
    const auto in = std::count_if(call.points.begin(), call.points.end(), inside);
    // Text is never dropped, because its single point is the origin and doesn't tell how far the
    // text reaches. It stays and counts as inexact.
    if (!text && in == static_cast<std::ptrdiff_t>(call.points.size())) continue;
    // With box 0 0 10 10, a line from 5,5 to 20,5 has one of its two points inside, so it stays
    // and adds one to the count.
    if (in > 0 || text) ++inexactCopies;
    kept.push_back(call);
  }
  // ownFrom_ needs no change, since the base calls before it were all kept.
  content_ = std::move(kept);
}

// ---- RecordingRegions

Region RecordingRegions::Add(std::vector<Shape> shapes) {
  // Numbers start at 1 and are not reused, so a deleted region can't be mistaken for a newer one.
  const Region region{next_++};
  regions_[region] = Entry{std::move(shapes)};
  return region;
}

// Returns null after noting an error when the region is unknown, deleted or owned by the window.
// The pointer stays valid while other regions are added, as std::map doesn't move its entries.
RecordingRegions::Entry* RecordingRegions::Find(Region region, const char* use) {
  auto it = regions_.find(region);
  if (it == regions_.end() || !it->second.alive) {
    errors_.push_back(std::string(use) + " of a region that does not exist: " + Id(region));
    return nullptr;
  }
  if (it->second.window) {
    errors_.push_back(std::string(use) + " of the window's region " + Id(region));
    return nullptr;
  }
  return &it->second;
}

Region RecordingRegions::CreateRectRgn(int left, int top, int right, int bottom) {
  std::vector<Shape> shapes;
  // A box with no width or height gives a region without shapes, which still exists and has to be
  // deleted.
  if (left < right && top < bottom) shapes.push_back({Shape::Kind::Rect, {{left, top}, {right, bottom}}, {}});
  const Region region = Add(std::move(shapes));
  log_.Add("rgn.CreateRectRgn " + Id(region));
  return region;
}

Region RecordingRegions::CreateEllipticRgn(int left, int top, int right, int bottom) {
  std::vector<Shape> shapes;
  if (left < right && top < bottom) shapes.push_back({Shape::Kind::Ellipse, {{left, top}, {right, bottom}}, {}});
  const Region region = Add(std::move(shapes));
  log_.Add("rgn.CreateEllipticRgn " + Id(region));
  return region;
}

void RecordingRegions::CombineOr(Region dest, Region source) {
  log_.Add("rgn.Combine " + Id(dest) + " " + Id(source));
  // Both regions are looked up before either is tested, so one bad call can report two errors. The
  // source keeps its shapes and remains the caller's to delete.
  Entry* to = Find(dest, "combine into");
  Entry* from = Find(source, "combine from");
  if (to && from) to->shapes.insert(to->shapes.end(), from->shapes.begin(), from->shapes.end());
}

void RecordingRegions::DeleteObject(Region region) {
  log_.Add("rgn.Delete " + Id(region));
  // The entry is only marked dead and stays in the map, so a second delete is noticed and ShapesOf
  // still answers.
  if (Entry* entry = Find(region, "delete")) entry->alive = false;
}

Region RecordingRegions::FromShapes(std::vector<Shape> shapes) {
  if (shapes.empty()) return NoRegion;
  return Add(std::move(shapes));
}

void RecordingRegions::HandOverToWindow(Region region) {
  // The window's old region dies before the new one is looked up, so handing over the same region
  // twice is reported as an error.
  if (window_ != NoRegion) regions_[window_].alive = false;
  if (region != NoRegion) {
    if (Entry* entry = Find(region, "hand-over")) entry->window = true;
  }
  window_ = region;
}

const std::vector<Shape>& RecordingRegions::ShapesOf(Region region) const {
  // A static empty list gives unknown regions something to refer to after the return.
  static const std::vector<Shape> none;
  auto it = regions_.find(region);
  return it == regions_.end() ? none : it->second.shapes;
}

int RecordingRegions::LiveOwned() const {
  int live = 0;
  // The condition adds 0 or 1: of three regions, one deleted and one given to the window, the
  // result is 1.
  for (const auto& [region, entry] : regions_) live += entry.alive && !entry.window;
  return live;
}

// ---- RecordingPathCanvas

RecordingPathCanvas::RecordingPathCanvas(CallLog& log, RecordingRegions& regions)
    : RecordingCanvas("path", log), regions_(regions) {}

void RecordingPathCanvas::BeginPath() {
  Log("BeginPath");
  open_ = true;
  path_.clear();
}

void RecordingPathCanvas::EndPath() {
  Log("EndPath");
  open_ = false;
}

Region RecordingPathCanvas::PathToRegion() {
  const Region region = regions_.FromShapes(std::move(path_));
  // A moved-from vector has no specified content, so it is cleared before the next path.
  path_.clear();
  Log("PathToRegion " + Id(region));
  return region;
}

void RecordingPathCanvas::Drawn(const DrawCall& call) {
  // A stray call is already in the log and in Calls() by now; here it is counted and kept out of
  // the path.
  if (!open_) {
    strayDrawings++;
    return;
  }
  if (call.op == "TextOut") {
    if (call.text.empty()) return;
    const Point origin = call.points[0];
    // A solid brush adds the background box ahead of the glyphs. Three characters of size 8 at
    // 10,20 give a box to 34,36, by the same metrics as TextWidth and TextHeight.
    if (call.state.brushStyle == BrushStyle::Solid) {
      const int width = static_cast<int>(call.text.size()) * call.state.fontSize;
      const Point corner{origin.x + width, origin.y + 2 * call.state.fontSize};
      path_.push_back({Shape::Kind::TextBox, {origin, corner}, call.text});
    }
    path_.push_back({Shape::Kind::Glyphs, {origin}, call.text});
  } else if (call.op == "Rectangle") {
    path_.push_back({Shape::Kind::Rect, call.points, {}});
  } else if (call.op == "Ellipse") {
    path_.push_back({Shape::Kind::Ellipse, call.points, {}});
  } else {
    // Polygon and Polyline both end up here as figures.
    path_.push_back({Shape::Kind::Figure, call.points, {}});
  }
}

// ---- RecordingTarget

bool RecordingTarget::SetWindowRgn(Region region, bool redraw) {
  log.Add("window.SetWindowRgn " + Id(region) + (redraw ? " redraw" : ""));
  // The attempt is logged even when refused, and the region then still belongs to the caller and
  // counts in LiveOwned.
  if (refuseShape) return false;
  regions.HandOverToWindow(region);
  return true;
}

void RecordingTarget::PaintScreen() {
  log.Add("window.Paint");
  // This is a copy, so later drawing on the screen layer doesn't show until the next paint.
  painted = screen.Content();
}

void RecordingTarget::PaintScreenBox(const Box& box) {
  log.Add("window.Paint " + BoxText(box));
  painted = screen.Content();
}
