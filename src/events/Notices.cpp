/*
 * Keeps a notice queued until it is taken, then only its text until its box is closed; the
 * duplicate check looks in both places.
 */
#include "events/Notices.h"

#include <algorithm>

bool NoticeBoard::Known(const std::wstring& text) const {
  return std::find(up_.begin(), up_.end(), text) != up_.end() ||
         std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const Notice& n) { return n.text == text; });
}

bool NoticeBoard::Post(Notice notice) {
  if (Known(notice.text)) return false;
  waiting_.push_back(std::move(notice));
  // Called after the push, so the notice is already there for whatever the wake-up leads to.
  wake_();
  return true;
}

std::optional<Notice> NoticeBoard::Take() {
  if (waiting_.empty()) return std::nullopt;
  Notice notice = std::move(waiting_.front());
  waiting_.pop_front();
  up_.push_back(notice.text);
  return notice;
}

void NoticeBoard::Closed(const std::wstring& text) {
  const auto it = std::find(up_.begin(), up_.end(), text);
  if (it != up_.end()) up_.erase(it);
}
