#include "base/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Settings can place a window near the ends of the int range; the
// arithmetic runs wide.
struct WideRect {
  int64_t left, top, right, bottom;
};

WideRect Widen(const ScreenRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// An empty window (a client size of 0) still stands at its corner: it
// counts as its corner pixel.
WideRect WindowArea(const ScreenRect& r) {
  const WideRect w = Widen(r);
  return {w.left, w.top, std::max(w.right, w.left + 1), std::max(w.bottom, w.top + 1)};
}

bool Meets(const WideRect& a, const WideRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far apart two rectangles are along one axis; 0 when they overlap.
int64_t Gap(int64_t lowA, int64_t highA, int64_t lowB, int64_t highB) {
  return std::max<int64_t>({0, lowB - highA, lowA - highB});
}

// Squared distance between the rectangles; saturates instead of
// overflowing.
int64_t Distance(const WideRect& a, const WideRect& b) {
  constexpr int64_t kFar = std::numeric_limits<int32_t>::max();
  const int64_t dx = std::min(Gap(a.left, a.right, b.left, b.right), kFar);
  const int64_t dy = std::min(Gap(a.top, a.bottom, b.top, b.bottom), kFar);
  return dx * dx + dy * dy;
}

// The least move along one axis that puts [low, high) inside
// [areaLow, areaHigh), or its low end on areaLow when it is longer.
int64_t Shift(int64_t low, int64_t high, int64_t areaLow, int64_t areaHigh) {
  int64_t shift = 0;
  if (high > areaHigh) shift = areaHigh - high;
  if (low + shift < areaLow) shift = areaLow - low;
  return shift;
}

}  // namespace

ScreenRect PlaceOnScreens(const ScreenRect& window, std::span<const ScreenRect> workAreas) {
  const WideRect w = WindowArea(window);
  const ScreenRect* nearest = nullptr;
  int64_t nearestDistance = 0;
  for (const ScreenRect& area : workAreas) {
    if (Meets(w, Widen(area))) return window;
    const int64_t distance = Distance(w, Widen(area));
    if (!nearest || distance < nearestDistance) {
      nearest = &area;
      nearestDistance = distance;
    }
  }
  if (!nearest) return window;
  const WideRect a = Widen(*nearest);
  const int64_t dx = Shift(w.left, w.right, a.left, a.right);
  const int64_t dy = Shift(w.top, w.bottom, a.top, a.bottom);
  const WideRect original = Widen(window);
  return {static_cast<int>(original.left + dx), static_cast<int>(original.top + dy),
          static_cast<int>(original.right + dx), static_cast<int>(original.bottom + dy)};
}

namespace {

// The work area that holds the point, or else the one nearest to it.
const ScreenRect* WorkAreaAt(int x, int y, std::span<const ScreenRect> workAreas) {
  const WideRect point{x, y, int64_t{x} + 1, int64_t{y} + 1};
  const ScreenRect* nearest = nullptr;
  int64_t nearestDistance = 0;
  for (const ScreenRect& area : workAreas) {
    const int64_t distance = Distance(point, Widen(area));
    if (!nearest || distance < nearestDistance) {
      nearest = &area;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace

ClockBox UsableClockBox(const ClockBox& asked, int defaultWidth, int defaultHeight,
                        std::span<const ScreenRect> workAreas) {
  ClockBox box = asked;
  if (box.width < kSmallestClockSize) box.width = defaultWidth;
  if (box.height < kSmallestClockSize) box.height = defaultHeight;
  const ScreenRect* area = WorkAreaAt(box.left, box.top, workAreas);
  if (!area) return box;
  const int64_t areaWidth = int64_t{area->right} - area->left;
  const int64_t areaHeight = int64_t{area->bottom} - area->top;
  if (box.width <= areaWidth && box.height <= areaHeight) return box;

  // The side that overflows more fits exactly; the other follows it.
  const int64_t width = box.width;
  const int64_t height = box.height;
  int64_t fitWidth = areaWidth;
  int64_t fitHeight = height * areaWidth / width;
  if (areaWidth * height > areaHeight * width) {
    fitHeight = areaHeight;
    fitWidth = width * areaHeight / height;
  }
  box.width = static_cast<int>(std::max<int64_t>(kSmallestClockSize, fitWidth));
  box.height = static_cast<int>(std::max<int64_t>(kSmallestClockSize, fitHeight));
  const WideRect w{box.left, box.top, int64_t{box.left} + box.width, int64_t{box.top} + box.height};
  const WideRect a = Widen(*area);
  box.left = static_cast<int>(w.left + Shift(w.left, w.right, a.left, a.right));
  box.top = static_cast<int>(w.top + Shift(w.top, w.bottom, a.top, a.bottom));
  return box;
}

ClockBox BoxToSave(const ClockBox& now, const ClockBox& asked, const ClockBox& cameUp) {
  auto keep = [](int nowValue, int askedValue, int cameUpValue) {
    return nowValue == cameUpValue ? askedValue : nowValue;
  };
  return {keep(now.left, asked.left, cameUp.left), keep(now.top, asked.top, cameUp.top),
          keep(now.width, asked.width, cameUp.width), keep(now.height, asked.height, cameUp.height)};
}
