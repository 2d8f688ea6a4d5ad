// What a person can see of a window, as a value: each control's state, the printed lines, whether
// it has ended. Two snapshots compare equal when nothing a person can see differs.
#pragma once

#include "FormWindow.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace snapshots {

// What a person can see of one control: enabled, its text or caption, and for a list its length
// with its first and last lines (whole lists grow long; a table checks the lines it expects).
struct ControlState {
    bool enabled = true;
    std::string text;
    int count = 0;
    std::string first, last;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

struct Snapshot {
    std::map<std::string, ControlState, std::less<>> controls;
    std::vector<std::string> printed;
    bool ended = false;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;

    const ControlState& operator[](std::string_view name) const { return controls.find(name)->second; }
};

inline Snapshot snapshot(rt::FormWindow& window) {
    Snapshot s;
    for (const rt::ControlRow& row : window.layout().controls) {
        ControlState c;
        c.enabled = window.widget(row.name)->isEnabled();
        switch (row.kind) {
        case rt::Kind::Button:
            c.text = window.button(row.name).caption();
            break;
        case rt::Kind::TextBox:
            c.text = window.textBox(row.name).text();
            break;
        case rt::Kind::Label:
            c.text = window.label(row.name).caption();
            break;
        case rt::Kind::ListBox: {
            rt::ListBox& list = window.listBox(row.name);
            c.count = list.count();
            if (c.count > 0) {
                c.first = list.item(0);
                c.last = list.item(c.count - 1);
            }
            break;
        }
        }
        s.controls.emplace(std::string(row.name), std::move(c));
    }
    for (const QString& line : window.printedLines())
        s.printed.push_back(line.toStdString());
    s.ended = window.hasEnded();
    return s;
}

} // namespace snapshots
