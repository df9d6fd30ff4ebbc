// The panel layout reader: the input is a panel's stored layout, read from the panel's layout
// property; a layout that loads is prepared as the designer prepares it, written out and read
// again. A layout refused part way frees what it made before the fault.
#include "fuzz/fuzzenv.h"
#include "panel/data/jnpanel.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnplainlargeprop.h"

#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/jnfiledesc.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct PanelEnv {
    PanelEnv()
    {
        FuzzEnv& env = FuzzEnv::Get();
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        RyEnsureGuiApplication();
        pMdl = std::make_unique<JnLocalMdl>();
        BenchConfigure(*pMdl, *env.app().pkMetaData, "FUZZ", "FUZZ");
        pObj = pMdl->NewObject("Fuzz Panel", pk_TYPE_Panel, nullptr);
        if (!pObj) std::abort();
        pLayout = std::make_unique<JnPlainLargeProperty>(LP_PANEL, pObj);
    }
    // The layout holds the bytes alone: the temporary property file starts empty each time.
    bool fSetLayout(const uint8_t* pData, size_t nSize)
    {
        if (std::FILE* p = std::fopen(pMdl->LPTmpFile(), "wb")) std::fclose(p);
        JnFileDesc file;
        if (!pLayout->fOpen(file, IO_WRITE)) return false;
        const LONG lAt = file.Where();
        if (nSize && !file.fWrite(pData, static_cast<int>(nSize))) return false;
        pLayout->iGetLength() = file.Where() - lAt;
        return true;
    }
    std::unique_ptr<JnLocalMdl> pMdl;
    JnObj* pObj = nullptr;
    std::unique_ptr<JnPlainLargeProperty> pLayout;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static PanelEnv* pEnv = new PanelEnv();
    if (!pEnv->fSetLayout(pData, nSize)) return 0;
    {
        auto pPanel = std::make_unique<JnPanel>(pEnv->pObj);
        pPanel->SetLayoutProperty(pEnv->pLayout.get());
        if (pPanel->fLoadFromLargeProperty() == 0) {
            pPanel->PrepareAfterLoad();
            if (pPanel->fSave()) {
                auto pAgain = std::make_unique<JnPanel>(pEnv->pObj);
                pAgain->SetLayoutProperty(pEnv->pLayout.get());
                pAgain->fLoadFromLargeProperty();
            }
        }
    }
    return 0;
}
