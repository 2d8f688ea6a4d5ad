// What the record of the arrays holds after each command of the five programs, through their real
// windows: which cells were read and written, in which order, under which name, and where a command
// stopped. The expected steps are written out here, from the programs' descriptions.
#include "ArrayRecord.h"
#include "Dispatch.h"
#include "NamedArrays.h"
#include "Program.h"
#include "Rollcard1Form.h"
#include "Rollcard3Form.h"
#include "Rollcard4Form.h"
#include "ScriptedDialogs.h"
#include "Tabulo1Form.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Sentences = std::vector<std::string>;

// The record is attached before the program is made, so it knows the arrays the logic declares.
struct Attached {
    // The recorder is one global pointer. Member construction finishes before this body runs, so
    // the pointer refers to a complete record.
    Attached() { rt::attachArrayRecorder(&record); }
    // Clears the global pointer before the record is destroyed, so arrays used by a later test
    // don't report to a dead object.
    ~Attached() { rt::attachArrayRecorder(nullptr); }
    rt::ArrayRecord record;
};

// Fixture shared by the program tests. It relies on member order: the record is attached first,
// then the arrays are collected by name, and the program is built last.
template <class Logic> class Recorded : public ::testing::Test {
protected:
    explicit Recorded(const rt::FormLayout& layout, std::span<const rt::Click<Logic>> clicks)
        : program(layout, clicks) {
        // Runs once the program exists, so the arrays it declared while being built can still be
        // fetched by name afterwards.
        arrays.stop();
        window().setDialogs(&dialogs);
    }
    ~Recorded() override = default;
    rt::FormWindow& window() { return program.window(); }
    void click(std::string_view name) { QTest::mouseClick(window().widget(name), Qt::LeftButton); }
    const rt::ArrayRecord& record() const { return attached.record; }
    // Steps are numbered from 1 and both ends are included. A `to` of 0 means up to the last step,
    // and an empty record gives an empty list because 0 is below `from`.
    Sentences sentences(std::size_t from = 1, std::size_t to = 0) const {
        Sentences out;
        const std::size_t last = to ? to : record().steps().size();
        for (std::size_t p = from; p <= last; ++p)
            out.push_back(record().sentence(p));
        return out;
    }
    // Names come in the record's own order, so a position in this list is also the array number
    // that declaration(), value() and mark() take.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : record().arrays())
            out.push_back(e.name);
        return out;
    }
    // Gives the array number of the first entry with this name, or -1 when there is none.
    int arrayNamed(const std::string& name) const {
        for (std::size_t n = 0; n < record().arrays().size(); ++n)
            if (record().arrays()[n].name == name)
                return static_cast<int>(n);
        return -1;
    }

    Attached attached;
    NamedArrays arrays; // after the record, which it passes everything on to
    rt::Program<Logic> program;
    ScriptedDialogs dialogs;
};

class Tabulo1Record : public Recorded<Tabulo1> {
protected:
    Tabulo1Record() : Recorded(tabulo1::form, tabulo1::clicks) {}
    // Read past the record, so the check itself adds no step.
    std::string org(int i) {
        // Reading a cell through the array would otherwise be recorded and shift the steps the
        // caller is checking. The record must be attached again before returning, or later clicks
        // would leave no steps.
        rt::attachArrayRecorder(nullptr);
        const std::string text = std::to_string(arrays.get<rt::Array<rt::Integer>>("intOrgArr")(i).value());
        rt::attachArrayRecorder(&attached.record);
        return text;
    }
    // The random source is replaced with fixed arguments before the click, as the click draws from
    // it. Returns the fixture so that calls can be chained.
    Tabulo1Record& generated() {
        window().random() = rt::Random(7, [] { return std::uint64_t{0}; });
        click("cmdGenerate");
        return *this;
    }
};

TEST_F(Tabulo1Record, KnowsBothArraysByTheirNamesTypesAndBounds) {
    EXPECT_EQ(names(), (std::vector<std::string>{"intOrgArr", "intDupArr"}));
    EXPECT_EQ(record().declaration(0), "intOrgArr: Integer, indices 1 to 10");
    EXPECT_EQ(record().declaration(1), "intDupArr: Integer, indices 1 to 10");
    // The arguments are array number, offset and number of steps replayed. Offsets count from 0
    // whatever the bounds are, so offset 9 is index 10, here before any step.
    EXPECT_EQ(record().value(1, 9, 0), 0);
}

TEST_F(Tabulo1Record, GenerateWritesEachIndexOnceInOrderThenListsThem) {
    generated();
    const auto& steps = record().steps();
    // Stops the test on a wrong count, since the loop below indexes steps directly.
    ASSERT_EQ(steps.size(), 20u);
    for (int n = 0; n < 20; ++n) {
        const bool writing = n < 10;
        EXPECT_EQ(steps[n].kind, writing ? rt::ArrayRecord::StepKind::Write : rt::ArrayRecord::StepKind::Read)
            << n;
        // The index runs 1 to 10 twice: n = 3 gives "4" among the writes, and n = 13 gives "4"
        // again among the reads.
        EXPECT_EQ(record().index(steps[n].array, steps[n].offset), std::to_string(n % 10 + 1)) << n;
        EXPECT_EQ(steps[n].array, 0) << n;
    }
    // sentence() counts from 1 while steps() counts from 0, so this describes steps()[0].
    EXPECT_EQ(record().sentence(1), "wrote intOrgArr(1): " + org(1));
}

// The click on Duplicate starts the record afresh, so Generate's 20 steps are gone. Index i is
// read at step 2i - 1 and written at step 2i, and ten listing reads follow, making 30.
TEST_F(Tabulo1Record, CopyArrayReadsAndWritesEachIndexOnceInOrder) {
    generated();
    click("cmdDuplicate");
    Sentences expected;
    for (int i = 1; i <= 10; ++i) {
        expected.push_back("read intOrgArr(" + std::to_string(i) + "): " + org(i));
        expected.push_back("wrote intDupArr(" + std::to_string(i) + "): " + org(i));
    }
    for (int i = 1; i <= 10; ++i)
        expected.push_back("read intDupArr(" + std::to_string(i) + "): " + org(i));
    EXPECT_EQ(sentences(), expected);

    // Replayed to its second step, the copy holds one element; every later cell is still zero.
    EXPECT_EQ(record().value(1, 0, 1), 0);
    EXPECT_EQ(std::to_string(record().value(1, 0, 2)), org(1));
    EXPECT_EQ(record().value(1, 1, 2), 0);
    // After two steps, intOrgArr(1) has been read by step 1 and not written, while intDupArr(1)
    // was written by step 2, which makes it the current cell.
    const auto read = record().mark(0, 0, 2);
    EXPECT_EQ(read.reads, std::vector<int>{1});
    EXPECT_FALSE(read.written);
    EXPECT_TRUE(record().mark(1, 0, 2).written);
    EXPECT_TRUE(record().mark(1, 0, 2).current);
    // The numbers in reads count reads, not steps: intOrgArr(10) is read at step 19, but that is
    // the tenth read.
    EXPECT_EQ(record().mark(0, 9, 19).reads, std::vector<int>{10});
}

TEST_F(Tabulo1Record, SearchReadsFromTheLowerBoundUpAndStopsAtTheFirstMatch) {
    generated();
    // The first index whose value no lower index holds: the scan must stop there.
    int first = 1;
    // With values 4, 4, 7, index 2 is passed over because 4 came earlier, and index 3 is chosen.
    // The search starts at 2 because a match at index 1 would not show the scan moving on.
    for (int i = 2; i <= 10 && first == 1; ++i) {
        bool earlier = false;
        for (int k = 1; k < i; ++k)
            earlier = earlier || org(k) == org(i);
        if (!earlier)
            first = i;
    }
    // If all ten values were equal, first would still be 1 and the check below would prove little,
    // so the test stops here.
    ASSERT_GT(first, 1);
    window().textBox("txtSearch").setText(org(first));
    click("cmdSearch");
    Sentences expected;
    // The matching cell is itself read, so the expected reads include index first and end there.
    for (int i = 1; i <= first; ++i)
        expected.push_back("read intOrgArr(" + std::to_string(i) + "): " + org(i));
    EXPECT_EQ(sentences(), expected);

    window().textBox("txtSearch").setText("100");
    click("cmdSearch");
    // With no match the scan reads all ten cells. The count is 10, not more, because this click
    // replaced the steps of the previous search.
    ASSERT_EQ(record().steps().size(), 10u);
    EXPECT_EQ(record().sentence(10), "read intOrgArr(10): " + org(10));
}

TEST_F(Tabulo1Record, TextThatIsNotANumberStopsBeforeAnyRead) {
    generated();
    window().textBox("txtSearch").setText("x");
    // The expected message is set up before the click, because the dialog comes up while the click
    // is being handled.
    dialogs.expectMessage("Run-time error");
    click("cmdSearch");
    ASSERT_EQ(record().steps().size(), 1u);
    EXPECT_EQ(record().steps()[0].kind, rt::ArrayRecord::StepKind::Failed);
    // rfind from position 0 tests only how the sentence begins, leaving the rest of the wording
    // free. The full sentence is printed on failure.
    EXPECT_EQ(record().sentence(1).rfind("stopped: Not a valid number", 0), 0u) << record().sentence(1);
}

// Fixture for the two programs that share the click table template in idlists and differ in their
// form.
template <class Logic> class ViewerRecord : public Recorded<Logic> {
protected:
    ViewerRecord() : Recorded<Logic>(form(), idlists::clicks<Logic>) {}
    // Static because it is called to build the base class, before this object exists. There is no
    // general definition, so another Logic needs its own specialisation, declared before the
    // fixture is first used with it.
    static const rt::FormLayout& form();
};
template <> const rt::FormLayout& ViewerRecord<Rollcard1>::form() {
    return rollcard1::form;
}
template <> const rt::FormLayout& ViewerRecord<Rollcard3>::form() {
    return rollcard3::form;
}

using Rollcard1Record = ViewerRecord<Rollcard1>;
using Rollcard3Record = ViewerRecord<Rollcard3>;

// Kept as text because the tests join the entries into sentences. The order matters: entry k is
// what the program's cell at offset k must receive.
const std::vector<std::string> tableA{"1588897", "8578266", "3692159", "5023360", "6395843",
                                      "1444525", "9652183", "7946162", "9632580", "5236692"};
const std::vector<std::string> tableB{"1239080", "5023360", "8544525", "6395843", "1588897",
                                      "3692159", "7826614", "9652183", "7946162", "9632580"};

TEST_F(Rollcard1Record, DisplayFillsFromTableBThenListsIndicesZeroToNine) {
    click("cmdDisplay");
    Sentences expected;
    for (int k = 0; k < 10; ++k) {
        expected.push_back("read tableB(" + std::to_string(k) + "): " + tableB[k]);
        expected.push_back("wrote lngIDs(" + std::to_string(k) + "): " + tableB[k]);
    }
    for (int k = 0; k < 10; ++k)
        expected.push_back("read lngIDs(" + std::to_string(k) + "): " + tableB[k]);
    EXPECT_EQ(sentences(), expected);
    // After Display the local array is gone and still shown as it was left, beside its table.
    EXPECT_EQ(names(), (std::vector<std::string>{"lngIDs", "tableB"}));
    // Display's array no longer exists at this point, so its bounds and contents come from what
    // the record kept.
    EXPECT_EQ(record().declaration(0), "lngIDs: Long, indices 0 to 9 (local: as its command left it)");
    EXPECT_EQ(record().declaration(1), "tableB: Long, indices 0 to 9, a fixed table");
    EXPECT_EQ(record().value(0, 9, record().steps().size()), 9632580);

    // Every click declares lngIDs again; the record still holds one of each.
    click("cmdDisplay");
    click("cmdDisplay");
    EXPECT_EQ(names(), (std::vector<std::string>{"lngIDs", "tableB"}));
    // Three clicks still leave 30 steps, ten read and write pairs plus ten listing reads, because
    // each click starts the steps again.
    EXPECT_EQ(record().steps().size(), 30u);
}

TEST_F(Rollcard3Record, ModifyIdsReadsAndWritesEachOfMinusFiveToFourThroughTheCallersArray) {
    click("cmdDisplay");
    // Steps 1 to 30 fill and list the array, 31 to 50 are ModifyIds, and 51 to 60 list the changed
    // values.
    ASSERT_EQ(record().steps().size(), 60u);
    Sentences expected;
    for (int i = -5; i <= 4; ++i) {
        const std::string cell = "ids(" + std::to_string(i) + "), that is lngIDs(" + std::to_string(i) + ")";
        // Shifts the index to a table position: -5 becomes 0 and 4 becomes 9.
        const std::string id = tableA[static_cast<std::size_t>(i + 5)];
        expected.push_back("read " + cell + ": " + id);
        // Multiplying by 100 is written as two added zeros, so 1588897 becomes 158889700. Every
        // entry of tableA still fits in a Long after this.
        expected.push_back("wrote " + cell + ": " + id + "00");
    }
    EXPECT_EQ(sentences(31, 50), expected);
    EXPECT_EQ(record().sentence(30), "read lngIDs(4): 5236692");
    EXPECT_EQ(record().sentence(51), "read lngIDs(-5): 158889700");
    EXPECT_EQ(record().declaration(0),
              "lngIDs: Long, indices -5 to 4; also named ids by the procedure it was passed to "
              "(local: as its command left it)");
    // Before the procedure and after it: the caller's own cell changed.
    EXPECT_EQ(record().value(0, 0, 30), 1588897);
    EXPECT_EQ(record().value(0, 0, 50), 158889700);
}

TEST_F(Rollcard3Record, AProductThatDoesNotFitStopsAtTheCellItWasWorkedOutFrom) {
    rt::Array<rt::Long> lngIDs("lngIDs", 1, 3);
    // These writes happen before the command is dispatched, so they are not among the steps
    // expected below.
    lngIDs(1) = 5;
    lngIDs(2) = 30000000;
    dialogs.expectMessage("Run-time error");
    // The procedure is called directly, without a click. Dispatching it starts a new set of steps
    // and turns the error into a message and a final step. 30000000 times 100 is 3000000000, above
    // 2147483647, so index 3 is not reached.
    rt::dispatchCommand([&] { Rollcard3::ModifyIds(lngIDs); }, dialogs);
    EXPECT_EQ(sentences(),
              (Sentences{
                  "read ids(1), that is lngIDs(1): 5",
                  "wrote ids(1), that is lngIDs(1): 500",
                  "read ids(2), that is lngIDs(2): 30000000",
                  "stopped at ids(2), that is lngIDs(2): Overflow: The result of 30000000 \u00d7 100 "
                  "does not fit in a Long (from -2147483648 to 2147483647).",
              }));
    // Offset 1 is index 2, and step 4 is the stop. The array is looked up by name because this
    // test does not fix its number.
    EXPECT_TRUE(record().mark(arrayNamed("lngIDs"), 1, 4).failed);
}

TEST(ArrayRecord, ABoundsErrorRecordsTheIndexItRefused) {
    Attached attached;
    rt::Array<rt::Integer> intOrgArr("intOrgArr", 1, 10);
    rt::Array2D<rt::Long> lngClasses("lngClasses", 1, 5, 1, 7);
    ScriptedDialogs dialogs;
    struct Case {
        std::function<void()> command;
        std::string sentence;
        // The refused indices as they were asked for. j stays 0 for an array with one dimension.
        long long i, j;
    };
    // The cases cover an index above and one below the bounds, then a column and a row too large
    // while the other index is valid, through both reads and writes.
    const std::vector<Case> cases{
        {[&] { intOrgArr(11) = 1; }, "refused intOrgArr(11): outside the bounds; stopped", 11, 0},
        {[&] { (void)rt::Integer(intOrgArr(0)); }, "refused intOrgArr(0): outside the bounds; stopped", 0, 0},
        {[&] { (void)rt::Long(lngClasses(3, 8)); }, "refused lngClasses(3, 8): outside the bounds; stopped",
         3, 8},
        {[&] { lngClasses(6, 1) = 1; }, "refused lngClasses(6, 1): outside the bounds; stopped", 6, 1},
    };
    for (const Case& c : cases) {
        dialogs.expectMessage("Run-time error");
        rt::dispatchCommand(c.command, dialogs);
        // One step per case shows both that the refused access is recorded once and that each
        // dispatch clears the case before it.
        ASSERT_EQ(attached.record.steps().size(), 1u) << c.sentence;
        const auto& step = attached.record.steps()[0];
        EXPECT_EQ(step.kind, rt::ArrayRecord::StepKind::Refused);
        EXPECT_EQ(step.i, c.i);
        EXPECT_EQ(step.j, c.j);
        EXPECT_EQ(attached.record.sentence(1), c.sentence);
        EXPECT_EQ(step.message.rfind("Index out of bounds: Index", 0), 0u) << step.message;
    }
}

TEST(ArrayRecord, NothingIsKeptWhileDetachedOrNotRecording) {
    rt::Array<rt::Integer> before("before", 1, 2); // declared before any recorder
    rt::ArrayRecord record;
    rt::attachArrayRecorder(&record);
    rt::Array<rt::Integer> known("known", 1, 2);
    rt::Array<rt::Integer> unnamed(1, 2);
    // No dispatch is used here, so the start of a command is announced by hand.
    record.commandBegan();
    before(1) = 1;
    unnamed(1) = 1;
    EXPECT_TRUE(record.steps().empty());
    // With recording off the array remains known to the record but its accesses are dropped.
    // Switching it on again resumes with the next access, without adding the missed one.
    record.setRecording(false);
    known(1) = 1;
    EXPECT_TRUE(record.steps().empty());
    record.setRecording(true);
    known(2) = 2;
    EXPECT_EQ(record.steps().size(), 1u);
    rt::attachArrayRecorder(nullptr);
    known(2) = 3;
    EXPECT_EQ(record.steps().size(), 1u);
    // Only the array that was both named and declared while the recorder was attached is listed.
    ASSERT_EQ(record.arrays().size(), 1u);
    EXPECT_EQ(record.arrays()[0].name, "known");
}

class Rollcard4Record : public Recorded<Rollcard4> {
protected:
    Rollcard4Record() : Recorded(rollcard4::form, rollcard4::clicks) {}
};

TEST_F(Rollcard4Record, SearchReadsRowByRowSkippingTheCourseColumn) {
    window().random() = rt::Random(3, [] { return std::uint64_t{0}; });
    click("cmdGenerateRollcards");
    EXPECT_EQ(record().declaration(0), "lngClasses: Long, rows 1 to 5, columns 1 to 7");
    // Detached so that planting the value to search for is not itself recorded. The record is
    // attached again before the click that is under test.
    rt::attachArrayRecorder(nullptr);
    arrays.get<rt::Array2D<rt::Long>>("lngClasses")(3, 5) = 99999999;
    rt::attachArrayRecorder(&attached.record);
    window().textBox("txtSearchID").setText("99999999");
    click("cmdSearch");
    std::vector<std::string> cells;
    for (const auto& step : record().steps())
        cells.push_back(record().index(step.array, step.offset));
    // Rows 1 and 2 give six reads each and row 3 gives four up to the match at column 5, so the
    // match is step 16 and the course number is step 17.
    EXPECT_EQ(cells, (std::vector<std::string>{"1, 2", "1, 3", "1, 4", "1, 5", "1, 6", "1, 7", //
                                               "2, 2", "2, 3", "2, 4", "2, 5", "2, 6", "2, 7", //
                                               "3, 2", "3, 3", "3, 4",
                                               "3, 5", // the match, then its row's course number
                                               "3, 1"}));
    EXPECT_EQ(record().sentence(16), "read lngClasses(3, 5): 99999999");
    EXPECT_EQ(record().sentence(17), "read lngClasses(3, 1): 148");
    for (const auto& step : record().steps())
        EXPECT_EQ(step.kind, rt::ArrayRecord::StepKind::Read);
}

} // namespace
