// The Java family's language: Java functions for Java clients, written by the Java generator,
// whose parameter classes a function of another language asks for with "Create Java
// interface classes".
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "repository/genobj/jnimplobj.h"

namespace {
// The Java generator as the driver runs it, in either mode.
class RyJavaStep : public JnGenStep {
public:
    RyJavaStep(JnObj* pFunction, int fInterfaceOnly) : m_gen(pFunction, static_cast<char>(fInterfaceOnly ? 1 : 0)) {}
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }
    int fGenInterfaceClasses() override { return m_gen.fGenInterfaceClasses(); }

private:
    RyJavaGenerator m_gen;
};

// The names the Java generator gives a function's parameters, asked of a generator of its
// interface classes that writes nothing.
class RyJavaParmNames : public JnGenParmNames {
public:
    explicit RyJavaParmNames(JnObj* pFunction) : m_gen(pFunction, 1) {}
    std::string sVariable(RyVariable* pVariable) override
    {
        return pVariable ? m_gen.pszGetVarMemberName(pVariable, RyString(), 0) : "";
    }
    std::string sField(JnObj* pField) override { return m_gen.sFieldId(pField); }

private:
    RyJavaGenerator m_gen;
};

const JnGenLanguage kJava{.pszFamily = "javagen",
                          .names = {"Java"},
                          .eRoad = JnGenRoad::Function,
                          .factory = [](JnObj* pFunction, int fInterfaceOnly) -> std::unique_ptr<JnGenStep> {
                              return std::make_unique<RyJavaStep>(pFunction, fInterfaceOnly);
                          },
                          .pszInterfaceOption = "Create Java interface classes",
                          .places = {{"JAVA", 4, 0}},
                          .pfnFileName = JnCppFileName,
                          .pszBuildSection = "Java build",
                          .pszConnectorSection = "Java Connector Generation",
                          .pfnParmNames = [](JnObj* pFunction) -> std::unique_ptr<JnGenParmNames> {
                              return std::make_unique<RyJavaParmNames>(pFunction);
                          },
                          .pfnBuildsImpl = [](const JnImplObj* pImpl) { return pImpl->IsJavaObj(); }};
const JnGenLanguageJoin kJoin(&kJava);
} // namespace
