#include "render/ClockRenderer.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>

#include "base/DateTime.h"

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kRed = 0x0000FF;

// Fractions of the clock size, as doubles.
constexpr double kDotRadius = 0.45;
constexpr double kNumeralRadius = 0.4;
constexpr double kHalf = 0.5;
constexpr double kAlarmSide = 0.01;
constexpr double kShadowOffset = 0.005;

// Settings that parse but that no clock can draw (a dot of 1e30 clock
// sizes, a hand 100000 clocks long, a 100000-point font) must cost no more
// than a normal rebuild: a shape's cost in paths and regions grows with its
// extent, and without a bound one such rebuild would never end. So what the
// drawing derives from the settings stays within a few clock sizes of the
// clock: coordinates within kReachFactor times the clock size, font sizes
// within kFontReachFactor times it (in points). Anything a clock can show
// lies well inside, so every drawable setting draws exactly as given.
constexpr int32_t kReachFactor = 4;
constexpr int32_t kFontReachFactor = 2;

// The font size settings give the points at these clock widths (pixels);
// the fonts grow and shrink with the width, in whole points.
constexpr int kDateFontReferenceWidth = 130;
constexpr int kNumeralFontReferenceWidth = 80;

// The two date lines: pattern, and the top's distance from the centre as a
// fraction of the height.
struct DateLine {
  const wchar_t* pattern;
  double top;
};
constexpr DateLine kDateLines[] = {{L"mm/dd", -0.2}, {L"dddd", 0.1}};

// Which shade Sk each facet of a hand takes, by where the hand points. The
// hour hand looks up its hour 0 to 12, the minute hand its minute. The rows
// are uneven, and 12 and 0 fall in different rows, so at 12:30 and 0:30 the
// hour hand points the same way with two facets' shades swapped.
struct FacetShadeRow {
  int firstHour, lastHour;
  int firstMinute, lastMinute;
  int shade[4];  // F1 (C, P1, P0), F2 (P1, P2, C), F3 (P3, P2, C), F4 (P0, C, P3)
};
constexpr FacetShadeRow kFacetShades[] = {
    {11, 12, 53, 59, {0, 2, 3, 1}},
    {0, 1, 0, 14, {0, 1, 3, 2}},
    {2, 4, 15, 22, {1, 0, 2, 3}},
    {5, 7, 23, 37, {3, 2, 0, 1}},
    {8, 10, 38, 52, {2, 3, 1, 0}},
};

// Decoded times never leave the table; anything else takes the 0 o'clock row.
const int* HourFacetShades(int hour) {
  for (const auto& row : kFacetShades)
    if (hour >= row.firstHour && hour <= row.lastHour) return row.shade;
  return kFacetShades[1].shade;
}

const int* MinuteFacetShades(int minute) {
  for (const auto& row : kFacetShades)
    if (minute >= row.firstMinute && minute <= row.lastMinute) return row.shade;
  return kFacetShades[1].shade;
}

}  // namespace

ClockRenderer::ClockRenderer(const ClockSettings& settings, TimeFields& time,
                             const ClockSource& clock, const LocaleData& locale,
                             RenderTarget& target)
    : settings_(settings), time_(time), clock_(clock), locale_(locale), target_(target) {}

ClockRenderer::KiteAngles ClockRenderer::HourKite(int hour, int minute) {
  // The hour hand moves a twelfth of a step each minute.
  const Ext minutePart = static_cast<Ext>(minute) * AngleStep * OneTwelfth;
  return {static_cast<Ext>(5 * hour - 15) * AngleStep + minutePart,
          static_cast<Ext>(hour) * AngleStep * 5 + minutePart,
          static_cast<Ext>(5 * hour - 30) * AngleStep + minutePart};
}

// ---- Bounds

namespace {

int32_t TimesClockSize(int32_t factor, int32_t width, int32_t height) {
  const int64_t reach = int64_t{factor} * std::max({width, height, 0});
  return static_cast<int32_t>(std::min<int64_t>(reach, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t ClockRenderer::Reach() const {
  return TimesClockSize(kReachFactor, ClockWidth, ClockHeight);
}

int32_t ClockRenderer::FontReach() const {
  return TimesClockSize(kFontReachFactor, ClockWidth, ClockHeight);
}

int32_t ClockRenderer::Pixel(Ext value) const {
  return std::clamp(Trunc(value), -Reach(), Reach());
}

int ClockRenderer::FontPoints(int size, int divisor) const {
  const int64_t points = static_cast<int64_t>(size) * ClockWidth / divisor;
  return static_cast<int>(std::clamp<int64_t>(points, -FontReach(), FontReach()));
}

// ---- Regions and paths

Region ClockRenderer::TakePath() {
  PathCanvas& path = target_.WindowCanvas();
  path.EndPath();
  return path.PathToRegion();
}

void ClockRenderer::Unite(Region dest, Region shape) {
  if (shape == NoRegion) return;
  RegionOps& regions = target_.Regions();
  regions.CombineOr(dest, shape);
  regions.DeleteObject(shape);
}

void ClockRenderer::Discard(Region& region) {
  if (region != NoRegion) target_.Regions().DeleteObject(region);
  region = NoRegion;
}

// ---- Dial

void ClockRenderer::SetGeometry() {
  ClockWidth = target_.ClientWidth();
  ClockHeight = target_.ClientHeight();
  DotRadiusW = ToSingle(Ext{kDotRadius} * ClockWidth);
  DotRadiusH = ToSingle(Ext{kDotRadius} * ClockHeight);
  LargeDotHalf = ToSingle(static_cast<Ext>(ClockWidth) * settings_.ByouSize);
  SmallDotHalf = ToSingle(Ext{settings_.ByouSize} * kHalf * ClockWidth);
}

void ClockRenderer::DrawDial() {
  Discard(FaceRgn);
  SetGeometry();
  FaceRgn = target_.Regions().CreateRectRgn(0, 0, 0, 0);

  LayerCanvas& face = target_.FaceBitmap();
  face.SetSize(ClockWidth, ClockHeight);
  face.SetBrushColor(kWhite);
  face.SetBrushStyle(BrushStyle::Solid);
  face.Rectangle(0, 0, ClockWidth, ClockHeight);

  if (settings_.BackColorEnabled) DrawBackground();
  // One reading gives the date drawn and the day recorded for it.
  const double now = clock_.Now();
  DialDay = DayNumber(now);
  if (settings_.DateVisible) DrawDate(now);
  if (settings_.ZikanVisible) DrawNumerals();
  DrawAlarmMarkers();
  if (settings_.RinkakuVisible) DrawDotRing();
}

void ClockRenderer::DrawBackground() {
  Unite(FaceRgn, target_.Regions().CreateEllipticRgn(0, 0, ClockWidth, ClockHeight));
  Canvas& face = target_.FaceBitmap();
  face.SetPenColor(settings_.BackColor);
  face.SetBrushColor(settings_.BackColor);
  face.Ellipse(0, 0, ClockWidth, ClockHeight);
}

void ClockRenderer::DrawDate(double now) {
  Canvas& face = target_.FaceBitmap();
  PathCanvas& path = target_.WindowCanvas();
  const Color color = settings_.DateFontColor;
  const int points = FontPoints(settings_.DateFontSize, kDateFontReferenceWidth);
  for (Canvas* canvas : {static_cast<Canvas*>(&path), static_cast<Canvas*>(&face)}) {
    canvas->SetFontName(settings_.DateFontName);
    canvas->SetFontSize(points);
  }
  path.SetBrushColor(color);
  face.SetBrushColor(color);
  path.SetFontColor(color);
  face.SetFontColor(color);
  face.SetPenColor(color);
  // A solid brush on the window canvas puts each line's whole text box
  // into the shape; on the layer it paints the box, except over the disc.
  path.SetBrushStyle(settings_.DateClear ? BrushStyle::Clear : BrushStyle::Solid);
  face.SetBrushStyle(settings_.BackColorEnabled ? BrushStyle::Clear : BrushStyle::Solid);

  const int cx = Centre();
  for (const DateLine& line : kDateLines) {
    path.BeginPath();
    const std::wstring text = FormatDateTime(line.pattern, now, locale_);
    const int x = Pixel(cx - path.TextWidth(text) / 2);
    const int y = Pixel(cx + Ext{line.top} * ClockHeight);
    path.TextOutAt(x, y, text);
    face.TextOutAt(x, y, text);
    Unite(FaceRgn, TakePath());
  }
}

void ClockRenderer::DrawNumerals() {
  Canvas& face = target_.FaceBitmap();
  PathCanvas& path = target_.WindowCanvas();
  NumeralRadius = ToSingle(Ext{kNumeralRadius} * ClockWidth);
  path.SetFontName(settings_.TimeFontName);
  face.SetFontName(settings_.TimeFontName);
  face.SetBrushStyle(BrushStyle::Solid);
  path.SetBrushStyle(BrushStyle::Clear);
  const int points = FontPoints(settings_.TimeFontSize, kNumeralFontReferenceWidth);
  path.SetFontSize(points);
  face.SetFontSize(points);

  for (int numeral = 1; numeral <= 12; ++numeral) {
    const Ext angle = static_cast<Ext>(5 * numeral - 15) * AngleStep;
    const std::wstring text = std::to_wstring(numeral);
    path.BeginPath();
    face.SetFontColor(NumeralTextColor(settings_.TimeFontColor, numeral));
    face.SetBrushColor(NumeralBackColor(settings_.TimeFontColor, numeral));
    PlaceNumeral(path, angle, text);
    face.SetBrushStyle(settings_.BackColorEnabled ? BrushStyle::Clear : BrushStyle::Solid);
    PlaceNumeral(face, angle, text);
    Unite(FaceRgn, TakePath());
  }
}

// Centres the text box on the point at NumeralRadius in that direction,
// measured with the canvas's own font.
void ClockRenderer::PlaceNumeral(Canvas& canvas, Ext angle, const std::wstring& text) {
  const int cx = Centre();
  const int halfHeight = canvas.TextHeight(text) / 2;
  const int halfWidth = canvas.TextWidth(text) / 2;
  const int y = Pixel(SinOf(angle) * NumeralRadius - halfHeight + cx);
  const int x = Pixel(CosOf(angle) * NumeralRadius - halfWidth + cx);
  canvas.TextOutAt(x, y, text);
}

// A thin red kite from the centre to the edge for each enabled alarm,
// pointing where the hour hand stands at the alarm time.
void ClockRenderer::DrawAlarmMarkers() {
  Canvas& face = target_.FaceBitmap();
  PathCanvas& path = target_.WindowCanvas();
  const int cx = Centre();
  const Ext sideX = Ext{kAlarmSide} * ClockWidth;
  const Ext sideY = Ext{kAlarmSide} * ClockHeight;
  const Ext tipX = Ext{kHalf} * ClockWidth;
  const Ext tipY = Ext{kHalf} * ClockHeight;
  for (int i = 0; i < kAlarmSlots; ++i) {
    if (!settings_.AlarmEnable[i]) continue;
    DecodeTime(settings_.AlarmTime[i], time_.Hour, time_.Min, time_.Sec, time_.MSec);
    const KiteAngles kite = HourKite(time_.Hour, time_.Min);
    HourAngle = ToSingle(kite.hand);
    path.BeginPath();
    ShapePts[0] = {cx, cx};
    ShapePts[1] = {Trunc(CosOf(kite.side1) * sideX + cx), Trunc(SinOf(kite.side1) * sideY + cx)};
    ShapePts[2] = {Trunc(CosOf(HourAngle) * tipX + cx), Trunc(SinOf(HourAngle) * tipY + cx)};
    ShapePts[3] = {Trunc(CosOf(kite.side3) * sideX + cx), Trunc(SinOf(kite.side3) * sideY + cx)};
    path.Polyline(ShapePts);
    face.SetPenColor(kBlack);
    face.SetBrushColor(kRed);
    face.SetBrushStyle(BrushStyle::Solid);
    face.Polygon(ShapePts);
    Unite(FaceRgn, TakePath());
  }
}

void ClockRenderer::SetSquare(float half, int offset) {
  const int left = Pixel(Ext{DotX} - half + offset);
  const int right = Pixel(Ext{DotX} + half + offset);
  const int top = Pixel(Ext{DotY} - half + offset);
  const int bottom = Pixel(Ext{DotY} + half + offset);
  ShapePts[0] = {left, top};
  ShapePts[1] = {right, top};
  ShapePts[2] = {right, bottom};
  ShapePts[3] = {left, bottom};
}

// 60 squares clockwise from 9 o'clock, a large one at every hour, each with
// its upper-left half in the shade. Each square is outlined with the pen
// the step before left: the shade of the previous dot, and for dot 0 the
// pen of whatever the dial drew last.
void ClockRenderer::DrawDotRing() {
  Canvas& face = target_.FaceBitmap();
  PathCanvas& path = target_.WindowCanvas();
  face.SetBrushStyle(BrushStyle::Solid);
  const Color largeShade = DotShade(settings_.Color5);
  const Color smallShade = DotShade(settings_.Color4);
  const int cx = Centre();
  for (int i = 0; i < 60; ++i) {
    const Ext angle = static_cast<Ext>(i) * AngleStep;
    DotX = ToSingle(-CosOf(angle) * DotRadiusH);
    DotY = ToSingle(-SinOf(angle) * DotRadiusW);
    const bool large = i % 5 == 0;
    const Color color = large ? settings_.Color5 : settings_.Color4;
    const Color shade = large ? largeShade : smallShade;

    path.BeginPath();
    SetSquare(large ? LargeDotHalf : SmallDotHalf, cx);
    path.Polyline(ShapePts);
    const Region dot = TakePath();

    face.SetBrushColor(color);
    face.Polygon(ShapePts);
    face.SetPenColor(shade);
    face.SetBrushColor(shade);
    FacetPts[0] = ShapePts[0];
    FacetPts[1] = ShapePts[1];
    FacetPts[2] = ShapePts[3];
    face.Polygon(FacetPts);
    Unite(FaceRgn, dot);
  }
}

// ---- Hands and second marker

void ClockRenderer::DrawHands() {
  // The screen layer no longer matches the hands layer until DrawSecond.
  MarkerBox.reset();
  time_.NowTime = clock_.Now();
  DecodeTime(time_.NowTime, time_.Hour, time_.Min, time_.Sec, time_.MSec);
  const int hour = time_.Hour;
  const int minute = time_.Min;
  const KiteAngles hourKite = HourKite(hour, minute);
  MinuteAngle = ToSingle(static_cast<Ext>(minute - 15) * AngleStep);
  HourAngle = ToSingle(hourKite.hand);

  Discard(HandsRgn);
  HandsRgn = target_.Regions().CreateRectRgn(0, 0, 0, 0);
  target_.HandsBitmap().Assign(target_.FaceBitmap());

  // The hour hand first: the minute hand and its shadow lie over it.
  if (settings_.SmallVisible)
    DrawHand({HourAngle, hourKite.side1, hourKite.side3, settings_.SmallLength,
              settings_.SmallWidth, settings_.SmallBackLength, settings_.Color2,
              HourFacetShades(hour > 12 ? hour - 12 : hour)});
  if (settings_.LargeVisible)
    DrawHand({MinuteAngle, static_cast<Ext>(minute) * AngleStep,
              static_cast<Ext>(minute - 30) * AngleStep, settings_.LargeLength,
              settings_.LargeWidth, settings_.LargeBackLength, settings_.Color1,
              MinuteFacetShades(minute)});
}

// A hand is a kite from the tail through the side points to the tip, drawn
// as a shadow kite offset up and left, then the kite itself as four shaded
// triangles around the centre. Both kites join HandsRgn.
void ClockRenderer::DrawHand(const Hand& hand) {
  Canvas& layer = target_.HandsBitmap();
  PathCanvas& path = target_.WindowCanvas();
  const int w = ClockWidth;
  const int h = ClockHeight;
  const int cx = Centre();
  const Ext ex = Ext{kShadowOffset} * w;
  const Ext ey = Ext{kShadowOffset} * h;
  const Ext sideX = static_cast<Ext>(w) * hand.halfWidth;
  const Ext sideY = static_cast<Ext>(h) * hand.halfWidth;

  path.BeginPath();
  layer.SetPenColor(settings_.KageColor);
  layer.SetBrushColor(settings_.KageColor);
  layer.SetBrushStyle(BrushStyle::Solid);
  ShapePts[0] = {
      Pixel(CosOf(hand.angle) * (static_cast<Ext>(-w) * hand.length) * hand.tailPercent * Percent - ex + cx),
      Pixel(SinOf(hand.angle) * (static_cast<Ext>(-h) * hand.length) * hand.tailPercent * Percent - ey + cx)};
  ShapePts[1] = {Pixel(CosOf(hand.side1) * sideX - ex + cx), Pixel(SinOf(hand.side1) * sideY - ey + cx)};
  ShapePts[2] = {Pixel(CosOf(hand.angle) * (static_cast<Ext>(w) * hand.length) - ex + cx),
                 Pixel(SinOf(hand.angle) * (static_cast<Ext>(h) * hand.length) - ey + cx)};
  ShapePts[3] = {Pixel(CosOf(hand.side3) * sideX - ex + cx), Pixel(SinOf(hand.side3) * sideY - ey + cx)};
  path.Polyline(ShapePts);
  const Region shadow = TakePath();
  layer.Polygon(ShapePts);
  Unite(HandsRgn, shadow);

  path.BeginPath();
  for (Point& p : ShapePts) p = {Pixel(p.x + ex), Pixel(p.y + ey)};
  path.Polyline(ShapePts);
  Unite(HandsRgn, TakePath());

  layer.SetBrushStyle(BrushStyle::Solid);
  const Point centre{cx, cx};
  const Point* p = ShapePts;
  const std::array<std::array<Point, 3>, 4> facets = {{
      {centre, p[1], p[0]},  // tail half on the P1 side
      {p[1], p[2], centre},  // tip half on the P1 side
      {p[3], p[2], centre},  // tip half on the P3 side
      {p[0], centre, p[3]},  // tail half on the P3 side
  }};
  for (int f = 0; f < 4; ++f) {
    const Color shade = HandShade(hand.color, hand.facetShades[f]);
    layer.SetPenColor(shade);
    layer.SetBrushColor(shade);
    std::copy(facets[f].begin(), facets[f].end(), FacetPts);
    layer.Polygon(FacetPts);
  }
}

// A square in Color3 over the dot of the current second, outlined by the
// layer's pen, which nothing ever sets: black.
void ClockRenderer::DrawSecond() {
  target_.ScreenBitmap().Assign(target_.HandsBitmap());
  MarkerBox = DrawMarker();
}

Box ClockRenderer::DrawMarker() {
  if (!settings_.ByouVisible) return {};
  LayerCanvas& screen = target_.ScreenBitmap();
  screen.SetBrushColor(settings_.Color3);
  screen.SetBrushStyle(BrushStyle::Solid);
  // Not reduced below 60 steps: from second 45 on the angle overshoots by
  // the 0.0032 that 60 steps lack, and the marker may sit a pixel off.
  const int step = time_.Sec + 15;
  const Ext angle = static_cast<Ext>(step) * AngleStep;
  const int cx = Centre();
  DotX = ToSingle(-CosOf(angle) * DotRadiusH + cx);
  DotY = ToSingle(-SinOf(angle) * DotRadiusW + cx);
  SetSquare(step % 5 == 0 ? LargeDotHalf : SmallDotHalf, 0);
  screen.Polygon(ShapePts);
  // The outline runs on the corners, so the marker covers the corners'
  // box with its right and bottom edge; one pixel more on every side
  // leaves no doubt.
  Box box{ShapePts[0].x, ShapePts[0].y, ShapePts[0].x, ShapePts[0].y};
  for (const Point& p : ShapePts) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
           std::max(box.bottom, p.y)};
  }
  return Within({box.left - 1, box.top - 1, box.right + 2, box.bottom + 2}, screen);
}

// ---- Redraw operations

void ClockRenderer::FullRebuild() {
  RegionOps& regions = target_.Regions();
  WindowRgn = regions.CreateRectRgn(0, 0, 0, 0);
  DrawDial();
  regions.CombineOr(WindowRgn, FaceRgn);
  RebuildHandsAndShow();
}

void ClockRenderer::HandsRebuild() {
  RegionOps& regions = target_.Regions();
  WindowRgn = regions.CreateRectRgn(0, 0, 0, 0);
  regions.CombineOr(WindowRgn, FaceRgn);
  RebuildHandsAndShow();
}

void ClockRenderer::RebuildHandsAndShow() {
  DrawHands();
  target_.Regions().CombineOr(WindowRgn, HandsRgn);
  DrawSecond();
  // The hand-over: once the window has taken WindowRgn, the window system
  // owns it. A window that refuses it leaves it with the renderer, which
  // deletes it; the window keeps its old shape.
  // The window is not asked to repaint itself: the paint below copies the
  // whole screen layer into the new shape, the one copy of this redraw.
  if (!target_.SetWindowRgn(WindowRgn, false)) Discard(WindowRgn);
  target_.PaintScreen();
}

void ClockRenderer::SecondOnly() {
  if (!MarkerBox) {
    DrawSecond();
    target_.PaintScreen();
    return;
  }
  // The screen layer is the hands layer with one marker. The hands layer's
  // pixels under the old marker and the new marker make the same picture
  // as a whole new copy, and only that part of the window changes: a tick
  // stays light, and with no marker shown it copies nothing.
  const Box old = *MarkerBox;
  if (!IsEmpty(old)) target_.ScreenBitmap().CopyBox(target_.HandsBitmap(), old);
  MarkerBox = DrawMarker();
  const Box changed = Union(old, *MarkerBox);
  if (!IsEmpty(changed)) target_.PaintScreenBox(changed);
}

void ClockRenderer::ReleaseRegions() {
  target_.SetWindowRgn(NoRegion, false);
  Discard(FaceRgn);
  Discard(HandsRgn);
}
