// Accessible interfaces of the form window with its printed text, and of the list box with its lines.
// A line's interface is made the first time an assistive tool asks for it and kept (by id) only until
// the list is cleared or destroyed.
#include "Accessibility.h"

#include "FormWindow.h"
#include "ListBoxWidget.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <unordered_map>

namespace rt {

namespace {

class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(ListBoxWidget* list, int row) : list_(list), row_(row) {}

    int row() const { return row_; }
    const ListBoxWidget* list() const { return list_; }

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
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = list_->currentRow() == row_;
        state.disabled = !list_->isEnabled();
        state.selectable = list_->isEnabled();
        state.focusable = list_->isEnabled();
        state.selected = current;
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
    ~ListBoxAccessible() override {
        QObject::disconnect(cleared_);
        forgetLines();
    }

    ListBoxWidget* list() const { return static_cast<ListBoxWidget*>(widget()); }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count())
            return nullptr;
        if (auto found = lines_.find(index); found != lines_.end())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second))
                return known;
        auto* line = new LineAccessible(list(), index);
        lines_[index] = QAccessible::registerAccessibleInterface(line);
        return line;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* line = dynamic_cast<const LineAccessible*>(child);
        return line && line->list() == list() && line->isValid() ? line->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(local))
            return nullptr;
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
    void forgetLines() {
        for (const auto& [row, id] : lines_)
            QAccessible::deleteAccessibleInterface(id);
        lines_.clear();
    }

    mutable std::unordered_map<int, QAccessible::Id> lines_;
    QMetaObject::Connection cleared_;
};

// What has been printed on a window, read as one text of lines: the report a program prints is
// painted, not a control, and would otherwise be out of a screen reader's reach.
class PrintedAccessible : public QAccessibleInterface {
public:
    explicit PrintedAccessible(FormWindow* form) : form_(form) {}

    bool isValid() const override { return form_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(form_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !form_)
            return {};
        QStringList lines;
        for (const QString& line : form_->printedLines())
            lines << line;
        return lines.join(QLatin1Char('\n'));
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!form_)
            return {};
        const int height = static_cast<int>(form_->printedLines().size()) * form_->printLineHeight();
        return QRect(form_->mapToGlobal(QPoint(0, 0)),
                     QSize(form_->width(), std::min(height, form_->height())));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !form_ || !form_->isVisible() || form_->printedLines().empty();
        return state;
    }

private:
    QPointer<FormWindow> form_;
};

// The program's top-level window; after its controls comes the text printed on it.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* form) : QAccessibleWidget(form, QAccessible::Window) {}
    ~FormAccessible() override {
        if (printed_)
            QAccessible::deleteAccessibleInterface(printed_);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        return index == QAccessibleWidget::childCount() ? printed() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (dynamic_cast<const PrintedAccessible*>(child))
            return child == printed() ? QAccessibleWidget::childCount() : -1;
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
            return control;
        QAccessibleInterface* text = printed();
        return text->rect().contains(x, y) ? text : nullptr;
    }

    QAccessibleInterface* printed() const {
        if (!printed_)
            printed_ = QAccessible::registerAccessibleInterface(
                new PrintedAccessible(static_cast<FormWindow*>(widget())));
        return QAccessible::accessibleInterface(printed_);
    }

private:
    mutable QAccessible::Id printed_ = 0;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<ListBoxWidget*>(object))
        return new ListBoxAccessible(list);
    // A plain widget would be a "client" area; a form is the program's top-level window.
    if (auto* form = qobject_cast<FormWindow*>(object); form && form->isWindow())
        return new FormAccessible(form);
    return nullptr;
}

} // namespace

void notifyPrinted(FormWindow* form) {
    if (!QAccessible::isActive())
        return;
    if (auto* iface = dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(form))) {
        QAccessibleEvent event(iface->printed(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace rt
