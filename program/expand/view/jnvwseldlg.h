// The view's relation and virtual selection dialogs: a row per relation (per virtual
// attribute) of the view's entity with an Include check box; keep triples for a view that
// contains "Selected", drop triples for the others.
#pragma once

#include "platform/ryutil/jnlinkedlist.h"
#include "repository/view/jndisplay.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

class JnEntVw;
class JnQryTrp;
template <class T> class JnContainer;

// Run the dialog over the window; nonzero when the model changed.
int fEditViewRelationSelection(JnEntVw* pView, Window* pParent);
int fEditViewVirtualSelection(JnEntVw* pView, Window* pParent);

// What the two dialogs share: the grid of layout "G_ATRVRT", the rows, the check of OK
// against what the view inherits, and the apply of the difference.
class JnWinVwSelection : public JnWinDialog {
public:
    ~JnWinVwSelection() override;

    void OKed() override;
    // Writes the difference; 1 when a removal or a write succeeded.
    int fApply();
    JnWinHgrid& Grid() { return m_grid; }
    const JnLinkedListHead<JnEntAtrDsp>& rkGetRows() const { return m_rows; }

protected:
    JnWinVwSelection(Window* pParent, JnEntVw* pView, int iTemplate);
    // Fills the grid; called by the dialogs' constructors before they run.
    void LoadRows();
    void AddRow(JnEntAtrDsp* pRow, int fIncluded);
    // The view's selection, as the dialog's rows stand for it.
    virtual void GatherRows() = 0;
    virtual int fIsOmitted(JnEntAtrDsp* pRow) = 0;
    virtual JnQryTrp* pkIncludeTriple(JnEntAtrDsp* pRow) = 0;
    virtual JnQryTrp* pkOmitTriple(JnEntAtrDsp* pRow) = 0;
    // Reports that the row cannot be omitted (kept) or included (dropped) by inheritance.
    virtual void ReportInherited(JnEntAtrDsp* pRow, int fSelected) = 0;
    // Writes the keep or drop triple of the row; 1 when it was written whole.
    virtual int fWrite(JnEntAtrDsp* pRow, int fKeep) = 0;
    int fIsSelectedView() const;

    JnEntVw* m_pView;

private:
    int fIsChecked(int iRow, JnEntAtrDsp*& rpRow);

    JnWinHgrid m_grid;
    JnLinkedListHead<JnEntAtrDsp> m_rows;
};

class JnWinVwRel : public JnWinVwSelection {
public:
    JnWinVwRel(Window* pParent, JnEntVw* pView);

private:
    void GatherRows() override;
    int fIsOmitted(JnEntAtrDsp* pRow) override;
    JnQryTrp* pkIncludeTriple(JnEntAtrDsp* pRow) override;
    JnQryTrp* pkOmitTriple(JnEntAtrDsp* pRow) override;
    void ReportInherited(JnEntAtrDsp* pRow, int fSelected) override;
    int fWrite(JnEntAtrDsp* pRow, int fKeep) override;
};

class JnWinVwVrt : public JnWinVwSelection {
public:
    JnWinVwVrt(Window* pParent, JnEntVw* pView);

private:
    void GatherRows() override;
    int fIsOmitted(JnEntAtrDsp* pRow) override;
    JnQryTrp* pkIncludeTriple(JnEntAtrDsp* pRow) override;
    JnQryTrp* pkOmitTriple(JnEntAtrDsp* pRow) override;
    void ReportInherited(JnEntAtrDsp* pRow, int fSelected) override;
    int fWrite(JnEntAtrDsp* pRow, int fKeep) override;
};
