// The one place a command's errors are caught, for every binding.
#include "Dispatch.h"

#include "Form.h"

namespace rt {

namespace {

ErrorReport report(const std::string& heading, const char* message) {
    return {"Run-time error", heading + ": " + message + "\n\nThe command was stopped; the program goes on."};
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
    return report(describe(error.kind()), error.what());
}

ErrorReport unexpectedErrorReport(const std::exception& error) {
    return report("Unexpected error", error.what());
}

bool dispatchCommand(const std::function<void()>& command, Dialogs& dialogs) {
    try {
        command();
    } catch (const ProgramEnded&) {
        return false;
    } catch (const RuntimeError& error) {
        show(errorReport(error), dialogs);
    } catch (const std::exception& error) {
        show(unexpectedErrorReport(error), dialogs);
    }
    return true;
}

} // namespace rt
