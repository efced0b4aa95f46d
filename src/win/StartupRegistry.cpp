/*
 * Reads, writes and deletes string values under the current user's Run key, opening the key anew
 * for each operation with just the access it needs. On top of this, the program's own entry is
 * named after its folder and holds data made from its executable's path, so checking and switching
 * the entry use the same name and data.
 */
#include "win/StartupRegistry.h"

#include <windows.h>

#include <vector>

#include "base/StartupEntry.h"
#include "win/Files.h"
#include "win/Handles.h"

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

RegistryKeyHandle OpenRunKey(REGSAM access) {
  HKEY key = nullptr;
  // Opens the key, or creates it when it is missing.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, access, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return nullptr;
  }
  return RegistryKeyHandle(key);
}

}  // namespace

std::optional<std::wstring> ReadStartupValue(const std::wstring& name) {
  RegistryKeyHandle key = OpenRunKey(KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  // With no buffer the call gives just the type and the size in bytes, which sets the buffer for
  // the second call.
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // Room for a terminating null that the stored string may lack.
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                       &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Built from the pointer, the string ends at the first null, so a stored terminator does not
  // become part of it.
  return std::wstring(text.data());
}

bool WriteStartupValue(const std::wstring& name, const std::wstring& data) {
  RegistryKeyHandle key = OpenRunKey(KEY_SET_VALUE);
  if (!key) return false;
  // The size is in bytes and counts the closing null: 10 characters make 22 bytes.
  const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

bool DeleteStartupValue(const std::wstring& name) {
  RegistryKeyHandle key = OpenRunKey(KEY_SET_VALUE);
  if (!key) return false;
  const LSTATUS status = RegDeleteValueW(key.get(), name.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::wstring StartupValueNameOf(const std::wstring& folder) {
  return StartupValueName(FoldPathCase(folder));
}

namespace {

std::wstring OwnValueName() { return StartupValueNameOf(std::wstring(FolderOfPath(ExePath()))); }

}  // namespace

bool StartsWithWindows() {
  // A missing value is nullopt, which equals no string, so the result is false.
  return ReadStartupValue(OwnValueName()) == StartupValueData(ExePath());
}

bool SetStartWithWindows(bool on) {
  const std::wstring name = OwnValueName();
  return on ? WriteStartupValue(name, StartupValueData(ExePath())) : DeleteStartupValue(name);
}
