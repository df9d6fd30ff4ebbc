// The languages that have no family yet, described here until their family comes (each then
// moves to its own folder under program/gen, as the C++ family describes its own in
// cppgen/jncpplang.cpp): their generators join the driver through RegisterRPGGenerator and
// RegisterFunctionGenerator.
#include "program/gen/base/jngenlang.h"

#include <iterator>

namespace {
// The AS/400 group: RPG IV in the second place, SQL RPG IV in the fourth (RPG and SQL RPG
// are the RPG family's, rpggen/jnrpglang.cpp).
const std::vector<JnGenImplPlace> kRPGIVPlaces = {{"RPGIV", 2, 1}, {"SQLRPGIV", 2, 3}};

const JnGenLanguage kRPGIV{"", {"RPGIV", "SQLRPGIV"}, JnGenRoad::RPGIV, {}, nullptr, kRPGIVPlaces, nullptr};
const JnGenLanguageJoin kJoins[] = {JnGenLanguageJoin(&kRPGIV)};

// The platform groups' keys in the build file, in the order of JnGenGroup.
constexpr const char* kGroupKeys[] = {"WINC", "WINNT", "AS400", "HPUX", "JAVA", "C#"};
} // namespace

const char* pszGenGroupKey(int iGroup)
{
    return iGroup >= 0 && iGroup < static_cast<int>(std::size(kGroupKeys)) ? kGroupKeys[iGroup] : "";
}
