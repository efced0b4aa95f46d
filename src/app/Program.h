#pragma once
#include "events/Session.h"

// The program: initialises the application, creates the clock and runs
// the message loop until the application ends. An error that escapes is
// shown in the standard error dialog. Returns the exit code, always 0.
// `session` is what ends the Windows session.
int RunQuorvel(SessionControl& session);
