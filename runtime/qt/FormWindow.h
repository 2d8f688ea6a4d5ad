// A window built from its layout table: the toolkit side of the Form that program logic talks to.
#pragma once

#include "ControlTable.h"
#include "Form.h"
#include "Layout.h"
#include "Outcome.h"
#include "Palette.h"
#include "PrintedPage.h"

#include <QBasicTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class ControlModel;

class FormWindow : public QWidget, public Form, public PrintedPage {
    Q_OBJECT
public:
    explicit FormWindow(const FormLayout& layout, QWidget* parent = nullptr);
    ~FormWindow() override;

    // Binds a button's Click to a handler. A name that is not a button of this window is a fault of
    // the program, so it throws std::logic_error at start-up.
    void onClick(std::string_view buttonName, std::function<void()> handler);

    // The widget of a control, for tests and accessibility; nullptr when there is none of that name.
    QWidget* widget(std::string_view name) const;
    const FormLayout& layout() const { return layout_; }

    // What has been printed, in order; painted on demand beneath the controls.
    const std::vector<QString>& printedLines() const override { return printed_; }
    int printClears() const override { return printClears_; }
    int printLineHeight() const override;
    qreal printTabStop() const override;

    // nullptr restores the real modal dialogs.
    void setDialogs(Dialogs* dialogs);
    bool hasEnded() const { return ended_; }

    // Runs one command: a run-time error is reported and the program goes on; end() stops it.
    void dispatch(const std::function<void()>& command);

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

signals:
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Control;
    Control& control(std::string_view name, Kind kind);
    void build();
    void applyColours();

    FormLayout layout_;
    ControlTable<Control> controls_;
    // The lists and labels in the order a command's outcome is told in.
    std::vector<const ControlModel*> told_;
    // The commands whose news has not been told yet: told once they pause for 150 ms, so that a
    // burst of clicks (a held Space repeats about 30 times a second) ends in one sentence that is
    // up to date instead of a queue of old ones.
    OutcomeBurst burst_;
    QString news_;
    QBasicTimer telling_;
    std::vector<QString> printed_;
    int printClears_ = 0;
    std::unique_ptr<Dialogs> realDialogs_;
    Dialogs* dialogs_ = nullptr;
    Random random_ = Random::forWindow();
    bool ended_ = false;
};

} // namespace rt
