// The view's order-by dialogs: which attributes (or whole relations) order the view, with
// each key's sequence number and collation.
#pragma once

#include "platform/ryutil/jnlinkedlist.h"
#include "repository/view/jndisplay.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include <string>

class JnEntRel;
class JnEntVw;
class JnObj;
class JnObjType;
class JnQryObj;
class JnQryTrp;
class JnVerb;
template <class T> class JnContainer;

// Run the dialogs over the window; nonzero when the model changed.
int fEditViewOrderByField(JnEntVw* pView, Window* pParent);
int fEditViewOrderByRelation(JnEntVw* pView, Window* pParent);

// The row text of both dialogs: the entity attribute columns, the key byte, the key's
// sequence and its collation as shown.
const char* pszGetViewKeyRowText(JnVwAtrDsp* pRow);

class JnWinVwKeyBase : public JnWinDialog {
public:
    ~JnWinVwKeyBase() override;

    JnWinHgrid& Grid() { return m_grid; }

    // A row as the grid holds it now.
    struct Row {
        JnVwAtrDsp* pRow = nullptr;
        int fChecked = 0;
        std::string strSequence;
        std::string strCollation;
    };
    int fReadRow(int iRow, Row& row);
    // The collation a key of the relation has when none is written.
    const char* pszDefaultCollation(JnEntRel* pRel);
    // Refuses while a row undoes what the view inherits (every such row reported); else
    // applies and ends.
    void OKed() override;
    // Reports the row when its check undoes an inherited key or drop; 1 then.
    virtual int fRefusedByInheritance(const Row& row) = 0;
    // Writes the key membership, then the order of every row whose order changed; with
    // anything written the window is to be rebuilt. Ends the dialog.
    void ApplyAndEnd();
    virtual int fApplyKeys() = 0;
    int fApplyOrder();
    virtual int fSetKeyOrder(const Row& row) = 0;

protected:
    JnWinVwKeyBase(Window* pParent, JnEntVw* pView, int iTemplate, int fRelations);
    // The candidate relations: the primary key's in its order for a "Primary" view, else all
    // by rank.
    void CandidateRelations(JnContainer<JnEntRel>& out);
    void AddRow(JnVwAtrDsp* pRow);
    int fIsSelectedOrdering() const;
    // Writes a sequence number or a collation on the key triple; nothing for an empty value.
    int fWriteValue(JnObj* pKey, JnVerb* pVerb, JnObjType* pType, const std::string& strValue);
    // Sequence and collation of an own key triple: the changed ones replaced.
    int fChangeOrder(JnQryTrp* pKey, JnVerb* pSequenceVerb, JnVerb* pCollationVerb, const Row& row,
                     const char* pszOldSequence, const char* pszOldCollation, int fSameSequence, int fSameCollation,
                     const char* pszDefault);
    // The row's sequence or collation differs from the key's as shown.
    int fOrderChanged(const Row& row);

    JnEntVw* m_pView;
    JnLinkedListHead<JnVwAtrDsp> m_rows;

private:
    JnWinHgrid m_grid;
};

class JnWinVwKey : public JnWinVwKeyBase {
public:
    JnWinVwKey(Window* pParent, JnEntVw* pView);
    // E-VW-1134 for an unchecked inherited key, E-VW-1790 for a checked inherited drop.
    int fRefusedByInheritance(const Row& row) override;
    int fApplyKeys() override;
    int fSetKeyOrder(const Row& row) override;

private:
    void LoadRows();
    // The order-by relation triple of the attribute's relation; null when none.
    JnQryTrp* pkRelationKey(JnEntAtr* pAtr);
    // The relation key's drop of the attribute; null when none.
    JnQryTrp* pkFindDrop(JnQryTrp* pRelKey, JnEntAtr* pAtr);
};

class JnWinVwKeyRel : public JnWinVwKeyBase {
public:
    JnWinVwKeyRel(Window* pParent, JnEntVw* pView);
    int fRefusedByInheritance(const Row& row) override;
    int fApplyKeys() override;
    int fSetKeyOrder(const Row& row) override;

private:
    void LoadRows();
};
