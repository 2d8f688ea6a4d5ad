// The real modal dialogs: a message box with one OK button and no icon, and a one-line input box.
#pragma once

#include "Form.h"

class QWidget;

namespace rt {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    void messageBox(std::string_view text, std::string_view title) override;
    std::string inputBox(std::string_view prompt, std::string_view title) override;

private:
    QWidget* parent_;
};

} // namespace rt
