// What assistive tools are told as commands run (needs an accessibility bus, so on Xvfb).
#include "DesktopFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {

using namespace desktop;

// Records the accessibility events Qt raises while a program's window is clicked and typed into,
// and checks what a screen reader would be told. SetUp waits for the accessibility bridge, empties
// the shared record and installs a handler that appends to it; the tests then act and search that
// record by event type, object or interface id. Sentences for the user are counted with told() and
// read from the announcer. News is told after a pause, so tests take the count first, act, wait
// for it to grow and only then read the sentence.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Id id;
    int child;
    int firstRow = -1, lastRow = -1;
    QAccessibleTableModelChangeEvent::ModelChangeType change{};
    bool announcement = false;
};
// Global because the update handler is a plain function pointer and cannot carry state. It
// outlives a test, so SetUp empties it.
std::vector<Heard> heard;

// Stands in for Qt's delivery of updates while installed. The event belongs to the caller, so its
// values are copied out and none of its pointers to interfaces are kept; the unique id identifies
// the interface later.
void listen(QAccessibleEvent* event) {
    Heard h{event->type(), event->object(), QAccessible::uniqueId(event->accessibleInterface()),
            event->child()};
    if (event->type() == QAccessible::TableModelChanged) {
        // The type check above makes this cast valid: events of type TableModelChanged are carried
        // by this class. For other events the rows stay -1.
        auto* table = static_cast<QAccessibleTableModelChangeEvent*>(event);
        h.firstRow = table->firstRow();
        h.lastRow = table->lastRow();
        h.change = table->modelChangeType();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The announcement class exists from Qt 6.8 on, hence the version check; on older versions the
    // flag stays false and told() counts show events instead.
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
        // The bridge comes up asynchronously, so the event loop has to run while waiting; the wait
        // ends after about 10 seconds.
        while (!QAccessible::isActive() && waited.elapsed() < 10000)
            QTest::qWait(20);
        if (!QAccessible::isActive()) {
            // A machine without an accessibility bus skips these tests. With this variable set,
            // the same state is a failure, so a broken setup cannot pass as a skip.
            if (std::getenv("TABULO_EXPECT_ACCESSIBILITY"))
                FAIL() << "the accessibility bridge did not come up";
            GTEST_SKIP() << "no accessibility bus here";
        }
        // Emptied before the handler goes in, so a test starts with no events left from the one
        // before it.
        heard.clear();
        previous_ = QAccessible::installUpdateHandler(listen);
    }
    void TearDown() override { QAccessible::installUpdateHandler(previous_); }

    // Matches on the object pointer, so an event raised for an interface that has no QObject is
    // not counted here; those are looked up by id.
    int count(QAccessible::Event type, QObject* object) {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
            return h.type == type && h.object == object;
        }));
    }

    // The window's announcer: its child before the printed report.
    QAccessibleInterface* announcer() {
        QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
        // Counted from the end because the number of controls differs between programs: with 8
        // children the announcer is child 6 and the printed report child 7.
        return windowIface->child(windowIface->childCount() - 2);
    }

    // The sentences told so far: announcement events from Qt 6.8 on, the announcer showing before.
    long told() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return std::count_if(heard.begin(), heard.end(), [](const Heard& h) { return h.announcement; });
#else
        // Compared by id, since the record holds ids and not interface pointers.
        const QAccessible::Id announcerId = QAccessible::uniqueId(announcer());
        return std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
            return h.type == QAccessible::ObjectShow && h.id == announcerId;
        });
#endif
    }

private:
    // The handler that was installed before listen, put back by TearDown. Null means no handler,
    // which is also what it holds when SetUp skips before installing one.
    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_P(AccessibilityEvents, NewLinesAndChangedLabelsAreAnnounced) {
    std::map<std::string, std::string> captions;
    const auto snapshot = [&] {
        for (const rt::ControlRow& row : form().controls)
            if (row.kind == rt::Kind::Label)
                captions[std::string(row.name)] = window().label(row.name).caption();
    };
    // Has to come before the first click: the loop below finds changed labels by comparing their
    // captions with these.
    snapshot();
    clickFill();
    clickEveryCommand();

    // Counts the lists, labels and printed report that had something to check, so that a run in
    // which nothing changed fails instead of passing empty.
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
            // A list holding 10 lines needs at least 10 insert events. More are allowed, because a
            // list that was cleared and filled again has events from the earlier filling too.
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
        // The printed report is the window's last child and is found by its interface id, not by a
        // widget pointer.
        const QAccessible::Id printed =
            QAccessible::uniqueId(windowIface->child(windowIface->childCount() - 1));
        EXPECT_GE(std::count_if(heard.begin(), heard.end(),
                                [&](const Heard& h) {
                                    return h.type == QAccessible::TableModelChanged && h.id == printed;
                                }),
                  1)
            << "new printing is announced";
    }
    // Every command's outcome is said without moving focus. The clicks came at once, a burst: its
    // news is said once they pause.
    EXPECT_TRUE(QTest::qWaitFor([&] { return told() > 0; }, 5000)) << "the commands' outcome is said";
    EXPECT_FALSE(announcer()->text(QAccessible::Name).isEmpty());
    EXPECT_GT(checked, 0) << "the clicks changed no list and no label";
    std::cout << "[measured] " << GetParam().name << ": " << heard.size() << " accessibility events, "
              << checked << " controls checked\n";
}

// What a learner hears after each command, word for word: one step a row, the text typed first
// (if any), the button clicked, and the sentence the window's announcer then says. Tabulo1 and
// Rollcard4 draw from seed 42 with the clock held at 0x1234, so their values are known: Tabulo1's
// first array is 67 37 0 22 41 20 28 61 74 36.
struct Told {
    // Null, together with typed, in a step that only clicks.
    const char* box;
    const char* typed;
    const char* button;
    const char* says;
};

// Steps of one program run in order on one window, so later sentences depend on earlier ones: 12
// student IDs, then 12 more, give 24 in all. In Tabulo1, 22 is the fourth value of 67 37 0 22, so
// the told index counts from 1, and 5 is not among the ten values. Generating again empties the
// duplicate list, and the sentence says so.
const std::map<std::string, std::vector<Told>> toldSteps = {
    {"Tabulo1",
     {
         {nullptr, nullptr, "cmdGenerate", "Original array values: 10 items."},
         {nullptr, nullptr, "cmdDuplicate", "Duplicate array values: 10 items."},
         {"txtSearch", "22", "cmdSearch", "The value was found in the array at index 4."},
         {"txtSearch", "5", "cmdSearch", "The value was not found in the array."},
         {nullptr, nullptr, "cmdGenerate", "Original array values: 10 items. Duplicate array values: empty."},
     }},
    {"Rollcard1",
     {
         {nullptr, nullptr, "cmdDisplay", "Student IDs: 12 items."},
         {nullptr, nullptr, "cmdDisplay", "Student IDs: 12 items added, 24 in all."},
     }},
    {"Rollcard2",
     {
         {nullptr, nullptr, "cmdDisplay", "Student IDs: 12 items."},
         {nullptr, nullptr, "cmdDisplay", "Student IDs: 12 items added, 24 in all."},
     }},
    {"Rollcard3",
     {
         {nullptr, nullptr, "cmdDisplay", "Student IDs: 25 items."},
         {nullptr, nullptr, "cmdDisplay", "Student IDs: 25 items added, 50 in all."},
     }},
    {"Rollcard4",
     {
         {nullptr, nullptr, "cmdGenerateRollcards", "Printed report: 5 rows."},
         {"txtSearchID", "1", "cmdSearch", "The ID was not found in any class."},
         {nullptr, nullptr, "cmdGenerateRollcards", "Printed report: 5 rows."},
     }},
};

TEST_P(AccessibilityEvents, EachCommandIsToldInTheseWords) {
    const auto steps = toldSteps.find(GetParam().name);
    // A program added to the suite needs an entry in the table; stopping here also keeps the end
    // iterator from being dereferenced.
    ASSERT_NE(steps, toldSteps.end()) << "no told steps for " << GetParam().name;
    // Replaces the window's generator before the first click, so the drawn values are the ones the
    // expected sentences were written for.
    window().random() = rt::Random(42, [] { return std::uint64_t{0x1234}; });
    for (const Told& step : steps->second) {
        SCOPED_TRACE(std::string(step.button) +
                     (step.typed ? std::string(" after typing ") + step.typed : ""));
        if (step.box)
            window().textBox(step.box).setText(step.typed);
        // Taken before the click, so that a sentence told during the click itself counts as new.
        const auto before = told();
        QTest::mouseClick(window().widget(step.button), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return told() > before; }, 5000)) << "nothing was told";
        // Read only after the count has grown; before that the announcer could still hold the
        // previous step's sentence.
        EXPECT_EQ(announcer()->text(QAccessible::Name).toStdString(), step.says);
    }
}

// A burst of commands, as a held key repeats them, ends in one sentence: from the window before the
// first to the window after the last, told once the commands pause; a second burst is told anew.
struct Burst {
    const char* button;
    const char* says;
};

// Totals are for 50 clicks: 50 times 12 is 600 and 50 times 25 is 1250. A second entry runs on the
// same window, so its total includes the first burst: 600 and 600 make 1200. Tabulo1 and Rollcard4
// replace their output at each click, so their counts stay at 10 and 5.
const std::map<std::string, std::vector<Burst>> bursts = {
    {"Tabulo1", {{"cmdGenerate", "Original array values: 10 items."}}},
    {"Rollcard1",
     {{"cmdDisplay", "Student IDs: 600 items."},
      {"cmdDisplay", "Student IDs: 600 items added, 1200 in all."}}},
    {"Rollcard2",
     {{"cmdDisplay", "Student IDs: 600 items."},
      {"cmdDisplay", "Student IDs: 600 items added, 1200 in all."}}},
    {"Rollcard3",
     {{"cmdDisplay", "Student IDs: 1250 items."},
      {"cmdDisplay", "Student IDs: 1250 items added, 2500 in all."}}},
    {"Rollcard4", {{"cmdGenerateRollcards", "Printed report: 5 rows."}}},
};

TEST_P(AccessibilityEvents, ABurstOfFiftyClicksEndsInOneUpToDateSentence) {
    const auto steps = bursts.find(GetParam().name);
    ASSERT_NE(steps, bursts.end()) << "no bursts for " << GetParam().name;
    for (const Burst& burst : steps->second) {
        SCOPED_TRACE(burst.button);
        const auto before = told();
        // No wait between the clicks, so that they form one burst; a pause here could let a
        // sentence out early and break the exact count below.
        for (int i = 0; i < 50; ++i)
            QTest::mouseClick(window().widget(burst.button), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return told() > before; }, 5000)) << "nothing was told";
        EXPECT_EQ(announcer()->text(QAccessible::Name).toStdString(), burst.says);
        // Long enough for a second sentence to come, were one queued.
        QTest::qWait(500);
        // Exactly one more than before the burst, checked after the extra wait so that a late
        // second sentence is caught.
        EXPECT_EQ(told(), before + 1) << "the burst was told in more than one sentence";
    }
}

// Entering a text box, its focus is told before anything about its caret or selection: a reader
// taking the caret for the focus would otherwise say nothing.
TEST_P(AccessibilityEvents, ATextBoxTellsItsFocusBeforeItsCaret) {
    clickFill();
    // A widget has keyboard focus only while its window is active, so the hasFocus check below
    // depends on this.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const rt::ControlRow& row : form().controls) {
        // A disabled box cannot take focus, so it is passed over.
        if (row.kind != rt::Kind::TextBox || !widget(row)->isEnabled())
            continue;
        SCOPED_TRACE(std::string(row.name));
        auto* edit = qobject_cast<QLineEdit*>(widget(row));
        // Gives the box something to select, which the last check of the loop needs.
        edit->setText("42");
        // Moves focus out of the box first. Were it already there, setting it again would raise no
        // focus event.
        window().setFocus(Qt::OtherFocusReason);
        // Cleared after the text and focus changes above, so the first event found for the box
        // comes from entering it.
        heard.clear();
        // The Tab reason matters: a line edit selects its whole text when entered by Tab, and that
        // selection is what could be told ahead of the focus.
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        const auto first =
            std::find_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.object == edit; });
        ASSERT_NE(first, heard.end());
        EXPECT_EQ(first->type, QAccessible::Focus);
        EXPECT_EQ(edit->selectedText(), "42") << "the box still selects its text on entering";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, AccessibilityEvents, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
