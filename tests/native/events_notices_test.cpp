#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/Notices.h"

using ::testing::ElementsAre;

namespace {

class NoticeTest : public ::testing::Test {
 protected:
  // The texts of the notices shown, in order, each closed before the next.
  std::vector<std::wstring> ShowAll() {
    std::vector<std::wstring> shown;
    while (std::optional<Notice> n = board.Take()) {
      shown.push_back(n->text);
      board.Closed(n->text);
    }
    return shown;
  }

  int wakes = 0;
  NoticeBoard board{[this] { ++wakes; }};
};

TEST_F(NoticeTest, OneBoxPerCauseUpOrWaiting) {
  EXPECT_TRUE(board.Post({L"file", L"Quorvel", nullptr}));
  EXPECT_FALSE(board.Post({L"file", L"Quorvel", nullptr}));
  EXPECT_TRUE(board.Post({L"session", L"Quorvel", nullptr}));
  EXPECT_EQ(wakes, 2);

  std::optional<Notice> up = board.Take();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->text, L"file");
  // Up, not yet closed: the same cause still gives no second box.
  EXPECT_FALSE(board.Post({L"file", L"Quorvel", nullptr}));
  board.Closed(L"file");
  EXPECT_TRUE(board.Post({L"file", L"Quorvel", nullptr}));
  EXPECT_EQ(wakes, 3);

  EXPECT_THAT(ShowAll(), ElementsAre(L"session", L"file"));
  EXPECT_FALSE(board.Take());
}

TEST_F(NoticeTest, AQuestionKeepsWhatItsOkDoes) {
  int oks = 0;
  board.Post({L"end?", L"Quorvel", [&] { ++oks; }});
  std::optional<Notice> n = board.Take();
  ASSERT_TRUE(n && n->onOk);
  n->onOk();
  EXPECT_EQ(oks, 1);
}

}  // namespace
