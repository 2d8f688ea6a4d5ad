// Rollcard3: the ID list before and after its IDs are multiplied by 100.
#include "Program.h"
#include "Rollcard3Form.h"

int main(int argc, char** argv) {
    return rt::runProgram<Rollcard3>(argc, argv, rollcard3::form, rollcard3::clicks);
}
