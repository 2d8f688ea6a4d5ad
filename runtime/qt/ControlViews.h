// How a widget shows the core's control state (ControlModel): the model keeps what program logic
// reads back, the widget only draws it. A text box's text is the user's and is read from the widget.
#pragma once

#include "ControlModel.h"
#include "Layout.h"

#include <string>
#include <string_view>

class QWidget;

namespace rt {

class ListBoxWidget;

class WidgetView : public ControlView {
public:
    // `widget` is the control's own for its kind: a QPushButton, ListBoxWidget, QLineEdit or QLabel.
    WidgetView(QWidget* widget, Kind kind);

    void showEnabled(bool on) override;
    void showCaption(const std::string& caption) override;
    void showColours(const Colours& colours) override;
    void addLine(std::string_view line) override;
    void clearLines() override;
    std::string typedText() const override;
    void showText(std::string_view text) override;

private:
    ListBoxWidget* list() const;

    QWidget* widget_;
    Kind kind_;
};

} // namespace rt
