/*
 * Fakes that let the time events and window effects run without a real window or session. A
 * recorder method appends a line to one shared list, and a result it returns comes from a field
 * the test sets beforehand. Message handling, pauses and stretches also run a hook if one is set,
 * so a test can change state in the middle of the code under test.
 */
#include "native/support/EventsFakes.h"

#include <algorithm>

#include "base/DateTime.h"

// The result is a fraction of a day: 6:00:00 gives 21600 / 86400.0 = 0.25. The double divisor
// keeps the division from truncating to 0.
double EventsTime(int hour, int min, int sec) { return (hour * 3600 + min * 60 + sec) / 86400.0; }

EventsRecorder::EventsRecorder() : dialDay(DayNumber(EncodeDate(2026, 12, 15))) {}

std::vector<std::wstring> EventsRecorder::Only(const std::wstring& prefix) const {
  std::vector<std::wstring> found;
  for (const std::wstring& call : calls) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

int EventsRecorder::AskOkCancel(const std::wstring& text, const std::wstring& caption) {
  calls.push_back(L"ask " + text + L" / " + caption);
  return answer;
}

void EventsRecorder::CloseMainWindow() {
  calls.push_back(L"close");
  closing = true;
}

void EventsRecorder::Confirm(const std::wstring& text, const std::wstring& caption,
                             std::function<void()> onOk) {
  calls.push_back(L"confirm " + text + L" / " + caption);
  // The callback is kept, not run; a test plays the user's OK by calling it later.
  confirmations.push_back(std::move(onOk));
}

std::wstring EventsRecorder::EndSession(uint32_t exitWindowsFlags) {
  calls.push_back(L"end session " + std::to_wstring(exitWindowsFlags));
  return sessionRefusal;
}

void EventsRecorder::SetTimerEnabled(bool enabled) {
  calls.push_back(enabled ? L"timer on" : L"timer off");
}

std::wstring EventsRecorder::OpenTextMessageWindow(int slot) {
  calls.push_back(L"text window");
  textWindowSlots.push_back(slot);
  return textWindowError;
}

void EventsRecorder::ShowError(const std::wstring& text) { calls.push_back(L"error " + text); }

void EventsRecorder::ProcessMessages() {
  calls.push_back(L"process messages");
  // The line is recorded before the hook runs, so whatever the hook records comes after it.
  if (onMessages) onMessages();
}

void EventsRecorder::PlayWave(const std::string& ansiPath) {
  // Bytes are widened one by one with no code page, so only ASCII paths read back as written.
  calls.push_back(L"wave " + std::wstring(ansiPath.begin(), ansiPath.end()));
}

void EventsRecorder::Pause(unsigned milliseconds) {
  calls.push_back(L"pause " + std::to_wstring(milliseconds));
  if (onMessages) onMessages();
}

void EventsRecorder::ShakeWindow(int count) { calls.push_back(L"shake " + std::to_wstring(count)); }

void EventsRecorder::StretchWindow(int count) {
  calls.push_back(L"stretch " + std::to_wstring(count));
  if (onStretch) onStretch();
}

bool EventsRecorder::MessageShowing() const { return messageShowing; }

void EventsRecorder::OpenMessageWindow() {
  calls.push_back(L"message window");
  messageShowing = true;
}

void EventsRecorder::SetHint(const std::wstring& hint) { calls.push_back(L"hint " + hint); }
void EventsRecorder::FullRebuild() { calls.push_back(L"full rebuild"); }
void EventsRecorder::HandsRebuild() { calls.push_back(L"hands rebuild"); }
void EventsRecorder::SecondOnly() { calls.push_back(L"second only"); }

void EventsEffectWindow::SetTop(int value) {
  top = value;
  // Each setter records a place, so SetTop(5) then SetLeft(7) from 0, 0 gives {5, 0} and {5, 7}.
  places.push_back({top, left});
}

void EventsEffectWindow::SetLeft(int value) {
  left = value;
  places.push_back({top, left});
}

void EventsEffectWindow::SetClientWidth(int width) {
  // With a minimum of 120, asking for 50 gives 120.
  clientWidth = std::max(width, minClientWidth);
}

void EventsEffectWindow::FormShow() { shown.emplace_back(clientWidth, clientHeight); }
