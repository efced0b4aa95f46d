#include <gtest/gtest.h>

#include "base/IniDocument.h"
#include "native/support/IniReadCases.h"

namespace {

TEST(IniDocumentRead, FollowsTheProfileRules) {
  for (const IniReadCase& c : kIniReadCases) {
    EXPECT_EQ(IniDocument(c.file).Read(c.section, c.key), c.value) << c.rule;
  }
}

TEST(IniDocumentRead, EmptyDocumentHasNoKeys) {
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
  ini.Write("size", "WIDTH", "300");
  EXPECT_EQ(ini.Read("Size", "Width"), "300");
  EXPECT_EQ(ini.Read("Other", "Move"), "1");
  EXPECT_EQ(ini.Read("Other", "name"), "x");
  EXPECT_EQ(ini.Bytes(), "; settings\n\n[Other]\nname=x\nMove=1\n[Size]\nWIDTH=300\n");
}

}  // namespace
