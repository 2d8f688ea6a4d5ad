// Accessible interfaces of the form window with its printed text, and of the list box with its lines.
// A line's interface is made the first time an assistive tool asks for it and kept (by id) only until
// the list is cleared or destroyed.
#include "Accessibility.h"

#include "FormWindow.h"
#include "ListBoxWidget.h"
#include "TextBoxWidget.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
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
        if (!isValid() || list_->line(row_).isEmpty())
            return {};
        return list_->accessibleName() + QStringLiteral(": ") + list_->line(row_);
    }
    int prefixLength() const { return static_cast<int>(reviewText().size() - list_->line(row_).size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return reviewText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(reviewText().size()); }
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
    int offsetAtPoint(const QPoint&) const override { return prefixLength(); }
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

// A line drawn to set rows apart (a run of one of _ - =) says nothing when read, so it is left out.
bool isRule(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 3 || !QStringLiteral("_-=").contains(trimmed.front()))
        return false;
    return std::all_of(trimmed.begin(), trimmed.end(), [&](QChar c) { return c == trimmed.front(); });
}

// One row of the printed table: the printed line it comes from and its TAB-separated cells.
struct PrintedRow {
    int line;
    QStringList cells;
};

std::vector<PrintedRow> printedRows(const FormWindow& form) {
    std::vector<PrintedRow> rows;
    const auto& lines = form.printedLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty() || isRule(lines[i]))
            continue;
        QStringList cells = lines[i].split(QLatin1Char('\t'));
        while (!cells.isEmpty() && cells.back().trimmed().isEmpty())
            cells.removeLast();
        rows.push_back({static_cast<int>(i), cells});
    }
    return rows;
}

class PrintedAccessible;

// One cell of the printed table: a field of a printed line, where it is drawn.
class PrintedCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    PrintedCellAccessible(PrintedAccessible* table, int row, int column)
        : table_(table), row_(row), column_(column) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invalid = !isValid();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    PrintedAccessible* table_;
    int row_;
    int column_;
};

// What has been printed on a window, read as a table: a row for each line that says something, a
// cell for each TAB-separated field. The report a program prints is painted, not a control, and
// would otherwise be out of a screen reader's reach; as a table it is read row by row, cell by cell.
class PrintedAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit PrintedAccessible(FormWindow* form) : form_(form) {}
    ~PrintedAccessible() override { forgetCells(); }

    FormWindow* form() const { return form_; }
    std::vector<PrintedRow> rows() const { return form_ ? printedRows(*form_) : std::vector<PrintedRow>{}; }

    // The cells of the old printing are not read again.
    void forgetCells() {
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    bool isValid() const override { return form_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(form_); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= rowCount() * columns)
            return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const PrintedCellAccessible*>(child);
        if (!cell || cell->table() != this || !cell->isValid())
            return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* cell = child(i); cell && cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && form_ ? QStringLiteral("Printed report") : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!form_)
            return {};
        const int height = static_cast<int>(form_->printedLines().size()) * form_->printLineHeight();
        return QRect(form_->mapToGlobal(QPoint(0, 0)),
                     QSize(form_->width(), std::min(height, form_->height())));
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !form_ || !form_->isVisible() || rowCount() == 0;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        const int index = row * columnCount() + column;
        if (auto found = cells_.find(index); found != cells_.end())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second))
                return known;
        auto* cell = new PrintedCellAccessible(const_cast<PrintedAccessible*>(this), row, column);
        cells_[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int rowCount() const override { return static_cast<int>(rows().size()); }
    int columnCount() const override {
        int columns = 0;
        for (const PrintedRow& row : rows())
            columns = std::max(columns, static_cast<int>(row.cells.size()));
        return columns;
    }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    QPointer<FormWindow> form_;
    mutable std::unordered_map<int, QAccessible::Id> cells_;
};

bool PrintedCellAccessible::isValid() const {
    if (!table_->isValid())
        return false;
    const auto rows = table_->rows();
    return row_ < static_cast<int>(rows.size()) && column_ < table_->columnCount();
}

QWindow* PrintedCellAccessible::window() const {
    return table_->window();
}
QAccessibleInterface* PrintedCellAccessible::parent() const {
    return table_;
}
QAccessibleInterface* PrintedCellAccessible::table() const {
    return table_;
}

QString PrintedCellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid())
        return {};
    const auto rows = table_->rows();
    const QStringList& cells = rows[static_cast<std::size_t>(row_)].cells;
    return column_ < cells.size() ? cells[column_] : QString();
}

// Where the field is drawn: each field starts at the TAB stop after the one before it.
QRect PrintedCellAccessible::rect() const {
    if (!isValid())
        return {};
    const FormWindow* form = table_->form();
    const auto rows = table_->rows();
    const PrintedRow& row = rows[static_cast<std::size_t>(row_)];
    const QFontMetricsF metrics(form->font());
    const qreal stop = form->printTabStop();
    qreal x = 0;
    qreal start = 0;
    qreal width = 0;
    for (int i = 0; i <= column_ && i < row.cells.size(); ++i) {
        start = x;
        width = metrics.horizontalAdvance(row.cells[i]);
        x = (std::floor((start + width) / stop) + 1) * stop;
    }
    if (column_ >= row.cells.size()) {
        start = x;
        width = 0;
    }
    const int height = form->printLineHeight();
    const QRect local(static_cast<int>(start), row.line * height,
                      std::max(1, static_cast<int>(std::ceil(width))), height);
    return QRect(form->mapToGlobal(local.topLeft()), local.size());
}

// Where a window says what a command did without moving focus: a notification that shows its
// text each time there is something to say.
class AnnouncerAccessible : public QAccessibleInterface {
public:
    explicit AnnouncerAccessible(FormWindow* form) : form_(form) {}

    void setMessage(const QString& message) { message_ = message; }

    bool isValid() const override { return form_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(form_); }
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
        state.invisible = message_.isEmpty();
        return state;
    }

private:
    QPointer<FormWindow> form_;
    QString message_;
};

// The program's top-level window; after its controls come its announcer and the table printed on it.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* form) : QAccessibleWidget(form, QAccessible::Window) {}
    ~FormAccessible() override {
        for (QAccessible::Id id : {printed_, announcer_})
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 2; }
    QAccessibleInterface* child(int index) const override {
        const int controls = QAccessibleWidget::childCount();
        if (index == controls)
            return announcer();
        if (index == controls + 1)
            return printed();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (dynamic_cast<const AnnouncerAccessible*>(child))
            return child == announcer() ? QAccessibleWidget::childCount() : -1;
        if (dynamic_cast<const PrintedAccessible*>(child))
            return child == printed() ? QAccessibleWidget::childCount() + 1 : -1;
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
            return control;
        QAccessibleInterface* table = printed();
        return table->rect().contains(x, y) ? table : nullptr;
    }

    PrintedAccessible* printed() const {
        if (!printed_)
            printed_ = QAccessible::registerAccessibleInterface(new PrintedAccessible(form()));
        return static_cast<PrintedAccessible*>(QAccessible::accessibleInterface(printed_));
    }
    AnnouncerAccessible* announcer() const {
        if (!announcer_)
            announcer_ = QAccessible::registerAccessibleInterface(new AnnouncerAccessible(form()));
        return static_cast<AnnouncerAccessible*>(QAccessible::accessibleInterface(announcer_));
    }

private:
    FormWindow* form() const { return static_cast<FormWindow*>(widget()); }

    mutable QAccessible::Id printed_ = 0;
    mutable QAccessible::Id announcer_ = 0;
};

// A text box's text as a screen reader reads it. The stock interface reports each character as a
// run of attributes that ends where it starts, and a reader assembling the text from those runs
// drops the last character ("4" for 42); here one run spans the whole text.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBoxWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    TextBoxWidget* edit() const { return static_cast<TextBoxWidget*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = *start + static_cast<int>(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        if (edit()->echoMode() != QLineEdit::Normal)
            return {};
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QRect local = edit()->characterRect(offset);
        return local.isEmpty() ? QRect() : QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { edit()->setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly())
            return;
        QString value = edit()->text();
        value.replace(start, end - start, text);
        edit()->setText(value);
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* edit = qobject_cast<TextBoxWidget*>(object))
        return new TextBoxAccessible(edit);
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
        QAccessibleTableModelChangeEvent event(iface->printed(),
                                               QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

void announce(FormWindow* form, const QString& message) {
    if (message.isEmpty() || !QAccessible::isActive())
        return;
    auto* iface = dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(form));
    if (!iface)
        return;
    iface->announcer()->setMessage(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Screen readers that take announcements speak this without a notification around it.
    QAccessibleAnnouncementEvent event(form, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // A notification that shows is spoken at once, wherever focus is.
    QAccessibleEvent event(iface->announcer(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

int printedRowCount(const FormWindow& form) {
    return static_cast<int>(printedRows(form).size());
}

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace rt
