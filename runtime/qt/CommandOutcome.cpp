// The window as the outcome sentences see it.
#include "CommandOutcome.h"

#include "ListBoxWidget.h"
#include "PrintedPage.h"
#include "PrintedRows.h"

#include <QLabel>

namespace rt {

// Takes a snapshot by value. Lists and labels keep their relative order from `controls`; widgets
// of other kinds are skipped.
WindowState readOutcome(const std::vector<QWidget*>& controls, const PrintedPage& page) {
    WindowState now;
    for (const QWidget* widget : controls) {
        if (const auto* list = qobject_cast<const ListBoxWidget*>(widget))
            now.lists.push_back(
                {list->accessibleName().toStdString(), list->count(), list->lines().clears()});
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            now.labels.push_back(label->text().toStdString());
    }
    now.printed = page.printedLines().size();
    // Kept beside the line count: a page cleared and printed again to 3 lines has the same count
    // as before, but one more clear.
    now.printClears = page.printClears();
    now.reportRows = static_cast<int>(printedRows(page).size());
    return now;
}

} // namespace rt
