// Rollcard2: the numbered ID table.
#include "Program.h"
#include "Rollcard2Form.h"

int main(int argc, char** argv) {
    return rt::runProgram<Rollcard2>(argc, argv, rollcard2::form, rollcard2::clicks);
}
