// What a screen reader sees of a list box: a list whose items are its lines, served on demand from
// the widget's vector.
#pragma once

class QAccessibleInterface;

namespace rt {

class ListBoxWidget;

QAccessibleInterface* makeListAccessible(ListBoxWidget* list);

} // namespace rt
