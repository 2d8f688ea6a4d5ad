// The control handles.
#include "ControlHandles.h"

#include "ListBoxWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rt {

// The length is passed along because a string_view need not end in a null character. An empty view
// gives an empty string.
QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ButtonHandle::caption() const {
    return w_->text().toStdString();
}
bool ButtonHandle::isEnabled() const {
    return w_->isEnabled();
}
void ButtonHandle::setEnabled(bool on) {
    w_->setEnabled(on);
}

void ListBoxHandle::addItem(std::string_view line) {
    w_->addLine(line);
}
void ListBoxHandle::clear() {
    w_->clear();
}
int ListBoxHandle::count() const {
    return w_->count();
}
// The row goes to at() unchanged, so its handling of a row out of range applies here.
std::string ListBoxHandle::item(int row) const {
    return w_->lines().at(row);
}
bool ListBoxHandle::isEnabled() const {
    return w_->isEnabled();
}
void ListBoxHandle::setEnabled(bool on) {
    w_->setEnabled(on);
}
// colours_ refers to colours held outside the handle. The new value must be stored before
// recolour_ runs, since the callback takes no colour and can only apply what is stored. It must
// not be empty: calling an empty std::function throws.
void ListBoxHandle::setBackColour(Colour colour) {
    colours_.back = colour;
    recolour_();
}
void ListBoxHandle::setForeColour(Colour colour) {
    colours_.fore = colour;
    recolour_();
}

std::string TextBoxHandle::text() const {
    return w_->text().toStdString();
}
void TextBoxHandle::setText(std::string_view text) {
    w_->setText(qstr(text));
}
bool TextBoxHandle::isEnabled() const {
    return w_->isEnabled();
}
void TextBoxHandle::setEnabled(bool on) {
    w_->setEnabled(on);
}
// Same order as for the list box: store first, then apply.
void TextBoxHandle::setBackColour(Colour colour) {
    colours_.back = colour;
    recolour_();
}

std::string LabelHandle::caption() const {
    return w_->text().toStdString();
}
void LabelHandle::setCaption(std::string_view caption) {
    w_->setText(qstr(caption));
}

} // namespace rt
