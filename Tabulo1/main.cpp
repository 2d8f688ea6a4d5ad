// Tabulo1: the array workbench.
#include "Program.h"
#include "Tabulo1Form.h"

int main(int argc, char** argv) {
    return rt::runProgram<Tabulo1>(argc, argv, tabulo1::form, tabulo1::clicks);
}
