/*
 * Lists a folder's entries, subfolders included, with the Win32 find functions and sorts the
 * names.
 */
#include "win/support/FolderListing.h"

#include <windows.h>

#include <algorithm>

#include "win/Handles.h"

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE first = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) return names;
  const FindHandle search(first);
  // FindFirstFileW has already filled `found`, so the body runs before the next entry is fetched.
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search.get(), &found));
  std::sort(names.begin(), names.end());
  return names;
}
