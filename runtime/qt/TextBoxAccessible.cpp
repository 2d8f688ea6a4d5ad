// The text box's accessible interface.
#include "TextBoxAccessible.h"

#include "TextBoxWidget.h"

#include <QAccessibleWidget>

namespace rt {

namespace {

// A text box's text as a screen reader reads it. The stock interface reports each character as a
// run of attributes that ends where it starts, and a reader assembling the text from those runs
// drops the last character ("4" for 42); here one run spans the whole text.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBoxWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The cast holds because the constructor accepts only a TextBoxWidget, so the widget behind
    // this interface is never another kind.
    TextBoxWidget* edit() const { return static_cast<TextBoxWidget*>(widget()); }

    // Each base is a separate subobject at its own address. The cast to the exact base must come
    // before the pointer turns into void*, or the caller would use the wrong virtual table.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value is the typed text only under normal echo; under the other echo modes it is an
    // empty string.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
        return QAccessibleWidget::text(t);
    }
    // QLineEdit::setText works on a read-only box too, since read-only stops only the user's
    // editing, so the check has to be made here.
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
        // No selection, or an index other than 0, leaves both ends at 0. With "bc" selected in
        // "abcd", start is 1 and end is 1 + 2 = 3, one past the last character.
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = *start + static_cast<int>(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    // The interface passes an end, QLineEdit wants a length: 2 to 5 becomes start 2, length 3.
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    // The end is exclusive: 1 to 3 of "hello" is "el". Like the value, the text is withheld unless
    // the echo is normal.
    QString text(int start, int end) const override {
        if (edit()->echoMode() != QLineEdit::Normal)
            return {};
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    // The widget answers in its own coordinates and the reader needs the screen's, so the corner
    // is mapped and the size kept. An offset outside the text gives an empty rectangle.
    QRect characterRect(int offset) const override {
        const QRect local = edit()->characterRect(offset);
        return local.isEmpty() ? QRect() : QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // Moving the caret makes the line edit scroll to it; the start is not used.
    void scrollToSubstring(int, int end) override { edit()->setCursorPosition(end); }
    // The offset asked about is ignored, so any offset in "42" gives the run 0 to 2.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting and inserting both come here: a deletion has empty text, an insertion has start
    // equal to end and removes nothing. Replacing 1 to 3 of "abcd" with "X" gives "aXd". The box
    // gets the result as a whole new text, which also moves its caret to the end.
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly())
            return;
        QString value = edit()->text();
        value.replace(start, end - start, text);
        edit()->setText(value);
    }
};

} // namespace

// Each call makes a new interface and registers it nowhere; it is the caller's to hand on.
QAccessibleInterface* makeTextBoxAccessible(TextBoxWidget* edit) {
    return new TextBoxAccessible(edit);
}

} // namespace rt
