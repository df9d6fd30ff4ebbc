// The RPG IV family's languages: "RPGIV" and "SQLRPGIV", whose functions the RPG IV generator
// writes as RPG IV source members, followed on the driver's RPG IV road by the display and
// printer files of their device-file list.
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"

#include <memory>

namespace {
// The RPG IV generator as the driver runs it; the build file is read once for the step.
class JnRPGIVStep : public JnRPGGenStep {
public:
    explicit JnRPGIVStep(JnObj* pFunction) : m_buildFile(JnBuildFilePath().c_str()), m_gen(pFunction) {}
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
    JnRPGIVGenerator m_gen;
};

// The AS/400 group: RPG IV in the second place, SQL RPG IV in the fourth.
const std::vector<JnGenImplPlace> kRPGIVPlaces = {{"RPGIV", 2, 1}, {"SQLRPGIV", 2, 3}};

const JnGenLanguage kRPGIV{"rpgivgen", {"RPGIV", "SQLRPGIV"}, JnGenRoad::RPGIV, {}, nullptr, kRPGIVPlaces, nullptr};
const JnGenLanguageJoin kJoin(&kRPGIV);

// Joins the driver's RPG IV road when the program loads.
struct Registration {
    Registration()
    {
        RegisterRPGGenerator(1, [](JnObj* pFunction) -> std::unique_ptr<JnRPGGenStep> {
            return std::make_unique<JnRPGIVStep>(pFunction);
        });
    }
};
const Registration kRegistration;
} // namespace
