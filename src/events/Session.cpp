/*
 * Maps each way of ending the session to its flags and prompt through one table, and runs the
 * sequence of asking, closing the main window and ending the session. EndSession can also be
 * called by itself, without the question.
 */
#include "events/Session.h"

namespace {

struct SessionEndingRow {
  SessionEnding ending;
  uint32_t flags;
  const wchar_t* prompt;
};

// The rows stand in the order of the enum values, because RowOf uses the value as the index.
constexpr SessionEndingRow kSessionEndings[] = {
    {SessionEnding::Shutdown, kExitShutdownFlags, L"Windowsをシャットダウンしますか？"},
    {SessionEnding::Reboot, kExitRebootFlags, L"Windowsを再起動しますか？"},
    {SessionEnding::LogOff, kExitLogOffFlags, L"Windowsをログオフしますか？"},
};

const SessionEndingRow& RowOf(SessionEnding ending) {
  return kSessionEndings[static_cast<int>(ending)];
}

}  // namespace

std::optional<SessionEnding> SessionEndingOf(int exitPattern) {
  for (const SessionEndingRow& row : kSessionEndings) {
    if (static_cast<int>(row.ending) == exitPattern) return row.ending;
  }
  return std::nullopt;
}

uint32_t ExitWindowsFlags(SessionEnding ending) { return RowOf(ending).flags; }

const wchar_t* SessionPrompt(SessionEnding ending) { return RowOf(ending).prompt; }

bool ConfirmSessionEnding(SessionEnding ending, SessionHost& host) {
  return host.AskOkCancel(SessionPrompt(ending), kSessionPromptCaption) == kAnswerOk;
}

void EndSession(SessionEnding ending, SessionHost& host, SessionControl& session) {
  // An empty text means that the request was accepted.
  const std::wstring refusal = session.EndSession(ExitWindowsFlags(ending));
  if (!refusal.empty()) host.ShowError(refusal);
}

void RunSessionCommand(SessionEnding ending, SessionHost& host, SessionControl& session) {
  if (!ConfirmSessionEnding(ending, host)) return;
  // The program ends only after the current message, so the request below still runs.
  host.CloseMainWindow();
  EndSession(ending, host, session);
}
