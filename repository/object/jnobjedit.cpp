// What the editors may do with a model object: whether its content may be changed, the
// warning about another user's flag, the editor that applies to its type and opening it,
// and its narrative.
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/objects.h"

#include <cstdio>
#include <vector>

namespace {

// A known type that is null matches nothing. Without that test, a null pType, as for a function
// without a scope, would equal a known type that is not set.
bool Is(JnObjType* pType, JnObjType* pKnown) { return pKnown && pType == pKnown; }

// The triples marked so far by the walk over every object, shown in the status text.
LONG s_lTripleCount = 0;

// Each object of every type of the metamodel, all triples loaded first.
template <class F> void ForEachModelObject(F f)
{
    // Triples still in the model file would be missed by the walk, so they are read in before the
    // first type is visited.
    JNPostLoadTriples();
    s_lTripleCount = 0;
    if (JnMetaData* pMeta = Meta()) {
        for (JnObjType* pType : pMeta->rkTypes()) {
            std::vector<JnObj*> objects;
            // The objects are collected first and f runs after the table's own walk has ended, so
            // f may change the table. The collected pointers are not checked again: f must not
            // delete an object of the same type that is still to come.
            pType->Objects().ForEach([&](JnObj* pObj) { objects.push_back(pObj); });
            for (JnObj* pObj : objects) f(pObj);
        }
    }
    static char s_szEmpty[1] = {};
    pkRepoCallbacks()->SetMDIChildStatusText(s_szEmpty);
}
} // namespace

// Answers 1 for tables, views, topics and packages wherever they lie. A function also counts,
// except under an interface or component, or when it is the target of its page's
// pk_VERB_PgeFunctionFnc. A function without a scope passes both scope tests and answers 1.
int JnObj::fGenObjType()
{
    JnObjType* pType = pkGetObjType();
    if (Is(pType, pk_TYPE_Table) || Is(pType, pk_TYPE_View) || Is(pType, pk_TYPE_Topic) || Is(pType, pk_TYPE_Package))
        return 1;
    if (!Is(pType, pk_TYPE_Function)) return 0;
    JnObj* pScope = pobjGetScope();
    JnObjType* pScopeType = pScope ? pScope->pkGetObjType() : nullptr;
    if (Is(pScopeType, pk_TYPE_Interface) || Is(pScopeType, pk_TYPE_Component)) return 0;
    if (Is(pScopeType, pk_TYPE_Page) && pk_VERB_PgeFunctionFnc) {
        JnGenObj page(pScope, nullptr, 0);
        JnQryObj* pPageFunction = page.pkGetPropertyTarget(pk_VERB_PgeFunctionFnc);
        // The property target is a query object, so the real object behind it is what can be
        // compared with this one.
        if (pPageFunction && pPageFunction->pobjGetReal() == this) return 0;
    }
    return 1;
}

// Answers 1 only when the object was really marked as modified, which callers use to decide
// whether to go on with it. The status text changes for skipped objects too.
int JnObj::fForceObjUpdate()
{
    char szStatus[kNameBufLen];
    if (fIsTriple()) {
        // The counter goes up for each triple met, stored or not; after the reset in
        // ForEachModelObject the first one shows 1.
        std::snprintf(szStatus, sizeof szStatus, RyResText(kTxtProcessingTriple), static_cast<long>(++s_lTripleCount));
    } else if (!pszName(szStatus, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, sizeof szStatus)) {
        szStatus[0] = 0;
    }
    pkRepoCallbacks()->SetMDIChildStatusText(szStatus);
    if (!fIsStored() || fIsFromLibrary() || !fIsObjectExtracted()) return 0;
    SetModified();
    // Large properties carry their own modified mark, so marking the object alone would leave them
    // unmarked.
    for (JnLargeProperty* p = m_pLargeProps; p; p = p->Next()) p->SetModified();
    return 1;
}

void JNModifyAllObjects()
{
    ForEachModelObject([](JnObj* pObj) { pObj->fForceObjUpdate(); });
}

void JNChangeObjPermissions()
{
    ForEachModelObject([](JnObj* pObj) {
        // Objects that were not marked as modified keep their permissions: a library object, for
        // instance, is passed over here.
        if (!pObj->fForceObjUpdate()) return;
        pObj->fSetPermission(JnIntOptions::GetIntOption(JN_OPT_PERM_USER) != 0,
                             JnIntOptions::GetIntOption(JN_OPT_PERM_GROUP) != 0,
                             JnIntOptions::GetIntOption(JN_OPT_PERM_WORLD) != 0);
    });
}

// The general test behind the editors and the narrative. It refuses every triple, so a caller that
// wants to allow some triples must test for them before calling it.
int JnObj::fGenCanEditObj()
{
    if (fIsTriple() || fIsConstant() || !fIsStored()) return 0;
    if (!fIsObjectExtracted() || !fIsLargePropExtracted()) return 0;
    JnLocalMdl* pMdl = Mdl();
    // A question the menus and windows ask whenever they change: it never reports.
    if (!pMdl || !pMdl->CheckConfig(0)) return 0;
    // An open group model whose editor is active blocks editing of all objects, whichever model
    // they come from.
    if (pk_APP->pkGrpMdl && pkRepoCallbacks()->fIsGrpMdlEditorActive()) return 0;
    return 1;
}

int JnObj::fWarnObjFlag()
{
    if (fIsFromLibrary()) return 1;
    JnCanEditTransaction* pTrans = EDITTRANSACTION;
    // Within a transaction the first answer for an object is kept and given again, so the lock
    // check and the constant's message come up once per object. Without a transaction each call
    // asks anew.
    if (pTrans && pTrans->fHasEntry(this)) return pTrans->fCanEdit(this);
    int iAnswer;
    // Only a constant without a scope gets the read-only message, and what ErrorLog returns
    // becomes the answer. A constant inside a scope goes through the lock check like other
    // objects.
    if (fIsConstant() && !pobjGetScope()) {
        char szName[256];
        pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, sizeof szName);
        iAnswer = pkRepoCallbacks()->ErrorLog(kMsgConstantReadOnly, szName);
    } else {
        iAnswer = JnObjLock::fChkObjLock(this, 1);
    }
    if (pTrans) pTrans->AddEntry(this, iAnswer);
    return iAnswer;
}

// The result does two jobs: it is the text id of the menu entry, and 0 means that no editor
// applies.
int JnObj::iCanEditDiagram()
{
    // Triples skip the general test because it would refuse them all; the verb test further down
    // decides about them instead.
    if (!fIsTriple() && !fGenCanEditObj()) return 0;
    JnObjType* pType = pkGetObjType();
    if (Is(pType, pk_TYPE_Field)) return kTxtMenuFieldValues;
    if (Is(pType, pk_TYPE_Value)) return kTxtMenuValue;
    if (Is(pType, pk_TYPE_Label)) return kTxtMenuLabel;
    if (Is(pType, pk_TYPE_View)) return kTxtMenuView;
    if (Is(pType, pk_TYPE_Entity)) return kTxtMenuEntity;
    if (Is(pType, pk_TYPE_Message) || Is(pType, pk_TYPE_SourceCode)) {
        // Both editors work on the message text (type 9), where source code keeps its text too.
        if (!pkGetLargeProperty(LP_MESSAGE) && !fHasInheritedLP(LP_MESSAGE)) return 0;
        return Is(pType, pk_TYPE_Message) ? kTxtMenuMessage : kTxtMenuSourceCode;
    }
    // The check for a triple must come before the cast. The verb must be known as well, or a
    // triple without a verb would match a null pk_VERB_EntIsEnt.
    if (fIsTriple() && pk_VERB_EntIsEnt && static_cast<JnTriple*>(this)->pkGetVerb() == pk_VERB_EntIsEnt)
        return kTxtMenuEntityTemplates;
    return 0;
}

void JnObj::EditDiagram()
{
    // The branches below rely on this call: it has already checked the triple's verb and that a
    // message or source code has text. A type accepted there but given no branch here would offer
    // a menu entry that opens nothing.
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
    // An object that fCanEdit refuses still answers yes when it has a narrative of its own or an
    // inherited one, so that existing text can be opened.
    return fCanEdit(0, 1) || fHasRealLP(LP_NARRATIVE) || fHasInheritedLP(LP_NARRATIVE);
}

void JnObj::EditNarrative()
{
    if (fHasNarrative()) pkRepoCallbacks()->pkCreateNarrative(this);
}
