// The roster's three commands: Generate prints the whole table as a report, Search finds an ID in it.
#include "Rollcard4.h"

#include "Layout.h"
#include "Text.h"

#include <cmath>
#include <string>

namespace {
constexpr int underlineLength = 100;
constexpr int idBase = 10000000; // every ID is this plus a draw below idSpan: eight digits, leading 1
constexpr int idSpan = 10000000;
constexpr int reportLeadingLines = 6; // carry the report below the Generate button
} // namespace

Rollcard4::Rollcard4(rt::Form& form) : form(form) {
}

void Rollcard4::cmdGenerateRollcards_Click() {
    form.clearPrint();
    // Column 1 of each class is its course number.
    lngClasses(1, 1) = 113;
    lngClasses(2, 1) = 126;
    lngClasses(3, 1) = 148;
    lngClasses(4, 1) = 237;
    lngClasses(5, 1) = 254;

    for (rt::Integer n = 1; n <= reportLeadingLines; ++n)
        form.printEmpty();
    for (rt::Integer i = lngClasses.lbound(1); i <= lngClasses.ubound(1); ++i) {
        std::string rowLine = "Tarv" + rt::toText(lngClasses(i, 1)) + rt::tab;
        for (rt::Integer j = lngClasses.lbound(2) + 1; j <= lngClasses.ubound(2); ++j) {
            const double r = form.random().next();
            lngClasses(i, j) = static_cast<long long>(std::floor(r * idSpan) + idBase);
            rowLine += rt::toText(lngClasses(i, j)) + rt::tab;
        }
        form.printEmpty();
        form.print(rowLine);
        form.printEmpty();
        form.print(rt::repeat('_', underlineLength));
        // After the row, not before the first: a Generate's first row draws from the state left before it.
        form.random().reseed();
    }

    rt::TextBox& search = form.textBox("txtSearchID");
    search.setBackColour(rt::SystemColour::highlightText);
    search.setEnabled(true);
    form.button("cmdSearch").setEnabled(true);
}

void Rollcard4::cmdSearch_Click() {
    rt::Label& message = form.label("lblSearchMsg");
    message.setCaption("");
    const rt::Long wanted = rt::toLong(form.textBox("txtSearchID").text());

    for (rt::Integer i = lngClasses.lbound(1); i <= lngClasses.ubound(1); ++i) {
        for (rt::Integer j = lngClasses.lbound(2) + 1; j <= lngClasses.ubound(2); ++j) {
            if (lngClasses(i, j) == wanted) {
                message.setCaption("The ID was found at index (" + rt::toText(i) + " , " + rt::toText(j) +
                                   "). This is the Tarv" + rt::toText(lngClasses(i, 1)) + " class.");
                return;
            }
        }
    }
    message.setCaption("The ID was not found in any class.");
}

void Rollcard4::cmdExit_Click() {
    form.end();
}
