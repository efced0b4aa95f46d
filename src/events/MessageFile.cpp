/*
 * Turns the executable's path into the lines of a text file beside it, or into an error text for
 * the user. ReadMessageFile loads the bytes and passes them to SplitMessageLines; MemoText joins
 * such lines again with one kind of line end. The functions share no state, and a failed read
 * comes back in the result's error field.
 */
#include "events/MessageFile.h"

#include <filesystem>
#include <fstream>

std::wstring MessageFilePath(std::wstring_view exePath) {
  const std::size_t slash = exePath.find_last_of(L"\\/:");
  // Without a separator the folder is empty, and the result is a bare file name relative to the
  // current directory.
  const std::wstring_view folder =
      slash == std::wstring_view::npos ? std::wstring_view() : exePath.substr(0, slash + 1);
  return std::wstring(folder) + L"Message.txt";
}

std::vector<std::string> SplitMessageLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    // Looks one byte ahead so that CR LF counts once: in "a\r\nb" end is 1 and start becomes 3.
    // "a\n\nb" still yields an empty middle line.
    const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crlf ? 2 : 1);
  }
  return lines;
}

std::string MemoText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

MessageFileText ReadMessageFile(const std::wstring& path) {
  const std::filesystem::path file(path);
  const std::wstring unreadable = L"メッセージファイルを読み込めません。\n" + path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {{}, unreadable};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, unreadable};
  // One byte more than allowed tells a file at the limit from a larger one.
  std::string bytes(kMessageFileMaxBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the fail and end flags, which is normal here; gcount then
  // gives its real length.
  if (in.bad()) return {{}, unreadable};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMessageFileMaxBytes) {
    return {{},
            L"メッセージファイルが大きすぎます（" + std::to_wstring(kMessageFileMaxBytes) +
                L" バイトまで）。\n" + path};
  }
  return {SplitMessageLines(bytes), {}};
}
