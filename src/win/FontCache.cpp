/*
 * Looks each font up in one map that keeps the handles for later requests, so callers must not
 * delete what they get.
 */
#include "win/FontCache.h"

#include <map>
#include <string>
#include <tuple>

#include "win/Handles.h"

namespace {

using FontKey = std::tuple<std::wstring, int, bool, BYTE>;

std::map<FontKey, FontHandle>& Fonts() {
  static std::map<FontKey, FontHandle> fonts;
  return fonts;
}

}  // namespace

HFONT SharedFont(const FontDesc& desc) {
  FontKey key{desc.name ? desc.name : L"", desc.height, desc.bold, desc.charset};
  // A new key gets an empty handle here, which the test below takes as not yet made.
  FontHandle& font = Fonts()[key];
  if (!font) {
    font.reset(CreateFontW(desc.height, 0, 0, 0, desc.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, desc.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, std::get<0>(key).c_str()));
  }
  if (!font) {
    // Not kept: the next request tries to make the font again.
    Fonts().erase(key);
    // `font` refers to an erased entry by now; the stock font stays out of the map and its count.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return font.get();
}

int SharedFontCount() { return static_cast<int>(Fonts().size()); }
