// The Display command of the before-and-after ID list, and the procedure that changes the IDs.
#include "Rollcard3.h"

#include "IdTables.h"
#include "Text.h"

// Display lists table A, changes the same local array in place through ModifyIds, then lists it
// again, so the change must stay between the two listIds calls.
Rollcard3::Rollcard3(rt::Form& form) : form(form) {
}

void Rollcard3::ModifyIds(rt::Array<rt::Long>& ids) {
    const rt::ArrayAlias parameter(ids, "ids");
    // For table A the largest ID, 9652183, becomes 965218300, which a 32-bit Long still holds.
    for (rt::Integer i = ids.lbound(); i <= ids.ubound(); ++i)
        ids(i) = ids(i) * rt::Long{100};
}

void Rollcard3::listIds(const rt::Array<rt::Long>& ids) {
    rt::ListBox& list = form.listBox("lstIDs");
    for (rt::Integer i = ids.lbound(); i <= ids.ubound(); ++i)
        list.addItem(rt::toText(ids(i)));
}

void Rollcard3::cmdDisplay_Click() {
    // Bounds -5 to 4 give the ten elements fill insists on.
    rt::Array<rt::Long> lngIDs("lngIDs", -5, 4);
    idlists::fill(lngIDs, idlists::tableA);

    rt::ListBox& list = form.listBox("lstIDs");
    list.addItem("Rollcard before modifications");
    list.addItem(rt::repeat('=', 15));
    listIds(lngIDs);

    ModifyIds(lngIDs);

    list.addItem("");
    list.addItem("Rollcard After modifications");
    list.addItem(rt::repeat('=', 15));
    listIds(lngIDs);
}

void Rollcard3::cmdExit_Click() {
    form.end();
}
