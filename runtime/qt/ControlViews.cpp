// The widgets' side of the control models.
#include "ControlViews.h"

#include "ListBoxWidget.h"
#include "Palette.h"
#include "Utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rt {

// The base class is built before widget_ and kind_, so it is given the list's lines from the
// parameters; other kinds pass null. The casts here and below are unchecked: `kind` must match the
// widget's real class.
WidgetView::WidgetView(QWidget* widget, Kind kind)
    : ControlView(kind == Kind::ListBox ? &static_cast<ListBoxWidget*>(widget)->lines() : nullptr),
      widget_(widget), kind_(kind) {
}

// Valid only for Kind::ListBox; addLine() and clearLines() rely on that.
ListBoxWidget* WidgetView::list() const {
    return static_cast<ListBoxWidget*>(widget_);
}

void WidgetView::showEnabled(bool on) {
    widget_->setEnabled(on);
}

// List boxes and text boxes show no caption, so for them the call does nothing.
void WidgetView::showCaption(const std::string& caption) {
    if (kind_ == Kind::Label)
        static_cast<QLabel*>(widget_)->setText(qstr(caption));
    else if (kind_ == Kind::Button)
        static_cast<QPushButton*>(widget_)->setText(qstr(caption));
}

void WidgetView::showColours(const Colours& colours) {
    applyControlColours(widget_, kind_, colours);
}

void WidgetView::addLine(std::string_view line) {
    list()->addLine(line);
}

void WidgetView::clearLines() {
    list()->clear();
}

// Valid only for a text box, as is showText().
std::string WidgetView::typedText() const {
    return static_cast<QLineEdit*>(widget_)->text().toStdString();
}

void WidgetView::showText(std::string_view text) {
    static_cast<QLineEdit*>(widget_)->setText(qstr(text));
}

} // namespace rt
