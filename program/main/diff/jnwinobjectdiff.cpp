// The object differences windows: a pair listing an object's triples in the group model and
// in the local model, their layout, rows, statuses and commands.
#include "program/main/diff/jnwinobjectdiff.h"

#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/differences.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/metadata.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/differences.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Shows an object's triples in two windows, one reading the group model and one the local model,
// and opens the difference dialogs from their menus. Show makes the local window, whose
// constructor fills itself and then creates the group window with itself as partner. The two hold
// raw pointers to each other, which have to be cleared before either goes away. A constructor that
// fails sets m_fClosed, and its creator must then call CloseSoon. Both sides fill through Fill and
// share the row layout.
const char kSource[] = "Src\\Main\\Diff\\Diff";
constexpr int kGridId = 1;

// MenuInit first disables all of these, then enables those that suit the current row, so a new
// command acting on a row belongs in this list.
constexpr int kRowCommands[] = {
    kCmdEditor,    kCmdDetails,    kCmdInspect, kCmdObjectInformation, kCmdObjectPropertiesEditor,
    kCmdNarrative, kCmdDifference,
};

void ClearStatus()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
}

// A level, variant or language that cannot be found shows as an empty column.
std::string strConfigName(JnBasicObject* pRecord) { return pRecord ? pRecord->pszGetSimpleName() : ""; }

// The group model's own copy of the object's triples, under a stand-in object that joins no
// table of the local model; the triples go with it.
class GroupCopy {
public:
    explicit GroupCopy(JnObj& obj, JnGrpMdl& grpMdl)
    {
        // Starts from the local record and takes over just the address and count of the
        // properties. If the group model gives no record, the local values remain in use.
        JnObjRecord record = obj;
        JnObjRecord stored;
        // The group model's record places the triples as they are now, the local one as they
        // were at the extraction.
        if (grpMdl.fGetGrpMdlObjRcd(&obj, stored)) {
            record.lGetPropertyDiskAddress() = stored.lGetPropertyDiskAddress();
            record.riGetPropertyCount() = stored.riGetPropertyCount();
        }
        m_pObj = std::make_unique<JnObj>(record);
        m_pObj->MapRemoveName();
    }
    GroupCopy(const GroupCopy&) = delete;
    GroupCopy& operator=(const GroupCopy&) = delete;
    ~GroupCopy()
    {
        // The triples must let go of their targets before they are flushed. The targets are
        // objects of the local model, whose chains these copies never joined.
        Unbind(m_pObj.get());
        m_pObj->FlushTriples();
    }
    JnObj& Obj() { return *m_pObj; }

private:
    // The targets were bound without joining their chains.
    static void Unbind(JnObj* pParent)
    {
        // Goes down through nested triples as well, since ListGroupTriples binds targets at each
        // depth.
        for (JnTriple* p = pParent->pkGetLoadedTriples(); p; p = p->pkNext()) {
            p->SetTargetNoChain(nullptr);
            Unbind(p);
        }
    }
    std::unique_ptr<JnObj> m_pObj;
};

// Change numbers are compared by their low 24 bits only: 0x03000007 and 0x01000007 count as the
// same change.
uint32_t Low24(LONG l) { return static_cast<uint32_t>(l) & 0x00FFFFFFu; }
} // namespace

// The partner decides the role. Without one the window starts a pair and may create the second
// window; with one it only lays itself out, which keeps the two constructors from creating each
// other without end. Failures are left in m_fClosed.
JnWinObjectDiff::JnWinObjectDiff(JnObj* pObj, int fGroupSide, JnWinObjectDiff* pPartner)
    : JnWinGrpMdlChildWin(kMenuObjectDifferences, pObj, 0), m_pObj(pObj),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_DIFF1", kGridId, 0, true)), m_fGroupSide(fGroupSide ? 1 : 0),
      m_pPartner(pPartner)
{
    RY_ASSERT_AT(pObj && JnAppLocalMdl() && !pObj->fIsTriple(), 52, {
        m_fClosed = 1;
        return;
    });
    m_pGrid->FitToParent();
    m_pGrid->Message(GM_MULTISELECT, 1, 0);
    if (!pkGetGrpMdl()) {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        const char* pszModel = pMdl->GetModelName(pObj->iGetGrpMdlId());
        pkRepoCallbacks()->ErrorLog(kMsgGrpMdlNotLoaded, strInfoName(pObj).c_str(), pszModel ? pszModel : "");
        m_fClosed = 1;
        return;
    }
    if (m_pPartner) {
        if (!LayOut()) m_fClosed = 1;
    } else {
        StartPair();
    }
}

// The partner is cleared only if it still points here, because a window that failed to open may
// name a partner that never took it on.
JnWinObjectDiff::~JnWinObjectDiff()
{
    if (m_pPartner && m_pPartner->m_pPartner == this) m_pPartner->m_pPartner = nullptr;
    m_pGrid.reset();
}

// Ignores triples and null. The window is created with new and not kept: it belongs to the frame
// from then on, and one that failed is closed through CloseSoon rather than deleted here.
void JnWinObjectDiff::Show(JnObj* pObj)
{
    if (!pObj || pObj->fIsTriple() || !JnAppLocalMdl()) return;
    if (!JnWinGrpMdlWin::pkCurrent()) {
        const char* pszModel = JnAppLocalMdl()->GetModelName(pObj->iGetGrpMdlId());
        pkRepoCallbacks()->ErrorLog(kMsgGrpMdlNotLoaded, strInfoName(pObj).c_str(), pszModel ? pszModel : "");
        return;
    }
    auto* pWin = new JnWinObjectDiff(pObj, 0, nullptr);
    if (pWin->fClosed()) pWin->CloseSoon();
}

void JnWinObjectDiff::CloseSoon()
{
    // The frame deletes closed windows when it is idle; the partner forgets this one now.
    if (m_pPartner && m_pPartner->m_pPartner == this) m_pPartner->m_pPartner = nullptr;
    m_pPartner = nullptr;
    m_fClosed = 1;
    CloseWindow();
}

void JnWinObjectDiff::StartPair()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (JnWinMDIChild* pActive = pFrame ? pFrame->pkGetActiveChild() : nullptr)
        if (pActive->isMaximized() || pActive->isMinimized())
            if (QWidget* pTop = pActive->Handle()) pTop->showNormal();
    // Noted before the fill and the comparison, so that the dialog can tell if the object was
    // refreshed in between.
    const LONG lChange = m_pObj->rsurGetChangeNumber();
    // An object that is no longer stored gets no list of triples; its window serves only as the
    // dialog's parent and is marked closed at the end.
    if (m_pObj->fIsStored() && !LayOut()) {
        m_fClosed = 1;
        return;
    }
    // A new object, or one deleted since, gets no group window here.
    if (!m_pObj->fIsDeletedSince() && !m_pObj->fIsNewObject()) {
        // Passing this window as partner makes the new one only lay itself out. m_pPartner is set
        // after success alone, so a failed window is never referred to.
        auto* pGroup = new JnWinObjectDiff(m_pObj, 1, this);
        if (pGroup->fClosed())
            pGroup->CloseSoon();
        else
            m_pPartner = pGroup;
    }
    // The dialog runs inside its constructor. With 0 for fShow it appears only when the two sides
    // differ.
    JnWinDiffObjDlg dialog(m_pObj, this, lChange, 0);
    if (!m_pObj->fIsStored()) m_fClosed = 1;
}

int JnWinObjectDiff::LayOut()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) {
        const Rectangle canvas = pFrame->CanvasRect();
        const int cx = std::abs(canvas.Right() - canvas.Left());
        const int cy = std::abs(canvas.Bottom() - canvas.Top());
        // Each window takes nearly the full width and half the height, but at least 50 each way.
        // On a canvas of 1000 by 800 the size is 975 by 372, with the group window at y 28 and the
        // local one at y 400.
        ChangeSize(Dimension(std::max(cx - 25, 50), std::max(cy / 2 - 28, 50)));
        ChangePosition(Point(15, m_fGroupSide ? 28 : cy / 2));
    }
    // Each window drops the command for its own side, so the menu offers only the other one.
    if (Menu* pMenu = GetMenu()) pMenu->DeleteItem(m_fGroupSide ? kCmdTriplesInGroupModel : kCmdTriplesInLocalModel);
    SetCaptionf("%s - %s", RyResText(m_fGroupSide ? kTxtTriplesInGroupModel : kTxtTriplesInLocalModel),
                strInfoName(m_pObj).c_str());
    if (!Fill()) return 0;
    // The base class has to be named because the Show declared in this class takes an object and
    // hides it. It comes after Fill, so a window that could not be filled is never shown.
    JnWinGrpMdlChildWin::Show();
    return 1;
}

// A triple shows only when its level, variant and language are all visible in the local model.
// Without a local model nothing passes unless all configurations are shown.
int JnWinObjectDiff::fConfigVisible(JnTriple* pTriple)
{
    if (m_fShowAll) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->IsLevelVisible(pTriple->surGetLevelSur()) &&
           pMdl->IsFlavorVisible(pTriple->surGetVarientSur()) && pMdl->IsLanguageVisible(pTriple->surGetLanguageSur());
}

int JnWinObjectDiff::Fill()
{
    ClearStatus();
    m_pGrid->ReSet();
    // Depth and indent start from zero on each fill, since the listing adds to them and takes away
    // again as it goes down and up.
    m_iDepth = 0;
    m_strIndent.clear();
    if (m_fGroupSide) {
        JnGrpMdl* pGrpMdl = pkGetGrpMdl();
        if (!pGrpMdl) return 0;
        // The copy and all its triples end with this block. Rows must therefore not keep a pointer
        // to them.
        GroupCopy copy(*m_pObj, *pGrpMdl);
        if (!pGrpMdl->bGetGrpTriples(&copy.Obj())) {
            pkRepoCallbacks()->ErrorLog(kMsgGrpTriplesFailed);
            return 0;
        }
        ListGroupTriples(&copy.Obj());
    } else {
        ListLocalTriples(m_pObj);
    }
    // No row is current after a fill, so commands on a row stay disabled until the user picks one.
    m_pGrid->ChangeCurrentIndex(-1);
    m_pGrid->Update();
    m_pGrid->Show();
    return 1;
}

void JnWinObjectDiff::ListGroupTriples(JnObj* pParent)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The copies were read whole: nothing is loaded for them from the local model.
    for (JnTriple* p = pParent->pkGetLoadedTriples(); p; p = p->pkNext()) {
        // The qualified call asks for the record's own stored flag. A triple skipped here takes
        // its nested triples with it.
        if (!p->JnObjRecord::fIsStored() || !fConfigVisible(p)) continue;
        JnVerb* pVerb = p->pkGetVerb();
        // The target is looked up among the local objects. If it is not there the triple stays
        // unbound, and its row shows the text for an unknown record.
        if (JnObjType* pTarget = pVerb ? pVerb->pkGetTargetType() : nullptr)
            if (JnObj* pLocal = pTarget->FindObject(p->surGetTargetSur())) p->SetTargetNoChain(pLocal);
        JnTriple* pLocal = pMdl ? pMdl->FindTriple(p->surGetSurrogate()) : nullptr;
        const char* pszStatus = "";
        if (!pLocal)
            pszStatus = RyResText(kTxtDiffNotExtracted);
        else if (Low24(pLocal->rsurGetChangeNumber()) < Low24(p->rsurGetChangeNumber()))
            pszStatus = RyResText(kTxtDiffChanged);
        AddTripleRow(p, pszStatus);
        if (p->pkGetLoadedTriples()) {
            ++m_iDepth;
            // The indent grows by one text per level and is cut by the same length on the way
            // back. With an indent of three characters, a triple two levels down has six, and the
            // next one at the top has none.
            m_strIndent += RyResText(kTxtDiffIndent);
            ListGroupTriples(p);
            --m_iDepth;
            m_strIndent.resize(m_strIndent.size() - std::strlen(RyResText(kTxtDiffIndent)));
        }
    }
}

void JnWinObjectDiff::ListLocalTriples(JnObj* pParent)
{
    for (JnTriple* p = pParent->pkGetTriples(); p; p = p->pkNext()) {
        const int fStored = p->JnObjRecord::fIsStored();
        // A deleted triple is still listed if it was deleted here, which leaves it modified; one
        // that is neither stored nor modified is left out.
        if ((!fStored && !p->fIsModified()) || !fConfigVisible(p)) continue;
        std::string strStatus;
        // The combined case has to come first, or a triple both created and deleted here would
        // read as merely new.
        if (p->fIsNewObject() && !fStored)
            strStatus = std::string(RyResText(kTxtDiffNew)) + ", " + RyResText(kTxtLocallyDeleted);
        else if (p->fIsNewObject())
            strStatus = RyResText(kTxtDiffNew);
        else if (!fStored)
            strStatus = RyResText(kTxtLocallyDeleted);
        else if (p->fIsModified())
            strStatus = "Modified";
        AddTripleRow(p, strStatus.c_str());
        if (p->pkGetTriples()) {
            ++m_iDepth;
            m_strIndent += RyResText(kTxtDiffIndent);
            ListLocalTriples(p);
            --m_iDepth;
            m_strIndent.resize(m_strIndent.size() - std::strlen(RyResText(kTxtDiffIndent)));
        }
    }
}

// Builds one tab-separated line for the grid, the same eight columns for both sides. The indent
// goes before the verb, so nesting shows in the second column.
std::string JnWinObjectDiff::RowText(JnTriple* pTriple, const char* pszStatus)
{
    JnVerb* pVerb = pTriple->pkGetVerb();
    const std::string strVerb = m_strIndent + (pVerb ? pVerb->pszGetSimpleName() : "");
    char szTarget[JnObj::kNameBufLen] = "";
    if (JnObj* pTarget = pTriple->pobjGetTarget())
        pTarget->pszName(szTarget, JN_NAME_LIB_MODEL, nullptr);
    else
        std::snprintf(szTarget, sizeof szTarget, "%s", RyResText(kTxtUnknownRecord));
    std::string strUpdated = "<none>", strBy = "<none>";
    JnGrpMdl* pGrpMdl = pkGetGrpMdl();
    if (!pTriple->fIsNewObject() && pGrpMdl) {
        strUpdated = GrpMdlChangeText(*pGrpMdl, pTriple->rsurGetChangeNumber(), strBy).c_str();
        const int iDisplay = JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES);
        char sz[32] = "";
        // The option appends the sequence number to the date: for 26, setting 2 gives " x0000001A"
        // and setting 1 gives " 26".
        if (iDisplay == 2)
            std::snprintf(sz, sizeof sz, " x%08lX",
                          static_cast<unsigned long>(static_cast<uint32_t>(pTriple->lGetSeqNo())));
        else if (iDisplay == 1)
            std::snprintf(sz, sizeof sz, " %d", static_cast<int>(pTriple->lGetSeqNo()));
        strUpdated += sz;
    }
    JnMetaData* pMeta = JnAppMetaData();
    const std::string strLevel = strConfigName(pMeta ? pMeta->Levels().Find(pTriple->surGetLevelSur()) : nullptr);
    const std::string strVariant = strConfigName(pMeta ? pMeta->Flavors().Find(pTriple->surGetVarientSur()) : nullptr);
    const std::string strLanguage =
        strConfigName(pMeta ? pMeta->Languages().Find(pTriple->surGetLanguageSur()) : nullptr);
    char szRow[kJnGridFieldArea + 1];
    // Each column is both padded and cut to its width, so "Modified" is followed by 17 blanks and
    // a longer status loses its tail. The widths and the seven tabs come to 381 characters;
    // snprintf cuts the line if the buffer is smaller.
    std::snprintf(szRow, sizeof szRow,
                  "%-25.25s\t%-20.20s\t%-109.109s\t%-56.56s\t%-41.41s\t%-41.41s\t%-41.41s\t%-41.41s",
                  pszStatus ? pszStatus : "", strVerb.c_str(), szTarget, strUpdated.c_str(), strBy.c_str(),
                  strLevel.c_str(), strVariant.c_str(), strLanguage.c_str());
    return szRow;
}

void JnWinObjectDiff::AddTripleRow(JnTriple* pTriple, const char* pszStatus)
{
    const std::string strRow = RowText(pTriple, pszStatus);
    // The group side's triples go with the fill: its rows carry only local targets.
    JnObj* pTarget = pTriple->pobjGetTarget();
    // The target may be null; the row is still listed, but commands find no object on it.
    m_pGrid->Add(pTarget, strRow.c_str(), 0);
}

// Null when no row is current or when the row has no target, so callers must test the result.
JnObj* JnWinObjectDiff::pkCurrentRecord()
{
    if (m_pGrid->Row() < 0) return nullptr;
    return static_cast<JnObj*>(m_pGrid->GetCurrentItem());
}

// An existing partner is brought to the front whichever side was asked for. Otherwise the other
// side is created with this window as its partner, and linked back only if it opened.
void JnWinObjectDiff::OpenSide(int fGroupSide)
{
    if (m_pPartner) {
        JnWinMDIBase* pFrame = JnAppMainFrame();
        if (pFrame) pFrame->MDIActivate(m_pPartner);
        return;
    }
    if (fGroupSide == m_fGroupSide) return;
    auto* pWin = new JnWinObjectDiff(m_pObj, fGroupSide, this);
    if (pWin->fClosed()) {
        pWin->CloseSoon();
        return;
    }
    m_pPartner = pWin;
}

void JnWinObjectDiff::DoubleClick()
{
    // Opens a new pair for the row's target, leaving this pair as it is.
    if (JnObj* p = pkCurrentRecord(); p && !p->fIsTriple()) Show(p);
}

void JnWinObjectDiff::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarDifferences, fActive);
}

void JnWinObjectDiff::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

void JnWinObjectDiff::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    for (int iId : kRowCommands) pMenu->DisableItem(iId);
    if (JnObj* p = pkCurrentRecord()) {
        pMenu->EnableItem(kCmdObjectInformation);
        // Most commands need a real object, and two of them one that is not constant. A triple
        // offers its details only when its verb has a qualifier.
        if (!p->fIsTriple()) {
            for (int iId : {kCmdDetails, kCmdInspect, kCmdObjectPropertiesEditor, kCmdDifference})
                pMenu->EnableItem(iId);
            if (!p->fIsConstant()) {
                pMenu->EnableItem(kCmdNarrative);
                pMenu->EnableItem(kCmdEditor);
            }
        } else if (JnVerb* pVerb = static_cast<JnTriple*>(p)->pkGetVerb(); pVerb && pVerb->Qualifier()) {
            pMenu->EnableItem(kCmdDetails);
        }
    }
    pMenu->CheckItem(kCmdShowLocalConfiguration, !m_fShowAll);
    pMenu->CheckItem(kCmdShowAllConfigurations, m_fShowAll);
    // A new object is unknown to the group model, so it has no triples there to list.
    pMenu->EnableItem(kCmdTriplesInGroupModel, m_pObj && !m_pObj->fIsNewObject());
    // Commands whose windows come later stay greyed.
    if (auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame()))
        for (int iId : kRowCommands)
            if (pFrame->unbuiltCommands.count(iId)) pMenu->DisableItem(iId);
}

void JnWinObjectDiff::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    JnObj* pCurrent = pkCurrentRecord();
    switch (iId) {
    case kCmdObjectNameStatus: {
        // The object's present change number is passed, so the dialog has no refresh to report;
        // the 1 shows it even when nothing differs.
        JnWinDiffObjDlg dialog(m_pObj, this, m_pObj->rsurGetChangeNumber(), 1);
        break;
    }
    case kCmdLargePropertiesDiff: {
        JnWinDiffLPDlg dialog(m_pObj, this);
        break;
    }
    case kCmdTriplesInGroupModel: OpenSide(1); break;
    case kCmdTriplesInLocalModel: OpenSide(0); break;
    case kCmdShowLocalConfiguration:
    case kCmdShowAllConfigurations:
        // Set before Fill, which reads it through fConfigVisible while choosing the rows.
        m_fShowAll = iId == kCmdShowAllConfigurations;
        Fill();
        break;
    case kCmdRefresh: Fill(); break;
    case kCmdEditor:
        if (pCurrent && pCurrent->iCanEditDiagram()) pCurrent->EditDiagram();
        break;
    case kCmdDetails:
        if (pCurrent) pkRepoCallbacks()->fShowObjectDetails(pCurrent, this);
        break;
    case kCmdInspect: {
        JnContainer<JnObj> objects;
        for (int iRow : m_pGrid->SelectedRows()) {
            unsigned char record[kJnGridMaxRecord];
            if (!m_pGrid->GetRecord(record, iRow)) continue;
            DWORD dwHandle = 0;
            // The row's record begins with a handle, copied out bytewise because the buffer is
            // plain characters. pkUserData turns it back into the pointer given to Add, and rows
            // without a target are passed over.
            std::memcpy(&dwHandle, record, sizeof dwHandle);
            if (auto* p = static_cast<JnObj*>(m_pGrid->pkUserData(dwHandle))) objects.AddToTail(p);
        }
        // With nothing usable selected, the current row is inspected instead.
        if (!objects.iGetLength() && pCurrent) objects.AddToTail(pCurrent);
        JnWinMDIBase* pFrame = JnAppMainFrame();
        // The inspector is asked for only when there is a frame and at least one object to show.
        if (JnTripleEditor* pEditor = pFrame && objects.iGetLength() ? pFrame->pkFindInspector(this) : nullptr)
            pEditor->ShowObjects(objects);
        break;
    }
    case kCmdObjectInformation:
        if (pCurrent && pCurrent->fIsTriple())
            ShowTripleInfo(static_cast<JnTriple*>(pCurrent));
        else if (pCurrent)
            ShowObjectInfo(pCurrent, this);
        break;
    case kCmdObjectPropertiesEditor:
        if (pCurrent && pCallbacks) pCallbacks->pkCreateWinObjPrp(pCurrent);
        break;
    case kCmdNarrative:
        if (pCurrent && !pCurrent->fIsTriple()) pCurrent->EditNarrative();
        break;
    case kCmdDifference: DoubleClick(); break;
    default: JnWinGrpMdlChildWin::MenuCommand(evt); break;
    }
}
