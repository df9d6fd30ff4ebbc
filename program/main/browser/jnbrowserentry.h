// The lines of an object browser's tree: an object, a query object (real or inherited), a
// large property or the members of a list, subject area, package or code library; how each
// is named, drawn and expanded, when two are the same, their order, the masks that keep the
// expansion across a reload, and the customised verb rules read from the profile.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"
#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"

#include <string>

class JnObj;
class JnObjType;
class JnQryObj;
class JnQrySto;
class JnLargeProperty;
class JnTriple;
class JnVerb;
class JnWinObjectBrowser;

enum JnBrowserEntryKind : int {
    kJnEntryObject = 0,
    kJnEntryQueryObject = 1,
    kJnEntryLargeProperty = 2,
    kJnEntryContent = 3,
};

// The content kinds of a folder.
enum : int {
    kJnContentList = 1,
    kJnContentSubjectArea = 2,
    kJnContentPackage = 3,
    kJnContentCodeLibrary = 4,
};

class JnBrowserEntry : public JnBoxEntry {
public:
    // Named at once; inherited is kept for a large property only (1 otherwise until the
    // properties are found).
    JnBrowserEntry(int fQualified, JnWinObjectBrowser* pBrowser, int iKind, void* pItem, JnQrySto* pStore, int iValue,
                   int fInherited);
    // Every member and the indent; no children (the refresh's snapshot).
    explicit JnBrowserEntry(const JnBrowserEntry& other);
    ~JnBrowserEntry() override;

    int fIsBrowserEntry() override { return 1; }
    void DrawStatusIcon(HDC hDC, JnWinTreeBox* pBox, RECT& rc, HDC hStrip) override;
    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

    int iGetKind() const { return m_iKind; }
    void* pkGetItem() const { return m_pItem; }
    int iGetValue() const { return m_iValue; }
    int fIsInherited() const { return m_fInherited; }
    int fIsExtracted() const { return m_fExtracted; }
    int fIsQualified() const { return m_fQualified; }
    int fStartsWithPunct() const { return m_fStartsWithPunct; }
    JnQrySto* pkGetStore() const { return m_pStore; }
    JnWinObjectBrowser* pkGetBrowser() const { return m_pBrowser; }
    // The object of an object entry or content folder; null otherwise.
    JnObj* pkGetObject() const;
    JnQryObj* pkGetQueryObject() const;
    JnLargeProperty* pkGetLargeProperty() const;
    // The object's type (object entries), the query object's (query-object entries); null
    // for the others.
    JnObjType* pkGetObjType() const;
    // The object, or the query object's stored one; null otherwise.
    JnObj* pkGetRealObject() const;
    // The object, or the query object's base object.
    JnObj* pkGetBaseObject() const;

    // The child's parent becomes this entry, one level deeper; a child that is the same as
    // one already there is deleted instead.
    void AddBrowserChild(JnBrowserEntry* pChild);
    // The whole content folder of the owner: its members as children; whether it has any.
    int fExpandContent();

private:
    void Name();
    // The display text with the library model's name on the side the browser asks for.
    std::string strDecorated(const char* pszName, JnObj* pLibraryJudge) const;
    // The expand tests of an object entry and of a query-object entry.
    void FindObjectProps(JnObj* pObj);
    void FindQueryProps(JnQryObj* pQry);
    int fHasScoped(JnObj* pObj);
    int fHasViewFields(JnObj* pObj, JnQryObj* pQry);
    int fHasContent(JnObj* pObj);
    int fHasLargeProperties(JnQryObj* pQry);
    int fHasCustomised(JnObj* pObj, int fScopedPart);

    int m_iKind;
    void* m_pItem;
    JnQrySto* m_pStore;
    int m_iValue;
    JnWinObjectBrowser* m_pBrowser;
    int m_fInherited;
    int m_fExtracted = 1;
    int m_fPropsPending = 1;
    int m_iTypeId = 0;
    int m_fQualified;
    int m_fStartsWithPunct = 0;
};

// The expansion of one entry across a reload: its text, depth, kind and item, and the
// masks of its children.
class JnBrowserEntryMask : public JnBoxEntryMask {
public:
    explicit JnBrowserEntryMask(JnBrowserEntry* pEntry);
    // Same depth and kind; then the same item, store and value, or else the same text.
    int fMatch(JnBoxEntry* pEntry) override;

private:
    std::string m_strText;
    int m_iKind;
    void* m_pItem;
    JnQrySto* m_pStore;
    int m_iValue;
};

// Whether two entries stand for the same line.
int fJnSameBrowserEntry(JnBrowserEntry* pA, JnBrowserEntry* pB);
// The order of entries: negative when a comes first.
int iJnCompareBrowserEntries(JnBrowserEntry* pA, JnBrowserEntry* pB);
void JnSortBrowserEntries(JnContainer<JnBoxEntry>& entries);

// The text of a large property type; empty for a type without one.
const char* pszJnLargePropertyKindText(int iPropType);
// The text of a content kind; empty for another.
const char* pszJnContentKindText(int iContentKind);
// The membership verb of a type in a content kind's owner; null when none.
JnVerb* pkJnContentVerb(JnObjType* pMemberType, int iContentKind);
// The content kind of an owner type: 1 List, 2 SubjectArea, 3 Package, 4 CodeLibrary, else 0.
int iJnContentKindOf(JnObjType* pOwnerType);
// The owner's visible triple of the member type's membership verb to the member; null
// when none.
JnTriple* pkJnMemberTriple(JnObj* pOwner, int iContentKind, JnObj* pMember);
// The list triple of a member entry of a List content folder; null for another entry.
JnTriple* pkJnListTripleOf(JnBrowserEntry* pEntry);
// The first visible status triple on a list triple; null when none.
JnTriple* pkJnStatusTriple(JnTriple* pListTriple);
// The position (0 to 7) of a status among the list statuses, regardless of case; -1 for none.
int iJnListStatusIndex(const char* pszStatus);
// The text of list status 0 to 7.
const char* pszJnListStatusText(int iIndex);

// The rules of the profile's "CustomizedVerbs", shared by every browser: loaded by the first
// browser (each unknown verb reported once), released by the last.
class JnCustomisedVerbs {
public:
    struct Filter {
        JnVerb* pVerb = nullptr;
        std::string strValue;
        int fGiven = 0;
    };
    struct Rule {
        JnVerb* pVerb = nullptr;
        int fTarget = 0;
        Filter targetCont, targetSys;
        int fScoped = 0;
        Filter scopedCont, scopedSys;
    };
    static void Load();
    static void Release();
    // The first rule of the verb; null when none.
    static const Rule* pkFind(JnVerb* pVerb);
    // Whether the part of the rule applies to the triple.
    static int fApplies(const Rule& rule, int fScopedPart, JnTriple* pTriple);
    static int iUsers();
};
