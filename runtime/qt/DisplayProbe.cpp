// The display probe: a Wayland compositor's socket is tried, and the platform plugin each display
// needs is looked for, all before QApplication exists. The X server itself is asked only later, on
// the toolkit's connection or when that fails (PlatformStartGuard).
#include "DisplayProbe.h"

#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

std::string cannotOpenWindow(const std::string& program, const std::string& why) {
    return program + ": cannot open a window: " + why + "\n";
}

DisplayChoice chooseDisplay(const std::string& program, const std::string& executableDir) {
    if (const std::string why = scaleFailure(); !why.empty())
        return {cannotOpenWindow(program, why)};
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
            return {cannotOpenWindow(program,
                                     "QT_QPA_PLATFORM asks for Wayland, and WAYLAND_DISPLAY is not set.\n"
                                     "Start the program from a Wayland session, or unset QT_QPA_PLATFORM.")};
        const std::string why = probeWayland(wayland, executableDir);
        return {why.empty() ? std::string() : cannotOpenWindow(program, why)};
    }

    std::string waylandFailure;
    if (requested.empty() && !wayland.empty()) {
        waylandFailure = probeWayland(wayland, executableDir);
        if (waylandFailure.empty())
            return {};
    }
    if (display.empty()) {
        if (!waylandFailure.empty())
            return {cannotOpenWindow(program, waylandFailure)};
        return {program + ": no display to open a window on (DISPLAY is not set).\n"
                          "Run it from a desktop session, or under an X server such as Xvfb.\n"};
    }
    if (!hasPlatformPlugin("libqxcb", executableDir))
        return {cannotOpenWindow(program, xcbPluginMissing(display))};
    // Wayland was given but cannot serve: start on X11 without Qt's failed try. The X server itself
    // is not asked here, which would cost a connection of its own at every start: Qt's connection
    // is checked once it has one (PlatformStartGuard), and asked why only when it fails.
    if (!waylandFailure.empty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

} // namespace rt
