// The call parameter dialog: how the parameters of a called function (or of an instruction's
// operation object) are bound to the caller's variables, fields, constants and COM members.
// It edits copies of the block's bindings and writes them back only on OK, as a local
// override when the block is inherited. Beside the grid, the whole-variable bindings of the
// called function's inputs, and the mapping details of one row.
#pragma once

#include "actiondiagram/funccall/jnadbind.h"

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwincontrolwindow.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnADBlock;
class JnObj;
class JnWinMDIChild;
class Menu;
class RyVariable;

// The setting that orders the grid's rows by parameter name, and its default.
inline constexpr const char* kADSortedFieldsSetting = "Sorted Fields";

// A row of the grid shows at most this many characters.
inline constexpr int kADProcCallRowLimit = 255;

// An input variable of the called function (top level), or a caller variable bound to one
// as a whole (its child).
class JnADVarEntry : public JnBoxEntry {
public:
    JnADVarEntry(RyVariable* pVariable, int fTopLevel, RyVariable* pParameter);
    RyVariable* pkGetVariable() const { return m_pVariable; }
    int fIsTopLevel() const { return m_fTopLevel; }
    // A child's input variable of the called function.
    RyVariable* pkGetParameter() const { return m_pParameter; }
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;

private:
    RyVariable* m_pVariable;
    int m_fTopLevel;
    RyVariable* m_pParameter;
};

// The variables tree; the dialog loads its levels.
class JnADWinVarBox : public JnWinTreeBox {
public:
    JnADWinVarBox(Window* pOwner, ListBox* pList);
    using JnWinControlWindow::pkEntryAt;
};

// The grid's rows: a binding's row text, cut to the grid's limit, and their order.
class FncParamBoxHandler : public BoxHandler {
public:
    explicit FncParamBoxHandler(int fSorted) : m_fSorted(fSorted) {}
    const char* GetObjName(void* pRow) override;
    // Case-insensitively by parameter name and value when the sorting setting is on.
    void SortBox(JnContainer<JnDummyContainer>* pRows) override;

private:
    int m_fSorted;
    RyString m_strRow;
};

// A grid whose rows are the caller's objects of one type, named and ordered by the handler.
template <class T> class hBox : public JnWinHgrid {
public:
    hBox(JnWinDialog* pOwner, const char* pszLayout, CvID id, BoxHandler* pHandler)
        : JnWinHgrid(pOwner, pszLayout, id, 0, true), m_pHandler(pHandler)
    {
    }
    // The rows in the handler's order; the objects stay the caller's.
    void Fill(const std::vector<T*>& rows)
    {
        ReSet();
        JnContainer<T> order;
        for (T* p : rows) order.AddToTail(p);
        m_pHandler->SortBox(reinterpret_cast<JnContainer<JnDummyContainer>*>(&order));
        for (T* p : order) Add(p, m_pHandler->GetObjName(p), 0);
        order.FlushElems();
    }
    T* pkRow(int iRow)
    {
        unsigned char record[kJnGridMaxRecord] = {};
        if (iRow < 0 || !GetRecord(record, iRow)) return nullptr;
        return static_cast<T*>(pkUserData(RyGetLE32(record)));
    }
    T* pkCurrent() { return pkRow(Row()); }
    void MakeCurrent(T* p)
    {
        for (int i = 0; i < GetCount(); ++i)
            if (pkRow(i) == p) {
                ChangeCurrentIndex(i);
                return;
            }
    }
    const char* pszRowText(T* p) { return m_pHandler->GetObjName(p); }

private:
    BoxHandler* m_pHandler;
};

// The mapping details of one parameter, read-only.
class CMappingDialog : public JnWinDialog {
public:
    explicit CMappingDialog(Window* pParent);
    ~CMappingDialog() override;
    // The text shown; Show runs the dialog.
    void SetText(const char* pszText);
    const RyString& rkGetText() const { return m_strText; }
    MultiLineEdit& rkGetEdit() { return *m_pEdit; }

private:
    RyString m_strText;
    std::unique_ptr<MultiLineEdit> m_pEdit;
};

// The mapping details text of a grid row: type, parameter and value.
RyString ADMappingDetailsText(const char* pszRowText);

class JnADWinProcCallDialog : public JnWinDialogLstBox {
public:
    // Loads the block's bindings and runs the dialog when fShowAlways is set or there is a
    // binding to show; otherwise returns at once, not updated.
    JnADWinProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pBlock, int fShowAlways);
    ~JnADWinProcCallDialog() override;

    // ---- commands ----
    void MapParameter();
    void ClearMapping();
    void DefaultMapping();
    void MappingDetails();
    void AddVariable();
    void RemoveVariable();
    void LocalOverrideClicked();
    // A command of a button or of the grid's pop-up; 0 when it is none of the dialog's.
    int fCommand(int iId);

    // ---- what it shows ----
    hBox<JnADBind>& rkGetGrid() { return *m_pGrid; }
    JnADWinVarBox& rkGetVarBox() { return *m_pVarBox; }
    std::vector<std::string> GridRows();
    JnContainer<JnADBind>& rkGetBindings() { return m_bindings; }
    const RyString& rkGetCaption() const { return m_strCaption; }
    const RyString& rkGetLastDetails() const { return m_strDetails; }
    int fIsChanged() const { return m_fChanged; }
    int fIsShowInherited() const { return m_fShowInherited; }
    JnObj* pobjGetCalled() const { return m_pCalled; }
    CheckBox& rkGetOverrideBox() { return *m_pOverride; }
    PushButton& rkGetOK() { return *m_pOK; }

    void OKed() override;
    void DoPopUp(Point point) override;
    void GridPopUp(Point point) override;
    void GridDoubleClick() override;
    void Pressed(int iControlId) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;

private:
    void Load();
    void Refresh();
    void UpdateControls();
    // The block whose bindings stand: its override (the function's own skipped while the
    // inherited ones are shown) or the block.
    JnADBlock* pkEffective();
    void Own(JnADBind* pBind, JnADBlock* pOwner);
    int fHasOwnOverride();
    // The caller variables bound as a whole to the input variable.
    std::vector<RyVariable*> BoundTo(RyVariable* pParameter);
    void WriteCall(JnADBlock* pTarget, int fMadeOverride);
    void WriteInstruction(JnADBlock* pTarget);

    JnWinMDIChild* m_pEditor;
    JnObj* m_pFunction;
    JnADBlock* m_pBlock;
    JnObj* m_pCalled = nullptr;
    JnObj* m_pBaseCalled = nullptr;
    JnObj* m_pOperationObject = nullptr;
    JnContainer<JnADBind> m_bindings;
    int m_fChanged = 0;
    int m_fShowInherited = 0;
    RyString m_strCaption;
    RyString m_strDetails;
    FncParamBoxHandler m_handler;
    std::unique_ptr<hBox<JnADBind>> m_pGrid;
    ListBox* m_pList;
    std::unique_ptr<JnADWinVarBox> m_pVarBox;
    std::unique_ptr<CheckBox> m_pOverride;
    std::unique_ptr<PushButton> m_pOK;
    std::unique_ptr<Menu> m_pPopUp;
};

// What the editor's dialog hook runs for a call or an instruction: the dialog on the block,
// shown even without parameters when fShowAlways is set; 1 when OK changed the block.
int fADRunProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pBlock, int fShowAlways);
