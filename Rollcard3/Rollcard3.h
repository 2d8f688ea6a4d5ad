// The ID list before and after a procedure has multiplied every ID of table A by 100 in place.
#pragma once

#include "Array.h"
#include "Checked.h"
#include "Form.h"

class Rollcard3 {
public:
    explicit Rollcard3(rt::Form& form);

    void cmdDisplay_Click();
    void cmdExit_Click();

    // Multiplies every element by 100, whatever the array's bounds. A product beyond the Long range
    // raises an Overflow error before it is stored: that element and the later ones keep their values.
    static void ModifyIds(rt::Array<rt::Long>& ids);

private:
    void listIds(const rt::Array<rt::Long>& ids);

    rt::Form& form;
};
