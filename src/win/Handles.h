#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

// Owning handles for the Win32 objects the program creates, one owner type
// per kind of handle.
template <class H, auto Deleter>
struct HandleDeleter {
  using pointer = H;
  void operator()(H h) const {
    if (h) Deleter(h);
  }
};

using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, HandleDeleter<HMENU, DestroyMenu>>;
using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, HandleDeleter<HWND, DestroyWindow>>;
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, HandleDeleter<HICON, DestroyIcon>>;
using KernelHandle = std::unique_ptr<void, HandleDeleter<HANDLE, CloseHandle>>;
// CreateFileW's failure is INVALID_HANDLE_VALUE, not null.
inline KernelHandle OwnFile(HANDLE file) {
  return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}
using FindHandle = std::unique_ptr<void, HandleDeleter<HANDLE, FindClose>>;
using RegistryKeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, HandleDeleter<HKEY, RegCloseKey>>;
// Memory that a Windows call allocated for its caller with LocalAlloc.
using LocalMemory = std::unique_ptr<void, HandleDeleter<HLOCAL, LocalFree>>;
using MemoryDcHandle = std::unique_ptr<std::remove_pointer_t<HDC>, HandleDeleter<HDC, DeleteDC>>;
// Any GDI object given back with DeleteObject: GdiHandle<HBITMAP>,
// GdiHandle<HRGN>, GdiHandle<HGDIOBJ> for one whose kind does not matter.
template <class H>
using GdiHandle = std::unique_ptr<std::remove_pointer_t<H>, HandleDeleter<H, DeleteObject>>;
// A 32-bit top-down DIB section of `width` × `height`, its pixels at *bits;
// empty when the system cannot make it.
inline GdiHandle<HBITMAP> TopDownDib(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  return GdiHandle<HBITMAP>(CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}
using FontHandle = GdiHandle<HFONT>;
using BrushHandle = GdiHandle<HBRUSH>;

// A window's DC from GetDC, given back with ReleaseDC. A null window gives
// the screen's DC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a DC for the scope; the DC's previous object of
// that kind goes back in at the end, so the object can then be deleted.
class DcSelection {
 public:
  DcSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~DcSelection() { SelectObject(dc_, previous_); }
  DcSelection(const DcSelection&) = delete;
  DcSelection& operator=(const DcSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
