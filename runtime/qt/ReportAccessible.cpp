// The printed report's accessible table and its cells. The report a program prints is painted, not
// a control, and would otherwise be out of a screen reader's reach; as a table it is read row by
// row, cell by cell.
#include "ReportAccessible.h"

#include "PrintedPage.h"
#include "PrintedRows.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace rt {

namespace {

// Gives a screen reader a table and cells for the painted report, neither backed by a QObject.
// They store none of the report's content: counts, texts and rectangles are worked out again from
// the page's printed rows whenever they are asked for. The table creates cells on demand in
// cellAt, registers them with Qt and remembers their ids, and its child lookups end there too. A
// cell knows its row, its column and a plain pointer to its table, which it asks for the rest, so
// the table must delete its cells before it goes itself.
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
        // A client may still hold a cell after the page was cleared or printed shorter; this flag
        // tells it that the cell's place no longer exists.
        state.invalid = !isValid();
        return state;
    }
    // The result is a void pointer, so the cast to the table cell base has to happen here: that
    // base lies at another address than the first one, and the caller cannot adjust for it.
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
    // Not owned. The table outlives its cells because its destructor deletes them.
    PrintedAccessible* table_;
    // Counts rows of the table, not printed lines: lines that say nothing are skipped, so the two
    // numbers can differ.
    int row_;
    int column_;
};

// What has been printed on a window, read as a table: a row for each line that says something, a
// cell for each TAB-separated field. The report a program prints is painted, not a control, and
// would otherwise be out of a screen reader's reach; as a table it is read row by row, cell by cell.
class PrintedAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    PrintedAccessible(QWidget* window, const PrintedPage* page) : form_(window), page_(page) {}
    // The cells are registered with Qt under their own ids and would otherwise stay there,
    // pointing to a table that is gone.
    ~PrintedAccessible() override { forgetCells(); }

    const QWidget* form() const { return form_; }
    const PrintedPage& page() const { return *page_; }
    // Read afresh at each call, so a reprint shows without any notice to this class. The window is
    // tested first, and once it is gone the page is not touched and the table is simply empty.
    std::vector<PrintedRow> rows() const { return form_ ? printedRows(*page_) : std::vector<PrintedRow>{}; }

    // The cells of the old printing are not read again.
    void forgetCells() {
        // Registering a cell handed it to Qt's cache, so it is destroyed through its id rather
        // than with delete.
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    bool isValid() const override { return form_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(form_); }
    // Children are numbered row by row: with 3 columns, index 7 is row 2, column 1. A row with
    // fewer fields still counts as full width, so the numbering has no gaps.
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= rowCount() * columns)
            return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    // The inverse of child: row 2, column 1 of 3 columns gives 7. Cells of another table, and
    // cells whose place has vanished, give -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const PrintedCellAccessible*>(child);
        if (!cell || cell->table() != this || !cell->isValid())
            return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    // Tries the cells in order, in screen coordinates as rect gives them. A point between two
    // fields, or on a line that is no row, finds nothing.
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
        // All printed lines count here, also those that are no rows, since they take up height on
        // the window. The result is cut to the window: 50 lines of 16 pixels make 800, but a
        // window 600 high gives 600.
        const int height = static_cast<int>(page_->printedLines().size()) * page_->printLineHeight();
        return QRect(form_->mapToGlobal(QPoint(0, 0)),
                     QSize(form_->width(), std::min(height, form_->height())));
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // With nothing printed the table still exists but is reported as invisible, so it need not
        // be added and removed as the page fills and empties.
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
        // The same row-by-row number that child takes, used as the key of the cell's id.
        const int index = row * columnCount() + column;
        // A place asked for twice gives the same cell object. If Qt no longer knows the remembered
        // id, the lookup returns null and a new cell takes its place below.
        if (auto found = cells_.find(index); found != cells_.end())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second))
                return known;
        auto* cell = new PrintedCellAccessible(const_cast<PrintedAccessible*>(this), row, column);
        cells_[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int rowCount() const override { return static_cast<int>(rows().size()); }
    // The widest row decides: rows of 2, 4 and 3 fields make 4 columns, and the shorter ones are
    // filled up with empty cells.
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
    // Whatever kind of change is reported, all cells are dropped, and cellAt makes them again when
    // they are next asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    // Becomes null by itself when the window is destroyed, which is what isValid and the other
    // methods test.
    QPointer<QWidget> form_;
    // A plain pointer that is not cleared on destruction, so it may be followed only while form_
    // is set.
    const PrintedPage* page_;
    // Mutable because cellAt is const in Qt's interface, yet has to remember the cells it creates.
    mutable std::unordered_map<int, QAccessible::Id> cells_;
};

bool PrintedCellAccessible::isValid() const {
    if (!table_->isValid())
        return false;
    const auto rows = table_->rows();
    // The column is checked against the whole table, not this row, so a cell beyond the end of a
    // short row is valid and merely empty.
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
    // A short row has no field here: column 3 of a row with 2 fields reads as an empty text.
    return column_ < cells.size() ? cells[column_] : QString();
}

// Where the field is drawn: each field starts at the TAB stop after the one before it.
QRect PrintedCellAccessible::rect() const {
    if (!isValid())
        return {};
    const QWidget* form = table_->form();
    const PrintedPage& page = table_->page();
    const auto rows = table_->rows();
    const PrintedRow& row = rows[static_cast<std::size_t>(row_)];
    const QFontMetricsF metrics(form->font());
    const qreal stop = page.printTabStop();
    qreal x = 0;
    qreal start = 0;
    qreal width = 0;
    for (int i = 0; i <= column_ && i < row.cells.size(); ++i) {
        start = x;
        width = metrics.horizontalAdvance(row.cells[i]);
        // The next field starts at the first stop strictly beyond this one's end. With stops every
        // 80, a field from 0 to 50 puts the next at 80; one from 80 to 160 ends exactly on a stop,
        // so the next starts at 240.
        x = (std::floor((start + width) / stop) + 1) * stop;
    }
    // For a missing field the loop ended early, and x is the stop after the row's last field. All
    // missing columns of a row share that place.
    if (column_ >= row.cells.size()) {
        start = x;
        width = 0;
    }
    const int height = page.printLineHeight();
    const QRect local(static_cast<int>(start), row.line * height,
                      std::max(1, static_cast<int>(std::ceil(width))), height);
    return QRect(form->mapToGlobal(local.topLeft()), local.size());
}

} // namespace

// The table is returned unregistered, and nothing here deletes it. The page has to live as long as
// the window, because the window's end is the only one the table notices.
QAccessibleInterface* makeReportAccessible(QWidget* window, const PrintedPage* page) {
    return new PrintedAccessible(window, page);
}

} // namespace rt
