// Application start-up shared by every program.
#include "Program.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rt {

bool prepareApplication(const char* programName) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (DISPLAY is not set).\n"
                     "Run it from a desktop session, or under an X server such as Xvfb.\n",
                     std::filesystem::path(programName).filename().c_str());
        return false;
    }
    return true;
}

int execApplication(FormWindow& window) {
    QObject::connect(&window, &FormWindow::ended, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    window.show();
    // A new program window should take the keyboard at once, also on a bare X server without a
    // window manager to activate it.
    window.activateWindow();
    return QApplication::exec();
}

} // namespace rt
