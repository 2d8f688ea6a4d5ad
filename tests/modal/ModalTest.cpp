// While a real modal dialog is open the window beneath takes no clicks: no command runs and nothing
// on it changes until the dialog is answered; then the window takes clicks again.
#include "DialogAnswerer.h"
#include "Program.h"
#include "Rollcard4Form.h"
#include "Tabulo1Form.h"
#include "WindowSnapshot.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks every button of the window, Exit too, and checks that nothing on it changed. The clicks go
// to the native window, as a windowing system delivers them: QTest's widget overload would hand them
// straight to the button and skip the modal check of the toolkit.
void expectBlocked(rt::FormWindow& window, int& checks) {
    const snapshots::Snapshot before = snapshots::snapshot(window);
    for (const rt::ControlRow& row : window.layout().controls) {
        if (row.kind != rt::Kind::Button)
            continue;
        QWidget* button = window.widget(row.name);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&window, button->rect().center()));
    }
    EXPECT_EQ(snapshots::snapshot(window), before) << "a click went through the open dialog";
    EXPECT_FALSE(window.hasEnded());
    ++checks;
}

} // namespace

TEST(ModalDialogs, Tabulo1TakesNoClicksWhileAnyOfItsDialogsIsOpen) {
    rt::Program<Tabulo1> program(tabulo1::form, tabulo1::clicks);
    rt::FormWindow& window = program.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.widget("cmdGenerate"), Qt::LeftButton);

    // The empty box asks through both dialogs; bad text then brings the error report.
    int checks = 0;
    DialogAnswerer answerer;
    answerer.then("Missing Data", [&](QWidget* dialog) {
        expectBlocked(window, checks);
        DialogAnswerer::pressOk()(dialog);
    });
    answerer.then("Required Value", [&](QWidget* dialog) {
        expectBlocked(window, checks);
        DialogAnswerer::typeAndAccept("abc")(dialog);
    });
    answerer.then("Run-time error", [&](QWidget* dialog) {
        expectBlocked(window, checks);
        DialogAnswerer::pressOk()(dialog);
    });
    QTest::mouseClick(window.widget("cmdSearch"), Qt::LeftButton);
    EXPECT_TRUE(answerer.done());
    EXPECT_TRUE(answerer.unexpected.isEmpty()) << answerer.unexpected.join(", ").toStdString();
    EXPECT_EQ(checks, 3);

    // Answered, the window goes on: Duplicate now fills the empty copy list.
    EXPECT_EQ(window.listBox("lstDupArr").count(), 0);
    QWidget* duplicate = window.widget("cmdDuplicate");
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      duplicate->mapTo(&window, duplicate->rect().center()));
    EXPECT_EQ(window.listBox("lstDupArr").count(), 10);
    EXPECT_FALSE(window.hasEnded());
}

TEST(ModalDialogs, Rollcard4TakesNoClicksWhileItsErrorReportIsOpen) {
    rt::Program<Rollcard4> program(rollcard4::form, rollcard4::clicks);
    rt::FormWindow& window = program.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.widget("cmdGenerateRollcards"), Qt::LeftButton);
    const auto report = window.printedLines();
    window.textBox("txtSearchID").setText("12.5");

    int checks = 0;
    DialogAnswerer answerer;
    answerer.then("Run-time error", [&](QWidget* dialog) {
        expectBlocked(window, checks);
        DialogAnswerer::pressOk()(dialog);
    });
    QTest::mouseClick(window.widget("cmdSearch"), Qt::LeftButton);
    EXPECT_TRUE(answerer.done());
    EXPECT_TRUE(answerer.unexpected.isEmpty()) << answerer.unexpected.join(", ").toStdString();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(window.printedLines(), report); // Generate did not run while the box was open

    // Answered, the window goes on: a Generate through the native window prints a new report.
    QWidget* generate = window.widget("cmdGenerateRollcards");
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      generate->mapTo(&window, generate->rect().center()));
    EXPECT_EQ(window.printedLines().size(), 26u);
    EXPECT_NE(window.printedLines(), report);
    EXPECT_FALSE(window.hasEnded());
}
