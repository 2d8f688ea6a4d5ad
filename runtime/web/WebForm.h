// A window on a web page: the browser side of the Form that program logic talks to. Each control's
// state is the core's model (so reads need no page round trip); its element on the page shows it.
#pragma once

#include "ControlModel.h"
#include "ControlTable.h"
#include "Form.h"
#include "Layout.h"
#include "Outcome.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt::web {

class WebForm : public Form {
public:
    // Takes over the window's elements on the page, inserting them first when the page has none.
    explicit WebForm(const FormLayout& layout);
    ~WebForm() override;

    // Binds a button's Click; a name that is not a button of this window throws std::logic_error.
    void onClick(std::string_view buttonName, std::function<void()> handler);

    // Takes the page's clicks one at a time and runs each command until the program ends.
    void run();

    // Form
    CommandButton& button(std::string_view name) override;
    ListBox& listBox(std::string_view name) override;
    TextBox& textBox(std::string_view name) override;
    Label& label(std::string_view name) override;
    void clearPrint() override;
    void print(std::string_view line) override;
    Dialogs& dialogs() override;
    Random& random() override { return random_; }
    void end() override;

    struct Control;

private:
    Control& control(std::string_view name, Kind kind);

    FormLayout layout_;
    ControlTable<Control> controls_;
    std::unique_ptr<Dialogs> dialogs_;
    Random random_ = Random::forWindow();
    bool ended_ = false;
    // The lists and labels in the order a command's outcome is told in.
    std::vector<const ControlModel*> told_;
    PrintTally printed_;
    OutcomeBurst burst_;
};

} // namespace rt::web
