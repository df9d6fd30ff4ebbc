// The C# family's language: C# functions for WPF clients, written by the C# generator, whose
// interface classes a function of another language asks for with "Create C# interface classes".
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/ry32csmake.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/rycsproject.h"
#include "program/gen/csharpgen/rywebserviceimport.h"

#include "repository/genobj/jnimplobj.h"

namespace {
// The C# generator as the driver runs it, in either mode.
class RyCSharpStep : public JnGenStep {
public:
    RyCSharpStep(JnObj* pFunction, int fInterfaceOnly) : m_gen(pFunction, static_cast<char>(fInterfaceOnly ? 1 : 0)) {}
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }
    int fGenInterfaceClasses() override { return m_gen.fGenInterfaceClasses(); }

private:
    RyCSharpGenerator m_gen;
};

// The C# make writes the code library's and the applications' projects and their solution and
// runs the builder in a window of its own.
const JnGenLocalBuild kCSharpBuild{
    .pfnNewMake = [](int iSource, int iOperation, int fRunAtOnce) -> std::unique_ptr<Ry32WinCMake> {
        return std::make_unique<Ry32CSharpMake>(iSource, iOperation, fRunAtOnce);
    },
    .pfnWriteLibraryProjects = WriteCSharpLibraryProjects,
    .pfnBuilderPath = sCSharpBuilderPath,
    .pfnBuilderArgs = sCSharpBuilderArgs,
};

const JnGenLanguage kCSharp{.pszFamily = "csharpgen",
                            .names = {"C#"},
                            .eRoad = JnGenRoad::Function,
                            .factory = [](JnObj* pFunction, int fInterfaceOnly) -> std::unique_ptr<JnGenStep> {
                                return std::make_unique<RyCSharpStep>(pFunction, fInterfaceOnly);
                            },
                            .pszInterfaceOption = "Create C# interface classes",
                            .places = {{"C#", 5, 0}},
                            .pfnFileName = JnCppFileName,
                            .pszBuildSection = "CSharp build",
                            .pszWordName = "CSharp",
                            .paths = {{JnGenPath::ServiceWrapper, fGenerateServiceWrapper}},
                            // The Java identifiers of variables, which the C# bodies give out
                            // for Java, live for one operation.
                            .pfnResetOperation = ClearJavaNameMap,
                            .pLocalBuild = &kCSharpBuild,
                            .pfnBuildsImpl = [](const JnImplObj* pImpl) { return pImpl->IsCSharpObj(); }};
const JnGenLanguageJoin kJoin(&kCSharp);
} // namespace
