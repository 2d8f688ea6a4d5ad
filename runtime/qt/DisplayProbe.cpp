// The display probe: an X server is asked for its root visual, a Wayland compositor's socket is tried,
// and the platform plugin each needs is looked for, all before QApplication exists.
#include "DisplayProbe.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace rt {

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folders Qt looks in for platform plugins, in its order.
std::vector<fs::path> platformPluginDirs(const std::string& executableDir) {
    std::vector<fs::path> dirs;
    if (const std::string own = env("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.empty())
        dirs.emplace_back(own);
    for (const QString& dir :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs.push_back(fs::path(dir.toStdString()) / "platforms");
    dirs.push_back(fs::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms");
    if (!executableDir.empty())
        dirs.push_back(fs::path(executableDir) / "platforms");
    return dirs;
}

// Whether a plugin file whose name starts with `stem` (libqxcb, libqwayland-) is installed.
bool hasPlatformPlugin(const std::string& stem, const std::string& executableDir) {
    for (const fs::path& dir : platformPluginDirs(executableDir)) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(stem) && name.ends_with(".so"))
                return true;
        }
    }
    return false;
}

bool onPath(const std::string& command) {
    const std::string path = env("PATH");
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find(':', begin), path.size());
        const std::string dir = path.substr(begin, end - begin);
        if (!dir.empty() && ::access((dir + "/" + command).c_str(), X_OK) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

// What xcb_connect wrote to standard error while it ran: the reason an X server gave for refusing
// the connection, which xcb writes there itself and which belongs inside our message instead.
struct CapturedConnect {
    xcb_connection_t* connection = nullptr;
    int screen = 0;
    std::string refusal;
};

CapturedConnect connectCapturingRefusal(const std::string& display) {
    CapturedConnect result;
    int pipeFds[2];
    const int savedStderr = ::dup(STDERR_FILENO);
    const bool capturing = savedStderr >= 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0;
    if (capturing) {
        std::fflush(stderr);
        ::dup2(pipeFds[1], STDERR_FILENO);
    }
    result.connection = xcb_connect(display.c_str(), &result.screen);
    if (capturing) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(pipeFds[1]);
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            result.refusal.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
    }
    if (savedStderr >= 0)
        ::close(savedStderr);
    // One line: the server's words may end in a line break or hold several.
    for (char& c : result.refusal)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    while (!result.refusal.empty() && result.refusal.back() == ' ')
        result.refusal.pop_back();
    return result;
}

// DISPLAY less its screen number: ":56.3" is ":56", "host:0.1" is "host:0".
std::string withoutScreen(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? display : display.substr(0, dot);
}

std::string noSuchScreen(const std::string& display, int screenNumber) {
    return "the X server on display \"" + withoutScreen(display) + "\" answers, but it has no screen " +
           std::to_string(screenNumber) + " (DISPLAY is \"" + display +
           "\").\nSet DISPLAY to a screen the X server has, such as " + withoutScreen(display) + ".0.";
}

// Empty when screen `screenNumber` of a connected X server can show the programs' windows.
std::string screenFailure(xcb_connection_t* connection, int screenNumber, const std::string& display) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return noSuchScreen(display, screenNumber);
    const xcb_screen_t* screen = screens.data;
    int visualClass = -1;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen->root_visual)
                visualClass = visuals.data->_class;
    // The toolkit paints only on true-colour visuals; on a palette screen its windows stay black
    // and it later crashes inside its own code.
    const bool trueColour =
        visualClass == XCB_VISUAL_CLASS_TRUE_COLOR || visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR;
    if (screen->root_depth >= 16 && trueColour)
        return {};
    return "the X display \"" + display + "\" (DISPLAY) has " + std::to_string(screen->root_depth) +
           "-bit colour, and the program needs true colour of 16 bits or more.\n"
           "Start the X server with a depth of 24 (for Xvfb: -screen 0 1280x1024x24), or use "
           "another display.";
}

// Why the X server named by `display` cannot show the programs' windows, found with a connection of
// the probe's own; empty when it can after all. Only asked once the toolkit has failed to start.
std::string probeX(const std::string& display) {
    CapturedConnect attempt = connectCapturingRefusal(display);
    xcb_connection_t* connection = attempt.connection;
    const int screenNumber = attempt.screen;
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        xcb_disconnect(connection);
        if (error == XCB_CONN_CLOSED_PARSE_ERR)
            return "DISPLAY is \"" + display +
                   "\", which does not name an X display.\n"
                   "Set DISPLAY to a display name such as :0 (or HOST:0), or start the program from a "
                   "desktop session.";
        if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
            return noSuchScreen(display, screenNumber);
        if (!attempt.refusal.empty())
            // Most often a program started with sudo or as another user: the server lets in only
            // those who hold its cookie.
            return "the X server on display \"" + display +
                   "\" (DISPLAY) refused the connection: " + attempt.refusal +
                   "\nStart the program as the user who owns the desktop session (not with sudo), or "
                   "set XAUTHORITY to that user's authority file.";
        std::string failure = "no X server answers on display \"" + display + "\" (DISPLAY).\n";
        failure += "Start the program from a desktop session, or set DISPLAY to a running X server";
        failure += onPath("xvfb-run") ? " (for instance with xvfb-run -a)."
                                      : " (for instance Xvfb, from the package xvfb).";
        return failure;
    }
    std::string failure = screenFailure(connection, screenNumber, display);
    xcb_disconnect(connection);
    return failure;
}

// Empty when a Wayland compositor accepts connections on `name`; otherwise why not.
std::string probeWaylandSocket(const std::string& name) {
    if (!env("WAYLAND_SOCKET").empty())
        return {}; // a compositor handed over a connected socket
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string runtimeDir = env("XDG_RUNTIME_DIR");
        if (runtimeDir.empty())
            return "the Wayland display \"" + name +
                   "\" (WAYLAND_DISPLAY) cannot be found: XDG_RUNTIME_DIR " +
                   "is not set.\nStart the program from a desktop session, which sets both.";
        path = runtimeDir + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool answered = false;
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
        }
    }
    if (answered)
        return {};
    return "no Wayland compositor answers on display \"" + name + "\" (WAYLAND_DISPLAY, " + path +
           ").\nStart the program from a desktop session, or set WAYLAND_DISPLAY or DISPLAY to a running "
           "display server.";
}

std::string probeWayland(const std::string& name, const std::string& executableDir) {
    if (!hasPlatformPlugin("libqwayland-", executableDir))
        return "the display is the Wayland display \"" + name +
               "\" (WAYLAND_DISPLAY), and Qt's Wayland support is not installed.\n"
               "Install the package qt6-wayland, or start the program in an X11 session.";
    return probeWaylandSocket(name);
}

std::string xcbPluginMissing(const std::string& display) {
    return "the display is the X display \"" + display +
           "\" (DISPLAY), and Qt's X11 support is not installed.\nInstall the package qt6-qpa-plugins.";
}

std::string message(const std::string& program, const std::string& why) {
    return program + ": cannot open a window: " + why + "\n";
}

// The one platform that QT_QPA_PLATFORM asks for, when it names xcb or wayland first.
std::string requestedPlatform() {
    std::string first = env("QT_QPA_PLATFORM");
    first = first.substr(0, first.find_first_of(";:"));
    if (first == "xcb" || first.starts_with("wayland"))
        return first;
    return first.empty() ? "" : "other";
}

// Empty when QT_SCALE_FACTOR is unset, or a scale the toolkit can draw at; otherwise why not. Qt
// reads it as a number with blanks around allowed and ignores text that is none, but takes 0
// (no window ever shows) and negative scales (nothing paints) as they are.
std::string scaleFailure() {
    const std::string text = env("QT_SCALE_FACTOR");
    const std::size_t begin = text.find_first_not_of(" \t\n\r\f\v");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t\n\r\f\v") + 1;
    const std::string number = text.substr(begin, end - begin);
    char* stop = nullptr;
    const double scale = std::strtod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size())
        return {};
    if (scale > 0 && std::isfinite(scale))
        return {};
    return "QT_SCALE_FACTOR is \"" + text +
           "\", and a screen scale must be a number greater than 0.\n"
           "Unset QT_SCALE_FACTOR, or set it to a scale such as 1.5 or 2.";
}

} // namespace

DisplayChoice chooseDisplay(const std::string& program, const std::string& executableDir) {
    if (const std::string why = scaleFailure(); !why.empty())
        return {message(program, why)};
    const std::string requested = requestedPlatform();
    const std::string display = env("DISPLAY");
    std::string wayland = env("WAYLAND_DISPLAY");
    if (wayland.empty() && env("XDG_SESSION_TYPE") == "wayland")
        wayland = "wayland-0"; // the compositor's default socket, which Qt tries in a Wayland session

    // Any other platform (offscreen, vnc, ...) is the person's explicit choice: Qt reports on it.
    if (requested == "other")
        return {};
    if (requested.starts_with("wayland")) {
        if (wayland.empty())
            return {message(program, "QT_QPA_PLATFORM asks for Wayland, and WAYLAND_DISPLAY is not set.\n"
                                     "Start the program from a Wayland session, or unset QT_QPA_PLATFORM.")};
        const std::string why = probeWayland(wayland, executableDir);
        return {why.empty() ? std::string() : message(program, why)};
    }

    std::string waylandFailure;
    if (requested.empty() && !wayland.empty()) {
        waylandFailure = probeWayland(wayland, executableDir);
        if (waylandFailure.empty())
            return {};
    }
    if (display.empty()) {
        if (!waylandFailure.empty())
            return {message(program, waylandFailure)};
        return {program + ": no display to open a window on (DISPLAY is not set).\n"
                          "Run it from a desktop session, or under an X server such as Xvfb.\n"};
    }
    if (!hasPlatformPlugin("libqxcb", executableDir))
        return {message(program, xcbPluginMissing(display))};
    // Wayland was given but cannot serve: start on X11 without Qt's failed try. The X server itself
    // is not asked here, which would cost a connection of its own at every start: Qt's connection
    // is checked once it has one (PlatformStartGuard), and asked why only when it fails.
    if (!waylandFailure.empty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

// ---- the toolkit's own start-up -------------------------------------------------------------------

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
    return screenFailure(x11->connection(), screen, display);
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
            if (const std::string why = probeX(display); !why.empty())
                exitWith(message(guardedProgram, why));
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
        exitWith(message(guardedProgram, why));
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
