#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A box that tells or asks the user something without holding up the
// clock. Posting one only queues it and wakes the main window, which shows
// it once the message at hand (a tick, say) is over, in a box whose loop
// lets the clock tick, draw, chime and ring on. One box per cause: a
// notice whose text is up or waiting already is dropped, so a cause that
// comes back at every alarm never stacks boxes.
struct Notice {
  std::wstring text;
  std::wstring caption;
  // Empty for a report (an OK button and a stop sign); otherwise a question
  // with OK and Cancel, and what an OK answer does.
  std::function<void()> onOk;
};

class NoticeBoard {
 public:
  // `wake` makes the main window call Take once, soon and outside the
  // current message (a posted message does).
  explicit NoticeBoard(std::function<void()> wake) : wake_(std::move(wake)) {}

  // Queues the notice and wakes the window, unless a notice of the same
  // text is up or waiting. True when it was queued.
  bool Post(Notice notice);

  // The notice to show now, the oldest waiting; it counts as up until
  // Closed. Nothing when none waits.
  std::optional<Notice> Take();

  // The box of `text` is gone.
  void Closed(const std::wstring& text);

 private:
  bool Known(const std::wstring& text) const;

  std::function<void()> wake_;
  std::deque<Notice> waiting_;
  std::vector<std::wstring> up_;
};
