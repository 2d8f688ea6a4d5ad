// Application start-up shared by every program.
#include "Program.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <filesystem>

namespace rt {

bool prepareApplication(const char* argv0) {
    const std::filesystem::path path(argv0);
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    const DisplayChoice choice =
        chooseDisplay(path.filename().string(), error ? "" : executable.parent_path().string());
    if (!choice.failure.empty()) {
        std::fputs(choice.failure.c_str(), stderr);
        return false;
    }
    return true;
}

void identifyApplication(const ProgramIdentity& program) {
    // The class of every window on X11 comes from the application name, not from how it was started.
    QCoreApplication::setApplicationName(QString::fromUtf8(program.name));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(program.desktopId));
    // The pixels are the program's own constant data: the images wrap them without a copy.
    QIcon icon;
    for (const IconImage& size : program.icon)
        icon.addPixmap(
            QPixmap::fromImage(QImage(size.pixels, size.width, size.height, QImage::Format_ARGB32)));
    QApplication::setWindowIcon(icon);
}

int execApplication(FormWindow& window) {
    QObject::connect(
        &window, &FormWindow::ended, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    window.show();
    // A new program window should take the keyboard at once, also on a bare X server without a
    // window manager to activate it.
    window.activateWindow();
    return QApplication::exec();
}

} // namespace rt
