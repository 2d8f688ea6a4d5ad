// The real modal dialogs, answered as a person would: by keys on the dialog that is open.
#include "DialogAnswerer.h"
#include "QtDialogs.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The answer is queued with then before the dialog opens, because messageBox does not return until
// the box has been closed; the queued lambda runs while the box is up and closes it with Escape.
TEST(QtDialogs, MessageBoxHasItsTitleTextOneOkButtonAndNoIcon) {
    QWidget parent;
    rt::QtDialogs dialogs(&parent);
    DialogAnswerer answerer;
    bool checked = false;
    answerer.then("Missing Data", [&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // ASSERT_NE returns from the lambda only, so a failed cast also leaves checked false and
        // fails the check made after the call.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Must enter a value to search");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
        checked = true;
        DialogAnswerer::pressEscape()(dialog); // Escape on a one-button box counts as OK
    });
    dialogs.messageBox("Must enter a value to search", "Missing Data");
    EXPECT_TRUE(checked);
    EXPECT_TRUE(answerer.done());
}

TEST(QtDialogs, InputBoxStartsEmptyReturnsTypedTextAndEmptyWhenCancelled) {
    QWidget parent;
    rt::QtDialogs dialogs(&parent);
    DialogAnswerer answerer;
    answerer.then("Required Value", [](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), "Enter a Search value");
        EXPECT_TRUE(input->findChild<QLineEdit*>()->text().isEmpty());
        DialogAnswerer::typeAndAccept("42")(dialog);
    });
    // Both answers wait for the same title and are used in the order queued, so the first inputBox
    // call gets 42 and the second gets typed text followed by Escape. That text must not come
    // back: a cancelled box yields an empty string.
    answerer.then("Required Value", [](QWidget* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), "typed then cancelled");
        DialogAnswerer::pressEscape()(dialog);
    });
    EXPECT_EQ(dialogs.inputBox("Enter a Search value", "Required Value"), "42");
    EXPECT_EQ(dialogs.inputBox("Enter a Search value", "Required Value"), "");
    EXPECT_TRUE(answerer.done());
    EXPECT_TRUE(answerer.unexpected.isEmpty());
}
