// The Create Variable dialog and its group list.
#include "actiondiagram/variable/ryvardialog.h"

#include "actiondiagram/variable/ryvaredit.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "resources/ids/depbrowser.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/variables.h"
#include "resources/ids/varpalette.h"
#include "winbase/error/errreport.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"

#include <string>

namespace {
// Asks the user for a new variable's name, occurrence count and group, and hands them back to the
// caller. Constructing the dialog also runs it: the constructor builds the controls and the group
// tree, selects a group and calls Show, so its results are read straight after construction.
// LoadTopLevel supplies the groups, OKed validates the input and sets the accepted flag, and
// fRyCreateVariableDialog copies the results out when that flag is set.
constexpr const char* kSource = "Src\\Variable\\Vardlg";

// The groups of the list, in order, with the class each stands for.
struct Group {
    const char* pszName;
    int iTextId;
    RyVarClass eClass;
};
constexpr Group kGroups[] = {
    {"Input", kTxtVarInput, VC_Input}, {"Output", kTxtVarOutput, VC_Output}, {"Returns", kTxtVarReturns, VC_Returns},
    {"Local", kTxtVarLocal, VC_Local}, {"Panel", kTxtVarPanel, VC_Panel},    {"Report", kTxtVarReport, VC_Report},
    {"Page", kTxtVarPage, VC_Page},
};

const char* Shown(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz ? psz : "";
}
} // namespace

RyObjEntry::RyObjEntry(JnObj* pObj, int fDisabled) : JnBoxEntry(Shown(pObj)), m_pObj(pObj), m_fDisabled(fDisabled) {}

void RyObjEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    // Column 7 marks a group whose panel, report or page is absent, column 4 one that can be
    // chosen.
    iColumn = m_fDisabled ? 7 : 4;
    iRow = 36;
}

RyObjTreeBox::RyObjTreeBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpBrowserIcons, 0, 0)
{
}

RyWinVarAttributes::RyWinVarAttributes(Window* pParent, RyVarClass eInitial, RyVariableStore* pStore)
    : JnWinDialogLstBox(pParent, ResID(kDlgCreateVariable)), m_pStore(pStore), m_eClass(eInitial),
      m_name(this, ResID(kCtlCreateVarName)), m_occurs(this, ResID(kCtlCreateVarOccurs))
{
    // These flags must be set before the tree is drawn, because LoadTopLevel reads them to disable
    // entries. Without a store they stay 0 and every group is enabled.
    if (pStore) {
        m_fNoPanel = pStore->pobjGetClassOwner(VC_Panel) ? 0 : 1;
        m_fNoReport = pStore->pobjGetClassOwner(VC_Report) ? 0 : 1;
        m_fNoPage = pStore->pobjGetClassOwner(VC_Page) ? 0 : 1;
    }
    m_strName.Empty();
    m_name.SetTextLimit(32);
    m_occurs.SetRange(-999, 9999);
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlCreateVarGroup));
    m_pTree = std::make_unique<RyObjTreeBox>(this, m_pList.get());
    m_pTree->SetNoAutoBoxDelete();
    m_pTree->Draw(nullptr);
    // The initial class is matched by its display name, ignoring case. An undefined class or one
    // without a match leaves the choice to the fallback below, which takes the first entry.
    if (eInitial != VC_Undefined) {
        JnContainer<JnBoxEntry>& top = m_pTree->rkGetTree();
        JnBoxEntry* pFound = nullptr;
        for (JnBoxEntry* p : top)
            if (RyString(p->pszGetName()).CompareNoCase(pszRyVarClassName(eInitial)) == 0) pFound = p;
        if (pFound) m_pTree->SetCurrentSelected(pFound);
    }
    if (!m_pTree->GetCurrentSelected() && m_pTree->rkGetTree().PeekHead())
        m_pTree->SetCurrentSelected(m_pTree->rkGetTree().PeekHead());
    Show();
}

RyWinVarAttributes::~RyWinVarAttributes()
{
    // The tree was built on a raw pointer to the list box, so it is released before the list box
    // goes.
    if (m_pList) m_pList->Clear();
    m_pTree.reset();
    m_pList.reset();
}

void RyWinVarAttributes::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    RY_ASSERT(pEntries, return);
    Progressf("%s", "");
    pEntries->FlushData();
    for (const Group& group : kGroups) {
        const int fDisabled = (group.eClass == VC_Panel && m_fNoPanel) || (group.eClass == VC_Report && m_fNoReport) ||
                              (group.eClass == VC_Page && m_fNoPage);
        // Entries follow the order of kGroups. A group that lacks its owner is still listed, but
        // OKed refuses it.
        pEntries->AddToTail(new RyObjEntry(pobjRyHasOrCreateVariable(group.pszName), fDisabled));
    }
}

// Checks the input in steps; a refusal beeps and keeps the dialog open, except for the No answer
// to the duplicate question. The result members are written along the way, so they count as
// results only once m_fAccepted is 1.
void RyWinVarAttributes::OKed()
{
    m_strName = m_name.GetText().Left(255);
    auto* pEntry = static_cast<RyObjEntry*>(m_pTree ? m_pTree->GetCurrentSelected() : nullptr);
    if (m_strName.IsEmpty() || !pEntry || pEntry->fIsDisabled()) {
        RyGetModalService()->Beep();
        return;
    }
    RyString strGroup = Shown(pEntry->pkGetObject());
    for (const Group& group : kGroups)
        if (strGroup.CompareNoCase(RyResText(group.iTextId)) == 0) m_eClass = group.eClass;
    // The control accepts numbers down to -999, so negatives are turned away here. 0 passes and
    // becomes 1 in fRyCreateVariableDialog.
    const int iOccurs = m_occurs.GetValue();
    if (m_eClass == VC_Undefined || iOccurs < 0) {
        RyGetModalService()->Beep();
        return;
    }
    m_iOccurs = iOccurs;
    // Variables of a panel, report or page can't have multiple occurrences: 1 passes, 2 is logged
    // as an error and refused.
    if (iOccurs >= 2 && (m_eClass == VC_Panel || m_eClass == VC_Report || m_eClass == VC_Page)) {
        fJnErrorLog(m_pStore ? m_pStore->pobjGetFunction() : nullptr, nullptr, kMsgMultipleOccursPanelVar);
        RyGetModalService()->Beep();
        return;
    }
    if (m_pStore && m_pStore->iCountVariablesNamed(m_strName.c_str(), nullptr) > 0) {
        std::string strText =
            Stringf(RyResText(kTxtVariableNameExists), m_strName.c_str(), Shown(m_pStore->pobjGetFunction()));
        // Cancel returns to the dialog so the name can be changed, No closes it with IDCANCEL, and
        // Yes goes on to accept the duplicate name.
        JnWinYesNoDialog ask(this, 0, RyResText(kTxtCreateVariableCaption), strText.c_str(), RyResText(kTxtProceed), 1);
        if (ask.SaidCancel()) {
            RyGetModalService()->Beep();
            return;
        }
        if (!ask.SaidYes()) {
            RyGetModalService()->Beep();
            EndDlg(IDCANCEL);
            return;
        }
    }
    m_fAccepted = 1;
    EndDlg(IDOK);
}

void RyWinVarAttributes::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (m_pTree && pDraw) m_pTree->OwnerDraw(pDraw);
}

void RyWinVarAttributes::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (m_pTree && pMeasure && (pMeasure->CtlType == ODT_LISTBOX || pMeasure->CtlType == ODT_COMBOBOX))
        m_pTree->MeasureItem(pMeasure);
}

// On entry eClass picks the group selected first. Unless the dialog is accepted, name, eClass and
// iOccurs keep the caller's values and the result is 0.
int fRyCreateVariableDialog(Window* pParent, RyString& name, int& eClass, int& iOccurs, RyVariableStore* pStore)
{
    RY_ASSERT(pParent, return 0);
    RyWinVarAttributes dialog(pParent, static_cast<RyVarClass>(eClass), pStore);
    if (!dialog.fIsAccepted()) return 0;
    name = dialog.rkGetName();
    eClass = dialog.eGetClass();
    iOccurs = dialog.iGetOccurs() > 0 ? dialog.iGetOccurs() : 1;
    return 1;
}
