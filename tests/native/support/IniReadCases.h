#pragma once
#include <optional>
#include <string>

// Files and what reading one key of them gives, by the rules of the Windows
// profile functions. The native test reads them with IniDocument, the Wine
// test with both IniDocument and GetPrivateProfileStringA.
struct IniReadCase {
  const char* rule;
  std::string file;
  const char* section;
  const char* key;
  std::optional<std::string> value;  // nullopt: no such key
};

inline const IniReadCase kIniReadCases[] = {
    {"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"letter case of names", "[cOLOR]\r\ncolor1=5\r\n", "Color", "COLOR1", "5"},
    {"blanks around names and values", "  [A]  \r\n \t k \t=  v  w \t\r\n", "A", "k", "v  w"},
    {"double quotes", "[A]\r\nk=\"  7 \"\r\n", "A", "k", "  7 "},
    {"single quotes", "[A]\r\nk='v'\r\n", "A", "k", "v"},
    {"empty quotes", "[A]\r\nk=\"\"\r\n", "A", "k", ""},
    {"quotes that do not match", "[A]\r\nk=\"v'\r\n", "A", "k", "\"v'"},
    {"a lone quote", "[A]\r\nk=\"\r\n", "A", "k", "\""},
    {"only one pair of quotes", "[A]\r\nk=\"\"v\"\"\r\n", "A", "k", "\"v\""},
    {"empty value", "[A]\r\nk=\r\n", "A", "k", ""},
    {"= in the value", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
    {"; in the value", "[A]\r\nk=1 ; note\r\n", "A", "k", "1 ; note"},
    {"comment line", "[A]\r\n;k=1\r\nk=2\r\n", "A", "k", "2"},
    {"commented-out key only", "[A]\r\n; k=1\r\n", "A", "k", std::nullopt},
    {"line without =", "[A]\r\nk\r\n", "A", "k", std::nullopt},
    {"first of duplicate keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
    {"only the first section of a name", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k", std::nullopt},
    {"key of another section", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", std::nullopt},
    {"key before any section", "k=1\r\n[A]\r\n", "A", "k", std::nullopt},
    {"missing section", "[A]\r\nk=1\r\n", "B", "k", std::nullopt},
    {"text after the section's ]", "[A] ; note\r\nk=1\r\n", "A", "k", "1"},
    {"blanks inside the brackets", "[ A\t]\r\nk=1\r\n", "A", "k", "1"},
    {"LF line ends", "[A]\nx=0\nk=1\n", "A", "k", "1"},
    {"CR line ends", "[A]\rx=0\rk=1\r", "A", "k", "1"},
    {"mixed line ends, no final one", "[B]\r\ny=0\n[A]\rk=1", "A", "k", "1"},
    {"blank lines", "\r\n[A]\r\n\r\n\r\nk=1\r\n\r\n", "A", "k", "1"},
    {"Shift-JIS names", "[\x8E\x9E\x95\xF1]\r\n\x8E\xE8\x91\x4F=1\r\n", "\x8E\x9E\x95\xF1",
     "\x8E\xE8\x91\x4F", "1"},
    // 0x91 0x4F and 0x91 0x6F are different characters, though O and o are
    // one letter.
    {"trail bytes are not folded", "[A]\r\n\x8E\xE8\x91\x6F=1\r\n", "A", "\x8E\xE8\x91\x4F",
     std::nullopt},
    {"letters after a double-byte character fold", "[A]\r\n\x82\x60x=1\r\n", "A", "\x82\x60X", "1"},
};
