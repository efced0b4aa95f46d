#pragma once

// The program's name and version, for the windows and for the version
// resource (quorvel.rc includes this file too, so it holds only macros
// outside C++).
#define QUORVEL_PRODUCT_NAME "Quorvel"
#define QUORVEL_VERSION_MAJOR 1
#define QUORVEL_VERSION_MINOR 11
#define QUORVEL_VERSION_STRING "1.11"

#ifndef RC_INVOKED
// The version line of the tray tip, the splash and the version window.
inline constexpr wchar_t VersionText[] = L"" QUORVEL_PRODUCT_NAME " Ver" QUORVEL_VERSION_STRING;
#endif
