#pragma once
#include <string>

// The running executable's full path.
std::wstring ExePath();

// Puts `bytes` in place of the file at `path` in one step: at every instant
// the name holds either the whole old file or the whole new one, so a crash
// or a kill never leaves half a file. A read-only file is never replaced.
// Returns false when the write is refused (read-only file or folder, full
// disk); the file is then as it was and no temporary file is left.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// Removes the temporary files that saves of the file left behind when
// their process ended in the middle (killed, or the machine went down).
// A temporary file of a process that still runs is its save in progress
// and stays.
void RemoveInterruptedSaves(const std::wstring& fileName);
