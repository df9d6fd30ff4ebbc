// The main of an executable made by Create Exe: it calls the function's entry, named by
// RY_ENTRY when compiled, and ends with 0.
#include "rywafx.h"

RY_EXTERNAL_FNC RY_ENTRY(pRyFncParameter p_parameter);

int main()
{
    RY_ENTRY(0);
    return 0;
}
