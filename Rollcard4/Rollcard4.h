// The class roster: five classes, each a course number and six student IDs, generated, printed and searched.
#pragma once

#include "Array.h"
#include "Checked.h"
#include "Form.h"

class Rollcard4 {
public:
    explicit Rollcard4(rt::Form& form);

    void cmdGenerateRollcards_Click();
    void cmdSearch_Click();
    void cmdExit_Click();

private:
    rt::Form& form;
    // Row i is one class: column 1 its course number, columns 2 to 7 its student IDs.
    rt::Array2D<rt::Long> lngClasses{"lngClasses", 1, 5, 1, 7};
};
