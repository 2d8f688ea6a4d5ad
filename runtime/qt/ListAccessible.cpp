// The list box's accessible interface and its lines'. A line's interface is made the first time an
// assistive tool asks for it and kept (by id) only until the list is cleared or destroyed.
#include "ListAccessible.h"

#include "ListBoxWidget.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <unordered_map>

namespace rt {

namespace {

// Object attributes a reader reads besides the tree: Qt passes them on from 6.8.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using AttributesBase = QAccessibleAttributesInterface;
#else
class AttributesBase {};
#endif

// A list line. Its name is its text; its text, as a reviewing screen reader reads what is on the
// window line by line, is that text after the list's name, so lines of lists side by side can be
// told apart ("Original array values: 72 Duplicate array values: 72"). It also says where it stands
// among all the list's lines: readers that count only the lines in view (Orca 48) would otherwise
// give a long list as the few rows it shows ("1 of 5" for 24).
class LineAccessible : public QAccessibleInterface, public QAccessibleTextInterface, public AttributesBase {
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

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom || !isValid())
            return {};
        // ARIA's names and 1-based positions, which the AT-SPI bridge passes on as they are.
        QHash<QString, QString> attributes;
        attributes.insert(QStringLiteral("posinset"), QString::number(row_ + 1));
        attributes.insert(QStringLiteral("setsize"), QString::number(list_->count()));
        return QVariant::fromValue(attributes);
    }
#endif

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

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
#endif
        return nullptr;
    }

    // QAccessibleTextInterface: an empty line has no text, as it shows none.
    QString reviewText() const {
        if (!isValid() || list_->lines()[row_].empty())
            return {};
        return list_->accessibleName() + QStringLiteral(": ") + list_->line(row_);
    }
    int prefixLength() const {
        if (!isValid() || list_->lines()[row_].empty())
            return 0;
        return static_cast<int>(list_->accessibleName().size()) + 2;
    }
    void selection(int, int* start, int* end) const override {
        *start = *end = 0;
    }
    int selectionCount() const override {
        return 0;
    }
    void addSelection(int, int) override {
    }
    void removeSelection(int) override {
    }
    void setSelection(int, int, int) override {
    }
    int cursorPosition() const override {
        return 0;
    }
    void setCursorPosition(int) override {
    }
    QString text(int start, int end) const override {
        return reviewText().mid(start, end - start);
    }
    int characterCount() const override {
        return static_cast<int>(reviewText().size());
    }
    // The list's name is not drawn: its characters stand just left of the line's first one.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        const int prefix = prefixLength();
        QRect local = list_->characterRect(row_, std::max(0, offset - prefix));
        if (local.isEmpty())
            return {};
        if (offset < prefix)
            local = QRect(local.left() - 1, local.top(), 1, local.height());
        return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint&) const override {
        return prefixLength();
    }
    void scrollToSubstring(int, int) override {
        if (isValid())
            list_->scrollToRow(row_);
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QPointer<ListBoxWidget> list_;
    int row_;
};

// The list says how many lines it holds, for the same readers as its lines' positions.
class ListBoxAccessible : public QAccessibleWidget, public AttributesBase {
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

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom)
            return {};
        QHash<QString, QString> attributes;
        attributes.insert(QStringLiteral("setsize"), QString::number(list()->count()));
        return QVariant::fromValue(attributes);
    }
#endif

private:
    void forgetLines() {
        for (const auto& [row, id] : lines_)
            QAccessible::deleteAccessibleInterface(id);
        lines_.clear();
    }

    mutable std::unordered_map<int, QAccessible::Id> lines_;
    QMetaObject::Connection cleared_;
};

} // namespace

QAccessibleInterface* makeListAccessible(ListBoxWidget* list) {
    return new ListBoxAccessible(list);
}

} // namespace rt
