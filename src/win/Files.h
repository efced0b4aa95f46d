#pragma once
#include <windows.h>

#include <string>

// The running executable's full path.
std::wstring ExePath();

// The path in upper case by the system's own case mapping, as Windows
// compares file names: two spellings of one folder give one text.
std::wstring FoldPathCase(const std::wstring& path);

// What Windows says about an error code, in the user's language, with the
// code's number after it (the number alone when Windows has no words).
std::wstring SystemErrorText(DWORD error);

// Puts `bytes` in place of the file at `path` in one step: at every instant
// the name holds either the whole old file or the whole new one, so a crash
// or a kill never leaves half a file. A read-only file is never replaced.
// The new file keeps the old one's attributes (hidden, system, archive,
// not indexed) and its access list. Returns false when the write is
// refused (read-only file or folder, full disk, an access list that cannot
// be read or given on); the file is then as it was and no temporary file
// is left.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// Removes the temporary files that saves of the file left behind when
// their process ended in the middle (killed, or the machine went down).
// A temporary file of a process that still runs is its save in progress
// and stays.
void RemoveInterruptedSaves(const std::wstring& fileName);
