// Texts a person pastes into Tabulo1's and Rollcard4's search boxes and into Tabulo1's real input
// box: line breaks, a NUL, a no-break space, a right-to-left override, full-width digits, numbers
// just below the ranges, and pastes far longer than a stock line edit keeps. The error report shows
// exactly what the box held and why it was refused, with the quote isolated from the words around
// it; the window keeps everything else.
#include "DialogAnswerer.h"
#include "ListLines.h"
#include "NamedArrays.h"
#include "Program.h"
#include "Rollcard4Form.h"
#include "ScriptedDialogs.h"
#include "Tabulo1Form.h"
#include "Text.h"
#include "WindowSnapshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

const std::string integerRange = " Enter a whole number from -32768 to 32767.";
const std::string longRange = " Enter a whole number from -2147483648 to 2147483647.";
const std::string goesOn = "\n\nThe command was stopped; the program goes on.";

// The quote as the report shows it: between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE.
std::string quote(const std::string& shown) {
    return "\"\u2068" + shown + "\u2069\"";
}

struct Typed {
    const char* name;
    std::string pasted;
    std::string held; // what the one-line box holds of it
    // The report's message without its range, or nothing when the program reads a number.
    std::optional<std::string> tabulo1, rollcard4;
};

const std::string notDigit = " is not a digit 0 to 9, a space or a TAB.";

const Typed typedTexts[] = {
    {"trailing line break", "7\n", "7 ", std::nullopt, std::nullopt},
    {"CR LF between digits", "7\r\n5", "7 5", quote("7 5") + " is not a whole number.",
     quote("7 5") + " is not a whole number."},
    {"lone CR", "\r12", " 12", std::nullopt, std::nullopt},
    {"NUL", "7\0 5"s, "7\0 5"s, quote("7<U+0000> 5") + " is not a whole number: U+0000" + notDigit,
     quote("7<U+0000> 5") + " is not a whole number: U+0000" + notDigit},
    {"no-break space", "\u00a07", "\u00a07", quote("<U+00A0>7") + " is not a whole number: U+00A0" + notDigit,
     quote("<U+00A0>7") + " is not a whole number: U+00A0" + notDigit},
    {"line separator", "7\u2028", "7\u2028", quote("7<U+2028>") + " is not a whole number: U+2028" + notDigit,
     quote("7<U+2028>") + " is not a whole number: U+2028" + notDigit},
    {"right-to-left override", "\u202e21", "\u202e21",
     quote("<U+202E>21") + " is not a whole number: U+202E" + notDigit,
     quote("<U+202E>21") + " is not a whole number: U+202E" + notDigit},
    {"Hebrew behind an override", "\u202e\u05d0\u05d1 7", "\u202e\u05d0\u05d1 7",
     quote("<U+202E>\u05d0\u05d1 7") + " is not a whole number: U+202E" + notDigit,
     quote("<U+202E>\u05d0\u05d1 7") + " is not a whole number: U+202E" + notDigit},
    {"full-width digits", "\uff11\uff12", "\uff11\uff12",
     quote("\uff11\uff12") + " is not a whole number: U+FF11 " + quote("\uff11") + notDigit,
     quote("\uff11\uff12") + " is not a whole number: U+FF11 " + quote("\uff11") + notDigit},
    {"just below the Integer range", "-32769", "-32769", quote("-32769") + " is too small.", std::nullopt},
    {"just below the Long range", "-2147483649", "-2147483649", quote("-2147483649") + " is too small.",
     quote("-2147483649") + " is too small."},
    // Long pastes are taken whole: the stock box cut them at 32,767 characters without a word.
    {"32,767 blanks, then 5", std::string(32767, ' ') + "5", std::string(32767, ' ') + "5", std::nullopt,
     std::nullopt},
    {"a million blanks, then 5", std::string(1000000, ' ') + "5", std::string(1000000, ' ') + "5",
     std::nullopt, std::nullopt},
    {"40,000 letters", std::string(40000, 'x'), std::string(40000, 'x'),
     quote(std::string(40, 'x') + "...") + " is not a whole number.",
     quote(std::string(40, 'x') + "...") + " is not a whole number."},
};

// Pastes as a person does: the text on the clipboard, then Ctrl+A and Ctrl+V in the box.
void paste(QWidget* box, const std::string& text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void click(rt::FormWindow& window, std::string_view name) {
    QTest::mouseClick(window.widget(name), Qt::LeftButton);
}

// Where each character of the report's first line is drawn, left to right, as a label lays it out.
std::vector<qreal> drawnAt(const QString& line, const QFont& font) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine only = layout.createLine();
    only.setLineWidth(100000);
    layout.endLayout();
    std::vector<qreal> x;
    for (int i = 0; i < line.size(); ++i)
        x.push_back(only.cursorToX(i));
    return x;
}

// The program's own words read left to right and the whole quote lies between the heading and the
// words that follow it: nothing pasted reorders them. (Isolates and hidden characters take no width,
// so neighbouring positions may share an x.)
void expectWordsInOrder(const QString& report, const QFont& font) {
    const QString line = report.section(QLatin1Char('\n'), 0, 0);
    const auto x = drawnAt(line, font);
    const auto open = line.indexOf(QLatin1Char('"'));
    const auto close = line.indexOf(QLatin1Char('"'), open + 1);
    ASSERT_GT(open, 0);
    ASSERT_GT(close, open);
    const auto quoteEnd = static_cast<std::size_t>(close + 1);
    const auto at = [](qsizetype i) { return static_cast<std::size_t>(i); };
    for (std::size_t i = 1; i <= at(open); ++i)
        EXPECT_GE(x[i], x[i - 1]) << "the heading is reordered at " << i;
    for (std::size_t i = quoteEnd + 1; i < x.size(); ++i)
        EXPECT_GE(x[i], x[i - 1]) << "the words after the quote are reordered at " << i;
    EXPECT_GT(x.back(), x[quoteEnd]);
    const auto inside = std::minmax_element(x.begin() + open + 1, x.begin() + close);
    EXPECT_GE(*inside.first + 0.5, x[at(open)]);
    EXPECT_LE(*inside.second, x[quoteEnd] + 0.5);
}

std::vector<std::string> lines(rt::FormWindow& window, std::string_view name) {
    return listLines(window.listBox(name));
}

} // namespace

TEST(TypedText, Tabulo1SearchBoxShowsWhatWasPastedAndWhyItWasRefused) {
    rt::Program<Tabulo1> program(tabulo1::form, tabulo1::clicks);
    rt::FormWindow& window = program.window();
    ScriptedDialogs dialogs;
    window.setDialogs(&dialogs);
    window.show();
    click(window, "cmdGenerate");
    click(window, "cmdDuplicate");
    window.textBox("txtSearch").setText("100");
    click(window, "cmdSearch");

    for (const Typed& t : typedTexts) {
        SCOPED_TRACE(t.name);
        paste(window.widget("txtSearch"), t.pasted);
        EXPECT_EQ(window.textBox("txtSearch").text(), t.held);
        snapshots::Snapshot expected = snapshots::snapshot(window);
        dialogs.messages.clear();
        if (t.tabulo1) {
            dialogs.expectMessage("Run-time error");
        } else {
            const auto org = lines(window, "lstOrgArr");
            const auto at = std::find(org.begin(), org.end(), std::to_string(rt::toInteger(t.held).value()));
            expected.controls["lblSearchMsg"].text = at == org.end()
                                                         ? "The value was not found in the array."
                                                         : "The value was found in the array at index " +
                                                               std::to_string(at - org.begin() + 1) + ".";
        }
        click(window, "cmdSearch");
        EXPECT_TRUE(dialogs.done());
        if (t.tabulo1) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].first, "Not a valid number: " + *t.tabulo1 + integerRange + goesOn);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        EXPECT_EQ(snapshots::snapshot(window), expected);
    }
}

TEST(TypedText, Rollcard4SearchBoxShowsWhatWasPastedAndWhyItWasRefused) {
    NamedArrays arrays;
    rt::Program<Rollcard4> program(rollcard4::form, rollcard4::clicks);
    arrays.stop();
    rt::FormWindow& window = program.window();
    ScriptedDialogs dialogs;
    window.setDialogs(&dialogs);
    window.show();
    click(window, "cmdGenerateRollcards");
    const std::string someId = std::to_string(arrays.get<rt::Array2D<rt::Long>>("lngClasses")(2, 4).value());

    for (const Typed& t : typedTexts) {
        SCOPED_TRACE(t.name);
        // A found ID first, so that the label has a result to lose.
        window.textBox("txtSearchID").setText(someId);
        click(window, "cmdSearch");
        ASSERT_FALSE(window.label("lblSearchMsg").caption().empty());

        paste(window.widget("txtSearchID"), t.pasted);
        EXPECT_EQ(window.textBox("txtSearchID").text(), t.held);
        snapshots::Snapshot expected = snapshots::snapshot(window);
        // Search empties the label before it converts; no ID is this small, so a number is not found.
        expected.controls["lblSearchMsg"].text = t.rollcard4 ? "" : "The ID was not found in any class.";
        dialogs.messages.clear();
        if (t.rollcard4)
            dialogs.expectMessage("Run-time error");
        click(window, "cmdSearch");
        EXPECT_TRUE(dialogs.done());
        if (t.rollcard4) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].first, "Not a valid number: " + *t.rollcard4 + longRange + goesOn);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        EXPECT_EQ(snapshots::snapshot(window), expected);
    }
}

// Through the real dialogs: an empty box asks, the text is pasted into the real input box, and the
// real message box shows the report in a label that keeps the program's words in their order.
TEST(TypedText, Tabulo1RealInputBoxAndMessageBoxShowWhatWasPasted) {
    rt::Program<Tabulo1> program(tabulo1::form, tabulo1::clicks);
    rt::FormWindow& window = program.window();
    window.show();
    click(window, "cmdGenerate");

    for (const Typed& t : typedTexts) {
        SCOPED_TRACE(t.name);
        window.textBox("txtSearch").setText("");
        const snapshots::Snapshot before = snapshots::snapshot(window);
        QString shown;
        QFont font;
        DialogAnswerer answerer;
        answerer.then("Missing Data", DialogAnswerer::pressOk());
        answerer.then("Required Value", [&](QWidget* dialog) {
            paste(dialog->findChild<QLineEdit*>(), t.pasted);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        if (t.tabulo1)
            answerer.then("Run-time error", [&](QWidget* dialog) {
                const auto* label = dialog->findChild<QLabel*>("qt_msgbox_label");
                shown = label->text();
                font = label->font();
                DialogAnswerer::pressOk()(dialog);
            });
        click(window, "cmdSearch");
        EXPECT_TRUE(answerer.done());
        EXPECT_TRUE(answerer.unexpected.isEmpty()) << answerer.unexpected.join(", ").toStdString();
        // The input box's text is written into the search box, as the box would hold it pasted.
        EXPECT_EQ(window.textBox("txtSearch").text(), t.held);
        if (t.tabulo1) {
            const std::string report = "Not a valid number: " + *t.tabulo1 + integerRange + goesOn;
            EXPECT_EQ(shown, QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size())));
            expectWordsInOrder(shown, font);
            snapshots::Snapshot expected = before;
            expected.controls["txtSearch"].text = t.held;
            EXPECT_EQ(snapshots::snapshot(window), expected);
        }
        EXPECT_FALSE(window.hasEnded());
    }
}
