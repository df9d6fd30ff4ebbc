/*
 * Runs the dialog that edits the join type and the selection set of a view's join relations, one
 * grid row for each. LoadRows wraps every join relation in a row object owned by m_rows and gives
 * the grid a pointer to it; fReadRow turns a grid record back into that object and its texts. OKed
 * checks all changed selections first and calls fApply only when none is refused; fApply then
 * writes each changed row in a transaction of its own. The grid must be emptied before m_rows,
 * because its records refer to the row objects.
 */
#include "program/expand/view/jnvwjoindlg.h"

#include "program/expand/view/jnvwwrite.h"

#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errreport.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/view.h"
#include "resources/ids/viewwin.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"

#include <strings.h>

#include <cstdio>
#include <vector>

namespace {
constexpr int kGridId = 1974;
constexpr int kTypeColumn = 3;
// The fields of a "G_VWRLJN" record: user data, relationship, inheritance, type, old
// selection, selection set.
constexpr int kTypeAt = 4 + 60 + 60;
constexpr int kTypeLen = 10;
// By these sums the type starts at byte 124, the old selection at 134 and the editable one at 194.
// They must follow the layout of the grid's record.
constexpr int kOldAt = kTypeAt + kTypeLen;
constexpr int kSelectionAt = kOldAt + 60;
constexpr int kSelectionLen = 60;
constexpr int kTypeChoices[] = {kTxtVwJoinFull, kTxtVwJoinInner, kTxtVwJoinLeft, kTxtVwJoinRight};

std::string Field(const unsigned char* pRecord, int iAt, int iLen)
{
    std::string str(reinterpret_cast<const char*>(pRecord) + iAt, static_cast<size_t>(iLen));
    // Going through c_str ends the text at its first null byte, so the unused rest of the
    // fixed-width field is dropped.
    return str.c_str();
}

std::string Tidy(std::string str)
{
    str.push_back('\0');
    // The text is tidied in place and may get shorter; the return through c_str gives the string
    // its new length.
    pszJnTidySpacesInObjectName(str.data());
    return str.c_str();
}

} // namespace

int fEditViewJoinDetails(JnEntVw* pView, Window* pParent)
{
    return fJnRunViewDialog<JnWinVwJoinRel>(pView, pParent, "Src\\Expand\\View\\Vwjrldlg", 28, 29);
}

JnWinVwJoinRel::JnWinVwJoinRel(Window* pParent, JnEntVw* pView)
    : JnWinDialog(pParent, kDlgViewJoinDetails), m_grid(this, "G_VWRLJN", kGridId, 0, true), m_pView(pView)
{
    std::vector<std::string> types;
    for (int iText : kTypeChoices) {
        char szType[16];
        // Nine characters and a terminator fill the ten bytes of the type field. The padding is
        // why type texts pass through Tidy before they are compared.
        std::snprintf(szType, sizeof szType, "%-9.9s", RyResText(iText));
        types.push_back(szType);
    }
    if (m_grid.Grid()) m_grid.Grid()->SetColumnChoices(kTypeColumn, types);
    m_grid.FitColumns();
    LoadRows();
    Show();
}

JnWinVwJoinRel::~JnWinVwJoinRel()
{
    m_grid.ReSet();
    m_rows.DeleteAll();
}

void JnWinVwJoinRel::LoadRows()
{
    m_grid.ReSet();
    m_rows.DeleteAll();
    for (JnVwJoinRel* pJoinRel : m_pView->rkGetJoinRelations()) {
        JnVwJoinRelDsp* pRow = m_rows.AddToTail(new JnVwJoinRelDsp(pJoinRel));
        m_grid.Add(pRow, pszJnGetViewJoinRelationText(pRow, 0), 0);
    }
    m_grid.Update();
    m_grid.Show();
}

int JnWinVwJoinRel::fReadRow(int iRow, Row& row)
{
    unsigned char record[kJnGridMaxRecord] = {};
    // Gives 0 for a row without a record or without a row object; callers then skip the row.
    if (!m_grid.GetRecord(record, iRow)) return 0;
    row.pRow = static_cast<JnVwJoinRelDsp*>(m_grid.pkUserData(RyGetLE32(record)));
    row.strType = Field(record, kTypeAt, kTypeLen);
    row.strOld = Field(record, kOldAt, kSelectionLen);
    row.strSelection = Field(record, kSelectionAt, kSelectionLen);
    return row.pRow != nullptr;
}

JnObj* JnWinVwJoinRel::pobjResolveSet(const std::string& strName)
{
    JnContainer<JnObjType> types;
    types.AddToTail(pk_TYPE_Set);
    // The name is copied because the resolver takes a writable buffer.
    std::string str = strName;
    return pobjJNResolveObjName(str.data(), types, nullptr, 0, 0);
}

void JnWinVwJoinRel::OKed()
{
    // The cell being edited takes its text first.
    m_grid.Message(GM_COMMAND, 1, 0);
    int fRefused = 0;
    for (int i = 0; i < m_grid.GetCount(); ++i) {
        Row row;
        // The record carries the selection as loaded beside the editable one, so a change is found
        // without asking the model. A difference in case alone does not count.
        if (!fReadRow(i, row) || !strcasecmp(row.strSelection.c_str(), row.strOld.c_str())) continue;
        const std::string strNew = Tidy(row.strSelection);
        JnVwJoinRel* pJoinRel = row.pRow->pkGetViewJoinRel();
        JnQryTrp* pSelection = pJoinRel->pkGetSelectionTriple();
        if (strNew.empty()) {
            JnQryTrp* pJoin = pJoinRel->pkGetJoinTriple();
            // An inherited selection has no triple of the view's own that could be removed, so it
            // cannot be cleared under an own join triple. If the join triple is inherited as well,
            // clearing is allowed: fApply makes a new join triple without a selection.
            if (pSelection && pSelection->fIsVirtual() && pJoin && !pJoin->fIsVirtual()) {
                ErrorLog(kMsgViewJoinSelectionInherited, JnQryUniqueName(m_pView->pkGetView()).c_str(),
                         JnQryUniqueName(pSelection).c_str());
                fRefused = 1;
            }
        } else if (!pobjResolveSet(strNew)) {
            ErrorLog(kMsgTypedObjectDoesNotExist, pk_TYPE_Set->IDName(), strNew.c_str());
            fRefused = 1;
        }
    }
    // The loop has run through all rows by now, so each refused row has its message; the dialog
    // stays open and nothing has been written.
    if (fRefused) return;
    if (fApply()) SetNeedUpdate(1);
    EndDlg(IDOK);
}

int JnWinVwJoinRel::fApply()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return 0;
    int fResult = 0;
    for (int i = 0; i < m_grid.GetCount(); ++i) {
        Row row;
        if (!fReadRow(i, row)) continue;
        JnVwJoinRel* pJoinRel = row.pRow->pkGetViewJoinRel();
        const int fSelectionChanged = strcasecmp(row.strSelection.c_str(), row.strOld.c_str()) != 0;
        const std::string strType = Tidy(row.strType);
        char szType[32];
        const int fTypeChanged = strcasecmp(strType.c_str(), row.pRow->pszGetJoinTypeTxt(szType)) != 0;
        if (!fSelectionChanged && !fTypeChanged) continue;
        const std::string strSelection = Tidy(row.strSelection);
        // pSet is null both for an empty selection and for a name that does not resolve; the text
        // itself tells them apart further down.
        JnObj* pSet = strSelection.empty() ? nullptr : pobjResolveSet(strSelection);
        JnQryTrp* pJoin = pJoinRel->pkGetJoinTriple();
        // Each row is one change: what cannot be made leaves the row's triples as they were.
        JnMDLTransaction transaction;
        // Type and selection are both written on the new join triple even if only one was changed.
        // When the user changes just the type of a row with set S, the new triple gets the new
        // type and S.
        if (!fJnIsOwnTriple(pJoin)) {
            // An own join triple carries the row's whole state.
            JnQryObj* pView = m_pView->pkGetView();
            JnQryTrp* pRelation = pJoinRel->pkGetRelation()->pkGetRelationTriple();
            JnObj* pViewReal = pView ? pView->pobjMakeReal(nullptr) : nullptr;
            JnObj* pRelationReal = pRelation ? pRelation->pobjGetBaseReal() : nullptr;
            JnTriple* pNew = pViewReal && pRelationReal
                                 ? pMdl->CreateTriple(pViewReal, pk_VERB_VwJoinTrp, pRelationReal, 1)
                                 : nullptr;
            if (!pNew) continue;
            JnObj* pTypeReal = pobjJnRealValue(m_pView->pkGetStore(), pk_TYPE_System, strType.c_str());
            // Leaving before SetOk gives up the row's transaction, and with it the join triple
            // just made; the loop goes on with the next row.
            if (!pTypeReal || !pMdl->CreateTriple(pNew, pk_VERB_TrpTypeSys, pTypeReal, 1)) continue;
            if (pSet && !pMdl->CreateTriple(pNew, pk_VERB_TrpDependingSet, pSet, 1)) continue;
            transaction.SetOk();
            fResult = 1;
            continue;
        }
        fResult = 1;
        JnObj* pJoinReal = pJoin->pobjGetReal();
        int fOk = 1;
        if (fTypeChanged) {
            JnObj* pTypeReal = pobjJnRealValue(m_pView->pkGetStore(), pk_TYPE_System, strType.c_str());
            fOk = pkJnReplaceTriple(pJoinReal, pk_VERB_TrpTypeSys, pJoinRel->pkGetTypeTriple(), pTypeReal) != nullptr;
        }
        // The selection is tried only if the type went through, so a row is written completely or
        // not at all.
        if (fOk && fSelectionChanged) {
            // A set replaces the present selection triple. Only a really empty text removes it,
            // not a name that failed to resolve.
            if (pSet)
                fOk = pkJnReplaceTriple(pJoinReal, pk_VERB_TrpDependingSet, pJoinRel->pkGetSelectionTriple(), pSet) !=
                      nullptr;
            else if (strSelection.empty())
                fJnRemoveOwnTriple(pJoinRel->pkGetSelectionTriple());
        }
        if (fOk) transaction.SetOk();
    }
    return fResult;
}
