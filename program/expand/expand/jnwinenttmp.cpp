// The entity template window: its opener, the template rows, the caption, saving the typed
// replacements, name resolution, menus, and drag and drop of replacements.
#include "program/expand/expand/jnwinenttmp.h"

#include "program/expand/expand/jnstale.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/objprops.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/objprops.h"
#include "resources/ids/viewwin.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Expand\\Expand\\Enttmp";
constexpr int kGridId = 1;
constexpr int kCreateObjectOption = 1;
// The cells of a record after its four bytes of user data, and their lengths.
constexpr int kCellAt[] = {4, 19, 79, 139};
// Indexed by Cell, like the offsets above. The cells lie end to end, so an offset is the one
// before plus its length: 4 + 15 = 19, 19 + 60 = 79, 79 + 60 = 139. A changed length therefore
// shifts the offsets after it. A text cell of 60 takes 59 characters and the terminator.
constexpr int kCellLength[] = {15, 60, 60, 60};

// Cell texts compare with their blanks tidied (the padding too) and without regard to case.
std::string Tidy(const char* psz)
{
    // A null text counts as empty, and one longer than the name buffer is cut, so the tidying
    // below works in place on a terminated string.
    char szName[JnObj::kNameBufLen] = {};
    std::snprintf(szName, sizeof szName, "%s", psz ? psz : "");
    pszJnTidySpacesInObjectName(szName);
    return TrimBlanks(szName);
}

// As a result "customer" typed over a padded "Customer" is no change and is not saved.
int fSameCell(const char* psz1, const char* psz2) { return RyStrCmpI(Tidy(psz1).c_str(), Tidy(psz2).c_str()) == 0; }

// A query triple's name: its source, verb and target names joined by "/".
std::string TripleName(JnQryTrp* pTriple)
{
    // The verb is read from the stored triple behind the query triple. A part that can't be found
    // leaves its place empty but keeps the slashes, as in "A//B" without a verb.
    JnObj* pBase = pTriple->pobjGetBaseReal();
    const char* pszVerb = pBase && pBase->fIsTriple() ? static_cast<JnTriple*>(pBase)->pszGetVerbName() : nullptr;
    std::string str = pTriple->pkGetSource() ? pTriple->pkGetSource()->pszGetName() : "";
    str += std::string("/") + (pszVerb ? pszVerb : "") + "/";
    return str + (pTriple->pkGetTarget() ? pTriple->pkGetTarget()->pszGetName() : "");
}

// Gives both the sort rank of a type and the test for a template type: FillGrid takes a relation's
// target only when the result is below 3.
int iTypeOrder(JnObjType* pType)
{
    if (pType == pk_TYPE_Entity) return 0;
    if (pType == pk_TYPE_Field) return 1;
    if (pType == pk_TYPE_Qualifier) return 2;
    return 3;
}

// Appends the object when it is new to the list, then the members of its scope chain of the
// same type (innermost first).
void AddTemplate(JnContainer<JnQryObj>& list, JnQryObj* pObj, JnObjType* pType)
{
    // The type test lets callers pass null or an object of another type; it then adds nothing.
    if (!pObj || pObj->pkGetType() != pType) return;
    if (!list.Has(pObj)) list.AddToTail(pObj);
    JnContainer<JnQryObj> scopes;
    pObj->iQueryScope(scopes);
    // The chain comes outermost first.
    std::vector<JnQryObj*> chain(scopes.begin(), scopes.end());
    // The chain may hold the object itself, so it is skipped here. The Has test keeps a scope
    // shared by two objects to one row.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it != pObj && (*it)->pkGetType() == pType && !list.Has(*it)) list.AddToTail(*it);
}

// The name may lie in the local buffer, so it is returned as a string of its own. A null object or
// a null name gives an empty string.
std::string ObjName(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    const char* psz = pObj ? pObj->pszName(szName, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

// The query takes writable text, so both names are handed over as local copies. 0 means the user
// declined, and the callers then give up the whole name.
int fAsk(const std::string& strName, JnObjType* pType, Window* pParent)
{
    std::string strShown = strName;
    std::string strType = pType->pszGetSimpleName();
    return fQueryCreate(strShown.data(), strType.data(), pParent);
}
} // namespace

// Orders entities before fields before qualifiers, and by name without regard to case within a
// type. The parameters are untyped for SortContainer and must both be JnQryObj.
int iJnSortTemplateObjects(void* p1, void* p2)
{
    auto* pA = static_cast<JnQryObj*>(p1);
    auto* pB = static_cast<JnQryObj*>(p2);
    const int iOrder = iTypeOrder(pA->pkGetType()) - iTypeOrder(pB->pkGetType());
    if (iOrder) return iOrder;
    // The first name is copied before the second is asked for: without a buffer of the caller's
    // own, both calls could return the same storage.
    const std::string strA = pA->pszGetCompName(nullptr, 0, 1, 1);
    return RyStrCmpI(strA.c_str(), pB->pszGetCompName(nullptr, 0, 1, 1));
}

// A replacement takes two verbs: one from the heir to the template, and one from that triple to
// the object that takes its place. For another type both come back null and the result is 0.
int fJnTemplateVerbs(JnObjType* pType, JnVerb*& rpReplaces, JnVerb*& rpBy)
{
    rpReplaces = rpBy = nullptr;
    if (pType == pk_TYPE_Entity) {
        rpReplaces = pk_VERB_EntReplacesEnt;
        rpBy = pk_VERB_TrpByEnt;
    } else if (pType == pk_TYPE_Field) {
        rpReplaces = pk_VERB_EntReplacesFld;
        rpBy = pk_VERB_TrpByFld;
    } else if (pType == pk_TYPE_Qualifier) {
        rpReplaces = pk_VERB_EntReplacesQlf;
        rpBy = pk_VERB_TrpByQlf;
    }
    return rpReplaces && rpBy;
}

// Points into the caller's record, not into the grid: a change made through it shows only after
// SetRecord.
char* JnWinEntTmp::pszCell(unsigned char* pRecord, Cell eCell)
{
    return reinterpret_cast<char*>(pRecord + kCellAt[eCell]);
}
int JnWinEntTmp::iCellLength(Cell eCell) { return kCellLength[eCell]; }

JnWinEntTmp::JnWinEntTmp(JnTriple* pTriple)
    : JnWinListWin(kMenuEntityTemplates, pTriple),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_ENTTMP", kGridId, 0, true)), m_pTriple(pTriple)
{
    // m_pStore comes from the client, so the two are replaced together, as LoadTemplates does.
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_pStore = m_pClient->GetQueryStore();
    if (Menu* pMenu = GetMenu()) pMenu->DisableItem(kCmdPalette);
    if (!fCanEditHeir()) {
        // The editor of the last column stands for the column.
        if (auto* pEditor = reinterpret_cast<QWidget*>(m_pGrid->Message(GM_EDITOR, kNew + 1, 0)))
            pEditor->setEnabled(false);
    }
    m_pGrid->FitToParent();
    LoadTemplates();
    UpdateCaption();
    Show();
}

// The order matters: the grid was given pointers to the rows, and the rows name query objects of
// the client's store, so each goes before what it refers to.
JnWinEntTmp::~JnWinEntTmp()
{
    m_pGrid.reset();
    FreeRows();
    m_pClient.reset();
}

// Does nothing for an object that is not a visible triple with the verb pk_VERB_EntIsEnt. A window
// already open for the same triple is raised, so a triple does not get a second one here.
void JnWinEntTmp::pkCreate(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Triple) return;
    auto* pTriple = static_cast<JnTriple*>(pObj);
    if (!pTriple->fIsVisible(0, nullptr) || pTriple->pkGetVerb() != pk_VERB_EntIsEnt) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pObj, kMenuEntityTemplates) : nullptr) {
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return;
    }
    new JnWinEntTmp(pTriple);
}

int JnWinEntTmp::fTripleVisible() { return m_pTriple && m_pTriple->fIsVisible(0, nullptr); }

// The heir is the source of the triple. Besides the right to edit it, the current level and the
// verbs of all three template types must be usable: one verb refused makes the whole window
// read-only, since its rows can mix the types.
int JnWinEntTmp::fCanEditHeir()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !fTripleVisible()) return 0;
    JnObj* pHeir = m_pTriple->pobjGetSource();
    if (!pHeir || !pHeir->fCanEdit(0, 1) || !pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0)) return 0;
    for (JnObjType* pType : {pk_TYPE_Entity, pk_TYPE_Field, pk_TYPE_Qualifier}) {
        JnVerb* pReplaces = nullptr;
        JnVerb* pBy = nullptr;
        if (!fJnTemplateVerbs(pType, pReplaces, pBy) || !pMdl->CanUseVerb(pReplaces, 0) || !pMdl->CanUseVerb(pBy, 0))
            return 0;
    }
    return 1;
}

// Looked up at each call and not kept, because LoadTemplates can replace the store the query
// object belongs to.
JnQryObj* JnWinEntTmp::pkHeir()
{
    return m_pStore && m_pTriple ? m_pStore->pkQueryReal(m_pTriple->pobjGetSource()) : nullptr;
}

void JnWinEntTmp::FreeRows()
{
    while (JnEntTmpDsp* p = m_rows.pkFirst()) delete m_rows.Remove(p);
}

// ---- rows ----

void JnWinEntTmp::LoadTemplates()
{
    // Expanding an entity can make objects (the attributes of qualified fields), which moves the
    // model's count past the new store's: the build is made once more, in a store of that count.
    for (int iBuild = 0; iBuild < 2; ++iBuild) {
        // The first build uses the store made by the constructor. A later load, or the second
        // pass, starts from a new one.
        if (m_pEntity || iBuild) {
            // The rows name query objects of the old store: they go before it.
            m_pGrid->ReSet();
            FreeRows();
            m_pClient = std::make_unique<RyQueryStoreClient>(1);
            m_pStore = m_pClient->GetQueryStore();
            m_pEntity = nullptr;
        }
        m_pTemplateQry = m_pStore && m_pTriple ? m_pStore->pkQueryReal(m_pTriple->pobjGetTarget()) : nullptr;
        m_pEntity = m_pTemplateQry ? JnEntSto::pkAddEntity(m_pTemplateQry, 0) : nullptr;
        if (m_pEntity) m_pEntity->Expand();
        // When the store's stamp still matches the model, the expansion changed nothing and the
        // second pass is not needed.
        if (!fJnIsStale(iJnStoreStamp(m_pClient.get()))) break;
    }
    // Taken from the store and not from the model: if even the second build moved the count, the
    // window stays marked as stale and refuses edits until it is refreshed.
    m_iStamp = iJnStoreStamp(m_pClient.get());
    FillGrid();
}

void JnWinEntTmp::FillGrid()
{
    // The grid lets go of its row pointers before the rows are deleted.
    m_pGrid->ReSet();
    FreeRows();
    JnContainer<JnQryObj> templates;
    if (m_pEntity) {
        JnContainer<JnQryTrp> work;
        for (int g = 0; g < kRelGroups; ++g)
            for (JnEntRel* pRel : m_pEntity->rkGetRelations(static_cast<Rel_Group>(g)))
                if (JnQryTrp* pTriple = pRel->pkGetRelationTriple()) work.AddToTail(pTriple);
        JnContainer<JnQryTrp> triples;
        // Walks the relation triples and the triples hanging on them, level by level: each one
        // taken from the head puts its own at the tail. For R with R1 and R2, and R1 with R1a, the
        // order is R, R1, R2, R1a. The targets of all of them can be templates, not just those of
        // the relations.
        while (JnQryTrp* pTriple = work.PeekHead()) {
            work.Remove(pTriple);
            triples.AddToTail(pTriple);
            JnContainer<JnQryTrp> own;
            pTriple->iQueryTriples(own, nullptr, 0, 0);
            for (JnQryTrp* p : own) work.AddToTail(p);
        }
        for (JnQryTrp* pTriple : triples) {
            JnQryObj* pTarget = pTriple->pkGetTarget();
            JnObjType* pType = pTarget ? pTarget->pkGetType() : nullptr;
            if (iTypeOrder(pType) < 3) AddTemplate(templates, pTarget, pType);
        }
        JnContainer<JnEntAtr> attributes;
        m_pEntity->iGetAttributes(attributes);
        for (JnEntAtr* pAtr : attributes) {
            // Attributes that are shared or redirected give no rows of their own.
            if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) continue;
            AddTemplate(templates, pAtr->pkGetFinalAttr(), pk_TYPE_Field);
            AddTemplate(templates, pAtr->pkGetFinalQlf(), pk_TYPE_Qualifier);
        }
        // Sorting must come before the rows are made, because the rank given below is the row's
        // position in the grid.
        SortContainer(templates, iJnSortTemplateObjects);
    }
    JnQryObj* pHeir = pkHeir();
    int iRank = 0;
    for (JnQryObj* pTemplate : templates) {
        JnQryTrp* pReplacing = nullptr;
        // Without a heir the rows still appear, with no replacement.
        JnQryObj* pReplacement = pHeir ? pHeir->pkTemplates(pTemplate, m_pTemplateQry, pReplacing) : nullptr;
        // The list owns the row and FreeRows deletes it. The rank, counted from 0, is the key for
        // GetRecord, SetRecord and pkGetRowAt, so rows must be added to the grid in this same
        // order.
        JnEntTmpDsp* pRow = m_rows.AddToTail(new JnEntTmpDsp(pTemplate, pReplacement, iRank++));
        m_pGrid->Add(pRow, pszGetEntityTemplateText(pRow, 0), 0);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

void JnWinEntTmp::UpdateCaption()
{
    std::string strName;
    JnQryObj* pHeir = pkHeir();
    if (pHeir) {
        JnContainer<JnQryTrp> inheritance;
        // The query triple standing for this window's stored triple is searched among the heir's
        // inheritance triples. If none matches, the name in the caption stays empty.
        pHeir->iQueryInheritanceTriples(inheritance, 0);
        for (JnQryTrp* p : inheritance)
            if (p->pobjGetReal() == m_pTriple) strName = TripleName(p);
    }
    const int fReadOnly = pHeir && pHeir->pobjGetReal() && !pHeir->pobjGetReal()->fCanEdit(0, 1);
    SetCaptionf("%s%s%s%s - %s", fReadOnly ? "[ " : "", fReadOnly ? RyResText(kTxtReadOnlyTag) : "",
                fReadOnly ? "] " : "", strName.c_str(), RyResText(kTxtEntityTemplatesCaption));
}

// Either way the rows are made anew. Only a stale window pays for a new store and expansion;
// otherwise the grid is refilled from the present one.
void JnWinEntTmp::Refresh()
{
    UpdateCaption();
    if (fJnIsStale(m_iStamp))
        LoadTemplates();
    else
        FillGrid();
}

// ---- saving ----

void JnWinEntTmp::SetChanged()
{
    // Marking the model changed moves its count: the window's own mark leaves its rows current.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Must be read before the base call, which moves the count. With stamp and count both 7, the
    // mark makes the count 8 and the stamp follows. With stamp 7 and count 9 the stamp stays, so
    // that marking a stale window does not make it pass for current.
    const int fCurrent = !fJnIsStale(m_iStamp);
    JnWinListWin::SetChanged();
    if (fCurrent && pMdl) m_iStamp = pMdl->ChangeCount();
}

int JnWinEntTmp::fHasBeenChanged()
{
    m_pGrid->Message(GM_COMMAND, 1, 0);
    unsigned char record[kJnGridMaxRecord];
    // The old cell holds the replacement last loaded or saved, the new cell what is typed or
    // dropped. One row that differs is enough to mark the window as changed.
    for (JnEntTmpDsp* pRow = m_rows.pkFirst(); pRow; pRow = pRow->pkNext()) {
        if (!m_pGrid->GetRecord(record, pRow->iGetRank())) break;
        if (!fSameCell(pszCell(record, kNew), pszCell(record, kOld))) {
            SetChanged();
            return 1;
        }
    }
    ClearChanged();
    return 0;
}

// Returns 0 only when a stale window is refused. A row that can't be saved does not fail the
// whole: it gets its old text back, and the other rows keep their result because each has its own
// transaction.
int JnWinEntTmp::fSave()
{
    if (!fHasBeenChanged() || !fTripleVisible()) return 1;
    // The rows of a stale window may name what the model has given up: nothing is written.
    if (fJnRefuseWhenStale(this, m_iStamp)) return 0;
    unsigned char record[kJnGridMaxRecord];
    for (JnEntTmpDsp* pRow = m_rows.pkFirst(); pRow; pRow = pRow->pkNext()) {
        if (!m_pGrid->GetRecord(record, pRow->iGetRank())) continue;
        if (fSameCell(pszCell(record, kNew), pszCell(record, kOld))) continue;
        char* pszOld = pszCell(record, kOld);
        char* pszNew = pszCell(record, kNew);
        if (fSaveRow(pRow)) {
            char szTidy[kCellLength[kNew] + 1] = {};
            std::snprintf(szTidy, sizeof szTidy, "%s", pszNew);
            pszJnTidySpacesInObjectName(szTidy);
            // The saved text becomes the new baseline, so the row no longer counts as changed. It
            // is padded to 59 characters, which with the terminator fills the cell of 60.
            std::snprintf(pszOld, static_cast<size_t>(kCellLength[kOld]), "%-59.59s", szTidy);
        } else {
            std::memcpy(pszNew, pszOld, static_cast<size_t>(kCellLength[kNew]));
        }
        m_pGrid->SetRecord(record, pRow->iGetRank());
    }
    m_pGrid->Update();
    ClearChanged();
    return 1;
}

// Four cases follow from the typed name and the heir's present replacement. Both there: the
// replacing object is changed. Only a replacement: it is removed. Only a name: a replacement is
// made. Neither: nothing is done and the result is 0.
int JnWinEntTmp::fSaveRow(JnEntTmpDsp* pRow)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    unsigned char record[kJnGridMaxRecord];
    if (!pMdl || !pRow || !fTripleVisible() || !m_pGrid->GetRecord(record, pRow->iGetRank())) return 0;
    JnQryObj* pTemplate = pRow->pkGetTemplate();
    JnVerb* pReplaces = nullptr;
    JnVerb* pBy = nullptr;
    if (!pTemplate || !fJnTemplateVerbs(pTemplate->pkGetType(), pReplaces, pBy)) return 0;
    const std::string strText = TrimBlanks(pszCell(record, kNew));
    // One transaction: whatever fails, the objects and triples made on the way are undone.
    JnMDLTransaction transaction;
    JnObj* pBy2 = nullptr;
    // Resolving may create objects, so it has to run inside the transaction. An empty cell skips
    // it and leaves pBy2 null, which asks for removal; a name that can't be resolved ends the
    // save.
    if (!strText.empty() && !(pBy2 = pobjResolveName(strText.c_str(), pTemplate->pkGetType()))) return 0;
    // The template may exist only as a query object, but a triple needs a stored target to be
    // compared with or to point to.
    JnObj* pMade = pTemplate->pobjMakeReal(nullptr);
    if (!pMade) return 0;
    JnObj* pHeir = m_pTriple->pobjGetSource();
    JnTriple* pReplacement = nullptr;
    for (JnTriple* p = pHeir->pkGetTriples(); p && !pReplacement; p = p->pkNext())
        if (p->pkGetVerb() == pReplaces && p->fIsVisible(0, nullptr) && p->pobjGetTarget() == pMade) pReplacement = p;
    int fOk = 0;
    if (pReplacement && pBy2) {
        JnTriple* pContinuation = nullptr;
        for (JnTriple* p = pReplacement->pkGetTriples(); p && !pContinuation; p = p->pkNext())
            if (p->pkGetVerb() == pBy && p->fIsVisible(0, nullptr)) pContinuation = p;
        // Changing the target keeps the replacement triple itself. The second triple is created
        // only where the replacement has none visible.
        fOk = pContinuation ? pContinuation->fChangeTarget(pBy2)
                            : pMdl->CreateTriple(pReplacement, pBy, pBy2, 1) != nullptr;
    } else if (pReplacement) {
        JnTrpRmvBucket bucket;
        fOk = bucket.fRemoveTriple(pReplacement);
    } else if (pBy2) {
        JnTriple* pNew = pMdl->CreateTriple(pHeir, pReplaces, pMade, 1);
        // The second triple starts from the first, not from the heir. For heir ORDER, template
        // field NAME and typed LABEL: ORDER replaces NAME, and that triple gets "by LABEL". If
        // either fails, neither stays.
        fOk = pNew && pMdl->CreateTriple(pNew, pBy, pBy2, 1);
    }
    // The early returns above never get here, so what they made is undone as well.
    if (fOk) transaction.SetOk();
    return fOk;
}

// Finds the object of a dotted name, or creates its absent parts from the outermost inward, each
// in the scope of the one before. Null means a refusal by the user or the model; parts made by
// then are left to the caller's transaction, so a caller needs one open.
JnObj* JnWinEntTmp::pobjResolveName(const char* pszText, JnObjType* pType)
{
    RY_ASSERT(pszText && pType, return nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return nullptr;
    char szName[JnObj::kNameBufLen] = {};
    std::snprintf(szName, sizeof szName, "%s", pszText);
    pszJnTidySpacesInObjectName(szName);
    // The whole name is tried first, so an existing object is returned without a question or a new
    // object.
    if (JnObj* pFound = pobjJNResolveObjName(nullptr, szName, pType, 0)) return pFound;
    const int fMayAsk = !pType->fNoQueryCreate();
    const int iOption = JnIntOptions::GetIntOption(kCreateObjectOption);
    std::vector<std::string> parts;
    // Splits at the dots: "A.B.C" gives A, B and C. Setting p to the dot lets the loop's step move
    // past it.
    for (const char* p = szName;; ++p) {
        const char* pDot = std::strchr(p, '.');
        parts.push_back(pDot ? std::string(p, pDot) : std::string(p));
        if (!pDot) break;
        p = pDot;
    }
    JnObj* pCurrent = nullptr;
    for (const std::string& strPart : parts) {
        const std::string strQualified = pCurrent ? ObjName(pCurrent) + "." + strPart : strPart;
        // Option 0 creates without asking, 1 asks for each absent part, and another value asks
        // only for the first, when pCurrent is still null. A type that forbids the question is
        // created silently.
        const int fAskHere = fMayAsk && (pCurrent ? iOption == 1 : iOption != 0);
        if (pType == pk_TYPE_Qualifier) {
            // Each qualifier part first needs an unscoped qualifier of that name, even when it
            // stands deeper in the name.
            JnObj* pQualifier = pType->FindObject(strPart.c_str(), nullptr, nullptr, -1, 0, 0);
            if (!pQualifier) {
                if (fMayAsk && iOption != 0 && !fAsk(strPart, pType, this)) return nullptr;
                if (!(pQualifier = pMdl->NewObject(strPart.c_str(), pType, nullptr))) return nullptr;
            }
            if (!pCurrent) {
                pCurrent = pQualifier;
                continue;
            }
            char szNumber[16];
            // Within a scope a qualifier is named by the surrogate of its unscoped one. For "A.B"
            // with B's surrogate 57, the result is the qualifier "57" in the scope of A.
            std::snprintf(szNumber, sizeof szNumber, "%ld", static_cast<long>(pQualifier->surGetSurrogate()));
            JnObj* pScoped = pType->FindObject(szNumber, pCurrent, nullptr, -1, 0, 0);
            if (!pScoped) {
                if (fMayAsk && iOption == 1 && !fAsk(strQualified, pType, this)) return nullptr;
                if (!(pScoped = pMdl->NewObject(szNumber, pType, pCurrent))) return nullptr;
            }
            pCurrent = pScoped;
            continue;
        }
        JnObj* pObj = pType->FindObject(strPart.c_str(), pCurrent, nullptr, -1, 0, 0);
        if (!pObj) {
            if (fAskHere && !fAsk(strQualified, pType, this)) return nullptr;
            if (!(pObj = pMdl->NewObject(strPart.c_str(), pType, pCurrent))) return nullptr;
        }
        pCurrent = pObj;
    }
    return pCurrent;
}

// ---- menus ----

void JnWinEntTmp::MenuInit(MenuInitEvt& evt)
{
    JnWinListWin::MenuInit(evt);
    // Set each time a menu opens, so the notice also goes away once the window is current again.
    SetMDIStatusText(fJnIsStale(m_iStamp) ? RyResText(kTxtRefreshRequired) : "");
}

void JnWinEntTmp::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    if (iId != kCmdRefresh && iId != kCmdSourceEntityAttributes && iId != kCmdTargetEntityAttributes) {
        JnWinListWin::MenuCommand(evt);
        return;
    }
    // Without its triple the window has nothing to refresh or to open, so the command closes it
    // instead.
    if (!fTripleVisible()) {
        Close(evt);
        return;
    }
    if (iId == kCmdRefresh) {
        Refresh();
    } else if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) {
        // The source is the heir and the target the entity it inherits from.
        pCallbacks->pkCreateWinEntAtr(iId == kCmdSourceEntityAttributes ? m_pTriple->pobjGetSource()
                                                                        : m_pTriple->pobjGetTarget());
    }
    SetMDIStatusText("");
}

void JnWinEntTmp::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

// ---- drag and drop ----

JnEntTmpDsp* JnWinEntTmp::pkGetRowAt(POINT pt)
{
    QTableView* pView = m_pGrid->Grid()->View();
    QWidget* pCanvas = CanvasHandle();
    // Qt's mapFrom requires the widget mapped from to be an ancestor of the view, so another
    // arrangement counts as no row.
    if (!pView || !pCanvas || !pCanvas->isAncestorOf(pView)) return nullptr;
    // Mapping to the viewport leaves out the header. Only the height counts, so a point beside the
    // columns still hits its row; rowAt gives -1 where there is none.
    const int iRow = pView->rowAt(pView->viewport()->mapFrom(pCanvas, QPoint(pt.x, pt.y)).y());
    for (JnEntTmpDsp* pRow = m_rows.pkFirst(); pRow; pRow = pRow->pkNext())
        if (iRow >= 0 && pRow->iGetRank() == iRow) return pRow;
    return nullptr;
}

int JnWinEntTmp::CanDrag()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame || fJnIsStale(m_iStamp)) return 0;
    // The row is the one under the frame's recorded down position, converted from screen to client
    // coordinates.
    JnEntTmpDsp* pRow = pkGetRowAt(ScreenToClient(pFrame->GetDownPosition()));
    JnQryObj* pTemplate = pRow ? pRow->pkGetTemplate() : nullptr;
    if (!pTemplate) return 0;
    // Dragging writes nothing: a template that is not stored goes as its query object.
    if (JnObj* pReal = pTemplate->pobjGetReal())
        AddDragObject(1, pReal);
    else
        AddDragObject(6, reinterpret_cast<JnObj*>(pTemplate));
    return 1;
}

int JnWinEntTmp::iGetDropObjects(JnQryObj*& rpObj)
{
    rpObj = nullptr;
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    // Exactly one drag object with exactly one item is accepted, because a row takes a single
    // replacement.
    if (!pDrag || pDrag->iGetLength() != 1 || !m_pStore) return 0;
    JnDragObject* pFirst = pDrag->PeekHead();
    const int iKind = pFirst->iGetType();
    if ((iKind != 1 && iKind != 6) || pFirst->rctGetData().iGetLength() != 1) return 0;
    JnObj* pObj = pFirst->rctGetData().PeekHead();
    // Kind 6 carries a JnQryObj behind a JnObj pointer, as CanDrag packs it, so it must be cast
    // back before use. Both kinds are turned into an object of this window's store; the dragged
    // one may come from another.
    rpObj = iKind == 1 ? m_pStore->pkQueryReal(pObj) : m_pStore->pkQueryQueryObject(reinterpret_cast<JnQryObj*>(pObj));
    return rpObj ? 1 : 0;
}

int JnWinEntTmp::fCanDropOnRow(JnEntTmpDsp* pRow) { return pRow && fCanEditHeir() && !fJnIsStale(m_iStamp); }

int JnWinEntTmp::fCanDrop(POINT pt)
{
    JnEntTmpDsp* pRow = pkGetRowAt(pt);
    JnQryObj* pObj = nullptr;
    // The order of the tests matters: the row is known to exist after the first, and pObj is set
    // only when the count is 1.
    return fCanDropOnRow(pRow) && iGetDropObjects(pObj) == 1 && pRow->pkGetTemplate() &&
           pObj->pkGetType() == pRow->pkGetTemplate()->pkGetType();
}

int JnWinEntTmp::fDrop(POINT pt)
{
    // Repeats the full test, which is what allows the row and the object to be used below without
    // further checks.
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    JnEntTmpDsp* pRow = pkGetRowAt(pt);
    JnQryObj* pObj = nullptr;
    iGetDropObjects(pObj);
    unsigned char record[kJnGridMaxRecord];
    if (!m_pGrid->GetRecord(record, pRow->iGetRank())) return 0;
    // Only the new cell is filled. The model is untouched until fSave finds the difference from
    // the old cell and resolves the name like a typed one.
    std::snprintf(pszCell(record, kNew), static_cast<size_t>(kCellLength[kNew]), "%-59.59s",
                  pObj->pszGetCompUniqueName(nullptr, 0, 0));
    m_pGrid->SetRecord(record, pRow->iGetRank());
    m_pGrid->Update();
    return 1;
}
