#include "win/Files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "win/Handles.h"

namespace {

// What the new file takes over from the old one. Read-only is not among
// them: such a file is never replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// "<file>.<process id>.tmp": the id tells whose save it is.
constexpr wchar_t kTemporarySuffix[] = L".tmp";

std::wstring TemporaryName(const std::wstring& fileName, DWORD processId) {
  return fileName + L"." + std::to_wstring(processId) + kTemporarySuffix;
}

// File names match without regard to letter case.
bool SameName(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

// The process id in a temporary file's name (without its folder), or
// nothing when the name is not one of the file's temporary names.
std::optional<DWORD> TemporaryOwner(std::wstring_view name, std::wstring_view baseName) {
  const std::wstring_view suffix = kTemporarySuffix;
  if (name.size() <= baseName.size() + 1 + suffix.size() || !SameName(name.substr(0, baseName.size()), baseName) ||
      name[baseName.size()] != L'.' || !SameName(name.substr(name.size() - suffix.size()), suffix)) {
    return std::nullopt;
  }
  const std::wstring_view digits =
      name.substr(baseName.size() + 1, name.size() - baseName.size() - 1 - suffix.size());
  if (digits.size() > 10) return std::nullopt;
  uint64_t id = 0;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    id = id * 10 + static_cast<unsigned>(c - L'0');
  }
  if (id > MAXDWORD) return std::nullopt;
  return static_cast<DWORD>(id);
}

bool ProcessRuns(DWORD processId) {
  const KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Who may do what with the file: its access list, with whether the list
// takes the entries its folder passes on. The new file gets the old one's
// as it stands, as Windows' own replace gives it, so that a file the user
// shut off from others stays shut. The entries it had from its folder hold
// for the new file too: it lies in the same folder.
using AccessList = std::vector<unsigned char>;  // a self-relative security descriptor

std::optional<AccessList> ReadAccessList(const std::wstring& path) {
  DWORD size = 0;
  GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  AccessList list(size);
  if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, list.data(), size, &size)) {
    return std::nullopt;
  }
  return list;
}

bool ApplyAccessList(HANDLE file, AccessList list) {
  return SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION, list.data()) != FALSE;
}

// What the new file takes over from the file it replaces.
struct KeptFromOldFile {
  DWORD attributes = 0;
  std::optional<AccessList> access;
};

bool SetDeleteOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Writes the bytes to a new file with what it keeps of the old one, and
// flushes them. The file is marked for deletion while it is written, so
// that a failure or even a crash leaves nothing; where the file system
// cannot mark it, a failure deletes it.
bool WriteTemporary(const std::wstring& path, const std::string& bytes, const KeptFromOldFile& kept) {
  KernelHandle file =
      OwnFile(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC, 0, nullptr,
                          CREATE_ALWAYS, kept.attributes ? kept.attributes : FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const bool marked = SetDeleteOnClose(file.get(), true);
  bool written = !kept.access || ApplyAccessList(file.get(), *kept.access);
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

}  // namespace

std::wstring ExePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring FoldPathCase(const std::wstring& path) {
  if (path.empty()) return path;
  std::wstring folded(path.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(),
                                   static_cast<int>(path.size()), folded.data(),
                                   static_cast<int>(folded.size()), nullptr, nullptr, 0);
  // Upper case never changes a text's length; a refusal leaves the path as
  // it is spelled.
  if (length != static_cast<int>(path.size())) return path;
  return folded;
}

std::wstring SystemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const LocalMemory owned(text);
  std::wstring words(text ? text : L"", length);
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) {
    words.pop_back();
  }
  const std::wstring code = L"エラー " + std::to_wstring(error);
  return words.empty() ? code : words + L" (" + code + L")";
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // Refused here: Wine running as root writes through a read-only file, and
  // its rename replaces one.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  KeptFromOldFile kept;
  if (exists) {
    kept.attributes = attributes & kKeptAttributes;
    // A file whose access list cannot be read is not replaced: the new one
    // could be open to those the old one kept out.
    kept.access = ReadAccessList(path);
    if (!kept.access) return false;
  }
  const std::wstring temporary = TemporaryName(path, GetCurrentProcessId());
  if (!WriteTemporary(temporary, bytes, kept)) return false;
  if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

void RemoveInterruptedSaves(const std::wstring& fileName) {
  const size_t slash = fileName.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : fileName.substr(0, slash + 1);
  const std::wstring baseName = fileName.substr(folder.size());
  WIN32_FIND_DATAW found;
  const HANDLE first = FindFirstFileW((fileName + L".*" + kTemporarySuffix).c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) return;
  const FindHandle search(first);
  do {
    const std::optional<DWORD> owner = TemporaryOwner(found.cFileName, baseName);
    if (owner && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && !ProcessRuns(*owner)) {
      DeleteFileW((folder + found.cFileName).c_str());
    }
  } while (FindNextFileW(search.get(), &found));
}

