#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The value under the current user's Run key that starts the clock with
// Windows. Each folder holds its own clock with its own settings, so each
// folder has its own value: clocks from two folders can both start.

// FNV-1a, 32 bits, of the bytes.
std::uint32_t Fnv1a32(std::string_view bytes);

// "Quorvel" and eight upper-case hex digits: the FNV-1a hash of the folder
// path as UTF-16 LE. The folder is the exe's, without a trailing backslash,
// and already in upper case as Windows folds file names (FoldPathCase of
// the Win32 layer), so that one folder has one name however it is spelled.
std::wstring StartupValueName(std::wstring_view foldedFolder);

// The value's data: the exe's full path in quotes, as the Run key wants a
// path with spaces.
std::wstring StartupValueData(std::wstring_view exePath);

// The folder part of an exe's full path: everything before the last
// backslash or slash, or the whole path when it has none.
std::wstring_view FolderOfPath(std::wstring_view path);

// What the start-up switch asks for, from the arguments after the program
// name: "/startup on" writes the value, "/startup off" deletes it (the
// switch is case-blind, as Windows switches are). Anything else is no
// switch, and the clock starts as usual.
enum class StartupSwitch { None, On, Off };
StartupSwitch ParseStartupSwitch(std::span<const std::wstring_view> args);
