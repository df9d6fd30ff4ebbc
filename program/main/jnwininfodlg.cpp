// The information dialogs of objects and triples.
#include "program/main/jnwininfodlg.h"

#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kGridId = 10;

const char* YesNo(bool f) { return RyResText(f ? kTxtComYes : kTxtComNo); }

std::string strName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszName(sz, 0, nullptr);
    return sz;
}

std::string strUser(LONG surUser)
{
    JnMetaData* pMeta = JnAppMetaData();
    JnUser* pUser = pMeta ? pMeta->Users().Find(surUser) : nullptr;
    return pUser ? pUser->pszGetSimpleName() : RyResText(kTxtUnknownRecord);
}

std::string strModel(JnObj* pObj)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const char* psz = pMdl ? pMdl->GetModelName(pObj->iGetGrpMdlId()) : nullptr;
    return psz ? psz : "";
}

std::string strBytes(JnLargeProperty* pProp)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%ld Bytes", static_cast<long>(pProp->iGetLength()));
    return sz;
}

// The first target of the object's triple of the first of the verbs its type is the source of.
JnObj* pobjTargetOf(JnObj* pObj, std::initializer_list<JnVerb* const*> verbs, bool& rfTypeHasVerb)
{
    rfTypeHasVerb = false;
    for (JnVerb* const* ppVerb : verbs) {
        JnVerb* pVerb = *ppVerb;
        if (!pVerb || pVerb->pkGetSourceType() != pObj->pkGetObjType()) continue;
        rfTypeHasVerb = true;
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) return p->pobjGetTarget();
        return nullptr;
    }
    return nullptr;
}

// The word of the kind row and the property type it counts, by the object's type.
bool KindOf(JnObjType* pType, const char*& rpszWord, PropType& reType)
{
    const struct {
        JnObjType* const* ppType;
        const char* pszWord;
        PropType eType;
    } kinds[] = {
        {&pk_TYPE_Value, "Value", static_cast<PropType>(8)},
        {&pk_TYPE_Label, "Label", static_cast<PropType>(4)},
        {&pk_TYPE_Diagram, "Diagram", static_cast<PropType>(2)},
        {&pk_TYPE_Function, "Action Diagram", LP_ACTIONDIAGRAM},
        {&pk_TYPE_List, "Date", LP_EXPIRYDATE},
        {&pk_TYPE_Message, "Message", static_cast<PropType>(9)},
        {&pk_TYPE_Panel, "Panel", static_cast<PropType>(6)},
        {&pk_TYPE_Report, "Report", static_cast<PropType>(7)},
        {&pk_TYPE_Page, "Page", static_cast<PropType>(17)},
        {&pk_TYPE_SourceCode, "Source code", static_cast<PropType>(9)},
        {&pk_TYPE_Topic, "Topic ", static_cast<PropType>(10)},
    };
    for (const auto& k : kinds)
        if (*k.ppType && *k.ppType == pType) {
            rpszWord = k.pszWord;
            reType = k.eType;
            return true;
        }
    return false;
}

// The surrogate in base 36, lower-case digits.
std::string strBase36(LONG sur)
{
    const bool fNegative = sur < 0;
    uint64_t u = fNegative ? static_cast<uint64_t>(-static_cast<int64_t>(sur)) : static_cast<uint64_t>(sur);
    std::string s;
    do {
        const int d = static_cast<int>(u % 36);
        s.insert(s.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
        u /= 36;
    } while (u);
    return fNegative ? "-" + s : s;
}

// The rows an object and a triple share: owner, model, new, modified, read-only.
void AddRecordRows(JnWinInfoDialog& dialog, JnObj* pObj)
{
    dialog.AddRow("Owner", strUser(pObj->rsurGetUserSur()).c_str(), "");
    dialog.AddRow("Owning Group Model", strModel(pObj).c_str(), pObj->fIsReferenced() ? "Library Reference" : "");
    dialog.AddRow("Newly Created", YesNo(pObj->fIsNewObject()), "");
    dialog.AddRow("Modified", YesNo(!pObj->fIsNewObject() && pObj->fIsModified()), "");
}

std::string strConfigName(JnBasicObject* pRecord) { return pRecord ? pRecord->pszGetSimpleName() : ""; }
} // namespace

JnWinInfoDialog::JnWinInfoDialog(Window* pParent, JnObj* pObj)
    : JnWinDialog(pParent, kDlgInformation), m_grid(this, "G_INFO", kGridId, 0, false),
      m_objectHelp(this, kCtlObjectHelp), m_pObj(pObj)
{
    if (!pObj) m_objectHelp.Hide();
}

void JnWinInfoDialog::AddRow(const char* pszProperty, const char* pszValue, const char* pszComment)
{
    char szRow[1072];
    std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-127.127s\t%s", pszProperty ? pszProperty : "",
                  pszValue ? pszValue : "", pszComment ? pszComment : "");
    m_grid.Add(nullptr, szRow, 1);
}

void JnWinInfoDialog::ShowModal(const char* pszCaption)
{
    SetCaption(pszCaption);
    m_grid.Update();
    m_grid.Show();
    Show();
}

void JnWinInfoDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlObjectHelp && m_pObj) {
        m_pObj->fShowHelp();
        return;
    }
    JnWinDialog::Pressed(iControlId);
}

void ShowObjectInfo(JnObj* pObj, Window* pOwner)
{
    if (!pObj) return;
    JnWinInfoDialog dialog(pOwner ? pOwner : JnAppMainFrame(), pObj);
    char sz[256];
    dialog.AddRow("Full Name", strName(pObj).c_str(), "");
    dialog.AddRow("Type", pObj->pkGetObjType() ? pObj->pkGetObjType()->pszGetSimpleName() : "", "");
    int nTriples = 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored()) ++nTriples;
    std::snprintf(sz, sizeof sz, "%d", nTriples);
    dialog.AddRow("Number of Triples", sz, "");
    int nReferences = 0;
    for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) ++nReferences;
    std::snprintf(sz, sizeof sz, "%d", nReferences);
    dialog.AddRow("Number of References", sz, "");
    AddRecordRows(dialog, pObj);
    dialog.AddRow("Last triple\\LP change", pObj->pszLastModDate(sz, sizeof sz), "");
    dialog.AddRow("(Read-Only)", YesNo(!pObj->fCanEdit(0, 0)), "");
    dialog.AddRow("Triples Extracted", YesNo(!pObj->fIsNewObject() && pObj->fIsObjectExtracted()), "");
    dialog.AddRow("Large Property Extracted", YesNo(!pObj->fIsNewObject() && pObj->fIsLargePropExtracted()), "");
    JnGenObj gen(pObj, nullptr, 0);
    for (const auto& [pszRow, eType] :
         {std::pair{"Narrative", LP_NARRATIVE}, std::pair{"Original Name", LP_ORIGINALNAME}}) {
        JnLargeProperty* pProp = gen.pkGetLargeProperty(eType);
        dialog.AddRow(pszRow, YesNo(pProp != nullptr), pProp ? strBytes(pProp).c_str() : "");
    }
    bool fTopicVerb = false;
    JnObj* pTopic = pobjTargetOf(pObj,
                                 {&pk_VERB_EntTopicTpc, &pk_VERB_SbjTopicTpc, &pk_VERB_ValTopicTpc,
                                  &pk_VERB_PnlTopicTpc, &pk_VERB_MsgTopicTpc, &pk_VERB_FldTopicTpc},
                                 fTopicVerb);
    dialog.AddRow("Help Topic", YesNo(!fTopicVerb || pTopic), "");
    const char* pszKind = nullptr;
    PropType eKind = LP_NARRATIVE;
    if (KindOf(pObj->pkGetObjType(), pszKind, eKind)) {
        JnLargeProperty* pProp = gen.pkGetLargeProperty(eKind);
        const std::string strRow = std::string(pszKind) + " " + RyResText(kTxtLargePropertyWord);
        dialog.AddRow(strRow.c_str(), YesNo(pProp != nullptr), pProp ? strBytes(pProp).c_str() : "");
    }
    bool fImplVerb = false;
    JnObj* pImpl = pobjTargetOf(pObj,
                                {&pk_VERB_FldImplNme, &pk_VERB_FncImplNme, &pk_VERB_TblImplNme, &pk_VERB_VwImplNme,
                                 &pk_VERB_AtrImplNme, &pk_VERB_PnlImplNme, &pk_VERB_RptImplNme, &pk_VERB_TpcImplNme,
                                 &pk_VERB_SrcImplNme, &pk_VERB_MsgImplNme},
                                fImplVerb);
    dialog.AddRow("Implementation name", pImpl ? strName(pImpl).c_str() : "", "");
    std::snprintf(sz, sizeof sz, "%ld", static_cast<long>(pObj->surGetSurrogate()));
    dialog.AddRow("Surrogate", sz, "");
    dialog.AddRow("Surrogate Name", ("S" + strBase36(pObj->surGetSurrogate())).c_str(), "");
    dialog.ShowModal("Object Information");
}

void ShowTripleInfo(JnTriple* pTriple)
{
    if (!pTriple) return;
    JnWinInfoDialog dialog(JnAppMainFrame(), nullptr);
    dialog.AddRow("Source", strName(pTriple->pobjGetSource()).c_str(), "");
    dialog.AddRow("Verb", pTriple->pkGetVerb() ? pTriple->pkGetVerb()->pszGetSimpleName() : "", "");
    dialog.AddRow("Target", strName(pTriple->pobjGetTarget()).c_str(), "");
    JnMetaData* pMeta = JnAppMetaData();
    JnBasicObject* pLevel = pMeta ? pMeta->Levels().Find(pTriple->surGetLevelSur()) : nullptr;
    dialog.AddRow("Level", strConfigName(pLevel).c_str(), pLevel ? pLevel->pszGetDescription() : "");
    JnBasicObject* pVariant = pMeta ? pMeta->Flavors().Find(pTriple->surGetVarientSur()) : nullptr;
    dialog.AddRow("Variant", pVariant ? strConfigName(pVariant).c_str() : RyResText(kTxtNotApplicable),
                  pVariant ? pVariant->pszGetDescription() : "");
    JnBasicObject* pLanguage = pMeta ? pMeta->Languages().Find(pTriple->surGetLanguageSur()) : nullptr;
    dialog.AddRow("National Language", pLanguage ? strConfigName(pLanguage).c_str() : RyResText(kTxtNotApplicable),
                  pLanguage ? pLanguage->pszGetDescription() : "");
    AddRecordRows(dialog, pTriple);
    dialog.AddRow("(Read-Only)", YesNo(!pTriple->fCanEdit(0, 0)), "");
    const int iDisplay = JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES);
    if (iDisplay == 1 || iDisplay == 2) {
        char sz[32];
        if (iDisplay == 1)
            std::snprintf(sz, sizeof sz, "%d", static_cast<int>(pTriple->lGetSeqNo()));
        else
            std::snprintf(sz, sizeof sz, "x%08lX",
                          static_cast<unsigned long>(static_cast<uint32_t>(pTriple->lGetSeqNo())));
        dialog.AddRow("Sequence", sz, "");
    }
    dialog.ShowModal("Triple Information");
}
