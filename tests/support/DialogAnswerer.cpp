/*
 * The timer keeps firing inside a modal dialog's own event loop, so poll can answer while the code
 * that opened the dialog is still waiting. Steps are taken strictly from the front, so they must
 * be queued in the order the dialogs will open. The static helpers only build functions, which
 * poll runs later.
 */
#include "DialogAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

DialogAnswerer::DialogAnswerer() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::poll);
    timer_.start();
}

void DialogAnswerer::then(QString title, std::function<void(QWidget*)> answer) {
    steps_.push_back({std::move(title), std::move(answer)});
}

void DialogAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_)
        return;
    // Marked before anything is sent to the dialog, so later ticks do not handle it again while it
    // is still open.
    last_ = modal;
    if (steps_.empty() || steps_.front().title != modal->windowTitle()) {
        unexpected << modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        return;
    }
    Step step = steps_.front();
    // Removed before the answer runs, so a dialog opened by that answer is matched against the
    // following step.
    steps_.pop_front();
    step.answer(modal);
    // A dialog object may be reused at the same address; forget it once it has closed.
    QTimer::singleShot(0, this, [this] { last_ = nullptr; });
}

std::function<void(QWidget*)> DialogAnswerer::pressOk() {
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); };
}

std::function<void(QWidget*)> DialogAnswerer::pressEscape() {
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

std::function<void(QWidget*)> DialogAnswerer::typeAndAccept(const QString& text) {
    return [text](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        if (edit)
            QTest::keyClicks(edit, text);
        QTest::keyClick(dialog, Qt::Key_Return);
    };
}
