// The list box widget: the core's lines, painted row by row over the visible part only.
#include "ListBoxWidget.h"

#include "ListKeys.h"
#include "Metrics.h"
#include "Utf8.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace rt {

namespace {
// Holds the lines, the current row and two optional colours, while the vertical scroll bar, which
// counts rows and not pixels, holds the scroll position. Adding or clearing lines, resizing and
// font changes all recompute the bar's range, and painting, hit testing and accessibility derive
// their geometry from its value and the row height. Key presses and clicks both go through
// setCurrentRow, which scrolls, repaints, notifies assistive tools and emits the change. The
// margin below is shared by painting and characterRect, so reported character positions match the
// drawn text.
constexpr int textMargin = 2;

// Tells assistive tools about a line or a change of rows; callers check QAccessible::isActive()
// first, so a list with no screen reader listening pays one check per change.
void notifyLine(QObject* list, QAccessible::Event type, int row) {
    QAccessibleEvent event(list, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void notifyRows(QObject* list, QAccessibleTableModelChangeEvent::ModelChangeType type, int first, int last) {
    QAccessibleTableModelChangeEvent event(list, type);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
}

// The keys a list answers, as the core's list keys; any other key goes on to the scroll area.
std::optional<ListKey> listKeyOf(int qtKey) {
    static constexpr std::pair<int, ListKey> keys[] = {
        {Qt::Key_Up, ListKey::Up},         {Qt::Key_Down, ListKey::Down},
        {Qt::Key_PageUp, ListKey::PageUp}, {Qt::Key_PageDown, ListKey::PageDown},
        {Qt::Key_Home, ListKey::Home},     {Qt::Key_End, ListKey::End},
    };
    for (const auto& [qt, key] : keys)
        if (qt == qtKey)
            return key;
    return std::nullopt;
}
} // namespace

ListBoxWidget::ListBoxWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole viewport with backColour() itself, so Qt need not fill it first.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void ListBoxWidget::addLine(std::string_view line) {
    const int row = count();
    lines_.append(line);
    updateScrollRange();
    // The extra 1 counts the row that may be partly visible at the bottom: with row 0 on top and 5
    // whole rows in view, adding row 5 repaints and adding row 6 does not.
    if (row < firstVisibleRow() + visibleRowCount() + 1)
        viewport()->update();
    if (QAccessible::isActive())
        notifyRows(this, QAccessibleTableModelChangeEvent::RowsInserted, row, row);
    emit linesInserted(row, row);
}

void ListBoxWidget::clear() {
    lines_.clear();
    // The reset to -1 emits no currentRowChanged; listeners learn of it from linesCleared.
    currentRow_ = -1;
    updateScrollRange();
    viewport()->update();
    // Emitted before the reset is announced, so that the list's accessible interface has already
    // dropped its old line interfaces when a tool reacts and asks for lines again.
    emit linesCleared();
    if (QAccessible::isActive())
        notifyRows(this, QAccessibleTableModelChangeEvent::ModelReset, 0, 0);
}

QString ListBoxWidget::line(int row) const {
    return qstr(lines_[row]);
}

void ListBoxWidget::setCurrentRow(int row) {
    // An empty list is handled apart because std::clamp needs a lower bound no greater than the
    // upper, and count() - 1 would be -1. With 5 lines, 9 becomes 4 and -3 becomes 0.
    row = lines_.empty() ? -1 : std::clamp(row, 0, count() - 1);
    if (row == currentRow_)
        return;
    // Stored before scrolling and notifying, since an assistive tool answering the events reads
    // currentRow() back.
    currentRow_ = row;
    if (row >= 0)
        scrollToRow(row);
    viewport()->update();
    if (row >= 0 && QAccessible::isActive()) {
        notifyLine(this, QAccessible::Selection, row);
        if (hasFocus())
            notifyLine(this, QAccessible::Focus, row);
    }
    emit currentRowChanged(row);
}

void ListBoxWidget::setColours(std::optional<QColor> back, std::optional<QColor> fore) {
    back_ = back;
    fore_ = fore;
    viewport()->update();
}

// Explicit colours are used in every state: a disabled list keeps its own background and text.
QColor ListBoxWidget::backColour() const {
    return back_.value_or(palette().color(QPalette::Base));
}
QColor ListBoxWidget::foreColour() const {
    return fore_.value_or(palette().color(QPalette::Text));
}

int ListBoxWidget::rowHeight() const {
    return metrics().listRowHeight;
}

qreal ListBoxWidget::tabStopDistance() const {
    return metrics().listTabStop;
}

// Measured from the current font at each call and not cached, so row height and tab stops follow a
// font change by themselves.
TextMetrics ListBoxWidget::metrics() const {
    return textMetrics(fontMetrics().lineSpacing(), fontMetrics().horizontalAdvance(QLatin1Char('x')));
}

int ListBoxWidget::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

int ListBoxWidget::visibleRowCount() const {
    // Counts whole rows only, and at least 1, so that a viewport lower than one row still gives a
    // usable page step and scroll range.
    return std::max(1, viewport()->height() / rowHeight());
}

QRect ListBoxWidget::rowRect(int row) const {
    const int offset = row - firstVisibleRow();
    // An offset equal to visibleRowCount() is let through for the partly visible bottom row: at 85
    // pixels high with 16-pixel rows, 5 rows fit and the one at offset 5 starts at y 80.
    if (row < 0 || row >= count() || offset < 0 || offset > visibleRowCount())
        return {};
    return QRect(0, offset * rowHeight(), viewport()->width(), rowHeight());
}

QRect ListBoxWidget::characterRect(int row, int offset) const {
    const QRect rect = rowRect(row);
    if (rect.isEmpty() || offset < 0)
        return {};
    const QString shown = line(row);
    if (offset >= shown.size())
        return {};
    // Laid out as paintEvent draws it, TAB stops included.
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStopDistance());
    QTextLayout layout(shown, font());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine text = layout.createLine();
    layout.endLayout();
    const qreal left = text.cursorToX(offset);
    const qreal right = text.cursorToX(offset + 1);
    // The left edge is rounded down and the width up, with at least one pixel, so a character
    // without width still gives a rectangle that is not empty.
    return QRect(rect.left() + textMargin + static_cast<int>(left), rect.top(),
                 std::max(1, static_cast<int>(std::ceil(right - left))), rect.height());
}

// Moves the view as little as possible: a row above becomes the top one, a row below the last
// whole one. With 5 rows in view and 0 on top, row 7 sets the bar to 3, showing rows 3 to 7.
void ListBoxWidget::scrollToRow(int row) {
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + visibleRowCount())
        bar->setValue(row - visibleRowCount() + 1);
}

QSize ListBoxWidget::sizeHint() const {
    return {120, 8 * rowHeight()};
}

// Must run after any change to the line count, viewport height or row height. With 24 lines and 5
// in view the range is 0 to 19; when all lines fit it is 0 to 0, which also brings the view back
// to the top.
void ListBoxWidget::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int page = visibleRowCount();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, count() - page));
}

// Gives -1 for the blank space under the last line, so a click there leaves the current row alone.
int ListBoxWidget::rowAt(int y) const {
    const int row = firstVisibleRow() + y / rowHeight();
    return row < count() ? row : -1;
}

void ListBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backColour());

    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStopDistance());

    const int first = firstVisibleRow();
    // Includes the partly visible bottom row; for an empty list this is -1 and the loop does not
    // run.
    const int last = std::min(count() - 1, first + visibleRowCount());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    for (int row = first; row <= last; ++row) {
        const QRect rect = rowRect(row);
        const bool selected = row == currentRow_;
        if (selected)
            painter.fillRect(rect, palette().color(group, QPalette::Highlight));
        painter.setPen(selected ? palette().color(group, QPalette::HighlightedText) : foreColour());
        painter.drawText(QRectF(rect.adjusted(textMargin, 0, -textMargin, 0)), line(row), option);
    }

    // Focus shows from the start, not only after the first Tab: a frame in the selection colour,
    // and the focus rectangle on the current line.
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
        // without the adjustment its right and bottom edges would fall outside the viewport.
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
        if (currentRow_ >= 0 && rowRect(currentRow_).isValid()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // Some styles draw the focus rectangle only when this state is set.
            focus.state |= QStyle::State_KeyboardFocusChange;
            focus.rect = rowRect(currentRow_);
            focus.backgroundColor = palette().color(group, QPalette::Highlight);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void ListBoxWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<ListKey> key = listKeyOf(event->key());
    if (!key || lines_.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    setCurrentRow(lineAfterKey(*key, currentRow_, count(), visibleRowCount()));
    event->accept();
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int row = rowAt(static_cast<int>(event->position().y()));
        if (row >= 0)
            setCurrentRow(row);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ListBoxWidget::changeEvent(QEvent* event) {
    // A new font changes the row height, and with it how many rows make a page.
    if (event->type() == QEvent::FontChange)
        updateScrollRange();
    QAbstractScrollArea::changeEvent(event);
}

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // The list itself was announced; the line under the cursor is what a person wants to hear next.
    if (currentRow_ >= 0 && QAccessible::isActive())
        notifyLine(this, QAccessible::Focus, currentRow_);
}

void ListBoxWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace rt
