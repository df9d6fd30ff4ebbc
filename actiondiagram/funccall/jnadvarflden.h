// The field and variable selection dialog of the call parameter dialog: a lazily loaded tree
// of the calling function's variables, their fields and values, and the COM members reached
// through reference fields. In variable mode whole variables are chosen (several at once); in
// field mode one value for a parameter, limited to what the parameter's type can take.
#pragma once

#include "actiondiagram/parse/jnadtoken.h"

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <vector>

class JnADBaseBlock;
class JnADBind;
class JnADQueryHierarchy;
class JnObj;
class RyQueryStoreClient;
class RyVariable;

enum : int {
    kADFieldDialogVariables = 1,
    kADFieldDialogFields = 2,
};

// The setting that bounds the walk through reference fields, and its default.
inline constexpr const char* kADComRecursionSetting = "COM Object Search Recursion Level";
inline constexpr int kADComRecursionDefault = 2;

class JnADVarFldEntry : public JnBoxEntry {
public:
    JnADVarFldEntry() = default;

    // Takes the token (owned); names the entry and decides whether it may be chosen. The
    // expand mark is the dialog's (a probe of the branch).
    void Set(JnADToken* pToken, int iMode, JnADQueryHierarchy* pFilter, int fTopLevel, JnObj* pAttribute);

    JnADToken* pkGetToken() const { return m_pToken.get(); }
    int fIsSelectable() const { return m_fSelectable; }
    int fIsTopLevel() const { return m_fTopLevel; }
    int& rfReferenceLevel() { return m_fReferenceLevel; }
    JnObj* pobjGetAttribute() const { return m_pAttribute; }
    int iGetMode() const { return m_iMode; }
    JnADQueryHierarchy* pkGetFilter() const { return m_pFilter; }
    // The token names a variable and no object: a whole variable.
    int fIsWholeVariable() const { return m_pToken && m_pToken->fHasVariable() && !m_pToken->pobjGetObject(); }

    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;

private:
    int fFieldSelectable(JnObj* pObject);

    int m_iMode = kADFieldDialogVariables;
    int m_fReferenceLevel = 0;
    int m_fSelectable = 0;
    std::unique_ptr<JnADToken> m_pToken;
    JnADQueryHierarchy* m_pFilter = nullptr;
    JnObj* m_pAttribute = nullptr;
    int m_fTopLevel = 0;
};

// The tree box of the dialog's list: the dialog loads its levels.
class JnWinVarFldTreeBox : public JnWinTreeBox {
public:
    JnWinVarFldTreeBox(Window* pOwner, ListBox* pList);
    using JnWinControlWindow::pkEntryAt;
};

class JnADWinFieldDialog : public JnWinDialogLstBox {
public:
    // Builds the dialog of the mode (1 "Select Variable", 2 "Select Field"), the filter of
    // the binding's parameter field (field mode) and the tree; Run shows it modally.
    JnADWinFieldDialog(int iMode, Window* pParent, JnObj* pFunction, JnADBind* pBind, JnADBaseBlock* pBlock);
    ~JnADWinFieldDialog() override;
    // 1 when the user chose something and the dialog closed with OK.
    int Run();

    // Field mode: the chosen entry's token, and the attribute it carries.
    JnADToken* pkGetChosenToken() const;
    JnObj* pobjGetChosenAttribute() const;
    // Variable mode: the chosen whole variables.
    std::vector<RyVariable*> ChosenVariables() const;
    const JnContainer<JnADVarFldEntry>& rkGetChosen() const { return m_chosen; }

    JnWinVarFldTreeBox& rkGetBox() { return *m_pBox; }
    ListBox& rkGetList() { return *m_pList; }
    int iGetMode() const { return m_iMode; }

    void OKed() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    // The children of the entry; fWholeBranch is 1 for the user's expansion. Answers whether
    // the entry has (or in a probe: would have) children.
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;

private:
    // Sets the entry up and gives it its expand mark.
    void SetEntry(JnADVarFldEntry* pEntry, JnADToken* pToken, int fTopLevel, JnObj* pAttribute);
    // Whether the entry stays: its useless children removed and deleted.
    int fPrune(JnADVarFldEntry* pEntry);
    // Loads the entry's children; not for the user, a probe that stops at the first useful
    // child keeps none (see the dialog's notes in docs).
    int fLoad(JnADVarFldEntry* pEntry, int fUser);
    // A child that stays is kept (or, probing, found), else deleted; 1 when the probe may stop.
    int fOffer(JnADVarFldEntry* pEntry, JnADVarFldEntry* pChild, int fProbe, int& fFound);
    void Own(JnADToken* pToken) const;
    JnADToken* pkNewToken(JnADVarFldEntry* pParent, JnObj* pObject, int fWithKey, int fMember);

    int m_iMode;
    JnObj* m_pFunction;
    JnADBaseBlock* m_pBlock;
    JnADBind* m_pBind;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    std::unique_ptr<JnADQueryHierarchy> m_pFilter;
    JnObj* m_pParameterField = nullptr;
    JnContainer<JnADVarFldEntry> m_chosen;
    ListBox* m_pList;
    std::unique_ptr<JnWinVarFldTreeBox> m_pBox;
};
