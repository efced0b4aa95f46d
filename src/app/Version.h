#pragma once

// The version line of the tray tip, the splash and the version window.
inline constexpr wchar_t VersionText[] = L"Quorvel Ver1.11";
