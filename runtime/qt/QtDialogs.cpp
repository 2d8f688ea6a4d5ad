// The real modal dialogs. Texts are shown as plain text, so typed input never turns into markup.
#include "QtDialogs.h"

#include "Fonts.h"
#include "SingleLineValidator.h"
#include "Utf8.h"
#include "WindowFrame.h"

#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace rt {

void QtDialogs::messageBox(std::string_view text, std::string_view title) {
    QMessageBox box(parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setFont(desktopFont());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(qstr(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qstr(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    holdFixedFrame(&box);
    fitTitleBar(&box);
    box.exec();
}

std::string QtDialogs::inputBox(std::string_view prompt, std::string_view title) {
    QInputDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setFont(desktopFont());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(qstr(title));
    dialog.setLabelText(qstr(prompt));
    dialog.setTextValue(QString());
    // Its one line takes pasted text as a search box does, so what it shows is what it gives.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        SingleLineValidator::install(edit);
    // The input box is as fixed as the program's window: its size is the one its layout asks for.
    // QInputDialog builds its layout on first need, which asking its size hint is.
    dialog.sizeHint();
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    holdFixedFrame(&dialog);
    fitTitleBar(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().toStdString();
}

} // namespace rt
