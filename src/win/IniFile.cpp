/*
 * Reads a settings file whole into memory when the object is built and writes the document's bytes
 * back in one go on request, so edits in between touch memory only. The default file name comes
 * from the executable's own path.
 */
#include "win/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "win/Files.h"
#include "win/Handles.h"

TIniFile::TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {
  const KernelHandle file =
      OwnFile(CreateFileW(fileName_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
    throw IniFileError("the settings file cannot be opened", error);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
      throw IniFileError("the settings file cannot be read", GetLastError());
    }
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  document_ = IniDocument(std::move(bytes));
}

bool TIniFile::UpdateFile() { return WriteWholeFile(fileName_, document_.Bytes()); }

std::wstring SettingsFileName() {
  std::wstring path = ExePath();
  const size_t slash = path.find_last_of(L"\\/");
  const size_t dot = path.rfind(L'.');
  // Only a dot after the last slash starts an extension: C:\v1.2\clock has its dot in the folder,
  // so nothing is cut and .ini is added to the full path.
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) path.resize(dot);
  return path + L".ini";
}
