// What a program's logic sees of its window: controls by name, printing, dialogs, random, end.
// Free of any toolkit header, so program logic never touches a widget.
#pragma once

#include "Random.h"

#include <string>
#include <string_view>

namespace rt {

class Colour;

class CommandButton {
public:
    virtual ~CommandButton() = default;
    virtual std::string caption() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

class ListBox {
public:
    virtual ~ListBox() = default;
    virtual void addItem(std::string_view line) = 0; // at the end, never sorted
    virtual void clear() = 0;
    virtual int count() const = 0;
    virtual std::string item(int row) const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setBackColour(Colour colour) = 0;
    virtual void setForeColour(Colour colour) = 0;
};

class TextBox {
public:
    virtual ~TextBox() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setBackColour(Colour colour) = 0;
};

class Label {
public:
    virtual ~Label() = default;
    virtual std::string caption() const = 0;
    virtual void setCaption(std::string_view caption) = 0;
};

// Modal dialogs. The form's real ones are toolkit dialogs; tests may put a scripted stand-in in.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Text, title, one OK button, no icon; returns when dismissed.
    virtual void messageBox(std::string_view text, std::string_view title) = 0;
    // Starts empty; returns the typed text, or empty text when cancelled.
    virtual std::string inputBox(std::string_view prompt, std::string_view title) = 0;
};

class Form {
public:
    virtual ~Form() = default;

    // A missing name, or a control of another kind, raises a Control error.
    virtual CommandButton& button(std::string_view name) = 0;
    virtual ListBox& listBox(std::string_view name) = 0;
    virtual TextBox& textBox(std::string_view name) = 0;
    virtual Label& label(std::string_view name) = 0;

    // Printing onto the client area, from its top-left corner, one line after another.
    virtual void clearPrint() = 0;
    virtual void print(std::string_view line) = 0;
    void printEmpty() { print({}); }

    virtual Dialogs& dialogs() = 0;
    void messageBox(std::string_view text, std::string_view title) { dialogs().messageBox(text, title); }
    std::string inputBox(std::string_view prompt, std::string_view title) {
        return dialogs().inputBox(prompt, title);
    }

    virtual Random& random() = 0;

    // Ends the program at once: the running command stops and no further handler runs.
    virtual void end() = 0;
};

} // namespace rt
