#pragma once
#include <windows.h>

#include <functional>

#include "win/Form.h"
#include "win/Handles.h"

// A timer that calls its handler from the message loop. It owns a
// message-only window, so it needs no form.
class TTimer : public TObject {
 public:
  explicit TTimer(unsigned intervalMs = 1000, bool enabled = true);
  void SetOnTimer(std::function<void(TObject*)> handler) { onTimer_ = std::move(handler); }
  bool Enabled() const { return enabled_; }
  // Enabling starts a new period.
  void SetEnabled(bool on);

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  void Restart();

  WindowHandle window_;
  unsigned interval_;
  bool enabled_;
  std::function<void(TObject*)> onTimer_;
};
