// The platform groups' keys of the build file. A language that has no family yet is described
// here until its family comes (each then moves to its own folder under program/gen, as the C++
// family describes its own in cppgen/jncpplang.cpp).
#include "program/gen/base/jngenlang.h"

#include <iterator>

namespace {
// The platform groups' keys in the build file, in the order of JnGenGroup.
constexpr const char* kGroupKeys[] = {"WINC", "WINNT", "AS400", "HPUX", "JAVA", "C#"};
} // namespace

const char* pszGenGroupKey(int iGroup)
{
    return iGroup >= 0 && iGroup < static_cast<int>(std::size(kGroupKeys)) ? kGroupKeys[iGroup] : "";
}
