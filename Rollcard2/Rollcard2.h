// The numbered ID table: table A listed in two columns, the index and the ID.
#pragma once

#include "Form.h"

class Rollcard2 {
public:
    explicit Rollcard2(rt::Form& form);

    void cmdDisplay_Click();
    void cmdExit_Click();

private:
    rt::Form& form;
};
