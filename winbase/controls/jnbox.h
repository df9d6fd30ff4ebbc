// The list box of entries that every browser, palette and list dialog uses: the control
// window plus an entry list of its own (for boxes that show plain texts), filling, and the
// current and multiple selection by entry.
#pragma once

#include "platform/ryutil/ryassert.h"
#include "winbase/controls/jnwincontrolwindow.h"

template <class T> class Box : public JnWinControlWindow {
public:
    Box(Window* pOwner, BoxHandler* pHandler, ListBox* pListBox, int fHorizontalExtent, int fOwnEntryList)
        : JnWinControlWindow(pOwner, pHandler, pListBox, fHorizontalExtent, fOwnEntryList), m_ownList(1)
    {
    }
    Box(Window* pOwner, BoxHandler* pHandler, ComboBox* pComboBox, int fHorizontalExtent, int fOwnEntryList)
        : JnWinControlWindow(pOwner, pHandler, pComboBox, fHorizontalExtent, fOwnEntryList), m_ownList(1)
    {
    }

    // Fills the box from the entries, keeping the current entry with the keep-selection
    // flag; with fShow the control is shown.
    void FillParameters(JnContainer<T>& entries, int fShow);
    // The same from a chain of entries linked through Next, ending at a null link.
    void FillParameters(T* pFirst, int fShow);

    T* GetCurrentSelected();
    // An entry that is not in the box makes no item current.
    void SetCurrentSelected(T* pEntry);
    // Every selected entry in list order; multi-selection boxes without their own list only.
    void pkGetSelected(JnContainer<T>& selected);
    // Selects the entries that are in the box; multi-selection boxes only.
    void SelectMulti(JnContainer<T>& entries);
    BoxData* pBoxData() { return &rkGetData(); }

    // Empties the own list (the entries stay) and resets its unique test.
    void FlushObj() override
    {
        m_ownList.FlushElems();
        m_ownList.SetTestUnique(rkGetData().fTestUnique);
    }
    void* pkGetSelected() override { return GetCurrentSelected(); }

protected:
    // The position of the entry in the own list, or its item's index; -1 when absent.
    int iPositionOf(T* pEntry) const;
    JnContainer<T> m_ownList;
};

template <class T> void Box<T>::FillParameters(JnContainer<T>& entries, int fShow)
{
    const char* const kSource = "Src\\Controls\\Box";
    BoxData& data = rkGetData();
    BaseListBox* pBox = pkBox();
    if (!pBox) return;
    data.iCount = entries.iGetLength();
    T* pKeep = data.fKeepSelection ? GetCurrentSelected() : nullptr;
    FlushObj();
    if (data.fOwnEntryList) {
        RY_ASSERT(data.pHandler, return);
        for (T* p : entries) m_ownList.AddToTail(p);
        data.pHandler->SortBox(reinterpret_cast<JnContainer<JnDummyContainer>*>(&m_ownList));
    }
    if (data.fRedrawControl) SetRedraw(0);
    pBox->Clear();
    if (data.fOwnEntryList) {
        for (T* p : m_ownList) pBox->AddString(data.pHandler->GetObjName(p));
    } else {
        for (T* p : entries) {
            int iIndex = pBox->AddString(p->pszGetName());
            if (iIndex < 0) break;
            pBox->SetItemData(iIndex, reinterpret_cast<uintptr_t>(p));
        }
    }
    if (data.fKeepSelection)
        SetCurrentSelected(pKeep);
    else
        ChangeCurrentIndex(-1);
    SetCount();
    SetRedraw(1);
    if (fShow) pBox->Show();
}

template <class T> void Box<T>::FillParameters(T* pFirst, int fShow)
{
    JnContainer<T> chain;
    for (T* p = pFirst; p; p = static_cast<T*>(p->Next())) chain.AddToTail(p);
    FillParameters(chain, fShow);
}

template <class T> int Box<T>::iPositionOf(T* pEntry) const
{
    if (!pEntry) return -1;
    if (!rkData().fOwnEntryList) return iIndexOf(pEntry);
    int i = 0;
    for (T* p : m_ownList) {
        if (p == pEntry) return i;
        ++i;
    }
    return -1;
}

template <class T> T* Box<T>::GetCurrentSelected()
{
    const int iCurrent = GetCurrentIndex();
    if (iCurrent < 0) return nullptr;
    if (rkGetData().fOwnEntryList) {
        int i = 0;
        for (T* p : m_ownList)
            if (i++ == iCurrent) return p;
        return nullptr;
    }
    return reinterpret_cast<T*>(pkBox()->GetItemData(iCurrent));
}

template <class T> void Box<T>::SetCurrentSelected(T* pEntry) { ChangeCurrentIndex(iPositionOf(pEntry)); }

template <class T> void Box<T>::pkGetSelected(JnContainer<T>& selected)
{
    BoxData& data = rkGetData();
    if (!data.fMultiSel || data.fOwnEntryList || !data.pListBox) return;
    const int iCount = data.pListBox->GetCount();
    for (int i = 0; i < iCount; ++i)
        if (data.pListBox->isSelected(i)) selected.AddToTail(reinterpret_cast<T*>(data.pListBox->GetItemData(i)));
}

template <class T> void Box<T>::SelectMulti(JnContainer<T>& entries)
{
    BoxData& data = rkGetData();
    if (!data.fMultiSel || !data.pListBox) return;
    for (T* p : entries) {
        int i = iPositionOf(p);
        if (i >= 0) data.pListBox->SetSel(i, 1);
    }
    GetCurrentIndex();
}
