// The generated type libraries of the benchmarks (the import's and the wrapper generator's).
#pragma once

#include <string>

// The largest number of interfaces in one library (widl fails on larger ones).
constexpr long kBenchInterfacesPerLibrary = 500;

// The library id of the benchmark's library of that number, in braces.
std::string BenchLibraryId(long iLib);
// Writes the IDL of library "Bench" iLib (nInterfaces dual interfaces of nMembers methods of
// one long input each) into the folder and compiles it to "bench" iLib ".tlb" there; false
// when the compiler fails.
bool CompileBenchLibrary(const std::string& strDir, long iLib, long nInterfaces, long nMembers);
