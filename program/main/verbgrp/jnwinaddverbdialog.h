// The verbs of a verb group: every verb of the metadata on the left, the chosen ones on the
// right, both as trees under the verbs' source types, each verb with the verbs its
// continuation groups lead to (its branch). Add and Remove move verbs with their whole
// branch; "Copy from Verb Group" takes another group's verbs. OK stores the chosen verbs.
#pragma once

#include "winbase/controls/jnitembox.h"
#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class JnObjType;
class JnVerb;
class JnVerbGroup;
class JnWinAddVerbDialog;
class JnWinConfigWin;

// "<source type>\t-\t<target type>\t<alias name>": a verb's line in the diagram type dialogs.
std::string VerbLineName(JnVerb* pVerb, int iFlag = 0);
// Two verbs by their lines, without regard to case.
int AlphaSortVerbLine(JnVerb* p1, JnVerb* p2);

// One of the dialog's trees; the left one loads, draws and answers keys showing every verb.
class JnVerbBox : public JnWinTreeBox {
public:
    JnVerbBox(JnWinAddVerbDialog* pDialog, ListBox* pList, int iControlId);
    void Draw(JnBoxEntry* pEntry) override;
    void KeyDown(KeyEvt& evt) override;
    int iGetControlId() const { return m_iControlId; }

private:
    JnWinAddVerbDialog* m_pDialog;
    int m_iControlId;
};

// A line of a tree: a source type, or a verb.
class JnVerbEntry : public JnBoxEntry {
public:
    JnVerbEntry(JnWinAddVerbDialog* pDialog, int fLibrary, JnObjType* pType, JnVerb* pVerb);
    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

    JnObjType* pkGetType() const { return m_pType; }
    JnVerb* pkGetVerb() const { return m_pVerb; }

private:
    JnWinAddVerbDialog* m_pDialog;
    int m_fLibrary;
    JnObjType* m_pType;
    JnVerb* m_pVerb;
};

// A line's indent, type and verb, to expand the same lines again after a reload.
class JnVerbEntryMask : public JnBoxEntryMask {
public:
    explicit JnVerbEntryMask(JnVerbEntry* pEntry);
    int fMatch(JnBoxEntry* pEntry) override;

private:
    JnObjType* m_pType;
    JnVerb* m_pVerb;
};

class JnWinAddVerbDialog : public JnWinDialogLstBox {
public:
    // Runs the dialog at once; the window is the verb groups window of the group's model.
    JnWinAddVerbDialog(JnWinConfigWin* pWin, JnVerbGroup* pGroup);
    ~JnWinAddVerbDialog() override;

    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void OKed() override;

    // What the trees show: every verb while the flag is set, else the chosen ones.
    int& ShowAll() { return m_fShowAll; }
    int fShown(JnVerb* pVerb) const;
    // Whether the type's or the verb's node lists a shown verb.
    int fCanExpand(JnObjType* pType, JnVerb* pVerb) const;
    const std::vector<JnVerb*>& rkGetChosen() const { return m_chosen; }
    JnVerbBox& Left() { return *m_pLeft; }
    JnVerbBox& Right() { return *m_pRight; }

private:
    void Register(JnVerb* pVerb);
    // Moves the verbs of the source tree's selected lines, with their branches; beeps when
    // nothing changes.
    void Move(int fRemove);
    void CopyFrom(JnVerbGroup* pGroup);
    void ReloadRight();
    const std::vector<JnVerb*>* pkNode(JnObjType* pType, JnVerb* pVerb) const;

    JnWinConfigWin* m_pWin;
    JnVerbGroup* m_pGroup;
    int m_fLibrary = 0;
    int m_fShowAll = 0;
    int m_fLoading = 0;
    // The tree map: a type's verbs, and a verb's branch.
    std::unordered_map<JnObjType*, std::vector<JnVerb*>> m_types;
    std::unordered_map<JnVerb*, std::vector<JnVerb*>> m_verbs;
    std::vector<JnVerb*> m_chosen;
    std::unordered_set<JnVerb*> m_chosenSet;
    FixedText m_name;
    ItemBox<ComboBox, JnVerbGroup> m_copyFrom;
    std::unique_ptr<ListBox> m_pLeftList;
    std::unique_ptr<ListBox> m_pRightList;
    std::unique_ptr<JnVerbBox> m_pLeft;
    std::unique_ptr<JnVerbBox> m_pRight;
};
