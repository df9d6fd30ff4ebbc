/*
 * Shows the layout settings of a panel or a region in property sheets and stores what the user
 * changed. A sheet hands its element to its pages; Init reads the properties into members and
 * controls, and Save compares the controls with those members and writes the differences. The
 * members are therefore the baseline for Save and must match what the element holds. Pressed
 * removes the stored values at once and runs Init again, so controls and baseline follow. The
 * LayoutSettings methods at the element classes are the way in.
 */
#include "panel/layout/rylayoutsheets.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/layout/rylayoutprops.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rystring.h"

#include "repository/utils/jnapplication.h"

#include "resources/ids/ui/panellayout.h"
#include "tables/rypnpids.h"
#include "winbase/main/jnwinmdibase.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The numbers the edits take: 0 to 999, three digits.
constexpr int kNumberDigits = 3;

// The element's whole name.
RyString Caption(JnPnlElem* pElem)
{
    // No element gives an empty caption; an element whose path name is empty shows its simple name
    // instead.
    if (!pElem) return RyString("");
    const std::string strName = pElem->Name(PN_PATH);
    return RyString(strName.empty() ? pElem->Name(PN_SIMPLE).c_str() : strName.c_str());
}

void SetNumber(Window* pPage, int iId, int iValue)
{
    // Sixteen characters hold any 32-bit number: at most ten digits, a sign and the terminator.
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", iValue);
    SingleLineEdit edit(pPage, iId);
    edit.SetTextLimit(kNumberDigits);
    edit.SetText(sz);
}

// The edit's text read as a decimal number (at most 255 characters; no number reads as 0).
int iNumber(Window* pPage, int iId)
{
    char sz[256] = "";
    SingleLineEdit(pPage, iId).GetText(sz, sizeof sz);
    // atoi stops at the first character that is not part of a number, so "12a" reads as 12 and a
    // cleared edit stores 0.
    return std::atoi(sz);
}

// These wrappers reduce the control's state to exactly 0 or 1, so that it can be compared directly
// with the loaded property number.
int fChecked(Window* pPage, int iId) { return RadioButton(pPage, iId).isChecked() ? 1 : 0; }
void SetChecked(Window* pPage, int iId, int f) { RadioButton(pPage, iId).SetChecked(f ? 1 : 0); }
int fBox(Window* pPage, int iId) { return CheckBox(pPage, iId).isChecked() ? 1 : 0; }
void SetBox(Window* pPage, int iId, int f) { CheckBox(pPage, iId).SetChecked(f ? 1 : 0); }

void SetIfChanged(JnPnlElem* pElem, int iPropId, int iLoaded, int iEntered)
{
    // An untouched setting is not written, so a property the element lacks stays missing. For
    // example, a missing direction loads as 0; with vertical still checked the entered value is 0
    // too, and nothing is stored.
    if (iLoaded != iEntered) SetLayoutNumber(pElem, iPropId, iEntered);
}

// A pair is stored as one value (horizontal, vertical) when either member changed.
void SetPairIfChanged(JnPnlElem* pElem, int iPropId, JnDevPair loaded, JnDevPair entered)
{
    // With (4, 4) loaded and only the vertical edit changed to 6, the text "4,6" is written, so
    // the untouched member becomes a stored value as well.
    if (!(loaded == entered)) SetLayoutPair(pElem, iPropId, entered.x, entered.y);
}

void Reset(JnPnlElem* pElem, std::initializer_list<int> ids)
{
    // Takes effect on the element immediately and does not wait for Save. The page must run Init
    // afterwards to reload its controls and baseline.
    for (int iPropId : ids) pElem->fResetPropertyValue(iPropId);
}

// Gives null when the element has no panel, so callers need a fallback. The element itself must
// not be null.
JnPnlDevice* pkDevice(JnPnlElem* pElem) { return pElem->pkGetPanel() ? pElem->pkGetPanel()->pkGetDevice() : nullptr; }
} // namespace

// ---- The sheets

CPanelPropertySheet::CPanelPropertySheet(JnPanel* pPanel, Window* pParent)
    : RyWinPropertySheet(pParent, 0, nullptr, 1, 0, 0), m_pPanel(pPanel)
{
    SetCaption(Caption(pPanel).c_str());
    // The pages store when the sheet is accepted: no Apply button.
    PushButton(this, ID_APPLY_NOW).Hide();
    // Runs after the initializer list has set m_pPanel, which the pages receive. Called from the
    // constructor, it is this class's version that runs, even if a derived class overrides it.
    CreateChildren();
}

void CPanelPropertySheet::CreateChildren()
{
    AddPage(new CPanelPropertyPage(this, m_pPanel));
    AddPage(new CButtonPropertyPage(this, m_pPanel));
}

CRegionPropertySheet::CRegionPropertySheet(JnPnlElem* pRegion, Window* pParent)
    : RyWinPropertySheet(pParent, 0, nullptr, 1, 0, 0), m_pRegion(pRegion)
{
    SetCaption(Caption(pRegion).c_str());
    PushButton(this, ID_APPLY_NOW).Hide();
    CreateChildren();
}

void CRegionPropertySheet::CreateChildren() { AddPage(new CRegionPropertyPage(this, m_pRegion)); }

int RunPanelLayoutSettings(JnPanel* pPanel)
{
    CPanelPropertySheet sheet(pPanel, JnAppMainFrame());
    sheet.Show();
    // Returns 1 only when the sheet ended with IDOK. The result must be read here, because the
    // sheet is a local object and ends with this call.
    return sheet.Result() == IDOK;
}

int RunRegionLayoutSettings(JnPnlElem* pRegion)
{
    CRegionPropertySheet sheet(pRegion, JnAppMainFrame());
    sheet.Show();
    return sheet.Result() == IDOK;
}

int JnPanel::LayoutSettings() { return RunPanelLayoutSettings(this); }

int JnPEBasicRegion::LayoutSettings()
{
    // The sheet's result is dropped: this returns 1 however the sheet was closed, while the
    // panel's version returns 1 for OK only.
    RunRegionLayoutSettings(this);
    return 1;
}

// ---- Panel Layout

CPanelPropertyPage::CPanelPropertyPage(RyWinPropertySheet* pSheet, JnPnlElem* pElem)
    : RyWinPropertyPage(pSheet, kDlgPnlLayoutSettings, 0, 0, 0), m_pElem(pElem)
{
}

void CPanelPropertyPage::Init()
{
    if (!m_pElem) return;
    JnPnlDevice* pDevice = pkDevice(m_pElem);
    // The defaults scale with the grid, and 4 stands in when there is no device. A grid of 4 gives
    // a start point of (8, 0) and, without a device, a spacing of (0, 8).
    const int iUnit = pDevice ? pDevice->iGetGridSize() : 4;
    m_iDirection = static_cast<int>(lLayoutRead(m_pElem, kPropLayoutDirection, 0));
    m_iWrap = static_cast<int>(lLayoutRead(m_pElem, kPropWrapRegions, 0));
    m_start = LayoutPair(m_pElem, kPropRegionStartPoint, {2 * iUnit, 0});
    m_spacing =
        LayoutPair(m_pElem, kPropRegionSpacing, pDevice ? pDevice->dimGetRegionSpacing() : JnDevPair{0, 2 * iUnit});
    SetChecked(this, kCtlPnlLayoutVertical, m_iDirection == 0);
    SetChecked(this, kCtlPnlLayoutHorizontal, m_iDirection == 1);
    SetChecked(this, kCtlPnlLayoutWrapNo, m_iWrap == 0);
    SetChecked(this, kCtlPnlLayoutWrapYes, m_iWrap == 1);
    // In the pairs x is the horizontal and y the vertical number; Save must put the edits back in
    // the same order.
    SetNumber(this, kCtlPnlLayoutStartVertical, m_start.y);
    SetNumber(this, kCtlPnlLayoutStartHorizontal, m_start.x);
    SetNumber(this, kCtlPnlLayoutSpacingVertical, m_spacing.y);
    SetNumber(this, kCtlPnlLayoutSpacingHorizontal, m_spacing.x);
}

void CPanelPropertyPage::Pressed(int iId)
{
    if (iId != kCtlPnlLayoutReset || !m_pElem) return;
    Reset(m_pElem, {140, 146, 147, 149});
    // Without this reload Save would compare with the values from before the reset, and could
    // write the defaults now shown back as stored values.
    Init();
}

int CPanelPropertyPage::Save()
{
    if (!m_pElem) return 1;
    // Two buttons share one number: vertical checked gives 0, any other state 1.
    SetIfChanged(m_pElem, kPropLayoutDirection, m_iDirection, fChecked(this, kCtlPnlLayoutVertical) ? 0 : 1);
    SetIfChanged(m_pElem, kPropWrapRegions, m_iWrap, fChecked(this, kCtlPnlLayoutWrapNo) ? 0 : 1);
    SetPairIfChanged(m_pElem, kPropRegionStartPoint, m_start,
                     {iNumber(this, kCtlPnlLayoutStartHorizontal), iNumber(this, kCtlPnlLayoutStartVertical)});
    SetPairIfChanged(m_pElem, kPropRegionSpacing, m_spacing,
                     {iNumber(this, kCtlPnlLayoutSpacingHorizontal), iNumber(this, kCtlPnlLayoutSpacingVertical)});
    return 1;
}

// ---- Button Layout

CButtonPropertyPage::CButtonPropertyPage(RyWinPropertySheet* pSheet, JnPnlElem* pElem)
    : RyWinPropertyPage(pSheet, kDlgPnlButtonLayoutSettings, 0, 0, 0), m_pElem(pElem)
{
}

void CButtonPropertyPage::Init()
{
    if (!m_pElem) return;
    m_iLayout = static_cast<int>(lLayoutRead(m_pElem, kPropButtonLayout, 0));
    // Both gaps default to 10 when no pair is stored, independent of the grid.
    m_spacing = LayoutPair(m_pElem, kPropButtonSpacing, {10, 10});
    SetChecked(this, kCtlBtnLayoutNo, m_iLayout == 0);
    SetChecked(this, kCtlBtnLayoutVertical, m_iLayout == 1);
    SetChecked(this, kCtlBtnLayoutHorizontal, m_iLayout == 2);
    SetNumber(this, kCtlBtnLayoutSpacingVertical, m_spacing.y);
    SetNumber(this, kCtlBtnLayoutSpacingHorizontal, m_spacing.x);
}

void CButtonPropertyPage::Pressed(int iId)
{
    if (iId != kCtlBtnLayoutReset || !m_pElem) return;
    Reset(m_pElem, {155, 142});
    Init();
}

int CButtonPropertyPage::Save()
{
    if (!m_pElem) return 1;
    // Starts from the loaded value, so if none of the three buttons is checked the comparison
    // finds no difference and the stored layout is kept.
    int iLayout = m_iLayout;
    if (fChecked(this, kCtlBtnLayoutNo))
        iLayout = 0;
    else if (fChecked(this, kCtlBtnLayoutVertical))
        iLayout = 1;
    else if (fChecked(this, kCtlBtnLayoutHorizontal))
        iLayout = 2;
    SetIfChanged(m_pElem, kPropButtonLayout, m_iLayout, iLayout);
    SetPairIfChanged(m_pElem, kPropButtonSpacing, m_spacing,
                     {iNumber(this, kCtlBtnLayoutSpacingHorizontal), iNumber(this, kCtlBtnLayoutSpacingVertical)});
    return 1;
}

// ---- Region Layout

CRegionPropertyPage::CRegionPropertyPage(RyWinPropertySheet* pSheet, JnPnlElem* pElem)
    : RyWinPropertyPage(pSheet, kDlgRgnLayoutSettings, 0, 0, 0), m_pElem(pElem)
{
}

void CRegionPropertyPage::Init()
{
    if (!m_pElem) return;
    m_iDirection = static_cast<int>(lLayoutRead(m_pElem, kPropLayoutDirection, 0));
    // A region without stored values comes up with alignment and labelled virtuals on and
    // repositioning off. These defaults are also the baseline, so accepting them unchanged stores
    // nothing.
    m_iAlign = static_cast<int>(lLayoutRead(m_pElem, kPropAlignOnLongestLeftLabel, 1));
    m_iLabelVirtuals = static_cast<int>(lLayoutRead(m_pElem, kPropLabelVirtuals, 1));
    m_iReposition = static_cast<int>(lLayoutRead(m_pElem, kPropRepositionVirtuals, 0));
    m_spacing = LayoutPair(m_pElem, kPropFieldSpacing, {4, 4});
    SetChecked(this, kCtlRgnLayoutVertical, m_iDirection == 0);
    SetChecked(this, kCtlRgnLayoutHorizontal, m_iDirection == 1);
    SetNumber(this, kCtlRgnLayoutSpacingVertical, m_spacing.y);
    SetNumber(this, kCtlRgnLayoutSpacingHorizontal, m_spacing.x);
    SetBox(this, kCtlRgnLayoutAlign, m_iAlign);
    SetBox(this, kCtlRgnLayoutLabelVirtuals, m_iLabelVirtuals);
    SetBox(this, kCtlRgnLayoutReposition, m_iReposition);
}

void CRegionPropertyPage::Pressed(int iId)
{
    if (iId != kCtlRgnLayoutReset || !m_pElem) return;
    Reset(m_pElem, {140, 148, 145, 143, 144});
    // Reloads the baseline too, so that a following Save writes only what is edited after the
    // reset.
    Init();
}

int CRegionPropertyPage::Save()
{
    if (!m_pElem) return 1;
    SetIfChanged(m_pElem, kPropLayoutDirection, m_iDirection, fChecked(this, kCtlRgnLayoutVertical) ? 0 : 1);
    SetPairIfChanged(m_pElem, kPropFieldSpacing, m_spacing,
                     {iNumber(this, kCtlRgnLayoutSpacingHorizontal), iNumber(this, kCtlRgnLayoutSpacingVertical)});
    // The boxes are independent of one another, so changing one writes that property alone.
    SetIfChanged(m_pElem, kPropAlignOnLongestLeftLabel, m_iAlign, fBox(this, kCtlRgnLayoutAlign));
    SetIfChanged(m_pElem, kPropLabelVirtuals, m_iLabelVirtuals, fBox(this, kCtlRgnLayoutLabelVirtuals));
    SetIfChanged(m_pElem, kPropRepositionVirtuals, m_iReposition, fBox(this, kCtlRgnLayoutReposition));
    return 1;
}
