#pragma once
#include <optional>
#include <string>

// The current user's Run key, HKCU\Software\Microsoft\Windows\CurrentVersion\Run:
// Windows starts each of its values' programs when the user logs on.
// Names and data come from base/StartupEntry.h.

// The value's data, or nothing when the value is missing or not a string.
std::optional<std::wstring> ReadStartupValue(const std::wstring& name);
// Writes the value as a string; false when Windows refused it.
bool WriteStartupValue(const std::wstring& name, const std::wstring& data);
// Deletes the value; true when it is gone, missing before included.
bool DeleteStartupValue(const std::wstring& name);

// The name of the value of the clock in `folder`, however its path is
// spelled.
std::wstring StartupValueNameOf(const std::wstring& folder);

// This exe's own value, named after its folder.
// True when the value holds this exe's path; a value of that name that
// holds another path (an exe of another name in the folder, a path of the
// folder spelled otherwise) does not count, and turning it on rewrites it.
bool StartsWithWindows();
// Writes this exe's value with its path, or deletes it; false when Windows
// refused.
bool SetStartWithWindows(bool on);
