#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "win/Controls.h"

// A multi-line edit box with word wrap and no scroll bars. Enter starts a
// new line; the box sets no length limit of its own.
class TMemo : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const FontDesc* font = nullptr;
  };
  void Create(HWND parent, const Props& props);
  // The whole text; lines are joined by CR LF.
  void SetText(const std::wstring& text);
  std::wstring Text() const { return Caption(); }
  // The lines as the box shows them, a wrapped line counting as several.
  std::vector<std::wstring> Lines() const;
};
