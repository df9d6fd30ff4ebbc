/*
 * Supplies the flat entries, their order and their icon drawing for a tree box shown in a dialog.
 * An entry clears its expand flag again before the base class is asked for its colours. The box
 * draws the icon named by the entry's id and hands help requests to the owner dialog.
 */
#include "winbase/dialogs/jnlistdlgbox.h"

#include "platform/rygui/rydialog.h"
#include "platform/rygui/rydraw.h"
#include "resources/ids/ui/images.h"
#include "winbase/dialogs/jnwindialog.h"

#include <QIcon>
#include <QPainter>

JnListDlgEntry::JnListDlgEntry(const char* pszText, int iIconId)
    : JnBoxEntry(pszText), m_strText(pszText ? pszText : ""), m_iIconId(iIconId)
{
}

void JnListDlgEntry::FindProps() { SetCanExpand(0); }

void JnListDlgEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    FindProps();
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
}

void JnListDlgEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    iRow = 36;
    // Each test adds 0 or 1 whatever non-zero value it returns, so the column stays between 4 and
    // 6.
    iColumn = 4 + (fGetCanExpand() ? 1 : 0) + (fCanCollapse() ? 1 : 0);
}

int JnListDlgEntry::iCompare(void* pA, void* pB)
{
    // The casts are unchecked: both arguments must point to JnListDlgEntry objects.
    return static_cast<JnListDlgEntry*>(pA)->m_strText.CompareNoCase(
        static_cast<JnListDlgEntry*>(pB)->m_strText.c_str());
}

JnListDlgBox::JnListDlgBox(Window* pOwner, ListBox* pListBox)
    : JnWinTreeBox(kJnTreeLoadByDialogToo, pOwner, pListBox, kBmpBrowserIcons, 0, 1)
{
}

void JnListDlgBox::DrawIcon(HDC hDC, int, JnBoxEntry* pEntry, RECT& rc)
{
    if (!pEntry->fGetNeedIcon()) return;
    if (auto* pListEntry = dynamic_cast<JnListDlgEntry*>(pEntry)) {
        const Icon icon{ResID(pListEntry->iGetIconId())};
        if (!icon.isNull()) hDC->Painter().drawPixmap(rc.left, rc.top + 2, icon.ToQt().pixmap(kIconSize, kIconSize));
    }
    // The text starts 9 + 32 = 41 pixels further right even when no icon could be loaded, so the
    // names stay aligned.
    rc.left += 9 + kIconSize;
}

void JnListDlgBox::HelpRequest(HelpRequestEvt&)
{
    if (auto* pDialog = dynamic_cast<JnWinDialog*>(rkData().pOwner)) pDialog->Help();
}
