// The entries of the variable palette's tree: the shown functions, their class groups, the
// variables, the model objects reached from them and the member groups of interfaces and
// components; each named and expanded on demand from the function's variable store, and
// the mask that lets the tree find its expanded entries again after a reload.
#pragma once

#include "actiondiagram/variable/ryvarclass.h"

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"

#include "platform/ryutil/rystring.h"

class JnObj;
class JnADToken;
class JnVerb;
class RyVariable;
class RyVariableStore;

class RyVariableEntry : public JnBoxEntry {
public:
    enum : int {
        kFunction = 0,
        kCallGroup = 1,
        kClassGroup = 2,
        kVariable = 3,
        kObject = 4,
        kInterfaceMembers = 5,
        kComponentMembers = 6,
    };

    // pObject: the function (kinds 0 to 2), the RyVariable (3) or the model object (4 to 6).
    // iValue: the class (1, 2), 1 for a direct member (4), 1 for the Events group (5).
    RyVariableEntry(int iKind, void* pObject, int iValue, JnADToken* pToken);
    // A member group (kinds 5 and 6) of the member verb.
    RyVariableEntry(int iKind, JnObj* pObject, int iValue, JnVerb* pVerb);

    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

    // With fAdd 0 whether there would be a child; with 1 the children added (each named),
    // sorted when the palette sorts, and whether there are any now.
    int iExpand(int fAdd);

    int iGetKind() const { return m_iKind; }
    void* pGetObject() const { return m_pObject; }
    int iGetValue() const { return m_iValue; }
    JnADToken* pkGetToken() const { return m_iKind == kObject ? static_cast<JnADToken*>(m_pTokenOrVerb) : nullptr; }
    JnVerb* pkGetVerb() const { return m_iKind >= kInterfaceMembers ? static_cast<JnVerb*>(m_pTokenOrVerb) : nullptr; }
    void* pGetTokenOrVerb() const { return m_pTokenOrVerb; }

    // Each reports a failure and answers null or 0 for an entry of another kind.
    RyVariable* pkGetEntryVariable();
    JnObj* pobjGetEntryObject();
    RyVarClass eGetClass();
    // Kind 4: whether the object is a direct member; 1 for the other kinds.
    int fIsDirectMember() const { return m_iKind == kObject ? m_iValue : 1; }
    // The object of the nearest function or group entry at or above this one.
    JnObj* pobjGetFunction();
    // The row and the column of the entry's icon in the browser icon strip.
    int iGetIconPosition();
    int iGetIconVariant();

private:
    RyVariableStore* pkStore();
    RyVariableEntry* pkParentEntry() const;
    void Name();
    // The children, each once; nullptr entries are not added. 1 as soon as one is found
    // when !fAdd.
    int ExpandFunction(int fAdd);
    int ExpandGroup(int fAdd);
    int ExpandCalls(int fAdd, int fEvents);
    int ExpandVariable(int fAdd);
    int ExpandObject(int fAdd);
    int ExpandMembers(int fAdd);
    int ExpandField(int fAdd, JnObj* pField);
    int ExpandCalledFunction(int fAdd, JnObj* pFunction);
    int ExpandMethod(int fAdd, JnObj* pMethod, int fEvents);
    void Add(RyVariableEntry* pChild);
    void Sort(int (*pfnCompare)(void*, void*));

    int m_iKind;
    void* m_pObject;
    int m_iValue;
    void* m_pTokenOrVerb;
    int m_fPropsFound = 0;
};

class RyVariableEntryMask : public JnBoxEntryMask {
public:
    explicit RyVariableEntryMask(RyVariableEntry& entry);
    // 0 for another depth or kind; else 1 when object, value and token are the same, or the
    // names are.
    int fMatch(JnBoxEntry* pEntry) override;

private:
    RyString m_strName;
    int m_iKind;
    void* m_pObject;
    int m_iValue;
    void* m_pToken;
};

// The palette's tree box, over its list box.
class RyVariableEntryBox : public JnWinTreeBox {
public:
    using JnWinTreeBox::JnWinTreeBox;
};

// The children of the palette's sorting options, kept in their order when off.
int fRyVariablePaletteSorts();
// Two entries of model objects: by type, an Attribute counting as a Field, then by display
// name; types by their three-letter id names.
int iCompareMemberEntries(void* p1, void* p2);
// The same with types by their names.
int iCompareObjectEntries(void* p1, void* p2);
// Whether the object is an Attribute.
int fIsAttributeObj(JnObj* pObj);
