// A shared library without the name allocator's entry point.
extern "C" __attribute__((visibility("default"))) int NotAllocateNames() { return 0; }
