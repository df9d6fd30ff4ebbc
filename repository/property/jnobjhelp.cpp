// The help topic of a model object: in the help file of its COM component, in the help
// file named after its model, or in the product's help file.
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnhelpview.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/helptopics.h"
#include "resources/ids/winbase.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryhelpfile.h"
#include "platform/ryutil/ryresource.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int kHelpNameLen = 8;
// A scope chain longer than this loops.
constexpr int kMaxScopeWalk = 4096;

bool EndsWithHlp(const RyString& strFile)
{
    size_t n = std::strlen(strFile);
    return n >= 4 && RyStrCmpI(strFile.c_str() + n - 4, ".hlp") == 0;
}

// The help of the name in the program's folder, when it is there.
bool FoundHelpFile(RyString& strPath) { return RyGetFilePath(strPath, nullptr) && fRyHelpExists(strPath); }
} // namespace

int JnObj::fShowHelp()
{
    std::unique_ptr<RyCMObjectBase> pComponent(RyComponentManager::GetComponentObject(this));
    if (pComponent) {
        RyString strFile = pComponent->get_HelpFile();
        unsigned long dwContext = std::strtoul(pComponent->get_HelpContext(), nullptr, 10);
        pComponent.reset();
        if (EndsWithHlp(strFile)) {
            JnWinHelp(strFile, dwContext ? HELP_CONTEXT : HELP_FINDER, dwContext);
        } else if (!strFile.IsEmpty()) {
            if (!JnHtmlHelp(strFile, dwContext ? HH_HELP_CONTEXT : HH_DISPLAY_TOPIC, dwContext))
                JnHtmlHelp(strFile, HH_DISPLAY_TOPIC, 0);
        }
        return 1;
    }

    JnLocalMdl* pMdl = Mdl();
    RyString strName;
    if (pMdl) strName = RyString(pMdl->GetModelName(iGetGrpMdlId())).Left(kHelpNameLen);
    RyString strChm = strName + ".chm";
    if (!FoundHelpFile(strChm)) {
        RyString strHlp = strName + ".hlp";
        if (FoundHelpFile(strHlp)) {
            JnWinHelp(strHlp + ">objects", HELP_CONTEXT, static_cast<unsigned long>(surGetSurrogate()));
            return 1;
        }
    }
    if (fTryShowHelp(strChm)) return 1;
    // Without a page of the object, the product's help; without that, a message: Object Help
    // never passes in silence.
    RyString strProduct;
    if (RyGetHelpFile(strProduct) && (fTryShowHelp(strProduct) || JnHtmlHelp(strProduct, HH_DISPLAY_TOPIC, 0)))
        return 1;
    // "<product's help file> not found.": the help the program was to have.
    if (strProduct.IsEmpty()) {
        strProduct = "Tarn.chm";
        RyGetFilePath(strProduct, nullptr);
    }
    // The text has no message code: it is shown as it is, in a box of the help's caption.
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
        pCallbacks->RaiseErrorCaption(RyResText(kTxtHelpCaption), kMsgTopicTextNotFound, 1, strProduct.c_str());
    return 0;
}

int JnObj::fTryShowHelp(RyString strFile)
{
    auto fShown = [&](const JnObj* pObj) {
        return JnHtmlHelp(strFile, HH_HELP_CONTEXT, static_cast<unsigned long>(pObj->surGetSurrogate())) != 0;
    };
    int n = 0;
    for (JnObj* pObj = this; pObj && n < kMaxScopeWalk; pObj = pObj->pobjGetScope(), ++n) {
        if (fShown(pObj)) return 1;
        if (!pObj->pobjGetScope()) continue;
        for (JnObjectChain* pNode = pObj->pobjGetScope()->pkGetScopedChain(); pNode; pNode = pNode->pkGetNext()) {
            JnObj* pSibling = pNode->pkGetObj();
            if (pSibling && pSibling != pObj && pSibling->pobjGetScope() == pObj->pobjGetScope() && fShown(pSibling))
                return 1;
        }
    }
    return 0;
}
