// What a screen reader is told a command did. Decided here, from the window's state before and
// after the command, so that the desktop and the page say the same words. The state is read from
// the window's control models (windowState(), ControlModel.h); each binding only speaks the sentence.
#pragma once

#include "Layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A printed line read as a row of the report: its TAB-separated cells, trailing empty ones left
// out. A line that says nothing when read (blank, or a rule drawn with _ - or =) is no row.
bool isRuleLine(std::string_view line);
std::optional<std::vector<std::string>> reportCells(std::string_view line);

// The window as the sentences see it. Lists and labels come in outcomeOrder().
struct ListState {
    std::string name; // what a screen reader calls the list
    int count = 0;
    int clears = 0; // how often it has been emptied: a list filled anew is told whole
};
struct WindowState {
    std::vector<ListState> lists;
    std::vector<std::string> labels; // their captions
    std::size_t printed = 0;         // lines printed since the last clear
    int printClears = 0;
    int reportRows = 0; // printed lines that are rows of the report
};

// The lists and labels of a layout in the order their news is told: by tab index, ties in the
// table's order.
std::vector<const ControlRow*> outcomeOrder(const FormLayout& form);

// What changed, in short sentences: what each list now holds, how many report rows were printed,
// and each label's new text. Empty when nothing a learner must hear changed.
std::string outcomeSentence(const WindowState& before, const WindowState& after);

// Commands given faster than their news can be spoken are told as one: from the state before the
// first of them to the state after the last, so a burst ends in one sentence that is up to date.
// The binding decides when a burst ends (said()): when it has given the sentence out.
class OutcomeBurst {
public:
    // Before a command: a new burst starts here unless one is still open.
    void begin(const WindowState& now);
    // After it: the news of the whole burst so far.
    std::string sentence(const WindowState& now) const;
    // The sentence has been given out; the next command starts a new burst.
    void said() { open_ = false; }
    bool isOpen() const { return open_; }

private:
    WindowState start_;
    bool open_ = false;
};

} // namespace rt
