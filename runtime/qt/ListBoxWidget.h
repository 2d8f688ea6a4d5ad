// The list box: the core's lines (UTF-8) and only the visible rows painted, so adding a line costs
// the same at any length. TABs are drawn as gaps to the next stop; explicit colours hold when disabled.
#pragma once

#include "ListBoxLines.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <optional>
#include <string_view>

namespace rt {

struct TextMetrics;

class ListBoxWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListBoxWidget(QWidget* parent = nullptr);

    void addLine(std::string_view line);
    void clear();
    const ListBoxLines& lines() const { return lines_; }
    int count() const { return lines_.count(); }
    // A line that is there, as drawn and read out.
    QString line(int row) const;

    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);

    // An empty optional keeps the palette's own colour.
    void setColours(std::optional<QColor> back, std::optional<QColor> fore);
    QColor backColour() const;
    QColor foreColour() const;

    int rowHeight() const;
    qreal tabStopDistance() const;
    // The rectangle of a row in viewport coordinates; empty when scrolled out of view.
    QRect rowRect(int row) const;
    // Where a character of a line is drawn, in viewport coordinates; empty when out of view.
    QRect characterRect(int row, int offset) const;
    int firstVisibleRow() const;
    int visibleRowCount() const;
    void scrollToRow(int row);

    QSize sizeHint() const override;

signals:
    void linesInserted(int first, int last);
    void linesCleared();
    void currentRowChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TextMetrics metrics() const;
    void updateScrollRange();
    int rowAt(int y) const;

    ListBoxLines lines_;
    int currentRow_ = -1;
    std::optional<QColor> back_;
    std::optional<QColor> fore_;
};

} // namespace rt
