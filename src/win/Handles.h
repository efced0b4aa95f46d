#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

// Owning handles for the Win32 objects the program creates.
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
using FindHandle = std::unique_ptr<void, HandleDeleter<HANDLE, FindClose>>;
template <class H>
using GdiHandle = std::unique_ptr<std::remove_pointer_t<H>, HandleDeleter<H, DeleteObject>>;
using FontHandle = GdiHandle<HFONT>;
using BrushHandle = GdiHandle<HBRUSH>;
