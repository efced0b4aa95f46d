#pragma once
#include <string>
#include <string_view>

// Conversions between UTF-8 and the UTF-16 of files and of wide strings.
//
// A UTF-16 surrogate without its partner has no UTF-8 form; it is held as
// the three bytes its code would take (as WTF-8 does), so that any UTF-16
// text survives the way to UTF-8 and back unchanged. On the way back, each
// byte that is not part of a UTF-8 sequence becomes U+FFFD.

// Little-endian UTF-16 bytes of even length to UTF-8 and back.
std::string Utf16LeToUtf8(std::string_view bytes);
std::string Utf8ToUtf16Le(std::string_view text);

// The same for big-endian UTF-16.
std::string Utf16BeToUtf8(std::string_view bytes);
std::string Utf8ToUtf16Be(std::string_view text);

// Wide strings hold UTF-16 on Windows and code points elsewhere.
std::string WideToUtf8(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view text);
