// The soak's dialogs: every dialog answered and recorded, at once or through the toolkit's real
// modal dialog from inside its event loop.
#pragma once

#include "QtDialogs.h"
#include "SoakDraw.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace soak {

// Answers every dialog and records it; an input box returns what the table draws. With `real` set,
// each dialog opens as the toolkit's modal dialog and is answered through its own widgets from
// inside its event loop; otherwise the answer comes at once.
class Dialogs : public rt::Dialogs {
public:
    std::function<std::string()> answer;
    std::vector<Shown> shown;
    rt::Dialogs* real = nullptr;

    void messageBox(std::string_view text, std::string_view title) override {
        guard();
        shown.push_back({Shown::Message, std::string(title), std::string(text), {}});
        if (!real)
            return;
        whenOpen(
            [wanted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))](QWidget* dialog) {
                const auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                EXPECT_TRUE(label && label->text() == wanted) << "the message box does not show its text";
                QTest::keyClick(dialog, Qt::Key_Return);
            });
        real->messageBox(text, title);
    }
    std::string inputBox(std::string_view prompt, std::string_view title) override {
        guard();
        std::string typed = answer();
        if (real) {
            // Empty text is given by Cancel every other time, by OK on an empty box otherwise.
            const bool cancel = typed.empty() && shown.size() % 4 == 0;
            whenOpen([typed, cancel](QWidget* dialog) {
                detail::type(dialog->findChild<QLineEdit*>(), typed);
                QTest::keyClick(dialog, cancel ? Qt::Key_Escape : Qt::Key_Return);
            });
            typed = real->inputBox(prompt, title);
        }
        shown.push_back({Shown::Input, std::string(title), std::string(prompt), typed});
        return typed;
    }

private:
    // A command that kept asking would hang the soak; a thousand dialogs in one step is a fault.
    void guard() const {
        if (shown.size() >= 1000)
            throw std::runtime_error("a thousand dialogs in one step");
    }

    // Runs `act` on the modal dialog once it is open; the first try comes from inside its exec().
    static void whenOpen(std::function<void(QWidget*)> act, int tries = 0) {
        QTimer::singleShot(0, qApp, [act = std::move(act), tries] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible())
                act(modal);
            else if (tries < 1000)
                whenOpen(act, tries + 1);
            else
                ADD_FAILURE() << "the dialog never opened";
        });
    }
};

} // namespace soak
