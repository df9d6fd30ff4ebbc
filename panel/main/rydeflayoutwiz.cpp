// The default layout wizard.
#include "panel/main/rydeflayoutwiz.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/panelupgrade.h"
#include "resources/ids/ui/panelupgrade.h"
#include "resources/ids/winbase.h"

#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kTypePanelElem = 2;
constexpr int kTypeRegionElem = 3;
constexpr int kTypeDefaultsElem = 21;

// The first child of the type that exists and shows.
JnPnlElem* FirstOfType(JnPnlElem* pParent, int eType)
{
    // Answering null for a null parent lets calls nest: the search for the defaults region passes
    // the inner result straight on, even when no such child was found.
    if (!pParent) return nullptr;
    JnPnlFilterType filter(eType, -1, 1, 1);
    for (JnPnlElem* p : pParent->rkGetChildren())
        if (filter.fIsValid(p)) return p;
    return nullptr;
}

// Adds the row first, then ties the element to the index the list box gave it, so the pairing
// holds wherever the row lands.
void AddRow(ListBox& list, const std::string& strText, JnPnlElem* pElem, int fSelect)
{
    const int i = list.AddString(strText.c_str());
    // A negative index means the row was not added, so there is nothing to attach or select.
    if (i < 0) return;
    // The row carries the bare pointer and owns nothing, so the element must outlive the row.
    // RowElement casts it back.
    list.SetItemData(i, reinterpret_cast<uintptr_t>(pElem));
    if (fSelect) list.SetSel(i, 1);
}

// The panel row names the layout's model object; the panel element's own name is the type's.
std::string PanelName(JnPnlElem* pElem)
{
    // An element that is no JnPanel, or a panel without a model object, falls back to its own
    // simple name, so pElem must not be null.
    auto* pPanel = dynamic_cast<JnPanel*>(pElem);
    if (pPanel && pPanel->pobjGetPnlObj()) return pPanel->pobjGetPnlObj()->pszGetName();
    return pElem->Name(PN_SIMPLE);
}

JnPnlElem* RowElement(const ListBox& list, int i) { return reinterpret_cast<JnPnlElem*>(list.GetItemData(i)); }
} // namespace

// ---- the wizard

RyDefaultLayoutWizard::RyDefaultLayoutWizard(JnPnlElem* pPanel, Window* pParent)
    : RyWinPropertySheetWizard(pParent, 0, nullptr, 1, 0, 0), m_pPage0(new RyDefaultLayoutWizardPage0(this, pPanel)),
      m_pPage1(new RyDefaultLayoutWizardPage1(this, pPanel)), m_pPage2(new RyDefaultLayoutWizardPage2(this)),
      m_pPage3(new RyDefaultLayoutWizardPage3(this))
{
    // The pages go in by step order. Page 0 fills the shared element vector that page 1 lists, so
    // it has to come before it.
    AddPage(m_pPage0);
    AddPage(m_pPage1);
    AddPage(m_pPage2);
    AddPage(m_pPage3);
}

void RyDefaultLayoutWizard::SetButtons(int fBack, int fNext, int fFinish)
{
    // A button without a handle is skipped, so the other two are still set.
    if (HWND h = GetItemHandle(ID_WIZBACK)) h->setEnabled(fBack != 0);
    if (HWND h = GetItemHandle(ID_WIZNEXT)) h->setEnabled(fNext != 0);
    if (HWND h = GetItemHandle(ID_WIZFINISH)) h->setEnabled(fFinish != 0);
}

void RyDefaultLayoutWizard::ShowPage(RyWinPropertyPage* pPage)
{
    QDialog* pDialog = Dialog();
    if (!pDialog || !pPage) return;
    pDialog->setWindowTitle(RyQString(pPage->GetTitle().c_str()));
    pDialog->adjustSize();
}

std::string RyDefaultLayoutWizard::RowText(int iPrefixId, const std::string& strName, int fCut)
{
    // The limit counts the name alone. With fCut, a name of 130 characters loses its last 10, and
    // the prefix comes whole before the remaining 120.
    std::string strText = RyResText(iPrefixId);
    strText += fCut && strName.size() > kLayoutWizardNameMax ? strName.substr(0, kLayoutWizardNameMax) : strName;
    return strText;
}

// ---- step 1: the panel or its regions

RyDefaultLayoutWizardPage0::RyDefaultLayoutWizardPage0(RyDefaultLayoutWizard* pWizard, JnPnlElem* pPanel)
    : RyWinPropertyPageWizard(pWizard, kDlgLayoutWizardStep1, 0, 0, 0), m_list(this, kCtlLayoutWizComponents),
      m_pWizard(pWizard), m_pPanel(pPanel)
{
}

// Entering step 1, also by Back, drops the earlier choice and builds the rows anew, with only the
// panel row selected.
int RyDefaultLayoutWizardPage0::OnSetActive()
{
    m_pWizard->rkGetElements().clear();
    m_list.Clear();
    if (m_pPanel) {
        AddRow(m_list, RyDefaultLayoutWizard::RowText(kTxtLayoutWizPanelRow, PanelName(m_pPanel), 1), m_pPanel, 1);
        // The defaults region lies two levels down: the first region within the panel's first
        // defaults element. If either is missing the result is null and the row is left out.
        if (JnPnlElem* pDefaults = FirstOfType(FirstOfType(m_pPanel, kTypeDefaultsElem), kTypeRegionElem))
            AddRow(m_list, RyDefaultLayoutWizard::RowText(kTxtLayoutWizDefaultsRow, pDefaults->Name(PN_SIMPLE), 0),
                   pDefaults, 0);
        // Only the panel's own children are walked, so the defaults region found above, which sits
        // one level deeper, does not appear again here.
        JnPnlFilterType regions(kTypeRegionElem, -1, 1, 1);
        for (JnPnlElem* p : m_pPanel->rkGetChildren())
            if (regions.fIsValid(p))
                AddRow(m_list, RyDefaultLayoutWizard::RowText(kTxtLayoutWizRegionRow, p->Name(PN_PATH), 1), p, 0);
    }
    m_pWizard->SetButtons(0, 1, 0);
    m_fFirst = 0;
    m_pWizard->ShowPage(this);
    return 1;
}

int RyDefaultLayoutWizardPage0::GoNext()
{
    // Returning 0 keeps the wizard on this page, so step 2 is not reached from here without a
    // chosen element.
    if (m_list.GetSelCount() <= 0) return 0;
    std::vector<JnPnlElem*>& elements = m_pWizard->rkGetElements();
    // The vector belongs to the wizard and is refilled from nothing, so pressing Next again cannot
    // add an element twice. Its order is that of the rows.
    elements.clear();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.isSelected(i)) elements.push_back(RowElement(m_list, i));
    m_pWizard->SetButtons(1, 1, 0);
    return 1;
}

// ---- step 2: the layout settings of each chosen element

RyDefaultLayoutWizardPage1::RyDefaultLayoutWizardPage1(RyDefaultLayoutWizard* pWizard, JnPnlElem* pPanel)
    : RyWinPropertyPageWizard(pWizard, kDlgLayoutWizardStep2, 0, 0, 0), m_list(this, kCtlLayoutWizDetailsList),
      m_pWizard(pWizard), m_pPanel(pPanel)
{
}

int RyDefaultLayoutWizardPage1::OnSetActive()
{
    // With the tab bar hidden, pages cannot be changed by clicking a tab, which leaves the
    // wizard's buttons to do it.
    if (QTabWidget* pTabs = m_pWizard->Dialog() ? m_pWizard->Dialog()->findChild<QTabWidget*>() : nullptr)
        pTabs->tabBar()->hide();
    m_pWizard->SetButtons(1, 1, 0);
    m_list.Clear();
    const std::vector<JnPnlElem*>& elements = m_pWizard->rkGetElements();
    const int fOne = elements.size() == 1;
    // The passes group the rows: the panel first, then defaults, then the other regions. Within a
    // group the order of step 1 stays.
    for (int iPass = 0; iPass < 3; ++iPass) {
        for (JnPnlElem* p : elements) {
            const int fPanel = p->eGetType() == kTypePanelElem;
            const int fDefaults = !fPanel && p->fIsDefault();
            // Each element passes this test in exactly one pass. An ordinary region fails pass 0
            // because it is no panel and pass 1 because it is no default, then gets its row in
            // pass 2.
            if ((iPass == 0) != (fPanel != 0) || (iPass == 1 && !fDefaults) || (iPass == 2 && fDefaults)) continue;
            const int iPrefix =
                iPass == 0 ? kTxtLayoutWizPanelRow : (iPass == 1 ? kTxtLayoutWizDefaultsRow : kTxtLayoutWizRegionRow);
            AddRow(m_list, RyDefaultLayoutWizard::RowText(iPrefix, fPanel ? PanelName(p) : p->Name(PN_SIMPLE), 1), p,
                   0);
        }
    }
    // A single choice becomes the current row at once. The count is checked too, since AddRow may
    // have failed and left the list empty.
    if (fOne && m_list.GetCount() == 1) m_list.ChangeCurrentIndex(0);
    m_pWizard->ShowPage(this);
    return 1;
}

void RyDefaultLayoutWizardPage1::Pressed(int iId)
{
    if (iId != kCtlLayoutWizEditDetails) return;
    const int i = m_list.GetCurrentIndex();
    // A row can be current without being selected, so both are required before its element is
    // used.
    if (i < 0 || !m_list.isSelected(i)) return;
    if (JnPnlElem* pElem = RowElement(m_list, i)) pElem->LayoutSettings();
}

// ---- step 3: the calculated control or all controls

RyDefaultLayoutWizardPage2::RyDefaultLayoutWizardPage2(RyDefaultLayoutWizard* pWizard)
    : RyWinPropertyPageWizard(pWizard, kDlgLayoutWizardStep3, 0, 0, 0), m_calculated(this, kCtlLayoutWizCalculated),
      m_all(this, kCtlLayoutWizAllControls), m_pWizard(pWizard)
{
}

// Both buttons are set from m_iChoice, which only GoNext changes. A button switched before
// pressing Back therefore returns to the last choice taken with Next.
int RyDefaultLayoutWizardPage2::OnSetActive()
{
    m_calculated.SetState(m_iChoice == 0);
    m_all.SetState(m_iChoice == 1);
    m_pWizard->SetButtons(1, 1, 0);
    m_pWizard->ShowPage(this);
    return 1;
}

int RyDefaultLayoutWizardPage2::GoNext()
{
    // The choice is stored before the question, so after Cancel it still reads 1 until the next
    // GoNext reads the button again.
    m_iChoice = m_all.GetState() ? 1 : 0;
    // The question is asked only for all controls. Any answer but OK returns 0 and stays on the
    // page.
    if (m_iChoice == 1 &&
        RyGetModalService()->MessageBox(RyResText(kMsgLayoutWizAllControls), RyResText(kTxtProductName),
                                        MB_OKCANCEL | MB_ICONQUESTION, m_pWizard) != IDOK)
        return 0;
    return 1;
}

// ---- step 4: finish

RyDefaultLayoutWizardPage3::RyDefaultLayoutWizardPage3(RyDefaultLayoutWizard* pWizard)
    : RyWinPropertyPageWizard(pWizard, kDlgLayoutWizardStep4, 0, 0, 0), m_pWizard(pWizard)
{
}

int RyDefaultLayoutWizardPage3::OnSetActive()
{
    // Only Finish is left enabled, so the choices of the earlier steps can no longer be changed
    // with Back.
    m_pWizard->SetButtons(0, 0, 1);
    if (Control* pFinish = m_pWizard->GetControl(ID_WIZFINISH)) pFinish->SetText(RyResText(kTxtLayoutWizFinish));
    m_pWizard->ShowPage(this);
    return 1;
}
