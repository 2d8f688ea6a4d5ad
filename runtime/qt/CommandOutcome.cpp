// The sentences of what a command did.
#include "CommandOutcome.h"

#include "ListBoxWidget.h"
#include "PrintedPage.h"
#include "PrintedRows.h"

#include <QLabel>
#include <QStringList>

namespace rt {

namespace {
QString items(int count) {
    return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}
} // namespace

Outcome readOutcome(const std::vector<QWidget*>& controls, const PrintedPage& page) {
    Outcome now;
    for (const QWidget* widget : controls) {
        const auto* list = qobject_cast<const ListBoxWidget*>(widget);
        now.lineCounts.push_back(list ? list->count() : 0);
        now.clearCounts.push_back(list ? list->clearCount() : 0);
        const auto* label = qobject_cast<const QLabel*>(widget);
        now.captions.push_back(label ? label->text() : QString());
    }
    now.printed = page.printedLines().size();
    now.printClears = page.printClears();
    return now;
}

QString describeChange(const Outcome& before, const Outcome& after, const std::vector<QWidget*>& controls,
                       const PrintedPage& page) {
    QStringList said;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QString name = controls[i]->accessibleName();
        const int was = before.lineCounts[i];
        const int now = after.lineCounts[i];
        if (after.clearCounts[i] != before.clearCounts[i] || (was == 0 && now > 0)) {
            if (now > 0)
                said << QStringLiteral("%1: %2.").arg(name, items(now));
            else if (was > 0)
                said << QStringLiteral("%1: empty.").arg(name);
        } else if (now > was) {
            said << QStringLiteral("%1: %2 added, %3 in all.").arg(name, items(now - was)).arg(now);
        }
    }
    if (after.printClears != before.printClears || after.printed != before.printed) {
        const int rows = static_cast<int>(printedRows(page).size());
        if (rows > 0)
            said << QStringLiteral("Printed report: %1.")
                        .arg(rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows));
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (after.captions[i] != before.captions[i] && !after.captions[i].isEmpty())
            said << after.captions[i];
    return said.join(QLatin1Char(' '));
}

} // namespace rt
