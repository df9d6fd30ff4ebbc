// What the editors may do with a model object: whether its content may be changed, the
// warning about another user's flag, the editor that applies to its type and opening it,
// and its narrative.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"
#include "resources/ryresids.h"

#include <cstdio>

namespace {

bool Is(JnObjType* pType, JnObjType* pKnown) { return pKnown && pType == pKnown; }
} // namespace

int JnObj::fGenCanEditObj()
{
    if (fIsTriple() || fIsConstant() || !fIsStored()) return 0;
    if (!fIsObjectExtracted() || !fIsLargePropExtracted()) return 0;
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !pMdl->CheckConfig()) return 0;
    if (pk_APP->pkGrpMdl && pkRepoCallbacks()->fIsGrpMdlEditorActive()) return 0;
    return 1;
}

int JnObj::fWarnObjFlag()
{
    if (fIsFromLibrary()) return 1;
    if (fIsConstant() && !pobjGetScope()) {
        char szName[256];
        pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, sizeof szName);
        return pkRepoCallbacks()->ErrorLog(kMsgConstantReadOnly, szName);
    }
    return JnObjLock::fChkObjLock(this, 1);
}

int JnObj::iCanEditDiagram()
{
    if (!fIsTriple() && !fGenCanEditObj()) return 0;
    JnObjType* pType = pkGetObjType();
    if (Is(pType, pk_TYPE_Field)) return kTxtMenuFieldValues;
    if (Is(pType, pk_TYPE_Value)) return kTxtMenuValue;
    if (Is(pType, pk_TYPE_Label)) return kTxtMenuLabel;
    if (Is(pType, pk_TYPE_View)) return kTxtMenuView;
    if (Is(pType, pk_TYPE_Entity)) return kTxtMenuEntity;
    if (Is(pType, pk_TYPE_Message) || Is(pType, pk_TYPE_SourceCode)) {
        // The editor works on the type's own text: message text, or source code.
        PropType eText = Is(pType, pk_TYPE_Message) ? LP_MESSAGE : LP_SOURCECODE;
        if (!pkGetLargeProperty(eText) && !fHasInheritedLP(eText)) return 0;
        return Is(pType, pk_TYPE_Message) ? kTxtMenuMessage : kTxtMenuSourceCode;
    }
    if (fIsTriple() && pk_VERB_EntIsEnt && static_cast<JnTriple*>(this)->pkGetVerb() == pk_VERB_EntIsEnt)
        return kTxtMenuEntityTemplates;
    return 0;
}

void JnObj::EditDiagram()
{
    if (!iCanEditDiagram()) return;
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    JnObjType* pType = pkGetObjType();
    if (fIsTriple())
        pCb->pkCreateWinEntTmp(this);
    else if (Is(pType, pk_TYPE_View))
        pCb->pkCreateWinVwPrp(this);
    else if (Is(pType, pk_TYPE_Entity))
        pCb->pkCreateWinEntAtr(this);
    else if (Is(pType, pk_TYPE_Field))
        pCb->fJNInvokeValuesPanel(this);
    else if (Is(pType, pk_TYPE_Value) || Is(pType, pk_TYPE_Label))
        pCb->fShowObjectDetails(this, nullptr);
    else if (Is(pType, pk_TYPE_Message) || Is(pType, pk_TYPE_SourceCode))
        pCb->pkCreateSourceEditor(this);
}

int JnObj::fHasNarrative()
{
    JnObjType* pType = pkGetObjType();
    if (fIsTriple() || Is(pType, pk_TYPE_Attribute) || Is(pType, pk_TYPE_Number) || Is(pType, pk_TYPE_System)) return 0;
    if (!fGenCanEditObj()) return 0;
    return fCanEdit(0, 1) || fHasRealLP(LP_NARRATIVE) || fHasInheritedLP(LP_NARRATIVE);
}

void JnObj::EditNarrative()
{
    if (fHasNarrative()) pkRepoCallbacks()->pkCreateNarrative(this);
}
