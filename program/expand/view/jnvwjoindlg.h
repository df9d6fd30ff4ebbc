// The view's join details dialog: each join relation of the view with its join type and the
// set that restricts it, written on the view's join triple of the relation.
#pragma once

#include "platform/ryutil/jnlinkedlist.h"
#include "repository/view/jndisplay.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include <string>

class JnEntVw;
class JnObj;

// Runs the dialog over the window; nonzero when the model changed.
int fEditViewJoinDetails(JnEntVw* pView, Window* pParent);

class JnWinVwJoinRel : public JnWinDialog {
public:
    JnWinVwJoinRel(Window* pParent, JnEntVw* pView);
    ~JnWinVwJoinRel() override;

    // Refuses with E-VW-1694 and E-GNL-1061, each row checked; else applies and ends.
    void OKed() override;
    // Writes every changed row; 1 when a join triple of the view's own was touched.
    int fApply();
    JnWinHgrid& Grid() { return m_grid; }

private:
    struct Row {
        JnVwJoinRelDsp* pRow = nullptr;
        std::string strType;
        std::string strOld;
        std::string strSelection;
    };
    void LoadRows();
    int fReadRow(int iRow, Row& row);
    // The Set a tidied name denotes (the user may choose among several); null for none.
    JnObj* pobjResolveSet(const std::string& strName);

    JnWinHgrid m_grid;
    JnLinkedListHead<JnVwJoinRelDsp> m_rows;
    JnEntVw* m_pView;
};
