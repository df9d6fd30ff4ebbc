// The Block Information dialog and its rows.
#include "actiondiagram/actdiag/jnwinblockinfo.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/block/jnadgendata.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/adinfo.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/metadata.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/actiondiagram.h"
#include "winbase/controls/rygridcontrol.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/ryresource.h"

#include <QFontMetrics>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kGridId = 10;
// The longest statement text shown.
constexpr int kTextChars = 32753;
// The widths of the property, value and comment columns.
constexpr int kColumnWidths[] = {131, 159, 145};

// Both an absent record, which callers pass as -1, and a level that NameLevel has no name for come
// out as the same unknown-record text, so a row never gets a null string.
std::string strLevel(LONG surLevel)
{
    if (surLevel == -1) return RyResText(kTxtUnknownRecord);
    const char* psz = NameLevel(surLevel);
    return psz ? psz : RyResText(kTxtUnknownRecord);
}
} // namespace

// Builds six pairs in a fixed order, or none at all for a null block. It touches no window, so the
// rows can be had without opening the dialog.
std::vector<std::pair<std::string, std::string>> JnWinBlockInfoDialog::Rows(JnADBlock* pBlock)
{
    std::vector<std::pair<std::string, std::string>> rows;
    if (!pBlock) return rows;
    char szName[JnObj::kNameBufLen] = "";
    // The function that owns the statement: for an inherited one, the ancestor it comes from.
    JnObj* pFunction = pBlock->rkParentFunc();
    if (!pFunction) pFunction = pBlock->rpobjFunction();
    if (pFunction) pFunction->pszGetFullName(szName);
    rows.emplace_back(RyResText(kTxtSourceHeading), szName);
    // The buffer is one byte longer than the length passed on and starts zeroed, so text that
    // fills all 32753 characters still ends in a null.
    std::vector<char> text(kTextChars + 1, '\0');
    pBlock->pszGetStatementText(text.data(), kTextChars);
    rows.emplace_back(RyResText(kTxtTextCaption), text.data());
    JnADLevelDataList* pRecords = pBlock->pkGetGenDataList();
    rows.emplace_back(RyResText(kTxtADCreationLevel), strLevel(pRecords ? pRecords->lGetLowestLevel() : -1));
    // The date of the record in effect: an override's when one stands in for the block.
    JnADBlock* pOverride = pBlock->pkGetOverride(0);
    // An override replaces the block entirely here: if it has no current record, the date stays
    // empty instead of falling back to the block's own.
    JnADGenBlockData* pEffective = pOverride ? pOverride->pkGetCurrentRecord() : pBlock->pkGetCurrentRecord();
    const int32_t tChange = pEffective ? pEffective->rtChange() : 0;
    const std::string strDate = tChange > 0 ? RyCTime(tChange).GetLongDate() : "";
    rows.emplace_back(RyResText(kTxtADDateLastModified), strDate);
    // The level is read from the block's own record even when an override supplied the date above,
    // so the two rows can describe different records.
    JnADGenBlockData* pCurrent = pBlock->pkGetCurrentRecord();
    rows.emplace_back(RyResText(kTxtADModificationLevel), strLevel(pCurrent ? pCurrent->rsurLevel() : -1));
    rows.emplace_back(RyResText(kTxtReadOnlyTag), RyResText(pBlock->fIsInherited() ? kTxtComYes : kTxtComNo));
    return rows;
}

JnWinBlockInfoDialog::JnWinBlockInfoDialog(Window* pParent, JnADBlock* pBlock)
    : JnWinDialog(pParent, kDlgADBlockInfo), m_grid(this, "G_INFO", kGridId, 0, false)
{
    const std::vector<std::pair<std::string, std::string>> rows = Rows(pBlock);
    for (const auto& [strLabel, strValue] : rows) {
        char szRow[1072];
        // Tabs part the three columns. The label is padded or cut to 32 characters and the value
        // to 127, so a row takes at most 161 characters plus the null and fits szRow.
        std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-127.127s\t%s", strLabel.c_str(), strValue.c_str(), "");
        m_grid.Add(nullptr, szRow, 1);
    }
    // The message counts columns from 1: i = 0 sets column 1 to 131.
    for (int i = 0; i < 3; ++i) m_grid.Message(GM_SETWIDTH, static_cast<WPARAM>(i + 1), kColumnWidths[i]);
    m_grid.Update();
    // A value wider than its column widens it: the comments stay empty.
    if (QTableView* pView = m_grid.Grid() ? m_grid.Grid()->View() : nullptr) {
        const QFontMetrics metrics(pView->font());
        int iWidth = kColumnWidths[1];
        // A value measuring 200 gives 212 with the margin and widens the column; one measuring 100
        // gives 112 and leaves it at 159.
        for (const auto& row : rows) iWidth = std::max(iWidth, metrics.horizontalAdvance(RyQString(row.second)) + 12);
        m_grid.Message(GM_SETWIDTH, 2, iWidth);
    }
    m_grid.FitColumns();
    m_grid.Show();
    Show();
}
