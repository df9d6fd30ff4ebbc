// The element context menu: building it for one element and carrying out its commands.
#include "panel/winedit/jnpnlpopupmenu.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/data/jntypestore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/main/rypaneldllcallbacks.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnldlg.h"
#include "panel/win/ryactivexwin.h"
#include "panel/winedit/jnpnlremove.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/ryactivex/ryactivexctl.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/adinfo.h"
#include "resources/ids/msglog.h"
#include "resources/ids/paneldesignerdlgs.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/activex.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/paneldialogs.h"
#include "tables/rypnpids.h"
#include "winbase/main/jnwinmdibase.h"

#include <algorithm>
#include <string>

namespace {
constexpr int kTypeWindow = 2;
constexpr int kTypeRegion = 3;
constexpr int kTypeField = 23;
constexpr int kTypeFieldValue = 38;
constexpr int kTypeListControl = 37;
constexpr int kTypeToolBar = 33;
constexpr int kTypeVbx = 100;
constexpr int kTypeActiveX = 110;
// The modes are single bits, because fApplies masks a property's mode with the layout's.
constexpr int kModeWindows = 2;
constexpr int kModeTerminal = 4;

// The element's name as the menu shows it: a field by its model field's name.
std::string Name(JnPnlElem* p)
{
    // Types 23 and 47 go by their model object; when the object or its name is missing, the
    // element's own simple name is used.
    JnObj* pObj = p->eGetType() == 23 || p->eGetType() == 47 ? p->pobjGetObj() : nullptr;
    return pObj && pObj->pszGetName() ? std::string(pObj->pszGetName()) : p->Name(PN_SIMPLE);
}

// The default stands in only for a missing value; a stored 0 is returned as 0. Callers therefore
// pass what a missing property means to them, such as 1 for visible and 0 for the region kind.
LONG Number(JnPnlElem* p, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
    return pValue ? pValue->lGetValue() : lDefault;
}

// The property applies to the element: it has the definition, a context, and a mode that is 1
// or shares a bit with the layout's.
bool fApplies(JnPnlElem* p, int iPropId)
{
    // The shipped type tables give no type sets: a definition without one restricts nothing.
    JnPropDef* pDef = p->pkGetPropertyDef(iPropId);
    if (!pDef || p->lGetContext() == 0) return false;
    // A definition of mode 6 applies to layouts of mode 2 and of mode 4, since 6 & 2 and 6 & 4 are
    // both nonzero. One of mode 4 does not apply to a layout of mode 2. Mode 1 applies whatever
    // the layout's mode is.
    const int iMode = pDef->iGetMode();
    return iMode == 1 || (iMode & p->pkGetPanel()->iGetMode()) != 0;
}

// Without an editor or canvas the answer is 0, which the menu treats like a single selected
// element.
int SelectedOnCanvas(JnWinDevEdit* pEditor)
{
    JnWinPnlEditCanvas* pCanvas = pEditor ? pEditor->pkGetEditCanvas() : nullptr;
    return pCanvas ? static_cast<int>(pCanvas->rkGetSelection().size()) : 0;
}

// The designer may change the layout: its panel object may be edited.
bool fReadOnly(JnPnlElem* p)
{
    // True when the panel object refuses editing. A panel without such an object counts as
    // editable.
    JnObj* pObj = p->pkGetPanel()->pobjGetPnlObj();
    return pObj && !pObj->fCanEdit(0, 0);
}

// A sub-menu of items (command, text id) with the item of the checked command checked.
Menu* SubMenu(std::initializer_list<std::pair<int, int>> items, int iChecked)
{
    // The menu comes from a plain new and is not deleted here; the callers hand it straight to
    // AppendSubMenu.
    auto* pMenu = new Menu;
    for (const auto& [iCommand, iText] : items) {
        pMenu->AppendItem(iCommand, RyResText(iText));
        // A checked command that is not among the items leaves the whole sub-menu unchecked.
        if (iCommand == iChecked) pMenu->CheckItem(iCommand, 1);
    }
    return pMenu;
}

// Like Mark below, this accepts a null editor, so that a command can change an element with no
// designer window to update.
void Refresh(JnWinDevEdit* pEditor, JnPnlElem* p)
{
    if (pEditor) pEditor->RefreshElement(p);
}
void Mark(JnWinDevEdit* pEditor)
{
    if (pEditor) pEditor->MarkChanged();
}
} // namespace

// ---- JnPnlPopupMenu ----

JnPnlPopupMenu::JnPnlPopupMenu() : m_pMenu(std::make_unique<Menu>()) {}
JnPnlPopupMenu::~JnPnlPopupMenu() = default;
void JnPnlPopupMenu::AppendItem(int iCommand, const char* pszText) { m_pMenu->AppendItem(iCommand, pszText); }
void JnPnlPopupMenu::AppendSubMenu(Menu* pMenu, const char* pszText) { m_pMenu->AppendItem(pMenu, pszText); }
void JnPnlPopupMenu::AppendSeparator() { m_pMenu->AppendSeparator(); }
// The old menu is destroyed here, so a pointer taken earlier from pkGetMenu must not be used after
// this call.
void JnPnlPopupMenu::Reset() { m_pMenu = std::make_unique<Menu>(); }

// ---- Building the menu ----

namespace {
// An ActiveX control's own items; without a loaded control (always, here) the events, help
// and about items are greyed and there is no test.
void AppendActiveXItems(JnPnlElem* pElem, JnPnlPopupMenu* pMenu)
{
    // Each link of this chain may be null: the element may not be shown, or may have no control
    // yet. Any gap ends in fLoaded being false, and the later uses of pControl depend on that
    // test.
    RyActiveXWinPnlElem* pWinElem = RyActiveXWinPnlElem::pkShowing(pElem);
    RyActiveXWinCtrlObj* pCtrl = pWinElem ? pWinElem->pkGetActiveXCtrl() : nullptr;
    RyActiveXControl* pControl = pCtrl ? pCtrl->pkGetControl() : nullptr;
    const bool fLoaded = pControl && pControl->fIsLoaded();
    if (fLoaded) {
        if (pControl->fHasPropertySheet())
            pMenu->AppendItem(kCmdPnlAxCustomProperties, RyResText(kTxtPnlAxCustomProperties));
        pMenu->AppendItem(kCmdPnlAxProperties, RyResText(kTxtPnlAxProperties));
    }
    pMenu->AppendItem(kCmdPnlAxEvents, RyResText(kTxtPnlAxEvents));
    if (fLoaded) pMenu->AppendItem(kCmdPnlAxTest, RyResText(kTxtPnlAxTest));
    pMenu->AppendItem(kCmdPnlAxVendorHelp, RyResText(kTxtPnlAxVendorHelp));
    pMenu->AppendItem(kCmdPnlAxAbout, RyResText(kTxtPnlAxAbout));
    if (!fLoaded) {
        pMenu->pkGetMenu()->DisableItem(kCmdPnlAxEvents);
        pMenu->pkGetMenu()->DisableItem(kCmdPnlAxTest);
        pMenu->pkGetMenu()->DisableItem(kCmdPnlAxVendorHelp);
    }
    // Help and about need a loaded control that also offers them. The test of fLoaded comes first
    // because pControl may be null when it is false.
    if (!fLoaded || !pControl->fHasHelp()) pMenu->pkGetMenu()->DisableItem(kCmdPnlAxVendorHelp);
    if (!fLoaded || !pControl->fHasAbout()) pMenu->pkGetMenu()->DisableItem(kCmdPnlAxAbout);
    pMenu->AppendSeparator();
}
} // namespace

// Builds the menu from nothing for one element. The tests on type, layout mode, device and region
// kind decide which items appear, and the command ids chosen here are what ElementMenuCommand
// later decodes, so a change to the numbering has to be made in both.
void BuildElementMenu(JnPnlElem* pElem, JnPnlPopupMenu* pMenu, const char* pszCreatePattern, JnWinDevEdit* pEditor)
{
    if (!pMenu) return;
    // The reset comes before the element is checked, so a call without an element or panel leaves
    // an empty menu instead of the items of the last one.
    pMenu->Reset();
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!pPanel) return;
    const int eType = pElem->eGetType();
    const int iMode = pPanel->iGetMode();
    const DevType eDevice = pPanel->eGetDeviceType();
    const bool fDefault = pElem->fIsDefault() != 0;
    // An element without a region kind counts as kind 0, which restricts nothing. Kind 1 loses the
    // layout items; kind 2 also loses the items for creating children, editing text and changing
    // the static, border and list styles.
    const LONG lKind = Number(pElem, kPropRegionKind, 0);
    const bool fR1 = lKind == 1, fR2 = lKind == 2;
    // Reports are left out even in mode 2; this flag selects the wizard wording and the wizard
    // settings item.
    const bool fWindowsLayout = iMode == kModeWindows && (eDevice == DT_PANEL || eDevice == DT_PAGE);
    const int iSelected = SelectedOnCanvas(pEditor);

    if (eType == kTypeActiveX) AppendActiveXItems(pElem, pMenu);
    if (!fR2) {
        // pTypes points into the value held by pChildTypes, which therefore has to live until the
        // loop is done. A missing value or one of another class gives null, and no create items
        // are added.
        std::unique_ptr<JnStoreValue> pChildTypes = pElem->ReadValue(kPropChildTypes);
        auto* pTypes = dynamic_cast<JnSvCt*>(pChildTypes.get());
        if (!fDefault && pTypes) {
            JnPnlDevice* pDevice = pPanel->pkGetDevice();
            int fToolBar = 0;
            // A window of style 6 offers only regions as new children, and their texts get no
            // dots.
            const bool fDialogWindow = eType == kTypeWindow && Number(pElem, kPropPanelStyle, 0) == 6;
            for (const LONG lChild : pTypes->GetList()) {
                const int eChild = static_cast<int>(lChild);
                if (eChild == kTypeVbx) continue;
                // The counter is 0 for the first tool bar type in the list, which passes, and
                // nonzero for later ones, which are skipped. The menu thus has at most one tool
                // bar item.
                if (eChild == kTypeToolBar && fToolBar++) continue;
                if (fDialogWindow && eChild != kTypeRegion) continue;
                JnTypeInfo* pEntry = pDevice ? pDevice->pkGetTypeInfo(TS_CONTROL, eChild) : nullptr;
                // A type the device does not know has no name to show and is left out; without a
                // device no create item is added.
                if (!pEntry) continue;
                RyString strText;
                // The pattern is a format string and must take exactly one string argument, the
                // type's name. With a null pattern the item shows the bare name.
                strText.Format(pszCreatePattern ? pszCreatePattern : "%s", pEntry->pszGetName());
                const int fDots = !fDialogWindow && (eChild == 3 || eChild == 13 || eChild == 20 || eChild == 23 ||
                                                     eChild == 25 || eChild == 45 || eChild == 110);
                if (fDots) strText += "...";
                // The command id carries the child type: type 23 becomes kCmdPnlCreateChildFirst +
                // 23. The handler gets the type back by subtraction.
                pMenu->AppendItem(kCmdPnlCreateChildFirst + eChild, strText.c_str());
            }
        }
        // One of the context bits 2, 4 or 16 to 25 is enough. The element info is tested for null
        // before its events are read.
        if (iMode == kModeWindows && (pElem->lGetContext() & (0x4 | 0x10 | 0x3FF0000)) && pElem->pkGetElementInfo() &&
            !pElem->pkGetElementInfo()->rkGetControlEvents().empty())
            pMenu->AppendItem(kCmdPnlEventMappings, RyResText(kTxtPnlEventMappings));
    }
    if ((pElem->fIsClass(6) || eType == kTypeRegion || eType == kTypeWindow) && !fDefault && !fR1 && !fR2) {
        pMenu->AppendSeparator();
        // The name follows the label directly, with no space added, so any gap between them has to
        // come from the resource text.
        const std::string strText =
            std::string(RyResText(fWindowsLayout ? kTxtPnlApplyWizardSettings : kTxtPnlApplyDefaultLayout)) +
            Name(pElem);
        pMenu->AppendItem(kCmdPnlApplyDefaultLayout, strText.c_str());
    }
    // Regions of kind 1 and 2 have no wizard settings; a window has them unless its own region
    // kind is 2.
    if (fWindowsLayout && ((eType == kTypeRegion && !fR1) || eType == kTypeWindow) && !fR2)
        pMenu->AppendItem(kCmdPnlLayoutWizardSettings, RyResText(kTxtPnlLayoutWizardSettings));
    // Region kinds do not matter here, so kinds 1 and 2 can still be inspected. The command itself
    // does nothing for an element without a model object.
    if ((pElem->fIsClass(6) || eType == kTypeFieldValue || eType == kTypeWindow) && !fDefault)
        pMenu->AppendItem(kCmdPnlInspectElement, (std::string(RyResText(kTxtPnlInspect)) + Name(pElem)).c_str());
    // These items act on one element alone and disappear when several are selected.
    if (iSelected <= 1 && !fDefault && !fR2) {
        const bool fTextType =
            eType == 2 || eType == 5 || eType == 20 || eType == 39 || eType == 40 || eType == 41 || eType == 48;
        // An element without a visible property counts as visible, hence the default of 1. The
        // text item is also withheld from windows in terminal mode and from type 48 in Windows
        // mode.
        if (fTextType && Number(pElem, kPropVisible, 1) != 0 && fApplies(pElem, kPropText) && eDevice != DT_REPORT &&
            !(eType == kTypeWindow && iMode == kModeTerminal) && !(eType == 48 && iMode == kModeWindows))
            pMenu->AppendItem(kCmdPnlEditTextProperty, RyResText(kTxtPnlEditTextProperty));
        if (pElem->fIsClass(16)) pMenu->AppendItem(kCmdPnlMakePositionLocal, RyResText(kTxtPnlMakePositionLocal));
    }
    if (!fDefault &&
        (eType == 5 || eType == 19 || eType == 20 || eType == 39 || eType == 40 || eType == 41 || eType == 48))
        pMenu->AppendItem(kCmdPnlDeleteElement, RyResText(kTxtPnlDelete));
    if (pElem->fIsClass(6) && !fDefault && !fR2 && eDevice != DT_REPORT)
        pMenu->AppendItem(kCmdPnlRefreshValues, RyResText(kTxtPnlRefreshValues));
    // The sub-menus below set properties of pElem only, so they are not offered for a selection of
    // several elements.
    if (iSelected <= 1) {
        if (eDevice == DT_PANEL && eType != kTypeVbx && eType != kTypeActiveX) {
            auto* pStates = new Menu;
            if (JnMetaData* pMeta = JnAppMetaData())
                for (int i = 0; i < pMeta->ControlStates().Count(); ++i) {
                    // The command is built from the position in the list, but the check mark
                    // compares state ids. ElementMenuCommand turns position i into state i + 1, so
                    // the two agree only while the list holds the states by id, counting from 1.
                    JnControlState* pState = pMeta->ControlStates().At(i);
                    pStates->AppendItem(kCmdPnlControlStateFirst + i, pState->pszGetName());
                    if (pState->iGetID() == pElem->iGetState()) pStates->CheckItem(kCmdPnlControlStateFirst + i, 1);
                }
            pMenu->AppendSubMenu(pStates, RyResText(kTxtPnlControlState));
        }
        // Shared by the static type and border sub-menus, so both stay away from terminal layouts
        // and reports.
        const bool fStaticKind = (eType == kTypeRegion || eType == 20 || eType == kTypeField) &&
                                 iMode != kModeTerminal && eDevice != DT_REPORT;
        if (!fR2 && fStaticKind && fApplies(pElem, kPropDataKind)) {
            // The value is an offset from the first static command: 3 checks kCmdPnlStaticText +
            // 3. Values outside 1 to 5, and a missing one, check the plain text item.
            const LONG l = Number(pElem, kPropDataKind, 0);
            pMenu->AppendSubMenu(
                SubMenu({{kCmdPnlStaticText, kTxtTextCaption},
                         {kCmdPnlStaticGroup, kTxtPnlStaticGroup},
                         {kCmdPnlStaticFrame, kTxtPnlStaticFrame},
                         {kCmdPnlStaticPicture, kTxtPnlStaticPicture},
                         {kCmdPnlStaticHorzLine, kTxtPnlStaticHorzLine},
                         {kCmdPnlStaticVertLine, kTxtPnlStaticVertLine}},
                        l >= 1 && l <= 5 ? kCmdPnlStaticText + static_cast<int>(l) : kCmdPnlStaticText),
                RyResText(kTxtPnlStaticType));
        }
        // The border depends on the data kind having a value, not just on its definition applying.
        // The stored border is the offset from kCmdPnlBorderNone, and one beyond the five items
        // checks nothing.
        if (!fR2 && fStaticKind && pElem->ReadValue(kPropDataKind) && fApplies(pElem, kPropBorder))
            pMenu->AppendSubMenu(SubMenu({{kCmdPnlBorderNone, kTxtPnlBorderNone},
                                          {kCmdPnlBorderStandard, kTxtPnlBorderStandard},
                                          {kCmdPnlBorderIndented, kTxtPnlBorderIndented},
                                          {kCmdPnlBorderExtruded, kTxtPnlBorderExtruded},
                                          {kCmdPnlBorderBump, kTxtPnlBorderBump}},
                                         kCmdPnlBorderNone + static_cast<int>(Number(pElem, kPropBorder, 0))),
                                 RyResText(kTxtPnlBorderStyle));
        if (!fR2 && eType == kTypeListControl && iMode != kModeTerminal && eDevice != DT_REPORT &&
            fApplies(pElem, kPropListStyle)) {
            // List styles are not in the order of their commands, so they are mapped one by one.
            // The table kControlTypes in ElementMenuCommand is the reverse of this mapping and
            // must change with it. Style 0 and unknown styles show as a list box.
            const LONG l = Number(pElem, kPropListStyle, 0);
            const int iChecked = l == 1   ? kCmdPnlCtlComboBox
                                 : l == 2 ? kCmdPnlCtlRadioButton
                                 : l == 3 ? kCmdPnlCtlCheckBox
                                 : l == 4 ? kCmdPnlCtlEdit
                                          : kCmdPnlCtlListBox;
            pMenu->AppendSubMenu(SubMenu({{kCmdPnlCtlCheckBox, kTxtPnlCtlCheckBox},
                                          {kCmdPnlCtlComboBox, kTxtPnlCtlComboBox},
                                          {kCmdPnlCtlEdit, kTxtPnlCtlEdit},
                                          {kCmdPnlCtlListBox, kTxtPnlCtlListBox},
                                          {kCmdPnlCtlRadioButton, kTxtPnlCtlRadioButton}},
                                         iChecked),
                                 RyResText(kTxtPnlControlType));
        }
        if (eType != kTypeFieldValue && fApplies(pElem, kPropVisible))
            pMenu->AppendSubMenu(SubMenu({{kCmdPnlVisibleYes, kTxtPnlYes}, {kCmdPnlVisibleNo, kTxtPnlNo}},
                                         Number(pElem, kPropVisible, 1) != 0 ? kCmdPnlVisibleYes : kCmdPnlVisibleNo),
                                 RyResText(kTxtPnlVisible));
        // A missing value shows as locked.
        if (fApplies(pElem, kPropPositionLocked))
            pMenu->AppendSubMenu(
                SubMenu({{kCmdPnlLockedYes, kTxtPnlYes}, {kCmdPnlLockedNo, kTxtPnlNo}},
                        Number(pElem, kPropPositionLocked, 1) != 0 ? kCmdPnlLockedYes : kCmdPnlLockedNo),
                RyResText(kTxtPnlPositionLocked));
    }
    // The panel itself and base elements have no modifications to remove, and a layout that may
    // not be edited does not offer the item.
    if (pElem != pPanel && !fReadOnly(pElem) && !pElem->fIsBase() && pElem->fHasLocalProperties()) {
        pMenu->AppendSeparator();
        pMenu->AppendItem(kCmdPnlRemoveLocalModifications,
                          (std::string(RyResText(kTxtPnlRemoveLocalMods)) + Name(pElem)).c_str());
    }
    if (!fDefault) {
        const bool fRegion = eType == kTypeRegion;
        // A field qualifies only as a direct child of a region; deeper or free fields get no
        // remove item.
        const bool fField = (eType == kTypeField || eType == 47) && pElem->pkGetParent() &&
                            pElem->pkGetParent()->eGetType() == kTypeRegion;
        // With 0 as the last argument the call serves as the test of whether removal is possible;
        // the command passes 1 to carry it out. The item therefore appears only where the test
        // succeeds.
        if ((fRegion || fField) && fRemoveElementFromModel(pElem, pEditor, 0)) {
            pMenu->AppendSeparator();
            pMenu->AppendItem(
                kCmdRemoveVariable,
                (std::string(RyResText(fRegion ? kTxtPnlRemoveRegion : kTxtPnlRemoveField)) + Name(pElem)).c_str());
        }
    }
}

// ---- Carrying out a command ----

int ElementMenuCommand(int iCommand, JnPnlElem* pElem, JnWinDevEdit* pEditor)
{
    // The range tests and the subtractions further down need the ids of each family to be
    // consecutive and in the order of the stored values. The state range has room for 255 states.
    const bool fStaticType = iCommand >= kCmdPnlStaticText && iCommand <= kCmdPnlStaticVertLine;
    const bool fBorder = iCommand >= kCmdPnlBorderNone && iCommand <= kCmdPnlBorderBump;
    const bool fCtlType = iCommand >= kCmdPnlCtlCheckBox && iCommand <= kCmdPnlCtlRadioButton;
    const bool fState = iCommand >= kCmdPnlControlStateFirst && iCommand <= kCmdPnlControlStateFirst + 254;
    // This first switch only sorts out which commands belong here; the others get 0 before
    // anything is touched. A new command needs a case here and one in the second switch, or it is
    // never carried out.
    switch (iCommand) {
    case kCmdPnlInspectElement:
    case kCmdPnlLockedYes:
    case kCmdPnlLockedNo:
    case kCmdPnlVisibleYes:
    case kCmdPnlVisibleNo:
    case kCmdPnlDeleteElement:
    case kCmdPnlSetVbxEvents:
    case kCmdPnlApplyDefaultLayout:
    case kCmdPnlReSyncElement:
    case kCmdPnlRefreshValues:
    case kCmdPnlMakePositionLocal:
    case kCmdPnlLayoutWizardSettings:
    case kCmdRemoveVariable:
    case kCmdPnlEditTextProperty:
    case kCmdPnlRemoveLocalModifications: break;
    case kCmdPnlAxTest:
    case kCmdPnlAxProperties:
    case kCmdPnlAxVendorHelp:
    case kCmdPnlAxCustomProperties:
    case kCmdPnlAxEvents:
    case kCmdPnlAxAbout: {
        // ActiveX commands go to the control and return before the edit step below is opened. The
        // editor is refreshed and marked only when the control reports that it handled the
        // command, but the answer is 1 either way.
        RyActiveXWinPnlElem* pWinElem = pElem ? RyActiveXWinPnlElem::pkShowing(pElem) : nullptr;
        RyActiveXWinCtrlObj* pCtrl = pWinElem ? pWinElem->pkGetActiveXCtrl() : nullptr;
        if (pCtrl && pCtrl->OnCommand(iCommand)) {
            Refresh(pEditor, pElem);
            Mark(pEditor);
        }
        return 1;
    }
    default:
        if (!fStaticType && !fBorder && !fCtlType && !fState) return 0;
    }
    // The command is known, so it counts as handled even when there is no element to apply it to.
    if (!pElem) return 1;
    JnPanel* pPanel = pElem->pkGetPanel();
    // The step lasts until the function returns, so the several changes one command may make fall
    // into a single step.
    JnPanelEditStep edit(pPanel);
    if (fStaticType || fBorder || fCtlType) {
        // Indexed by the distance from kCmdPnlCtlCheckBox: the check box at 0 stores style 3, and
        // the command three places on stores 0, the list box.
        static constexpr LONG kControlTypes[] = {3, 1, 4, 0, 2};
        const int iProp = fStaticType ? 59 : fBorder ? 26 : 61;
        const LONG lValue = fStaticType ? iCommand - kCmdPnlStaticText
                            : fBorder   ? iCommand - kCmdPnlBorderNone
                                        : kControlTypes[iCommand - kCmdPnlCtlCheckBox];
        pElem->fUISetPropertyValue(iProp, lValue, 1);
        Refresh(pEditor, pElem);
        Mark(pEditor);
        return 1;
    }
    if (fState) {
        // States count from 1 while the commands start at an offset of 0: kCmdPnlControlStateFirst
        // + 2 sets state 3.
        pElem->SetState(iCommand - (kCmdPnlControlStateFirst - 1), 1);
        if (!pEditor) return 1;
        if (pElem->eGetType() == kTypeWindow)
            pEditor->RefreshPalettes();
        else
            pEditor->RefreshElement(pElem);
        pEditor->UpdateStatusText(pElem);
        return 1;
    }
    switch (iCommand) {
    case kCmdPnlEditTextProperty:
        // The canvas shows the element alone as its selection and opens the text's edit.
        if (JnWinPnlEditCanvas* pCanvas = pEditor ? pEditor->pkGetEditCanvas() : nullptr) {
            if (JnWinPanel* pView = pEditor->pkGetView()) {
                JnWinPnlElem* pWin = pView->pkFindWinElement(pElem);
                const auto& sel = pCanvas->rkGetSelection();
                // A selection that is already just this element is left alone. An element without
                // a window on the canvas leaves the selection as it was, and the text edit is
                // still started.
                if (pWin && !(sel.size() == 1 && sel.front() == pWin)) {
                    pCanvas->ClearSelection();
                    pCanvas->AddToSelection(pWin);
                }
            }
            pCanvas->BeginTextEdit(pElem);
        }
        return 1;
    case kCmdPnlInspectElement: {
        JnObj* pObj = pElem->pobjGetObj();
        JnWinMDIBase* pFrame = JnAppMainFrame();
        // The inspector is looked up only when there is both an object to show and a main frame to
        // ask. If any part is missing the command ends quietly, still counted as handled.
        JnTripleEditor* pInspector = pObj && pFrame ? pFrame->pkFindInspector(nullptr) : nullptr;
        auto* pCallbacks = pk_APP ? dynamic_cast<RyPanelDllCallbacks*>(pk_APP->pkCallbacks) : nullptr;
        if (!pInspector || !pCallbacks) return 1;
        JnContainer<JnObj> objects;
        objects.AddToTail(pObj);
        pCallbacks->ShowTripleEditorObjects(pInspector, objects, 0);
        objects.FlushElems();
        pFrame->SetFocus();
        return 1;
    }
    case kCmdPnlLockedYes:
    case kCmdPnlLockedNo:
        pElem->fUISetPropertyValue(kPropPositionLocked, iCommand == kCmdPnlLockedYes ? 1 : 0, 1);
        Refresh(pEditor, pElem);
        Mark(pEditor);
        return 1;
    case kCmdPnlVisibleYes: {
        pElem->fUISetPropertyValue(kPropVisible, 1L, 1);
        JnPnlElem* pParent = pElem->pkGetParent();
        // A direct child of the window needs only its own display renewed and the canvas
        // validated. Deeper elements are refreshed together with their parent.
        if (pEditor && pParent && pParent->eGetType() == kTypeWindow) {
            pEditor->RefreshElementDisplay(pElem);
            if (JnWinPnlEditCanvas* pCanvas = pEditor->pkGetEditCanvas()) pCanvas->ValidateAndRefresh();
        } else if (pEditor) {
            pEditor->RefreshElement(pElem);
            if (pParent) pEditor->RefreshElement(pParent);
        }
        Mark(pEditor);
        return 1;
    }
    case kCmdPnlVisibleNo: {
        // A literal 0 is also a null pointer constant in C++; a named LONG can only be taken as a
        // number.
        const LONG lHidden = 0;
        pElem->fUISetPropertyValue(kPropVisible, lHidden, 1);
        Refresh(pEditor, pElem);
        Mark(pEditor);
        return 1;
    }
    case kCmdPnlDeleteElement:
        // The canvas deletes its whole selection, not pElem, which serves here only for the
        // read-only test. The element must therefore be selected before this command is sent.
        if (pEditor && pEditor->pkGetEditCanvas() && !fReadOnly(pElem)) pEditor->pkGetEditCanvas()->DeleteSelection();
        return 1;
    case kCmdPnlSetVbxEvents: {
        // Declared before the dialog and so destroyed after it, which keeps the text passed by
        // c_str valid as long as the dialog exists.
        const std::string strMapping = pElem->ReadText(kPropEventMapping);
        Window* pParent = pEditor ? pEditor->pkGetCanvasWindow() : nullptr;
        JnWinDlgPnlVBXEvtMap dlg(pParent, pElem, strMapping.c_str());
        dlg.Show();
        Refresh(pEditor, pElem);
        return 1;
    }
    case kCmdPnlApplyDefaultLayout:
        // Without an editor the layout is not applied at all, unlike the property commands, which
        // work without one.
        if (!pEditor) return 1;
        pElem->Layout(1, 1);
        if (pElem->eGetType() == kTypeWindow)
            pEditor->RefreshPalettes();
        else
            pEditor->RefreshElement(pElem);
        Mark(pEditor);
        return 1;
    case kCmdPnlReSyncElement:
        // Handled here only: the canvas leaves it to the context menu's layer.
        if (!pEditor) return 1;
        pElem->fUIReSyncFields(0);
        pEditor->RefreshElement(pElem);
        return 1;
    case kCmdPnlRefreshValues:
        // The argument is 1 here and 0 for the re-sync command above, which also leaves the layout
        // unmarked.
        pElem->fUIReSyncFields(1);
        Refresh(pEditor, pElem);
        Mark(pEditor);
        return 1;
    case kCmdPnlMakePositionLocal:
        pElem->FreezeProperty(kPropPosition, 1);
        Mark(pEditor);
        return 1;
    case kCmdPnlLayoutWizardSettings:
        pElem->LayoutSettings();
        Mark(pEditor);
        return 1;
    case kCmdRemoveVariable: fRemoveElementFromModel(pElem, pEditor, 1); return 1;
    case kCmdPnlRemoveLocalModifications: {
        const DevType eDevice = pPanel->eGetDeviceType();
        const int iCaption = eDevice == DT_PAGE     ? kTxtPageEditorCaption
                             : eDevice == DT_REPORT ? kTxtReportEditorPageSection
                                                    : kTxtPanelEditorPrintout;
        // Any answer but OK leaves the element as it is; the step opened above then closes with no
        // change in it.
        if (RyGetModalService()->MessageBox(RyResText(kMsgPnlRemoveLocalModsAsk), RyResText(iCaption), MB_OKCANCEL,
                                            pEditor ? pEditor->pkGetCanvasWindow() : nullptr) != IDOK)
            return 1;
        // The children are deleted before the panel loads its bases again. Derived children that
        // are no longer valid go next, so that sorting and filtering work on the set that remains,
        // and only then are the fields synchronised and the editor refreshed.
        pElem->DeleteChildren();
        Mark(pEditor);
        pPanel->LoadElementBases();
        pPanel->iRemoveInvalidDerivedChildren();
        pPanel->SortElements();
        pPanel->fSetCurrentFilter(1);
        pElem->fUIReSyncFields(0);
        Refresh(pEditor, pElem);
        if (pEditor) {
            pEditor->ReSyncPanel();
            pEditor->ReSyncPanel();
        }
        return 1;
    }
    // Not reached while both switches list the same commands.
    default: return 0;
    }
}
