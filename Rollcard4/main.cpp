// Rollcard4: the class roster.
#include "Program.h"
#include "Rollcard4Form.h"

int main(int argc, char** argv) {
    return rt::runProgram<Rollcard4>(argc, argv, rollcard4::form, rollcard4::clicks);
}
