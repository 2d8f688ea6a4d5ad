// Painting the printed lines.
#include "Printing.h"

#include "PrintedPage.h"

#include <QPainter>
#include <QRect>
#include <QTextOption>

#include <algorithm>

namespace rt {

void paintPrinted(QPainter& painter, const QRect& exposed, const PrintedPage& page, int width) {
    const auto& lines = page.printedLines();
    if (lines.empty())
        return;
    // Only the lines the exposed area touches (and one either side, for ink beyond a line's box):
    // a repaint beneath a control that changed would otherwise lay out the whole report again.
    const int height = page.printLineHeight();
    const int count = static_cast<int>(lines.size());
    const int first = std::max(0, exposed.top() / height - 1);
    const int last = std::min(count - 1, exposed.bottom() / height + 1);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(page.printTabStop());
    for (int i = first; i <= last; ++i) {
        const QRectF line(0, static_cast<qreal>(i) * height, width, height);
        painter.drawText(line, lines[static_cast<std::size_t>(i)], option);
    }
}

} // namespace rt
