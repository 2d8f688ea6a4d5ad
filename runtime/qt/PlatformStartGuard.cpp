// The toolkit's start-up, guarded: its fatal errors become one clear message, and its noise is
// kept off the terminal.
#include "PlatformStartGuard.h"

#include "DisplayProbe.h"
#include "XServerProbe.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace rt {

bool isToolkitNoise(const char* category, const QString& text) {
    // On Wayland, as each dialog closes on mutter: the compositor's order of events, nothing wrong.
    if (category && std::strcmp(category, "qt.qpa.wayland.textinput") == 0)
        return true;
    // After moving between monitors of different scales: Qt mends the ratio itself, then says so.
    if (text.startsWith(QLatin1String("The cached device pixel ratio value was stale")))
        return true;
    // Under LANG=C or no LANG at all: Qt switches to C.UTF-8 itself and tells in four lines.
    return text.startsWith(QLatin1String("Detected locale \"")) &&
           text.contains(QLatin1String("Qt depends on a UTF-8 locale"));
}

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::mutex guardMutex;
std::string guardedProgram;
QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// Standard error while the toolkit starts: what it and the libraries below it write there straight
// is kept in a file of its own, and passed on only once the start has succeeded.
int capturedStderr = -1;
int savedStderr = -1;

void captureStderr() {
    capturedStderr = ::memfd_create("tabulo-start", MFD_CLOEXEC);
    savedStderr = capturedStderr < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderr < 0) {
        if (capturedStderr >= 0)
            ::close(capturedStderr);
        capturedStderr = -1;
        return;
    }
    std::fflush(stderr);
    ::dup2(capturedStderr, STDERR_FILENO);
}

void releaseStderr(bool passOn) {
    if (savedStderr < 0)
        return;
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    savedStderr = -1;
    if (passOn) {
        char buffer[4096];
        ::lseek(capturedStderr, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(capturedStderr, buffer, sizeof buffer)) > 0;)
            if (::write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) < 0)
                break;
    }
    ::close(capturedStderr);
    capturedStderr = -1;
}

[[noreturn]] void exitWith(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// Empty when the X server Qt connected to can show the programs' windows: asked on Qt's own
// connection, so a good start costs no connection more.
std::string startedDisplayFailure() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    const std::string display = env("DISPLAY");
    char* host = nullptr;
    int number = 0, screen = 0;
    if (xcb_parse_display(display.c_str(), &host, &number, &screen) == 0)
        screen = 0;
    std::free(host);
    return xScreenFailure(x11->connection(), screen, display);
}

// Set QT_LOGGING_RULES, a person asks for the toolkit's own words: then nothing is held back.
bool quietingNoise() {
    static const bool quiet = !qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    return quiet;
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(guardMutex);
    if (type == QtFatalMsg) {
        // What Qt and xcb printed on the way (xcb writes a server's refusal itself) is dropped: the
        // message below says it in the program's words.
        releaseStderr(false);
        const std::string platform = env("QT_QPA_PLATFORM");
        const std::string display = env("DISPLAY");
        // Qt tried X11 and failed: the probe's own connection tells why.
        if (!display.empty() && (platform.empty() || platform == "xcb"))
            if (const std::string why = xServerFailure(display); !why.empty())
                exitWith(cannotOpenWindow(guardedProgram, why));
        // Qt's own words here advise reinstalling, which would not help: say what does.
        const std::string asked = platform.empty() ? "" : " (QT_QPA_PLATFORM is \"" + platform + "\")";
        exitWith(guardedProgram + ": cannot open a window: Qt found no platform it can start" + asked +
                 ".\nStart the program from a desktop session (X11, or Wayland with the package "
                 "qt6-wayland), or unset QT_QPA_PLATFORM.\n");
    }
    if (quietingNoise() && isToolkitNoise(context.category, text))
        return;
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

// After the start: the toolkit's noise is dropped, everything else goes where it went before.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && quietingNoise() && isToolkitNoise(context.category, text))
        return;
    previousHandler(type, context, text);
}

} // namespace

PlatformStartGuard::PlatformStartGuard(const std::string& program) {
    std::lock_guard lock(guardMutex);
    guardedProgram = program;
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(guardHandler);
    captureStderr();
}

PlatformStartGuard::~PlatformStartGuard() {
    if (const std::string why = startedDisplayFailure(); !why.empty()) {
        releaseStderr(false);
        exitWith(cannotOpenWindow(guardedProgram, why));
    }
    releaseStderr(true);
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(guardMutex);
        qInstallMessageHandler(quietHandler);
        held.swap(heldMessages);
    }
    // The start succeeded: what else Qt said on the way is still worth seeing.
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.empty() ? "default" : message.category.c_str());
        previousHandler(message.type, context, message.text);
    }
}

} // namespace rt
