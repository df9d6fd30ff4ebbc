// What the group model windows' tests read and choose in their grids.
#pragma once

#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/ryutil/rytext.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <string>
#include <vector>

// The rows of the group model window's grid as "<mode>|<path>".
inline std::vector<std::string> GroupModelRows(JnWinGrpMdlWin& win)
{
    std::vector<std::string> rows;
    unsigned char record[kJnGridMaxRecord];
    for (int i = 0; i < win.Grid().GetCount(); ++i) {
        if (!win.Grid().GetRecord(record, i)) continue;
        std::string strMode(reinterpret_cast<const char*>(record) + 4);
        std::string strPath(reinterpret_cast<const char*>(record) + 4 + strMode.size() + 1);
        rows.push_back(TrimBlanks(strMode) + "|" + TrimBlanks(strPath));
    }
    return rows;
}

// Selects rows of a grid, as the user does.
inline void SelectGridRows(JnWinHgrid& grid, const std::vector<int>& rows)
{
    QTableView* pView = grid.Grid()->View();
    if (!pView) return;
    pView->selectionModel()->clearSelection();
    for (int iRow : rows)
        pView->selectionModel()->select(pView->model()->index(iRow, 1),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
