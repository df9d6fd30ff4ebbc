// Item boxes: a list control bound to a container of model records beside it, one line per
// record in line order, so that a line maps back to its record by its position; with a
// single selection (combo and list boxes) or several (multiple-selection list boxes).
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"

#include <QWidget>

// What the item boxes share: the records with their flags, the line texts and the nested
// suspension of redrawing while lines are added.
template <class C, class T> class JnItemBoxBase : public C {
public:
    // The line text of a record and its flag.
    using TextFn = const char* (*)(T* pItem, int iFlag);
    // The line text of a record, its flag and the record of the line before (null first).
    using FormatFn = const char* (*)(T* pItem, int iFlag, T* pPrevious);

    JnItemBoxBase(Window* pParent, ResID id) : C(pParent, id) {}
    JnItemBoxBase(const JnItemBoxBase&) = delete;
    JnItemBoxBase& operator=(const JnItemBoxBase&) = delete;
    // The records stay; only the container is emptied.
    ~JnItemBoxBase() override { m_items.FlushElems(); }

    JnContainer<T>& rkGetItems() { return m_items; }
    void SetFormatter(FormatFn pfn) { m_pfnFormat = pfn; }

    // Rebuilds the lines from the container: nonzero when every line was added; the lines
    // before one the control refuses stay. No line is current afterwards.
    int Refill()
    {
        C::Clear();
        Suspend();
        int fAll = 1;
        T* pPrevious = nullptr;
        JnIterator<T> it(m_items);
        while (it.Walk()) {
            T* pItem = it.Data();
            const int iFlag = static_cast<int>(it.Flag());
            int iLine;
            if (!m_fStrings) {
                iLine = C::AddString("");
                if (iLine >= 0) C::SetItemData(iLine, reinterpret_cast<uintptr_t>(pItem));
            } else {
                const char* pszText = m_pfnText     ? m_pfnText(pItem, iFlag)
                                      : m_pfnFormat ? m_pfnFormat(pItem, iFlag, pPrevious)
                                                    : "";
                iLine = C::AddString(pszText ? pszText : "");
            }
            if (iLine < 0) {
                fAll = 0;
                break;
            }
            pPrevious = pItem;
        }
        C::ChangeCurrentIndex(-1);
        Resume();
        return fAll;
    }

    // The record at the position; null past the end or for -1.
    T* GetItem(int iPos)
    {
        if (iPos < 0) return nullptr;
        int i = 0;
        for (T* p : m_items)
            if (i++ == iPos) return p;
        return nullptr;
    }

    // Every line goes and the container is emptied; with fDelete the records are deleted.
    void ClearItems(int fDelete)
    {
        C::Clear();
        if (fDelete)
            m_items.FlushData();
        else
            m_items.FlushElems();
    }

protected:
    void Suspend()
    {
        if (m_iSuspended++ == 0)
            if (QWidget* p = m_fKeepHandle ? C::Handle() : nullptr) p->setUpdatesEnabled(false);
    }
    void Resume()
    {
        if (m_iSuspended > 0 && --m_iSuspended == 0)
            if (QWidget* p = m_fKeepHandle ? C::Handle() : nullptr) p->setUpdatesEnabled(true);
    }

    JnContainer<T> m_items;
    int m_iSuspended = 0;
    FormatFn m_pfnFormat = nullptr;
    TextFn m_pfnText = nullptr;
    int m_fStrings = 1;
    int m_fKeepHandle = 0;
};

// A combo or list box with one current line.
template <class C, class T> class ItemBox : public JnItemBoxBase<C, T> {
    using Base = JnItemBoxBase<C, T>;

public:
    ItemBox(Window* pParent, ResID id) : Base(pParent, id) {}

    // The text function (lines without texts carry their record instead), and whether
    // redrawing is suspended on the control while lines are added.
    void InitBox(typename Base::TextFn pfnText, int fStrings, int fKeepHandle)
    {
        this->m_pfnText = pfnText;
        this->m_pfnFormat = nullptr;
        this->m_iSuspended = 0;
        this->m_fStrings = fStrings ? 1 : 0;
        this->m_fKeepHandle = fKeepHandle ? 1 : 0;
    }
    T* GetCurrentItem() { return this->GetItem(C::GetCurrentIndex()); }
    // The line of the item's first place becomes current: its position, or -1 (and no
    // current line) for a null item or one that is not in the box.
    int SetCurrentItem(T* pItem)
    {
        int iPos = -1, i = 0;
        if (pItem)
            for (T* p : this->m_items) {
                if (p == pItem) {
                    iPos = i;
                    break;
                }
                ++i;
            }
        if (C::GetCurrentIndex() != iPos) C::ChangeCurrentIndex(iPos);
        return iPos;
    }
    // The current line's flag: 1, or 0 when no line is current or it lies past the end.
    int GetCurrentFlag(int& iFlag)
    {
        const int iCurrent = C::GetCurrentIndex();
        if (iCurrent < 0) return 0;
        int i = 0;
        JnIterator<T> it(this->m_items);
        while (it.Walk())
            if (i++ == iCurrent) {
                iFlag = static_cast<int>(it.Flag());
                return 1;
            }
        return 0;
    }
};

// A list box with several selected lines; its lines always carry texts and it suspends
// redrawing on its own window.
template <class T> class MultiItemBox : public JnItemBoxBase<ListBox, T> {
    using Base = JnItemBoxBase<ListBox, T>;

public:
    MultiItemBox(Window* pParent, ResID id, typename Base::TextFn pfnText) : Base(pParent, id)
    {
        this->m_pfnText = pfnText;
        this->m_fKeepHandle = 1;
    }
    // Appends the records of the selected lines in line order; their number.
    int GetSelectedItems(JnContainer<T>& out)
    {
        int n = 0, i = 0;
        for (T* p : this->m_items)
            if (ListBox::isSelected(i++)) {
                out.AddToTail(p);
                ++n;
            }
        return n;
    }
    // Selects every line whose record is in the container, leaving the others, and shows
    // the first selected line at the top.
    void SelectItems(JnContainer<T>& items)
    {
        if (!items.iGetLength()) return;
        this->Suspend();
        int i = 0;
        for (T* p : this->m_items) {
            if (items.Has(p)) ListBox::SetSel(i, 1);
            ++i;
        }
        for (int j = 0; j < ListBox::GetCount(); ++j)
            if (ListBox::isSelected(j)) {
                ListBox::SetTopIndex(j);
                break;
            }
        this->Resume();
    }
};
