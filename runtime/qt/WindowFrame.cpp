// A fixed-size window keeps its frame: window hints on every platform, and a filter that takes back
// a maximise, because Qt's own Wayland title bar offers it whatever the hints say.
#include "WindowFrame.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QSpacerItem>
#include <QWidget>

namespace rt {

namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedFrameFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & enlarged)
                QMetaObject::invokeMethod(
                    window, [window] { window->setWindowState(window->windowState() & ~enlarged); },
                    Qt::QueuedConnection);
        }
        return false;
    }
};

// Qt 6's own Wayland title bar (used where the compositor draws none, as on GNOME and weston):
// the title in a 14-pixel font is centred over the whole width, and 77 pixels of the right end,
// 3 more at the left, and the 3-pixel borders are kept for the buttons and edges.
constexpr int titleBarPixelSize = 14;
constexpr int titleBarAllowance = 2 * 77 - 6;

bool toolkitDrawsTitleBar() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void holdFixedFrame(QWidget* window) {
    const Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (kind == Qt::Window)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->installEventFilter(new FixedFrameFilter(window));
}

void fitTitleBar(QWidget* dialog) {
    if (!toolkitDrawsTitleBar() || dialog->windowTitle().isEmpty() || !dialog->layout())
        return;
    QFont font = QGuiApplication::font();
    font.setPixelSize(titleBarPixelSize);
    const int needed = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + titleBarAllowance;
    const QMargins margins = dialog->layout()->contentsMargins();
    // A spacer in the dialog's own layout: QMessageBox fixes its size from its layout when shown.
    auto* spacer = new QSpacerItem(needed - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                   QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else
        dialog->layout()->addItem(spacer);
}

} // namespace rt
