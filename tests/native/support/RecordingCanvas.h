#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/ClockTime.h"
#include "base/Canvas.h"
#include "support/FixedClock.h"

// Test doubles for the render target: canvases, regions and a window that
// record what the renderer asks of them, in one shared log, so tests can
// check points, colours, the state each call inherits and the order.

// One line per call that changes something: "face.SetPenColor 0000ff",
// "face.Polygon", "path.BeginPath", "rgn.Combine 3 7", "window.Paint".
// Text measuring is not logged.
// A box as the log writes it: "left top right bottom".
std::string BoxText(const Box& box);

struct CallLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

struct CanvasState {
  Color penColor = 0x000000;
  Color brushColor = 0xFFFFFF;
  BrushStyle brushStyle = BrushStyle::Solid;
  std::string fontName;
  int fontSize = 0;
  Color fontColor = 0x000000;
  friend bool operator==(const CanvasState&, const CanvasState&) = default;
};

// A drawing call with the state it drew with. Rectangle and Ellipse keep
// their two corners in `points`, TextOutAt its origin.
struct DrawCall {
  std::string op;
  std::vector<Point> points;
  std::wstring text;
  CanvasState state;
  friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

// Fake text metrics, simple enough to compute expected positions by hand:
// every character is `fontSize` wide and a line is 2 x `fontSize` high.
class RecordingCanvas : public virtual Canvas {
 public:
  RecordingCanvas(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

  const CanvasState& State() const { return state_; }
  // Every drawing call since the canvas was made.
  const std::vector<DrawCall>& Calls() const { return calls_; }

  void SetPenColor(Color color) override;
  void SetBrushColor(Color color) override;
  void SetBrushStyle(BrushStyle style) override;
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override;
  void SetFontColor(Color color) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  void TextOutAt(int x, int y, const std::wstring& text) override;
  int TextWidth(const std::wstring& text) override;
  int TextHeight(const std::wstring& text) override;

 protected:
  // Called after each drawing call is recorded.
  virtual void Drawn(const DrawCall&) {}
  // Logs "<name>.<what>".
  void Log(const std::string& what);

 private:
  void Record(DrawCall call);

  std::string name_;
  CallLog& log_;
  CanvasState state_;
  std::vector<DrawCall> calls_;
};

// A layer: its "pixels" are the drawing calls since its last SetSize,
// with those it took over by Assign before them.
class RecordingLayer final : public RecordingCanvas, public LayerCanvas {
 public:
  RecordingLayer(std::string name, CallLog& log);
  const std::vector<DrawCall>& Content() const { return content_; }

  void SetSize(int width, int height) override;
  void Assign(const LayerCanvas& source) override;
  // The layer's own calls since its Assign that lie wholly inside `box` are
  // gone, the source's pixels back in their place. A copy the record cannot
  // show (a call cut by the box, a source that changed since the Assign)
  // counts in inexactCopies.
  void CopyBox(const LayerCanvas& source, const Box& box) override;
  int Width() const override { return width_; }
  int inexactCopies = 0;
  int Height() const override { return height_; }

 protected:
  void Drawn(const DrawCall& call) override { content_.push_back(call); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DrawCall> content_;
  std::size_t ownFrom_ = 0;  // content_ from here on was drawn on this layer
};

// What a region covers: the shapes united into it.
struct Shape {
  enum class Kind { Rect, Ellipse, Figure, Glyphs, TextBox };
  Kind kind;
  std::vector<Point> points;  // two corners, the figure's corners, or a text's origin
  std::wstring text;
  friend bool operator==(const Shape&, const Shape&) = default;
};

// Regions as lists of shapes, with the bookkeeping of who owns what. Misuse
// (deleting twice, deleting or combining a region the window owns, using a
// deleted one) is collected in Errors() rather than thrown, so a test can
// report all of it.
class RecordingRegions final : public RegionOps {
 public:
  explicit RecordingRegions(CallLog& log) : log_(log) {}

  Region CreateRectRgn(int left, int top, int right, int bottom) override;
  Region CreateEllipticRgn(int left, int top, int right, int bottom) override;
  void CombineOr(Region dest, Region source) override;
  void DeleteObject(Region region) override;

  // A path's outline as a new region; NoRegion when nothing was recorded.
  Region FromShapes(std::vector<Shape> shapes);
  // The window takes `region` and deletes the one it had.
  void HandOverToWindow(Region region);

  const std::vector<Shape>& ShapesOf(Region region) const;
  bool IsEmpty(Region region) const { return ShapesOf(region).empty(); }
  // Regions that exist and are not the window's.
  int LiveOwned() const;
  Region WindowRegion() const { return window_; }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  struct Entry {
    std::vector<Shape> shapes;
    bool alive = true;
    bool window = false;
  };
  Region Add(std::vector<Shape> shapes);
  Entry* Find(Region region, const char* use);

  CallLog& log_;
  std::map<Region, Entry> regions_;
  std::uintptr_t next_ = 1;
  Region window_ = NoRegion;
  std::vector<std::string> errors_;
};

// The window canvas: between BeginPath and EndPath it records outlines,
// a text's background box too when the brush is solid.
class RecordingPathCanvas final : public RecordingCanvas, public PathCanvas {
 public:
  RecordingPathCanvas(CallLog& log, RecordingRegions& regions);

  void BeginPath() override;
  void EndPath() override;
  Region PathToRegion() override;
  // Drawing calls made outside a path bracket: on the real window they
  // would put pixels on the screen.
  int strayDrawings = 0;

 protected:
  void Drawn(const DrawCall& call) override;

 private:
  RecordingRegions& regions_;
  bool open_ = false;
  std::vector<Shape> path_;
};

class RecordingTarget final : public RenderTarget {
 public:
  RecordingTarget() = default;

  LayerCanvas& FaceBitmap() override { return face; }
  LayerCanvas& HandsBitmap() override { return hands; }
  LayerCanvas& ScreenBitmap() override { return screen; }
  PathCanvas& WindowCanvas() override { return path; }
  RegionOps& Regions() override { return regions; }
  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  bool SetWindowRgn(Region region, bool redraw) override;
  void PaintScreen() override;
  void PaintScreenBox(const Box& box) override;

  // A window that refuses every shape handed to it.
  bool refuseShape = false;

  CallLog log;
  RecordingRegions regions{log};
  RecordingLayer face{"face", log};
  RecordingLayer hands{"hands", log};
  RecordingLayer screen{"screen", log};
  RecordingPathCanvas path{log, regions};
  int width = 200;
  int height = 200;
  // What the window showed at its last paint: a box painted alone is taken
  // for the whole screen layer, so tests compare it with a full redraw.
  std::vector<DrawCall> painted;
};

