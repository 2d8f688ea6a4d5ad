// The window's accessible interface and its announcer.
#include "WindowAccessible.h"

#include "ReportAccessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace rt {

namespace {

// Where a window says what a command did without moving focus: a notification that shows its
// text each time there is something to say.
class AnnouncerAccessible : public QAccessibleInterface {
public:
    explicit AnnouncerAccessible(QWidget* window) : window_(window) {}

    void setMessage(const QString& message) { message_ = message; }

    // The QPointer turns null when the window is destroyed, so this then reports false rather than
    // following a dangling pointer.
    bool isValid() const override { return window_; }
    // No QObject stands behind the announcer, so it cannot be looked up by object;
    // WindowAccessible keeps its id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? message_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // With nothing to say the notification counts as hidden; it appears once a message is set.
        state.invisible = message_.isEmpty();
        return state;
    }

private:
    QPointer<QWidget> window_;
    QString message_;
};

} // namespace

WindowAccessible::WindowAccessible(QWidget* window, const PrintedPage* page)
    : QAccessibleWidget(window, QAccessible::Window), page_(page) {
}

// An id of 0 means that child was never asked for. The others have to be deleted by id here,
// because this object registered them itself.
WindowAccessible::~WindowAccessible() {
    for (QAccessible::Id id : {report_, announcer_})
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

// The two extra children are counted without being created.
int WindowAccessible::childCount() const {
    return QAccessibleWidget::childCount() + 2;
}

// The extra children follow the controls: with 3 controls, 0 to 2 are controls, 3 is the announcer
// and 4 the report.
QAccessibleInterface* WindowAccessible::child(int index) const {
    const int controls = QAccessibleWidget::childCount();
    if (index == controls)
        return announcer();
    if (index == controls + 1)
        return report();
    return QAccessibleWidget::child(index);
}

// This must mirror the order in child(), or a reader stepping between siblings would land on the
// wrong one.
int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child && child == announcer())
        return QAccessibleWidget::childCount();
    if (child && child == report())
        return QAccessibleWidget::childCount() + 1;
    return QAccessibleWidget::indexOfChild(child);
}

// Controls come first, so one lying over the printed table is found before it. The announcer has
// an empty rectangle and is not looked for.
QAccessibleInterface* WindowAccessible::childAt(int x, int y) const {
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
        return control;
    QAccessibleInterface* table = report();
    return table->rect().contains(x, y) ? table : nullptr;
}

// Made on first use and then found by its id, so repeated calls give the same object. Registering
// hands it to Qt's cache, and the id is mutable because the const queries above may be what
// creates it.
QAccessibleInterface* WindowAccessible::report() const {
    if (!report_)
        report_ = QAccessible::registerAccessibleInterface(makeReportAccessible(widget(), page_));
    return QAccessible::accessibleInterface(report_);
}

QAccessibleInterface* WindowAccessible::announcer() const {
    if (!announcer_)
        announcer_ = QAccessible::registerAccessibleInterface(new AnnouncerAccessible(widget()));
    return QAccessible::accessibleInterface(announcer_);
}

// This creates the announcer if need be and only stores the text; no event is sent from here. The
// cast holds because announcer_ is only ever given an AnnouncerAccessible.
void WindowAccessible::setAnnouncement(const QString& message) {
    static_cast<AnnouncerAccessible*>(announcer())->setMessage(message);
}

} // namespace rt
