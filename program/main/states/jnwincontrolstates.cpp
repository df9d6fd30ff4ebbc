// The control states window.
#include "program/main/states/jnwincontrolstates.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/configwins.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kGridId = 1;
constexpr int kNameLen = 32;

int CompareStates(void* pRow, void* pNew)
{
    const int i1 = static_cast<JnControlState*>(pRow)->iGetID();
    const int i2 = static_cast<JnControlState*>(pNew)->iGetID();
    return i1 < i2 ? -1 : i1 > i2;
}
} // namespace

JnWinControlStates::JnWinControlStates(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl)
    : JnWinGrpMdlChildWin(kMenuControlStates, kMenuControlStatesPopup, pOwner, pMdl),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_STATE", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuControlStatesPopup)))
{
    SetTitle(RyResText(kTxtControlStatesCaption));
    Load();
    Show();
}

JnWinControlStates::~JnWinControlStates() { m_pGrid.reset(); }

std::vector<JnControlState*> JnWinControlStates::States()
{
    std::vector<JnControlState*> v;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnControlState* p : pMeta->ControlStates()) v.push_back(p);
    std::stable_sort(v.begin(), v.end(),
                     [](JnControlState* a, JnControlState* b) { return a->iGetID() < b->iGetID(); });
    return v;
}

std::string JnWinControlStates::RowText(JnControlState* pState)
{
    if (!pState) return "";
    char sz[JnBasicObject::kLineLen + 8];
    std::snprintf(sz, sizeof sz, "%-4d\t%s", pState->iGetID(), pState->pszGetName());
    return sz;
}

int JnWinControlStates::iNextId()
{
    int id = 1;
    // The states come by id, so the first gap is the answer.
    for (JnControlState* p : States()) {
        if (p->iGetID() > id) break;
        if (p->iGetID() == id) ++id;
    }
    return id;
}

void JnWinControlStates::Load()
{
    m_pGrid->ReSet();
    for (JnControlState* p : States()) m_pGrid->Add(p, RowText(p).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnControlState* JnWinControlStates::pkCurrentState() { return static_cast<JnControlState*>(m_pGrid->GetCurrentItem()); }

int JnWinControlStates::fCheckUnique(JnControlState* pSelf, const char* pszName)
{
    for (JnControlState* p : States())
        if (p != pSelf && RyStrCmpI(p->pszGetName(), pszName) == 0) {
            // Told in a box over the dialog that asked, which stays open.
            pkRepoCallbacks()->RaiseError(kMsgControlStateExists, 1, pszName);
            return 0;
        }
    return 1;
}

int JnWinControlStates::fAddState(const char* pszName)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta || !fCheckUnique(nullptr, pszName)) return 0;
    auto* pState = new JnControlState(iNextId(), pszName);
    pMeta->ControlStates().AddToTail(pState);
    m_pGrid->InsertSorted(pState, RowText(pState).c_str(), CompareStates);
    SetChanged();
    return 1;
}

int JnWinControlStates::fChangeState(JnControlState* pState, const char* pszName)
{
    if (!pState || !fCheckUnique(pState, pszName)) return 0;
    pState->SetName(pszName);
    m_pGrid->ChangeSorted(pState, RowText(pState).c_str(), CompareStates);
    SetChanged();
    return 1;
}

void JnWinControlStates::AddCommand()
{
    if (fCanChange()) JnWinAddControlStateDialog{this, nullptr};
}

void JnWinControlStates::ChangeCommand()
{
    if (JnControlState* pState = pkCurrentState(); pState && fCanChange()) JnWinAddControlStateDialog{this, pState};
}

void JnWinControlStates::DeleteCommand()
{
    JnControlState* pState = pkCurrentState();
    if (!pState || !fCanChange()) return;
    const char* pszCaption = RyResText(kTxtRemoveControlState);
    char szText[JnBasicObject::kLineLen * 2];
    std::snprintf(szText, sizeof szText, "%s '%s'?", pszCaption, pState->pszGetName());
    JnWinYesNoDialog ask(this, 1, pszCaption, szText, nullptr, 1);
    if (!ask.SaidYes()) return;
    m_pGrid->Remove(pState);
    // The state leaves the metadata's list as it goes.
    delete pState;
    SetChanged();
}

void JnWinControlStates::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    for (int iId : {kCmdControlStateAdd, kCmdControlStateChange, kCmdControlStateDelete}) pMenu->DisableItem(iId);
    if (!fCanChange()) return;
    pMenu->EnableItem(kCmdControlStateAdd);
    if (!pkCurrentState()) return;
    pMenu->EnableItem(kCmdControlStateChange);
    pMenu->EnableItem(kCmdControlStateDelete);
}

void JnWinControlStates::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdControlStateAdd: AddCommand(); return;
    case kCmdControlStateChange: ChangeCommand(); return;
    case kCmdControlStateDelete: DeleteCommand(); return;
    default: JnWinGrpMdlChildWin::MenuCommand(evt);
    }
}

void JnWinControlStates::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinControlStates::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarControlStates, fActive);
}

void JnWinControlStates::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

JnWinAddControlStateDialog::JnWinAddControlStateDialog(JnWinControlStates* pWin, JnControlState* pState)
    : JnWinDialog(pWin, kDlgAddControlState), m_pWin(pWin), m_pState(pState), m_name(this, kCtlConfigName)
{
    m_name.SetTextLimit(kNameLen);
    if (pState) {
        SetCaption(RyResText(kTxtChangeControlStateCaption));
        m_name.SetText(pState->pszGetName());
    }
    SetNeedUpdate(0);
    Show();
}

void JnWinAddControlStateDialog::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    const std::string strName = m_name.GetText().str().substr(0, kNameLen);
    if (strName.empty()) {
        RyGetModalService()->Beep();
        m_name.SetFocus();
        return;
    }
    if (!(m_pState ? m_pWin->fChangeState(m_pState, strName.c_str()) : m_pWin->fAddState(strName.c_str()))) {
        m_name.SetFocus();
        return;
    }
    EndDlg(IDOK);
}
