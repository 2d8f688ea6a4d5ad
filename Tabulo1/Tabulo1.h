// The array workbench: two ten-element Integer arrays, generated, copied and searched.
#pragma once

#include "Array.h"
#include "Checked.h"
#include "Form.h"

class Tabulo1 {
public:
    explicit Tabulo1(rt::Form& form);

    void cmdGenerate_Click();
    void cmdDuplicate_Click();
    void cmdSearch_Click();
    void cmdExit_Click();

private:
    // Bounds come from the source alone, so any Integer array copies.
    static void CopyArray(const rt::Array<rt::Integer>& source, rt::Array<rt::Integer>& destination);
    static void showArray(rt::ListBox& list, const rt::Array<rt::Integer>& array);

    rt::Form& form;
    rt::Array<rt::Integer> intOrgArr{"intOrgArr", 1, 10};
    rt::Array<rt::Integer> intDupArr{"intDupArr", 1, 10};
};
