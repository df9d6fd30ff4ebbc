// The display and printer file steps of the driver's RPG road: the DDS display file (with the
// help topic its panels name) and the DDS printer file of an RPG function's device-file list.
#include "program/gen/base/jngendriver.h"
#include "program/gen/pddsgen/jnddspnlgen.h"
#include "program/gen/pddsgen/jnddsrptgen.h"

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

// Joins the driver's RPG road when the program loads, beside the help family's panel group.
struct Registration {
    Registration()
    {
        JnRPGDeviceGenerators generators = SetRPGDeviceGenerators({});
        generators.display = [](JnObj* pDevice, void* pDevices) -> std::unique_ptr<JnDisplayFileStep> {
            return std::make_unique<JnDDSDisplayStep>(pDevice, pDevices);
        };
        generators.printer = [](JnObj* pDevice, void* pDevices) -> std::unique_ptr<JnGenStep> {
            return std::make_unique<JnDDSPrinterStep>(pDevice, pDevices);
        };
        SetRPGDeviceGenerators(std::move(generators));
    }
};
const Registration kRegistration;
} // namespace
