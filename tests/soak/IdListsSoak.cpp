// The soak table of the ID list viewers: each Display click appends exactly one block, the block the
// viewer must list, under the earlier ones; nothing else on the window changes. One table row per
// viewer: its logic, its window, and the block a click lists.
#include "Rollcard1Form.h"
#include "Rollcard2Form.h"
#include "Rollcard3Form.h"
#include "Soak.h"

#include <string>
#include <vector>

namespace {

// The two ID tables, written out here apart from the programs' own.
inline const std::vector<long long> idTableA{1588897, 8578266, 3692159, 5023360, 6395843,
                                             1444525, 9652183, 7946162, 9632580, 5236692};
inline const std::vector<long long> idTableB{1239080, 5023360, 8544525, 6395843, 1588897,
                                             3692159, 7826614, 9652183, 7946162, 9632580};

template <class Program> struct IdListSoak {
    using Logic = typename Program::Logic;
    using Context = soak::Context<Logic>;
    static constexpr const rt::FormLayout& form = Program::form;
    static constexpr const auto& clicks = Program::clicks;
    static constexpr double exitWeight = 0.01; // about a thousand Display clicks a window

    long displays = 0;

    // The viewers have no text box and no input box.
    std::string typedText(Context&, soak::Draw&) { return {}; }

    void checkClick(Context& c, std::string_view button, const soak::Snapshot& before,
                    const soak::Snapshot& after, const std::vector<soak::Shown>& dialogs) {
        ASSERT_EQ(button, "cmdDisplay");
        ++displays;
        EXPECT_TRUE(dialogs.empty());
        const std::vector<std::string>& block = Program::block();
        ASSERT_EQ(after["lstIDs"].count, before["lstIDs"].count + static_cast<int>(block.size()))
            << "one click must add exactly one block";
        rt::ListBox& list = c.window().listBox("lstIDs");
        for (std::size_t k = 0; k < block.size(); ++k)
            EXPECT_EQ(list.item(before["lstIDs"].count + static_cast<int>(k)), block[k]) << "line " << k;
        if (before["lstIDs"].count > 0) {
            EXPECT_EQ(after["lstIDs"].first, before["lstIDs"].first) << "an earlier block changed";
        }
    }

    void checkInvariants(Context&, const soak::Snapshot& now) {
        EXPECT_EQ(now["lstIDs"].count, displays * static_cast<long>(Program::block().size()));
        for (const char* name : {"cmdDisplay", "cmdExit", "lstIDs"})
            EXPECT_TRUE(now[name].enabled) << name;
    }
};

// The lines of a block: a heading, a rule of `rule` equals signs, then one line per ID.
inline std::vector<std::string> idBlock(const std::string& heading, int rule,
                                        const std::vector<std::string>& ids) {
    std::vector<std::string> lines{heading, std::string(static_cast<std::size_t>(rule), '=')};
    lines.insert(lines.end(), ids.begin(), ids.end());
    return lines;
}

inline std::vector<std::string> plain(const std::vector<long long>& ids, long long factor = 1) {
    std::vector<std::string> out;
    for (long long id : ids)
        out.push_back(std::to_string(id * factor));
    return out;
}

// A viewer's row: the block is built once, from the tables written out above.
template <class L, const rt::FormLayout& Form, const auto& Clicks, std::vector<std::string> (*Block)()>
struct Viewer {
    using Logic = L;
    static constexpr const rt::FormLayout& form = Form;
    static constexpr const auto& clicks = Clicks;
    static const std::vector<std::string>& block() {
        static const auto lines = Block();
        return lines;
    }
};

// Rollcard1: table B under "ID List for this class" and 15 equals signs, twelve lines a click.
std::vector<std::string> plainList() {
    return idBlock("ID List for this class", 15, plain(idTableB));
}

// Rollcard2: table A as index, two TABs, ID under a TAB-separated heading and 25 equals signs.
std::vector<std::string> numberedTable() {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < idTableA.size(); ++i)
        rows.push_back(std::to_string(i + 1) + "\t\t" + std::to_string(idTableA[i]));
    return idBlock("Student #\tID", 25, rows);
}

// Rollcard3: table A, an empty line, then table A times 100, twenty-five lines a click (the array is
// rebuilt for every click, so every block is the same).
std::vector<std::string> beforeAndAfter() {
    auto all = idBlock("Rollcard before modifications", 15, plain(idTableA));
    all.push_back("");
    const auto after = idBlock("Rollcard After modifications", 15, plain(idTableA, 100));
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

using Rollcard1Soak = IdListSoak<Viewer<Rollcard1, rollcard1::form, rollcard1::clicks, plainList>>;
using Rollcard2Soak = IdListSoak<Viewer<Rollcard2, rollcard2::form, rollcard2::clicks, numberedTable>>;
using Rollcard3Soak = IdListSoak<Viewer<Rollcard3, rollcard3::form, rollcard3::clicks, beforeAndAfter>>;

} // namespace

TABULO_SOAK(Rollcard1Soak, Rollcard1)
TABULO_SOAK(Rollcard2Soak, Rollcard2)
TABULO_SOAK(Rollcard3Soak, Rollcard3)
