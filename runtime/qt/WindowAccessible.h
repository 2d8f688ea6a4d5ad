// What a screen reader sees of a program's window: its controls, then a notification that says what
// each command did, then the table printed on it.
#pragma once

#include <QAccessibleWidget>

namespace rt {

class PrintedPage;

class WindowAccessible : public QAccessibleWidget {
public:
    // `page` is what `window` has printed; it lives as long as the window.
    WindowAccessible(QWidget* window, const PrintedPage* page);
    ~WindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* report() const;
    QAccessibleInterface* announcer() const;
    // What the announcer says from now on.
    void setAnnouncement(const QString& message);

private:
    const PrintedPage* page_;
    mutable QAccessible::Id report_ = 0;
    mutable QAccessible::Id announcer_ = 0;
};

} // namespace rt
