// Keeps a one-line text box on one line: a line break that enters it becomes a space.
#pragma once

#include <QValidator>

class QLineEdit;

namespace rt {

// QLineEdit keeps a pasted CR or LF but draws it as a space, so the box would hold something other
// than what it shows. The core's rule (each CR LF, CR or LF one space) makes the two agree, as the
// page applies it to pasted text: "7" and a line break reads as 7.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

    static QString singleLine(const QString& text);

    // Makes `edit` a one-line box that takes whatever is typed or pasted whole: line breaks become
    // spaces, and nothing is cut at the stock box's 32,767 characters, which it does without a word.
    static void install(QLineEdit* edit);
};

} // namespace rt
