#include "win/IniFile.h"

#include <algorithm>
#include <utility>

#include "win/Handles.h"

namespace {

KernelHandle Own(HANDLE file) { return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Checked by hand: Wine running as root writes through a read-only file, and
// its MoveFileExW replaces one.
bool IsReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool SetDeleteOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Writes the bytes to a new file and flushes them. The file is marked for
// deletion while it is written, so that a failure or even a crash leaves
// nothing; where the file system cannot mark it, a failure deletes it.
bool WriteTemporary(const std::wstring& path, const std::string& bytes) {
  KernelHandle file = Own(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const bool marked = SetDeleteOnClose(file.get(), true);
  bool written = true;
  for (size_t done = 0; written && done < bytes.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD count = 0;
    written = WriteFile(file.get(), bytes.data() + done, chunk, &count, nullptr) && count > 0;
    done += count;
  }
  written = written && FlushFileBuffers(file.get()) && (!marked || SetDeleteOnClose(file.get(), false));
  file.reset();
  if (!written && !marked) DeleteFileW(path.c_str());
  return written;
}

// ReplaceFileW keeps the old file's attributes and security, and refuses a
// read-only file (Windows and Wine alike). Where it is not supported (some
// network file systems), or it failed after removing the old file,
// MoveFileExW renames in one step as well, but only over a file that is not
// read-only: Wine's MoveFileExW would replace that one too.
bool PutInPlace(const std::wstring& target, const std::wstring& temporary) {
  if (!Exists(target)) {
    return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
    return true;
  }
  return !IsReadOnly(target) &&
         MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

TIniFile::TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {
  const KernelHandle file =
      Own(CreateFileW(fileName_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

bool TIniFile::UpdateFile() {
  if (IsReadOnly(fileName_)) return false;
  const std::wstring temporary = fileName_ + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  if (!WriteTemporary(temporary, document_.Bytes())) return false;
  const bool hadFile = Exists(fileName_);
  if (PutInPlace(fileName_, temporary)) return true;
  // Should the old file be gone after all, the new one stays rather than
  // losing both.
  if (!hadFile || Exists(fileName_)) DeleteFileW(temporary.c_str());
  return false;
}

std::wstring SettingsFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  const size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) path.resize(dot);
  return path + L".ini";
}
