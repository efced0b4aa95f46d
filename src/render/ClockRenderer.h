#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/ClockTime.h"
#include "base/LocaleData.h"
#include "base/Canvas.h"
#include "render/ClockMath.h"
#include "settings/ClockSettings.h"

// Draws the clock into the main window's three layers and shapes the window
// from what was drawn.
//
// FaceBitmap holds the dial (DrawDial), HandsBitmap a copy of it with the
// hour and minute hands (DrawHands), ScreenBitmap a copy of that with the
// second marker (DrawSecond); ScreenBitmap is what the window shows. Each
// visible element is drawn twice: into a path on the window canvas, whose
// outline joins FaceRgn or HandsRgn, and onto its layer for the pixels.
// The window's shape is FaceRgn united with HandsRgn, so the desktop shows
// through everywhere else. The second marker joins no region.
//
// The time fields are the main window's: the renderer decodes the alarm
// times into them while drawing the dial and the current time while
// drawing the hands.
class ClockRenderer {
 public:
  ClockRenderer(const ClockSettings& settings, TimeFields& time, const ClockSource& clock,
                const LocaleData& locale, RenderTarget& target);
  ClockRenderer(const ClockRenderer&) = delete;
  ClockRenderer& operator=(const ClockRenderer&) = delete;

  // The renderers. DrawDial and DrawHands each replace their region: they
  // delete the FaceRgn or HandsRgn of their last run, if there is one, and
  // create the new one. DrawSecond uses the geometry of the last DrawDial.
  void DrawDial();
  void DrawHands();
  void DrawSecond();

  // The three redraw operations. The full rebuild redraws everything, the
  // hands rebuild keeps the dial and its region; both give the window a new
  // shape. Second only moves the marker and leaves the shape alone. Each
  // ends with the one copy of the screen layer to the window; second only
  // copies just the part that changed.
  void FullRebuild();
  void HandsRebuild();
  void SecondOnly();

  // For the window's destruction: takes the shape back from the window and
  // deletes the regions the renderer owns.
  void ReleaseRegions();

  // Regions. WindowRgn belongs to the window system once a rebuild has
  // handed it over (a refused hand-over deletes it at once); FaceRgn and
  // HandsRgn belong to the renderer.
  Region WindowRgn = NoRegion;
  Region FaceRgn = NoRegion;
  Region HandsRgn = NoRegion;

  // Geometry, set by DrawDial from the client size and read until the next
  // DrawDial (the second marker, the window placement, the stretch effect).
  float DotRadiusW = 0;     // dot ring radius along the vertical axis
  float DotRadiusH = 0;     // dot ring radius along the horizontal axis
  float NumeralRadius = 0;  // set only when the numerals are drawn
  float LargeDotHalf = 0;   // half side of a large dot and marker
  float SmallDotHalf = 0;   // half side of a small dot and marker
  int32_t ClockWidth = 0;
  int32_t ClockHeight = 0;
  // The day whose date the last DrawDial drew (DayNumber), whether the date
  // is shown or not; none before the first.
  static constexpr int64_t kNoDay = std::numeric_limits<int64_t>::min();
  int64_t DialDay = kNoDay;

  // Where the screen layer differs from the hands layer: the box of the
  // marker drawn over an exact copy of it (an empty box with no marker), or
  // nothing when that is not known (before the first DrawSecond, or after
  // DrawHands drew the hands layer, and maybe its size, anew).
  std::optional<Box> MarkerBox;

  // Working values of the shape being drawn; nothing carries over.
  float DotX = 0;
  float DotY = 0;
  Point ShapePts[4] = {};
  Point FacetPts[3] = {};
  float MinuteAngle = 0;
  float HourAngle = 0;

 private:
  // Draws this second's marker on the screen layer and returns the box it
  // covers, empty when the marker is not shown.
  Box DrawMarker();

  // The three directions of an hour kite (hand or alarm marker): the hand's
  // own direction before it is stored, and the side points a quarter turn
  // clockwise (side1) and counter-clockwise (side3).
  struct KiteAngles {
    Ext hand;
    Ext side1;
    Ext side3;
  };
  static KiteAngles HourKite(int hour, int minute);

  struct Hand {
    float angle;
    Ext side1;
    Ext side3;
    float length;     // centre to tip, fraction of the clock size
    float halfWidth;  // centre to each side point, same fraction
    int tailPercent;  // tail behind the centre, percent of the length
    Color color;
    const int* facetShades;  // shade of each of the four facets
  };

  void SetGeometry();
  void DrawBackground();
  void DrawDate(double now);
  void DrawNumerals();
  void PlaceNumeral(Canvas& canvas, Ext angle, const std::wstring& text);
  void DrawAlarmMarkers();
  void DrawDotRing();
  void DrawHand(const Hand& hand);
  // ShapePts := the square of half side `half` around (DotX, DotY) moved
  // by (offset, offset).
  void SetSquare(float half, int offset);

  // Closes the open path and returns its region.
  Region TakePath();
  // Adds a shape's region to `dest` and deletes it; no region adds nothing.
  void Unite(Region dest, Region shape);
  void Discard(Region& region);
  void RebuildHandsAndShow();

  int Centre() const { return ClockWidth / 2; }
  // A pixel coordinate, by truncation, kept within Reach() of the origin.
  int32_t Pixel(Ext value) const;
  // Points of a font that scales with the clock width: `size` x width /
  // `divisor`, kept within FontReach() either way.
  int FontPoints(int size, int divisor) const;
  int32_t Reach() const;
  int32_t FontReach() const;

  const ClockSettings& settings_;
  TimeFields& time_;
  const ClockSource& clock_;
  const LocaleData& locale_;
  RenderTarget& target_;
};
