// The main of an executable made by Create Exe: it calls the function's entry, named by
// RY_ENTRY when compiled, and ends with 0, or with 3 when the run time ended the function
// with a run-time error (which its message log holds). The entry has C linkage: its
// declaration needs none of the run time's headers.
#include <cstdio>
#include <exception>

struct RyFncParameter;
extern "C" void RY_ENTRY(RyFncParameter* p_parameter);

int main()
{
    try {
        RY_ENTRY(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    return 0;
}
