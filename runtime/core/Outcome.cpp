// The sentences that tell a command's outcome, and the printed report's rows.
#include "Outcome.h"

#include "Controls.h"

#include <algorithm>

namespace rt {

namespace {

// A fixed ASCII set, whatever the locale; no byte of a multi-byte UTF-8 character matches it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

} // namespace

bool isRuleLine(std::string_view line) {
    const std::string_view rule = trimmed(line);
    // The length is tested first, so front() is never called on an empty view.
    if (rule.size() < 3 || std::string_view("_-=").find(rule.front()) == std::string_view::npos)
        return false;
    return std::all_of(rule.begin(), rule.end(), [&](char c) { return c == rule.front(); });
}

// nullopt for a blank line or a rule. Cells keep their surrounding blanks, and an empty cell
// between two others stays so that columns keep their places: "a\t\tb\t" gives "a", "" and "b".
std::optional<std::vector<std::string>> reportCells(std::string_view line) {
    if (trimmed(line).empty() || isRuleLine(line))
        return std::nullopt;
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further TAB, npos as the length takes the rest of the line.
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    while (!cells.empty() && trimmed(cells.back()).empty())
        cells.pop_back();
    return cells;
}

std::vector<const ControlRow*> outcomeOrder(const FormLayout& form) {
    std::vector<const ControlRow*> order = byTabIndex(form);
    std::erase_if(
        order, [](const ControlRow* row) { return row->kind != Kind::ListBox && row->kind != Kind::Label; });
    return order;
}

std::string outcomeSentence(const WindowState& before, const WindowState& after) {
    std::vector<std::string> said;
    for (std::size_t i = 0; i < after.lists.size(); ++i) {
        const ListState& now = after.lists[i];
        // A list with no earlier state counts as empty and never cleared since, so its lines are
        // told as a fresh filling.
        const ListState was = i < before.lists.size() ? before.lists[i] : ListState{now.name, 0, now.clears};
        // The clear count catches what the line count cannot: five lines cleared and replaced by
        // five others are told as "5 items." Clearing a list that was already empty says nothing.
        if (now.clears != was.clears || (was.count == 0 && now.count > 0)) {
            if (now.count > 0)
                said.push_back(now.name + ": " + counted(now.count, "item", "items") + '.');
            else if (was.count > 0)
                said.push_back(now.name + ": empty.");
        } else if (now.count > was.count) {
            // From 3 lines to 5 this says "2 items added, 5 in all."
            said.push_back(now.name + ": " + counted(now.count - was.count, "item", "items") + " added, " +
                           std::to_string(now.count) + " in all.");
        }
    }
    // The number told is the whole report's rows since the last clear, not just the new ones; a
    // clear with no rows printed after it is silent.
    if ((after.printClears != before.printClears || after.printed != before.printed) && after.reportRows > 0)
        said.push_back("Printed report: " + counted(after.reportRows, "row", "rows") + '.');
    for (std::size_t i = 0; i < after.labels.size(); ++i) {
        const std::string& now = after.labels[i];
        // A label that has been emptied is not mentioned.
        if (!now.empty() && (i >= before.labels.size() || now != before.labels[i]))
            said.push_back(now);
    }
    std::string sentence;
    for (const std::string& part : said)
        sentence += (sentence.empty() ? "" : " ") + part;
    return sentence;
}

// Only the first call keeps its state; later ones leave it, so the sentence covers every command
// since the burst opened.
void OutcomeBurst::begin(const WindowState& now) {
    if (!open_) {
        start_ = now;
        open_ = true;
    }
}

// Reading the sentence does not close the burst: the next one is again measured from the same
// start.
std::string OutcomeBurst::sentence(const WindowState& now) const {
    return open_ ? outcomeSentence(start_, now) : std::string();
}

} // namespace rt
