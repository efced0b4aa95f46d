#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// "Message.txt", the text an alarm shows: plain ANSI code-page bytes beside
// the executable. CR LF, a lone LF and a lone CR each end a line.

// The text message window's memo is a small box without scroll bars, so a
// file beyond 64 KiB is certainly no message; it is refused like an
// unreadable one instead of loading megabytes into an edit control.
inline constexpr std::size_t kMessageFileMaxBytes = 65535;

// The folder of the executable's full path with "Message.txt" appended.
std::wstring MessageFilePath(std::wstring_view exePath);

// The lines of the file's bytes, still in the ANSI code page. An empty text
// has no lines and a line end after the last line adds none. The text ends
// at the first NUL byte, as it would in the memo.
std::vector<std::string> SplitMessageLines(std::string_view bytes);

// The memo's text: the lines joined by CR LF.
std::string MemoText(const std::vector<std::string>& lines);

struct MessageFileText {
  std::vector<std::string> lines;
  std::wstring error;  // empty when the file was read
};

// Reads and splits the file. A missing, unreadable or too large file gives
// no lines and a message for the user naming the file.
MessageFileText ReadMessageFile(const std::wstring& path);
