// The arrays view beside real program windows on the offscreen platform: its tables, their marks,
// stepping by keys, and what a screen reader is told of the tables.
#include "ArrayView.h"
#include "ArraysShown.h"
#include "Program.h"
#include "Rollcard3Form.h"
#include "Rollcard4Form.h"
#include "ScriptedDialogs.h"
#include "Tabulo1Form.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The text of a cell's one header. Some Qt versions hand header cells out unowned; registering each
// puts it in Qt's cache, which deletes it at exit.
QString headerName(const QList<QAccessibleInterface*>& headers) {
    for (QAccessibleInterface* header : headers)
        QAccessible::uniqueId(header);
    return headers.size() == 1 ? headers[0]->text(QAccessible::Name)
                               : QString("(%1 headers)").arg(headers.size());
}

template <class Logic> class Shown {
public:
    Shown(const rt::FormLayout& layout, std::span<const rt::Click<Logic>> clicks)
        : arrays(true), program(layout, clicks) {
        window().setDialogs(&dialogs);
        arrays.open(&window());
        window().show();
        view().show();
        view().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view()));
    }
    rt::FormWindow& window() { return program.window(); }
    rt::ArrayView& view() { return *arrays.view(); }
    void click(std::string_view name) { QTest::mouseClick(window().widget(name), Qt::LeftButton); }
    // As a person would: to the arrays window, then the key.
    void key(Qt::Key k) {
        view().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view(), k,
                        Qt::AltModifier);
    }
    QString cell(int array, int row, int column) { return view().table(array)->item(row, column)->text(); }
    std::string listed(std::string_view list, int row) { return window().listBox(list).item(row); }

    rt::ArraysShown arrays;
    rt::Program<Logic> program;
    ScriptedDialogs dialogs;
};

TEST(ArrayView, Tabulo1SearchStepsThroughItsScanCellByCell) {
    Shown<Tabulo1> t(tabulo1::form, tabulo1::clicks);
    EXPECT_EQ(t.view().windowTitle(), "Tabulo 1: arrays");
    ASSERT_NE(t.view().table(1), nullptr);
    EXPECT_EQ(t.view().table(0)->accessibleName(), "intOrgArr");
    EXPECT_EQ(t.view().table(1)->accessibleName(), "intDupArr");
    EXPECT_EQ(t.cell(1, 9, 0), "0"); // an untouched cell shows its zero

    t.click("cmdGenerate");
    t.click("cmdDuplicate");
    t.window().textBox("txtSearch").setText("100"); // never generated: the scan runs to the end
    t.click("cmdSearch");
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(t.cell(0, row, 0).toStdString(), t.listed("lstOrgArr", row));
        EXPECT_EQ(t.cell(0, row, 1), QString("read %1").arg(row + 1));
        EXPECT_EQ(t.cell(1, row, 1), ""); // Search never touches the copy
    }
    EXPECT_EQ(t.view().sentence().toStdString(),
              "Step 10 of 10: read intOrgArr(10): " + t.listed("lstOrgArr", 9));

    t.key(Qt::Key_F);
    EXPECT_EQ(t.view().sentence(), "Before the last click, which took 10 steps. Next replays it.");
    EXPECT_EQ(t.cell(0, 0, 1), "");
    t.key(Qt::Key_N);
    t.key(Qt::Key_N);
    t.key(Qt::Key_N);
    t.key(Qt::Key_B);
    EXPECT_EQ(t.view().sentence().toStdString(),
              "Step 2 of 10: read intOrgArr(2): " + t.listed("lstOrgArr", 1));
    EXPECT_EQ(t.cell(0, 1, 1), "read 2");
    EXPECT_TRUE(t.view().table(0)->item(1, 1)->font().bold()); // the cell of the current step
    EXPECT_EQ(t.cell(0, 2, 1), "");
    t.key(Qt::Key_L);
    EXPECT_EQ(t.view().position(), 10u);
}

TEST(ArrayView, DuplicateReplaysTheCopyElementByElement) {
    Shown<Tabulo1> t(tabulo1::form, tabulo1::clicks);
    t.click("cmdGenerate");
    t.click("cmdDuplicate");
    t.key(Qt::Key_F);
    EXPECT_EQ(t.cell(1, 0, 0), "0");
    t.key(Qt::Key_N);
    t.key(Qt::Key_N);
    EXPECT_EQ(t.cell(1, 0, 0).toStdString(), t.listed("lstOrgArr", 0));
    EXPECT_EQ(t.cell(1, 0, 1), "wrote");
    EXPECT_EQ(t.cell(0, 0, 1), "read 1");
    EXPECT_EQ(t.cell(1, 1, 0), "0");
    EXPECT_EQ(t.view().sentence().toStdString(),
              "Step 2 of 30: wrote intDupArr(1): " + t.listed("lstOrgArr", 0));
}

TEST(ArrayView, AScreenReaderReadsEachTableWithRowAndColumnHeaders) {
    Shown<Tabulo1> t(tabulo1::form, tabulo1::clicks);
    t.click("cmdGenerate");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t.view().table(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "intOrgArr");
    EXPECT_EQ(table->text(QAccessible::Description), "intOrgArr: Integer, indices 1 to 10");
    QAccessibleTableInterface* grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->columnCount(), 2);
    QAccessibleTableCellInterface* cell = grid->cellAt(2, 1)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(headerName(cell->columnHeaderCells()), "Last click");
    EXPECT_EQ(headerName(cell->rowHeaderCells()), "3");
    // Generate wrote every cell, then read them in order to list them.
    EXPECT_EQ(grid->cellAt(2, 1)->text(QAccessible::Name), "wrote, read 3");
}

TEST(ArrayView, Rollcard4ShowsItsTableAsAGridOfRowsAndColumns) {
    Shown<Rollcard4> t(rollcard4::form, rollcard4::clicks);
    QTableWidget* grid = t.view().table(0);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->verticalHeaderItem(4)->text(), "5");
    EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), "7");
    t.click("cmdGenerateRollcards");
    // Row 3's course number was written, then read for its row line after rows 1 and 2 took seven
    // reads each (the course number and six IDs).
    EXPECT_EQ(t.cell(0, 2, 0), "148\nwrote, read 15");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    auto* c = table->tableInterface()->cellAt(2, 4)->tableCellInterface();
    EXPECT_EQ(headerName(c->rowHeaderCells()), "3");
    EXPECT_EQ(headerName(c->columnHeaderCells()), "5");
}

TEST(ArrayView, Rollcard3ShowsOneArrayUnderTwoNamesBesideItsTable) {
    Shown<Rollcard3> t(rollcard3::form, idlists::clicks<Rollcard3>);
    t.click("cmdDisplay");
    ASSERT_NE(t.view().table(1), nullptr);
    EXPECT_EQ(t.view().table(0)->accessibleName(), "lngIDs");
    EXPECT_EQ(t.view().table(1)->accessibleName(), "tableA");
    EXPECT_EQ(t.view().table(0)->verticalHeaderItem(0)->text(), "-5");
    EXPECT_EQ(t.cell(0, 0, 0), "158889700");
    EXPECT_EQ(t.cell(1, 0, 0), "1588897");
    EXPECT_NE(t.view().table(0)->accessibleDescription().indexOf("also named ids"), -1);
    // Step back to just before ModifyIds wrote the first element: still the caller's old value.
    t.key(Qt::Key_F);
    for (int n = 0; n < 31; ++n)
        t.key(Qt::Key_N);
    EXPECT_EQ(t.view().sentence(), "Step 31 of 60: read ids(-5), that is lngIDs(-5): 1588897");
    EXPECT_EQ(t.cell(0, 0, 0), "1588897");
    t.key(Qt::Key_N);
    EXPECT_EQ(t.cell(0, 0, 0), "158889700");
}

TEST(ArrayView, ClosedItRecordsNothingMoreAndTheProgramGoesOn) {
    Shown<Tabulo1> t(tabulo1::form, tabulo1::clicks);
    t.click("cmdGenerate");
    t.view().close();
    EXPECT_EQ(rt::arrayRecorder(), nullptr);
    t.click("cmdDuplicate");
    EXPECT_EQ(t.listed("lstDupArr", 0), t.listed("lstOrgArr", 0));
    EXPECT_EQ(t.arrays.record()->steps().size(), 20u); // still Generate's
}

TEST(ArrayView, TheOptionIsTakenOutOfTheArguments) {
    char a0[] = "Tabulo1", a1[] = "--arrays", a2[] = "-style", a3[] = "fusion";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    int argc = 4;
    EXPECT_TRUE(rt::takeOption(argc, argv, "--arrays"));
    EXPECT_EQ(argc, 3);
    EXPECT_STREQ(argv[1], "-style");
    EXPECT_EQ(argv[3], nullptr);
    EXPECT_FALSE(rt::takeOption(argc, argv, "--arrays"));
    EXPECT_EQ(argc, 3);
}

} // namespace
