#pragma once
#include <optional>
#include <string>
#include <string_view>

// An INI file held in memory, read and edited by the rules of the Windows
// profile functions as far as the program relies on them:
// - section and key names match without regard to ASCII letter case (in an
//   ANSI file the trail bytes of Shift-JIS characters are compared as they
//   are);
// - blanks around names and values are dropped, and on reading one pair of
//   matching surrounding quotes (" or ') is dropped from the value;
// - lines that start with ";" and lines without "=" hold no key;
// - only the first section of a name counts, and in it the first of
//   duplicate keys;
// - CR LF, LF and CR end lines alike.
// Writing touches only the line of the key it writes: an existing key's line
// is replaced where it stands (by the name as given, "=", the value), a new
// key goes after the last key of its section, a new section at the end of
// the file. Every other byte stays as it was.
//
// A file that starts with a byte-order mark is a Unicode file, as the
// profile functions take it: UTF-16 little-endian, UTF-16 big-endian or
// UTF-8. It is written back with its mark, in its own encoding. Any other
// file is ANSI text (the system code page).
enum class IniEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

class IniDocument {
 public:
  explicit IniDocument(std::string fileBytes = {});

  // Names and values are given and returned as ANSI bytes for an ANSI file
  // and as UTF-8 for a Unicode one.
  IniEncoding Encoding() const { return encoding_; }

  // The value of the key, or nullopt when the section or the key is missing.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  // A value is cut at its first line break or NUL byte, which the file could
  // not hold. New lines end like the file's first line (CR LF in a file that
  // has none yet).
  void Write(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes: the mark and the encoding it was read with.
  std::string Bytes() const;

 private:
  IniEncoding encoding_ = IniEncoding::Ansi;
  std::string text_;  // after the mark; UTF-16 held as UTF-8
  std::string tail_;  // the odd last byte of a UTF-16 file, kept as it was
};
