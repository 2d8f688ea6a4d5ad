// Keeps a one-line text box on one line: a line break that enters it becomes a space.
#pragma once

#include <QValidator>

namespace rt {

// QLineEdit keeps a pasted CR or LF but draws it as a space, so the box would hold something other
// than what it shows. Replacing each line break (CR LF, CR or LF) with one space makes the two
// agree, as a browser's one-line input does with pasted text: "7" and a line break reads as 7.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

    static QString singleLine(const QString& text);
};

} // namespace rt
