// The comments of group model updates: the dialog that asks for an update's comment, the
// comment file's line it becomes, and the update history, a table of the readable update
// log that opens the log in the desktop's program for it.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnGrpMdl;
class QTableWidget;
class jnwdGroupModelUpdateListDialog;

// The comment as the comment file keeps it: on one line, each line break a blank.
std::string JnOneLineComment(const std::string& strComment);
// Appends the comment line of the model's last change to its comment file; 1 on success.
int fJnAppendUpdateComment(JnGrpMdl& mdl, const std::string& strComment);

// Asks for the comment of an update; the caller reads it when the dialog ended with OK.
class jnwdGroupModelUpdateCommentDialog : public JnWinDialog {
public:
    // The longest comment is the model's comment setting, 2048 without a model.
    jnwdGroupModelUpdateCommentDialog(Window* pParent, JnGrpMdl* pMdl);

    // The comment typed, as OK found it.
    const std::string& strGetComment() const { return m_strComment; }
    int iGetLimit() const { return m_iLimit; }

    void OKed() override;

private:
    MultiLineEdit m_edit;
    int m_iLimit;
    std::string m_strComment;
};

// The table of the update history: the list view of the history dialog, which keeps it.
class lvcGroupModelUpdateList : public Control {
public:
    static constexpr int kColumns = 7;
    explicit lvcGroupModelUpdateList(jnwdGroupModelUpdateListDialog* pDialog);

    QTableWidget* Table() const;
    jnwdGroupModelUpdateListDialog* Dialog() const { return m_pDialog; }

private:
    jnwdGroupModelUpdateListDialog* m_pDialog;
};

// The update history: the readable update log named in the profile, one row a line.
class jnwdGroupModelUpdateListDialog : public JnWinDialog {
public:
    // Fills the list and runs modally; the caption names the model when one is given.
    jnwdGroupModelUpdateListDialog(Window* pParent, JnGrpMdl* pMdl);
    ~jnwdGroupModelUpdateListDialog() override;

    // One row of the list: its number from the filling and its cells.
    struct Row {
        int n = 0;
        std::string astrCells[lvcGroupModelUpdateList::kColumns];
    };
    // The rows of a log file in the list's order; none when it cannot be read.
    static std::vector<Row> ReadLog(const char* pszPath);
    // The rows as the list shows them now.
    std::vector<Row> Rows() const;

    // Re-sorts by the rows' numbers, whichever column was clicked, and flips the direction.
    void HeaderClick(int iColumn);
    void Pressed(int iControlId) override;
    // The direction of the next header click, shared by every history dialog: descending
    // when set.
    static int& SortDescending();

private:
    void Fill();
    void ShowRows(const std::vector<Row>& rows);

    lvcGroupModelUpdateList m_list;
};
