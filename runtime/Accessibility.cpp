// Accessible interfaces of the form window and the list box with its lines. A line's interface is made the
// first time an assistive tool asks for it and kept (by id) only until the list is cleared or destroyed.
#include "Accessibility.h"

#include "FormWindow.h"
#include "ListBoxWidget.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <unordered_map>

namespace rt {

namespace {

// Holds only the list and a row number, never the line's text, so each query reads the list's
// present state instead of a copy that could go stale.
class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(ListBoxWidget* list, int row) : list_(list), row_(row) {}

    int row() const { return row_; }
    const ListBoxWidget* list() const { return list_; }

    // The guarded pointer turns null when the list is destroyed, and the row falls out of range
    // when the list shrinks. The row is not tested for being negative because child() refuses such
    // an index before building a line.
    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_->line(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Screen coordinates, as Qt's accessibility interface expects; an invalid line or an empty row
    // rectangle gives an empty result.
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = list_->rowRect(row_);
        if (local.isEmpty())
            return {};
        return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        // Must come before the queries below, which dereference the list.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = list_->currentRow() == row_;
        state.disabled = !list_->isEnabled();
        state.selectable = list_->isEnabled();
        state.focusable = list_->isEnabled();
        state.selected = current;
        // Keyboard focus belongs to the list widget, so a line counts as focused only while it is
        // current and the list has the focus.
        state.focused = current && list_->hasFocus();
        state.offscreen = list_->rowRect(row_).isEmpty();
        state.invisible = !list_->isVisible();
        return state;
    }

private:
    QPointer<ListBoxWidget> list_;
    int row_;
};

class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(ListBoxWidget* list) : QAccessibleWidget(list, QAccessible::List) {
        // Lines read after a clear are new lines: forget the old ones' interfaces.
        cleared_ = QObject::connect(list, &ListBoxWidget::linesCleared, list, [this] { forgetLines(); });
    }
    // The connection's context is the list, not this object, so it would outlive this object and
    // call into freed memory unless cut here.
    ~ListBoxAccessible() override {
        QObject::disconnect(cleared_);
        forgetLines();
    }

    ListBoxWidget* list() const { return static_cast<ListBoxWidget*>(widget()); }

    int childCount() const override { return list()->count(); }

    // Makes a line's interface at most once between clears: asking for row 3 twice yields the same
    // object, found through its stored id.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count())
            return nullptr;
        if (auto found = lines_.find(index); found != lines_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* line = new LineAccessible(list(), index);
        // Registering hands ownership to Qt's accessibility cache; the stored id is what later
        // finds or deletes the interface.
        lines_.emplace(index, QAccessible::registerAccessibleInterface(line));
        return line;
    }

    // Lines are the list items without a QObject, so role and object are checked before the
    // unchecked cast. A line of another list, or one whose row is gone, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->role() != QAccessible::ListItem || child->object())
            return -1;
        const auto* line = static_cast<const LineAccessible*>(child);
        return line->list() == list() && line->isValid() ? line->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(local))
            return nullptr;
        // With first visible row 10, row height 16 and a local y of 40, this is 10 + 40 / 16 = row
        // 12. A point below the last line gives a row past the count, which child() turns into
        // null.
        const int row = list()->firstVisibleRow() + local.y() / list()->rowHeight();
        return child(row);
    }

    QAccessibleInterface* focusChild() const override {
        if (list()->hasFocus() && list()->currentRow() >= 0)
            return child(list()->currentRow());
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        // The value of a list is its current line, as a screen reader reads a list box's selection.
        if (t == QAccessible::Value)
            return list()->currentRow() >= 0 ? list()->line(list()->currentRow()) : QString();
        return QAccessibleWidget::text(t);
    }

private:
    // Deletes through Qt's cache, which owns the interfaces, then empties the map so that no dead
    // id is looked up again.
    void forgetLines() {
        for (const auto& [row, id] : lines_)
            QAccessible::deleteAccessibleInterface(id);
        lines_.clear();
    }

    // Mutable because the const child() fills it on demand; rows nobody asked for take no entry.
    mutable std::unordered_map<int, QAccessible::Id> lines_;
    QMetaObject::Connection cleared_;
};

// Returning null leaves the object to Qt's other factories, so a form that is not a top-level
// window gets its usual interface.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<ListBoxWidget*>(object))
        return new ListBoxAccessible(list);
    // A plain widget would be a "client" area; a form is the program's top-level window.
    if (auto* form = qobject_cast<FormWindow*>(object); form && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility() {
    // A function-local static is initialised once, even with concurrent callers, so the factory is
    // installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace rt
