/*
 * Reads colours off the screen, an area through one copy into a bitmap in memory, a single point
 * directly.
 */
#include "win/support/ScreenCapture.h"

#include "win/Handles.h"
#include "win/support/WindowQueries.h"

std::vector<DWORD> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const WindowDc screen(nullptr);
  const MemoryDcHandle memory(CreateCompatibleDC(screen.get()));
  void* bits = nullptr;
  const GdiHandle<HBITMAP> copy = TopDownDib(screen.get(), width, height, &bits);
  if (!memory || !copy) return {};
  const DcSelection selected(memory.get(), copy.get());
  BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
  // GDI may hold drawing calls back in a batch; the copy must be finished before `bits` is read
  // directly.
  GdiFlush();
  const auto* first = static_cast<const DWORD*>(bits);
  std::vector<DWORD> pixels(first, first + static_cast<size_t>(width) * height);
  // Clears the top byte, which carries no colour, so that 0xFF102030 compares equal to 0x00102030.
  for (DWORD& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

std::vector<DWORD> ScreenPixels(HWND w) { return ScreenPixels(WindowRectOf(w)); }

COLORREF ScreenPixel(int x, int y) {
  const WindowDc screen(nullptr);
  return GetPixel(screen.get(), x, y);
}
