/*
 * Checks the reading and writing of INI text held in memory, and the conversions between UTF-8,
 * UTF-16 and wide strings. Most tests are tables: a document is built from the bytes of a case,
 * read or written, and its bytes are compared with the expected ones, the rule's text naming the
 * case that failed. The common demand is that a write touches one line and leaves the rest byte
 * for byte, in the file's own encoding and with its own line ends. Two helpers build UTF-16 files
 * in either byte order.
 */
#include <gtest/gtest.h>

#include "base/IniDocument.h"
#include "base/UnicodeText.h"
#include "native/support/IniReadCases.h"

namespace {

TEST(IniDocumentRead, FollowsTheProfileRules) {
  for (const IniReadCase& c : kIniReadCases) {
    // Each case gets a document of its own, so no case depends on another.
    EXPECT_EQ(IniDocument(c.file).Read(c.section, c.key), c.value) << c.rule;
  }
}

TEST(IniDocumentRead, EmptyDocumentHasNoKeys) {
  // A missing key gives no value at all, which callers can tell from a key with an empty value.
  EXPECT_EQ(IniDocument().Read("A", "k"), std::nullopt);
}

struct WriteCase {
  const char* rule;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// Names match whatever their case, but the line is written anew with the caller's spelling and
// without the old spaces: "  K = old " becomes "k=new". A new key goes behind the last key of its
// section, before blank lines and comments that follow, or straight under the header if there is
// no key yet. New lines take the file's own line end, and CR LF if it has none.
const WriteCase kWriteCases[] = {
    {"new file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"new section at the end", "[A]\r\nx=1\r\n\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"new key after the last key of its section",
     "[A]\r\nx=1\r\n\r\n; B follows\r\n[B]\r\ny=2\r\n", "a", "k", "v",
     "[A]\r\nx=1\r\nk=v\r\n\r\n; B follows\r\n[B]\r\ny=2\r\n"},
    {"new key in a section without keys", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
    {"existing key replaced where it stands", "[A]\r\n  K = old \r\nz=1\r\n", "A", "k", "new",
     "[A]\r\nk=new\r\nz=1\r\n"},
    {"only the first of duplicate keys", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n"},
    {"only the first section of a name", "[A]\r\n[A]\r\nk=1\r\n", "A", "k", "2",
     "[A]\r\nk=2\r\n[A]\r\nk=1\r\n"},
    {"a commented-out key stays", "[A]\r\n;k=1\r\n", "A", "k", "2", "[A]\r\nk=2\r\n;k=1\r\n"},
    {"new section after a last line without line end", "[A]\r\nx=1", "B", "k", "v",
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"new key after a last line without line end", "[A]\r\nx=1", "A", "k", "v",
     "[A]\r\nx=1\r\nk=v\r\n"},
    {"replaced last line keeps having no line end", "[A]\r\nk=1", "A", "k", "2", "[A]\r\nk=2"},
    {"LF file gets LF lines", "[A]\nx=1\n", "A", "k", "v", "[A]\nx=1\nk=v\n"},
    {"CR file gets CR lines", "[A]\rx=1\r", "B", "k", "v", "[A]\rx=1\r[B]\rk=v\r"},
    {"value cut at a line break", "", "A", "k", "v\r\n[B]", "[A]\r\nk=v\r\n"},
    {"Shift-JIS section name", "[\x8E\x9E\x95\xF1]\r\nx=1\r\n",
     "\x8E\x9E\x95\xF1", "k", "v", "[\x8E\x9E\x95\xF1]\r\nx=1\r\nk=v\r\n"},
};

TEST(IniDocumentWrite, ChangesOnlyTheKeysLine) {
  for (const WriteCase& c : kWriteCases) {
    IniDocument ini(c.before);
    ini.Write(c.section, c.key, c.value);
    EXPECT_EQ(ini.Bytes(), c.after) << c.rule;
  }
}

TEST(IniDocumentWrite, WrittenValuesReadBack) {
  IniDocument ini("; settings\n\n[Other]\nname=x\n");
  ini.Write("Size", "Width", "200");
  ini.Write("Other", "Move", "1");
  // Finds the Width written above in spite of the case, so no second key appears. The header stays
  // [Size] while the key's line takes the new spelling.
  ini.Write("size", "WIDTH", "300");
  EXPECT_EQ(ini.Read("Size", "Width"), "300");
  EXPECT_EQ(ini.Read("Other", "Move"), "1");
  EXPECT_EQ(ini.Read("Other", "name"), "x");
  EXPECT_EQ(ini.Bytes(), "; settings\n\n[Other]\nname=x\nMove=1\n[Size]\nWIDTH=300\n");
}

// Little-endian bytes of UTF-16 text, after the byte-order mark.
std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The same big-endian.
std::string Utf16BeFile(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

// Must stay above kEncodingCases, which is built from it: within a source file such objects are
// initialised in the order they stand.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

struct EncodingCase {
  const char* rule;
  std::string before;
  IniEncoding encoding;
  const char* section;  // names and values in UTF-8 for a Unicode file
  const char* key;
  // No value here means the key is absent before the write, so the write has to add it.
  std::optional<std::string> read;
  const char* value;  // written after the read
  std::string after;
};

// The mark at the start decides the encoding, and a file without a full mark counts as Ansi: a
// lone FF byte is kept as an ordinary line, with the new section after it. An odd last byte of a
// UTF-16 file is half a unit; it is held back and put behind whatever is added.
const EncodingCase kEncodingCases[] = {
    {"a UTF-8 mark is skipped", kUtf8Mark + "[A]\r\nk=1\r\n", IniEncoding::Utf8, "A", "k", "1", "2",
     kUtf8Mark + "[A]\r\nk=2\r\n"},
    {"UTF-8 names, LF", kUtf8Mark + "[時報]\nx=1\n", IniEncoding::Utf8, "時報", "手前", std::nullopt,
     "ＭＳ ゴシック", kUtf8Mark + "[時報]\nx=1\n手前=ＭＳ ゴシック\n"},
    {"letters after a UTF-8 character fold", kUtf8Mark + "[A]\r\nあx=1\r\n", IniEncoding::Utf8, "A",
     "あX", "1", "2", kUtf8Mark + "[A]\r\nあX=2\r\n"},
    {"UTF-16 LE is a Unicode file", Utf16File(u"[A]\r\nk=1\r\n"), IniEncoding::Utf16Le, "A", "k", "1",
     "2", Utf16File(u"[A]\r\nk=2\r\n")},
    {"UTF-16 names and values, LF", Utf16File(u"[時報]\nZihouWave1=チャイム.wav\n"),
     IniEncoding::Utf16Le, "時報", "ZihouWave1", "チャイム.wav", "鐘.wav",
     Utf16File(u"[時報]\nZihouWave1=鐘.wav\n")},
    {"UTF-16 new section, CR", Utf16File(u"[A]\rk=1\r"), IniEncoding::Utf16Le, "手前", "k",
     std::nullopt, "v", Utf16File(u"[A]\rk=1\r[手前]\rk=v\r")},
    {"an odd last byte of UTF-16 stays last", Utf16File(u"[A]\r\nk=1") + "\x41", IniEncoding::Utf16Le,
     "A", "k", "1", "2", Utf16File(u"[A]\r\nk=2") + "\x41"},
    {"a file shorter than a mark", "\xFF", IniEncoding::Ansi, "A", "k", std::nullopt, "1",
     "\xFF\r\n[A]\r\nk=1\r\n"},
    {"UTF-16 BE is a Unicode file", Utf16BeFile(u"[A]\r\nk=1\r\n"), IniEncoding::Utf16Be, "A", "k",
     "1", "2", Utf16BeFile(u"[A]\r\nk=2\r\n")},
    {"UTF-16 BE names and values, LF", Utf16BeFile(u"[時報]\nZihouWave1=チャイム.wav\n"),
     IniEncoding::Utf16Be, "時報", "ZihouWave1", "チャイム.wav", "鐘.wav",
     Utf16BeFile(u"[時報]\nZihouWave1=鐘.wav\n")},
    {"UTF-16 BE new section after a character beyond the first 64K",
     Utf16BeFile(u"[A]\r\nk=\U0001F600\r\n"), IniEncoding::Utf16Be, "手前", "k", std::nullopt, "v",
     Utf16BeFile(u"[A]\r\nk=\U0001F600\r\n[手前]\r\nk=v\r\n")},
    {"an odd last byte of UTF-16 BE stays last", Utf16BeFile(u"[A]\r\nk=1") + "\x41",
     IniEncoding::Utf16Be, "A", "k", "1", "2", Utf16BeFile(u"[A]\r\nk=2") + "\x41"},
    {"a big-endian mark alone", "\xFE\xFF", IniEncoding::Utf16Be, "A", "k", std::nullopt, "1",
     Utf16BeFile(u"[A]\r\nk=1\r\n")},
    {"half a big-endian mark is none", "\xFE", IniEncoding::Ansi, "A", "k", std::nullopt, "1",
     "\xFE\r\n[A]\r\nk=1\r\n"},
};

TEST(IniDocumentEncoding, UnicodeFilesAreReadAndWrittenInTheirEncoding) {
  for (const EncodingCase& c : kEncodingCases) {
    IniDocument ini(c.before);
    EXPECT_EQ(ini.Encoding(), c.encoding) << c.rule;
    // Read before the write, so that the old value is what is compared.
    EXPECT_EQ(ini.Read(c.section, c.key), c.read) << c.rule;
    ini.Write(c.section, c.key, c.value);
    EXPECT_EQ(ini.Bytes(), c.after) << c.rule;
  }
}

// Whatever a Unicode file holds, what the program does not write stays
// byte for byte: unpaired surrogates, characters beyond the first 64K,
// NUL, and bytes that are no UTF-8.
TEST(IniDocumentEncoding, UnwrittenPartsKeepTheirBytes) {
  const std::u16string odd = u"[A]\r\nlone=\xD800x\xDC00\r\nsmile=\U0001F600\r\nnul=a\0b\r\n";
  const std::string utf16 = Utf16File(odd);
  const std::string utf16be = Utf16BeFile(odd);
  const std::string utf8 = kUtf8Mark + "[A]\r\nbad=\xFF\xC0\x80\xE6\x99\r\n";
  for (const std::string& file : {utf16, utf16be, utf8}) {
    IniDocument ini(file);
    EXPECT_EQ(ini.Bytes(), file);
    // None of the files has a section B, so the write can only append, and the old file must
    // remain as the start of the new one.
    ini.Write("B", "k", "v");
    EXPECT_EQ(ini.Bytes().substr(0, file.size()), file);
  }
  // The two surrogates of the pair are joined into one character of four UTF-8 bytes, not turned
  // into three bytes each.
  EXPECT_EQ(IniDocument(utf16).Read("A", "smile"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(IniDocument(utf16be).Read("A", "smile"), "\xF0\x9F\x98\x80");
}

// Unpaired surrogates become three bytes each, as D800 becomes ED A0 80, and come back unchanged.
// A low surrogate before a high one is no pair either. Without this, a file holding such units
// could not be written back as it was.
TEST(UnicodeText, ConvertsAndComesBack) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"Ak", "Ak"},
      {u"é", "\xC3\xA9"},
      {u"時報", "\xE6\x99\x82\xE5\xA0\xB1"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\xD800", "\xED\xA0\x80"},
      {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    // The helper's mark is two bytes long, and the conversions work on text without one.
    const std::string bytes = Utf16File(c.utf16).substr(2);
    EXPECT_EQ(Utf16LeToUtf8(bytes), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToUtf16Le(c.utf8), bytes) << c.utf8;
    const std::string bigEndian = Utf16BeFile(c.utf16).substr(2);
    EXPECT_EQ(Utf16BeToUtf8(bigEndian), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToUtf16Be(c.utf8), bigEndian) << c.utf8;
  }
}

TEST(UnicodeText, BrokenUtf8GivesReplacementCharacters) {
  // Each byte that cannot be used gives one replacement character: E6 99 cut short gives two, and
  // the x after it survives. The literals are split before "a" because a hex escape takes in every
  // hex digit that follows; x is none, so it needs no split.
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"\xFF", u"\xFFFD"},
      {"\xC0\x80", u"\xFFFD\xFFFD"},                 // overlong
      {"\xE6\x99", u"\xFFFD\xFFFD"},                 // cut short
      {"\xE6\x99x", u"\xFFFD\xFFFDx"},
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // beyond U+10FFFF
      {"\x80" "a", u"\xFFFD" u"a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16Le(c.utf8), Utf16File(c.utf16).substr(2)) << c.utf8;
}

TEST(UnicodeText, WideStringsAsUtf8) {
  EXPECT_EQ(WideToUtf8(L"ＭＳ ゴシック"), "ＭＳ ゴシック");
  // On Windows a wide character has 16 bits, so this literal is a surrogate pair there and has to
  // be joined.
  EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToWide("時報 \xF0\x9F\x98\x80"), L"時報 \U0001F600");
  EXPECT_EQ(Utf8ToWide("\xFF"), L"\xFFFD");
}

}  // namespace
