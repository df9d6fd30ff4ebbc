// An RPG-family generator as the driver runs it. Every field object reads the build file: it is
// read once for the step, from the generator's construction to its end.
#pragma once

#include "program/gen/base/jngendriver.h"
#include "program/gen/rpggen/jnddspnl.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"

#include <utility>

template <class Generator> class JnRPGStepOf : public JnRPGGenStep {
public:
    template <class... Args>
    explicit JnRPGStepOf(Args&&... args) : m_buildFile(JnBuildFilePath().c_str()), m_gen(std::forward<Args>(args)...)
    {
    }
    int Generate() override { return m_gen.Generate(); }
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }
    int fCannotGenerate() override { return m_gen.fCannotGenerate(); }
    int fHasDevices() override { return m_gen.pkGetDevFiles()->iGetLength() > 0; }
    int fHasDisplayFile() override { return pkDevFile(VC_Panel) != nullptr; }
    JnObj* pobjDisplayFile() override { return pobjReal(pkDevFile(VC_Panel)); }
    int fHasPrinterFile() override { return m_gen.pkGetReportObject() != nullptr; }
    JnObj* pobjPrinterFile() override { return pobjReal(m_gen.pkGetReportObject()); }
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
    Generator m_gen;
};
