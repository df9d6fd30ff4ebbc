// The diagram text import: the input is a diagram as text, read into a function's diagram in
// place of its blocks through the import's hidden editor window, as the import command reads
// a text file.
#include "fuzz/fuzzenv.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/table/jnadtable.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnplainlargeprop.h"
#include "winbase/utils/stock.h"

#include "platform/rygui/ryguiapp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
struct DiagramEnv {
    DiagramEnv()
    {
        FuzzEnv& env = FuzzEnv::Get();
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        RyEnsureGuiApplication();
        InitStock();
        pMdl = std::make_unique<JnLocalMdl>();
        BenchConfigure(*pMdl, *env.app().pkMetaData, "FUZZ", "FUZZ");
        pTable = std::make_unique<JnADTable>(1);
        pFunction = pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr);
        if (!pFunction) std::abort();
        // Names the examples of the statement tables use.
        for (const char* psz : {"Amount", "Tax", "Rate", "Total", "Customer", "Order"})
            pMdl->NewObject(psz, pk_TYPE_Field, nullptr);
        pFunction->AddLongProperty(new JnPlainLargeProperty(LP_ACTIONDIAGRAM, pFunction));
    }
    std::unique_ptr<JnLocalMdl> pMdl;
    std::unique_ptr<JnADTable> pTable;
    JnObj* pFunction = nullptr;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static DiagramEnv* pEnv = new DiagramEnv();
    // Each input's diagram is written anew: the temporary property file starts empty.
    if (std::FILE* p = std::fopen(pEnv->pMdl->LPTmpFile(), "wb")) std::fclose(p);
    if (JnLargeProperty* pProp = pEnv->pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM)) pProp->iGetLength() = 0;
    JnADTextImporter importer(pEnv->pFunction);
    importer.ImportText(std::string(reinterpret_cast<const char*>(pData), nSize), 1);
    return 0;
}
