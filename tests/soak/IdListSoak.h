// The soak table of the ID list viewers: each Display click appends exactly one block, the block the
// viewer must list, under the earlier ones; nothing else on the window changes.
#pragma once

#include "Soak.h"

#include <string>
#include <vector>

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
