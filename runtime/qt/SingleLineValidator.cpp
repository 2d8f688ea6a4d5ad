// Line breaks entering a one-line text box become spaces; see SingleLineValidator.h.
#include "SingleLineValidator.h"

#include "SingleLine.h"

#include <QLineEdit>

#include <limits>

namespace rt {

QString SingleLineValidator::singleLine(const QString& text) {
    return QString::fromStdString(rt::singleLine(text.toStdString()));
}

void SingleLineValidator::install(QLineEdit* edit) {
    edit->setValidator(new SingleLineValidator(edit));
    edit->setMaxLength(std::numeric_limits<int>::max());
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    if (input.contains(QLatin1Char('\r')) || input.contains(QLatin1Char('\n'))) {
        // The cursor stays after the same character: count what its left side becomes.
        const qsizetype left = singleLine(input.left(pos)).size();
        input = singleLine(input);
        pos = static_cast<int>(left);
    }
    return Acceptable;
}

} // namespace rt
