// The main of an executable made by Create Exe: it calls the function's entry, named by
// RY_ENTRY when compiled, and ends with 0. The entry has C linkage: its declaration needs
// none of the run time's headers.
struct RyFncParameter;
extern "C" void RY_ENTRY(RyFncParameter* p_parameter);

int main()
{
    RY_ENTRY(0);
    return 0;
}
