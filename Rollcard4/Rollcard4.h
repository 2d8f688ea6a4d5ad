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

    // Row i is one class: column 1 its course number, columns 2 to 7 its student IDs. Writable so
    // tests can lay out cases (a repeated ID) that random draws would almost never give.
    rt::Array2D<rt::Long>& classes() { return lngClasses; }
    const rt::Array2D<rt::Long>& classes() const { return lngClasses; }

private:
    rt::Form& form;
    rt::Array2D<rt::Long> lngClasses{"lngClasses", 1, 5, 1, 7};
};
