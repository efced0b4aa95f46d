/*
 * Keeps the file as one byte string and edits it in place, with no parsed model beside it. The
 * constructor takes off the byte-order mark and turns UTF-16 into UTF-8, so that the line and name
 * code can search for single bytes; Bytes reverses this. Read and Write each scan the text afresh
 * through Locate, which splits it with LineAt and classifies the lines with Parse. Write then
 * edits by the offsets found, which hold only until that edit.
 */
#include "base/IniDocument.h"

#include <utility>

#include "base/UnicodeText.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

struct Utf16Form {
  IniEncoding encoding;
  std::string_view mark;
  std::string (*toUtf8)(std::string_view);
  std::string (*fromUtf8)(std::string_view);
};

// The constructor and Bytes both walk this table, so a mark and its two conversions stay paired in
// both directions.
const Utf16Form kUtf16Forms[] = {
    {IniEncoding::Utf16Le, kUtf16LeMark, Utf16LeToUtf8, Utf8ToUtf16Le},
    {IniEncoding::Utf16Be, kUtf16BeMark, Utf16BeToUtf8, Utf8ToUtf16Be},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// First bytes of the double-byte characters of code page 932. Their trail
// bytes may look like ASCII letters and must not be folded.
bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// UTF-8 needs no care: every byte of its multi-byte characters is above
// ASCII.
bool NamesEqual(std::string_view a, std::string_view b, bool shiftJis) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    // The lead byte was compared above; its trail byte must match exactly. The trails 0x41 and
    // 0x61 would fold to the same letter, yet belong to different characters. A lead byte at the
    // very end has no trail and is compared alone.
    if (shiftJis && IsLeadByte(a[i]) && i + 1 < a.size()) {
      ++i;
      if (a[i] != b[i]) return false;
    }
  }
  return true;
}

// One line of the file: [begin, end) is its text, next is where the line
// after its line break starts (end itself on a last line without one).
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
};

Line LineAt(const std::string& bytes, size_t begin) {
  Line line{begin, begin, begin};
  while (line.end < bytes.size() && bytes[line.end] != '\r' && bytes[line.end] != '\n') ++line.end;
  line.next = line.end;
  // The increment steps over the first break byte whichever it is; only after a CR is a following
  // LF taken too. For "a\r\nb" from 0, end is 1 and next is 3.
  if (line.next < bytes.size() && bytes[line.next++] == '\r' && line.next < bytes.size() &&
      bytes[line.next] == '\n') {
    ++line.next;
  }
  return line;
}

enum class LineKind { Other, Section, Key };

// The views point into the text that was parsed, so they must not be used after it changes.
struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // of the section or the key
  std::string_view value;  // of a key, blanks dropped
};

ParsedLine Parse(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') {
    const size_t close = text.rfind(']');
    // The last bracket closes the name: "[a]b]" names "a]b", and text after that bracket is
    // ignored. A header with no closing bracket falls through and can still count as a key if it
    // holds "=".
    if (close != std::string_view::npos) return {LineKind::Section, Trim(text.substr(1, close - 1)), {}};
  }
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return {};
  // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c".
  return {LineKind::Key, Trim(text.substr(0, eq)), Trim(text.substr(eq + 1))};
}

// Where a key is, or where a new one would go.
struct Location {
  bool sectionFound = false;
  Line lastOfSection;       // the header or the last key of the section
  std::optional<Line> key;  // the line of the key
  ParsedLine keyLine;
};

Location Locate(const std::string& bytes, std::string_view section, std::string_view key,
                bool shiftJis) {
  Location at;
  for (size_t pos = 0; pos < bytes.size();) {
    const Line line = LineAt(bytes, pos);
    pos = line.next;
    const ParsedLine parsed =
        Parse(std::string_view(bytes).substr(line.begin, line.end - line.begin));
    if (parsed.kind == LineKind::Section) {
      // Any header after the matching one ends the search, even one that repeats its name.
      if (at.sectionFound) break;
      if (NamesEqual(parsed.name, section, shiftJis)) {
        at.sectionFound = true;
        at.lastOfSection = line;
      }
    } else if (parsed.kind == LineKind::Key && at.sectionFound) {
      if (NamesEqual(parsed.name, key, shiftJis)) {
        at.key = line;
        at.keyLine = parsed;
        break;
      }
      // Only key lines move this mark, so a new key goes in ahead of blank lines and comments that
      // trail the section.
      at.lastOfSection = line;
    }
  }
  return at;
}

std::string LineBreakOf(const std::string& bytes) {
  const size_t end = bytes.find_first_of("\r\n");
  if (end == std::string::npos) return "\r\n";
  if (bytes[end] == '\n') return "\n";
  return end + 1 < bytes.size() && bytes[end + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

IniDocument::IniDocument(std::string fileBytes) {
  const std::string_view bytes = fileBytes;
  for (const Utf16Form& form : kUtf16Forms) {
    if (bytes.substr(0, form.mark.size()) != form.mark) continue;
    encoding_ = form.encoding;
    const std::string_view units = bytes.substr(form.mark.size());
    // Five bytes after the mark give four to convert and one for the tail, which Bytes appends
    // unchanged.
    const size_t even = units.size() & ~size_t{1};
    text_ = form.toUtf8(units.substr(0, even));
    tail_ = std::string(units.substr(even));
    return;
  }
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    encoding_ = IniEncoding::Utf8;
    text_ = std::string(bytes.substr(kUtf8Mark.size()));
  } else {
    text_ = std::move(fileBytes);
  }
}

std::string IniDocument::Bytes() const {
  for (const Utf16Form& form : kUtf16Forms) {
    if (form.encoding == encoding_) return std::string(form.mark) + form.fromUtf8(text_) + tail_;
  }
  if (encoding_ == IniEncoding::Utf8) return std::string(kUtf8Mark) + text_;
  return text_;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const Location at = Locate(text_, section, key, encoding_ == IniEncoding::Ansi);
  if (!at.key) return std::nullopt;
  std::string_view value = at.keyLine.value;
  // The length test keeps a lone quote from matching itself as both ends. Blanks were trimmed
  // before this, so those inside the quotes survive.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  // The length 3 is given because the set holds a NUL, which would otherwise end the literal
  // early. With no match the whole value is kept.
  value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
  std::string entry;
  entry.append(key).append("=").append(value);
  const std::string lineBreak = LineBreakOf(text_);

  const Location at = Locate(text_, section, key, encoding_ == IniEncoding::Ansi);
  if (at.key) {
    // The range stops before the line break, so the line keeps its own ending even in a file of
    // mixed ones.
    text_.replace(at.key->begin, at.key->end - at.key->begin, entry);
  } else if (at.sectionFound) {
    const Line& last = at.lastOfSection;
    if (last.next == last.end) {  // the file's last line, without a line break
      text_.insert(last.next, lineBreak + entry + lineBreak);
    } else {
      text_.insert(last.next, entry + lineBreak);
    }
  } else {
    // Without this, the header would be glued to an unfinished last line and not be read as a
    // section.
    if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') text_ += lineBreak;
    text_.append("[").append(section).append("]").append(lineBreak);
    text_.append(entry).append(lineBreak);
  }
}
