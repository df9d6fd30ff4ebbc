// The items of the workbench's lists and trees: a named node that knows its parent, its
// children and its depth, and how it is drawn; and the light copy of a tree's expansion
// that restores it after a reload.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnlinkedlist.h"
#include "platform/ryutil/rypool.h"
#include "platform/rygui/rydraw.h"

#include <string>

class JnWinTreeBox;
class JnBoxEntryMask;

class JnBoxEntry : public JnLinkedList<JnBoxEntry>, public JnClassCount {
public:
    JnBoxEntry(const JnBoxEntry&) = delete;
    JnBoxEntry& operator=(const JnBoxEntry&) = delete;
    // Deletes the children.
    virtual ~JnBoxEntry();

    // ---- the entry's own operations, in slot order ----
    // A browser entry answers 1 and gets DrawStatusIcon calls.
    virtual int fIsBrowserEntry() { return 0; }
    // Draws an overlay over the icon just drawn in the rectangle.
    virtual void DrawStatusIcon(HDC, JnWinTreeBox*, RECT&, HDC) {}
    // Fetches the entry's properties before it is expanded, drawn or detached.
    virtual void FindProps() {}
    // The colours of the item: the window text colour, or the highlight text colour when
    // selected; the brush stays.
    virtual void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor);
    // The cell of the box's icon strip, both counted from 1: column 1; row 3 selected, else
    // 2 for a non-zero variant, else 1.
    virtual void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow);
    // A new mask of this entry for restoring expansion; none by default.
    virtual JnBoxEntryMask* pkNewBoxEntryMask() { return nullptr; }

    // The child's parent becomes this entry and its indent one deeper; appended.
    void AddChild(JnBoxEntry* pChild);
    // Out of the children, not deleted; then this entry's FindProps.
    void Remove(JnBoxEntry* pChild);
    // Deletes every child.
    void Flush();
    // Whether the entry is its parent's last child; 0 without a parent.
    int fIsLast();
    int& iIndent() { return m_iIndent; }
    JnBoxEntry*& pkGetParent() { return m_pParent; }
    JnContainer<JnBoxEntry>& rkGetNextLevel() { return m_children; }

    int fSetName(const char* pszName);
    const char* pszGetName() const { return m_strName.c_str(); }
    int iGetLength() const { return static_cast<int>(m_strName.size()); }
    void SetCanExpand(int fCanExpand) { m_fCanExpand = fCanExpand ? 1 : 0; }
    int fGetCanExpand() const { return m_fCanExpand; }
    void SetNeedIcon(int fNeedIcon) { m_fNeedIcon = fNeedIcon ? 1 : 0; }
    int fGetNeedIcon() const { return m_fNeedIcon; }
    int fCanCollapse() const { return m_children.iGetLength() > 0; }
    // An icon of its own (not owned); null takes the icon from the box's strip.
    void SetObjBitmap(HBITMAP hBitmap) { m_hObjBitmap = hBitmap; }
    HBITMAP GetObjBitmap() const { return m_hObjBitmap; }

protected:
    JnBoxEntry() = default;
    explicit JnBoxEntry(const char* pszName) : m_strName(pszName ? pszName : "") {}

private:
    std::string m_strName;
    BYTE m_fCanExpand = 0;
    int m_iIndent = 0;
    JnBoxEntry* m_pParent = nullptr;
    JnContainer<JnBoxEntry> m_children;
    HBITMAP m_hObjBitmap = nullptr;
    BYTE m_fNeedIcon = 1;
};

// The mask of one entry: whether it could expand, its depth, and the masks of its shown
// children.
class JnBoxEntryMask {
public:
    JnBoxEntryMask(const JnBoxEntryMask&) = delete;
    JnBoxEntryMask& operator=(const JnBoxEntryMask&) = delete;
    // Deletes the child masks.
    virtual ~JnBoxEntryMask();
    // Whether the mask describes the entry; 0 by default.
    virtual int fMatch(JnBoxEntry*) { return 0; }

    // One level deeper, appended.
    void AddChild(JnBoxEntryMask* pChild);
    void SetCanExpand(int fCanExpand) { m_fCanExpand = fCanExpand ? 1 : 0; }
    int fGetCanExpand() const { return m_fCanExpand; }
    int fCanCollapse() const { return m_children.iGetLength() > 0; }
    int& iIndent() { return m_iLevel; }
    JnContainer<JnBoxEntryMask>& rkGetNextLevel() { return m_children; }

protected:
    JnBoxEntryMask() = default;

private:
    BYTE m_fCanExpand = 0;
    int m_iLevel = 0;
    JnContainer<JnBoxEntryMask> m_children;
};
