// The text box widget.
#include "TextBoxWidget.h"

#include <QAccessible>
#include <QStyle>
#include <QStyleOptionFrame>

namespace rt {

namespace {
void holdBack(QAccessibleEvent*) {
}
} // namespace

// The stock line edit reports its caret and selection on entering before its focus, and a screen
// reader that takes the caret for the focus then says nothing. Held back here, the focus event that
// follows reports the box with its whole text.
void TextBoxWidget::focusInEvent(QFocusEvent* event) {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(holdBack);
    QLineEdit::focusInEvent(event);
    QAccessible::installUpdateHandler(previous);
}

// Leaving drops the selection; said then, "unselected" would come before the next control's name.
void TextBoxWidget::focusOutEvent(QFocusEvent* event) {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(holdBack);
    QLineEdit::focusOutEvent(event);
    QAccessible::installUpdateHandler(previous);
}

QRect TextBoxWidget::characterRect(int offset) const {
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QRect caret = cursorRect();
    // The caret's rectangle gives the scroll position: the text starts where the caret would be
    // at offset 0.
    const int left = caret.center().x() - fontMetrics().horizontalAdvance(shown.left(cursorPosition()));
    const int x = left + fontMetrics().horizontalAdvance(shown.left(offset));
    return QRect(x, contents.top(), fontMetrics().horizontalAdvance(shown.at(offset)), contents.height());
}

} // namespace rt
