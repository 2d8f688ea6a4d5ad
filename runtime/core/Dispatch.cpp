// The one place a command's errors are caught, for every binding.
#include "Dispatch.h"

#include "ArrayRecorder.h"
#include "Form.h"

#include <string_view>
#include <utility>

namespace rt {

namespace {

// The message keeps its length, so a NUL in quoted text cannot cut the report short.
ErrorReport report(std::string_view heading, std::string_view message) {
    std::string text(heading);
    text += ": ";
    text += message;
    text += "\n\nThe command was stopped; the program goes on.";
    return {"Run-time error", std::move(text)};
}

void show(const ErrorReport& report, Dialogs& dialogs) {
    try {
        dialogs.messageBox(report.text, report.title);
    } catch (...) {
        // A failing report must not take the program down with it.
    }
}

} // namespace

ErrorReport errorReport(const RuntimeError& error) {
    return report(describe(error.kind()), error.message());
}

ErrorReport unexpectedErrorReport(const std::exception& error) {
    return report("Unexpected error", error.what());
}

bool dispatchCommand(const std::function<void()>& command, Dialogs& dialogs) {
    ArrayRecorder* recorder = arrayRecorder();
    if (recorder)
        recorder->commandBegan();
    try {
        command();
    } catch (const ProgramEnded&) {
        return false;
    } catch (const RuntimeError& error) {
        // The record shows where the command stopped before the report holds the window.
        if (recorder) {
            recorder->commandFailed(error);
            recorder->commandEnded();
            recorder = nullptr;
        }
        show(errorReport(error), dialogs);
    } catch (const std::exception& error) {
        show(unexpectedErrorReport(error), dialogs);
    }
    if (recorder)
        recorder->commandEnded();
    return true;
}

Dispatched dispatchCommand(const std::function<void()>& command, Dialogs& dialogs,
                           const std::function<WindowState()>& state, OutcomeBurst& burst) {
    burst.begin(state());
    if (!dispatchCommand(command, dialogs))
        return {false, {}};
    return {true, burst.sentence(state())};
}

} // namespace rt
