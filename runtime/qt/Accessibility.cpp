// Which accessible interface serves which of the run time's widgets, and the window's two messages
// to a screen reader: the printed report changed, and what a command did.
#include "Accessibility.h"

#include "ListAccessible.h"
#include "ListBoxWidget.h"
#include "PrintedPage.h"
#include "TextBoxAccessible.h"
#include "TextBoxWidget.h"
#include "WindowAccessible.h"

#include <QAccessible>
#include <QWidget>

namespace rt {

namespace {

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* edit = qobject_cast<TextBoxWidget*>(object))
        return makeTextBoxAccessible(edit);
    if (auto* list = qobject_cast<ListBoxWidget*>(object))
        return makeListAccessible(list);
    // A plain widget would be a "client" area; a window that prints is the program's top-level window.
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
        if (const auto* page = dynamic_cast<const PrintedPage*>(widget))
            return new WindowAccessible(widget, page);
    return nullptr;
}

WindowAccessible* windowInterface(QWidget* window) {
    return dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
}

} // namespace

void notifyPrinted(QWidget* window) {
    if (!QAccessible::isActive())
        return;
    if (WindowAccessible* iface = windowInterface(window)) {
        QAccessibleTableModelChangeEvent event(iface->report(), QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

void announce(QWidget* window, const QString& message) {
    if (message.isEmpty() || !QAccessible::isActive())
        return;
    WindowAccessible* iface = windowInterface(window);
    if (!iface)
        return;
    iface->setAnnouncement(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Screen readers that take announcements speak this without a notification around it.
    QAccessibleAnnouncementEvent event(window, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // A notification that shows is spoken at once, wherever focus is.
    QAccessibleEvent event(iface->announcer(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace rt
