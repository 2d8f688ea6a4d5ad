// What a window has printed, as the parts that read it (painting, assistive tools) see it: the
// lines in order and where they are drawn. The window implements it; readers need no more of it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace rt {

class PrintedPage {
public:
    virtual ~PrintedPage() = default;

    virtual const std::vector<QString>& printedLines() const = 0;
    // How many times the page has been cleared: tells a reprint from lines added.
    virtual int printClears() const = 0;
    virtual int printLineHeight() const = 0;
    virtual qreal printTabStop() const = 0;
};

} // namespace rt
