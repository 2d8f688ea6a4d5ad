// Every built program as a desktop program: controls at their layout place at any screen scale with
// text drawn at device resolution, the keyboard path through each window, and what a screen reader
// is told. Driven by the table of built programs, so a new program is tested without new code here.
#include "BuiltPrograms.h"
#include "Contrast.h"
#include "DialogAnswerer.h"
#include "FormWindow.h"
#include "ListBoxWidget.h"
#include "Program.h"
#include "TextBoxWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <span>

namespace {

// ---- the table of programs ----------------------------------------------------------------------

// A running program, whatever its logic class.
class Running {
public:
    // The fixture owns its program through a std::unique_ptr to this base, so the destructor must
    // be virtual for the derived program and its window to be destroyed with it.
    virtual ~Running() = default;
    virtual rt::FormWindow& window() = 0;
};

// Type erasure: the logic class is a template argument here but absent from the base, so one
// fixture type and one vector of cases can serve programs whose logic classes have nothing in
// common.
template <class Logic> class RunningOf : public Running {
public:
    // The span views the click table without owning it, so the table has to stay alive while this
    // object is being built from it. programCase passes tables it holds by reference for the same
    // reason.
    RunningOf(const rt::FormLayout& form, std::span<const rt::Click<Logic>> clicks) : program_(form, clicks) {}
    rt::FormWindow& window() override { return program_.window(); }

private:
    rt::Program<Logic> program_;
};

// Declared but not defined, so a table whose rows are not rt::Click<...> stops at compile time in
// programCase instead of producing a case with the wrong logic class.
template <class Row> struct LogicOf;
// Pattern matching on the row type: for rt::Click<Foo> the compiler deduces Logic as Foo, and
// programCase then needs no explicit template argument.
template <class Logic> struct LogicOf<rt::Click<Logic>> { using type = Logic; };

struct ProgramCase {
    std::string name;
    // Not owned. googletest copies the cases around, and each copy points at the same layout, so
    // the layout must outlive the whole test run.
    const rt::FormLayout* form;
    // A factory, not a running program: cases are made while googletest registers its tests,
    // whereas a window needs a QApplication. Calling it in SetUp also gives each test a new
    // program that no earlier test has clicked.
    std::function<std::unique_ptr<Running>()> start;
};

// The logic class is read off the table itself. Dereferencing std::begin(clicks) gives something
// like const rt::Click<Foo>&; remove_cvref_t strips it to rt::Click<Foo>, the form that the
// LogicOf specialisation matches, and that yields Foo.
template <class Clicks>
ProgramCase programCase(const char* name, const rt::FormLayout& form, const Clicks& clicks) {
    using Logic = typename LogicOf<std::remove_cvref_t<decltype(*std::begin(clicks))>>::type;
    // Both captures are references to the caller's tables, not to locals, so the lambda stays
    // usable after this function returns as long as form and clicks themselves live on. Passing a
    // temporary table would leave it dangling by the time SetUp calls it.
    return {name, &form, [&form, &clicks] {
                return std::make_unique<RunningOf<Logic>>(form, std::span<const rt::Click<Logic>>(clicks));
            }};
}

// TABULO_FOR_EACH_PROGRAM applies the macro to its programs, and each expansion ends in a comma,
// which a braced list allows after its last entry. #Program turns the macro's first argument into
// the case name, and space is the namespace in which form and clicks are looked up. The macro is
// undefined straight after use so that it cannot leak into later code.
std::vector<ProgramCase> builtPrograms() {
    return {
#define TABULO_PROGRAM_CASE(Program, space) programCase(#Program, space::form, space::clicks),
        TABULO_FOR_EACH_PROGRAM(TABULO_PROGRAM_CASE)
#undef TABULO_PROGRAM_CASE
    };
}

// Answers every dialog at once: message boxes are taken as read and input boxes get "0", so any
// command runs to its end.
class AnsweringDialogs : public rt::Dialogs {
public:
    // Returning at once matters as much as recording the title: a modal box would wait for a user
    // and hold up the click that opened it.
    void messageBox(std::string_view, std::string_view title) override { titles.emplace_back(title); }
    std::string inputBox(std::string_view, std::string_view title) override {
        titles.emplace_back(title);
        // A fixed answer keeps runs repeatable. It is the same value that clickEveryCommand types
        // into empty text boxes, so a search gets the same input by either route.
        return "0";
    }
    std::vector<std::string> titles;
};

// Converts a layout row from twips to logical pixels. Each of the four values is divided on its
// own and any remainder is dropped, so a right edge computed from the result can differ from
// dividing left plus width in one go. The geometry test compares for equality, so it expects the
// window to convert in the same way.
QRect layoutRect(const rt::ControlRow& row) {
    return {row.left / rt::twipsPerPixel, row.top / rt::twipsPerPixel, row.width / rt::twipsPerPixel,
            row.height / rt::twipsPerPixel};
}

// The scale the run was started with, read from the environment so that it can be compared with
// what the window reports. An unset or empty variable counts as 1.0, "1.5" gives 1.5, and text
// that does not begin with a number gives 0, because atof reports no errors.
qreal requestedScale() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    return value && *value ? std::atof(value) : 1.0;
}

// True for 1.0 and 2.0, false for 1.5. Since 1.0 passes too, the block test, which needs several
// device pixels per logical pixel, also checks for a scale below 2.
bool isIntegerScale(qreal scale) {
    return scale == std::floor(scale);
}

QRect scaled(const QRect& r, qreal s) {
    return {qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s)};
}

// ---- the fixture --------------------------------------------------------------------------------

class Desktop : public ::testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override {
        // The order matters: the program must exist before window() can be used, and the answering
        // dialogs are in place before the window is shown and before any test clicks, so no
        // command can open a blocking box.
        running_ = GetParam().start();
        window().setDialogs(&dialogs);
        window().show();
        // Grabs and simulated input need a window that is really on screen. A fatal failure here
        // makes googletest skip the test body, so the tests need not check for it again.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    rt::FormWindow& window() { return running_->window(); }
    const rt::FormLayout& form() const { return *GetParam().form; }
    // Looks the widget up by the row's name. The helpers below use the result without a null
    // check, so each layout row is expected to have its widget in the window.
    QWidget* widget(const rt::ControlRow& row) { return window().widget(row.name); }

    // Controls that can take focus now, in tab-index order: no labels, no disabled controls.
    std::vector<QWidget*> focusChain() {
        // The pointers refer to rows inside the form's own control table, which is not changed
        // here, so they stay valid while they are sorted.
        std::vector<const rt::ControlRow*> rows;
        for (const rt::ControlRow& row : form().controls)
            if (row.kind != rt::Kind::Label && widget(row)->isEnabled())
                rows.push_back(&row);
        // A stable sort keeps controls that share a tab index in the order of the layout table,
        // which makes the expected chain the same on each run.
        std::stable_sort(rows.begin(), rows.end(),
                         [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
        std::vector<QWidget*> chain;
        for (const auto* row : rows)
            chain.push_back(widget(*row));
        // The chain is a snapshot of what was enabled at the time of the call. A command may
        // enable or disable controls, so callers ask for it again after clicking instead of
        // keeping an old one.
        return chain;
    }

    // The click that fills a window: its first enabled button in tab order that does not end it.
    void clickFill() {
        // Returning after the first hit is what makes this a single click: later buttons may
        // search or sort data that the first one has to create. "cmdExit" is matched against the
        // widget's object name, not its caption.
        for (QWidget* w : focusChain()) {
            if (qobject_cast<QPushButton*>(w) && w->objectName() != "cmdExit") {
                QTest::mouseClick(w, Qt::LeftButton);
                return;
            }
        }
        // FAIL() records a fatal failure but returns only from this helper. The calling test
        // carries on with an unfilled window, so further failures after this message are likely to
        // follow from it.
        FAIL() << "no button fills " << GetParam().name;
    }

    // After the filling click: a search value typed into each empty text box, then a click on every
    // other enabled button but Exit, so every label that a command sets has been set.
    void clickEveryCommand() {
        // Typing comes before the clicks so that a command reading a text box finds a value there.
        // Boxes that already hold text are left alone, so a second call does not turn "0" into
        // "00".
        for (QWidget* w : focusChain())
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text().isEmpty())
                QTest::keyClicks(edit, "0");
        // The chain is fetched anew after typing, but only once for the whole loop. A button
        // disabled by an earlier click is therefore caught by the isEnabled() check, while one
        // that becomes enabled during the loop is not in the chain and waits for another call. The
        // filling button is in the chain too if it is still enabled, so it gets clicked again.
        for (QWidget* w : focusChain())
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->objectName() != "cmdExit" && b->isEnabled())
                QTest::mouseClick(b, Qt::LeftButton);
    }

    // The window is given this object's address in SetUp. Members are destroyed in reverse order
    // of declaration, so standing before running_ keeps the dialogs alive until the program and
    // its window are gone.
    AnsweringDialogs dialogs;

private:
    std::unique_ptr<Running> running_;
};

// googletest builds test names from this and accepts only letters, digits and underscores, with no
// name twice in a suite. Names made from macro arguments in builtPrograms keep to that as long as
// the program table has no duplicates.
std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    return info.param.name;
}

// Read in failure messages.
void PrintTo(const ProgramCase& program, std::ostream* out) {
    *out << program.name;
}

// ---- screen scale -------------------------------------------------------------------------------

// Where a control's own rendering lies in the window's rendering: the device offset, within one
// device pixel of the exact scaled position, at which every opaque pixel of the control matches.
struct Placement {
    QPoint offset;
    // How many pixels were compared. With 0 here, a mismatched count of 0 proves nothing, so the
    // caller checks both for controls that paint their own ground.
    int opaque = 0;
    int mismatched = 0;
};

// Lays the control's picture over the window's at nine offsets, the exact position and its eight
// neighbours, and returns the one with the fewest differing pixels. Rounding at a fractional scale
// can shift a control by one device pixel, which this absorbs; a larger shift still shows up as
// mismatches.
Placement place(const QImage& window, const QImage& control, QPoint exact) {
    Placement best;
    // Marks that no candidate has been taken yet, so the first one is accepted whatever its count.
    // Starting from 0 would make a candidate with no mismatches fail the "fewer than" comparison.
    best.mismatched = -1;
    // Zero comes first so that the exact position is the first candidate. A later offset has to be
    // strictly better to replace it, so on a tie, such as a control of one flat colour or one with
    // no opaque pixels, the exact position is reported.
    for (int dy : {0, -1, 1})
        for (int dx : {0, -1, 1}) {
            Placement p{exact + QPoint(dx, dy)};
            for (int y = 0; y < control.height(); ++y)
                for (int x = 0; x < control.width(); ++x) {
                    const QRgb own = control.pixel(x, y);
                    // Where the control is not fully opaque, the window shows its own ground or a
                    // blend with it, so the two pictures are bound to differ there without
                    // anything being misplaced.
                    if (qAlpha(own) != 255)
                        continue;
                    ++p.opaque;
                    const QPoint at = p.offset + QPoint(x, y);
                    // valid() is tested first so that pixel() is not asked for a point outside the
                    // picture. A control pixel that falls outside the window counts as a mismatch,
                    // which makes a cut-off control fail.
                    if (!window.valid(at) || window.pixel(at) != own)
                        ++p.mismatched;
                }
            if (best.mismatched < 0 || p.mismatched < best.mismatched)
                best = p;
        }
    return best;
}

TEST_P(Desktop, ControlsStandAtTheirLayoutPlaceScaledAndTheClientAreaKeepsItsSize) {
    const qreal s = window().devicePixelRatioF();
    EXPECT_DOUBLE_EQ(s, requestedScale());
    const QSize client(form().clientWidth / rt::twipsPerPixel, form().clientHeight / rt::twipsPerPixel);
    EXPECT_EQ(window().size(), client) << "logical pixels";

    // Both pictures are converted to the same 32-bit format, since place() compares raw pixel
    // values and relies on the alpha channel to tell opaque pixels apart.
    const QImage whole = window().grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_DOUBLE_EQ(whole.devicePixelRatio(), s);
    // The rectangle starts at the origin, so only its size matters. A client width of 301 logical
    // pixels at scale 1.5 is 451.5 and is expected as 452 device pixels.
    EXPECT_EQ(whole.size(), scaled(QRect(QPoint(), client), s).size()) << "device pixels";

    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        const QRect expected = scaled(layoutRect(row), s);
        EXPECT_EQ(w->geometry(), layoutRect(row)) << "logical pixels";
        // The control is drawn by itself here and then searched for in the window's picture, so
        // the test checks what is really painted and not just what geometry() claims.
        const QImage own = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(own.size(), expected.size()) << "device pixels";
        const Placement found = place(whole, own, expected.topLeft());
        // A label may be all transparent ground with soft-edged text and so have no fully opaque
        // pixel. For the other kinds, at least one is required, or the mismatch check below would
        // pass without comparing anything.
        if (row.kind != rt::Kind::Label) {
            EXPECT_GT(found.opaque, 0);
        }
        EXPECT_EQ(found.mismatched, 0) << "the control's pixels are not in the window's picture";
        // At a whole scale the multiplication gives whole numbers and nothing is rounded, so the
        // position must be exact. At 1.25 or 1.5 the one-pixel play allowed by place() is
        // accepted.
        if (isIntegerScale(s)) {
            EXPECT_EQ(found.offset, expected.topLeft()) << "device position";
        }
        std::cout << "[measured] " << GetParam().name << " " << row.name << " scale " << s << ": layout "
                  << expected.x() << "," << expected.y() << " " << expected.width() << "x"
                  << expected.height() << " device px; drawn at " << found.offset.x() << ","
                  << found.offset.y() << " " << own.width() << "x" << own.height() << "\n";
    }
}

// Counts the s-by-s blocks, aligned to logical pixels, whose device pixels are not all equal. A
// logical-resolution picture scaled up has none; text drawn at device resolution has many.
int finerThanLogical(const QImage& image, const QRect& logical, int s, const std::vector<QRect>& skip = {}) {
    // The areas passed in must lie inside the picture, because the pixels are read without a
    // bounds check. QRect's bottom() and right() are the last row and column inside the rectangle,
    // hence the <= in both loops.
    int blocks = 0;
    for (int ly = logical.top(); ly <= logical.bottom(); ++ly)
        for (int lx = logical.left(); lx <= logical.right(); ++lx) {
            // The skipped rectangles are in logical pixels, like lx and ly. measureText below
            // takes its skip list in device pixels instead, so the two lists cannot be swapped.
            if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(lx, ly); }))
                continue;
            // Each block is compared with its own top left pixel. At s = 2, logical pixel (10, 5)
            // covers device pixels (20, 10), (21, 10), (20, 11) and (21, 11); one that differs
            // from the first makes the block count, and the loops then stop early.
            const QRgb first = image.pixel(lx * s, ly * s);
            bool uniform = true;
            for (int dy = 0; dy < s && uniform; ++dy)
                for (int dx = 0; dx < s && uniform; ++dx)
                    uniform = image.pixel(lx * s + dx, ly * s + dy) == first;
            blocks += uniform ? 0 : 1;
        }
    return blocks;
}

// The height, in device pixels, of the ink in a band of the picture: pixels not of the background.
int inkHeight(const QImage& image, const QRect& device, QRgb background) {
    // -1 stands for no ink found so far. The first row with ink sets top once, and each later row
    // with ink moves bottom down, so gaps inside the text, such as the one under the dot of an i,
    // are part of the height.
    int top = -1, bottom = -1;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) != background) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    // Both rows are included: ink from row 12 to row 20 is 9 pixels high. An area of plain
    // background gives 0, which the caller's comparison with the font's ink then reports.
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_P(Desktop, TextIsDrawnAtDeviceResolutionAfterTheFillingClick) {
    clickFill();
    const qreal s = window().devicePixelRatioF();
    const QImage whole = window().grab().toImage().convertToFormat(QImage::Format_ARGB32);

    // At any scale the glyphs are as tall as the font's own ink at that scale: text is laid out at
    // device resolution, not drawn at logical size.
    const QFontMetricsF metrics(window().font());
    // At most one line is taken from each list, its first, plus the first printed line that is not
    // blank. One line per place is enough, as the ink height depends on the font's resolution and
    // not on how many lines there are.
    std::vector<std::pair<QString, QRect>> samples; // text and its logical band
    // rowRect is relative to the list's viewport, while the picture is of the whole window, so the
    // rectangle is moved by the viewport's place in the window. The trimmed edges keep the list's
    // border and neighbouring rows from being counted as ink.
    for (const rt::ControlRow& row : form().controls)
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(widget(row)); list && list->count() > 0)
            samples.emplace_back(list->line(0), list->rowRect(0)
                                                    .translated(list->viewport()->mapTo(&window(), QPoint()))
                                                    .adjusted(2, 1, -2, -1));
    const auto& lines = window().printedLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) {
            const int h = window().printLineHeight();
            samples.emplace_back(lines[i], QRect(0, static_cast<int>(i) * h, 60, h));
            break;
        }
    for (const auto& [line, band] : samples) {
        // The background is sampled next to the band's bottom right corner, which text is expected
        // not to reach. If ink were there, inkHeight would take the ground for ink and report
        // about the whole band.
        const QRgb background = whole.pixel(scaled(band, s).bottomRight() - QPoint(1, 0));
        const int ink = inkHeight(whole, scaled(band, s), background);
        // The font's metrics are in logical pixels, so they are multiplied by the scale to compare
        // with device pixels. Tabs become spaces because neither has ink, and only the height is
        // used.
        const qreal expected = metrics.tightBoundingRect(QString(line).replace('\t', ' ')).height() * s;
        EXPECT_NEAR(ink, expected, 2.0) << line.toStdString();
        std::cout << "[measured] " << GetParam().name << " \"" << line.toStdString() << "\" scale " << s
                  << ": ink " << ink << " device px high, font ink " << expected << "\n";
    }

    // At scale 1 a block is a single pixel and can never show detail, and at a fractional scale
    // blocks do not line up with device pixels. The ink heights above have been checked by then,
    // so a run at such a scale still tests something before it is marked as skipped.
    if (!isIntegerScale(s) || s < 2)
        GTEST_SKIP() << "block test needs a whole scale of 2 or more; this run is at " << s;

    // Where text is: inside buttons and labels with captions, in list boxes with lines, and in the
    // printed band, away from frames and controls.
    std::vector<std::pair<std::string, QRect>> areas;
    // Collected for all rows, whatever their kind, because printing goes straight on the window
    // behind the controls: their pixels have to be left out of the printed area, or their own text
    // would stand in for the report's.
    std::vector<QRect> controls;
    for (const rt::ControlRow& row : form().controls) {
        QWidget* w = widget(row);
        controls.push_back(w->geometry().adjusted(-1, -1, 1, 1));
        // Trimming four pixels on each side leaves frames and rounded corners out, as their fine
        // lines would show device detail even if the text did not. Labels are measured over their
        // whole geometry instead.
        const QRect inner = w->geometry().adjusted(4, 4, -4, -4);
        if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty())
            areas.emplace_back(row.name, inner);
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            areas.emplace_back(row.name, w->geometry());
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(w); list && list->count() > 0)
            areas.emplace_back(row.name, inner);
    }
    const auto& printed = window().printedLines();
    if (!printed.empty()) {
        // A long report can reach below the window, so the area is cut at the window's height;
        // finerThanLogical would otherwise read outside the picture.
        const int bottom = static_cast<int>(printed.size()) * window().printLineHeight();
        areas.emplace_back("printed report",
                           QRect(0, 0, window().width(), std::min(bottom, window().height())));
    }
    // Without at least one area the loop below would check nothing and the test would pass on an
    // empty window.
    ASSERT_FALSE(areas.empty());
    for (const auto& [name, area] : areas) {
        const bool printedArea = name == "printed report";
        // The cast loses nothing, because fractional scales have left the test above. The control
        // rectangles are skipped just for the printed report; for a control's own area they would
        // exclude all of it.
        const int blocks =
            finerThanLogical(whole, area, static_cast<int>(s), printedArea ? controls : std::vector<QRect>{});
        EXPECT_GE(blocks, 8) << name << ": text looks like a scaled-up logical picture";
        std::cout << "[measured] " << GetParam().name << " " << name << " scale " << s << ": " << blocks
                  << " of " << area.width() * area.height() << " logical pixels show device-pixel detail\n";
    }
}

// ---- the desktop's palette ----------------------------------------------------------------------

QColor expectedColour(rt::Colour colour, const QPalette& palette, QPalette::ColorRole standardRole) {
    // The order of the cases matters: a standard colour has no value of its own and takes the role
    // that fits the kind of control, a system colour is looked up by index in the palette, and
    // what remains is a fixed RGB value that must not change with the palette.
    if (colour.isStandard())
        return palette.color(QPalette::Active, standardRole);
    if (colour.isSystem())
        return rt::systemColour(colour.systemIndex(), palette);
    return QColor(colour.red(), colour.green(), colour.blue());
}

TEST_P(Desktop, SystemColoursFollowTheDesktopPaletteAndExplicitColoursStay) {
    // The palette belongs to the application, so it would carry over into later tests. The checks
    // up to the restoring call are all EXPECT, which do not leave the function, so a failed
    // comparison still reaches that call.
    const QPalette original = QApplication::palette();
    QPalette desktop = original;
    int shade = 0;
    // Each role gets a colour of its own, so a control reading the wrong role shows up. shade runs
    // from 0 to 6, giving (30, 200, 60) for the first role and (210, 80, 210) for the last, within
    // the 0 to 255 range of a channel.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Midlight, QPalette::HighlightedText,
                      QPalette::Button, QPalette::Text, QPalette::WindowText}) {
        desktop.setColor(role, QColor(30 + 30 * shade, 200 - 20 * shade, 60 + 25 * shade));
        ++shade;
    }
    QApplication::setPalette(desktop);
    // Lets pending palette change and paint events be handled before colours are read from the
    // widgets and the window is grabbed.
    QCoreApplication::processEvents();

    const QColor back = expectedColour(form().background, desktop, QPalette::Window);
    EXPECT_EQ(window().palette().color(QPalette::Window), back);
    const QImage whole = window().grab().toImage();
    // The palette entry alone does not prove what is painted, so a real pixel is read as well.
    // This relies on the window's top left corner being free of controls and printed ink.
    EXPECT_EQ(whole.pixelColor(0, 0), back) << "the window is painted in it";
    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        // A list is asked for its colours through its own methods, the other kinds through their
        // palette. Labels match no branch and are not checked here.
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(w)) {
            EXPECT_EQ(list->backColour(), expectedColour(row.colours.back, desktop, QPalette::Base));
            EXPECT_EQ(list->foreColour(), expectedColour(row.colours.fore, desktop, QPalette::Text));
        } else if (row.kind == rt::Kind::TextBox) {
            EXPECT_EQ(w->palette().color(QPalette::Base),
                      expectedColour(row.colours.back, desktop, QPalette::Base));
        } else if (row.kind == rt::Kind::Button) {
            EXPECT_EQ(w->palette().color(QPalette::Button),
                      expectedColour(row.colours.back, desktop, QPalette::Button));
        }
    }
    QApplication::setPalette(original);
}

// ---- readable text in light and dark themes -------------------------------------------------------

// A dark theme's palette: light text on dark grounds, and near-white highlighted text (the colour
// drawn on the selection), as dark GTK and Qt themes give it.
QPalette darkPalette() {
    QPalette p;
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::Window, 0x353535},
        {QPalette::WindowText, 0xeeeeec},
        {QPalette::Base, 0x2d2d2d},
        {QPalette::AlternateBase, 0x323232},
        {QPalette::Text, 0xffffff},
        {QPalette::Button, 0x353535},
        {QPalette::ButtonText, 0xeeeeec},
        {QPalette::BrightText, 0xffffff},
        {QPalette::Light, 0x4a4a4a},
        {QPalette::Midlight, 0x3e3e3e},
        {QPalette::Mid, 0x282828},
        {QPalette::Dark, 0x1e1e1e},
        {QPalette::Shadow, 0x000000},
        {QPalette::Highlight, 0x15539e},
        {QPalette::HighlightedText, 0xffffff},
        {QPalette::PlaceholderText, 0x8b8b8b},
        {QPalette::ToolTipBase, 0x1e1e1e},
        {QPalette::ToolTipText, 0xffffff},
    };
    // Setting a role without a group writes it for active, inactive and disabled alike, so the
    // disabled text colours below must be set afterwards or they would be overwritten. QColor
    // built from a QRgb is opaque, so the table can leave the alpha byte out.
    for (const auto& [role, rgb] : roles)
        p.setColor(role, QColor(rgb));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x919190));
    return p;
}

// Adapts Qt colours to the run time's own contrast function, so the test measures with the same
// formula that the code under test can use.
double contrast(const QColor& a, const QColor& b) {
    return rt::contrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

// What a person sees of a text: the area's most common colour is its ground, and the pixel that
// stands out most from the ground is the text's ink (anti-aliased edges only come nearer).
struct TextOnGround {
    QColor ground, ink;
    // 1 is the contrast of a colour with itself, the lowest possible. It stays in place when
    // nothing can be measured, so an empty area is reported as unreadable and does not pass
    // unnoticed.
    double ratio = 1;
};

// Finds ground and ink by counting colours, without knowing either in advance. With 900 white, 60
// black and 40 grey pixels, the ground is white, and black wins over grey as ink with a ratio of
// 21. Both device and skip are in device pixels.
TextOnGround measureText(const QImage& image, const QRect& device, const std::vector<QRect>& skip = {}) {
    std::map<QRgb, int> counts;
    const auto inArea = [&](int x, int y) {
        return std::none_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(x, y); });
    };
    // Clipping to the picture keeps pixel() in range, so callers may pass areas that stick out,
    // such as a printed report longer than the window.
    const QRect area = device.intersected(image.rect());
    // The alpha byte is forced to full before counting, so pixels of the same colour are counted
    // together whatever alpha the grabbed picture carries.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inArea(x, y))
                ++counts[image.pixel(x, y) | 0xff000000u];
    TextOnGround seen;
    if (counts.empty())
        return seen;
    // The most frequent colour is taken as the ground, which holds as long as text covers less of
    // the area than its background does. On a tie, the first in the map's order, the smallest
    // colour value, is chosen.
    seen.ground = QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                      return a.second < b.second;
                                  })->first);
    // If the area holds a single colour, no ratio exceeds 1 and the ink stays equal to the ground.
    // That is the result for text drawn in its own background colour, and the contrast check then
    // fails on it.
    seen.ink = seen.ground;
    for (const auto& [rgb, n] : counts)
        if (const double r = contrast(QColor::fromRgb(rgb), seen.ground); r > seen.ratio) {
            seen.ratio = r;
            seen.ink = QColor::fromRgb(rgb);
        }
    return seen;
}

// A derived fixture is a suite of its own to googletest, so it does not rerun the tests written
// for Desktop and needs its own instantiation further down.
class DesktopContrast : public Desktop {
protected:
    // Every text now on the window, under each palette: captions of enabled buttons, typed text,
    // labels, list lines (a disabled list too when the layout gives its text a colour) and the
    // printed report.
    void checkEveryText(const std::string& state) {
        const QPalette original = QApplication::palette();
        // The light palette comes from the current style and so may differ between desktops, while
        // the dark one is fixed above. Both are measured within one call, so the program's state
        // is the same for the two.
        const std::pair<const char*, QPalette> palettes[] = {
            {"light", QApplication::style()->standardPalette()}, {"dark", darkPalette()}};
        for (const auto& [paletteName, palette] : palettes) {
            // The palette has to be set, the change events handled and the picture taken in this
            // order; grabbing earlier could catch widgets still in the previous colours.
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            const QImage image = window().grab().toImage();
            const qreal s = image.devicePixelRatio();
            // 21 is the highest contrast there is, black on white, so the first measured text can
            // only lower it or leave it. If nothing was checked, the log shows 21.
            double least = 21;
            const auto check = [&](const std::string& what, const QRect& logical,
                                   const std::vector<QRect>& skip = {}) {
                // Only the measured area is scaled here. The skip list is passed on unchanged, so
                // the caller must hand it over in device pixels, as is done for controls below.
                const TextOnGround seen = measureText(image, scaled(logical, s), skip);
                EXPECT_GE(seen.ratio, rt::minimumTextContrast)
                    << what << " " << state << " in the " << paletteName << " palette: ink "
                    << seen.ink.name().toStdString() << " on " << seen.ground.name().toStdString();
                least = std::min(least, seen.ratio);
            };
            std::vector<QRect> controls;
            for (const rt::ControlRow& row : form().controls) {
                QWidget* w = widget(row);
                // Gathered for each row before the kind is looked at, so controls whose own text
                // is not checked are also kept out of the printed report's measurement. The
                // two-pixel margin covers edges that rounding may shift.
                controls.push_back(scaled(w->geometry().adjusted(-2, -2, 2, 2), s));
                const std::string name(row.name);
                const QRect inside = w->geometry().adjusted(3, 3, -3, -3);
                switch (row.kind) {
                case rt::Kind::Button:
                    // A disabled button is dimmed on purpose and is not held to the contrast
                    // limit.
                    if (w->isEnabled())
                        check(name, inside);
                    break;
                case rt::Kind::TextBox:
                    // An empty box would be a single flat colour, with a ratio of 1, and would
                    // fail although there is nothing to read. The caption and line-count
                    // conditions in the other cases serve the same purpose.
                    if (w->isEnabled() && !window().textBox(row.name).text().empty())
                        check(name, inside);
                    break;
                case rt::Kind::Label:
                    if (!window().label(row.name).caption().empty())
                        check(name, w->geometry());
                    break;
                case rt::Kind::ListBox: {
                    auto* list = static_cast<rt::ListBoxWidget*>(w);
                    if (list->count() > 0 && (w->isEnabled() || !row.colours.fore.isStandard()))
                        check(name,
                              QRect(list->viewport()->mapTo(&window(), QPoint()), list->viewport()->size())
                                  .adjusted(2, 2, -2, -2));
                    break;
                }
                }
            }
            // Comes after the loop because the list of controls to leave out has to be complete.
            // The height may exceed the window's, which measureText handles by clipping.
            if (!window().printedLines().empty()) {
                const int height =
                    window().printLineHeight() * static_cast<int>(window().printedLines().size());
                check("the printed report", QRect(0, 0, window().width(), height), controls);
            }
            std::cout << "[measured] " << GetParam().name << " " << state << ", " << paletteName
                      << " palette: least text contrast " << least << ":1\n";
        }
        // The events are handled once more so that the window is back in its original colours
        // before the test goes on to click.
        QApplication::setPalette(original);
        QCoreApplication::processEvents();
    }
};

TEST_P(DesktopContrast, EveryTextStandsOutFromItsGroundInLightAndDarkPalettesAfterEveryCommand) {
    // Measured before any click, because captions and texts present at the start may be replaced
    // by the commands that follow.
    checkEveryText("at start");
    clickFill();
    checkEveryText("after the first command");
    // Twice: a command of the first round may enable a text box or a button only for the second.
    clickEveryCommand();
    checkEveryText("after every command");
    clickEveryCommand();
    checkEveryText("after every command, again");
}

// ---- keyboard -----------------------------------------------------------------------------------

class DesktopKeyboard : public Desktop {
protected:
    void SetUp() override {
        // The base SetUp creates and shows the window and must come first. Exposure is not enough
        // for the keyboard tests: without an active window there is no focus widget, and the key
        // helpers send their keys to whatever focus() returns.
        Desktop::SetUp();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    QWidget* focus() { return QApplication::focusWidget(); }
    std::vector<QWidget*> walk(Qt::Key key, std::size_t steps) {
        std::vector<QWidget*> seen;
        for (std::size_t i = 0; i < steps; ++i) {
            // focus() is asked again at each step, since the previous key has moved it. The
            // control reached is recorded after the key, so the starting control is not the first
            // entry unless focus fails to move.
            QTest::keyClick(focus(), key);
            seen.push_back(focus());
        }
        return seen;
    }
    // The tab order is compared by name and not by pointer, so a failed comparison prints readable
    // lists. A missing focus becomes "(none)" instead of a null dereference.
    static std::vector<std::string> names(const std::vector<QWidget*>& widgets) {
        std::vector<std::string> out;
        for (QWidget* w : widgets)
            out.push_back(w ? w->objectName().toStdString() : "(none)");
        return out;
    }
    // Tab and Shift+Tab from the focused control go round the chain in tab-index order and back.
    void expectTabOrder() {
        const std::vector<QWidget*> chain = focusChain();
        ASSERT_FALSE(chain.empty());
        // The walk starts wherever focus happens to be, so the expected order is worked out
        // relative to that place. After a click the focus may well be in the middle of the chain.
        const auto at = std::find(chain.begin(), chain.end(), focus());
        ASSERT_NE(at, chain.end()) << "focus is on " << names({focus()}).front();
        std::vector<QWidget*> forward, backward;
        const std::size_t start = static_cast<std::size_t>(at - chain.begin());
        // With 4 controls and start 1, forward is 2, 3, 0, 1 and backward is 0, 3, 2, 1. Both end
        // on the starting control. Adding twice the chain's size keeps the unsigned subtraction
        // from going below zero before the remainder is taken.
        for (std::size_t i = 1; i <= chain.size(); ++i) {
            forward.push_back(chain[(start + i) % chain.size()]);
            backward.push_back(chain[(start + chain.size() * 2 - i) % chain.size()]);
        }
        std::cout << "[measured] " << GetParam().name << " tab order:";
        for (const std::string& name : names(chain))
            std::cout << " " << name;
        std::cout << "\n";
        // As many steps as there are controls bring focus back to where it began, which is the
        // start that the backward walk on the next line assumes. If the forward walk fails, the
        // backward result is likely to be off as well.
        EXPECT_EQ(names(walk(Qt::Key_Tab, chain.size())), names(forward));
        EXPECT_EQ(names(walk(Qt::Key_Backtab, chain.size())), names(backward));
    }
};

TEST_P(DesktopKeyboard, FocusStartsOnTheFirstControlByTabIndexAndTabGoesRoundInOrder) {
    // Guards the call to front() that follows, which is undefined on an empty vector.
    ASSERT_FALSE(focusChain().empty());
    EXPECT_EQ(names({focus()}), names({focusChain().front()}));
    expectTabOrder();
    // The filling click may enable controls that were left out at the start. expectTabOrder builds
    // its chain anew, so the second round covers the longer path.
    clickFill();
    expectTabOrder();
}

TEST_P(DesktopKeyboard, SpaceActivatesTheFocusedButton) {
    clickFill();
    // Gathered once, after the filling click, so buttons that are enabled only by a later command
    // are not part of this test.
    std::vector<QPushButton*> buttons;
    for (QWidget* w : focusChain())
        if (auto* b = qobject_cast<QPushButton*>(w))
            buttons.push_back(b);
    // Exit last: it ends the program.
    std::stable_partition(buttons.begin(), buttons.end(),
                          [](QPushButton* b) { return b->objectName() != "cmdExit"; });
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // An earlier button's command may have disabled this one since the list was made; Tab
        // would then pass over it and the assertion below would fail for no good reason.
        if (!button->isEnabled())
            continue;
        // The number of steps is limited to the length of the chain, so a button that Tab cannot
        // reach leads to the assertion below and not to an endless loop.
        for (std::size_t i = 0; i < focusChain().size() && focus() != button; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), button) << "Tab never reached it";
        // Created after the button has been reached, so it counts just the click caused by Space.
        // Exactly one is expected: a second would mean the command ran twice.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(focus(), Qt::Key_Space);
        EXPECT_EQ(clicked.count(), 1);
    }
    // Holds because the buttons were partitioned with cmdExit at the end: had it been pressed
    // earlier, the remaining buttons would have been tried on an ended program.
    EXPECT_TRUE(window().hasEnded()) << "Space on Exit ends the program";
}

// The run time's real dialogs, as every program shows them: Enter takes the focused default, Escape
// dismisses; typing goes straight into the input box.
TEST(DesktopDialogs, MessageAndInputBoxesTakeEnterAndEscape) {
    QWidget parent;
    parent.show();
    const auto key = [](Qt::Key k, QString typed = {}) {
        // The handler runs later, when a dialog opens, by which time the arguments of this call
        // are gone, so both are captured by value.
        return [k, typed](QWidget* dialog) {
            // A newly opened dialog gets its focus widget once it is active, so the wait has to
            // come before focusWidget() is read.
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            // A screen reader announces the dialog by its title, and the input by its prompt.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
            EXPECT_EQ(iface->text(QAccessible::Name), dialog->windowTitle());
            // One handler serves both kinds of dialog. A focused line edit marks an input box,
            // which should have the role of a plain dialog; otherwise it is a message box,
            // announced as an alert.
            EXPECT_EQ(iface->role(),
                      qobject_cast<QLineEdit*>(focused) ? QAccessible::Dialog : QAccessible::AlertMessage);
            if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
                EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name),
                          "Enter a Search value");
                QTest::keyClicks(edit, typed);
            } else {
                // The button's text may carry an ampersand for its shortcut key, so "&OK" and "OK"
                // are treated alike.
                EXPECT_EQ(qobject_cast<QPushButton*>(focused)->text().remove('&'), "OK");
            }
            QTest::keyClick(focused, k);
        };
    };
    // Return is the key on the main block and Enter the one on the keypad; Qt reports them as
    // different keys, so both are tried.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        rt::FormWindow window(rt::FormLayout{.name = "frmDialogs",
                                           .caption = "Dialogs",
                                           .background = rt::Colour::standard(),
                                           .clientWidth = 1500,
                                           .clientHeight = 1500,
                                           .controls = {}});
        window.show();
        DialogAnswerer answerer;
        // The answers are queued before the boxes are opened, because the calls below do not
        // return until their dialog is closed. No setDialogs call is made on this window, so its
        // own dialogs are the ones shown.
        answerer.then("Missing Data", key(k));
        answerer.then("Required Value", key(k, "42"));
        window.dialogs().messageBox("Must enter a value to search", "Missing Data");
        // The handler types 42 whichever key follows, so the result depends on the closing key
        // alone: Return and Enter hand the typed text over, Escape does not.
        EXPECT_EQ(window.dialogs().inputBox("Enter a Search value", "Required Value"),
                  k == Qt::Key_Escape ? "" : "42");
        // Checks that both queued answers were used. A dialog that never appeared would otherwise
        // go unnoticed, as would one with an unexpected title.
        EXPECT_TRUE(answerer.done());
        EXPECT_TRUE(answerer.unexpected.isEmpty());
    }
}

// ---- screen readers -----------------------------------------------------------------------------

QAccessible::Role roleOf(rt::Kind kind) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. The return after the switch covers values outside the enumeration.
    switch (kind) {
    case rt::Kind::Button:
        return QAccessible::Button;
    case rt::Kind::ListBox:
        return QAccessible::List;
    case rt::Kind::TextBox:
        return QAccessible::EditableText;
    case rt::Kind::Label:
        return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

QString text(QAccessibleInterface* iface, QAccessible::Text t = QAccessible::Name) {
    return iface->text(t);
}

TEST_P(Desktop, EveryControlHasAPlainNameTheRightRoleAndItsState) {
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
    ASSERT_NE(windowIface, nullptr);
    EXPECT_EQ(windowIface->role(), QAccessible::Window);
    EXPECT_EQ(text(windowIface).toStdString(), form().caption);

    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget(row));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), roleOf(row.kind));
        // Qt keeps one interface object per widget, so comparing pointers is enough to check the
        // parent. The next check looks at the same link from the other side, since a reader may
        // walk the tree in either direction.
        EXPECT_EQ(iface->parent(), windowIface);
        EXPECT_GE(windowIface->indexOfChild(iface), 0);
        const std::string name = text(iface).toStdString();
        if (row.kind == rt::Kind::Button || row.kind == rt::Kind::Label) {
            EXPECT_EQ(name, row.caption) << "a caption is what a screen reader reads";
        } else {
            // Checked apart from the comparison below, because a row without a name and a widget
            // without a name would agree with each other and pass.
            EXPECT_FALSE(row.accessibleName.empty()) << "a list or text box needs a name of its own";
            EXPECT_EQ(name, row.accessibleName);
        }
        const QAccessible::State state = iface->state();
        // The states are one-bit fields, so they are turned into bool before being compared with
        // one.
        EXPECT_EQ(bool(state.disabled), !row.enabledAtStart);
        if (row.kind != rt::Kind::Label && row.enabledAtStart) {
            EXPECT_TRUE(state.focusable);
        }
        // Compared for each control and not just for the first, so the test also fails if a second
        // control claims the focus.
        EXPECT_EQ(bool(state.focused), widget(row) == focusChain().front());
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The object attributes a reader takes a list's size and a line's place from, by name.
QHash<QString, QString> customAttributes(QAccessibleInterface* iface) {
    // An interface without attributes gives an empty hash. Looking up a name in it yields an empty
    // string, which equals no number, so the callers' comparisons fail without a crash.
    QAccessibleAttributesInterface* attributes = iface->attributesInterface();
    if (!attributes)
        return {};
    return attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
}
#endif

TEST_P(Desktop, ListLinesLabelTextsAndStatesAreReadableAfterEveryClick) {
    clickFill();
    clickEveryCommand();

    int lines = 0;
    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        EXPECT_EQ(bool(iface->state().disabled), !w->isEnabled());
        if (row.kind == rt::Kind::Label) {
            EXPECT_EQ(text(iface).toStdString(), window().label(row.name).caption());
        }
        if (row.kind == rt::Kind::TextBox) {
            EXPECT_EQ(text(iface, QAccessible::Value).toStdString(), window().textBox(row.name).text());
        }
        if (row.kind != rt::Kind::ListBox)
            continue;
        rt::ListBox& list = window().listBox(row.name);
        // Fatal on a mismatch, as the loop below asks for one child per line and would otherwise
        // run into missing ones.
        ASSERT_EQ(iface->childCount(), list.count());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Lines scrolled out of view count too, as readers that count only the lines shown are told.
        EXPECT_EQ(customAttributes(iface).value(QStringLiteral("setsize")), QString::number(list.count()));
#endif
        for (int i = 0; i < list.count(); ++i) {
            QAccessibleInterface* line = iface->child(i);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->role(), QAccessible::ListItem);
            EXPECT_EQ(text(line).toStdString(), list.item(i));
            EXPECT_EQ(line->parent(), iface);
            EXPECT_EQ(iface->indexOfChild(line), i);
            EXPECT_EQ(bool(line->state().disabled), !w->isEnabled());
            // The commands were run by clicking buttons, which makes no line current, so none may
            // be reported as selected.
            EXPECT_FALSE(line->state().selected);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            const QHash<QString, QString> place = customAttributes(line);
            // Positions are told counting from 1, while child indexes count from 0: the line at
            // index 0 has position 1.
            EXPECT_EQ(place.value(QStringLiteral("posinset")), QString::number(i + 1));
            EXPECT_EQ(place.value(QStringLiteral("setsize")), QString::number(list.count()));
#endif
        }
        lines += list.count();
    }
    // What is printed on the window is read as the window's last child, a table: a row for each line
    // that says something (no empty lines, no rules of underscores), a cell for each TAB-separated field.
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
    QAccessibleInterface* printed = windowIface->child(windowIface->childCount() - 1);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->role(), QAccessible::Table);
    EXPECT_EQ(text(printed), "Printed report");
    EXPECT_EQ(printed->parent(), windowIface);
    EXPECT_EQ(windowIface->indexOfChild(printed), windowIface->childCount() - 1);
    QAccessibleTableInterface* table = printed->tableInterface();
    ASSERT_NE(table, nullptr);
    // The expected table is rebuilt from the printed text. A line of nothing but underscores has
    // as many underscores as characters and is dropped, and "a\t\tb" gives two fields, since the
    // empty part between the tabs is skipped.
    std::vector<QStringList> rows;
    for (const QString& line : window().printedLines())
        if (!line.trimmed().isEmpty() && line.count(QLatin1Char('_')) != line.size())
            rows.push_back(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        SCOPED_TRACE("printed row " + std::to_string(r));
        // The table has one column count, yet it is compared with the fields of each row, so a
        // report passes only if its rows all have the same number of fields.
        ASSERT_EQ(table->columnCount(), rows[r].size());
        // Starts anew for each row. A cell must begin to the right of the one before it, so fields
        // drawn on top of each other or out of order are caught.
        int left = -1;
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(text(cell), rows[r][c]);
            EXPECT_EQ(cell->parent(), printed);
            // Cells are numbered row by row: in a table of 3 columns, the cell in row 2, column 1
            // is child 2 * 3 + 1 = 7.
            EXPECT_EQ(printed->indexOfChild(cell), r * table->columnCount() + c);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), r);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c);
            // Where the field is drawn: left to right on its line, inside the window.
            const QRect rect = cell->rect();
            EXPECT_GT(rect.left(), left);
            left = rect.left();
            EXPECT_TRUE(windowIface->rect().contains(rect)) << "cell " << c;
            EXPECT_EQ(rect.top(), table->cellAt(r, 0)->rect().top());
        }
    }
    // Before the table, the window's notification of what a command did.
    QAccessibleInterface* announcer = windowIface->child(windowIface->childCount() - 2);
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->role(), QAccessible::Notification);
    EXPECT_EQ(windowIface->indexOfChild(announcer), windowIface->childCount() - 2);
    // A program that prints may leave its lists empty, so a line in some list is required only
    // when nothing is printed. Otherwise the loops above could have passed without reading any
    // output.
    if (window().printedLines().empty()) {
        EXPECT_GT(lines, 0) << "the filling click shows its outcome in a list";
    }
}

// Tests are tied to the fixture class they were written for, so each fixture is instantiated
// separately with the full table of programs. builtPrograms() creates no window, which keeps
// calling it several times cheap.
INSTANTIATE_TEST_SUITE_P(Programs, Desktop, ::testing::ValuesIn(builtPrograms()), caseName);
INSTANTIATE_TEST_SUITE_P(Programs, DesktopContrast, ::testing::ValuesIn(builtPrograms()), caseName);
INSTANTIATE_TEST_SUITE_P(Programs, DesktopKeyboard, ::testing::ValuesIn(builtPrograms()), caseName);

TEST(ListBoxAccessibility, TheCurrentLineIsSelectedAndFocusedAndClearedLinesAreGone) {
    rt::ListBoxWidget list;
    list.setAccessibleName("Values");
    for (const char* line : {"10", "20", "30"})
        list.addLine(line);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    ASSERT_EQ(iface->childCount(), 3);
    // Having the focus does not make a line current: until a key is pressed, the list itself is
    // what is focused.
    EXPECT_EQ(iface->focusChild(), nullptr);

    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QAccessibleInterface* second = iface->child(1);
    EXPECT_TRUE(second->state().selected);
    EXPECT_TRUE(second->state().focused);
    EXPECT_FALSE(iface->child(0)->state().selected);
    EXPECT_EQ(iface->focusChild(), second);
    EXPECT_EQ(text(iface, QAccessible::Value), "20");
    // Both rect() and childAt() work in screen coordinates, so the centre of the line can be
    // passed straight back to find it.
    EXPECT_EQ(iface->childAt(second->rect().center().x(), second->rect().center().y()), second);

    // The id is taken while the line still exists. After clear() the pointer may be dangling and
    // must not be used, but looking up an id that is gone simply gives null.
    const QAccessible::Id id = QAccessible::uniqueId(second);
    list.clear();
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "a cleared line is not read out again";
    list.addLine("40");
    EXPECT_EQ(text(iface->child(0)), "40");
}

// Reviewed line by line, a line's text names its list first, so lists side by side can be told
// apart; its name stays the line, and the list's name is drawn nowhere, so it stands just left of it.
TEST(ListBoxAccessibility, ALineReadAsTextNamesItsList) {
    rt::ListBoxWidget list;
    list.setAccessibleName("Original array values");
    list.resize(120, 200);
    // One line for each case: plain text, an empty line, and fields parted by tabs.
    for (const char* line : {"72", "", "1\t\t9632580"})
        list.addLine(line);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    QAccessibleInterface* line = iface->child(0);
    EXPECT_EQ(text(line), "72");
    QAccessibleTextInterface* reading = line->textInterface();
    ASSERT_NE(reading, nullptr);
    const QString said = "Original array values: 72";
    ASSERT_EQ(reading->characterCount(), said.size());
    EXPECT_EQ(reading->text(0, reading->characterCount()), said);
    int start = -1, end = -1;
    // Asked at offset 3, inside the list's name, the run must still span the whole text of 25
    // characters, from the name through to the end of the line's own text.
    reading->attributes(3, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, said.size());
    const QRect row = line->rect();
    // The last two characters are the drawn ones: in a text of 25 characters, 7 is at index 23 and
    // 2 at index 24. What stands before them is the list's name and the separator.
    const QRect seven = reading->characterRect(said.size() - 2);
    const QRect two = reading->characterRect(said.size() - 1);
    EXPECT_TRUE(row.contains(seven)) << "the drawn characters are where they are painted";
    EXPECT_LT(seven.left(), two.left());
    EXPECT_LT(reading->characterRect(0).left(), seven.left());
    EXPECT_EQ(reading->characterRect(0).top(), row.top());
    EXPECT_EQ(iface->child(1)->textInterface()->characterCount(), 0) << "an empty line shows no text";
    // A TAB is a gap to the next stop, as painted.
    QAccessibleTextInterface* tabbed = iface->child(2)->textInterface();
    // The last field has 7 digits, so this is the index of its first digit, 9. Two tabs stand
    // before it, which puts the 1 of the first field at digits - 3. The distance between the two
    // must be at least one tab stop, less a pixel for rounding.
    const int digits = tabbed->characterCount() - 7;
    EXPECT_GE(tabbed->characterRect(digits).left() - tabbed->characterRect(digits - 3).left(),
              static_cast<int>(list.tabStopDistance()) - 1);
}

TEST(ListBoxAccessibility, AQuarterMillionLinesAreServedOnDemand) {
    rt::ListBoxWidget list;
    for (int i = 0; i < 250000; ++i)
        list.addLine(QString::number(i));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    // The count has to come from the list without making an interface for each line. The checks
    // then jump to the last line and back to the first, so nothing may depend on lines being asked
    // for in order.
    ASSERT_EQ(iface->childCount(), 250000);
    EXPECT_EQ(text(iface->child(249999)), "249999");
    EXPECT_EQ(text(iface->child(0)), "0");
    // The first index past the end, 250000, gives null and not a line with no text.
    EXPECT_EQ(iface->child(250000), nullptr);
    EXPECT_TRUE(iface->child(249999)->state().offscreen);
}

// A reader that builds the text from attribute runs gets it all: one run spans the whole text.
TEST(TextBoxAccessibility, TheWholeTextIsReadBackAndItsSelection) {
    for (const QString& typed : {QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        rt::TextBoxWidget edit(typed);
        edit.setAccessibleName("Search value");
        edit.selectAll();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        ASSERT_EQ(iface->role(), QAccessible::EditableText);
        // This local hides the helper function of the same name, so from here on the name and
        // value are read through iface->text().
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(iface->editableTextInterface(), nullptr);
        EXPECT_EQ(iface->text(QAccessible::Value), typed);
        EXPECT_EQ(text->characterCount(), typed.size());
        EXPECT_EQ(text->text(0, text->characterCount()), typed);
        int start = -1, end = -1;
        // Each offset is tried, because a reader may ask from wherever its cursor stands and must
        // get the same run, from 0 to the length of the text.
        for (int offset = 0; offset < typed.size(); ++offset) {
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, typed.size());
        }
        ASSERT_EQ(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        // The selection is checked by reading back the text between its ends, which also proves
        // that the end offset is one past the last character.
        EXPECT_EQ(text->text(start, end), typed) << "what is said to be selected";
        EXPECT_TRUE(iface->state().editable);
    }
}

// ---- what assistive tools are told (needs an accessibility bus) ----------------------------------

struct Heard {
    QAccessible::Event type;
    QObject* object;
    // Parts of the window that are not widgets, such as the printed table, are recognised by this
    // id, whereas controls are matched by object.
    QAccessible::Id id;
    int child;
    // Stay at -1 for events that are not table changes, so they cannot be mistaken for row 0.
    int firstRow = -1, lastRow = -1;
    QAccessibleTableModelChangeEvent::ModelChangeType change{};
    bool announcement = false;
};
// Qt takes the update handler as a plain function pointer, which cannot carry a fixture along, so
// the record is shared at file level and SetUp empties it for each test.
std::vector<Heard> heard;

void listen(QAccessibleEvent* event) {
    // The needed values are copied out because the event belongs to its sender and may be gone
    // once the handler returns.
    Heard h{event->type(), event->object(), QAccessible::uniqueId(event->accessibleInterface()),
            event->child()};
    if (event->type() == QAccessible::TableModelChanged) {
        // The type test above is what makes this cast valid: events of type TableModelChanged are
        // of this class.
        auto* table = static_cast<QAccessibleTableModelChangeEvent*>(event);
        h.firstRow = table->firstRow();
        h.lastRow = table->lastRow();
        h.change = table->modelChangeType();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    h.announcement = dynamic_cast<QAccessibleAnnouncementEvent*>(event) != nullptr;
#endif
    heard.push_back(h);
}

class AccessibilityEvents : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        QElapsedTimer waited;
        waited.start();
        // Accessibility comes up on its own schedule once the bus answers. qWait keeps the event
        // loop running, which a plain sleep would not, and the loop gives up after 10 seconds.
        while (!QAccessible::isActive() && waited.elapsed() < 10000)
            QTest::qWait(20);
        if (!QAccessible::isActive()) {
            // On a machine that is meant to have the bus, setting this variable turns a missing
            // one into a failure; elsewhere the test is skipped, so it cannot be lost silently
            // where it counts.
            if (std::getenv("TABULO_EXPECT_ACCESSIBILITY"))
                FAIL() << "the accessibility bridge did not come up";
            GTEST_SKIP() << "no accessibility bus here";
        }
        // The record is emptied before the handler goes in, so events from earlier tests are
        // dropped and a test starts from an empty list.
        heard.clear();
        previous_ = QAccessible::installUpdateHandler(listen);
    }
    // Runs after a skipped SetUp as well; previous_ is then still null, which means no handler.
    // Putting the old one back keeps listen from recording events of later tests.
    void TearDown() override { QAccessible::installUpdateHandler(previous_); }

    int count(QAccessible::Event type, QObject* object) {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
            return h.type == type && h.object == object;
        }));
    }

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_P(AccessibilityEvents, NewLinesAndChangedLabelsAreAnnounced) {
    std::map<std::string, std::string> captions;
    const auto snapshot = [&] {
        for (const rt::ControlRow& row : form().controls)
            if (row.kind == rt::Kind::Label)
                captions[std::string(row.name)] = window().label(row.name).caption();
    };
    // Taken before the first click, so the comparison at the end shows which labels the commands
    // changed. A label that changes and then returns to its first caption is not counted as
    // changed.
    snapshot();
    clickFill();
    clickEveryCommand();

    // Counts the places where an announcement was required, so the test cannot pass just because
    // the clicks had no effect.
    int checked = 0;
    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        if (row.kind == rt::Kind::ListBox && window().listBox(row.name).count() > 0) {
            ++checked;
            const int inserted =
                static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
                    return h.object == w && h.type == QAccessible::TableModelChanged &&
                           h.change == QAccessibleTableModelChangeEvent::RowsInserted;
                }));
            // Counts events, not rows, so at least one insertion per line now in the list is
            // expected. More are allowed, since a command may clear a list and fill it again.
            EXPECT_GE(inserted, window().listBox(row.name).count());
        }
        if (row.kind == rt::Kind::Label &&
            window().label(row.name).caption() != captions[std::string(row.name)]) {
            ++checked;
            EXPECT_GE(count(QAccessible::NameChanged, w), 1) << "a changed result is announced";
        }
    }
    if (!window().printedLines().empty()) {
        ++checked;
        QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
        // The printed table is the window's last child, as the reading test above checks, and it
        // is matched by id because it is not one of the controls.
        const QAccessible::Id printed =
            QAccessible::uniqueId(windowIface->child(windowIface->childCount() - 1));
        EXPECT_GE(std::count_if(heard.begin(), heard.end(),
                                [&](const Heard& h) {
                                    return h.type == QAccessible::TableModelChanged && h.id == printed;
                                }),
                  1)
            << "new printing is announced";
    }
    // Every command's outcome is said without moving focus: the notification shows each time.
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const auto announced = [&](const Heard& h) { return h.announcement; };
#else
    const QAccessible::Id announcer =
        QAccessible::uniqueId(windowIface->child(windowIface->childCount() - 2));
    // Before Qt 6.8 there is no announcement event to look for, so the notification's own
    // appearance, an ObjectShow with its id, stands for the message.
    const auto announced = [&](const Heard& h) {
        return h.type == QAccessible::ObjectShow && h.id == announcer;
    };
#endif
    // Two are needed because one could come from the filling click alone; the second shows that a
    // later command is announced too.
    EXPECT_GE(std::count_if(heard.begin(), heard.end(), announced), 2)
        << "the filling click and the next are said";
    EXPECT_FALSE(windowIface->child(windowIface->childCount() - 2)->text(QAccessible::Name).isEmpty());
    EXPECT_GT(checked, 0) << "the clicks changed no list and no label";
    std::cout << "[measured] " << GetParam().name << ": " << heard.size() << " accessibility events, "
              << checked << " controls checked\n";
}

// Entering a text box, its focus is told before anything about its caret or selection: a reader
// taking the caret for the focus would otherwise say nothing.
TEST_P(AccessibilityEvents, ATextBoxTellsItsFocusBeforeItsCaret) {
    clickFill();
    // The fixture's SetUp waits only until the window is exposed, but hasFocus() and focus events
    // depend on the window being active.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const rt::ControlRow& row : form().controls) {
        if (row.kind != rt::Kind::TextBox || !widget(row)->isEnabled())
            continue;
        SCOPED_TRACE(std::string(row.name));
        auto* edit = qobject_cast<QLineEdit*>(widget(row));
        // The text is set before the record is cleared, so events caused by the change of text do
        // not count as the first ones on entering.
        edit->setText("42");
        // Focus is first moved off the box, since giving it to a widget that already has it would
        // send no focus event. Clearing the record comes after this step and directly before the
        // one under test.
        window().setFocus(Qt::OtherFocusReason);
        heard.clear();
        // The reason matters: a line edit selects its text when entered by Tab, and that selection
        // is what could send caret or selection events ahead of the focus event.
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        const auto first =
            std::find_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.object == edit; });
        // Fatal, because the next check reads through the iterator, which must not be done at the
        // end of the list.
        ASSERT_NE(first, heard.end());
        EXPECT_EQ(first->type, QAccessible::Focus);
        EXPECT_EQ(edit->selectedText(), "42") << "the box still selects its text on entering";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, AccessibilityEvents, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
