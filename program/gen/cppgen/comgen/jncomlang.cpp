// The COM family generates no language's functions: it gives the paths of COM wrapper and COM
// connector packages.
#include "program/gen/base/jngenlang.h"
#include "program/gen/cppgen/comgen/rycomconngen.h"
#include "program/gen/cppgen/comgen/rycomwrapgen.h"

namespace {
const JnGenLanguage kCom{
    .pszFamily = "comgen",
    .paths = {{JnGenPath::ComWrapper, fGenerateComWrapper}, {JnGenPath::ComConnector, fGenerateComConnector}},
    // The type libraries wrapped live for one operation.
    .pfnResetOperation = ResetCOMWrapperNames};
const JnGenLanguageJoin kJoin(&kCom);
} // namespace
