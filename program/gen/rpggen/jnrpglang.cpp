// The RPG family's languages: "RPG400" and "SQLRPG400", whose functions the RPG generator
// writes as fixed-format RPG source members, followed on the driver's RPG road by the display
// and printer files of their device-file list.
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenerator.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"

#include <memory>

namespace {
// The RPG generator as the driver runs it. Every field object reads the build file: it is read
// once for the step, from the generator's construction to its end.
class JnRPGStep : public JnRPGGenStep {
public:
    explicit JnRPGStep(JnObj* pFunction) : m_buildFile(JnBuildFilePath().c_str()), m_gen(pFunction, 0) {}
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }
    int fCannotGenerate() override { return m_gen.fCannotGenerate(); }
    int fHasDevices() override { return m_gen.pkGetDevFiles()->iGetLength() > 0; }
    int fHasDisplayFile() override { return pkDevFile(VC_Panel) != nullptr; }
    JnObj* pobjDisplayFile() override { return pobjReal(pkDevFile(VC_Panel)); }
    int fHasPrinterFile() override { return pkDevFile(VC_Report) != nullptr; }
    JnObj* pobjPrinterFile() override { return pobjReal(pkDevFile(VC_Report)); }
    int fHasFunctionGenObj() override { return m_gen.pkGetTopFnc() != nullptr; }
    void* pkGetDevices() override { return m_gen.pkGetDevFiles(); }

private:
    // The first device file of a variable of the class (Panel or Report).
    JnGenDDSPnl* pkDevFile(int eClass)
    {
        for (JnGenObj* pEntry : *m_gen.pkGetDevFiles()) {
            auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
            if (pFile->pkGetVariable() && pFile->pkGetVariable()->eClass() == eClass) return pFile;
        }
        return nullptr;
    }
    static JnObj* pobjReal(JnGenDDSPnl* pFile) { return pFile ? pFile->pobjGetRealObject() : nullptr; }

    RyProfileSession m_buildFile;
    JnRPGGenerator m_gen;
};

// The AS/400 group: RPG in the first place, SQL RPG in the third.
const std::vector<JnGenImplPlace> kRPGPlaces = {{"RPG400", 2, 0}, {"SQLRPG400", 2, 2}};

const JnGenLanguage kRPG{"rpggen", {"RPG400", "SQLRPG400"}, JnGenRoad::RPG, {}, nullptr, kRPGPlaces, nullptr};
const JnGenLanguageJoin kJoin(&kRPG);

// Joins the driver's RPG road when the program loads.
struct Registration {
    Registration()
    {
        RegisterRPGGenerator(0, [](JnObj* pFunction) -> std::unique_ptr<JnRPGGenStep> {
            return std::make_unique<JnRPGStep>(pFunction);
        });
    }
};
const Registration kRegistration;
} // namespace
