// Box entries and their masks.
#include "winbase/controls/jnboxentry.h"

#include "platform/ryutil/ryassert.h"

namespace {
const char* const kSource = "Src\\Controls\\Boxentry";
} // namespace

JnBoxEntry::~JnBoxEntry() { Flush(); }

void JnBoxEntry::SetAttr(int, int fSelected, Brush*&, LONG& lTextColor)
{
    lTextColor = static_cast<LONG>(GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}

void JnBoxEntry::LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow)
{
    iColumn = 1;
    iRow = fSelected ? 3 : iVariant ? 2 : 1;
}

void JnBoxEntry::AddChild(JnBoxEntry* pChild)
{
    RY_ASSERT_AT(pChild, 55, return);
    // Takes a child without looking at a parent it may already have. The depth is computed once
    // from this entry's indent: under an entry of indent 2 the child gets 3. The child's own
    // descendants are not renumbered, so a tree has to be built from the top down.
    pChild->m_pParent = this;
    pChild->m_iIndent = m_iIndent + 1;
    m_children.AddToTail(pChild);
}

void JnBoxEntry::Remove(JnBoxEntry* pChild)
{
    RY_ASSERT_AT(pChild, 29, return);
    m_children.Remove(pChild);
    FindProps();
}

// Each deleted child runs its own destructor, which flushes in turn, so the whole subtree below
// this entry goes.
void JnBoxEntry::Flush() { m_children.FlushData(); }

int JnBoxEntry::fIsLast()
{
    RY_ASSERT_AT(m_pParent, 71, return 0);
    return m_pParent->m_children.PeekTail() == this;
}

int JnBoxEntry::fSetName(const char* pszName)
{
    m_strName = pszName ? pszName : "";
    return 1;
}

JnBoxEntryMask::~JnBoxEntryMask() { m_children.FlushData(); }

void JnBoxEntryMask::AddChild(JnBoxEntryMask* pChild)
{
    RY_ASSERT_AT(pChild, 131, return);
    pChild->m_iLevel = m_iLevel + 1;
    m_children.AddToTail(pChild);
}
