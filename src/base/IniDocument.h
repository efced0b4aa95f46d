#pragma once
#include <optional>
#include <string>
#include <string_view>

// An INI file held as its bytes, read and edited by the rules of the Windows
// profile functions as far as the program relies on them:
// - section and key names match without regard to ASCII letter case (the
//   trail bytes of Shift-JIS characters are compared as they are);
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
class IniDocument {
 public:
  explicit IniDocument(std::string bytes = {});

  // The value of the key, or nullopt when the section or the key is missing.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  // A value is cut at its first line break or NUL byte, which the file could
  // not hold. New lines end like the file's first line (CR LF in a file that
  // has none yet).
  void Write(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
