// The workbench's four commands.
#include "Tabulo1.h"

#include "Layout.h"
#include "Text.h"

#include <cmath>

namespace {
constexpr auto missingValueText = "Must enter a value to search";
constexpr auto missingValueTitle = "Missing Data";
constexpr auto inputPrompt = "Enter a Search value";
constexpr auto inputTitle = "Required Value";
constexpr auto foundText = "The value was found in the array at index ";
constexpr auto notFoundText = "The value was not found in the array.";
} // namespace

Tabulo1::Tabulo1(rt::Form& form) : form(form) {
}

// Clearing first makes the list mirror the array, so repeated clicks replace the lines rather than
// add to them.
void Tabulo1::showArray(rt::ListBox& list, const rt::Array<rt::Integer>& array) {
    list.clear();
    for (rt::Integer i = array.lbound(); i <= array.ubound(); ++i)
        list.addItem(rt::toText(array(i)));
}

void Tabulo1::cmdGenerate_Click() {
    form.random().reseed();
    for (rt::Integer i = intOrgArr.lbound(); i <= intOrgArr.ubound(); ++i) {
        const double r = form.random().next();
        // Scaling by 100 and rounding down turns a draw of 0.427 into 42; draws from 0 up to but
        // not including 1 give 0 to 99.
        intOrgArr(i) = static_cast<int>(std::floor(r * 100));
    }
    showArray(form.listBox("lstOrgArr"), intOrgArr);

    // Search and Duplicate start disabled in the layout and are opened up only here, once the
    // array has values.
    rt::TextBox& search = form.textBox("txtSearch");
    search.setEnabled(true);
    search.setBackColour(rt::SystemColour::window);
    form.button("cmdSearch").setEnabled(true);
    form.button("cmdDuplicate").setEnabled(true);
    // The old copy no longer matches, so its lines go; intDupArr itself keeps its values until the
    // next Duplicate.
    form.listBox("lstDupArr").clear();
}

void Tabulo1::CopyArray(const rt::Array<rt::Integer>& source, rt::Array<rt::Integer>& destination) {
    // The destination needs an element at every index of the source.
    for (rt::Integer i = source.lbound(); i <= source.ubound(); ++i)
        destination(i) = source(i);
}

void Tabulo1::cmdDuplicate_Click() {
    CopyArray(intOrgArr, intDupArr);
    showArray(form.listBox("lstDupArr"), intDupArr);
}

void Tabulo1::cmdSearch_Click() {
    rt::TextBox& search = form.textBox("txtSearch");
    // An empty answer brings the message and prompt round again, so the conversion below never
    // sees empty text.
    while (search.text().empty()) {
        form.messageBox(missingValueText, missingValueTitle);
        search.setText(form.inputBox(inputPrompt, inputTitle));
    }
    const rt::Integer wanted = rt::toInteger(search.text());

    rt::Label& message = form.label("lblSearchMsg");
    // The first match ends the search: with 42 at indexes 3 and 8, only 3 is reported.
    for (rt::Integer i = intOrgArr.lbound(); i <= intOrgArr.ubound(); ++i) {
        if (intOrgArr(i) == wanted) {
            message.setCaption(foundText + rt::toText(i) + ".");
            return;
        }
    }
    message.setCaption(notFoundText);
}

void Tabulo1::cmdExit_Click() {
    form.end();
}
