// The display probe: an X server is asked for its root visual, a Wayland compositor's socket is tried,
// and the platform plugin each needs is looked for, all before QApplication exists.
#include "DisplayProbe.h"

#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// The probe's own connection stays open until Qt has connected: an X server without -noreset (Xvfb,
// a bare Xorg) resets when its last client leaves, and Qt's connection would meet the reset.
xcb_connection_t* heldConnection = nullptr;

// Empty when the X server named by `display` can show the programs' windows; otherwise why not.
std::string probeX(const std::string& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return "no X server answers on display \"" + display +
               "\" (DISPLAY).\n"
               "Start the program from a desktop session, or set DISPLAY to a running X server "
               "(for instance with xvfb-run -a).";
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    std::string failure;
    if (screens.rem > 0) {
        const xcb_screen_t* screen = screens.data;
        int visualClass = -1;
        for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == screen->root_visual)
                    visualClass = visuals.data->_class;
        // The toolkit paints only on true-colour visuals; on a palette screen its windows stay black
        // and it later crashes inside its own code.
        const bool trueColour =
            visualClass == XCB_VISUAL_CLASS_TRUE_COLOR || visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR;
        if (screen->root_depth < 16 || !trueColour)
            failure = "the X display \"" + display + "\" (DISPLAY) has " +
                      std::to_string(screen->root_depth) +
                      "-bit colour, and the program needs true colour of 16 bits or more.\n"
                      "Start the X server with a depth of 24 (for Xvfb: -screen 0 1280x1024x24), or use "
                      "another display.";
    } else {
        failure = "the X display \"" + display + "\" (DISPLAY) has no screen " +
                  std::to_string(screenNumber) + ".\nSet DISPLAY to a screen the X server has, such as " +
                  display.substr(0, display.find('.')) + ".0.";
    }
    if (failure.empty())
        heldConnection = connection;
    else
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

} // namespace

DisplayChoice chooseDisplay(const std::string& program, const std::string& executableDir) {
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
    if (const std::string why = probeX(display); !why.empty())
        return {message(program, why)};
    // Wayland was given but cannot serve, and the X server can: start on X11 without Qt's failed try.
    if (!waylandFailure.empty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

// ---- the toolkit's own start-up -------------------------------------------------------------------

namespace {

std::mutex guardMutex;
std::string guardedProgram;
QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(guardMutex);
    if (type == QtFatalMsg) {
        // Qt's own words here advise reinstalling, which would not help: say what does.
        const std::string platform = env("QT_QPA_PLATFORM");
        const std::string asked = platform.empty() ? "" : " (QT_QPA_PLATFORM is \"" + platform + "\")";
        std::fprintf(stderr,
                     "%s: cannot open a window: Qt found no platform it can start%s.\n"
                     "Start the program from a desktop session (X11, or Wayland with the package "
                     "qt6-wayland), or unset QT_QPA_PLATFORM.\n",
                     guardedProgram.c_str(), asked.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    (void)context;
    heldMessages.push_back({type, text});
}

} // namespace

PlatformStartGuard::PlatformStartGuard(const std::string& program) {
    std::lock_guard lock(guardMutex);
    guardedProgram = program;
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(guardHandler);
}

PlatformStartGuard::~PlatformStartGuard() {
    if (heldConnection) {
        xcb_disconnect(heldConnection);
        heldConnection = nullptr;
    }
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(guardMutex);
        qInstallMessageHandler(previousHandler);
        held.swap(heldMessages);
    }
    // The start succeeded: what Qt said on the way is still worth seeing.
    for (const HeldMessage& message : held) {
        switch (message.type) {
        case QtDebugMsg:
            qDebug("%s", qUtf8Printable(message.text));
            break;
        case QtInfoMsg:
            qInfo("%s", qUtf8Printable(message.text));
            break;
        default:
            qWarning("%s", qUtf8Printable(message.text));
            break;
        }
    }
}

} // namespace rt
