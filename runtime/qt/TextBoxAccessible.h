// What a screen reader sees of a text box: its whole text as one run, and its selection.
#pragma once

class QAccessibleInterface;

namespace rt {

class TextBoxWidget;

QAccessibleInterface* makeTextBoxAccessible(TextBoxWidget* edit);

} // namespace rt
