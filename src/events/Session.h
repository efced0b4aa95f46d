#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "base/SessionControl.h"

// Ending the Windows session: shared by the alarm sequence and the three
// session commands of the popup menu.

// The values are the ExitPattern setting.
enum class SessionEnding { Shutdown = 0, Reboot = 1, LogOff = 2 };

// The answer of a message box that means OK (IDOK).
inline constexpr int kAnswerOk = 1;

// What the session commands need from the main window.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // The application's modal message box with OK and Cancel (MB_OKCANCEL,
  // no icon): the program's other windows take no input while it is up.
  // Returns the box's answer: IDOK, IDCANCEL, or another value (0) when
  // the box failed or a quit request ended it.
  virtual int AskOkCancel(const std::wstring& text, const std::wstring& caption) = 0;
  // Closes the main window, which saves the settings and ends the program
  // once the current message has been handled.
  virtual void CloseMainWindow() = 0;
  // Tells the user about a failure in a box that does not hold up the
  // caller (one box per text at a time). The box stays until the user
  // closes it, also when the program is already ending.
  virtual void ShowError(const std::wstring& text) = 0;
};

inline constexpr wchar_t kSessionPromptCaption[] = L"Quorvel";

// The ending an ExitPattern value asks for: 0, 1 and 2 name one, any other
// value none.
std::optional<SessionEnding> SessionEndingOf(int exitPattern);
uint32_t ExitWindowsFlags(SessionEnding ending);  // EWX_SHUTDOWN, EWX_REBOOT, EWX_LOGOFF
const wchar_t* SessionPrompt(SessionEnding ending);

// Shows the prompt of the ending. Only an explicit OK ends a session:
// Cancel, the close box, a failed box and a box that a quit request closed
// all keep it.
bool ConfirmSessionEnding(SessionEnding ending, SessionHost& host);

// Asks Windows to end the session; a refusal is shown to the user.
void EndSession(SessionEnding ending, SessionHost& host, SessionControl& session);

// LogOffClick, RebootClick and ExitWindowClick: always ask; unless the
// answer is OK do nothing, otherwise close the main window and then end
// the session.
void RunSessionCommand(SessionEnding ending, SessionHost& host, SessionControl& session);
