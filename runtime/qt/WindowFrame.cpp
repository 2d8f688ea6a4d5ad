// A fixed-size window keeps its frame: window hints on every platform, and a filter that takes back
// a maximise, because Qt's own Wayland title bar offers it whatever the hints say.
#include "WindowFrame.h"

#include "Fonts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace rt {

namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Takes back a maximise or full screen. Until the window is back at its size, it draws nothing:
// on Wayland the compositor's maximised configure arrives with the screen's size, and a frame
// painted at that size would show for a moment before the window shrinks again (a flash).
class FixedFrameFilter : public QObject {
public:
    explicit FixedFrameFilter(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
                watchSurface();
            if (event->type() == QEvent::WindowStateChange && (window_->windowState() & enlarged))
                takeBack();
            return false;
        }
        // The window's surface, while a maximise is being taken back: nothing is drawn until it is
        // at the window's fixed size again.
        if (!undoing_)
            return false;
        const QSize fixed = window_->maximumSize();
        if (event->type() == QEvent::Resize) {
            if (static_cast<QResizeEvent*>(event)->size() != fixed)
                return true;
            undoing_ = false;
            return false;
        }
        if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest)
            return surface_->size() != fixed;
        return false;
    }

private:
    void watchSurface() {
        QWindow* surface = window_->windowHandle();
        if (surface && surface != surface_) {
            surface->installEventFilter(this);
            surface_ = surface;
        }
    }

    void takeBack() {
        undoing_ = true;
        QMetaObject::invokeMethod(
            window_, [this] { window_->setWindowState(window_->windowState() & ~enlarged); },
            Qt::QueuedConnection);
        // Should the compositor not give the size back, the window draws again after a moment
        // rather than stay blank.
        QTimer::singleShot(250, this, [this] {
            if (undoing_) {
                undoing_ = false;
                window_->update();
            }
        });
    }

    QWidget* window_;
    QWindow* surface_ = nullptr;
    bool undoing_ = false;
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
    QFont font = desktopFont();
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
