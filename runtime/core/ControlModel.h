// A window's control as both bindings keep it: its state is held here, and the binding's widget or
// page element only shows it. What program logic reads back (enabled, a caption, a list's lines)
// never comes from the toolkit; only a text box's text, which is the user's, is read from the view.
#pragma once

#include "Form.h"
#include "Layout.h"
#include "ListBoxLines.h"

#include <string>
#include <string_view>

namespace rt {

struct ControlState {
    bool enabled = true;
    std::string caption; // a button's or a label's
    Colours colours;
};

// How a binding shows a control. Each call comes after the model has taken the change.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void showEnabled(bool on) = 0;
    virtual void showCaption(const std::string& caption) = 0;
    virtual void showColours(const Colours& colours) = 0;
    // A list box's lines live where the binding draws them from.
    virtual void addLine(std::string_view line) = 0;
    virtual void clearLines() = 0;
    virtual const ListBoxLines& lines() const = 0;
    // A text box's text.
    virtual std::string typedText() const = 0;
    virtual void showText(std::string_view text) = 0;
};

// Serves every kind of control; the form hands it out as the interface of its row's kind.
class ControlModel final : public CommandButton, public ListBox, public TextBox, public Label {
public:
    // Starts as its layout row says; the view already shows that.
    ControlModel(const ControlRow& row, ControlView& view);

    const ControlState& state() const { return state_; }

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
    ControlState state_;
    ControlView& view_;
};

} // namespace rt
