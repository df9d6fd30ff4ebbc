// The page list of the option sheets: a tree box of flat entries, each a name and an icon
// of the resource library drawn at the system's icon size.
#pragma once

#include "platform/ryutil/rystring.h"
#include "winbase/controls/jnwintreebox.h"

class JnListDlgEntry : public JnBoxEntry {
public:
    JnListDlgEntry(const char* pszText, int iIconId);
    const RyString& rkGetText() const { return m_strText; }
    int iGetIconId() const { return m_iIconId; }

    // Never expandable.
    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    // Row 36, column 4, one more when it can expand and one more with children.
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;

    // By text, case ignored: the order of the sheets' page lists.
    static int iCompare(void* pA, void* pB);

private:
    RyString m_strText;
    int m_iIconId;
};

class JnListDlgBox : public JnWinTreeBox {
public:
    // Loaded by the owner dialog, over its list box.
    JnListDlgBox(Window* pOwner, ListBox* pListBox);

    // The entry's own icon from the resource library; the strip's cell without one.
    void DrawIcon(HDC hDC, int fSelected, JnBoxEntry* pEntry, RECT& rc) override;
    int fTemp() override { return 1; }
    void HelpRequest(HelpRequestEvt& evt) override;

    static constexpr int kIconSize = 32;
};
