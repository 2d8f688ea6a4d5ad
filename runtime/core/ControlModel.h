// A window's control as both bindings keep it: its state is held here, and the binding's widget or
// page element only shows it. What program logic reads back (enabled, a caption, a list's lines)
// never comes from the toolkit; only a text box's text, which is the user's, is read from the view.
#pragma once

#include "Form.h"
#include "Layout.h"
#include "ListBoxLines.h"
#include "Outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct ControlState {
    bool enabled = true;
    std::string caption; // a button's or a label's
    Colours colours;
};

// How a binding shows a control. Each call comes after the model has taken the change.
class ControlView {
public:
    // `lines`: where a list box's view keeps the lines it draws from; nullptr for other kinds.
    explicit ControlView(const ListBoxLines* lines) : lines_(lines) {}
    virtual ~ControlView() = default;
    virtual void showEnabled(bool on) = 0;
    virtual void showCaption(const std::string& caption) = 0;
    virtual void showColours(const Colours& colours) = 0;
    // A list box's lines live where the binding draws them from.
    virtual void addLine(std::string_view line) = 0;
    virtual void clearLines() = 0;
    const ListBoxLines& lines() const { return *lines_; }
    // A text box's text.
    virtual std::string typedText() const = 0;
    virtual void showText(std::string_view text) = 0;

private:
    const ListBoxLines* lines_;
};

// Serves every kind of control; the form hands it out as the interface of its row's kind.
class ControlModel final : public CommandButton, public ListBox, public TextBox, public Label {
public:
    // Starts as its layout row says; the view already shows that.
    ControlModel(const ControlRow& row, ControlView& view);

    const ControlRow& row() const { return row_; }
    const ControlState& state() const { return state_; }
    const ListBoxLines& lines() const { return view_.lines(); }

    std::string caption() const override { return state_.caption; }
    void setCaption(std::string_view caption) override;
    bool isEnabled() const override { return state_.enabled; }
    void setEnabled(bool on) override;

    void addItem(std::string_view line) override { view_.addLine(line); }
    void clear() override { view_.clearLines(); }
    int count() const override { return view_.lines().count(); }
    std::string item(int row) const override { return view_.lines().at(row); }
    void setBackColour(Colour colour) override;
    void setForeColour(Colour colour) override;

    std::string text() const override { return view_.typedText(); }
    void setText(std::string_view text) override { view_.showText(text); }

private:
    ControlRow row_;
    ControlState state_;
    ControlView& view_;
};

// What the window has printed since its last clear, as the outcome sentences count it.
struct PrintTally {
    std::size_t lines = 0;
    int clears = 0;
    int reportRows = 0; // printed lines that are rows of the report
};

// The window as the outcome sentences see it, read from its models alone: `told` holds its lists
// and labels in outcomeOrder().
WindowState windowState(const std::vector<const ControlModel*>& told, const PrintTally& printed);

} // namespace rt
