// The display and printer file steps of the driver's RPG road: the DDS display file (with the
// help topic its panels name) and the DDS printer file of an RPG function's device-file list.
#include "program/gen/base/jngenlang.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/pddsgen/jnddsrptgen.h"

#include <memory>

namespace {
class JnDDSDisplayStep : public JnDisplayFileStep {
public:
    JnDDSDisplayStep(JnObj* pDevice, void* pDevices) : m_gen(pDevice, static_cast<JnContainer<JnGenObj>*>(pDevices)) {}
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }
    JnObj* pobjGetHelpTopic() override { return m_gen.pobjGetFirstTopic(); }

private:
    JnDDSPnlGenerator m_gen;
};

class JnDDSPrinterStep : public JnGenStep {
public:
    JnDDSPrinterStep(JnObj* pDevice, void* pDevices) : m_gen(pDevice, static_cast<JnContainer<JnGenObj>*>(pDevices)) {}
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }

private:
    JnDDSRptGenerator m_gen;
};

// The family generates no language's functions: it gives the RPG roads their display and
// printer files, beside the help family's panel group.
const JnGenLanguage kDDSDevices{
    .pszFamily = "pddsgen",
    .devices = {.display = [](JnObj* pDevice, void* pDevices) -> std::unique_ptr<JnDisplayFileStep> {
                    return std::make_unique<JnDDSDisplayStep>(pDevice, pDevices);
                },
                .printer = [](JnObj* pDevice, void* pDevices) -> std::unique_ptr<JnGenStep> {
                    return std::make_unique<JnDDSPrinterStep>(pDevice, pDevices);
                }}};
const JnGenLanguageJoin kJoin(&kDDSDevices);
} // namespace
