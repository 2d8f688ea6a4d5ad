// The window run time on the offscreen platform: layout rows become widgets, controls resolve by
// name, colours hold when disabled, focus follows the tab index, printing is kept and painted, and a
// run-time error in a command is reported while the program goes on.
#include "FormWindow.h"
#include "Checked.h"
#include "ListBoxWidget.h"
#include "RuntimeError.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace rt;

namespace {

// The rows stand in another order than their tab indices (5, 0, 1, 3, 2), so focus that followed
// the table would fail the focus test. Places and sizes are in units of 15 to the pixel.
constexpr ControlRow testControls[] = {
    {"cmdLast", Kind::Button, "Last", 150, 150, 1200, 450, enabled, Colours::standard(), 5},
    {"lblNote", Kind::Label, "A note", 1500, 150, 1500, 450, enabled, Colours::standard(), 0},
    {"cmdOff", Kind::Button, "Off", 150, 750, 1200, 450, disabled, Colours::standard(), 1},
    {"lstItems",
     Kind::ListBox,
     "",
     1500,
     750,
     1500,
     1500,
     disabled,
     {Colour::bgr(0x0080C0FF), Colour::bgr(0x00800000)},
     3,
     "Items"},
    {"txtValue",
     Kind::TextBox,
     "start",
     150,
     1350,
     1200,
     450,
     enabled,
     {SystemColour::menu, Colour::standard()},
     2,
     "Value"},
};

constexpr FormLayout testForm{
    .name = "frmTest",
    .caption = "Test Window",
    .background = SystemColour::activeBorder,
    .clientWidth = 4500,
    .clientHeight = 3000,
    .controls = testControls,
};

// Integer division loses nothing here, as the values in the table are multiples of 15: lstItems at
// 1500, 750 with size 1500 by 1500 becomes 100, 50 and 100 by 100.
QRect pixelRect(const ControlRow& row) {
    return {row.left / 15, row.top / 15, row.width / 15, row.height / 15};
}

} // namespace

TEST(FormWindow, EveryRowBecomesAWidgetAtItsPlace) {
    FormWindow window(testForm);
    EXPECT_EQ(window.objectName(), "frmTest");
    EXPECT_EQ(window.windowTitle(), "Test Window");
    EXPECT_EQ(window.size(), QSize(300, 200));
    for (const ControlRow& row : testControls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = window.widget(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName().toStdString(), row.name);
        EXPECT_EQ(w->geometry(), pixelRect(row));
        EXPECT_EQ(w->isEnabled(), row.enabledAtStart);
    }
    EXPECT_EQ(qobject_cast<QPushButton*>(window.widget("cmdLast"))->text(), "Last");
    EXPECT_EQ(qobject_cast<QLabel*>(window.widget("lblNote"))->text(), "A note");
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.widget("txtValue"))->text(), "start");
    EXPECT_EQ(window.widget("lstItems")->accessibleName(), "Items");
}

// The core's window font, in Qt's terms: its faces, then Qt's sans-serif.
TEST(FormWindow, TheWindowFontIsTheCoresFacesAtEightPoints) {
    FormWindow window(testForm);
    EXPECT_EQ(window.font().families(),
              QStringList({"DejaVu Sans", "Verdana", "Segoe UI", "Arial", "Sans Serif"}));
    EXPECT_EQ(window.font().pointSize(), 8);
    EXPECT_EQ(window.widget("cmdLast")->font().pointSize(), 8);
}

TEST(FormWindow, WrongNameOrKindIsAControlError) {
    FormWindow window(testForm);
    // Runs f and gives the kind of the run-time error it throws, or nullopt if it returns. Another
    // type of exception is not caught here and so fails the test.
    auto kindOf = [](auto&& f) -> std::optional<ErrorKind> {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(kindOf([&] { window.button("cmdMissing"); }), ErrorKind::Control);
    EXPECT_EQ(kindOf([&] { window.listBox("cmdLast"); }), ErrorKind::Control);
    EXPECT_EQ(kindOf([&] { window.label("txtValue"); }), ErrorKind::Control);
    // Binding a handler is held to a logic error instead of an error kind, both for a control that
    // is not a button and for a name the layout does not have.
    EXPECT_THROW(window.onClick("lblNote", [] {}), std::logic_error);
    EXPECT_THROW(window.onClick("cmdNone", [] {}), std::logic_error);
}

TEST(FormWindow, ExplicitColoursHoldWhileDisabledAndSystemColoursComeFromThePalette) {
    FormWindow window(testForm);
    window.show();
    auto* list = qobject_cast<ListBoxWidget*>(window.widget("lstItems"));
    ASSERT_FALSE(list->isEnabled());
    // The lowest byte of a bgr value is red: 0x0080C0FF has FF red, C0 green and 80 blue, which is
    // 255, 192, 128. Likewise 0x00800000 is blue 128 alone.
    EXPECT_EQ(list->backColour(), QColor(255, 192, 128));
    EXPECT_EQ(list->foreColour(), QColor(0, 0, 128));

    // System colours by the palette role each stands for: active border is the light frame shade
    // (midlight), menu the window colour, highlight text the highlighted text colour.
    const QPalette app = QApplication::palette();
    EXPECT_EQ(window.palette().color(QPalette::Window), app.color(QPalette::Midlight));
    auto* edit = window.widget("txtValue");
    EXPECT_EQ(edit->palette().color(QPalette::Base), app.color(QPalette::Window));
    // The disabled group is read separately, since a Qt palette keeps its colours per group and
    // one set for the active group alone would not hold on a disabled control.
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), app.color(QPalette::Window));

    window.textBox("txtValue").setBackColour(SystemColour::highlightText);
    EXPECT_EQ(edit->palette().color(QPalette::Base), app.color(QPalette::HighlightedText));

    // The painted list shows the orange background even though the list is disabled.
    window.listBox("lstItems").addItem("42");
    const QImage image = list->grab().toImage();
    // With one item at the top of a list 100 pixels high, a point 6 pixels above the bottom edge
    // lies in the empty part, so it shows background and not text.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 6), QColor(255, 192, 128));
}

TEST(FormWindow, FocusStartsOnTheFirstEnabledControlByTabIndexAndTabSkipsDisabledAndLabels) {
    FormWindow window(testForm);
    window.show();
    // focusWidget gives null while no window of the program is active, so the focus checks must
    // wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Tab indices: lblNote 0 (label), cmdOff 1 (disabled), txtValue 2, lstItems 3 (disabled), cmdLast 5.
    EXPECT_EQ(QApplication::focusWidget(), window.widget("txtValue"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // From index 2, Tab passes the disabled list at 3 and lands on 5. The next Tab wraps round to
    // 2, since 0 is a label and 1 is disabled.
    EXPECT_EQ(QApplication::focusWidget(), window.widget("cmdLast"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.widget("txtValue"));

    // Enabling cmdOff while the window is open puts it back into the chain: Backtab from index 2
    // now stops at 1.
    window.button("cmdOff").setEnabled(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window.widget("cmdOff"));
}

TEST(FormWindow, PrintedLinesAreKeptClearedAndPainted) {
    // White and without controls, so a pixel of another colour can only come from printed text.
    constexpr FormLayout bare{.name = "frmBare",
                              .caption = "Bare",
                              .background = Colour::bgr(0x00FFFFFF),
                              .clientWidth = 4500,
                              .clientHeight = 3000,
                              .controls = {}};
    FormWindow window(bare);
    window.print("first");
    window.printEmpty();
    window.print("a\tb");
    ASSERT_EQ(window.printedLines().size(), 3u);
    EXPECT_EQ(window.printedLines()[1], "");
    EXPECT_EQ(window.printedLines()[2], "a\tb");

    // Some ink appears in the third line's band, and none in the empty second one.
    const QImage image = window.grab().toImage();
    const int h = window.printLineHeight();
    const QColor back = window.palette().color(QPalette::Window);
    // Tells whether a pixel differs from the background in the rows from top to bottom and the
    // columns from 0 to right, both upper bounds excluded. Line n, counted from 0, fills the rows
    // from n * h up to (n + 1) * h.
    auto inkIn = [&](int top, int bottom, int right) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < right; ++x)
                if (image.pixelColor(x, y) != back)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(2 * h, 3 * h, 8)); // the "a" at the very left
    // One row is left out at each edge of the band, so a stroke of a neighbouring line that
    // touches the border does not count as ink here.
    EXPECT_FALSE(inkIn(h + 1, 2 * h - 1, 300));
    // The TAB is a gap: "b" sits at the first tab stop, not right after "a".
    const int stop = static_cast<int>(window.printTabStop());
    // One inked pixel turns gap false, and one turns atStop true. The gap is searched from column
    // 12, beyond the 8 columns where the "a" was looked for, to just short of the stop.
    bool gap = true, atStop = false;
    for (int y = 2 * h; y < 3 * h; ++y) {
        for (int x = 12; x < stop - 1; ++x)
            gap = gap && image.pixelColor(x, y) == back;
        for (int x = stop; x < stop + 8; ++x)
            atStop = atStop || image.pixelColor(x, y) != back;
    }
    EXPECT_TRUE(gap);
    EXPECT_TRUE(atStop);

    window.clearPrint();
    EXPECT_TRUE(window.printedLines().empty());
    window.print("again");
    EXPECT_EQ(window.printedLines().front(), "again");
}

// A repaint of part of the window (beneath a control that changed) draws the lines it touches,
// whichever lines those are.
TEST(FormWindow, APartialRepaintDrawsEveryPrintedLineItTouches) {
    // 9000 units make a window 600 pixels high, so the 30 lines fit as long as a line takes no
    // more than 20 pixels; a line below the edge would have no ink to find.
    constexpr FormLayout bare{.name = "frmBare",
                              .caption = "Bare",
                              .background = Colour::bgr(0x00FFFFFF),
                              .clientWidth = 4500,
                              .clientHeight = 9000,
                              .controls = {}};
    FormWindow window(bare);
    constexpr int lines = 30;
    for (int i = 0; i < lines; ++i)
        window.print("W");
    const int h = window.printLineHeight();
    const QColor back = window.palette().color(QPalette::Window);
    struct Case {
        int firstLine, lastLine;
    };
    // The first line, one in the middle, a run of three and the last: a wrong first or last line
    // worked out from the repaint area would leave one of them blank.
    for (const Case c : {Case{0, 0}, Case{12, 12}, Case{20, 22}, Case{lines - 1, lines - 1}}) {
        const QRect area(0, c.firstLine * h, 20, (c.lastLine - c.firstLine + 1) * h);
        const QImage image = window.grab(area).toImage();
        for (int line = c.firstLine; line <= c.lastLine; ++line) {
            bool ink = false;
            for (int y = (line - c.firstLine) * h; y < (line - c.firstLine + 1) * h; ++y)
                for (int x = 0; x < 12; ++x)
                    ink = ink || image.pixelColor(x, y) != back;
            EXPECT_TRUE(ink) << "line " << line << " in a repaint of lines " << c.firstLine << " to "
                             << c.lastLine;
        }
    }
}

TEST(FormWindow, ARunTimeErrorIsReportedAndTheCommandGoesNoFurther) {
    FormWindow window(testForm);
    ScriptedDialogs dialogs;
    window.setDialogs(&dialogs);
    // The message is announced before the click, because the handler runs and the error is shown
    // within mouseClick.
    dialogs.expectMessage("Run-time error");
    bool reachedEnd = false;
    window.onClick("cmdLast", [&] {
        window.label("lblNote").setCaption("changed");
        Integer big = 32767;
        // Integer ends at 32767, so this addition throws, and neither the assignment nor the line
        // after it runs. The message must carry the sum as 32767 + 1.
        big = big + 1;
        reachedEnd = true;
    });
    QTest::mouseClick(window.widget("cmdLast"), Qt::LeftButton);
    EXPECT_FALSE(reachedEnd);
    EXPECT_TRUE(dialogs.done());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].first.find("Overflow"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].first.find("32767 + 1"), std::string::npos);
    EXPECT_EQ(window.label("lblNote").caption(), "changed"); // what was done before stays
    EXPECT_FALSE(window.hasEnded());
}

TEST(FormWindow, AMessageReachesTheDialogWholePastANul) {
    FormWindow window(testForm);
    ScriptedDialogs dialogs;
    window.setDialogs(&dialogs);
    dialogs.expectMessage("Run-time error");
    // The length is given because a string built from the bare literal would stop at the NUL: 6 +
    // 1 + 5 = 12 characters. The comparison below is between std::string values, which count the
    // NUL too.
    const std::string message("before\0after", 12);
    window.onClick("cmdLast", [&] { throw RuntimeError(ErrorKind::Control, message); });
    QTest::mouseClick(window.widget("cmdLast"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].first,
              "Control error: " + message + "\n\nThe command was stopped; the program goes on.");
}

TEST(FormWindow, ALineBreakEnteringATextBoxBecomesOneSpace) {
    FormWindow window(testForm);
    window.show();
    auto* edit = qobject_cast<QLineEdit*>(window.widget("txtValue"));
    struct Case {
        const char* given;
        const char* held;
    };
    // A carriage return with its line feed counts as one break, but two line feeds count as two
    // and give two spaces. Breaks at the start or end also become spaces and are not trimmed.
    for (const Case& c :
         {Case{"7\n", "7 "}, Case{"1\r\n2", "1 2"}, Case{"\r3\r", " 3 "}, Case{"a\n\nb", "a  b"}}) {
        SCOPED_TRACE(c.given);
        window.textBox("txtValue").setText(c.given);
        EXPECT_EQ(window.textBox("txtValue").text(), c.held);
        // Pasted in the middle, the cursor stays after what was pasted.
        edit->setText("<>");
        // The cursor stands between the two marks, which the paste must leave in place. Pasting 7
        // and a line feed puts two characters between them and moves the cursor to 1 + 2 = 3.
        edit->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.given));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text().toStdString(), "<" + std::string(c.held) + ">");
        EXPECT_EQ(edit->cursorPosition(), 1 + static_cast<int>(std::string(c.held).size()));
    }
}

TEST(FormWindow, EndStopsTheCommandAndNoFurtherHandlerRuns) {
    FormWindow window(testForm);
    int clicks = 0;
    bool afterEnd = false;
    window.onClick("cmdLast", [&] {
        ++clicks;
        window.end();
        afterEnd = true;
    });
    int endedSignals = 0;
    QObject::connect(&window, &FormWindow::ended, [&] { ++endedSignals; });
    QTest::mouseClick(window.widget("cmdLast"), Qt::LeftButton);
    // This click comes after the end: the handler must not run, so clicks stays 1, and ended must
    // not be emitted a second time.
    QTest::mouseClick(window.widget("cmdLast"), Qt::LeftButton);
    EXPECT_TRUE(window.hasEnded());
    EXPECT_FALSE(afterEnd);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(endedSignals, 1);
}

TEST(ListBoxWidget, TabStopsLineColumnsUpAndTheListScrolls) {
    FormWindow window(testForm);
    window.show();
    auto* list = qobject_cast<ListBoxWidget*>(window.widget("lstItems"));
    // The layout starts this list disabled, and Qt gives no key input to a disabled widget.
    window.listBox("lstItems").setEnabled(true);
    for (int i = 0; i < 40; ++i)
        window.listBox("lstItems").addItem(std::to_string(i) + "\t\t" + std::to_string(i * 1000));
    EXPECT_EQ(window.listBox("lstItems").count(), 40);
    EXPECT_EQ(window.listBox("lstItems").item(39), "39\t\t39000");
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 39);
    // End scrolls the last line into view and the first one out of it; rowRect gives an invalid
    // rectangle for a row that is out of view.
    EXPECT_TRUE(list->rowRect(39).isValid());
    EXPECT_FALSE(list->rowRect(0).isValid());
    window.listBox("lstItems").clear();
    EXPECT_EQ(window.listBox("lstItems").count(), 0);
    // -1 stands for no current line; row 39 kept from before the clear would point past the end of
    // the empty list.
    EXPECT_EQ(list->currentRow(), -1);
}

TEST(ListBoxWidget, EachListKeyMovesTheCurrentLineAndOtherKeysLeaveIt) {
    FormWindow window(testForm);
    window.show();
    auto* list = qobject_cast<ListBoxWidget*>(window.widget("lstItems"));
    window.listBox("lstItems").setEnabled(true);
    for (int i = 0; i < 40; ++i)
        window.listBox("lstItems").addItem(std::to_string(i));
    list->setFocus();
    // From no current line, in turn; keys a list does not answer leave the line where it is.
    const struct {
        // Each step starts from the row the one before left, so their order matters. The first
        // Down goes from no line to 0; Up at 0 and Down at 39 stay put.
        Qt::Key key;
        int row;
    } steps[] = {
        {Qt::Key_Down, 0},   {Qt::Key_Down, 1},  {Qt::Key_Up, 0},   {Qt::Key_Up, 0},
        {Qt::Key_End, 39},   {Qt::Key_Down, 39}, {Qt::Key_A, 39},   {Qt::Key_Home, 0},
        {Qt::Key_PageUp, 0}, {Qt::Key_Left, 0},  {Qt::Key_End, 39}, {Qt::Key_PageDown, 39},
    };
    for (const auto& step : steps) {
        QTest::keyClick(list, step.key);
        EXPECT_EQ(list->currentRow(), step.row) << "after key " << step.key;
    }
    // A page is the rows in view, so Page Up from the last line lands between the ends and Page Down
    // comes back.
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_GT(list->currentRow(), 0);
    // A result below 38 shows that Page Up moved by more than the single line that Up would move
    // from 39.
    EXPECT_LT(list->currentRow(), 38);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(list->currentRow(), 39);
}

TEST(FormWindow, TheGeneratorStartsFromTheClockSoRunsDoNotRepeatTheirFirstDraws) {
    // A set drops duplicates, so five entries mean five different first draws. The windows are
    // made right after one another, so a seed taken from whole seconds would be likely to repeat.
    std::set<float> firstDraws;
    for (int run = 0; run < 5; ++run) {
        FormWindow window(testForm);
        firstDraws.insert(window.random().next());
    }
    EXPECT_EQ(firstDraws.size(), 5u);
}
