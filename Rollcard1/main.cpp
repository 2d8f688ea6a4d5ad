// Rollcard1: the plain ID list.
#include "Program.h"
#include "Rollcard1Form.h"

int main(int argc, char** argv) {
    return rt::runProgram<Rollcard1>(argc, argv, rollcard1::form, rollcard1::clicks);
}
