// The text box: a line edit whose caret and selection on entering and leaving are not reported
// around its focus.
#pragma once

#include <QLineEdit>

namespace rt {

class TextBoxWidget : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Where a character is drawn, in the widget's coordinates, for assistive tools.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace rt
