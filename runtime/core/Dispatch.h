// Running one command the way every binding must: a run-time error becomes a report shown in a
// message box and the program goes on; ending the program stops the command and nothing else.
#pragma once

#include "Outcome.h"
#include "RuntimeError.h"

#include <functional>
#include <string>

namespace rt {

class Dialogs;

// Thrown by a binding's Form::end() to stop the running command; caught only by dispatchCommand().
struct ProgramEnded {};

// The title and text of the message box that reports a run-time error.
struct ErrorReport {
    std::string title;
    std::string text;
};
ErrorReport errorReport(const RuntimeError& error);
// Any other exception a command lets out; reported the same way so the program still goes on.
ErrorReport unexpectedErrorReport(const std::exception& error);

// Runs the command; reports a run-time error through `dialogs`. Returns false when the command
// ended the program.
bool dispatchCommand(const std::function<void()>& command, Dialogs& dialogs);

// The same, and what the command did for a screen reader: `state` reads the window before and after
// it, and the result holds the news of `burst` so far (empty when nothing a learner must hear
// changed, and when the program ended).
struct Dispatched {
    bool goesOn = true;
    std::string outcome;
};
Dispatched dispatchCommand(const std::function<void()>& command, Dialogs& dialogs,
                           const std::function<WindowState()>& state, OutcomeBurst& burst);

} // namespace rt
