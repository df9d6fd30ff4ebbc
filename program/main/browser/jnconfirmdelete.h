// The application's answer before the model deletes objects: the first question with its
// "Ripple Delete" choice, the model's deletion checks that gather everything that goes with
// the objects, and the confirmation dialog that lists what was gathered as a tree by scope.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"
#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class JnObj;
class JnWinObjDialog;

// Whether the objects may be deleted; with a window the user is asked first and last.
int JnCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pWindow);
// The first question; whether OK was pressed, and the ripple choice.
int AskRippleDelete(Window* pWindow, JnContainer<JnObj>* pObjects, int& rfRipple);
// The confirmation of the gathered list; 0 for an empty list.
int fConfirmDeleteList(Window* pWindow, JnContainer<JnObj>& gathered);

class JnRippleDelete : public JnWinDialogLstBox {
public:
    // Shows the question modally.
    JnRippleDelete(Window* pParent, const char* pszText);
    void OKed() override;
    int fGetRipple() const { return m_fRipple; }
    int fGetOK() const { return m_fOK; }

private:
    CheckBox m_ripple;
    FixedText m_text;
    int m_fRipple = 0;
    int m_fOK = 0;
};

class JnWinObjTreeBox : public JnWinTreeBox {
public:
    JnWinObjTreeBox(Window* pOwner, ListBox* pList);
};

class JnObjEntry : public JnBoxEntry {
public:
    JnObjEntry(JnWinObjDialog* pDialog, JnObj* pObj, int fTopLevel);
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnObj* pkGetObject() const { return m_pObj; }
    int fIsTopLevel() const { return m_fTopLevel; }

private:
    void MakeName();

    JnWinObjDialog* m_pDialog;
    JnObj* m_pObj;
    int m_fTopLevel;
    BYTE m_fNamePending = 1;
};

// The order of the confirmation tree.
int CompareObjEntries(void* pA, void* pB);

class JnWinObjDialog : public JnWinDialogLstBox {
public:
    // More than 2500 entries ask Yes or No instead of showing the tree.
    static constexpr int kMaxShown = 2500;

    // Prepares and shows the dialog modally; the result is read afterwards.
    JnWinObjDialog(Window* pParent, JnContainer<JnObj>& objects);
    ~JnWinObjDialog() override;

    int iGetResult() const { return m_iResult; }
    JnWinObjTreeBox& rkGetBox() { return *m_pTree; }
    const std::string& rkGetText() const { return m_strText; }
    // Whether a shown object stands directly below the object.
    int fHasScopedObjects(JnObj* pObj);
    // The nearest ancestor of a shown object that is listed; null when none.
    JnObj* pkListedAncestor(JnObj* pObj);

    void OKed() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int iUnused, RyCancelDialogCtrl* pCancel) override;

private:
    void SplitTopLevel();

    Window* m_pParent;
    int m_iResult = 0;
    JnContainer<JnObj> m_shown;
    JnContainer<JnObj> m_top;
    // Every listed object, and the shown objects below each one's nearest listed ancestor.
    std::unordered_set<JnObj*> m_listed;
    std::unordered_map<JnObj*, std::vector<JnObj*>> m_below;
    std::unique_ptr<ListBox> m_pList;
    std::unique_ptr<JnWinObjTreeBox> m_pTree;
    FixedText m_text;
    std::string m_strText;
};
