// The C++ family's language: C++ functions for Windows, Windows NT servers and HP-UX, written
// by the Windows C++ generator, in files named as C++ sources are.
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

namespace {
// Windows C++ first in its group, then the Windows NT server and HP-UX groups.
const std::vector<JnGenImplPlace> kPlaces = {{"WinC", 0, 0}, {"WinNTC", 1, 0}, {"HPUXC", 3, 0}};

const JnGenLanguage kWinCpp{.pszFamily = "cppgen",
                            .names = {std::begin(kWinCppLanguages), std::end(kWinCppLanguages)},
                            .eRoad = JnGenRoad::Function,
                            .factory = WinCppGenFactory(),
                            .places = kPlaces,
                            .pfnFileName = JnCppFileName};
const JnGenLanguageJoin kJoin(&kWinCpp);
} // namespace
