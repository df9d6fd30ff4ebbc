// The call parameter dialog, its grid of bindings, its tree of whole-variable bindings and the
// mapping details dialog.
#include "actiondiagram/funccall/jnadproccall.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/funccall/jnadvarflden.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adproccall.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase-dialogs.h"

#include <QWidget>

#include <algorithm>
#include <ctime>
#include <strings.h>

namespace {
// Lets the user edit what a call or an instruction passes to its input parameters. Load copies the
// bindings of the effective block, rebuilds them against the called function, and shows field
// bindings in the grid and whole-variable bindings in the tree. The commands change the copies in
// m_bindings and set m_fChanged; the block receives them when OKed runs. For an inherited block
// the result goes into a local override, which the check box can also give up. A second, small
// dialog shows one grid row as text.
constexpr const char* kSource = "Src\\Funccall\\Proccall";
// The grid control of the dialog.
constexpr int kGridId = 1550;

void Beep()
{
    if (RyModalService* pService = RyGetModalService()) pService->Beep();
}

int CompareRows(void* pLeft, void* pRight)
{
    // Sorting uses the full text, not the grid text, so the part before the slash counts and the
    // dual mark does not. Equal parameter names are ordered by argument.
    const std::string strLeft = static_cast<JnADBind*>(pLeft)->pszGetText();
    return strcasecmp(strLeft.c_str(), static_cast<JnADBind*>(pRight)->pszGetText());
}

// The whole-variable binding from the input variable to a caller variable.
int fIsVariableBinding(JnADBind* pBind, RyVariable* pParameter, RyVariable* pValue)
{
    if (!pBind->rfWholeVariable()) return 0;
    RyVariableKey* pKey = pBind->rParameter().pkGetVariableKey();
    // Variables are matched by key, not just by pointer. A null pValue accepts any caller
    // variable, but the argument must resolve to one, so BoundTo collects no null.
    if (!pKey || !pKey->fMatch(pParameter->rKey())) return 0;
    RyVariable* pBound = pBind->rArgument().pkGetVar();
    return pBound && (!pValue || pBound == pValue || pBound->rKey().fMatch(pValue->rKey()));
}

std::string RightTrimmed(std::string str)
{
    while (!str.empty() && str.back() == ' ') str.pop_back();
    return str;
}
} // namespace

// ---- JnADVarEntry ----

JnADVarEntry::JnADVarEntry(RyVariable* pVariable, int fTopLevel, RyVariable* pParameter)
    : m_pVariable(pVariable), m_fTopLevel(fTopLevel), m_pParameter(pParameter)
{
    JnObj* pObj = pVariable ? pVariable->pobjVariable() : nullptr;
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    fSetName(psz ? psz : RyResText(kTxtError));
}

void JnADVarEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    // The browser strip: the variable's row, the normal picture for the called function's
    // input and the virtual one for a caller variable bound to it.
    JnObj* pObj = m_pVariable ? m_pVariable->pobjVariable() : nullptr;
    iRow = pObj ? std::max(1, iGetIconPosi(pObj)) : 1;
    iColumn = m_fTopLevel ? 4 : 7;
}

// ---- JnADWinVarBox ----

JnADWinVarBox::JnADWinVarBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpBrowserIcons, 0, 1)
{
}

// ---- FncParamBoxHandler ----

const char* FncParamBoxHandler::GetObjName(void* pRow)
{
    if (!pRow) return "";
    // The clipped text is kept in m_strRow, so the returned pointer lasts until the next row is
    // asked for.
    std::string str = static_cast<JnADBind*>(pRow)->pszGetGridText();
    if (str.size() > static_cast<size_t>(kADProcCallRowLimit)) str.resize(kADProcCallRowLimit);
    m_strRow = str.c_str();
    return m_strRow;
}

void FncParamBoxHandler::SortBox(JnContainer<JnDummyContainer>* pRows)
{
    // Without the sort setting the rows keep the order of the bindings.
    if (m_fSorted && pRows) SortContainer(*pRows, CompareRows);
}

// ---- the mapping details ----

RyString ADMappingDetailsText(const char* pszRowText)
{
    const std::string strRow = pszRowText ? pszRowText : "";
    std::string str = RyResText(kTxtMapType);
    if (!strRow.empty() && strRow[0] == 'D') str += RyResText(kTxtMapDual);
    if (!strRow.empty() && strRow[0] == 'I') str += RyResText(kTxtMapInput);
    // The row is split at its first two tabs. For I, a tab, Name with three spaces, a tab and
    // Cust, the tabs are at 1 and 9: the target takes 7 characters from 2, and the source starts
    // at 10.
    const size_t iFirst = strRow.find('\t');
    const size_t iSecond = iFirst == std::string::npos ? std::string::npos : strRow.find('\t', iFirst + 1);
    // With a single tab iSecond is npos and the count becomes huge, so substr takes the rest of
    // the row.
    const std::string strTo = iFirst == std::string::npos ? "" : strRow.substr(iFirst + 1, iSecond - iFirst - 1);
    const std::string strFrom = iSecond == std::string::npos ? "" : strRow.substr(iSecond + 1);
    // The parameter column is padded to its width; the padding is not part of the name.
    str += RyResText(kTxtMapTo) + RightTrimmed(strTo) + "\r\n";
    str += RyResText(kTxtMapFrom);
    // A source that begins with a question mark counts as unassigned.
    str += !strFrom.empty() && strFrom[0] == '?' ? std::string(RyResText(kTxtMapUnassigned)) : strFrom + "\r\n";
    return RyString(str.c_str());
}

CMappingDialog::CMappingDialog(Window* pParent)
    : JnWinDialog(pParent, kDlgADMappingDetails),
      m_pEdit(std::make_unique<MultiLineEdit>(this, ResID(kCtlMappingDetailsText)))
{
    SetCaption(RyResText(kTxtMapDetailsTitle));
}

CMappingDialog::~CMappingDialog() = default;

void CMappingDialog::SetText(const char* pszText)
{
    m_strText = pszText ? pszText : "";
    m_pEdit->SetText(m_strText);
    const int iEnd = static_cast<int>(m_strText.GetLength());
    // Start and end are equal, so the caret goes to the end and no text is selected.
    m_pEdit->SetSelection(iEnd, iEnd);
}

// ---- JnADWinProcCallDialog ----

JnADWinProcCallDialog::JnADWinProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pBlock,
                                             int fShowAlways)
    : JnWinDialogLstBox(pParent, ResID(kDlgADProcCall)), m_pEditor(pParent), m_pFunction(pFunction), m_pBlock(pBlock),
      m_handler(GetDefault(RyResText(kTxtActionDiagramSection), kADSortedFieldsSetting, 0) != 0 ? 1 : 0)
{
    // Load fills the grid and the tree and sets the check box and OK, so the controls must exist
    // before it runs.
    m_pGrid = std::make_unique<hBox<JnADBind>>(this, "G_PROC", kGridId, &m_handler);
    m_pList = new ListBox(this, ResID(kCtlADFieldTree));
    m_pVarBox = std::make_unique<JnADWinVarBox>(this, m_pList);
    m_pOverride = std::make_unique<CheckBox>(this, ResID(kCtlProcCallOverride));
    m_pOK = std::make_unique<PushButton>(this, ResID(IDOK));
    m_pPopUp = std::make_unique<Menu>(ResID(kMenuADMappingPopup));
    Load();
    // Unless fShowAlways is set, a block without bindings opens no window.
    if (fShowAlways || m_bindings.iGetLength() > 0) Show();
}

JnADWinProcCallDialog::~JnADWinProcCallDialog()
{
    m_pVarBox.reset();
    m_bindings.FlushData();
}

JnADBlock* JnADWinProcCallDialog::pkEffective()
{
    if (!m_pBlock) return nullptr;
    JnADBlock* pOverride = m_pBlock->pkGetOverride(m_fShowInherited);
    return pOverride ? pOverride : m_pBlock;
}

int JnADWinProcCallDialog::fHasOwnOverride() { return m_pBlock && m_pBlock->fHasLocalOverride(); }

// m_pBaseCalled serves as the context in which the parameter is resolved. The owner is the
// effective block during editing, and the target when OK has to move the bindings.
void JnADWinProcCallDialog::Own(JnADBind* pBind, JnADBlock* pOwner)
{
    pBind->SetOwner(m_pCalled, m_pBaseCalled, nullptr, m_pFunction, pOwner, nullptr);
}

void JnADWinProcCallDialog::Load()
{
    // The flag is cleared first because Refresh calls UpdateControls, which drops m_fShowInherited
    // while a change is pending. LocalOverrideClicked needs that setting to survive the load.
    m_fChanged = 0;
    m_bindings.FlushData();
    m_pCalled = m_pBaseCalled = m_pOperationObject = nullptr;
    RY_ASSERT_AT(m_pBlock, 120, Refresh(); return);
    JnADBlock* pEffective = pkEffective();
    JnContainer<JnADBind> copies;
    if (auto* pCall = dynamic_cast<JnADFunctionCall*>(pEffective); pCall && pCall->pkGetCurrentRecord()) {
        m_pBaseCalled = pCall->pobjGetBaseCalled();
        m_pCalled = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : m_pBaseCalled;
        if (m_pCalled && m_pBaseCalled) pCall->CopyBinding(copies, 1, 0);
    } else if (auto* pInstruction = dynamic_cast<JnADInstruction*>(pEffective)) {
        // The operation object comes from the block itself, while the operation and its first
        // parameter come from the effective instruction. The object written in that parameter
        // becomes the context, with the operation object as fallback.
        auto* pOwnInstruction = dynamic_cast<JnADInstruction*>(m_pBlock);
        m_pOperationObject = pOwnInstruction ? pOwnInstruction->pobjGetOperationObject() : nullptr;
        m_pCalled = m_pOperationObject;
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        JnADParameter* pFirst = pOperation ? pOperation->rkGetParameters().PeekHead() : nullptr;
        m_pBaseCalled = pFirst && pFirst->rpobjWritten() ? pFirst->rpobjWritten() : m_pOperationObject;
        if (m_pCalled && m_pBaseCalled) pInstruction->GetBindingCopies(copies, 1, 0);
    }
    if (m_pCalled && m_pBaseCalled && m_pFunction) {
        if (RyVariableStore* pStore = pkRyGetVariableStore(m_pCalled)) pStore->LookUp(0);
        if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction)) pStore->LookUp(0);
        RebuildCallBindings(m_pCalled, m_pBaseCalled, m_pOperationObject, m_pFunction, pEffective, &copies, nullptr,
                            nullptr, 0);
        // The dialog works on bindings of its own, so the commands do not touch the block's before
        // OK.
        for (JnADBind* pCopy : copies) {
            auto* pBind = new JnADBind;
            pBind->Copy(pCopy);
            Own(pBind, pEffective);
            m_bindings.AddToTail(pBind);
        }
    }
    copies.FlushData();
    // The tree reads m_bindings through BoundTo to decide which variables can expand, so it is
    // loaded after them.
    m_pVarBox->LoadAndDisplay(1, nullptr);
    if (m_pList->GetCount() > 0) m_pList->ChangeCurrentIndex(0);
    Refresh();
}

void JnADWinProcCallDialog::Refresh()
{
    Progressf("%s", "");
    JnObj* pNamed = m_pOperationObject ? m_pOperationObject : m_pCalled;
    const char* pszName = pNamed ? pNamed->pszName(nullptr, JN_NAME_TYPE, nullptr) : nullptr;
    m_strCaption = pszName && *pszName ? pszName : RyResText(kTxtUndefinedType);
    SetCaption(m_strCaption);
    UpdateControls();
    std::vector<JnADBind*> rows;
    // Whole-variable bindings are left out of the grid; the tree shows them.
    for (JnADBind* pBind : m_bindings)
        if (!pBind->rfWholeVariable()) rows.push_back(pBind);
    m_pGrid->Fill(rows);
    m_pGrid->Update();
    UpdateControls();
}

void JnADWinProcCallDialog::UpdateControls()
{
    // An edit is kept as an override, so the inherited view ends with the first change.
    if (m_fChanged) m_fShowInherited = 0;
    // The box is checked for an inherited block that has been edited, or for a local override that
    // is on view. It is enabled just while checked, so a click can take an override away but not
    // make one.
    const int fOverride =
        (m_pBlock && m_pBlock->fIsInherited() && m_fChanged) || (fHasOwnOverride() && !m_fShowInherited);
    m_pOverride->SetChecked(fOverride);
    if (fOverride)
        m_pOverride->Enable();
    else
        m_pOverride->Disable();
    if (m_pEditor && m_pEditor->fIsReadOnly())
        m_pOK->Disable();
    else
        m_pOK->Enable();
}

std::vector<std::string> JnADWinProcCallDialog::GridRows()
{
    std::vector<std::string> rows;
    for (int i = 0; i < m_pGrid->GetCount(); ++i) rows.push_back(m_pGrid->pszRowText(m_pGrid->pkRow(i)));
    return rows;
}

// ---- commands ----

void JnADWinProcCallDialog::MapParameter()
{
    JnADBind* pBind = m_pGrid->pkCurrent();
    if (!pBind) return;
    JnADBlock* pEffective = pkEffective();
    JnADWinFieldDialog dialog(kADFieldDialogFields, this, m_pFunction, pBind, pEffective);
    if (!dialog.Run() || !dialog.pkGetChosenToken()) return;
    JnADToken& value = pBind->rArgument();
    value.Copy(dialog.pkGetChosenToken());
    JnObj* pChosen = value.pobjGetObject();
    JnObj* pAttribute = dialog.pobjGetChosenAttribute();
    // An attribute chosen under the field takes the field's place, provided its scope is that
    // field.
    if (pChosen && pAttribute && pAttribute != pChosen && value.fIsField() && pAttribute->pobjGetScope() == pChosen)
        value.SetObject(pAttribute);
    // Copy has brought in another token, so it is attached to the caller and the block before the
    // check.
    Own(pBind, pEffective);
    {
        constexpr const char* kSource = "Src\\Funccall\\Varflden";
        RY_ASSERT_AT(value.fCheck(m_pFunction, pEffective), 470, );
    }
    // An explicit binding is carried over by RebuildCallBindings; an implicit one would be worked
    // out again.
    pBind->rfImplicit() = 0;
    m_fChanged = 1;
    Refresh();
    // Refresh fills the grid anew, so the current row is set again.
    m_pGrid->MakeCurrent(pBind);
}

void JnADWinProcCallDialog::ClearMapping()
{
    JnADBind* pBind = m_pGrid->pkCurrent();
    if (!pBind) {
        Beep();
        return;
    }
    // An unbound operand, as a fresh binding has it.
    pBind->rArgument().SetTo(AD_OPERAND, nullptr, nullptr);
    pBind->rArgument().SetVariable(nullptr);
    pBind->rArgument().SetBindRole(0, 1);
    Own(pBind, pkEffective());
    // Clearing runs no mapping, so the argument stays empty until the bindings are rebuilt.
    pBind->rfImplicit() = 0;
    Refresh();
    // The flag is set after Refresh here; fCommand then calls UpdateControls, which brings the
    // check box up to date.
    m_fChanged = 1;
    m_pGrid->MakeCurrent(pBind);
}

void JnADWinProcCallDialog::DefaultMapping()
{
    if (!m_pCalled || !m_pBaseCalled) return;
    // Implicit values go; every unbound parameter then takes its default.
    for (JnADBind* pBind : m_bindings)
        if (pBind->rfImplicit()) {
            pBind->rArgument().SetTo(AD_OPERAND, nullptr, nullptr);
            pBind->rArgument().SetVariable(nullptr);
            pBind->rArgument().SetBindRole(0, 1);
            pBind->rfImplicit() = 0;
        }
    // The rebuild frees the bindings in m_bindings and puts new ones there, so a JnADBind pointer
    // taken before this call must not be used after it. Refresh gives the grid the new rows.
    RebuildCallBindings(m_pCalled, m_pBaseCalled, m_pOperationObject, m_pFunction, pkEffective(), &m_bindings, nullptr,
                        nullptr, 0);
    Refresh();
    m_fChanged = 1;
}

void JnADWinProcCallDialog::MappingDetails()
{
    JnADBind* pBind = m_pGrid->pkCurrent();
    // The details come from the row as displayed, not from the binding, so they show the same
    // names as the grid.
    const char* pszRow = pBind ? m_pGrid->pszRowText(pBind) : "";
    if (!pszRow || !*pszRow) return;
    m_strDetails = ADMappingDetailsText(pszRow);
    CMappingDialog dialog(this);
    dialog.SetText(m_strDetails);
    dialog.Show();
}

std::vector<RyVariable*> JnADWinProcCallDialog::BoundTo(RyVariable* pParameter)
{
    std::vector<RyVariable*> bound;
    for (JnADBind* pBind : m_bindings)
        if (fIsVariableBinding(pBind, pParameter, nullptr)) bound.push_back(pBind->rArgument().pkGetVar());
    return bound;
}

void JnADWinProcCallDialog::AddVariable()
{
    auto* pEntry = static_cast<JnADVarEntry*>(m_pVarBox->GetCurrentSelected());
    // An addition needs an input variable of the called function as the selected entry; a caller
    // variable below it is refused with a beep.
    if (!pEntry || !pEntry->fIsTopLevel() || !pEntry->pkGetVariable()) {
        Beep();
        return;
    }
    RyVariable* pParameter = pEntry->pkGetVariable();
    JnADBlock* pEffective = pkEffective();
    std::vector<RyVariable*> chosen;
    {
        // The chosen variables are copied out, as the dialog is gone after this block.
        JnADWinFieldDialog dialog(kADFieldDialogVariables, this, m_pFunction, nullptr, pEffective);
        if (dialog.Run()) {
            m_fChanged = 1;
            chosen = dialog.ChosenVariables();
        }
    }
    int nAdded = 0;
    for (RyVariable* pVariable : chosen) {
        int fBound = 0;
        // Each new binding is in m_bindings before the next choice is tested, so a variable chosen
        // twice is added once. A null choice is skipped.
        for (JnADBind* pBind : m_bindings)
            if (fIsVariableBinding(pBind, pParameter, pVariable)) fBound = 1;
        if (fBound || !pVariable) continue;
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pParameter->rKey(), nullptr, &pVariable->rKey(), nullptr);
        Own(pBind, pEffective);
        // SetVariables resets the flags, so this one has to be set after it.
        pBind->rfWholeVariable() = 1;
        m_bindings.AddToTail(pBind);
        ++nAdded;
    }
    if (!nAdded) {
        Beep();
        return;
    }
    m_fChanged = 1;
    // The entry shows its new children.
    m_pVarBox->LoadAndDisplay(1, nullptr);
    // The reload has made new entries, so the input variable's entry is searched again; pEntry
    // from above must not be used here.
    for (JnBoxEntry* p : m_pVarBox->rkGetTree())
        if (static_cast<JnADVarEntry*>(p)->pkGetVariable() == pParameter) {
            m_pVarBox->Draw(p);
            m_pVarBox->SetCurrentSelected(p);
            break;
        }
    UpdateControls();
}

void JnADWinProcCallDialog::RemoveVariable()
{
    auto* pEntry = static_cast<JnADVarEntry*>(m_pVarBox->GetCurrentSelected());
    if (!pEntry || pEntry->fIsTopLevel() || !pEntry->pkGetParameter()) {
        Beep();
        return;
    }
    RyVariable* pParameter = pEntry->pkGetParameter();
    // The matches are collected first, because removing them during the walk would break the
    // iteration.
    std::vector<JnADBind*> gone;
    for (JnADBind* pBind : m_bindings)
        if (fIsVariableBinding(pBind, pParameter, pEntry->pkGetVariable())) gone.push_back(pBind);
    for (JnADBind* pBind : gone) {
        m_bindings.Remove(pBind);
        delete pBind;
    }
    m_fChanged = 1;
    if (gone.empty()) {
        Beep();
        UpdateControls();
        return;
    }
    // The tree is loaded again; the input variable stays expanded while it has bindings.
    const int fStill = !BoundTo(pParameter).empty();
    m_pVarBox->LoadAndDisplay(1, nullptr);
    for (JnBoxEntry* p : m_pVarBox->rkGetTree())
        if (static_cast<JnADVarEntry*>(p)->pkGetVariable() == pParameter) {
            if (fStill) m_pVarBox->Draw(p);
            m_pVarBox->SetCurrentSelected(p);
            break;
        }
    UpdateControls();
}

void JnADWinProcCallDialog::LocalOverrideClicked()
{
    // With a local override, the inherited bindings come into view and the override itself goes
    // when OKed runs. Without one, the box was checked for unsaved edits, and Load throws these
    // away.
    if (fHasOwnOverride()) m_fShowInherited = 1;
    Load();
}

int JnADWinProcCallDialog::fCommand(int iId)
{
    switch (iId) {
    case kCtlProcCallMap:
    case kCmdMapParameter: MapParameter(); break;
    case kCtlProcCallClear:
    case kCmdMapClear: ClearMapping(); break;
    case kCtlProcCallDefault:
    case kCmdMapDefault: DefaultMapping(); break;
    case kCtlProcCallDetails:
    // The pop-up's Mapping Details shares its command id with the data diagram's help.
    case kCmdDataDiagramHelp: MappingDetails(); break;
    case kCtlProcCallAddVar: AddVariable(); break;
    case kCtlProcCallRemoveVar: RemoveVariable(); break;
    // Load has refreshed the controls already, so this case returns at once.
    case kCtlProcCallOverride: LocalOverrideClicked(); return 1;
    default: return 0;
    }
    UpdateControls();
    return 1;
}

void JnADWinProcCallDialog::Pressed(int iControlId)
{
    if (!fCommand(iControlId)) JnWinDialogLstBox::Pressed(iControlId);
}

void JnADWinProcCallDialog::MenuCommand(MenuCommandEvt& evt)
{
    if (!fCommand(evt.GetItemID())) JnWinDialogLstBox::MenuCommand(evt);
}

void JnADWinProcCallDialog::GridDoubleClick()
{
    MapParameter();
    UpdateControls();
}

void JnADWinProcCallDialog::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUp ? m_pPopUp->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->ControlHandle();
    // The point arrives in grid coordinates and the menu is placed in screen ones; with no widget
    // it is used as it stands.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnADWinProcCallDialog::GridPopUp(Point point) { DoPopUp(point); }

void JnADWinProcCallDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (pDraw && m_pVarBox) m_pVarBox->OwnerDraw(pDraw);
}

void JnADWinProcCallDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (m_pVarBox && pMeasure && (pMeasure->CtlType == 2 || pMeasure->CtlType == 3)) m_pVarBox->MeasureItem(pMeasure);
}

// ---- the variables tree ----

void JnADWinProcCallDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    if (!pEntries || !m_pCalled) return;
    RyVariableStore* pStore = pkRyGetVariableStore(m_pCalled);
    RY_ASSERT_AT(pStore, 610, return);
    pStore->LookUp(0);
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* pVariable : valid) {
        if (pVariable->eClass() != VC_Input) continue;
        auto* pEntry = new JnADVarEntry(pVariable, 1, nullptr);
        // The children are made later by fLoadBranch; here the entry just learns whether there are
        // any.
        pEntry->SetCanExpand(!BoundTo(pVariable).empty());
        pEntries->AddToTail(pEntry);
    }
    // The entries keep pointers to these variables, so the list is emptied without deleting them.
    valid.FlushElems();
}

int JnADWinProcCallDialog::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    auto* pVarEntry = static_cast<JnADVarEntry*>(pEntry);
    // The tree has two levels, so a caller variable has no branch to load.
    if (!pVarEntry || !pVarEntry->fIsTopLevel()) return 0;
    JnContainer<JnBoxEntry>& children = pVarEntry->rkGetNextLevel();
    for (RyVariable* pBound : BoundTo(pVarEntry->pkGetVariable()))
        children.AddToTail(new JnADVarEntry(pBound, 0, pVarEntry->pkGetVariable()));
    pVarEntry->SetCanExpand(children.iGetLength() > 0);
    return children.iGetLength() > 0;
}

// ---- OK ----

void JnADWinProcCallDialog::WriteCall(JnADBlock* pTarget, int fMadeOverride)
{
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pTarget);
    RY_ASSERT_AT(pCall, 700, return);
    JnObj* pCalled = m_pCalled;
    // The store may name a called function for this call's qualifier, which then replaces the one
    // found by Load. m_pCalled is set before the loop below, because Own attaches the parameters
    // to it.
    if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction))
        if (JnObj* p = pStore->pobjGetCalledFunction(pCall, pCall->pGetQualifierToken())) pCalled = p;
    m_pCalled = pCalled;
    // The bindings were attached to the block shown so far; a new override needs them attached to
    // itself.
    if (fMadeOverride)
        for (JnADBind* pBind : m_bindings) Own(pBind, pCall);
    // Taking the bindings clears the called function of a changed record: it is set after.
    pCall->SetBinding(1, m_pBaseCalled, &m_bindings);
    pCall->SetCalled(pCalled);
    pCall->SetChangeTime(static_cast<int32_t>(std::time(nullptr)));
}

void JnADWinProcCallDialog::WriteInstruction(JnADBlock* pTarget)
{
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pTarget);
    RY_ASSERT_AT(pInstruction, 740, return);
    for (JnADBind* pBind : m_bindings) Own(pBind, pInstruction);
    pInstruction->SetBinding(m_bindings);
    pInstruction->SetChangeTime(static_cast<int32_t>(std::time(nullptr)));
}

void JnADWinProcCallDialog::OKed()
{
    if (!m_pBlock) {
        EndDlg(IDOK);
        return;
    }
    if (!m_fChanged) {
        // There are no edits, but the user asked for the inherited bindings: the local override is
        // dropped now, and an update is needed.
        if (fHasOwnOverride() && m_fShowInherited) {
            m_pBlock->DropLocalOverride();
            SetNeedUpdate(1);
        } else {
            SetNeedUpdate(0);
        }
        EndDlg(IDOK);
        return;
    }
    JnADBlock* pTarget = m_pBlock;
    int fMadeOverride = 0;
    if (m_pBlock->fIsInherited()) {
        // This is asked before pkGetLocalOverride, so it records whether the block had no override
        // of its own until now.
        fMadeOverride = !m_pBlock->fHasLocalOverride();
        pTarget = m_pBlock->pkGetLocalOverride();
        // On failure the dialog stays open and nothing has been written.
        RY_ASSERT_AT(pTarget, 680, return);
    }
    if (m_pBlock->eGetKind() == BLK_INSTRUCTION)
        WriteInstruction(pTarget);
    else
        WriteCall(pTarget, fMadeOverride);
    m_bindings.FlushData();
    SetNeedUpdate(1);
    EndDlg(IDOK);
}

int fADRunProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pBlock, int fShowAlways)
{
    JnADWinProcCallDialog dialog(pFunction, pParent, pBlock, fShowAlways);
    // The constructor has already loaded and shown the dialog, so what remains is to tell the
    // caller whether OKed wrote bindings or dropped an override.
    return dialog.NeedUpdate();
}
