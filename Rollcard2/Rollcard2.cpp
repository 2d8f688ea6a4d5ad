// The Display command of the numbered ID table.
#include "Rollcard2.h"

#include "Array.h"
#include "IdTables.h"
#include "Text.h"

#include <string>

// Display builds a fresh ten-element array from table A on each click and adds its lines below
// whatever lstIDs already holds, since nothing here clears the list.
Rollcard2::Rollcard2(rt::Form& form) : form(form) {
}

void Rollcard2::cmdDisplay_Click() {
    rt::Array<rt::Long> lngIDs("lngIDs", 1, 10);
    idlists::fill(lngIDs, idlists::tableA);

    rt::ListBox& list = form.listBox("lstIDs");
    list.addItem(std::string("Student #") + rt::tab + "ID");
    list.addItem(rt::repeat('=', 25));
    // Index 1 goes with 1588897.
    for (rt::Integer i = lngIDs.lbound(); i <= lngIDs.ubound(); ++i)
        list.addItem(rt::toText(i) + rt::tab + rt::tab + rt::toText(lngIDs(i)));
}

void Rollcard2::cmdExit_Click() {
    form.end();
}
