// The panel designer window: opening one designer per layout object, the edit windows by
// the layout's kind, the menu's pruning, the three layers of commands, line snapping,
// scrolling, saving and closing.
#include "panel/win/jnwinpnllargeprop.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/view/jnnptview.h"
#include "panel/view/jnpnlview.h"
#include "panel/view/jnrptview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/adstore.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/pnldesign.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/main/jnwinfit.h"
#include "winbase/main/jnwinmdibase.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kModeWindows = 2;
constexpr int kModeTerminal = 4;
constexpr int kScrollMin = 1;
constexpr int kScrollMax = 2000;
constexpr int kReportScrollMax = 29000;
constexpr int kScrollPage = 500;
constexpr int kScrollLine = 125;
constexpr unsigned long kReportHelpTopic = 1966;
constexpr unsigned long kPageHelpTopic = 3319;
constexpr const char* kReportSection = "Report Editor";
constexpr int kKeyDelete = 46;

// The commands a read-only designer does not run.
constexpr int kReadOnlyCommands[] = {kCmdSave,         kCmdSaveAs,         kCmdPnlUndo,      kCmdPnlDeleteSelection,
                                     kCmdPnlSelectAll, kCmdPnlSelectNone,  kCmdPnlAlignLeft, kCmdPnlAlignRight,
                                     kCmdPnlAlignTop,  kCmdPnlAlignBottom, kCmdRefresh};

// The layout's device type by the object's type: 0 panel, 1 report, 2 page.
DevType eDeviceTypeOf(JnObj* pObj)
{
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Report) return DT_REPORT;
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Page) return DT_PAGE;
    return DT_PANEL;
}

// The large property type of the object's layout: its Windows device's, 6 without one.
PropType eLayoutTypeOf(JnObj* pObj)
{
    JnPnlDevice* pDevice = pkGetObjDevice(pObj, 0);
    return static_cast<PropType>(pDevice ? pDevice->eGetLargePropType() : 6);
}

// The object's scope when it is a function; null otherwise.
JnObj* pkScopingFunction(JnObj* pObj)
{
    JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr;
    return pScope && pScope->pkGetObjType() == pk_TYPE_Function ? pScope : nullptr;
}
// The designer opens showing its whole layout (a terminal screen all its columns and rows),
// within the frame, rather than at the editor windows' first size.
void ShowWholeLayout(JnWinPnlLargeProp& designer)
{
    Window* pHost = designer.pkGetDevEdit() ? designer.pkGetDevEdit()->pkGetHostWindow() : nullptr;
    QWidget* pHostWidget = pHost ? pHost->Handle() : nullptr;
    QWidget* pCanvas = designer.CanvasHandle();
    if (!pHostWidget || !pCanvas) return;
    const QPoint at = pCanvas->mapFromGlobal(pHostWidget->mapToGlobal(QPoint(0, 0)));
    JnFitEditorToContent(designer,
                         Rectangle(Point(at.x(), at.y()), Dimension(pHostWidget->width(), pHostWidget->height())));
    QCoreApplication::sendPostedEvents();
}

} // namespace

// ---- Opening

JnWinPnlLargeProp* JnWinPnlLargeProp::pkFindDesigner(JnObj* pObj)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    return pFrame && pObj ? dynamic_cast<JnWinPnlLargeProp*>(pFrame->poFindWindowByObj(pObj, kMenuPanelDesigner))
                          : nullptr;
}

void JnWinPnlLargeProp::pkCreateWinPnlRpt(JnPnlObj* pObj)
{
    if (!pObj) return;
    const PropType eType = eLayoutTypeOf(pObj);
    // The layout property to edit: the object's own, made when it has none.
    JnLargeProperty* pProp = pObj->pkGetPanelLargeProperty(eType);
    if (!pProp) {
        fJnErrorLog(pObj, nullptr, kMsgNoLargeProperty);
        return;
    }
    if (pObj->fNeedsUpgrade()) {
        char szName[JnObj::kNameBufLen];
        char szText[1024];
        std::snprintf(szText, sizeof szText, RyResText(kMsgDiagramNotUpgraded),
                      pObj->pszGetFullName(szName, sizeof szName));
        if (RyModalService* pModal = RyGetModalService())
            pModal->MessageBox(szText, RyResText(kTxtRollbackCaption), MB_OK | MB_ICONSTOP, nullptr);
        return;
    }
    const int iMenuId = static_cast<int>(pObj->uGetMenuId());
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        if (Window* pOpen = pFrame->poFindWindowByObj(pObj, iMenuId)) {
            if (QWidget* p = pOpen->Handle()) p->raise();
            pOpen->Show();
            pOpen->SetFocus();
            // Brought forward, it is the frame's active child, which the frame's commands reach.
            if (auto* pChild = dynamic_cast<JnWinMDIChild*>(pOpen)) pFrame->SetActiveMDIChild(pChild, 1);
            return;
        }
    new JnWinPnlLargeProp(pProp, iMenuId);
}

// ---- Construction and the edit windows

JnWinPnlLargeProp::JnWinPnlLargeProp(JnLargeProperty* pProp, int iMenuId)
    : JnWinLargePropEditor(iMenuId, iMenuId, pProp, nullptr)
{
    for (int fVertical : {0, 1}) {
        ScrollBar* pBar = fVertical ? VertScrollBar() : HorizScrollBar();
        pBar->SetRange(kScrollMin, kScrollMax);
        pBar->SetPageStep(kScrollPage);
        pBar->SetLineStep(kScrollLine);
        pBar->SetPosition(kScrollMin);
        pBar->Show();
    }
    // Shown first, so that a layout without a size of its own is placed in the area the
    // window really has, not in the size of a window not yet laid out.
    SetStyle(WS_CLIPCHILDREN, 1);
    Show();
    QCoreApplication::sendPostedEvents();
    BuildEditWindows();
    ShowWholeLayout(*this);
    for (int iId : kReadOnlyCommands) RegisterMenuItem(iId, MIT_READONLY);
    Update();
    if (QWidget* p = Handle()) p->raise();
    SetFocus();
    if (m_pPanel && m_pPanel->eGetDeviceType() == DT_REPORT) VertScrollBar()->SetRange(kScrollMin, kReportScrollMax);
    // The editor's window takes its first size and place from the layout as it is shown: that
    // is no edit to undo.
    QCoreApplication::sendPostedEvents();
    if (m_pPanel) m_pPanel->ClearUndoList();
    Progressf("%s", "");
}

JnWinPnlLargeProp::~JnWinPnlLargeProp()
{
    m_pView.reset();
    m_pDevEdit.reset();
    ReleasePanel();
}

JnPnlObj* JnWinPnlLargeProp::pkGetPnlObj() const { return dynamic_cast<JnPnlObj*>(pkGetObject()); }

void JnWinPnlLargeProp::ReleasePanel()
{
    if (!fHasDataInstance) return;
    fHasDataInstance = 0;
    m_pPanel = nullptr;
    if (JnPnlObj* pObj = pkGetPnlObj()) pObj->DeleteDataInstance(0);
}

void JnWinPnlLargeProp::BuildEditWindows()
{
    m_pView.reset();
    m_pDevEdit.reset();
    ReleasePanel();
    JnPnlObj* pObj = pkGetPnlObj();
    JnPanel* pPanel = pObj ? pObj->pkCreateDataInstance(1, PLM_DESIGN) : nullptr;
    if (pPanel) fHasDataInstance = 1;
    // A layout whose stored bytes could not be read is no layout: nothing may write over them.
    if (!pPanel || pPanel->iGetStatus() == 2) {
        ReleasePanel();
        fJnErrorLog(pObj, nullptr, kMsgPnlCouldNotLoad);
        PruneMenu();
        return;
    }
    m_pPanel = pPanel;
    const int iMode = pPanel->iGetMode();
    switch (pPanel->eGetDeviceType()) {
    case DT_REPORT:
        if (iMode == kModeTerminal)
            m_pView = std::make_unique<JnRptNptView>(pPanel, nullptr, nullptr);
        else
            m_pView = std::make_unique<JnRptView>(pPanel, nullptr, nullptr);
        break;
    case DT_PAGE: m_pView = std::make_unique<RyPgeView>(pPanel, nullptr, nullptr); break;
    default:
        if (iMode == kModeTerminal)
            m_pView = std::make_unique<JnNptView>(pPanel, nullptr, nullptr);
        else
            m_pView = std::make_unique<JnPnlView>(pPanel, nullptr, nullptr);
        break;
    }
    PruneMenu();
    m_pDevEdit = std::make_unique<JnWinDevEdit>(this, pPanel, m_pView.get());
    m_pDevEdit->RefreshPalettes();
    m_pView->SetBackground();
    // A terminal screen takes its size from the screen mode, a report its bands' width from the
    // host; the canvas then fills the host.
    const bool fTerminalPanel = iMode == kModeTerminal && pPanel->eGetDeviceType() != DT_REPORT;
    if (fTerminalPanel) m_pView->Resized(nullptr);
    m_pView->CreateWinElements();
    m_pView->Show();
    if (fTerminalPanel)
        if (auto* pTerminal = dynamic_cast<JnNptView*>(m_pView.get())) pTerminal->FitToArea();
    m_pView->Redraw();
    m_pDevEdit->SetLoading(0);
    if (Window* pHost = m_pDevEdit->pkGetHostWindow()) m_pView->FitCanvas(pHost->CanvasRect().Height());
    m_pDevEdit->ClearChanged();
    JnWinMDIChild::ClearChanged();
    pPanel->ClearDirtyDeep();
    // Fields the load hid because a field displayed in their place was made: a change of the
    // layout, told once.
    if (pPanel->fDisplayFieldReplaced()) {
        pPanel->ClearFlag(JnPanel::kFlagDisplayReplaced);
        m_pDevEdit->MarkChanged();
        if (RyModalService* pModal = RyGetModalService())
            pModal->MessageBox(RyResText(kMsgPnlFieldsHidden), RyResText(kTxtRollbackCaption), MB_OK, this);
    }
}

void JnWinPnlLargeProp::PruneMenu()
{
    Menu* pMenu = GetMenu();
    if (!pMenu) return;
    JnObj* pObj = pkGetObject();
    const DevType eType = m_pPanel ? m_pPanel->eGetDeviceType() : eDeviceTypeOf(pObj);
    const int iMode = m_pPanel ? m_pPanel->iGetMode() : kModeWindows;
    const bool fReport = eType == DT_REPORT;
    if (fReport) {
        pMenu->DeleteItem(kCmdPnlShowRegions);
        pMenu->DeleteItem(kCmdPnlMonochrome);
    }
    if (iMode == kModeWindows || fReport) {
        pMenu->DeleteItem(kCmdPnlMonochrome);
        pMenu->DeleteItem(kCmdPnlScrollBars);
    }
    if (fReport || iMode == kModeTerminal)
        pMenu->DeleteItem(kCmdPnlDefaultLayout);
    else
        pMenu->DeleteItem(kCmdPnlLayOut);
    if (fReport)
        pMenu->DeleteItem(kCmdPnlCreateEvent);
    else
        pMenu->DeleteItem(kCmdPnlReportPreview);
    if (!fReport || iMode == kModeTerminal) pMenu->DeleteItem(kCmdPnlLineSnapping);
    if (fReport || iMode != kModeWindows) pMenu->DeleteItem(kCmdPnlTabMode);
}

// ---- Saving, changes and the bar

int JnWinPnlLargeProp::fSave()
{
    if (!m_pDevEdit) return 1;
    if (!m_pPanel) return 0;
    m_pDevEdit->ClearChanged();
    JnWinMDIChild::ClearChanged();
    return m_pPanel->fSave(6);
}

int JnWinPnlLargeProp::fHasBeenChanged()
{
    return JnWinMDIChild::fHasBeenChanged() || (m_pDevEdit && m_pDevEdit->fIsChanged());
}

void JnWinPnlLargeProp::ClearChanged()
{
    JnWinMDIChild::ClearChanged();
    if (m_pDevEdit) m_pDevEdit->ClearChanged();
}

void JnWinPnlLargeProp::ActivateBars(int fShow)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarPanelEditor, fShow);
}

void JnWinPnlLargeProp::MarkLayoutChanged()
{
    if (m_pDevEdit)
        m_pDevEdit->MarkChanged();
    else
        SetChanged();
}

void JnWinPnlLargeProp::NotifyElementChanged(JnPnlElem* pElem)
{
    MarkLayoutChanged();
    if (pElem && m_pDevEdit) m_pDevEdit->RefreshElement(pElem);
}

void JnWinPnlLargeProp::NotifyElementRedraw(JnPnlElem* pElem)
{
    MarkLayoutChanged();
    if (pElem && m_pDevEdit) m_pDevEdit->RefreshElementDisplay(pElem);
}

void JnWinPnlLargeProp::NotifyObjectChanged(JnPnlElem* pElem)
{
    if (pElem && m_pDevEdit) m_pDevEdit->NotifyObject(pElem);
}

int JnWinPnlLargeProp::fIsDevEditBusy() const { return m_pDevEdit && m_pDevEdit->fIsBusy(); }

// ---- Commands

void JnWinPnlLargeProp::MenuInit(MenuInitEvt& evt)
{
    Menu* pMenu = evt.GetMenu();
    if (m_pDevEdit && pMenu) {
        if (JnWinPnlEditCanvas* pCanvas = m_pDevEdit->pkGetEditCanvas()) pCanvas->EndTextEdit(0);
        m_pDevEdit->PrepareMenu(pMenu);
        pMenu->EnableItem(kCmdPnlEditScopingFunction, pkScopingFunction(pkGetObject()) != nullptr);
        pMenu->CheckItem(kCmdPnlLineSnapping, JnRptDevice::fGetLineSnapping());
    }
    JnWinLargePropEditor::MenuInit(evt);
    if (pMenu) {
        pMenu->EnableItem(kCmdPrint, m_pDevEdit != nullptr);
        // Undo greys when no step holds an edit to take back.
        const JnUndoStep* pStep = m_pPanel ? m_pPanel->pkGetCurrentUndoStep() : nullptr;
        const bool fNothing = !pStep || (pStep->rkGetOperations().empty() && !m_pPanel->fIsRecording());
        pMenu->EnableItem(kCmdPnlUndo, !fNothing && m_pDevEdit && !fIsReadOnly());
        if (!m_pDevEdit)
            for (int iId : kReadOnlyCommands)
                if (iId != kCmdSave && iId != kCmdSaveAs) pMenu->DisableItem(iId);
    }
}

void JnWinPnlLargeProp::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    if (iId == kCmdPrint) {
        PrintView();
        return;
    }
    if (m_pDevEdit && fIsMIReadOnly(iId) && fIsReadOnly()) return;
    switch (iId) {
    case kCmdRefresh: SetWindowCaption(); break;
    case kCmdPnlEditScopingFunction:
        if (JnObj* pFunction = pkScopingFunction(pkGetObject())) pFunction->EditDiagram();
        return;
    case kCmdPnlLineSnapping: ToggleLineSnapping(); return;
    default: break;
    }
    // The device editor's changed flag is the window's (fHasBeenChanged): marking the model
    // changed here would count as a change made elsewhere and void the undo steps.
    if (m_pDevEdit && m_pDevEdit->fMenuCommand(evt)) return;
    JnWinLargePropEditor::MenuCommand(evt);
}

void JnWinPnlLargeProp::ToggleLineSnapping()
{
    const int fWasOn = JnRptDevice::fGetLineSnapping();
    SetDefault(kReportSection, "Line Snapping", fWasOn ? 0 : 1);
    JnRptDevice::ResetLineSnapping();
    if (!fWasOn) return;
    const int fWarn = GetDefault(kReportSection, "Line Snapping Warning", 1);
    SetDefault(kReportSection, "Line Snapping Warning", fWarn);
    if (!fWarn) return;
    RyModalService* pModal = RyGetModalService();
    if (!pModal) return;
    if (pModal->MessageBox(RyResText(kMsgPnlLineSnappingOff), RyResText(kTxtRollbackCaption),
                           MB_YESNO | MB_ICONQUESTION, this) == IDNO)
        SetDefault(kReportSection, "Line Snapping Warning", 0);
}

// ---- Drops

int JnWinPnlLargeProp::fCanDrop(POINT pt)
{
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    if (!m_pDevEdit || !pDrags || fIsReadOnly()) return 0;
    return m_pDevEdit->fCanDropAt(Point(pt.x, pt.y), *pDrags);
}

int JnWinPnlLargeProp::fDrop(POINT pt)
{
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    if (!m_pDevEdit || !pDrags || fIsReadOnly()) return 0;
    return m_pDevEdit->DropAt(Point(pt.x, pt.y), *pDrags);
}

// ---- Scrolling, resizing, help

void JnWinPnlLargeProp::Scroll(ScrollEvt& evt, int fVertical)
{
    if (!m_pDevEdit) return;
    ScrollBar* pBar = fVertical ? VertScrollBar() : HorizScrollBar();
    const int iOld = pBar->GetPosition();
    int iNew = evt.GetPos();
    if (std::abs(iNew - iOld) == 1) iNew = iOld + pBar->GetLineStep() * (iNew - iOld);
    iNew = std::clamp(iNew, pBar->GetMin(), pBar->GetMax());
    // The picture moves against the bar: a step down or right shows what lies below or right.
    const int iMove = iOld - iNew;
    if (fVertical)
        m_pDevEdit->ScrollBy(0, iMove);
    else
        m_pDevEdit->ScrollBy(iMove, 0);
    pBar->SetPosition(iNew);
}

void JnWinPnlLargeProp::VertScroll(ScrollEvt& evt) { Scroll(evt, 1); }
void JnWinPnlLargeProp::HorizScroll(ScrollEvt& evt) { Scroll(evt, 0); }

void JnWinPnlLargeProp::ReSize(ReSizeEvt& evt)
{
    JnWinLargePropEditor::ReSize(evt);
    // A terminal screen fills the designer's area again at every resize and maximise.
    if (auto* pTerminal = dynamic_cast<JnNptView*>(m_pView.get()); pTerminal && m_pDevEdit && !m_pDevEdit->fIsBusy())
        pTerminal->FitToArea();
    if (m_pDevEdit && m_pPanel && m_pPanel->iGetMode() == kModeTerminal && m_pPanel->eGetDeviceType() == DT_REPORT)
        m_pDevEdit->RefreshPalettes();
}

void JnWinPnlLargeProp::HelpRequest(HelpRequestEvt& evt)
{
    const DevType eType = eDeviceTypeOf(pkGetObject());
    if (eType == DT_PANEL) {
        JnWinLargePropEditor::HelpRequest(evt);
        return;
    }
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        pFrame->ShowHelp(eType == DT_REPORT ? kReportHelpTopic : kPageHelpTopic, nullptr);
}

LRESULT JnWinPnlLargeProp::Dispatch(Event& evt)
{
    if (evt.Message() == WM_COMMAND)
        if (auto* p = dynamic_cast<ControlEvt*>(&evt))
            if (JnWinPnlEditCanvas* pCanvas = m_pDevEdit ? m_pDevEdit->pkGetEditCanvas() : nullptr)
                pCanvas->fTextEditNotification(p->GetNotification(), p->GetControlHandle());
    return JnWinLargePropEditor::Dispatch(evt);
}

void JnWinPnlLargeProp::KeyUp(KeyEvt& evt)
{
    JnWinPnlEditCanvas* pCanvas = m_pDevEdit ? m_pDevEdit->pkGetEditCanvas() : nullptr;
    if (evt.GetKey() == kKeyDelete && pCanvas && !pCanvas->rkGetSelection().empty()) pCanvas->DeleteSelection();
    JnWinLargePropEditor::KeyUp(evt);
}

// ---- Closing

long JnWinPnlLargeProp::QueryClose(Event& evt)
{
    // The text being typed counts as typed: the save question covers it.
    if (JnWinPnlEditCanvas* pCanvas = m_pDevEdit ? m_pDevEdit->pkGetEditCanvas() : nullptr) pCanvas->EndTextEdit(1);
    return JnWinLargePropEditor::QueryClose(evt);
}

void JnWinPnlLargeProp::Close(Event& evt)
{
    JnObj* pObj = pkGetObject();
    if (m_pDevEdit && m_pDevEdit->pkGetHostWindow()) m_pDevEdit->pkGetHostWindow()->Hide();
    m_pView.reset();
    m_pDevEdit.reset();
    if (fHasDataInstance) {
        fHasDataInstance = 0;
        m_pPanel = nullptr;
        if (auto* pPnlObj = dynamic_cast<JnPnlObj*>(pObj)) pPnlObj->DeleteDataInstance(0);
    }
    JnWinLargePropEditor::Close(evt);
}
