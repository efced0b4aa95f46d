/*
 * Checks how the bytes of a message file become lines, how lines become memo text, where the file
 * is looked for, and what reading it reports. The splitting and path tests work on plain strings,
 * while the reading tests put real files into a temporary folder of their own. A read gives back
 * lines and an error text: the error is empty on success, and the lines are empty on failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "events/MessageFile.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// Cases holding a NUL need the std::string constructor with a length, since a plain literal would
// be cut at that NUL.
struct SplitCase {
  std::string bytes;
  Lines lines;
};

// A line end closes a line and does not open another, so "one\r\n" gives one line. CR LF counts
// once, but LF CR counts twice and leaves an empty line between.
TEST(MessageLinesTest, EachLineEndEndsALine) {
  const SplitCase cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\rtwo", {"one", "two"}},
      {"one\r\n", {"one"}},
      {"one\r\n\r\n", {"one", ""}},
      {"\r\n", {""}},
      {"one\r\r\ntwo", {"one", "", "two"}},
      {"one\n\rtwo", {"one", "", "two"}},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      // Shift-JIS "アラーム": trail bytes never look like a line end.
      {"\x83\x41\x83\x89\x81\x5B\x83\x80\r\n7:00", {"\x83\x41\x83\x89\x81\x5B\x83\x80", "7:00"}},
      // The text ends at a NUL, as in the memo.
      {std::string("one\ntw\0o\nthree", 14), {"one", "tw"}},
      {std::string("\0one", 4), {}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitMessageLines(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
  }
}

TEST(MessageLinesTest, MemoTextJoinsTheLinesWithCrLf) {
  EXPECT_EQ(MemoText({"one", "", "two"}), "one\r\n\r\ntwo");
  EXPECT_EQ(MemoText({}), "");
  // The line end after "c" is lost: CR LF goes between lines, not after the last.
  EXPECT_EQ(MemoText(SplitMessageLines("a\nb\rc\r\n")), "a\r\nb\r\nc");
}

TEST(MessageFilePathTest, IsBesideTheExecutable) {
  EXPECT_EQ(MessageFilePath(L"C:\\Program Files\\Quorvel\\quorvel.exe"),
            L"C:\\Program Files\\Quorvel\\Message.txt");
  EXPECT_EQ(MessageFilePath(L"C:\\quorvel.exe"), L"C:\\Message.txt");
  // A drive without a backslash keeps its colon, so the path stays relative to that drive's
  // current folder.
  EXPECT_EQ(MessageFilePath(L"C:quorvel.exe"), L"C:Message.txt");
  EXPECT_EQ(MessageFilePath(L"quorvel.exe"), L"Message.txt");
}

class ReadMessageFileTest : public ::testing::Test {
 protected:
  ReadMessageFileTest() {
    // The test's name keeps the tests of this fixture out of each other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("quorvel-events-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  ~ReadMessageFileTest() override { std::filesystem::remove_all(folder); }

  std::wstring Write(const std::string& bytes) {
    const std::filesystem::path file = folder / "Message.txt";
    // Binary mode keeps a lone LF from becoming CR LF on Windows. The temporary stream closes at
    // the end of this statement, so the bytes are on file before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.wstring();
  }

  std::filesystem::path folder;
};

TEST_F(ReadMessageFileTest, ReadsLinesWhateverTheLineEnds) {
  const MessageFileText crlf = ReadMessageFile(Write("Wake up\r\nNow\r\n"));
  // This overwrites the file of the line above, which has been read by then.
  const MessageFileText lf = ReadMessageFile(Write("Wake up\nNow\n"));

  EXPECT_THAT(crlf.error, IsEmpty());
  EXPECT_THAT(crlf.lines, ElementsAre("Wake up", "Now"));
  EXPECT_EQ(lf.lines, crlf.lines);
}

TEST_F(ReadMessageFileTest, AnEmptyFileHasNoLines) {
  const MessageFileText text = ReadMessageFile(Write(""));
  EXPECT_THAT(text.error, IsEmpty());
  EXPECT_THAT(text.lines, IsEmpty());
}

TEST_F(ReadMessageFileTest, AMissingFileOrAFolderIsUnreadable) {
  // Nothing was written, so the first path does not exist; the second exists but is a folder.
  for (const std::filesystem::path& path : {folder / "Message.txt", folder}) {
    const MessageFileText text = ReadMessageFile(path.wstring());
    EXPECT_THAT(text.error, HasSubstr(L"読み込めません")) << path;
    EXPECT_THAT(text.error, HasSubstr(path.wstring()));
    EXPECT_THAT(text.lines, IsEmpty());
  }
}

TEST_F(ReadMessageFileTest, RefusesAFileBeyondTheLimit) {
  // The limit itself is still accepted. Without a line end the whole file is one line.
  const MessageFileText atLimit = ReadMessageFile(Write(std::string(kMessageFileMaxBytes, 'x')));
  EXPECT_THAT(atLimit.error, IsEmpty());
  EXPECT_EQ(atLimit.lines.size(), 1u);

  const MessageFileText beyond = ReadMessageFile(Write(std::string(kMessageFileMaxBytes + 1, 'x')));
  EXPECT_THAT(beyond.error, HasSubstr(L"大きすぎます"));
  EXPECT_THAT(beyond.lines, IsEmpty());
}

TEST_F(ReadMessageFileTest, ABinaryFileShowsTheTextBeforeItsFirstNul) {
  std::string bytes = "head\r\n";
  // Counting down puts the NUL last, so every other byte value comes before it and has to get
  // through the splitting.
  for (int value = 255; value >= 0; --value) bytes += static_cast<char>(value);

  const MessageFileText text = ReadMessageFile(Write(bytes));

  EXPECT_THAT(text.error, IsEmpty());
  // Guards front() below, which must not be called on an empty vector.
  ASSERT_GE(text.lines.size(), 2u);
  EXPECT_EQ(text.lines.front(), "head");
  for (const std::string& line : text.lines) EXPECT_EQ(line.find('\0'), std::string::npos);
}

}  // namespace
