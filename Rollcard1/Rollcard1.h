// The plain ID list: table B listed under a heading, one ID a line.
#pragma once

#include "Form.h"

class Rollcard1 {
public:
    explicit Rollcard1(rt::Form& form);

    void cmdDisplay_Click();
    void cmdExit_Click();

private:
    rt::Form& form;
};
