// The handles program logic holds on a window's controls: each maps the core's control calls onto
// its widget. A colour change is kept with the control and applied through `recolour`.
#pragma once

#include "Form.h"
#include "Layout.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rt {

class ListBoxWidget;

class ButtonHandle : public CommandButton {
public:
    explicit ButtonHandle(QPushButton* w) : w_(w) {}
    std::string caption() const override;
    bool isEnabled() const override;
    void setEnabled(bool on) override;

private:
    QPushButton* w_;
};

class ListBoxHandle : public ListBox {
public:
    ListBoxHandle(ListBoxWidget* w, Colours& colours, std::function<void()> recolour)
        : w_(w), colours_(colours), recolour_(std::move(recolour)) {}
    void addItem(std::string_view line) override;
    void clear() override;
    int count() const override;
    std::string item(int row) const override;
    bool isEnabled() const override;
    void setEnabled(bool on) override;
    void setBackColour(Colour colour) override;
    void setForeColour(Colour colour) override;

private:
    ListBoxWidget* w_;
    Colours& colours_;
    std::function<void()> recolour_;
};

class TextBoxHandle : public TextBox {
public:
    TextBoxHandle(QLineEdit* w, Colours& colours, std::function<void()> recolour)
        : w_(w), colours_(colours), recolour_(std::move(recolour)) {}
    std::string text() const override;
    void setText(std::string_view text) override;
    bool isEnabled() const override;
    void setEnabled(bool on) override;
    void setBackColour(Colour colour) override;

private:
    QLineEdit* w_;
    Colours& colours_;
    std::function<void()> recolour_;
};

class LabelHandle : public Label {
public:
    explicit LabelHandle(QLabel* w) : w_(w) {}
    std::string caption() const override;
    void setCaption(std::string_view caption) override;

private:
    QLabel* w_;
};

// UTF-8 from the core to the toolkit's strings.
QString qstr(std::string_view s);

} // namespace rt
