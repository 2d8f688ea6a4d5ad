// The Display command of the plain ID list.
#include "Rollcard1.h"

#include "Array.h"
#include "IdTables.h"
#include "Text.h"

Rollcard1::Rollcard1(rt::Form& form) : form(form) {
}

void Rollcard1::cmdDisplay_Click() {
    rt::Array<rt::Long> lngIDs("lngIDs", 0, 9);
    idlists::fill(lngIDs, idlists::tableB);

    rt::ListBox& list = form.listBox("lstIDs");
    list.addItem("ID List for this class");
    list.addItem(rt::repeat('=', 15));
    // Fixed bounds, as the array was declared.
    for (rt::Integer i = 0; i <= 9; ++i)
        list.addItem(rt::toText(lngIDs(i)));
}

void Rollcard1::cmdExit_Click() {
    form.end();
}
