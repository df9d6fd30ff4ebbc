/*
 * Binds rows of three radio buttons to the main frame's tool bars and carries each bar's mode into
 * the buttons and back. A page gets a fixed table of rows. Init makes the buttons once, each
 * looking up its bar by id, and then reads the bars' states; Save writes back through whichever
 * button of a row is checked. The two OnApply overrides run the base's apply step first and then
 * have the frame laid out again. The sheet's constructor adds both pages and shows the sheet
 * itself.
 */
#include "program/main/jnwintoolbaropt.h"

#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/toolbaroptions.h"
#include "resources/ids/ui/toolbaroptions.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"

#include <QLayout>
#include <QMainWindow>

#include <iterator>

namespace {
// The rows in the order of their page's template. The hidden Java Build row is bound like the
// others; the hidden HP-UX row has no bar.
constexpr JnToolBarOptRow kLocalRows[] = {
    {kCmdBarMain, 20107, 20105, 20106},
    {kCmdBarAddIns, 20362, 20363, 20364},
    {kCmdBarObject, 20110, 20108, 20109},
    {kCmdBarTools, 20113, 20111, 20112},
    {kCmdBarAdEditing, 20116, 20114, 20115},
    {kCmdBarAdNavigation, 20119, 20117, 20118},
    {kCmdBarAttributesEditor, 20135, 20136, 20137},
    {kCmdBarDazuzidavo, 20138, 20139, 20140},
    {kCmdBarModelEditor, 20141, 20142, 20143},
    {kCmdBarNarrativeEditor, 20144, 20145, 20146},
    {kCmdBarSourceEditor, 20156, 20157, 20158},
    {kCmdBarObjectProperties, 20120, 20121, 20122},
    {kCmdBarPanelEditor, 20123, 20124, 20125},
    {kCmdBarTopicEditor, 20126, 20127, 20128},
    {kCmdBarViewEditor, 20129, 20130, 20131},
    {kCmdBarGenAndBuild, 20132, 20133, 20134},
    {kCmdBarObjectListStatus, 20162, 20163, 20164},
    {kCmdBarNtBuild, 20147, 20148, 20149},
    {kCmdBarJavaBuild, 20215, 20216, 20217},
    {kCmdBarSystemIBuild, 20150, 20151, 20152},
    {0, 20153, 20154, 20155},
};

// The ids 20156 to 20158 and 20162 to 20164 also stand in kLocalRows, for other bars. Each button
// is made on its own page, so the tables must stay with their own page templates.
constexpr JnToolBarOptRow kGroupRows[] = {
    {kCmdBarGroupModel, 20168, 20169, 20170},      {kCmdBarSubModel, 20171, 20172, 20173},
    {kCmdBarConflicts, 20174, 20175, 20176},       {kCmdBarDifferences, 20177, 20178, 20179},
    {kCmdBarVersions, 20180, 20181, 20182},        {kCmdBarLevels, 20183, 20184, 20185},
    {kCmdBarVariants, 20186, 20187, 20188},        {kCmdBarNationalLanguages, 20159, 20160, 20161},
    {kCmdBarUsers, 20189, 20190, 20191},           {kCmdBarVerbGroups, 20192, 20193, 20194},
    {kCmdBarControlStates, 20195, 20196, 20197},   {kCmdBarDiagramTypes, 20156, 20157, 20158},
    {kCmdBarDiagramElements, 20162, 20163, 20164}, {kCmdBarHelpTopicTypes, 20165, 20166, 20167},
};

// Null without an application and also when the main frame is not a JnWinMDIBase, so callers test
// the result.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }

// The frame lays out its bars again at once.
void RecalcLayout(JnWinMDIBase* pFrame)
{
    QMainWindow* pMain = pFrame ? pFrame->MainWindow() : nullptr;
    if (pMain && pMain->layout()) pMain->layout()->activate();
}
} // namespace

// ---- the buttons ----

JnWinToolbarOptButton::JnWinToolbarOptButton(Window* pPage, ResID id, int iBar)
    : RadioButton(pPage, id), m_pBar(nullptr)
{
    // The bar is looked up once, here. The button keeps a plain pointer, so the bars must outlive
    // the page, and a bar made later is not picked up.
    if (JnWinMDIBase* pFrame = pkFrame(); pFrame && iBar) m_pBar = pFrame->GetToolBar(iBar);
}

// The three SetFromBar tests exclude one another, so a row with a bar has one button checked and a
// row without a bar has none. An Auto bar that happens to be hidden checks Auto, not Hide.
void JnWinToolbarOptAutoButton::SetFromBar() { SetChecked(GetToolBar() && GetToolBar()->IsAuto()); }

void JnWinToolbarOptAutoButton::ApplyToBar()
{
    // Only the checked button of a row writes, so the order in which Save visits the three does
    // not matter.
    if (GetToolBar() && isChecked()) GetToolBar()->SetAuto();
}

void JnWinToolbarOptShowButton::SetFromBar()
{
    JnWinToolBar* pBar = GetToolBar();
    SetChecked(pBar && !pBar->IsAuto() && pBar->isShown());
}

void JnWinToolbarOptShowButton::ApplyToBar()
{
    if (GetToolBar() && isChecked()) GetToolBar()->SetManual(1);
}

void JnWinToolbarOptHideButton::SetFromBar()
{
    JnWinToolBar* pBar = GetToolBar();
    SetChecked(pBar && !pBar->IsAuto() && !pBar->isShown());
}

void JnWinToolbarOptHideButton::ApplyToBar()
{
    if (GetToolBar() && isChecked()) GetToolBar()->SetManual(0);
}

// ---- the pages ----

JnWinToolBarOptPage::JnWinToolBarOptPage(RyWinPropertySheet* pSheet, ResID id, const JnToolBarOptRow* pRows, int nRows)
    : RyWinPropertyPage(pSheet, id, 0, 0, 0), m_pRows(pRows), m_nRows(nRows)
{
}

void JnWinToolBarOptPage::Init()
{
    // Init may run again: later calls only read the bars anew, where a second set of buttons would
    // be bound to the same ids. The 21 local rows give 63 buttons, the 14 group rows 42.
    if (m_buttons.empty())
        for (int i = 0; i < m_nRows; ++i) {
            const JnToolBarOptRow& row = m_pRows[i];
            m_buttons.push_back(std::make_unique<JnWinToolbarOptAutoButton>(this, row.iAuto, row.iBar));
            m_buttons.push_back(std::make_unique<JnWinToolbarOptShowButton>(this, row.iShow, row.iBar));
            m_buttons.push_back(std::make_unique<JnWinToolbarOptHideButton>(this, row.iHide, row.iBar));
        }
    for (const auto& pButton : m_buttons) pButton->SetFromBar();
}

int JnWinToolBarOptPage::Save()
{
    // Each row with a checked button is written, whether or not the user touched it.
    for (const auto& pButton : m_buttons) pButton->ApplyToBar();
    return 1;
}

JnWinToolBarOptPageLocal::JnWinToolBarOptPageLocal(RyWinPropertySheet* pSheet)
    : JnWinToolBarOptPage(pSheet, kDlgToolBarOptLocal, kLocalRows, static_cast<int>(std::size(kLocalRows)))
{
}

int JnWinToolBarOptPageLocal::OnApply()
{
    // The bars must have their new modes before the frame is laid out, so the base's apply step
    // comes first and its result is kept for the return.
    int fApplied = JnWinToolBarOptPage::OnApply();
    RecalcLayout(pkFrame());
    if (pk_APP) pk_APP->OnIdle(0);
    return fApplied;
}

JnWinToolBarOptPageGroup::JnWinToolBarOptPageGroup(RyWinPropertySheet* pSheet)
    : JnWinToolBarOptPage(pSheet, kDlgToolBarOptGroup, kGroupRows, static_cast<int>(std::size(kGroupRows)))
{
}

int JnWinToolBarOptPageGroup::OnApply()
{
    int fApplied = JnWinToolBarOptPage::OnApply();
    JnWinMDIBase* pFrame = pkFrame();
    RecalcLayout(pFrame);
    if (pFrame) pFrame->RePaint();
    return fApplied;
}

// ---- the sheet ----

JnWinToolBarOptSheet::JnWinToolBarOptSheet(Window* pParent) : RyWinPropertySheet(pParent, 0, nullptr, 1, 0, 0)
{
    SetCaption(RyResText(kTxtToolbarOptionsCaption));
    Init();
    // Called from a constructor, so this class's own version runs; an override in a further
    // derived class would not be reached.
    CreateChildren();
    Show();
}

void JnWinToolBarOptSheet::CreateChildren()
{
    AddPage(new JnWinToolBarOptPageLocal(this));
    AddPage(new JnWinToolBarOptPageGroup(this));
}
