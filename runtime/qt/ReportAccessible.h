// What has been printed on a window, read as a table: a row for each line that says something, a
// cell for each TAB-separated field.
#pragma once

class QAccessibleInterface;
class QWidget;

namespace rt {

class PrintedPage;

// `page` is what `window` has printed; it lives as long as the window.
QAccessibleInterface* makeReportAccessible(QWidget* window, const PrintedPage* page);

} // namespace rt
