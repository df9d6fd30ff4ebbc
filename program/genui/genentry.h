// The entries of the generate-and-build list: one model object, or the query object of an
// inherited one, with how it is shown (text, icon, list status) and what the list's menu
// states and operations ask of it; and the mask that reopens its branches after a reload.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnboxentry.h"

#include <string>

class JnObj;
class JnQryObj;
class JnWinGenList;

class JnGenTreeBoxEntry : public JnBoxEntry {
public:
    // One of object and query object is given.
    JnGenTreeBoxEntry(JnObj* pObj, JnWinGenList* pList, JnQryObj* pQry);

    int fIsBrowserEntry() override { return 1; }
    // The list status of a member, directly under a list entry.
    void DrawStatusIcon(HDC hDC, JnWinTreeBox* pBox, RECT& rc, HDC hStrip) override;
    // Once: the extracted and generatable flags and the expand mark.
    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    // Column 7 virtual, 4 extracted, else 1; the row of the real object's type.
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

    void InitProps();
    // Name, " (" language ")" for a generatable object, and the existing source file with
    // its date.
    void SetDisplayText();
    // Into a buffer of 256 bytes.
    char* pszGetEntryName(char* pszBuffer);
    // The icon number of the member's list status (59 to 66); 0 for none.
    int iGetStatusIcon();

    // The questions of the list's menu states, each asked through fAllSelected or
    // fAnySelected.
    int fIsExtracted() { return m_fExtracted; }
    int fHasObject() { return m_pObj != nullptr; }
    int fIsQueryOnly() { return m_pObj == nullptr; }
    int fIsGeneratable() const { return m_fGeneratable; }
    int fIsVirtual() const { return m_fVirtual; }
    int fNeedsScopedBuild() const { return m_fNeedsScopedBuild; }
    int fCanAutoRun();
    int fCanCreateExe();
    int fIsTopic();
    int fIsJavaFunction();
    // An external RPG function with a panel or report, or whose call tree has device objects.
    int fNeedsScopedBuild(JnObj* pObj);
    int fHasSelectedAncestor(JnContainer<JnBoxEntry>& entries);
    int fHasChildFor(JnObj* pObj);
    int fNeedsQualifiedName();
    // Whether expanding would show anything.
    int fHasChildren(JnObj* pObj);
    JnObj* pobjMakeReal();
    JnObj* pobjGetScopedBuildOwner();
    int iGetIconPosi(JnObj* pObj);

    JnObj* pobjGetObject() const { return m_pObj; }
    JnQryObj* pkGetQueryObject() const { return m_pQry; }
    // The object, or the query object's base real object.
    JnObj* pobjGetRealObject() const;
    JnWinGenList* pkGetList() const { return m_pList; }
    int fPropsPending() const { return m_fPropsPending; }

private:
    int m_fPropsPending = 1;
    int m_fVirtual = 0;
    int m_fExtracted = 1;
    int m_fGeneratable = 0;
    int m_fNeedsScopedBuild = 0;
    JnObj* m_pObj;
    JnQryObj* m_pQry;
    JnWinGenList* m_pList;
};

// Sibling order: by name without regard to case within a type, else by type id ("ZZZ" for
// none).
int CompareGenEntries(void* p1, void* p2);

class JnGenTreeEntryMask : public JnBoxEntryMask {
public:
    explicit JnGenTreeEntryMask(JnGenTreeBoxEntry* pEntry);
    // The same level, and the same objects or else the same text.
    int fMatch(JnBoxEntry* pEntry) override;

private:
    std::string m_strText;
    int m_iLevel;
    JnObj* m_pObj;
    JnQryObj* m_pQry;
};
