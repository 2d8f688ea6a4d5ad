// One array of the record as a table on Qt Widgets: rows (and columns) headed by the array's own
// indices, each cell its value at a step of the last command and what that command did to it.
#include "ArrayTable.h"

#include "Text.h"

#include <QHeaderView>
#include <QTableWidget>

namespace rt {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Marks keep black text on light fills, so they read alike in a light and a dark desktop style.
const QColor writtenFill(0xFF, 0xE0, 0x8A);
const QColor readFill(0xCD, 0xE7, 0xFF);
const QColor failedFill(0xFF, 0xB8, 0xB8);

} // namespace

// Two entries give the same text only if name, dimensions and all four bounds agree, for example
// "A/2/1/3/0/4". Values play no part, so a table can be refilled while this stays equal.
std::string arrayShape(const ArrayRecord::Entry& e) {
    return e.name + "/" + std::to_string(e.dimensions) + "/" + std::to_string(e.lower[0]) + "/" +
           std::to_string(e.upper[0]) + "/" + std::to_string(e.lower[1]) + "/" + std::to_string(e.upper[1]);
}

// Builds the grid with headings and blank cells; fillArrayTable puts in the values. Two dimensions
// get one cell per element, one dimension a row per element with value and mark side by side.
QTableWidget* newArrayTable(const ArrayRecord::Entry& e, QWidget* parent) {
    auto* table = new QTableWidget(e.rows(), e.dimensions == 2 ? e.columns() : 2, parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next widget instead of walking through every cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    QStringList rows, columns;
    for (int r = 0; r < e.rows(); ++r)
        rows << QString::number(e.lower[0] + r);
    if (e.dimensions == 2)
        for (int c = 0; c < e.columns(); ++c)
            columns << QString::number(e.lower[1] + c);
    else
        columns << QStringLiteral("Value") << QStringLiteral("Last click");
    table->setVerticalHeaderLabels(rows);
    table->setHorizontalHeaderLabels(columns);
    // item() returns null for a cell that was never set, and fillArrayTable writes through it
    // unchecked.
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->horizontalHeader()->setStretchLastSection(e.dimensions == 1);
    // No scroll bars are needed because fillArrayTable raises the minimum size until every cell
    // fits.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// The table must come from newArrayTable for an entry of the same shape, since cells are addressed
// by the entry's own size. Returns true when the minimum size grew, so the caller knows that the
// space around it may need to change.
bool fillArrayTable(QTableWidget* table, const ArrayRecord& record, int array, std::size_t position) {
    const ArrayRecord::Entry& e = record.arrays()[static_cast<std::size_t>(array)];
    table->setAccessibleName(qs(e.name));
    table->setAccessibleDescription(qs(record.declaration(array)));
    for (std::size_t k = 0; k < e.size(); ++k) {
        const ArrayRecord::Mark m = record.mark(array, k, position);
        const QString value = qs(toText(record.value(array, k, position)));
        const QString mark = qs(ArrayRecord::markText(m));
        // One fill per cell, the strongest news first: an element both read and written shows as
        // written, and a failure hides both.
        const QColor fill = m.failed           ? failedFill
                            : m.written        ? writtenFill
                            : !m.reads.empty() ? readFill
                                               : QColor();
        QFont font = table->font();
        font.setBold(m.current);
        const auto setCell = [&](QTableWidgetItem* item, const QString& text) {
            item->setText(text);
            item->setFont(font);
            // Cells are reused from step to step, so an unmarked one needs empty brushes to drop
            // its earlier fill and return to the desktop's colours.
            item->setBackground(fill.isValid() ? QBrush(fill) : QBrush());
            item->setForeground(fill.isValid() ? QBrush(Qt::black) : QBrush());
        };
        if (e.dimensions == 2) {
            const int columns = e.columns();
            // Elements run row by row: with 5 columns, k = 7 lands in row 1, column 2.
            setCell(table->item(static_cast<int>(k) / columns, static_cast<int>(k) % columns),
                    mark.isEmpty() ? value : value + QLatin1Char('\n') + mark);
        } else {
            setCell(table->item(static_cast<int>(k), 0), value);
            setCell(table->item(static_cast<int>(k), 1), mark);
        }
    }
    // Must come before the measuring below, which reads the header lengths these calls set.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The whole table shows: it grows to what its cells need, and never shrinks while stepping.
    const int width = table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() +
                      2 * table->frameWidth();
    const int height = table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() +
                       2 * table->frameWidth();
    // Takes the larger of each side: a minimum of 200 x 100 and a need of 180 x 120 give 200 x
    // 120.
    const QSize needed = table->minimumSize().expandedTo(QSize(width, height));
    if (needed != table->minimumSize()) {
        table->setMinimumSize(needed);
        return true;
    }
    return false;
}

} // namespace rt
