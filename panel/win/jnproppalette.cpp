/*
 * Lists the properties shared by the selected layout elements in a grid and edits the current one
 * through an input device tied to the value row. A selection enters through SelectElement;
 * ListProperties filters the lead element's definitions into rows, and CancelEdit builds the input
 * device for the current row. Applying, resetting and dropping change the elements through their
 * panel, after which the site passes the change on to the device editor. The lead's change number
 * and appearance are recorded after such edits, so that Activate relists only after a change from
 * elsewhere. While m_fIgnoreSelection is set, SelectElement does nothing, which keeps the
 * palette's own selections from echoing back.
 */
#include "panel/win/jnproppalette.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnundo.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnenv.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rydesktop.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/proppalette.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/proppalette.h"
#include "tables/rypnpids.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QPalette>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {
// Logs the panel's last refusal of the property of the element: its message, and the form the
// value takes when the refusal names one ("...; it takes 0 or 1.").
void LogRefusal(const JnPanel& panel, const char* pszProperty, const char* pszElement)
{
    // The number and the form belong to the panel's last error, so callers set that error to 0
    // before an edit and log before starting another.
    const int iMsg = panel.iGetLastError();
    const std::string& strForm = panel.rkGetLastErrorForm();
    const char* pszFormat = RyFindResString(iMsg);
    // Without a form, or without a text for the number, the plain message with its two inserts is
    // logged.
    if (strForm.empty() || !pszFormat) {
        ErrorLog(iMsg, pszProperty, pszElement);
        return;
    }
    // The resource text serves as the format, so it may take at most two strings: the property
    // first, then the element. Longer results are cut at 1023 characters.
    char szText[1024] = {};
    std::snprintf(szText, sizeof szText, pszFormat, pszProperty, pszElement);
    // Closing dots and spaces go first so that the form continues the sentence: "Wrong value."
    // with the form "it takes 0 or 1" becomes "Wrong value; it takes 0 or 1."
    std::string strText = szText;
    while (!strText.empty() && (strText.back() == '.' || strText.back() == ' ')) strText.pop_back();
    strText += "; " + strForm + ".";
    ErrorLog(strText.c_str(), iMsg, std::time(nullptr));
}

// Ends the panel's open undo step, or discards it when it recorded nothing.
void EndStep(JnPanel* pPanel)
{
    // A step is discarded only when it is known to be empty; without a current step EndUndoStep is
    // still called, so callers ask fIsRecording first.
    JnUndoStep* pStep = pPanel->pkGetCurrentUndoStep();
    if (pStep && pStep->rkGetOperations().empty())
        pPanel->DiscardUndoStep();
    else
        pPanel->EndUndoStep();
}

// A point of a control's mouse events (its viewport's, when it scrolls) on the screen, where a
// context menu at the pointer opens.
Point ptOnScreen(QWidget* pControl, const Point& pt)
{
    // A scrolling control reports mouse points relative to its viewport. Mapping them from the
    // outer widget would shift the menu by the frame and any headers.
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pControl);
    QWidget* pMouse = pArea && pArea->viewport() ? pArea->viewport() : pControl;
    if (!pMouse) return pt;
    const QPoint global = pMouse->mapToGlobal(QPoint(pt.x(), pt.y()));
    return Point(global.x(), global.y());
}

// The grid's control id in the palette.
constexpr int kGridId = 1642;
// The first ids of the children menu and of the property path menu.
constexpr int kChildItemBase = 40000;
// Path entries count up from here and must stay below kChildItemBase, because fmyMenuCommand tells
// the two menus apart by these ranges.
constexpr int kPathItemBase = 20000;
// Longest element path, in characters, that ListProperties puts in the caption.
constexpr int kCaptionLimit = 128;
// Pixels left between the controls and at the left and upper edges in ArrangeValueRow.
constexpr int kMargin = 3;

constexpr const char* kSection = "Panel";

// A profile switch of section "Panel", written back when read.
int iPanelSetting(const char* pszKey, int iDefault)
{
    const int i = GetDefault(kSection, pszKey, iDefault);
    SetDefault(kSection, pszKey, i);
    return i;
}

// Captures the element's state together with the environment's variant, language and level. Two
// captures that differ mean the shown values may be out of date even if the element's change
// number stayed the same. Without an element the state is -1.
JnPEAppearance AppearanceOf(JnPnlElem* pElem)
{
    JnPEAppearance a;
    const JnEnv env = JnEnv::Target(JNENV_ALL, -1);
    a.iState = pElem ? pElem->iGetState() : -1;
    a.lVariant = env.surVariant;
    a.lLanguage = env.surLanguage;
    a.lLevel = env.surLevel;
    return a;
}

// Turns a value's origin flags into the letter before the property name. The first test that
// matches wins, so the order matters: PF_OWN with PF_BASE gives 'I', not 'L', and PF_TABLE_DEFAULT
// gives 'T' alone but 'I' together with PF_BASE.
char cFlagOf(int iFlags)
{
    if (iFlags == 0) return '-';
    if (iFlags & PF_DEFAULT_ELEM) return 'D';
    if (iFlags & PF_COMPUTED) return 'C';
    if (iFlags & PF_ENCLOSING) return 'P';
    if (iFlags & PF_NORMAL_STATE) return 'S';
    if (iFlags & PF_TABLE_DEFAULT) return (iFlags & PF_BASE) ? 'I' : 'T';
    if (iFlags & PF_BASE) return 'I';
    if (iFlags & PF_OWN) return 'L';
    return ' ';
}

// Gives -1 when there is no element or no value, which matches none of the kinds the callers
// compare with.
int iRegionType(JnPnlElem* pElem)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(kPropRegionKind) : nullptr;
    return p ? static_cast<int>(p->lGetValue()) : -1;
}

// Gives -1 when there is no panel or no value, so fIsPropertyShown treats that case like any
// layout kind other than 6.
int iPanelLayoutKind(JnPanel* pPanel)
{
    std::unique_ptr<JnStoreValue> p = pPanel ? pPanel->ReadValue(kPropPanelStyle) : nullptr;
    return p ? static_cast<int>(p->lGetValue()) : -1;
}

// The element's definitions that the palette lists: known to the property store, in the
// element's type set and in the panel's mode.
int fDefApplies(JnPropDef* pDef, JnPnlElem* pElem, JnPnlDevice* pDevice)
{
    // A definition whose id the device has no property type for cannot become a row, since
    // ListProperties takes the row's type from the same lookup.
    if (!pDef || !pDevice || !pDevice->pkGetTypeInfo(TS_PROPERTY, pDef->iGetId())) return 0;
    // The shipped tables give no type sets: a definition without one applies to its type's
    // every element.
    const LONG lTypeSet = pDef->lGetTypeSet();
    // One common bit is enough: type set 6 applies to context 4 (6 & 4 = 4) but not to context 8.
    if (lTypeSet != 0 && !(lTypeSet & pElem->lGetContext())) return 0;
    // Mode 1 applies even without a panel. Other modes need a bit in common with the panel's mode:
    // 6 passes on a panel of mode 2, 4 does not.
    const int iMode = pDef->iGetMode();
    JnPanel* pPanel = pElem->pkGetPanel();
    return iMode == 1 || (pPanel && (iMode & pPanel->iGetMode()) != 0);
}

std::string ElemName(JnPnlElem* pElem) { return pElem ? pElem->Name(PN_PATH) : std::string(); }

// The standard icon a value row button shows for the bitmap its template text names
// ("441;;TICK"); the browse button's dots stay text.
int fButtonIcon(const std::string& strText, QStyle::StandardPixmap& eIcon)
{
    // The name is what follows the last semicolon: in "441;;TICK" that is position 4, leaving
    // "TICK". A text without a semicolon is compared whole, and an unknown name returns 0 with
    // eIcon untouched.
    const size_t i = strText.rfind(';');
    const std::string strName = i == std::string::npos ? strText : strText.substr(i + 1);
    if (strName == "TICK")
        eIcon = QStyle::SP_DialogApplyButton;
    else if (strName == "CROSS")
        eIcon = QStyle::SP_DialogCancelButton;
    else if (strName == "DASH")
        eIcon = QStyle::SP_DialogResetButton;
    else if (strName == "PARENT")
        eIcon = QStyle::SP_ArrowUp;
    else if (strName == "CHILDREN")
        eIcon = QStyle::SP_ArrowDown;
    else
        return 0;
    return 1;
}

} // namespace

// A null panel is captioned like an ordinary panel.
const char* pszPropertyPaletteCaption(JnPanel* pPanel)
{
    switch (pPanel ? pPanel->eGetDeviceType() : DT_PANEL) {
    case DT_REPORT: return "Report Properties";
    case DT_PAGE: return "Page Properties";
    default: return "Panel Properties";
    }
}

// ---- the site over the device editor

int JnDevEditPaletteSite::fIsDevEditBusy() { return m_pEdit && m_pEdit->fIsBusy(); }

// A value the palette set or reset is a change of the layout.
void JnDevEditPaletteSite::NotifyElementChanged(JnPnlElem* pElem)
{
    if (!m_pEdit || !pElem) return;
    m_pEdit->MarkChanged();
    m_pEdit->RefreshElement(pElem);
}

// ElementChanged calls this when several elements are selected. The layout is marked as changed
// just as for one element, but the editor gets RefreshElementDisplay instead of RefreshElement.
void JnDevEditPaletteSite::NotifyElementRedraw(JnPnlElem* pElem)
{
    if (!m_pEdit || !pElem) return;
    m_pEdit->MarkChanged();
    m_pEdit->RefreshElementDisplay(pElem);
}

// Used after a switch of the control state. Unlike the two notifications above, it does not mark
// the layout as changed itself.
void JnDevEditPaletteSite::NotifyObjectChanged(JnPnlElem* pElem)
{
    if (m_pEdit && pElem) m_pEdit->NotifyObject(pElem);
}

// Makes the element the editor's whole selection and then shows it in the element palette; the two
// numbers are ignored. The palette raises m_fIgnoreSelection around this call, as the editor's new
// selection may be reported back to it.
void JnDevEditPaletteSite::SelectFromPalette(JnPnlElem* pElem, int, int)
{
    if (!m_pEdit || !pElem) return;
    m_pEdit->SelectFromPalette({pElem}, pElem);
    m_pEdit->ShowInElementPalette({pElem});
}

// Goes through the editor's menu command, so the palette's key and the editor's menu take the same
// path.
void JnDevEditPaletteSite::TogglePalette()
{
    MenuCommandEvt evt(kCmdPnlElementPalette, 0);
    if (m_pEdit) m_pEdit->fMenuCommand(evt);
}

void JnDevEditPaletteSite::TogglePropertyPalette()
{
    MenuCommandEvt evt(kCmdPnlPropertyPalette, 0);
    if (m_pEdit) m_pEdit->fMenuCommand(evt);
}

void JnDevEditPaletteSite::CreateEvent()
{
    if (m_pEdit) m_pEdit->CreateEvent();
}

// Takes an element that was just made invisible out of the canvas selection. An element without a
// visibility value counts as visible and stays.
void JnDevEditPaletteSite::RemoveHiddenFromSelection(JnPnlElem* pElem)
{
    JnWinPnlEditCanvas* pCanvas = m_pEdit ? m_pEdit->pkGetEditCanvas() : nullptr;
    if (!pCanvas || !pElem) return;
    std::unique_ptr<JnStoreValue> pShown = pElem->ReadValue(kPropVisible);
    if (!pShown || pShown->lGetValue() != 0) return;
    // The selection is copied because RemoveFromSelection may change the canvas's own list while
    // the loop runs over it.
    const std::vector<JnWinPnlElem*> selection = pCanvas->rkGetSelection();
    for (JnWinPnlElem* pWin : selection)
        if (pWin && pWin->pkGetElement() == pElem) pCanvas->RemoveFromSelection(pWin);
}

// ---- the thin palette

JnPropPalette::JnPropPalette(const char* pszCaption) : JnWinPalette(pszCaption, 0, nullptr, kDlgPrpPalette, nullptr) {}

// Refuses every drop with a beep; JnWinDlgPrpPalette overrides this to take values.
int JnPropPalette::fDrop(POINT)
{
    if (RyModalService* pModal = RyGetModalService()) pModal->Beep();
    return 0;
}

// Calls SaveEnv before Sleep, whereas the override in JnWinDlgPrpPalette just sleeps.
void JnPropPalette::Close(Event&)
{
    SaveEnv(0);
    Sleep();
}

// ---- the palette

JnWinDlgPrpPalette::JnWinDlgPrpPalette(JnPropPaletteSite* pSite, int iHelpId, const char* pszCaption)
    : JnPropPalette(pszCaption), m_pSite(pSite), m_iHelpId(iHelpId), m_valueList(this, kCtlPrpValueList),
      m_stateList(this, kCtlPrpStateList), m_accel(ResID(kAccelPrpPalette)), m_valueText(this, kCtlPrpValueText),
      m_browse(this, kCtlPrpBrowse), m_apply(this, kCtlPrpApply), m_cancel(this, kCtlPrpCancel),
      m_reset(this, kCtlPrpReset), m_parent(this, kCtlPrpParent), m_children(this, kCtlPrpChildren)
{
    // Starts from the appearance of no element, with state -1, until RecordLead stores a real one.
    m_leadAppearance = AppearanceOf(nullptr);
    ChangeAccel(&m_accel);
    // The grid has to exist before its selection model is connected below and before ApplyColours
    // and ArrangeValueRow reach it.
    m_pGrid = std::make_unique<JnWinHgrid>(this, "G_PNPPAL", kGridId, 0, false);
    m_pGrid->SetStyle(WS_BORDER, 1);
    // The same limit of 200 characters to which fDropObject cuts its reference text.
    m_valueText.SetTextLimit(200);
    SetButtonTexts();
    FillStateCombo();
    // A new current row gets its own input device.
    if (QTableView* pView = m_pGrid->Grid() ? m_pGrid->Grid()->View() : nullptr)
        if (QItemSelectionModel* pModel = pView->selectionModel())
            QObject::connect(pModel, &QItemSelectionModel::currentRowChanged, pView,
                             [this](const QModelIndex&, const QModelIndex&) {
                                 // FillGrid moves the current row while it rebuilds the lines.
                                 // Without this check such a move could build an input device for
                                 // a row that is still being filled in.
                                 if (!m_fFilling) CancelEdit();
                             });
    ApplyColours();
    Init(nullptr);
    ArrangeValueRow();
    // Measured after ArrangeValueRow, since before it the field still stands where the dialog
    // template put it. The stored point is the field's lower left corner.
    const Point at = m_valueText.GetPosition();
    m_xValueField = at.x();
    m_yValueField = at.y() + m_valueText.GetSize().Height();
}

// The site hears of the end first, while the palette is still whole. The input device goes before
// the members are destroyed because it was given pointers to the value text and the value list.
JnWinDlgPrpPalette::~JnWinDlgPrpPalette()
{
    if (m_pSite) m_pSite->PaletteDestroyed();
    m_states.clear();
    m_selection.clear();
    m_pInputDevice.reset();
    m_pGrid.reset();
}

// Replaces the bitmap names in the template texts by icons, or by "..." for the browse button. The
// names are gone afterwards, so a second call finds nothing to replace.
void JnWinDlgPrpPalette::SetButtonTexts()
{
    for (PushButton* p : {&m_browse, &m_apply, &m_cancel, &m_reset, &m_parent, &m_children}) {
        const std::string strText = p->GetText().str();
        QStyle::StandardPixmap eIcon{};
        auto* pButton = qobject_cast<QAbstractButton*>(p->Handle());
        if (pButton && fButtonIcon(strText, eIcon)) {
            pButton->setIcon(pButton->style()->standardIcon(eIcon));
            pButton->setText("");
        } else if (strText.find("DOTS") != std::string::npos) {
            p->SetText("...");
        }
    }
}

// An id that is not listed gives the children button, so the reference is valid for any number.
PushButton& JnWinDlgPrpPalette::rkGetButton(int iId)
{
    switch (iId) {
    case kCtlPrpBrowse: return m_browse;
    case kCtlPrpApply: return m_apply;
    case kCtlPrpCancel: return m_cancel;
    case kCtlPrpReset: return m_reset;
    case kCtlPrpParent: return m_parent;
    default: return m_children;
    }
}

// Without a lead element or its panel the answer is 0, so an empty selection is treated as one on
// a panel.
int JnWinDlgPrpPalette::fIsReport() const
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    return pPanel && pPanel->eGetDeviceType() == DT_REPORT;
}

// Stores what SelectElement and Activate compare the lead with. It has to run after the palette's
// own edits, or the next activation would take them for foreign changes and list everything again.
void JnWinDlgPrpPalette::RecordLead()
{
    JnPnlElem* pLead = pkGetLead();
    m_wLeadChange = pLead ? pLead->wGetChangeNumber() : 0;
    m_leadAppearance = AppearanceOf(pLead);
}

// Nothing happens while the palette itself selects or the device editor is busy. Without the
// add flag the selection starts afresh; the lead element again refills only when it changed
// since; a new element joins the selection, and a complete selection (add flag 0, or the last
// of several) is listed from the first row.
void JnWinDlgPrpPalette::SelectElement(JnPnlElem* pElem, int fAdd, int fLast)
{
    if (m_fIgnoreSelection || (m_pSite && m_pSite->fIsDevEditBusy())) return;
    if (!fAdd) m_selection.clear();
    if (pElem && pElem == pkGetLead()) {
        // Either difference is enough. The current row is handed on, so the list is rebuilt
        // without losing the user's place.
        if (m_wLeadChange != pElem->wGetChangeNumber() || !(m_leadAppearance == AppearanceOf(pElem)))
            ListProperties(pkGetCurrentRow());
        return;
    }
    if (pElem) m_selection.push_back(pElem);
    if (!m_selection.empty()) {
        // The device is remembered for ListProperties, which falls back on it when the lead's
        // panel has none.
        if (JnPanel* pPanel = pkGetLead()->pkGetPanel())
            if (pPanel->pkGetDevice()) m_pDevice = pPanel->pkGetDevice();
        // Adding A, B and C with the last flag set only for C fills the grid once, on C, instead
        // of three times.
        if (!fAdd || fLast) ListProperties(nullptr);
        return;
    }
    // From here on the selection is empty. The input device goes before the value controls are
    // cleared, and if the grid's reset signals a row change, CancelEdit returns at once because
    // nothing is selected.
    m_pInputDevice.reset();
    m_rows.clear();
    m_valueText.Show();
    m_valueText.SetText("");
    m_valueText.Disable();
    m_valueList.Hide();
    m_browse.Hide();
    for (Control* p :
         std::initializer_list<Control*>{&m_apply, &m_cancel, &m_reset, &m_parent, &m_children, &m_stateList})
        p->Disable();
    m_pGrid->ReSet();
    m_pGrid->Update();
    SetCaption(RyResText(kTxtPnlNoProperties));
    ArrangeValueRow();
}

// Filters by element beyond what the definitions' type sets and modes say. Ids that are not listed
// are shown.
int JnWinDlgPrpPalette::fIsPropertyShown(int iPropId, JnPanel* pPanel, JnPnlElem* pElem)
{
    const int fRegion = pElem && pElem->eGetType() == 3;
    const int fPanelElem = pElem && pElem->eGetType() == 2;
    switch (iPropId) {
    // On a region of kind 2 these two give way to property 160, which other elements do not show.
    case 14:
    case 21: return !(fRegion && iRegionType(pElem) == 2);
    case 160: return fRegion && iRegionType(pElem) == 2;
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 94:
    case 110:
    case 111:
    case 112:
    case 113:
    case 121:
    // The panel element shows this group or 157 to 159, depending on whether its layout kind is 6.
    // On elements of other types neither group is held back here.
    case 122: return !fPanelElem || iPanelLayoutKind(pPanel) != 6;
    case 157:
    case 158:
    case 159: return !fPanelElem || iPanelLayoutKind(pPanel) == 6;
    case 156: return fIsPanelMigration();
    default: return 1;
    }
}

// Rebuilds the rows: the lead's definitions are collected, narrowed to what the other selected
// elements share, sorted and written to the grid. pKeep becomes the current row if it is still
// listed; null, or a property that dropped out, leaves the first row current. Without a lead
// nothing happens.
void JnWinDlgPrpPalette::ListProperties(JnPropTypeInfo* pKeep)
{
    JnPnlElem* pLead = pkGetLead();
    if (!pLead) return;
    RecordLead();
    m_pGrid->Message(GM_DELETEALL, 0, 0);
    if (m_selection.size() == 1) {
        std::string strName = ElemName(pLead);
        if (strName.size() > kCaptionLimit) strName.resize(kCaptionLimit);
        SetCaption(strName.c_str());
    } else {
        SetCaption("Multi-select");
    }
    SyncStateCombo();

    JnPanel* pPanel = pLead->pkGetPanel();
    JnPnlDevice* pDevice = pPanel && pPanel->pkGetDevice() ? pPanel->pkGetDevice() : m_pDevice;
    std::vector<JnPropTypeInfo*> props;
    JnCtrlTypeInfo* pInfo = pLead->pkGetElementInfo();
    if (pInfo && pDevice)
        for (const std::unique_ptr<JnPropDef>& pDef : pInfo->rkGetPropertyDefs()) {
            if (!fDefApplies(pDef.get(), pLead, pDevice) || !fIsPropertyShown(pDef->iGetId(), pPanel, pLead)) continue;
            // Rows stand for property types, not definitions, so a type that several definitions
            // lead to is listed once.
            auto* pType = dynamic_cast<JnPropTypeInfo*>(pDevice->pkGetTypeInfo(TS_PROPERTY, pDef->iGetId()));
            if (pType && std::find(props.begin(), props.end(), pType) == props.end()) props.push_back(pType);
        }
    const int fMulti = m_selection.size() > 1;
    // Counting starts at 1 because the candidates already come from the lead; each further element
    // can only take some away.
    for (size_t i = 1; i < m_selection.size(); ++i) {
        JnPnlElem* pElem = m_selection[i];
        JnCtrlTypeInfo* pElemInfo = pElem->pkGetElementInfo();
        // A type 23 element directly below a type 21 element takes properties 46 and 97 out of the
        // common list.
        const int fFieldOfDefault =
            pElem->eGetType() == 23 && pElem->pkGetParent() && pElem->pkGetParent()->eGetType() == 21;
        // True removes the property. One stays if this element has an applicable definition of the
        // same name: a lead with Colour, Text and Width and a second element with Colour and Width
        // leave Colour and Width. An element without type information empties the list.
        std::erase_if(props, [&](JnPropTypeInfo* pType) {
            if (!pType->fIsMulti() || !pElemInfo) return true;
            if (fFieldOfDefault && (pType->iGetId() == 46 || pType->iGetId() == 97)) return true;
            if (pType->iGetId() == 32 && pElem->eGetType() == 3) return true;
            for (const std::unique_ptr<JnPropDef>& pDef : pElemInfo->rkGetPropertyDefs()) {
                // Types are matched by their exact name, not by id or pointer, so elements of
                // different kinds can share a property.
                JnPropTypeInfo* pOther = pDef->pkGetPropertyTypeDef();
                if (!pOther || std::strcmp(pOther->pszGetName(), pType->pszGetName()) != 0) continue;
                // Such a definition does not count as a match, but a later one of the same name
                // still can.
                if (pDef->eGetType() == 11) continue;
                if (fDefApplies(pDef.get(), pElem, pDevice)) return false;
            }
            return true;
        });
    }
    // A region anywhere in a multiple selection takes property 32 out (the lead included).
    if (fMulti && pLead->eGetType() == 3)
        std::erase_if(props, [](JnPropTypeInfo* pType) { return pType->iGetId() == 32; });
    // Properties whose own type is 11 are edited for a single element only.
    if (fMulti) std::erase_if(props, [](JnPropTypeInfo* pType) { return pType->eGetType() == 11; });
    // The order ignores case; names equal in that sense keep the order of the definitions.
    std::stable_sort(props.begin(), props.end(), [](JnPropTypeInfo* a, JnPropTypeInfo* b) {
        return RyStrCmpI(a->pszGetName(), b->pszGetName()) < 0;
    });
    // FillGrid keeps row changes quiet, so CancelEdit has to follow to give the new current row
    // its input device.
    FillGrid(props, pKeep);
    CancelEdit();
    // With no rows CancelEdit returns early and leaves the controls as the last row had them, so
    // they are disabled here.
    if (props.empty())
        for (Control* p : std::initializer_list<Control*>{&m_valueText, &m_valueList, &m_browse, &m_apply, &m_cancel,
                                                          &m_reset, &m_parent, &m_children})
            p->Disable();
}

// Fills m_rows and the grid in the same order, because pkGetCurrentRow uses the grid's row number
// as an index into m_rows. The input device is left alone; callers reload or rebuild it.
void JnWinDlgPrpPalette::FillGrid(const std::vector<JnPropTypeInfo*>& props, JnPropTypeInfo* pKeep)
{
    // Keeps the row changes caused below from reaching CancelEdit.
    m_fFilling = 1;
    m_rows.clear();
    m_pGrid->ReSet();
    int iCurrent = 0;
    for (JnPropTypeInfo* pType : props) {
        Row row{pType, 0, {}};
        row.cFlag = cGetValueFlag(pType->iGetId(), row.strValue);
        // The size before the push is the index this row is about to get.
        if (pType == pKeep) iCurrent = static_cast<int>(m_rows.size());
        m_rows.push_back(row);
    }
    for (const Row& row : m_rows) {
        // A line needs one byte for the flag, 29 for the name, one for the tab and one for the
        // closing zero besides the value. The 64 extra bytes cover these 32, so the value is not
        // cut.
        std::vector<char> buf(row.strValue.size() + 64, '\0');
        std::snprintf(buf.data(), buf.size(), "%c%-29.29s\t%s", row.cFlag, row.pType->pszGetName(),
                      row.strValue.c_str());
        m_pGrid->Add(row.pType, buf.data(), 1);
    }
    if (!m_rows.empty()) m_pGrid->ChangeCurrentIndex(iCurrent);
    m_pGrid->Update();
    m_fFilling = 0;
}

// Brings the current row up to date after an edit and keeps it current. FillGrid reads the other
// rows' values again too, so a value that moved along with this one is also fresh.
void JnWinDlgPrpPalette::RewriteCurrentRow()
{
    const int iRow = m_pGrid->Row();
    if (iRow < 0 || iRow >= static_cast<int>(m_rows.size())) return;
    Row& row = m_rows[static_cast<size_t>(iRow)];
    row.cFlag = cGetValueFlag(row.pType->iGetId(), row.strValue);
    // The types are copied out first because FillGrid clears m_rows before it fills it from this
    // list.
    std::vector<JnPropTypeInfo*> props;
    for (const Row& r : m_rows) props.push_back(r.pType);
    FillGrid(props, row.pType);
}

// Null when there is no grid, no current row, or a row number beyond m_rows; callers use that as
// the sign that there is nothing to edit.
JnPropTypeInfo* JnWinDlgPrpPalette::pkGetCurrentRow() const
{
    const int iRow = m_pGrid ? m_pGrid->Row() : -1;
    return iRow >= 0 && iRow < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(iRow)].pType : nullptr;
}

std::vector<JnWinDlgPrpPalette::RowView> JnWinDlgPrpPalette::Rows() const
{
    std::vector<RowView> out;
    for (const Row& r : m_rows) out.push_back({r.pType->iGetId(), r.pType->pszGetName(), r.cFlag, r.strValue});
    return out;
}

// Gives the text and the origin letter for one row. When the selected elements differ, the text
// stays empty and the letter becomes '*', each decided separately: equal texts from different
// origins show the text with '*'.
char JnWinDlgPrpPalette::cGetValueFlag(int iPropId, std::string& strValue)
{
    strValue.clear();
    JnPnlElem* pLead = pkGetLead();
    if (!pLead) return ' ';
    const int fMulti = m_selection.size() > 1;
    // With the setting at 0, several elements are not compared at all and their rows stay blank.
    if (fMulti && iPanelSetting("Show multi properties", 1) == 0) return ' ';
    int iLeadFlags = 0;
    const std::string strLead = strDisplayText(pLead, iPropId, &iLeadFlags);
    const std::string strNoValue = RyResText(kTxtPnlNoValue);
    int fTextsAgree = 1;
    int fFlagsAgree = 1;
    if (fMulti) {
        std::vector<std::string> texts;
        std::vector<int> flags;
        for (JnPnlElem* pElem : m_selection) {
            int iFlags = 0;
            std::string str = strDisplayText(pElem, iPropId, &iFlags);
            // An element with no flags takes part with the "no value" text, so it differs from one
            // whose value is really empty.
            texts.push_back(iFlags ? str : strNoValue);
            flags.push_back(iFlags);
        }
        // After sorting, first and last are equal only if everything between them is. "Red", "red"
        // and "RED" count as one value, shown in the lead's spelling.
        std::sort(texts.begin(), texts.end(),
                  [](const std::string& a, const std::string& b) { return RyStrCmpI(a.c_str(), b.c_str()) < 0; });
        std::sort(flags.begin(), flags.end());
        fTextsAgree = RyStrCmpI(texts.front().c_str(), texts.back().c_str()) == 0;
        // The whole flag sets are compared, not their letters, so two sets that would both show
        // 'I' can still give '*'.
        fFlagsAgree = flags.front() == flags.back();
    }
    if (fTextsAgree) strValue = iLeadFlags ? strLead : strNoValue;
    return fFlagsAgree ? cFlagOf(iLeadFlags) : '*';
}

// Throws away what was typed by building a new input device for the current row and loading the
// stored value. Besides cancelling, this is how a newly chosen row gets its editor; without a
// selection or a row nothing changes.
void JnWinDlgPrpPalette::CancelEdit()
{
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (m_selection.empty() || !pRow) return;
    ShowValueControls(pRow);
    // The old device is destroyed before the new one is made. A plain assignment would destroy it
    // afterwards, when the new one may already have set up the same controls.
    m_pInputDevice.reset();
    m_pInputDevice =
        pkCreateInputDevice(iInputDeviceKind(pRow), m_selection, pRow->iGetId(), &m_valueText, &m_valueList);
    m_pInputDevice->Load();
}

// Enables everything first and from then on only disables what the row, the site or the selection
// rules out. Restrictions therefore add up, and none is left over from the previous row.
void JnWinDlgPrpPalette::ShowValueControls(JnPropTypeInfo* pRow)
{
    if (!pRow) return;
    for (Control* p : std::initializer_list<Control*>{&m_valueText, &m_valueList, &m_browse, &m_apply, &m_cancel,
                                                      &m_reset, &m_parent, &m_children})
        p->Enable();
    const int iKind = iInputDeviceKind(pRow);
    const int fEdit = pRow->fIsEditable();
    bool fText = true, fTextEnabled = true, fBrowse = false;
    switch (iKind) {
    case 0:
    case 15:
    case 16: fTextEnabled = fEdit != 0; break;
    case 17:
    case 18:
    case 19:
        fTextEnabled = fEdit != 0;
        fBrowse = true;
        break;
    // The text is shown but cannot be typed in; the value comes from the browse button.
    case 7:
        fTextEnabled = false;
        fBrowse = true;
        break;
    case 2:
    case 3:
    case 8:
    case 11:
    case 12:
    case 13: fBrowse = true; break;
    default:
        // Kinds not named above use the drop-down list if their input device works with one;
        // otherwise the text is shown but disabled.
        if (fInputDeviceUsesList(iKind))
            fText = false;
        else
            fTextEnabled = false;
        break;
    }
    if (fText) {
        m_valueText.Show();
        if (!fTextEnabled) m_valueText.Disable();
        m_valueList.Hide();
    } else {
        m_valueText.Hide();
        m_valueList.Show();
    }
    if (fBrowse)
        m_browse.Show();
    else
        m_browse.Hide();
    if (!fEdit) m_apply.Disable();
    if (!pRow->fCanDelete()) m_reset.Disable();
    // Cancel, parent and children are not touched here, as they store nothing.
    if (m_pSite && m_pSite->fIsReadOnly()) {
        m_valueText.Disable();
        m_apply.Disable();
        m_browse.Disable();
        m_reset.Disable();
    }
    JnPnlElem* pLead = pkGetLead();
    // Moving to the parent or a child needs one clear starting point, so both buttons are off for
    // several elements.
    const int fSingle = m_selection.size() == 1;
    if (!fSingle || !pLead->pkGetParent()) m_parent.Disable();
    bool fVisibleChild = false;
    if (fSingle)
        for (JnPnlElem* p : pLead->rkGetChildren())
            if (p->fIsVisible()) fVisibleChild = true;
    if (!fVisibleChild) m_children.Disable();
    // The value field is wider when the browse button is hidden, so the row is arranged again for
    // each property.
    ArrangeValueRow();
}

// Places the controls from top to bottom: state list, value row, buttons, and the grid in what
// remains. The value text and the value list get the same place, since ShowValueControls shows one
// of them at a time.
void JnWinDlgPrpPalette::ArrangeValueRow()
{
    QWidget* pText = m_valueText.Handle();
    QWidget* pHost = pText ? pText->parentWidget() : nullptr;
    if (!pHost) return;
    const int w = std::max(pHost->width() - kMargin, 0);
    const int iRowHeight = std::max(pText->sizeHint().height(), 22);
    QWidget* pBrowse = m_browse.Handle();
    const int iButton = std::max(pBrowse ? pBrowse->sizeHint().height() + 8 : 28, 28);
    int y = kMargin;
    // The space is taken even while the state list is hidden for a report, so the controls below
    // it do not move.
    if (QWidget* pState = m_stateList.Handle()) {
        pState->setGeometry(kMargin, y, std::max(w - kMargin, 2 * iButton), iRowHeight);
        y += iRowHeight + kMargin;
    }
    const bool fBrowse = pBrowse && m_browse.isVisible();
    // With a host 300 wide and a button of 30, w is 297 and the field ends at 297 - 30 - 3 = 264.
    // It starts at 3 and is 261 wide, and the browse button covers 267 to 297.
    const int iFieldRight = fBrowse ? w - iButton - kMargin : w;
    const int iField = std::max(iFieldRight - kMargin, 2 * iButton);
    pText->setGeometry(kMargin, y, iField, iRowHeight);
    if (QWidget* pList = m_valueList.Handle()) pList->setGeometry(kMargin, y, iField, iRowHeight);
    if (pBrowse) pBrowse->setGeometry(w - iButton, y, iButton, iRowHeight);
    y += iRowHeight + kMargin;
    int x = kMargin;
    for (PushButton* p : {&m_apply, &m_cancel, &m_reset, &m_parent, &m_children})
        if (QWidget* pButton = p->Handle()) {
            pButton->setGeometry(x, y, iButton, iRowHeight);
            x += iButton + kMargin;
        }
    y += iRowHeight + kMargin;
    if (QWidget* pGrid = m_pGrid ? m_pGrid->ControlHandle() : nullptr) {
        // In a very low window the grid shrinks to height 0 instead of getting a negative one.
        pGrid->setGeometry(0, y, pHost->width(), std::max(pHost->height() - y, 0));
        m_pGrid->FitColumns();
    }
}

Dimension JnWinDlgPrpPalette::MinimumSize() { return Dimension(300, 420); }

// Guards edits on panels: when the selected elements are in different states, SyncStateCombo
// leaves the list without a choice, and a value would have no single state to go to. Reports pass
// without one.
int JnWinDlgPrpPalette::fStateChosenOrReport()
{
    if (fIsReport() || m_stateList.GetCurrentIndex() >= 0) return 1;
    RaiseError(kMsgPnlSelectControlState, RY_ERR_MESSAGE_BOX);
    return 0;
}

// Logs one line for each element that refused while others took the value. The panel keeps one
// last error, so the lines share its message; if it is 0, nothing is logged.
void JnWinDlgPrpPalette::ReportRefused(const JnIndResults& results, JnPropTypeInfo* pType)
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    const int iMsg = pPanel ? pPanel->iGetLastError() : 0;
    if (!iMsg) return;
    for (const JnIndResult& r : results)
        if (!r.fSuccess && r.pElem) LogRefusal(*pPanel, pType->pszGetName(), ElemName(r.pElem).c_str());
}

// Stores the input device's value in the selected elements as one undo step and refreshes palette
// and editor. Returns 1 when the store succeeded, even if single elements refused.
int JnWinDlgPrpPalette::fApplyValue()
{
    JnPnlElem* pLead = pkGetLead();
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (!pLead || !pRow || !m_pInputDevice) return 0;
    if (!fStateChosenOrReport()) return 0;
    JnPanel* pPanel = pLead->pkGetPanel();
    if (pPanel) {
        pPanel->fBeginUndoStep();
        // Cleared so that an error found afterwards comes from this edit and not from an earlier
        // one.
        pPanel->SetLastError(0);
    }
    JnIndResults results;
    const int fStored = m_pInputDevice->fStore(&results);
    // The step ends with the edit: one that changed nothing leaves none.
    if (pPanel && pPanel->fIsRecording()) EndStep(pPanel);
    // The store failed as a whole: the refusal is logged once for the selection, and the device is
    // loaded again so the field shows the stored value instead of the refused one.
    if (!fStored) {
        const int iMsg = pPanel ? pPanel->iGetLastError() : 0;
        if (iMsg) LogRefusal(*pPanel, pRow->pszGetName(), "all selected elements");
        m_pInputDevice->Load();
        return 0;
    }
    // Loaded again so the field shows the value as the elements now hold it, which need not be the
    // text as typed.
    m_pInputDevice->Load();
    ReportRefused(results, pRow);
    for (const JnIndResult& r : results)
        if (r.fSuccess && r.pElem) ElementChanged(r.pElem);
    if (m_pSite) m_pSite->RedrawZOrder();
    // A property with a controller can affect which others are listed, so the whole list is built
    // again with this row kept.
    const int fRefilled = pRow->iGetController() != 0;
    if (fRefilled) ListProperties(pRow);
    if (!fRefilled || m_selection.size() > 1) RewriteCurrentRow();
    RecordLead();
    return 1;
}

// Resets the current property element by element, each inside an undo step of its own. A refusal
// is logged under the element's name and the loop goes on with the next.
void JnWinDlgPrpPalette::ResetValue()
{
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (!pRow || m_selection.empty()) return;
    if (!fStateChosenOrReport()) return;
    // Works on a copy, because the notifications below can reach the editor and change
    // m_selection.
    const std::vector<JnPnlElem*> selection = m_selection;
    for (JnPnlElem* pElem : selection) {
        JnPanel* pPanel = pElem->pkGetPanel();
        if (pPanel) {
            pPanel->fBeginUndoStep();
            pPanel->SetLastError(0);
        }
        const int fReset = pElem->fUIResetPropertyValue(pRow->iGetId());
        if (pPanel && pPanel->fIsRecording()) EndStep(pPanel);
        if (!fReset) {
            if (pPanel && pPanel->iGetLastError()) LogRefusal(*pPanel, pRow->pszGetName(), ElemName(pElem).c_str());
            continue;
        }
        if (m_pInputDevice) m_pInputDevice->Load();
        RewriteCurrentRow();
        ElementChanged(pElem);
        RecordLead();
        if (pRow->iGetController()) ListProperties(pRow);
    }
    if (m_pSite) m_pSite->RedrawZOrder();
}

// Lets the input device pick a value, in a dialog for instance, and stores it through fApplyValue
// if one was chosen. Returns 1 only when the value was stored.
int JnWinDlgPrpPalette::fBrowseValue()
{
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (!pRow || !m_pInputDevice) return 0;
    // Keeps Activate from relisting when the palette becomes active again; that would destroy the
    // input device whose fBrowse is still running.
    m_fBrowsing = 1;
    int fDone = 0;
    const int iKind = iInputDeviceKind(pRow);
    static constexpr int kBrowsing[] = {1, 7, 8, 11, 12, 13, 15, 16, 17, 18, 19, kFlagInputDevice};
    // Colours and fonts can be browsed whatever their input device; other types need one of the
    // kinds listed.
    const bool fAllowed = pRow->eGetType() == PVT_COLOUR || pRow->eGetType() == PVT_FONT ||
                          std::find(std::begin(kBrowsing), std::end(kBrowsing), iKind) != std::end(kBrowsing);
    if (fAllowed && m_pInputDevice->fBrowse()) {
        if (pRow->iGetId() == 90)
            if (JnPnlElem* pLead = pkGetLead()) pLead->fReSync(0);
        fDone = fApplyValue();
    }
    m_fBrowsing = 0;
    return fDone;
}

// Switches the selected elements to the state and lists their properties again, since values are
// read in the element's current state. One element keeps its row; several start from the first.
void JnWinDlgPrpPalette::SetControlState(int iStateId)
{
    for (JnPnlElem* pElem : m_selection) {
        pElem->UISetState(iStateId);
        if (m_pSite) m_pSite->NotifyObjectChanged(pElem);
    }
    ListProperties(m_selection.size() == 1 ? pkGetCurrentRow() : nullptr);
}

void JnWinDlgPrpPalette::SyncStateCombo()
{
    if (fIsReport()) {
        m_stateList.Hide();
        return;
    }
    m_stateList.Show();
    m_stateList.Enable();
    // State 1 is looked up when nothing is selected.
    int iState = 1;
    bool fSame = true;
    if (!m_selection.empty()) {
        iState = m_selection.front()->iGetState();
        for (JnPnlElem* p : m_selection)
            if (p->iGetState() != iState) fSame = false;
    }
    // Elements in states 1, 1 and 2 leave the index at -1, so the list shows no choice. The index
    // found below fits the list because FillStateCombo adds the names in the order of m_states.
    int iIndex = -1;
    if (fSame)
        for (size_t i = 0; i < m_states.size(); ++i)
            if (m_states[i]->iGetID() == iState) iIndex = static_cast<int>(i);
    m_stateList.ChangeCurrentIndex(iIndex);
}

// Keeps m_states and the list's lines in the same order, as an index in one is used for the other;
// hence the sort comes before the names are added. Without metadata both stay empty.
void JnWinDlgPrpPalette::FillStateCombo()
{
    m_states.clear();
    m_stateList.Clear();
    if (JnMetaData* pMeta = JnAppMetaData())
        for (int i = 0; i < pMeta->ControlStates().Count(); ++i)
            if (JnControlState* p = pMeta->ControlStates().At(i)) m_states.push_back(p);
    std::stable_sort(m_states.begin(), m_states.end(), [](JnControlState* a, JnControlState* b) {
        return RyStrCmpI(a->pszGetName(), b->pszGetName()) < 0;
    });
    for (JnControlState* p : m_states) m_stateList.AddString(p->pszGetName());
}

// Tells the site about a changed element, the lead if pElem is null. A single element is refreshed
// fully, one of several only redrawn, and an element that became invisible then leaves the canvas
// selection.
void JnWinDlgPrpPalette::ElementChanged(JnPnlElem* pElem)
{
    if (!pElem) pElem = pkGetLead();
    if (!pElem || !m_pSite) return;
    if (m_selection.size() == 1)
        m_pSite->NotifyElementChanged(pElem);
    else
        m_pSite->NotifyElementRedraw(pElem);
    m_pSite->RemoveHiddenFromSelection(pElem);
}

// Moves the palette alone to the element; the editor's selection stays as it is, unlike with
// SelectParent. Null is ignored, so callers can pass a missing parent.
void JnWinDlgPrpPalette::SelectOwn(JnPnlElem* pElem)
{
    if (pElem) SelectElement(pElem, 0, 0);
}

// Lists the parent first and then has the editor select it, with the ignore flag raised so the
// editor's answer does not start another listing.
void JnWinDlgPrpPalette::SelectParent()
{
    JnPnlElem* pLead = pkGetLead();
    JnPnlElem* pParent = pLead ? pLead->pkGetParent() : nullptr;
    if (!pParent) return;
    SelectElement(pParent, 0, 0);
    m_fIgnoreSelection = 1;
    if (m_pSite) m_pSite->SelectFromPalette(pParent, 0, 1);
    m_fIgnoreSelection = 0;
}

void JnWinDlgPrpPalette::ShowChildrenMenu()
{
    JnPnlElem* pLead = pkGetLead();
    if (!pLead) return;
    m_childrenMenu.Clear();
    m_childrenMenu.SetOwner(this);
    // The children are kept in a member because the choice arrives later, in fmyMenuCommand. Ids
    // follow their position: the third child gets 40002.
    m_childItems.assign(pLead->rkGetChildren().begin(), pLead->rkGetChildren().end());
    for (size_t i = 0; i < m_childItems.size(); ++i)
        m_childrenMenu.AppendItem(kChildItemBase + static_cast<int>(i), m_childItems[i]->Name(PN_SIMPLE).c_str());
    Point at = m_children.GetPosition();
    at = Point(at.x(), at.y() + m_children.GetSize().Height());
    // Opens the menu just below the button in screen coordinates; the position computed above
    // serves only when the button has no widget.
    if (QWidget* pButton = m_children.Handle()) {
        const QPoint global = pButton->mapToGlobal(QPoint(0, pButton->height()));
        at = Point(global.x(), global.y());
    }
    m_childrenMenu.TrackPopup(this, at);
}

// Steps among the parent's children without wrapping: from the last of three (index 2), a step of
// 1 gives 3 and nothing happens.
void JnWinDlgPrpPalette::SelectSibling(int iStep)
{
    JnPnlElem* pLead = pkGetLead();
    JnPnlElem* pParent = pLead ? pLead->pkGetParent() : nullptr;
    if (!pParent) return;
    std::vector<JnPnlElem*> siblings(pParent->rkGetChildren().begin(), pParent->rkGetChildren().end());
    auto it = std::find(siblings.begin(), siblings.end(), pLead);
    if (it == siblings.end()) return;
    const long i = (it - siblings.begin()) + iStep;
    if (i < 0 || i >= static_cast<long>(siblings.size())) return;
    SelectOwn(siblings[static_cast<size_t>(i)]);
}

// Returns 1 for the palette's own commands, even when there was nothing to do, and leaves other
// ids to the base class.
int JnWinDlgPrpPalette::fmyMenuCommand(int iItemId)
{
    JnPnlElem* pLead = pkGetLead();
    switch (iItemId) {
    case IDOK: fApplyValue(); return 1;
    case IDCANCEL: CancelEdit(); return 1;
    case kCmdRefresh: ListProperties(nullptr); return 1;
    case kCmdPrpPrevSibling: SelectSibling(-1); return 1;
    case kCmdPrpNextSibling: SelectSibling(1); return 1;
    case kCmdPrpParent:
        if (pLead) SelectOwn(pLead->pkGetParent());
        return 1;
    case kCmdPrpFirstChild:
        if (pLead && pLead->fHasChildren()) SelectOwn(pLead->rkGetChildren().PeekHead());
        return 1;
    case kCmdPnlElementPalette:
        if (m_pSite) m_pSite->TogglePalette();
        return 1;
    case kCmdPnlPropertyPalette:
        if (m_pSite) m_pSite->TogglePropertyPalette();
        return 1;
    case kCmdPnlCreateEvent:
        if (m_pSite) m_pSite->CreateEvent();
        return 1;
    default: break;
    }
    if (iItemId >= kChildItemBase && iItemId < kChildItemBase + static_cast<int>(m_childItems.size())) {
        JnPnlElem* pChild = m_childItems[static_cast<size_t>(iItemId - kChildItemBase)];
        // The menu lists hidden and unnamed children too, but choosing one has no effect. Type 34
        // elements may be chosen without a name.
        if (pChild->fIsVisible() && (pChild->eGetType() == 34 || !pChild->rkGetName().IsEmpty())) {
            SelectElement(pChild, 0, 0);
            m_fIgnoreSelection = 1;
            if (m_pSite) m_pSite->SelectFromPalette(pkGetLead(), 0, 1);
            m_fIgnoreSelection = 0;
        }
        return 1;
    }
    // Entries of the property path menu are there to be read; choosing one does nothing but counts
    // as handled.
    if (iItemId >= kPathItemBase && iItemId < kChildItemBase) return 1;
    return JnWinPalette::fmyMenuCommand(iItemId);
}

void JnWinDlgPrpPalette::OKed() { fApplyValue(); }

void JnWinDlgPrpPalette::Cancelled() { CancelEdit(); }

void JnWinDlgPrpPalette::ButtonClick(ControlEvt& evt)
{
    const int iId = evt.GetControlID();
    // Raised so that selections the editor reports during an edit do not replace the one being
    // edited.
    m_fIgnoreSelection = 1;
    switch (iId) {
    case kCtlPrpBrowse: fBrowseValue(); break;
    case kCtlPrpApply: fApplyValue(); break;
    case kCtlPrpCancel: CancelEdit(); break;
    case kCtlPrpReset: ResetValue(); break;
    case kCtlPrpParent:
        // Cleared before the call, because SelectParent goes through SelectElement, which returns
        // at once while the flag is set.
        m_fIgnoreSelection = 0;
        SelectParent();
        break;
    case kCtlPrpChildren:
        m_fIgnoreSelection = 0;
        ShowChildrenMenu();
        break;
    default: break;
    }
    m_fIgnoreSelection = 0;
    if (iId == kCtlPrpBrowse || iId == kCtlPrpApply || iId == kCtlPrpCancel || iId == kCtlPrpReset ||
        iId == kCtlPrpParent || iId == kCtlPrpChildren)
        return;
    JnWinDialog::ButtonClick(evt);
}

// The list index picks the state from m_states; -1, for no choice, changes nothing.
void JnWinDlgPrpPalette::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlPrpStateList) {
        const int i = m_stateList.GetCurrentIndex();
        if (i >= 0 && i < static_cast<int>(m_states.size()))
            SetControlState(m_states[static_cast<size_t>(i)]->iGetID());
        return;
    }
    JnWinPalette::ListBoxSel(evt);
}

// Catches up with changes made elsewhere while the palette was not active, keeping the current
// row. An unchanged lead costs no refill, and text being typed then survives.
void JnWinDlgPrpPalette::Activate(Event&)
{
    if (m_fBrowsing) return;
    JnPnlElem* pLead = pkGetLead();
    if (pLead && (m_wLeadChange != pLead->wGetChangeNumber() || !(m_leadAppearance == AppearanceOf(pLead))))
        ListProperties(pkGetCurrentRow());
}

void JnWinDlgPrpPalette::ReSize(ReSizeEvt& evt)
{
    // The base class handles the new size before the controls are placed from the host's width and
    // height.
    JnWinPalette::ReSize(evt);
    ArrangeValueRow();
}

void JnWinDlgPrpPalette::Close(Event&) { Sleep(); }

// Browses the row as the browse button does. CancelEdit then loads the stored value, so a choice
// that was refused does not stay in the field.
void JnWinDlgPrpPalette::GridDoubleClick()
{
    m_fIgnoreSelection = 1;
    fBrowseValue();
    m_fIgnoreSelection = 0;
    CancelEdit();
}

void JnWinDlgPrpPalette::GridPopUp(Point point) { DoPopUp(point); }

// Shows where the lead's value for the current property is looked up, one line per element of the
// search chain. It opens for a single element and only when the profile setting, off by default,
// allows it.
void JnWinDlgPrpPalette::DoPopUp(Point point)
{
    JnPnlElem* pLead = pkGetLead();
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (!m_pInputDevice || !pRow || m_selection.size() >= 2 || !iPanelSetting("Show Property Path", 0)) return;
    const int iPropId = pRow->iGetId();
    m_pathMenu.Clear();
    m_pathMenu.SetOwner(this);
    m_pathSubMenus.clear();
    int iNext = kPathItemBase;
    // The state is set on the lead while the chain is searched and on each element while its value
    // is read. The counter is shared between calls: if the first menu uses 20000 to 20002, the
    // second starts at 20003.
    auto fill = [&](Menu* pMenu, int iState) {
        JnPnlStateGuard state(pLead, iState);
        JnContainer<JnPnlElem> chain;
        pLead->iGetCtPropertySearchChain(iPropId, chain);
        for (JnPnlElem* p : chain) {
            std::string strItem;
            // An element of another panel is prefixed with that panel's object name, so equal
            // paths can be told apart.
            if (p->pkGetPanel() != pLead->pkGetPanel() && p->pkGetPanel() && p->pkGetPanel()->pobjGetPnlObj())
                strItem = std::string(p->pkGetPanel()->pobjGetPnlObj()->pszGetName()) + ".";
            strItem += p->Name(PN_PATH);
            JnPnlStateGuard inner(p, iState);
            int iFlags = 0;
            const std::string strValue = strDisplayText(p, iPropId, &iFlags);
            // A value is added only where the element supplies it itself, not where it merely
            // passes on an inherited one.
            if ((iFlags & (PF_OWN | PF_TABLE_DEFAULT)) && !(iFlags & PF_BASE)) strItem += " : " + strValue;
            pMenu->AppendItem(iNext++, strItem.c_str());
        }
    };
    // Outside state 1 the lookup is shown twice, for the current state and for the default one; in
    // state 1 both would be the same, so the lines go straight into the menu.
    if (pLead->iGetState() != 1) {
        auto pState = std::make_unique<Menu>();
        auto pDefault = std::make_unique<Menu>();
        fill(pState.get(), pLead->iGetState());
        fill(pDefault.get(), 1);
        const int i = m_stateList.GetCurrentIndex();
        m_pathMenu.AppendItem(pState.get(), i >= 0 ? m_stateList.GetString(i).c_str() : "");
        m_pathMenu.AppendItem(pDefault.get(), "Default");
        // The path menu holds plain pointers to these submenus. Moving the owners into the member
        // keeps the menus alive at the same addresses after this method returns.
        m_pathSubMenus.push_back(std::move(pState));
        m_pathSubMenus.push_back(std::move(pDefault));
    } else {
        fill(&m_pathMenu, 1);
    }
    // The point is the grid's mouse point (its viewport's).
    const Point at = ptOnScreen(m_pGrid->ControlHandle(), point);
    if (!m_pathMenu.TrackPopup(this, at))
        if (RyModalService* pModal = RyGetModalService()) pModal->Beep();
}

// The topic follows the device type of the lead's panel. Without a panel the id from the
// constructor is used, or the base class's when that is 0.
int JnWinDlgPrpPalette::iGetDialogHelpID()
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    if (!pPanel) return m_iHelpId ? m_iHelpId : JnWinPalette::iGetDialogHelpID();
    switch (pPanel->eGetDeviceType()) {
    case DT_REPORT: return 1815;
    case DT_PAGE: return 1895;
    default: return 1635;
    }
}

// The lead decides whether its current property takes an object of this type; other selected
// elements are not asked. A read-only site, or a missing lead, row or object, refuses.
int JnWinDlgPrpPalette::fCanDropObject(JnObj* pObj)
{
    JnPnlElem* pLead = pkGetLead();
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (!pLead || !pRow || !pObj || (m_pSite && m_pSite->fIsReadOnly())) return 0;
    return pLead->fCanSetObj(pObj->pkGetObjType(), pRow->iGetId());
}

// The counterpart of fCanDropObject for layout elements, decided by the element's type.
int JnWinDlgPrpPalette::fCanDropElement(JnPnlElem* pElem)
{
    JnPnlElem* pLead = pkGetLead();
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (!pLead || !pRow || !pElem || (m_pSite && m_pSite->fIsReadOnly())) return 0;
    return pLead->fCanSetElement(pElem->eGetType(), pRow->iGetId());
}

// Checks the drop again itself, so after that the lead and the row are known to exist. Editor,
// field and grid are refreshed whatever fUISetObj returns, and its result is passed back.
int JnWinDlgPrpPalette::fDropObject(JnObj* pObj, const char* pszRefText)
{
    if (!fCanDropObject(pObj)) return 0;
    JnPnlElem* pLead = pkGetLead();
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (JnPanel* pPanel = pLead->pkGetPanel()) pPanel->fBeginUndoStep();
    std::string strRef = pszRefText ? pszRefText : "";
    if (strRef.size() > 200) strRef.resize(200);
    const int f = pLead->fUISetObj(nullptr, pObj, pRow->iGetId(), strRef.c_str());
    ElementChanged(pLead);
    if (m_pSite) m_pSite->RedrawZOrder();
    if (m_pInputDevice) m_pInputDevice->Load();
    RewriteCurrentRow();
    RecordLead();
    return f;
}

// Takes the same course as fDropObject, with a layout element and no reference text.
int JnWinDlgPrpPalette::fDropElement(JnPnlElem* pElem)
{
    if (!fCanDropElement(pElem)) return 0;
    JnPnlElem* pLead = pkGetLead();
    JnPropTypeInfo* pRow = pkGetCurrentRow();
    if (JnPanel* pPanel = pLead->pkGetPanel()) pPanel->fBeginUndoStep();
    const int f = pLead->fUISetElement(nullptr, pElem, pRow->iGetId());
    ElementChanged(pLead);
    if (m_pSite) m_pSite->RedrawZOrder();
    if (m_pInputDevice) m_pInputDevice->Load();
    RewriteCurrentRow();
    RecordLead();
    return f;
}

// ---- Colours

void JnWinDlgPrpPalette::ApplyColours()
{
    // The palette on the button face, the grid on the window colour.
    std::unique_ptr<Brush> pOld = std::move(m_pBackBrush);
    // The previous brush stays alive in pOld until the method ends, so the window does not refer
    // to a destroyed one before ChangeBackground hands it the new one.
    m_pBackBrush = std::make_unique<Brush>(BRUSH_BTNFACE);
    ChangeBackground(m_pBackBrush.get());
    if (QTableView* pView = m_pGrid && m_pGrid->Grid() ? m_pGrid->Grid()->View() : nullptr) {
        // Read afresh: the stock brushes may be remade after this palette hears of the change.
        QPalette palette = pView->palette();
        palette.setBrush(QPalette::Base, Brush(BRUSH_WINDOW).ToQt());
        pView->setPalette(palette);
    }
    RePaint();
}

LRESULT JnWinDlgPrpPalette::Dispatch(Event& evt)
{
    const LRESULT lResult = JnPropPalette::Dispatch(evt);
    if (evt.Message() == WM_SYSCOLORCHANGE) ApplyColours();
    return lResult;
}

// Accepts a drop only inside the value text field, edges included, and only a single dragged item
// holding a single object.
int JnWinDlgPrpPalette::fCanDrop(POINT pt)
{
    if (m_selection.empty()) return 0;
    const Point at = m_valueText.GetPosition();
    const Dimension size = m_valueText.GetSize();
    if (pt.x < at.x() || pt.x > at.x() + size.Width() || pt.y < at.y() || pt.y > at.y() + size.Height()) return 0;
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    if (!pDrag || pDrag->iGetLength() != 1) return 0;
    JnDragObject* pFirst = pDrag->PeekHead();
    if (pFirst->rctGetData().iGetLength() != 1) return 0;
    JnObj* pData = pFirst->rctGetData().PeekHead();
    if (pFirst->iGetType() == 1) return fCanDropObject(pData);
    // The drag list is typed for objects, so the item's type says what the pointer really is: with
    // type 8 it is a layout element and has to be cast back.
    if (pFirst->iGetType() == 8) return fCanDropElement(reinterpret_cast<JnPnlElem*>(pData));
    return 0;
}

int JnWinDlgPrpPalette::fDrop(POINT pt)
{
    // The check also guarantees that the drag list holds one item with one object, so both can be
    // taken without further tests.
    if (!fCanDrop(pt)) return 0;
    JnDragObject* pFirst = rkGetDragObjects()->PeekHead();
    JnObj* pData = pFirst->rctGetData().PeekHead();
    if (pFirst->iGetType() == 1) {
        int iStart = 0, iEnd = 0;
        m_valueText.GetSelection(iStart, iEnd);
        const std::string strText = m_valueText.GetText().str();
        std::string strRef;
        // The text selected in the field becomes the reference text: in "AB.CD" a selection from 3
        // to 5 gives "CD". With nothing selected, or a range outside the text, it stays empty.
        if (iEnd > iStart && iStart >= 0 && static_cast<size_t>(iEnd) <= strText.size())
            strRef = strText.substr(static_cast<size_t>(iStart), static_cast<size_t>(iEnd - iStart));
        return fDropObject(pData, strRef.c_str());
    }
    return fDropElement(reinterpret_cast<JnPnlElem*>(pData));
}
