// The object difference dialog and the large property difference dialog: the local model in
// the value column, the group model in the comment column.
#include "program/main/diff/jnwinobjectdiff.h"

#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/differences.h"
#include "resources/ids/metadata.h"
#include "resources/ids/objects.h"
#include "winbase/controls/rygridcontrol.h"

#include <cstdio>
#include <string>

namespace {
// The value and comment columns of the information grid, after the record column.
constexpr int kValueColumn = 2;
// Must stay in step with the order of AddRow's arguments: property, local text, group text.
constexpr int kCommentColumn = 3;
constexpr const char* kNone = "<none>";

// The model of the object's id when it is loaded, else E-GRP-1406 and null.
JnGrpMdl* pkLoadedModel(JnObj* pObj)
{
    JnGrpMdl* pGrpMdl = GetModel(pObj->iGetGrpMdlId());
    if (!pGrpMdl) {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        // Without a local model there is no name to give, and the message then gets an empty text
        // in place of a null pointer.
        const char* pszModel = pMdl ? pMdl->GetModelName(pObj->iGetGrpMdlId()) : nullptr;
        pkRepoCallbacks()->ErrorLog(kMsgGrpMdlNotLoaded, strInfoName(pObj).c_str(), pszModel ? pszModel : "");
    }
    return pGrpMdl;
}

// The widest permission wins: a record with both the owner and the all flag set reads "World". For
// a group permission the group's name is found through the owner surUser; when the user or the
// group is unknown the text is plain "Group".
std::string strPermission(const JnObjRecord& record, LONG surUser)
{
    int fOwner = 0, fGroup = 0, fAll = 0;
    record.GetPermission(fOwner, fGroup, fAll);
    if (fAll) return "World";
    if (fGroup) {
        std::string str = "Group";
        JnMetaData* pMeta = JnAppMetaData();
        JnUser* pUser = pMeta ? pMeta->Users().Find(surUser) : nullptr;
        if (JnUser* pGroup = pUser ? pUser->pkGetGroup() : nullptr)
            str += std::string(" : ") + pGroup->pszGetSimpleName();
        return str;
    }
    return fOwner ? "User" : kNone;
}

// The numbers are large property types, taken from a local property or a group header. Those
// without a case, such as 12, 13 and 16, get the text for an unknown record.
const char* KindName(int iType)
{
    switch (iType) {
    case 0: return "Action Diagram";
    case 1: return "Comment";
    case 2: return "Diagram";
    case 3: return "Help Text";
    case 4: return "Label";
    case 5: return "Narrative";
    case 6: return "Panel";
    case 7: return "Report";
    case 8: return "Value";
    case 9: return "Message";
    case 10: return "Topic ";
    case 11: return "Panel Events";
    case 14: return "Original Name";
    case 15: return "Date";
    case 17: return "Page";
    default: return RyResText(kTxtUnknownRecord);
    }
}

// The deletion mark counts only from version 501 on; a header of version 500 or lower is treated
// as present whatever its mark says.
int fHeaderDeleted(const LoadProp& header) { return header.iDeleted && header.iVersionNumber() > 500; }

// Change numbers are compared by their low 24 bits, unsigned, so the top byte never decides which
// is newer. For example 0x02000005 and 0x01000005 are equal here, and 0x01000006 is newer than
// 0x02000005.
uint32_t Low24(LONG l) { return static_cast<uint32_t>(l) & 0x00FFFFFFu; }
} // namespace

// Used by both dialogs. It needs the loaded group model for its name, so each constructor calls it
// only after pkLoadedModel has succeeded.
void SetDiffColumns(JnWinInfoDialog& dialog, JnGrpMdl& grpMdl)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    RyGridControl* pGrid = dialog.Grid().Grid();
    if (!pGrid) return;
    pGrid->SetColumnTitle(kValueColumn,
                          std::string(RyResText(kTxtLocalModelSide)) + " : " + (pMdl ? pMdl->ModelName() : ""));
    pGrid->SetColumnTitle(kCommentColumn,
                          std::string(RyResText(kTxtGroupModelSide)) + " : " + grpMdl.sMdlName().c_str());
}

// ---- the object difference dialog ----

JnWinDiffObjDlg::JnWinDiffObjDlg(JnObj* pObj, Window* pParent, LONG lChangeAtRequest, int fShow)
    : JnWinInfoDialog(pParent, pObj), m_pObj(pObj), m_lChangeAtRequest(lChangeAtRequest), m_fShow(fShow)
{
    constexpr const char* kSource = "Src\\Main\\Diff\\Difobdlg";
    RY_ASSERT_AT(pObj, 34, return);
    RY_ASSERT_AT(JnAppLocalMdl(), 35, return);
    RY_ASSERT_AT(JnWinGrpMdlWin::pkCurrent(), 36, return);
    m_pGrpMdl = pkLoadedModel(pObj);
    if (!m_pGrpMdl) return;
    JnObjRecord record = *pObj;
    // The local record stands in for a new object or after a failed read. Assigning it again
    // discards whatever the failed read left in the record.
    if (!pObj->fIsNewObject() && !m_pGrpMdl->fGetGrpMdlObjRcd(pObj, record)) record = *pObj;
    m_pTemp = std::make_unique<JnObj>(record);
    m_pTemp->MapRemoveName();
    SetDiffColumns(*this, *m_pGrpMdl);
    Compare();
    // Compare has to run first because it sets m_fDiffers. A caller passing 0 for fShow gets a
    // window only when something differs, and m_fShown records whether there was one.
    if (m_fShow || m_fDiffers) {
        m_fShown = 1;
        ShowModal("Object Differences");
    }
}

JnWinDiffObjDlg::~JnWinDiffObjDlg() = default;

// Equal texts show the "same" text in the group column; otherwise the group's own text appears and
// the pair counts as a difference, unless fIgnore is set. Local "User" against group "World" shows
// "World" and sets m_fDiffers.
void JnWinDiffObjDlg::AddPair(const char* pszProperty, const std::string& strLocal, const std::string& strGroup,
                              int fIgnore)
{
    const char* pszSame = RyResText(kTxtDiffSame);
    const std::string strShown = strGroup == strLocal ? pszSame : strGroup;
    if (strShown != pszSame && !fIgnore) m_fDiffers = 1;
    AddRow(pszProperty, strLocal.c_str(), strShown.c_str());
}

void JnWinDiffObjDlg::Compare()
{
    JnObj& local = *m_pObj;
    JnObj& group = *m_pTemp;
    const int fNew = local.fIsNewObject();
    // The object's change number has risen since the caller noted it, so the local side was
    // refreshed in the meantime. The user is told, and the comparison goes on with the new values.
    if (Low24(local.rsurGetChangeNumber()) > Low24(m_lChangeAtRequest))
        pkRepoCallbacks()->ErrorLog(kMsgObjectRefreshed, strInfoName(&local).c_str());
    char szLocal[JnObj::kNameBufLen] = "", szGroup[JnObj::kNameBufLen] = "";
    local.pszName(szLocal, JN_NAME_NO_SCOPE, nullptr);
    group.pszName(szGroup, JN_NAME_NO_SCOPE, nullptr);
    // A new object has no group name. The empty text differs from any non-empty local name, which
    // is enough to open the dialog.
    AddPair("Object Name", szLocal, fNew ? "" : szGroup);

    // Scoped by.
    const std::string strLocalScope =
        local.pobjGetScope() ? strInfoName(local.pobjGetScope()) : RyResText(kTxtDiffUnscoped);
    std::string strGroupScope;
    if (fNew) {
        strGroupScope.clear();
    } else if (group.surGetScopeSur() != 0 && local.pobjGetScope() &&
               local.pobjGetScope()->surGetSurrogate() == group.surGetScopeSur()) {
        strGroupScope = strLocalScope;
    } else if (group.surGetScopeSur() != 0) {
        JnMetaData* pMeta = JnAppMetaData();
        JnObjType* pType = pMeta ? pMeta->pkGetType(group.iGetScopeTypeId()) : nullptr;
        // The id is compared again because the type handed back need not be the one asked for; a
        // mismatch is treated like a missing type.
        if (!pType || pType->iGetId() != group.iGetScopeTypeId()) {
            pkRepoCallbacks()->ErrorLog(kMsgUnknownType, group.iGetScopeTypeId(), szGroup);
            strGroupScope = RyResText(kTxtDiffNotFound);
        } else {
            JnObj* pScope = pType->FindObject(group.surGetScopeSur());
            strGroupScope = pScope ? strInfoName(pScope) : RyResText(kTxtDiffNotFound);
        }
    } else {
        strGroupScope = RyResText(kTxtDiffUnscoped);
    }
    AddPair("Scoped by", strLocalScope, strGroupScope);

    // Status.
    std::string strLocalStatus, strGroupStatus;
    // The order of the tests matters. An object that is not stored but modified was deleted here,
    // while one that is not stored and unmodified came from the group model as deleted. The
    // extraction states are reached only by stored, unmodified objects.
    if (local.fIsModified())
        strLocalStatus = !local.fIsStored() ? "Locally deleted" : fNew ? "Newly Created" : "Modified";
    else if (!local.fIsStored())
        strLocalStatus = "Retrieved as deleted";
    else if (!local.fIsObjectExtracted())
        strLocalStatus = RyResText(kTxtDiffNotExtracted);
    else if (local.fIsChangedSinceExtracted())
        strLocalStatus = "Needs re-Extract";
    if (!fNew) {
        if (!group.JnObjRecord::fIsStored())
            strGroupStatus = "Deleted";
        else if (local.fIsObjectExtracted() && Low24(local.rsurGetChangeNumber()) < Low24(group.rsurGetChangeNumber()))
            strGroupStatus = "Changed since Extracted";
    }
    // Two empty statuses add no row; one empty status against a text is a difference.
    if (!strLocalStatus.empty() || !strGroupStatus.empty()) AddPair("Status", strLocalStatus, strGroupStatus);

    AddPair("Owner", strInfoUser(local.rsurGetUserSur()), fNew ? "" : strInfoUser(group.rsurGetUserSur()));
    AddPair("Permissions", strPermission(local, local.rsurGetUserSur()),
            fNew ? "" : strPermission(group, group.rsurGetUserSur()));
    // The rows below describe changes made in the group model, which a new object does not have
    // yet.
    if (fNew) return;
    std::string strLocalBy, strGroupBy;
    const std::string strLocalDate = GrpMdlChangeText(*m_pGrpMdl, local.rsurGetChangeNumber(), strLocalBy).c_str();
    const std::string strGroupDate = GrpMdlChangeText(*m_pGrpMdl, group.rsurGetChangeNumber(), strGroupBy).c_str();
    // Equal change numbers reuse the local date, so a mere difference in how the two numbers are
    // rendered does not count.
    const int fSameChange = Low24(local.rsurGetChangeNumber()) == Low24(group.rsurGetChangeNumber());
    AddPair("Last Updated", strLocalDate, fSameChange ? strLocalDate : strGroupDate);
    // Shown for information only: a different user alone does not open the dialog.
    AddPair("Last Updated By", strLocalBy, strGroupBy, 1);
}

// ---- the large property difference dialog ----

JnWinDiffLPDlg::JnWinDiffLPDlg(JnObj* pObj, Window* pParent) : JnWinInfoDialog(pParent, pObj), m_pObj(pObj)
{
    constexpr const char* kSource = "Src\\Main\\Diff\\Diflpdlg";
    RY_ASSERT_AT(pObj && JnAppLocalMdl() && JnWinGrpMdlWin::pkCurrent(), 31, return);
    m_pGrpMdl = pkLoadedModel(pObj);
    if (!m_pGrpMdl) return;
    // A failed read is reported, but the dialog still opens with the local properties and whatever
    // headers arrived. Unlike the object dialog, this one shows even when nothing differs.
    if (!m_pGrpMdl->fGetRepLgeProps(pObj, m_headers)) pkRepoCallbacks()->ErrorLog(kMsgGrpLPsFailed);
    SetDiffColumns(*this, *m_pGrpMdl);
    Fill();
    const std::string strCaption = std::string(RyResText(kTxtLargePropertiesCaption)) + " - " + strInfoName(pObj);
    ShowModal(strCaption.c_str());
}

JnWinDiffLPDlg::~JnWinDiffLPDlg() { m_headers.FlushData(); }

// Two passes list each property once. The first takes every local property with its matching
// header, or null; the second adds the headers that have no local property. With a local comment
// and narrative against a group narrative and help text, the pairs are comment alone, narrative
// with narrative, and help text alone.
void JnWinDiffLPDlg::Fill()
{
    int nPairs = 0;
    for (JnLargeProperty* p = m_pObj->pkGetLargePropertyChain(); p; p = p->Next()) {
        LoadProp* pMatch = nullptr;
        for (LoadProp* pHeader : m_headers)
            if (p->fMatch(pHeader->ePropType())) {
                pMatch = pHeader;
                break;
            }
        AddPair(p, pMatch);
        ++nPairs;
    }
    for (LoadProp* pHeader : m_headers)
        if (!m_pObj->pkFindLargeProperty(pHeader->ePropType(), 0)) {
            AddPair(nullptr, pHeader);
            ++nPairs;
        }
    if (!nPairs) AddRow("", kNone, kNone);
}

// At least one side must be given, since the type is read from pGroup when pLocal is null. Either
// may be null alone, and Fill never passes two nulls.
void JnWinDiffLPDlg::AddPair(JnLargeProperty* pLocal, LoadProp* pGroup)
{
    const int iType = pLocal ? static_cast<int>(pLocal->pkGetObjType()) : pGroup->eType;
    std::string strLocal, strGroup;
    if (!pLocal) {
        const int fExtracted = LPIsNarrative(static_cast<PropType>(iType)) ? m_pObj->fIsObjectExtracted()
                                                                           : m_pObj->fIsLargePropExtracted();
        strLocal = fExtracted ? kNone : RyResText(kTxtDiffNotExtracted);
    } else if (pLocal->rsurGetChangeNumber() == 0) {
        // A zero change number means the property has not yet been in the group model, so this is
        // tested before the modified flag.
        strLocal = "Newly Created";
    } else if (pLocal->fIsModified()) {
        strLocal = pLocal->bDeleted() ? RyResText(kTxtLPLocallyDeleted) : "Modified";
    } else if (pLocal->bDeleted()) {
        strLocal = RyResText(kTxtLPExtractedAsDeleted);
    }
    if (!pGroup)
        strGroup = kNone;
    else if (fHeaderDeleted(*pGroup))
        strGroup = "Deleted";
    else if (pLocal && Low24(pLocal->rsurGetChangeNumber()) < Low24(pGroup->surChange))
        strGroup = "Changed since Extracted";
    else if (!pLocal && Low24(m_pObj->rsurGetChangeNumber()) < Low24(pGroup->surCreate))
        strGroup = RyResText(kTxtDiffNew);
    // An empty row separates each property's block from what stands above it.
    AddRow("", "", "");
    AddRow(KindName(iType), strLocal.c_str(), strGroup.c_str());

    std::string strLocalDate, strGroupDate, strLocalBy, strGroupBy;
    if (pLocal && pLocal->rsurGetChangeNumber())
        strLocalDate = GrpMdlChangeText(*m_pGrpMdl, pLocal->rsurGetChangeNumber(), strLocalBy).c_str();
    if (pGroup) strGroupDate = GrpMdlChangeText(*m_pGrpMdl, pGroup->surChange, strGroupBy).c_str();
    // A user name means nothing without a date, so it is dropped along with it.
    if (strLocalDate.empty()) strLocalBy.clear();
    if (strGroupDate.empty()) strGroupBy.clear();
    const char* pszSame = RyResText(kTxtDiffSame);
    AddRow("Last Updated", strLocalDate.c_str(), strGroupDate == strLocalDate ? pszSame : strGroupDate.c_str());
    AddRow("Last Updated By", strLocalBy.c_str(), strGroupBy == strLocalBy ? pszSame : strGroupBy.c_str());
}
