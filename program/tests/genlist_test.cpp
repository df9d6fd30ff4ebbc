// The generate-and-build list on a model made for each test: what its entries show, which
// objects it lists and below which entries, its filters, drops and preselection, and how it
// stays safe when the model changes under it.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"
#include "program/genui/jngenstatwin.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/gensub.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "winbase/error/errstore.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/generate.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/genobj.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/toolbars.h"

#include "testsupport/scriptedui.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Builds a small model for each test, opens the generate-and-build list on it and reads the list
// back through its tree. A test first adds objects and memberships (Obj, Function, Member, Force)
// and writes profile or build-file values, then calls Open, because the list takes its filter and
// build options when it opens. Top, Entry and Children walk the tree one level at a time, loading
// a branch on demand. LoggedMessages and Status read back what a run left in the program's log and
// in the model.
class GenListTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        // The base opens the program and model first; the edit permission and the profile values
        // below need them. A fatal failure there only returns from the base method, so the check
        // on the next line is what keeps this method from going on without a program.
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        AllowEdits();
        // These profile values decide which entries the list shows and what their texts hold. They
        // are given known values before any list opens; a test that needs another filter
        // overwrites the value before it calls Open.
        SetDefault("Build", "Filter", 0);
        SetDefault("Build", "SrcFileDates", 1);
        SetDefault("Build", "ShowModSinceGen", 0);
    }

    // A triple past the checks, which know the system values only as the type file spells
    // them.
    static JnTriple* Force(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        // The checks are off only between SetLoading and ClearLoading, so nothing in between may
        // return early or the model would stay in its loading state. pSource may itself be a
        // triple: that is how a status is attached to a membership. A null result is reported as a
        // test failure and still returned.
        mdl()->SetLoading();
        JnTriple* p = mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
        mdl()->ClearLoading();
        EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
        return p;
    }
    // Obj hands back the object that already has this name and type, so repeated calls with one
    // value, such as "WinC", share a single system object.
    static JnObj* System(const char* pszName) { return Obj(pszName, pk_TYPE_System); }
    // A null language or type leaves out that triple altogether, which differs from naming an
    // empty value. With the defaults the function has language WinC, no type and no scope.
    static JnObj* Function(const char* pszName, const char* pszLanguage = "WinC", const char* pszType = nullptr,
                           JnObj* pScope = nullptr)
    {
        JnObj* p = Obj(pszName, pk_TYPE_Function, pScope);
        if (pszLanguage) Force(p, pk_VERB_FncLanguageSys, System(pszLanguage));
        if (pszType) Force(p, pk_VERB_FncTypeSys, System(pszType));
        return p;
    }
    // A membership of the container (its verb for the member's type).
    static JnTriple* Member(JnObj* pContainer, JnObj* pMember)
    {
        JnObjType* pType = pMember->pkGetObjType();
        JnObjType* pOwner = pContainer->pkGetObjType();
        // The container's type picks which of the member type's three verbs is used. Anything that
        // is neither a list nor a subject area is taken to be a package, so pass no other kind of
        // container.
        JnVerb* pVerb = pOwner == pk_TYPE_List          ? pType->pkGetListVerb()
                        : pOwner == pk_TYPE_SubjectArea ? pType->pkGetSubjectAreaVerb()
                                                        : pType->pkGetPackageVerb();
        // A member type without a verb for this container fails the test but does not stop it, so
        // the return below guards against the null verb and gives the caller null.
        EXPECT_NE(pVerb, nullptr) << pType->pszGetSimpleName();
        return pVerb ? Force(pContainer, pVerb, pMember) : nullptr;
    }

    // A list of its own each time: the open one is closed first, since Generate and Build
    // brings an open list forward instead of opening another.
    JnWinGenList* Open()
    {
        for (JnWinMDIChild* p : m_pApp->pkMainFrame->rkGetChildWindows())
            if (auto* pOpen = dynamic_cast<JnWinGenList*>(p)) {
                // Deleting the window can change the collection this loop is walking, so the loop
                // ends at once. Pointers a test still holds to the closed list or its entries are
                // dead from here on.
                delete pOpen;
                break;
            }
        JnWinGenList* pList = pkOpenGenList();
        EXPECT_NE(pList, nullptr);
        return pList;
    }
    // The top level of the tree by reference: it shows later reloads, but entries taken from it
    // before a reload must be looked up again.
    static JnContainer<JnBoxEntry>& Top(JnWinGenList* pList) { return pList->rkGetTreeBox().rkGetTree(); }
    // The entry of the object among the entries (not their children).
    static JnGenTreeBoxEntry* Entry(JnContainer<JnBoxEntry>& entries, JnObj* pObj)
    {
        // Compares by object, not by text, and returns the first match. The casts rely on the list
        // filling its tree with JnGenTreeBoxEntry objects alone.
        for (JnBoxEntry* p : entries)
            if (static_cast<JnGenTreeBoxEntry*>(p)->pobjGetRealObject() == pObj)
                return static_cast<JnGenTreeBoxEntry*>(p);
        return nullptr;
    }
    // The entry's children, loaded once.
    static JnContainer<JnBoxEntry>& Children(JnWinGenList* pList, JnGenTreeBoxEntry* pEntry)
    {
        // An entry that can collapse is taken as loaded, so its children stay as they are and
        // pointers to them remain good. Otherwise FindProps works out the entry's properties
        // before the branch is loaded.
        if (!pEntry->fCanCollapse()) {
            pEntry->FindProps();
            pList->fLoadBranch(pEntry);
        }
        return pEntry->rkGetNextLevel();
    }
    static std::vector<JnObj*> Objects(JnContainer<JnBoxEntry>& entries)
    {
        // Keeps the order of the entries, so comparing the result with an expected vector checks
        // the order and the absence of further entries as well as the presence of those named.
        std::vector<JnObj*> objects;
        for (JnBoxEntry* p : entries) objects.push_back(static_cast<JnGenTreeBoxEntry*>(p)->pobjGetRealObject());
        return objects;
    }
    int LastError() { return m_pApp->pkErrStore->GetLastErrorId(); }
    // The entry alone selected, as a click on it does.
    static void SelectOnly(JnWinGenList* pList, JnBoxEntry* pEntry)
    {
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pEntry);
        // The old selection is cleared first, so an operation started afterwards works on this one
        // entry whatever was selected before.
        pList->DeselectAll();
        pList->rkGetTreeBox().SelectMulti(one);
    }
    // The message numbers of the program's log, oldest first.
    std::vector<int> LoggedMessages()
    {
        std::vector<int> ids;
        RyErrStore* pStore = m_pApp->pkErrStore;
        // The end of the log shows either as null or as the special end marker, and the marker
        // must not be read or deleted. Each real message belongs to the caller, so it is deleted
        // once its number is copied.
        for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            ids.push_back(p->iGetMsgNum());
            delete p;
        }
        // Ends the reading begun by GetFirst. Tests call this method before and after an action
        // and compare the sizes or look at the tail, so reading must leave the log as it was.
        pStore->EndIO();
        return ids;
    }
    // The status of the member's membership of the list; "" for none.
    static std::string Status(JnObj* pList, JnObj* pMember)
    {
        // The status hangs on the membership, not on the member, so this walks two levels: the
        // list's triples to the member, then the triples of that triple. Unstored triples are
        // passed over at both levels. A membership without a status gives "" just as a missing one
        // does.
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pobjGetTarget() == pMember)
                for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                    if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
                        return q->pobjGetTarget()->pszGetName();
        return "";
    }
};
} // namespace

TEST_F(GenListTest, EntryTexts)
{
    JnObj* pList = Obj("Order Entry", pk_TYPE_List);
    JnObj* pFunction = Function("Edit Order");
    Member(pList, pFunction);
    JnObj* pBare = Function("Print Order", nullptr);
    // pList is the list object in the model, pList1 the window that shows it.
    JnWinGenList* pList1 = Open();
    ASSERT_NE(pList1, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pList1), pList);
    ASSERT_NE(pListEntry, nullptr);
    // A top-level list shows only its name, though its member is generatable.
    EXPECT_STREQ(pListEntry->pszGetName(), "Order Entry");
    // Below its list the function's text is its name and its language in parentheses. No source
    // file exists for it, so neither a path nor a date follows.
    JnGenTreeBoxEntry* pMember = Entry(Children(pList1, pListEntry), pFunction);
    ASSERT_NE(pMember, nullptr);
    EXPECT_STREQ(pMember->pszGetName(), "Edit Order (WinC)");
    // A function without a language shows an empty one; it is still listed at the top.
    JnGenTreeBoxEntry* pBareEntry = Entry(Top(pList1), pBare);
    ASSERT_NE(pBareEntry, nullptr);
    EXPECT_STREQ(pBareEntry->pszGetName(), "Print Order ()");
}

TEST_F(GenListTest, TheSourceFileAndItsDateFollowTheLanguage)
{
    JnObj* pFunction = Function("Edit Order");
    {
        // Opened for appending, so the settings already in the build file stay. The enclosing
        // block closes the stream, and so writes the text out, before the options are released and
        // read again.
        std::ofstream build(std::filesystem::path(m_strModel).replace_extension(".bld"), std::ios::app);
        build << "[WinCFunction]\nsourcedir=" << m_dir.File("src") << "\nsourceext=cpp\n";
    }
    // Drops the options already loaded; the next use reads the build file again and finds the new
    // section. It must come before Open, since a list keeps the options it opened with.
    ReleaseBuildOptions();
    // The name allocator is not ready: the generation object's file name is looked for.
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    char szName[260] = "";
    // The expected path is put together as the list does it: the generation object's file name
    // with unsuitable characters converted, inside the implementation's source folder, with that
    // implementation's extension.
    JnGenObj gen(pFunction, pList->pkGetQueryStore(), 0);
    gen.pszGetFileName(szName, nullptr);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pFunction, "WinC");
    ASSERT_NE(pImpl, nullptr);
    const std::string strFolder = pImpl->GetSourceDir();
    ASSERT_FALSE(strFolder.empty());
    std::filesystem::create_directories(strFolder);
    RyString strName(szName);
    pszConvertBadChars(strName);
    const std::string strPath = strFolder + "/" + strName.str() + "." + pImpl->GetSrcFileExt();
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
    ASSERT_NE(pEntry, nullptr);
    // No file: neither path nor date.
    EXPECT_STREQ(pEntry->pszGetName(), "Edit Order (WinC)");
    // The temporary stream closes at the end of the statement, so the file is there before the
    // texts are refreshed.
    std::ofstream(strPath) << "// generated\n";
    // An entry keeps its text until it is refreshed, so a new file on disk does not show by
    // itself. The refresh works on the existing entries, which is why pEntry can still be used.
    pList->RefreshEntryTexts();
    const std::string strText = pEntry->pszGetName();
    // rfind with position 0 tests for a prefix. The date depends on when the test runs, so only
    // the opening parenthesis before it and the closing one at the very end are checked.
    EXPECT_EQ(strText.rfind("Edit Order (WinC) " + strPath + " (", 0), 0u) << strText;
    EXPECT_EQ(strText.back(), ')');
    // With dates off the text ends at the path, so here the whole string can be compared.
    SetDefault("Build", "SrcFileDates", 0);
    pList->RefreshEntryTexts();
    EXPECT_EQ(std::string(pEntry->pszGetName()), "Edit Order (WinC) " + strPath);
}

TEST_F(GenListTest, EntriesSortByTypeIdThenByNameIgnoringCase)
{
    JnObj* pRelease = Obj("Release", pk_TYPE_List);
    // The members are added as orders, billing, Audit, the reverse of the expected order, so an
    // unsorted list would not pass.
    Member(pRelease, Obj("orders", pk_TYPE_Table));
    Member(pRelease, Function("billing"));
    Member(pRelease, Function("Audit"));
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pRelease);
    ASSERT_NE(pEntry, nullptr);
    std::vector<std::string> names;
    for (JnBoxEntry* p : Children(pList, pEntry)) names.push_back(p->pszGetName());
    ASSERT_GE(names.size(), 3u);
    // "FNC" before "TBL".
    const auto Pos = [&](const char* psz) {
        // Looks for a prefix because the entry texts go on after the name, for example with "
        // (WinC)". The result is the entry's place, or -1 if no text begins with the name.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].rfind(psz, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(Pos("Audit"), Pos("billing"));
    EXPECT_LT(Pos("billing"), Pos("orders"));
}

TEST_F(GenListTest, TheStatusIconOfAListMember)
{
    JnObj* pList = Obj("Release", pk_TYPE_List);
    struct Case {
        const char* pszFunction;
        const char* pszStatus;
        int iIcon;
    };
    // Each case gives a status value and the icon expected for it. "failed_BUILD" shows that
    // letter case does not matter; "Shipped" is not a known status and gives 0, the same as no
    // status at all.
    const Case cases[] = {
        {"No Status", nullptr, 0},        {"Built One", "Built", 62},         {"Any Case", "failed_BUILD", 63},
        {"Modified One", "Modified", 59}, {"Completed One", "Completed", 66}, {"Odd One", "Shipped", 0},
    };
    for (const Case& c : cases) {
        JnTriple* pMember = Member(pList, Function(c.pszFunction));
        // The status goes on the membership triple, not on the function, so the same function can
        // have another status in another list and none at the top level.
        if (c.pszStatus) Force(pMember, pk_VERB_TrpStatusSys, System(c.pszStatus));
    }
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pListEntry, nullptr);
    JnContainer<JnBoxEntry>& members = Children(pGenList, pListEntry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Obj(c.pszFunction, pk_TYPE_Function);
        JnGenTreeBoxEntry* pEntry = Entry(members, pFunction);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->iGetStatusIcon(), c.iIcon);
        // The same function at the top level is no member.
        if (JnGenTreeBoxEntry* pTop = Entry(Top(pGenList), pFunction)) {
            EXPECT_EQ(pTop->iGetStatusIcon(), 0);
        }
    }
}

TEST_F(GenListTest, AnRpgFunctionNeedsAScopedBuildThroughAnInternalCalleeOnly)
{
    // The panel is scoped to a function that is not among the cases, so the results below come
    // from who uses the panel and who calls whom, not from who owns it.
    JnObj* pPanel = Obj("Order Panel", pk_TYPE_Panel, Function("Panel Owner", "RPGIV", "Internal"));
    JnObj* pInternal = Function("Show Order", "RPGIV", "Internal");
    Force(pInternal, pk_VERB_FncPanelPnl, pPanel);
    JnObj* pExternal = Function("Show Order Too", "RPGIV", "External");
    Force(pExternal, pk_VERB_FncPanelPnl, pPanel);
    JnObj* pThroughInternal = Function("Order Entry Job", "RPGIV", "External");
    Force(pThroughInternal, pk_VERB_FncCallsFnc, pInternal);
    JnObj* pThroughExternal = Function("Order Print Job", "RPGIV", "External");
    Force(pThroughExternal, pk_VERB_FncCallsFnc, pExternal);
    JnObj* pWinC = Function("Order Entry C", "WinC", "External");
    Force(pWinC, pk_VERB_FncCallsFnc, pInternal);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    struct Case {
        JnObj* pFunction;
        int fScoped;
    };
    // An external RPGIV function needs the scoped build when it uses the panel itself (pExternal)
    // or calls an internal function that does (pThroughInternal). Calling an external one does not
    // count, since that one is built for itself. The WinC caller and the internal function give 0
    // although both lead to the panel.
    for (const Case& c : {Case{pThroughInternal, 1}, Case{pThroughExternal, 0}, Case{pExternal, 1}, Case{pWinC, 0},
                          Case{pInternal, 0}}) {
        SCOPED_TRACE(c.pFunction->pszGetName());
        // The entry is made on its own with no parent and is not put into the tree; the answer
        // needs only the object and the list.
        JnGenTreeBoxEntry entry(c.pFunction, pList, nullptr);
        EXPECT_EQ(entry.fNeedsScopedBuild(), c.fScoped);
    }
}

TEST_F(GenListTest, SelectionTestsAndMasks)
{
    JnObj* pFunction = Function("Edit Order");
    JnObj* pOther = Function("Edit Customer");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // Nothing selected: all of none holds, any of none does not.
    for (int i = 0; i < pList->rkGetTreeBox().iGetCount(); ++i)
        pList->rkGetTreeBox().pBoxData()->pListBox->SetSel(i, 0);
    EXPECT_EQ(pList->fAllSelected(&JnGenTreeBoxEntry::fIsTopic), 1);
    EXPECT_EQ(pList->fAnySelected(&JnGenTreeBoxEntry::fHasObject), 0);

    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
    JnGenTreeBoxEntry* pOtherEntry = Entry(Top(pList), pOther);
    ASSERT_TRUE(pEntry && pOtherEntry);
    // The mask remembers what an entry looks like, its text and level, rather than which object it
    // stands for. That lets a matching entry be recognised when it is not the same entry object.
    JnGenTreeEntryMask mask(pEntry);
    EXPECT_EQ(mask.fMatch(pEntry), 1);
    // Another object with the same text at the same level still matches; another level not.
    JnGenTreeBoxEntry same(pOther, pList, nullptr);
    // Gives the other object's entry the text of the first one; the entry is new and so is still
    // at the top level.
    same.fSetName(pEntry->pszGetName());
    EXPECT_EQ(mask.fMatch(&same), 1);
    EXPECT_EQ(mask.fMatch(pOtherEntry), 0);
    // iIndent returns a reference, so this moves the entry one level down while its text stays
    // equal, which leaves the level as the only difference.
    same.iIndent() = 1;
    EXPECT_EQ(mask.fMatch(&same), 0);
}

TEST_F(GenListTest, ContentsAndFilters)
{
    JnObj* pArea = Obj("Sales", pk_TYPE_SubjectArea);
    JnObj* pPackage = Obj("Sales Package", pk_TYPE_Package);
    Member(pArea, pPackage);
    Member(pPackage, Obj("Orders", pk_TYPE_Table));
    JnObj* pCom = Obj("Com Connector", pk_TYPE_Package);
    Force(pCom, pk_VERB_PkgTypeSys, System("COMConnector"));
    Member(pArea, pCom);
    Member(pArea, Function("Edit Order"));
    JnObj* pClosed = Obj("Closed", pk_TYPE_SubjectArea);
    Force(pClosed, pk_VERB_SbjGeneratableSys, System("no"));
    Member(pClosed, Function("Close Order"));
    Member(pArea, pClosed);

    // The filter is read from the profile when the list opens, so it has to be set before Open.
    SetDefault("Build", "Filter", JnWinGenList::kFilterFunctions);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // With filter Functions the package still shows under its subject area.
    JnGenTreeBoxEntry* pAreaEntry = Entry(Top(pList), pArea);
    ASSERT_NE(pAreaEntry, nullptr);
    JnContainer<JnBoxEntry>& members = Children(pList, pAreaEntry);
    EXPECT_NE(Entry(members, pPackage), nullptr);
    EXPECT_NE(Entry(members, Obj("Edit Order", pk_TYPE_Function)), nullptr);
    // A COM connector package is not.
    EXPECT_EQ(Entry(members, pCom), nullptr);
    // "no" in any letter case: no generatable content, not shown in another container.
    EXPECT_EQ(pList->fHasGeneratableContent(pClosed), 0);
    EXPECT_EQ(Entry(members, pClosed), nullptr);
    EXPECT_EQ(Entry(Top(pList), pClosed), nullptr);
    // A package that is shown below its subject area does not appear again at the top;
    // fIsContainerMember is the test behind that.
    EXPECT_TRUE(pList->fIsContainerMember(pPackage));
    EXPECT_EQ(Entry(Top(pList), pPackage), nullptr);
}

TEST_F(GenListTest, TheStatusFilterHidesMembersWithoutThatStatusButNotNestedLists)
{
    JnObj* pList = Obj("Release", pk_TYPE_List);
    JnObj* pInner = Obj("Hotfix", pk_TYPE_List);
    Member(pInner, Function("Patch Order"));
    Member(pList, pInner);
    // Member returns the membership triple, and the status is forced onto that triple, so the
    // filter has something to compare.
    Force(Member(pList, Function("Failed One")), pk_VERB_TrpStatusSys, System("Failed_build"));
    Force(Member(pList, Function("Built One")), pk_VERB_TrpStatusSys, System("Built"));
    Member(pList, Function("Plain One"));
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    // Returns whether the filter changed, comparing without regard to letter case. It only sets
    // the filter; the tree follows with the Reload, and the entries are looked up after that.
    ASSERT_TRUE(pGenList->fSetStatusFilter("Failed_build"));
    EXPECT_FALSE(pGenList->fSetStatusFilter("FAILED_BUILD")) << "the same filter again changes nothing";
    pGenList->Reload(1);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pEntry, nullptr);
    std::vector<JnObj*> members = Objects(Children(pGenList, pEntry));
    // "Built One" has another status and "Plain One" has none, so both disappear. The nested list
    // stays although its own membership has no status, so that matching members inside it can
    // still be reached.
    EXPECT_EQ(members, (std::vector<JnObj*>{Obj("Failed One", pk_TYPE_Function), pInner}));
}

TEST_F(GenListTest, LanguageFilter)
{
    JnObj* pList = Obj("Mixed", pk_TYPE_List);
    Member(pList, Function("In C"));
    Member(pList, Function("In Java", "Java"));
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    // The filter is written in lower case while the model's language is "Java", so the comparison
    // must ignore case. As with the status filter, it takes a Reload to show.
    pGenList->SetLanguageFilter("java");
    pGenList->Reload(1);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(Objects(Children(pGenList, pEntry)), (std::vector<JnObj*>{Obj("In Java", pk_TYPE_Function)}));
}

TEST_F(GenListTest, DropsAndTheTopLevelOfSelectedObjects)
{
    // Takes the place of the user interface while it exists, so the beep of the refused drop can
    // be counted.
    ScriptedUi ui;
    JnObj* pEntity = Obj("Customer");
    JnObj* pArea = Obj("Sales", pk_TYPE_SubjectArea);
    JnObj* pList = Obj("Release", pk_TYPE_List);
    JnObj* pShared = Function("Edit Order");
    Member(pArea, pShared);
    Member(pList, pShared);
    JnObj* pTable = Obj("Orders", pk_TYPE_Table);
    JnObj* pScoped = Function("Order Check", "WinC", nullptr, pTable);
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    auto Drop = [&](JnObj* pObj) {
        // The drag objects belong to the frame and outlive a drop. They are emptied before and
        // after, so that an object from one call cannot take part in the next.
        frame().rkGetDragObjects().FlushData();
        pGenList->AddDragObject(1, pObj);
        const int fDropped = pGenList->fDrop(POINT{5, 5});
        frame().rkGetDragObjects().FlushData();
        return fDropped;
    };
    // An entity whose fields the filters exclude is refused with a beep.
    EXPECT_EQ(Drop(pEntity), 0);
    EXPECT_EQ(ui.iBeeps, 1);
    // A member of a subject area and a list comes under the list.
    EXPECT_EQ(pGenList->pobjGetTopLevelObject(pShared), pList);
    ASSERT_EQ(Drop(pShared), 1);
    // A successful drop replaces the top level: what remains is the container of the dropped
    // object, opened far enough to select the object inside it.
    EXPECT_EQ(Objects(Top(pGenList)), (std::vector<JnObj*>{pList}));
    JnContainer<JnBoxEntry> selected;
    pGenList->GetSelectedEntries(selected);
    // Fatal on purpose: the next line dereferences the first selected entry, which must exist.
    ASSERT_EQ(selected.iGetLength(), 1);
    EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(*selected.begin())->pobjGetObject(), pShared);
    // A scoped function comes under its table, or at the top level itself.
    ASSERT_EQ(Drop(pScoped), 1);
    EXPECT_EQ(Objects(Top(pGenList)), (std::vector<JnObj*>{pTable}));
    // The command puts scoped functions at the top level themselves, so the same drop now shows
    // pScoped and not its table. The event lives until the end of the statement, long enough for
    // the call. The command is sent once more after the check.
    pGenList->MenuCommand(*std::make_unique<MenuCommandEvt>(kCmdShowScopedAtTop, 0));
    ASSERT_EQ(Drop(pScoped), 1);
    EXPECT_EQ(Objects(Top(pGenList)), (std::vector<JnObj*>{pScoped}));
    pGenList->MenuCommand(*std::make_unique<MenuCommandEvt>(kCmdShowScopedAtTop, 0));
}

TEST_F(GenListTest, ANameDropSelectsItsOwner)
{
    JnObj* pFunction = Function("Edit Order");
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    JnGenObj gen(pFunction, pGenList->pkGetQueryStore(), 0);
    // The verb that ties a name to a function depends on how the function is generated, so the
    // generation object is asked for it instead of a fixed verb being assumed.
    JnVerb* pVerb = gen.pkGetFileNameVerb();
    ASSERT_NE(pVerb, nullptr);
    JnObj* pName = Obj("EDTORD", pk_TYPE_Name);
    // The name is attached after the list opened, so its owner has to be found through the model
    // and not in anything the list loaded earlier.
    Force(pFunction, pVerb, pName);
    EXPECT_EQ(pGenList->pobjGetNameOwner(pName), pFunction);
    frame().rkGetDragObjects().FlushData();
    pGenList->AddDragObject(1, pName);
    ASSERT_EQ(pGenList->fDrop(POINT{5, 5}), 1);
    frame().rkGetDragObjects().FlushData();
    JnContainer<JnBoxEntry> selected;
    pGenList->GetSelectedEntries(selected);
    ASSERT_EQ(selected.iGetLength(), 1);
    // The name has no entry of its own; the drop selects the entry of the function that owns it.
    EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(*selected.begin())->pobjGetObject(), pFunction);
}

TEST_F(GenListTest, CallGraph)
{
    JnObj* pSelf = Function("Recurse");
    Force(pSelf, pk_VERB_FncCallsFnc, pSelf);
    // A chain of 2002 functions, each calling the next.
    std::vector<JnObj*> chain;
    for (int i = 0; i < 2002; ++i) chain.push_back(Function(("Step " + std::to_string(i)).c_str()));
    // The bound i + 1 < size leaves the last function without a callee, so 2002 functions are
    // joined by 2001 calls and the chain has an end.
    for (size_t i = 0; i + 1 < chain.size(); ++i) Force(chain[i], pk_VERB_FncCallsFnc, chain[i + 1]);
    SetDefault("Build", "Filter", JnWinGenList::kFilterCallGraph);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // A function that calls only itself: its callee is already shown.
    JnGenTreeBoxEntry* pSelfEntry = Entry(Top(pList), pSelf);
    ASSERT_NE(pSelfEntry, nullptr);
    EXPECT_EQ(Children(pList, pSelfEntry).iGetLength(), 0);
    // In full expansion the chain stops past 2000 levels with E-BLD-1288, keeping what it made.
    pList->MenuCommand(*std::make_unique<MenuCommandEvt>(kCmdGenFullExpansion, 0));
    ASSERT_TRUE(pList->fFullExpansionMode());
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), chain[0]);
    ASSERT_NE(pEntry, nullptr);
    Children(pList, pEntry);
    EXPECT_EQ(LastError(), kMsgBuildExpansion);
    int iDepth = 0;
    // Follows the first child as long as there is one, which is the whole branch because each
    // function calls one other. The count is of entries that have a child, so 2002 functions in a
    // row give 2001, the one value both bounds let through.
    for (JnBoxEntry* p = pEntry; p->rkGetNextLevel().iGetLength(); p = *p->rkGetNextLevel().begin()) ++iDepth;
    EXPECT_GT(iDepth, 2000);
    EXPECT_LT(iDepth, 2002);
}

TEST_F(GenListTest, FiltersSevenAndEightFromTheProfileAndAPreselectedList)
{
    JnObj* pInternal = Function("Internal One", "WinC", "Internal");
    JnObj* pExternal = Function("External One", "WinC", "External");
    JnObj* pTopic = Obj("Help One", pk_TYPE_Topic);
    JnObj* pReferenced = Obj("Help Two", pk_TYPE_Topic);
    Force(pTopic, pk_VERB_TpcReferencesTpc, pReferenced);
    SetDefault("Build", "Filter", JnWinGenList::kFilterInternals);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // Of the functions and topics in the model, this filter leaves only the internal function at
    // the top.
    EXPECT_EQ(Objects(Top(pList)), (std::vector<JnObj*>{pInternal}));
    SetDefault("Build", "Filter", JnWinGenList::kFilterTopicReferences);
    pList = Open();
    ASSERT_NE(pList, nullptr);
    // The topic that references another is shown; the one that is merely referenced is not.
    EXPECT_EQ(Objects(Top(pList)), (std::vector<JnObj*>{pTopic}));
    // A preselected list shows what it was handed.
    SetDefault("Build", "Filter", JnWinGenList::kFilterInternals);
    // The query object handed over comes from this client's store, so the client is declared first
    // and outlives both the container and the call.
    RyQueryStoreClient client(1);
    JnContainer<JnQryObj> handed;
    handed.AddToTail(client.GetQueryStore()->pkQueryReal(pExternal));
    // Opens the list as other parts of the program do, through the callbacks. The profile filter
    // would show internal functions only, so seeing the external one proves that the handed
    // objects take precedence.
    m_pApp->pkCallbacks->BuildObjects(1, 0, &handed);
    JnWinGenList* pPreselected = nullptr;
    // The callback's result is not used, so the window is looked up among the frame's children.
    // Without a break the last list found is the one kept.
    for (JnWinMDIChild* p : frame().rkGetChildWindows())
        if (auto* pGen = dynamic_cast<JnWinGenList*>(p)) pPreselected = pGen;
    ASSERT_NE(pPreselected, nullptr);
    EXPECT_EQ(Objects(Top(pPreselected)), (std::vector<JnObj*>{pExternal}));
    JnContainer<JnBoxEntry> selected;
    pPreselected->GetSelectedEntries(selected);
    ASSERT_EQ(selected.iGetLength(), 1);
    EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(*selected.begin())->pobjGetObject(), pExternal);
    EXPECT_FALSE(pPreselected->fIsPreselected()) << "run at once ends the preselection";
}

TEST_F(GenListTest, AListThatContainsItselfOpensWithoutAnExpandMark)
{
    JnObj* pList = Obj("Loop", pk_TYPE_List);
    JnObj* pArea = Obj("Loop Back", pk_TYPE_List);
    Member(pList, Function("Looped"));
    // "Loop" and "Loop Back" contain each other, a cycle of two steps, while "Self" contains
    // itself directly. "Loop" and "Self" also hold a function, so a missing expand mark there does
    // not come from being empty.
    Member(pList, pArea);
    Member(pArea, pList);
    JnObj* pSelf = Obj("Self", pk_TYPE_List);
    Member(pSelf, Function("Inside"));
    Member(pSelf, pSelf);
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    for (JnObj* p : {pList, pArea, pSelf}) {
        SCOPED_TRACE(p->pszGetName());
        EXPECT_TRUE(pGenList->fIsOnContainmentCycle(p));
        JnGenTreeBoxEntry entry(p, pGenList, nullptr);
        // Works out the properties of an entry outside the tree, among them whether it can be
        // expanded. For a list on a cycle the answer is no, since following its members would
        // never end.
        entry.FindProps();
        EXPECT_FALSE(entry.fGetCanExpand());
    }
}

TEST_F(GenListTest, AnObjectDeletedElsewhereMakesTheListReload)
{
    JnObj* pList = Obj("Release", pk_TYPE_List);
    JnObj* pFunction = Function("Gone Soon");
    Member(pList, pFunction);
    Member(pList, Function("Staying"));
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pEntry, nullptr);
    // Drawing the entry loads its children, so the list holds an entry for the function before the
    // function goes away.
    pGenList->rkGetTreeBox().Draw(pEntry);
    ASSERT_NE(Entry(pEntry->rkGetNextLevel(), pFunction), nullptr);
    // Another window takes it out of the model.
    pFunction->UnStore();
    mdl()->SetChanged();
    EXPECT_TRUE(pGenList->fIsStale());
    // Painting posts the reload; a command reloads first.
    pGenList->rkGetTreeBox().ControlHandle()->repaint();
    pGenList->MenuCommand(*std::make_unique<MenuCommandEvt>(kCmdGenFullExpansion, 0));
    EXPECT_FALSE(pGenList->fIsStale());
    // The reload replaces the tree, so the old pEntry is not used again and the list's entry is
    // looked up afresh.
    JnGenTreeBoxEntry* pAgain = Entry(Top(pGenList), pList);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(Entry(Children(pGenList, pAgain), pFunction), nullptr);
    pFunction->Store();
}

TEST_F(GenListTest, ADoubleClickOnTheTextRunsTheEditor)
{
    JnObj* pFunction = Function("Edit Order");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
    ASSERT_NE(pEntry, nullptr);
    pList->rkGetTreeBox().SetCurrentSelected(pEntry);
    ASSERT_EQ(pList->rkGetTreeBox().GetCurrentSelected(), pEntry);
    // The clicks are placed with the rectangle of the entry's own row, so the test does not depend
    // on the font or on how many entries stand above it.
    RECT rc{};
    ASSERT_TRUE(
        pList->rkGetTreeBox().pBoxData()->pListBox->GetItemRect(pList->rkGetTreeBox().GetIndexFromEntry(pEntry), rc));
    // A scroll area gets its mouse events through its viewport, so the events are sent there and
    // not to the control itself.
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pList->rkGetTreeBox().ControlHandle());
    ASSERT_NE(pArea, nullptr);
    // Sends press, release and double click, in the order Qt reports them for a real one, at the
    // middle of the row's height. Events posted as a result are processed before the lambda
    // returns, so a window that opens is already counted.
    auto DoubleClick = [&](int x) {
        const QPointF at(x, (rc.top + rc.bottom) / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, pArea->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pArea->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pArea->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pArea->viewport(), &release);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, pArea->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pArea->viewport(), &dbl);
        QApplication::processEvents();
    };
    const size_t nOpen = frame().rkGetChildWindows().size();
    // In the indent and icon area nothing opens.
    DoubleClick(rc.left + 4);
    EXPECT_EQ(frame().rkGetChildWindows().size(), nOpen);
    // CalcTextRect narrows the rectangle it is given to the text, so it works on a copy and rc
    // keeps the whole row. Six pixels inside the result is on the text itself.
    RECT text = rc;
    pList->rkGetTreeBox().CalcTextRect(nullptr, pEntry, text);
    DoubleClick(text.left + 6);
    EXPECT_GT(frame().rkGetChildWindows().size(), nOpen);
}

TEST_F(GenListTest, AnOldBuildFileIsReportedAtEveryOpeningAndTheListStillOpens)
{
    const std::string strBuild = std::filesystem::path(m_strModel).replace_extension(".bld").string();
    // Release 550 is old enough to be reported and 721 is not. Each file is opened twice, so a
    // message given only once per file or per run of the program would fail the test.
    for (const char* pszRelease : {"550", "721"}) {
        SCOPED_TRACE(pszRelease);
        // Replaces the whole build file, and the release of the options makes the next opening
        // read it.
        WriteFileBytes(strBuild, std::string("[Options]\nRelease=") + pszRelease + "\n");
        ReleaseBuildOptions();
        const bool fOld = std::string(pszRelease) == "550";
        for (int i = 0; i < 2; ++i) {
            // The counter runs on for the whole program, so the test takes its value before the
            // opening and checks the difference.
            const int32_t lErrors = m_pApp->pkErrStore->lGetError();
            JnWinGenList* pList = Open();
            EXPECT_NE(pList, nullptr);
            // E-BLD-1777 is the one error the opening logs.
            EXPECT_EQ(m_pApp->pkErrStore->lGetError() - lErrors, fOld ? 1 : 0);
            // Closed, so that the next Generate and Build opens the list again rather than
            // bringing this one forward.
            delete pList;
        }
    }
}

TEST_F(GenListTest, AListBeatsASubjectAreaWhicheverCameFirst)
{
    // Each order of the two memberships, on objects of its own.
    for (const int fListFirst : {0, 1}) {
        SCOPED_TRACE(fListFirst ? "list first" : "subject area first");
        // Obj would return the first round's objects for equal names; the suffix gives each round
        // a function with just its own two memberships.
        const std::string strSuffix = std::to_string(fListFirst);
        JnObj* pArea = Obj(("Sales " + strSuffix).c_str(), pk_TYPE_SubjectArea);
        JnObj* pList = Obj(("Release " + strSuffix).c_str(), pk_TYPE_List);
        JnObj* pShared = Function(("Edit Order " + strSuffix).c_str());
        if (fListFirst) Member(pList, pShared);
        Member(pArea, pShared);
        if (!fListFirst) Member(pList, pShared);
        JnWinGenList* pGenList = Open();
        ASSERT_NE(pGenList, nullptr);
        EXPECT_EQ(pGenList->pobjGetTopLevelObject(pShared), pList);
    }
}

namespace {
// Declared here because tests above the definition call it. The unnamed namespaces of one source
// file are the same namespace, so this names the function defined further down.
void AddImplementations();

// A function's source and the files built from it, in the folders the build options name.
struct BuiltFiles {
    std::string strSource;
    std::string strRelease;
    std::string strDebug;
    // The run's message log beside the Release program.
    std::string strLog;
};

// Works out the paths and creates the folders, but makes none of the files; each test writes those
// it wants to exist. pszExt is the program's extension with its dot, or "" for an executable. If
// the implementation is missing, the test fails and all paths stay empty.
BuiltFiles FilesOf(JnWinGenList* pList, JnObj* pObj, const char* pszImpl, const char* pszExt)
{
    BuiltFiles files;
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pObj, pszImpl);
    EXPECT_NE(pImpl, nullptr) << pszImpl;
    if (!pImpl) return files;
    char szName[260] = "";
    JnGenObj(pObj, pList->pkGetQueryStore(), 0).pszGetFileName(szName, nullptr);
    RyString strName(szName);
    pszConvertBadChars(strName);
    const std::string strFolder = pImpl->GetSourceDir();
    std::string strTarget = pImpl->Get32bitTarDir().str();
    // Without a target folder the programs go below the source folder. With source folder G, file
    // name ORDERS, extension cpp and an empty pszExt the paths are G/ORDERS.cpp, G/Release/ORDERS
    // and G/Debug/ORDERS.
    if (strTarget.empty()) strTarget = strFolder;
    std::filesystem::create_directories(strFolder);
    std::filesystem::create_directories(strTarget + "/Release");
    std::filesystem::create_directories(strTarget + "/Debug");
    files.strSource = strFolder + "/" + strName.str() + "." + pImpl->GetSrcFileExt();
    files.strRelease = strTarget + "/Release/" + strName.str() + pszExt;
    files.strDebug = strTarget + "/Debug/" + strName.str() + pszExt;
    files.strLog = strTarget + "/Release/RYMSG.LOG";
    return files;
}

std::string ProgramPath(JnWinGenList* pList, JnGenTreeBoxEntry* pEntry)
{
    // The buffer starts with text in it, so a path that was never written cannot pass for an empty
    // one. The method must return either null, for no program, or this very buffer; null becomes
    // "" for the comparisons.
    char szPath[RY_MAX_PATH] = "x";
    const char* psz = pList->pszGetProgramPath(pEntry, szPath);
    EXPECT_TRUE(psz == nullptr || psz == szPath);
    return psz ? psz : "";
}
} // namespace

TEST_F(GenListTest, TheProgramOfAFunctionOrTopicIsTheBuiltFileThatExists)
{
    // Must come before Open: the list keeps the build options it opened with and would not see
    // sections added later.
    AddImplementations();
    JnObj* pExe = Function("Order Entry Program", "WinC", "External");
    Force(pExe, pk_VERB_FncAutorunSys, System("Yes"));
    JnObj* pLibrary = Function("Order Library", "WinC", "External");
    JnObj* pTopic = Obj("Order Help", pk_TYPE_Topic);
    Force(pTopic, pk_VERB_TpcLanguageSys, System("RTF"));
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    const BuiltFiles exe = FilesOf(pList, pExe, "WinC", "");
    const BuiltFiles library = FilesOf(pList, pLibrary, "WinC", ".so");
    const BuiltFiles topic = FilesOf(pList, pTopic, "RTF", ".hlp");
    JnGenTreeBoxEntry* pExeEntry = Entry(Top(pList), pExe);
    JnGenTreeBoxEntry* pLibraryEntry = Entry(Top(pList), pLibrary);
    JnGenTreeBoxEntry* pTopicEntry = Entry(Top(pList), pTopic);
    ASSERT_NE(pExeEntry, nullptr);
    ASSERT_NE(pLibraryEntry, nullptr);
    ASSERT_NE(pTopicEntry, nullptr);
    // A program without its source is not looked for, nor is a source without a program.
    std::ofstream(exe.strRelease) << "built";
    EXPECT_EQ(ProgramPath(pList, pExeEntry), "");
    EXPECT_EQ(pExeEntry->fCanAutoRun(), 0);
    // Now the sources exist. The library still has no path because its program has not been
    // written; only both files together count.
    for (const BuiltFiles* p : {&exe, &library, &topic}) std::ofstream(p->strSource) << "// generated\n";
    EXPECT_EQ(ProgramPath(pList, pLibraryEntry), "");
    // An executable has no extension; a library is a shared object; a topic's is a help file.
    std::ofstream(library.strRelease) << "built";
    std::ofstream(topic.strRelease) << "built";
    EXPECT_EQ(ProgramPath(pList, pExeEntry), exe.strRelease);
    EXPECT_EQ(ProgramPath(pList, pLibraryEntry), library.strRelease);
    EXPECT_EQ(ProgramPath(pList, pTopicEntry), topic.strRelease);
    // Auto-run needs the built program and "Yes".
    EXPECT_EQ(pExeEntry->fCanAutoRun(), 1);
    EXPECT_EQ(pLibraryEntry->fCanAutoRun(), 0);
    // The Debug build looks in Debug only.
    delete pList;
    char szBuildFile[RY_MAX_PATH];
    ASSERT_TRUE(fWriteBuildFileString("32-bit Options", "Debug", "1", pszGetBuildFilePath(szBuildFile)));
    ReleaseBuildOptions();
    JnWinGenList* pDebugList = Open();
    ASSERT_NE(pDebugList, nullptr);
    pExeEntry = Entry(Top(pDebugList), pExe);
    ASSERT_NE(pExeEntry, nullptr);
    // The Release program is still on disk, so an empty path shows that the Debug build does not
    // fall back on it.
    EXPECT_EQ(ProgramPath(pDebugList, pExeEntry), "");
    std::ofstream(exe.strDebug) << "built";
    EXPECT_EQ(ProgramPath(pDebugList, pExeEntry), exe.strDebug);
    EXPECT_EQ(ProgramPath(pDebugList, nullptr), "");
}

TEST_F(GenListTest, RunAndAutoRunStartTheBuiltProgramInItsFolderAndALibraryThroughTheLauncher)
{
    AddImplementations();
    JnObj* pExe = Function("Order Run Program", "WinC", "External");
    Force(pExe, pk_VERB_FncAutorunSys, System("Yes"));
    JnObj* pLibrary = Function("Order Run Library", "WinC", "External");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    const BuiltFiles exe = FilesOf(pList, pExe, "WinC", "");
    const BuiltFiles library = FilesOf(pList, pLibrary, "WinC", ".so");
    for (const BuiltFiles* p : {&exe, &library}) std::ofstream(p->strSource) << "// generated\n";
    // Looks the entry up anew at each call, so no entry pointer is kept between the steps. If the
    // object has no entry, the test fails and nothing stays selected.
    auto Select = [&](JnObj* pObj) {
        JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pObj);
        EXPECT_NE(pEntry, nullptr);
        JnContainer<JnBoxEntry> entries;
        if (pEntry) entries.AddToTail(pEntry);
        pList->DeselectAll();
        pList->rkGetTreeBox().SelectMulti(entries);
        return pEntry;
    };
    auto Enabled = [&] {
        // The state of a menu item is brought up to date when the menu opens, so the event for
        // that is sent before the item is read.
        MenuInitEvt init(pList->GetMenu());
        pList->Dispatch(init);
        return pList->GetMenu() && pList->GetMenu()->isEnabled(kCmdGenRun);
    };
    auto Run = [&] {
        MenuCommandEvt evt(kCmdGenRun, 0);
        pList->MenuCommand(evt);
    };
    // Nothing built: Run is off and does nothing.
    Select(pExe);
    EXPECT_FALSE(Enabled());
    {
        // No process is scripted here, and none may be started: a disabled command must do nothing
        // even when it arrives directly.
        ScriptedUi ui;
        Run();
        EXPECT_TRUE(ui.processArguments.empty());
    }
    std::ofstream(exe.strRelease) << "built";
    std::ofstream(library.strRelease) << "built";
    // Idle updates take the program only once a menu opening found it.
    EXPECT_EQ(pList->fRunEnabled(1), 0);
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(pList->fRunEnabled(1), 1);
    // Once confirmed, the answer holds until a menu looks again.
    std::filesystem::remove(exe.strRelease);
    EXPECT_EQ(pList->fRunEnabled(1), 1);
    // The file is gone, but the idle answer before this line is still 1. This look finds nothing
    // and also resets the remembered answer, so the next idle question gives 0.
    EXPECT_EQ(pList->fRunEnabled(0), 0);
    EXPECT_EQ(pList->fRunEnabled(1), 0);
    std::ofstream(exe.strRelease) << "built";

    // Taken before anything runs, to show later that starting a program in its own folder does not
    // move the workbench itself.
    const std::string strCwd = std::filesystem::current_path().string();
    const std::string strBin = (std::filesystem::path(RyGetProgramDir()) / "bin").string();
    auto PathCount = [&] {
        // Colons are put round the whole value so that first and last folders match like the
        // others and a folder that merely contains the name does not. The search resumes one
        // character on, so a colon that ends one match can begin the next.
        const std::string strPath = std::string(":") + (std::getenv("PATH") ? std::getenv("PATH") : "") + ":";
        int n = 0;
        for (size_t i = strPath.find(":" + strBin + ":"); i != std::string::npos;
             i = strPath.find(":" + strBin + ":", i + 1))
            ++n;
        return n;
    };
    struct Case {
        JnObj* pObj;
        const BuiltFiles* pFiles;
        const char* pszProgram; // null: the built file itself
    };
    for (const Case& c : {Case{pExe, &exe, nullptr}, Case{pLibrary, &library, "ryexe32"}}) {
        SCOPED_TRACE(c.pszProgram ? c.pszProgram : "program");
        Select(c.pObj);
        // Truncates the log and leaves one line from an earlier run in it. The output window must
        // leave this line out, so the length of the log at the start matters.
        std::ofstream(c.pFiles->strLog) << "I 0 Show: an earlier run\n";
        ScriptedUi ui;
        // Announces the one program that may be started: the built file for an executable, the
        // launcher for a library. Pending is 0 afterwards only if it really was.
        ui.Process(c.pszProgram ? c.pszProgram : c.pFiles->strRelease.c_str());
        Run();
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_EQ(ui.processDirs.size(), 1u);
        EXPECT_EQ(ui.processDirs[0], std::filesystem::path(c.pFiles->strRelease).parent_path().string());
        // The program's folder has the runtime settings, the installed master's when the source
        // folder has none.
        const std::string strSettings = ui.processDirs[0] + "/RYSYRT.INI";
        EXPECT_EQ(ReadFileBytes(strSettings), ReadFileBytes(std::string(RyGetProgramDir()) + "/bin/RYSYRT.INI"));
        // A library is the launcher's first argument; the implementation name follows when
        // the file name differs from it.
        char szFile[260] = "";
        char szImplName[260] = "";
        JnGenObj gen(c.pObj, pList->pkGetQueryStore(), 0);
        gen.pszGetFileName(szFile, nullptr);
        gen.pszGetImplName(szImplName, nullptr);
        // If the file name and the implementation name are equal apart from case, an executable
        // gets no arguments and a library only its path. Otherwise an executable gets its own file
        // name first, and both then get the implementation name and the file name cut to 8
        // characters, so ORDERENTRY would be passed as ORDERENT.
        std::vector<std::string> expected;
        if (c.pszProgram) expected.push_back(c.pFiles->strRelease);
        if (*szImplName && RyStrCmpI(szFile, szImplName) != 0) {
            if (!c.pszProgram) expected.push_back(std::filesystem::path(c.pFiles->strRelease).filename().string());
            expected.push_back(szImplName);
            expected.push_back(std::string(szFile).substr(0, 8));
        }
        EXPECT_EQ(ui.processArguments[0], expected);
        // The workbench's own folder stays; "bin" is on PATH once, however often it runs.
        EXPECT_EQ(std::filesystem::current_path().string(), strCwd);
        EXPECT_EQ(PathCount(), 1);
        // When it ends, the build output window shows what it added to its message log (not
        // what an earlier run left there) and its exit code.
        ASSERT_EQ(ui.processEnded.size(), 1u);
        std::ofstream(c.pFiles->strLog, std::ios::app) << "I 0 Show: this run\n";
        // Plays the end of the process. The log line was appended just before, between start and
        // end, as a real program would have written it. The exit codes differ, 0 and 3, so the
        // text below cannot be a fixed one.
        ui.processEnded[0](c.pszProgram ? 3 : 0);
        std::string strOutput;
        for (JnWinMDIChild* p : frame().rkGetChildWindows())
            if (auto* pWindow = dynamic_cast<RyShellBuild*>(p)) {
                strOutput = pWindow->GetOutputText().str();
                EXPECT_TRUE(pWindow->IsFinished());
            }
        // The line was written with a bare line feed; the window shows it with carriage return and
        // line feed.
        EXPECT_NE(strOutput.find("I 0 Show: this run\r\n"), std::string::npos) << strOutput;
        EXPECT_EQ(strOutput.find("an earlier run"), std::string::npos) << strOutput;
        const std::string strEnded =
            std::string(c.pObj->pszGetName()) + " ended with exit code " + (c.pszProgram ? "3" : "0") + ".\r\n";
        EXPECT_NE(strOutput.find(strEnded), std::string::npos) << strOutput;
    }
    // A launcher that cannot start is reported.
    {
        Select(pLibrary);
        ScriptedUi ui;
        // The 0 makes the start fail, and the message that follows is the one the user must then
        // see. PATH is counted once more after it, since a failed start must not add the folder
        // again.
        ui.Process("ryexe32", 0);
        ui.Message("Can't execute RYEXE", IDOK);
        Run();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(PathCount(), 1);

    // Auto-run starts the built program whose autorun value is "Yes" and logs it; the
    // library, without that value, is passed over.
    auto AutoRunEnabled = [&] {
        MenuInitEvt init(pList->GetMenu());
        pList->Dispatch(init);
        return pList->GetMenu()->isEnabled(kCmdGenAutoRun);
    };
    Select(pLibrary);
    EXPECT_FALSE(AutoRunEnabled());
    // One entry that can run is enough to enable the command for the whole selection. Only one
    // process is scripted below, so starting the library too would not go unnoticed.
    JnContainer<JnBoxEntry> both;
    both.AddToTail(Entry(Top(pList), pExe));
    both.AddToTail(Entry(Top(pList), pLibrary));
    pList->DeselectAll();
    pList->rkGetTreeBox().SelectMulti(both);
    EXPECT_TRUE(AutoRunEnabled());
    const size_t nBefore = LoggedMessages().size();
    {
        ScriptedUi ui;
        ui.Process(exe.strRelease.c_str());
        MenuCommandEvt evt(kCmdGenAutoRun, 0);
        pList->MenuCommand(evt);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(ui.processArguments.size(), 1u);
    }
    const std::vector<int> logged = LoggedMessages();
    // Exactly one message more: the executable's start is logged and the library is passed over
    // without a word.
    ASSERT_EQ(logged.size(), nBefore + 1);
    EXPECT_EQ(logged.back(), kMsgFunctionAutoRun);
}

TEST_F(GenListTest, WebSourcesKeepTheFolderCaseAndPackagesAndCharacters)
{
    const std::string strFolder = m_dir.File("Web Sources");
    std::filesystem::create_directories(strFolder);
    char szBuildFile[RY_MAX_PATH];
    pszGetBuildFilePath(szBuildFile);
    ASSERT_TRUE(fWriteBuildFileString("WebSourceXML", "sourcedir", strFolder.c_str(), szBuildFile));
    ASSERT_TRUE(fWriteBuildFileString("WebSourceHTM", "sourcedir", strFolder.c_str(), szBuildFile));
    std::ofstream(strFolder + "/Orders.XML") << "<x/>";
    // This file has a fitting name and lies in the same folder, but no section names a folder for
    // its kind, so it must not be found.
    std::ofstream(strFolder + "/Orders.wml") << "wml";
    JnContainer<RyString> found;
    CollectWebSourceFiles("Orders", "", found);
    std::vector<std::string> paths;
    for (RyString* p : found) paths.push_back(p->str());
    // The container does not free its strings; the caller owns them and deletes them after copying
    // the texts.
    for (RyString* p : found) delete p;
    // No ".htm" exists and no WML folder is set; the XML path keeps the folder's case.
    EXPECT_EQ(paths, std::vector<std::string>{strFolder + "/Orders.XML"});

    struct Case {
        const char* psz;
        char c;
        int fDiffers;
    };
    // The result is 0 only if the string is exactly the one character. An empty string and a
    // doubled character both differ.
    for (const Case& c : {Case{"\\", '\\', 0}, Case{"\\\\", '\\', 1}, Case{"", '\\', 1}, Case{"/", '\\', 1}}) {
        SCOPED_TRACE(c.psz);
        EXPECT_EQ(fDiffersFromChar(c.psz, c.c), c.fDiffers);
    }

    // The callbacks' package name is the function's.
    JnObj* pFunction = Function("Edit Order", "Java");
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    EXPECT_STREQ(pkRepoCallbacks()->pszGetFunctionPackage(pFunction), strPackage.c_str());
}

namespace {
// A build event for the object's entry (or none) on the implementation of its type.
std::unique_ptr<JnBuild> BuildEvent(JnGenTreeBoxEntry* pEntry, JnObjType* pType, const char* pszImpl,
                                    std::string strFile, std::string strImplName, const char* pszObjectName)
{
    // The implementation is looked up by object type and name. If it is missing, the caller gets
    // null, so tests check the event before using it.
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pType, pszImpl);
    EXPECT_NE(pImpl, nullptr) << pszImpl;
    if (!pImpl) return nullptr;
    std::vector<char> file(strFile.begin(), strFile.end()), impl(strImplName.begin(), strImplName.end());
    // The constructor takes writable name buffers of this fixed length. Growing the vectors fills
    // the rest with zeros, which ends the text; the names must be shorter than the length to keep
    // that end.
    file.resize(JnBuild::kNameLen);
    impl.resize(JnBuild::kNameLen);
    // Without an entry the event knows no list membership. With one it can find the list the
    // object stands in, which the identity tag needs.
    if (!pEntry) return std::make_unique<JnBuild>(pImpl, pType, file.data(), impl.data(), pszObjectName, 0, 1, 0);
    return std::make_unique<JnBuild>(pEntry, pImpl, pType, file.data(), impl.data(), pszObjectName, 0, 1, 0);
}

void WriteBuildOption(const char* pszSection, const char* pszKey, const char* pszValue)
{
    char szBuildFile[RY_MAX_PATH];
    // A failed assertion here leaves only this helper, not the calling test. The options are
    // released after each write, so the next use reads the new value; a list that is already open
    // keeps its own.
    ASSERT_TRUE(fWriteBuildFileString(pszSection, pszKey, pszValue, pszGetBuildFilePath(szBuildFile)));
    ReleaseBuildOptions();
}

// The implementations the tests build: their sections with extensions (the first load points
// their folders at "Gen"), the AS/400 one a host's.
void AddImplementations()
{
    const struct {
        const char* pszSection;
        const char* pszExt;
    } sections[] = {{"WinCFunction", "cpp"},
                    {"RPG400Function", "rpg"},
                    {"ODBCFunction", "sql"},
                    {"ODBCTable", "sql"},
                    {"RTFTopic", "rtf"}};
    char szBuildFile[RY_MAX_PATH];
    // The sources go to a folder beside the test's build file, so each run writes below its own
    // model.
    const std::string strGen = std::filesystem::path(pszGetBuildFilePath(szBuildFile)).parent_path().string() + "/Gen";
    for (const auto& c : sections) {
        WriteBuildOption(c.pszSection, "sourceext", c.pszExt);
        WriteBuildOption(c.pszSection, "sourcedir", strGen.c_str());
    }
    // Marks the section as one for the AS/400, which is what makes its requests go to a host and
    // not into the local build.
    WriteBuildOption("RPG400Function", "os400obj", "1");
    // Loads the options once with all sections in place. A failure here does not stop the calling
    // test, which is why some tests check the options again themselves.
    ASSERT_NE(pkGetBuildOptions(), nullptr);
}
} // namespace

TEST_F(GenListTest, BuildEventNamesTextAndOrder)
{
    AddImplementations();
    ASSERT_NE(pkGetBuildOptions(), nullptr);
    struct Case {
        const char* pszImpl;
        const char* pszTruncate;
        const char* pszFile;
        const char* pszImplName;
        const char* pszMember;
        const char* pszObject;
    };
    // An empty implementation name makes the object name follow the member name. "ORDERSUMMARY"
    // given as implementation name is cut to the 10 characters "ORDERSUMMA", while as an
    // untruncated file name it stays whole in both.
    const Case cases[] = {
        // AS/400: blanks become "_", 11 characters keep 10, 10 stay.
        {"RPG400", "0", "ORDER ENTRY", "ORDENT", "ORDER_ENTR", "ORDENT"},
        {"RPG400", "0", "ORDERENTRY", "", "ORDERENTRY", "ORDERENTRY"},
        // Elsewhere 9 characters keep 8 only with truncation; an object name keeps 10.
        {"WinC", "1", "ORDERSUMM", "ORDERSUMMARY", "ORDERSUM", "ORDERSUMMA"},
        {"WinC", "1", "ORDERSUM", "", "ORDERSUM", "ORDERSUM"},
        {"WinC", "0", "ORDERSUMMARY", "", "ORDERSUMMARY", "ORDERSUMMARY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszImpl) + " " + c.pszFile + " truncate " + c.pszTruncate);
        // The option is written for each case before its event is made, since the names are worked
        // out when the event is constructed.
        WriteBuildOption(RyResText(kTxtNameConfigurationSection), "Truncate long file names at generation",
                         c.pszTruncate);
        auto pEvent = BuildEvent(nullptr, pk_TYPE_Function, c.pszImpl, c.pszFile, c.pszImplName, "Order Entry");
        ASSERT_NE(pEvent, nullptr);
        EXPECT_STREQ(pEvent->pszGetMemberName(), c.pszMember);
        EXPECT_STREQ(pEvent->pszGetObjectName(), c.pszObject);
        EXPECT_EQ(pEvent->iGetKindOrder(), 4);
    }
    WriteBuildOption(RyResText(kTxtNameConfigurationSection), "Truncate long file names at generation", "0");
    // The text keeps 50 characters.
    const std::string strLong(60, 'x');
    auto pLong = BuildEvent(nullptr, pk_TYPE_Table, "ODBC", "ORDERS", "", strLong.c_str());
    ASSERT_NE(pLong, nullptr);
    EXPECT_EQ(std::string(pLong->pszGetText()), std::string(50, 'x'));
    EXPECT_EQ(pLong->iGetKindOrder(), 0);
    EXPECT_EQ(pLong->rkGetSourceFile().GetFileName().str(), "ORDERS.sql");

    // The kinds sort stably: table, view, panel, report, function, topic, package, other.
    std::vector<JnObjType*> types = {pk_TYPE_Package, pk_TYPE_Function, pk_TYPE_Entity, pk_TYPE_Table,
                                     pk_TYPE_Topic,   pk_TYPE_View,     pk_TYPE_Panel};
    std::vector<int> orders;
    for (JnObjType* p : types) orders.push_back(JnBuild::iKindOrderOf(p));
    // The numbers follow the order of the types above. Entity has no place of its own and gives 7,
    // the value for everything else, which sorts last.
    EXPECT_EQ(orders, (std::vector<int>{6, 4, 7, 0, 5, 1, 2}));
    EXPECT_EQ(JnBuild::iKindOrderOf(pk_TYPE_Report), 3);
}

TEST_F(GenListTest, TheIdentityTagOfAListMemberGoesIntoTheHostTextAndATablesRequestName)
{
    AddImplementations();
    JnObj* pList = Obj("Release", pk_TYPE_List);
    JnObj* pFunction = Function("Order Entry Host", "RPG400");
    JnObj* pTable = Obj("Orders", pk_TYPE_Table);
    Member(pList, pFunction);
    Member(pList, pTable);
    // The tag is made only while the model's status update is on, and the event asks for it when
    // constructed, so the switch is set before the first event.
    mdl()->SetUpdateFromGenAndBuild(true);
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pListEntry, nullptr);
    // The entries are taken from below the list and not from the top level, because the list's
    // surrogate is part of the tag.
    JnContainer<JnBoxEntry>& members = Children(pGenList, pListEntry);
    JnGenTreeBoxEntry* pFunctionEntry = Entry(members, pFunction);
    JnGenTreeBoxEntry* pTableEntry = Entry(members, pTable);
    ASSERT_NE(pFunctionEntry, nullptr);
    ASSERT_NE(pTableEntry, nullptr);
    auto Tag = [&](JnObj* pObj) {
        // The tag holds the object type's id, the object's surrogate and the list's surrogate,
        // each after an S. Surrogates can be negative; their minus sign is written as an
        // underscore, so -5 appears as _5.
        std::string str = "(S" + std::to_string(pObj->pkGetObjType()->iGetId()) + " S" +
                          std::to_string(pObj->surGetSurrogate()) + " S" + std::to_string(pList->surGetSurrogate()) +
                          ")";
        for (char& c : str)
            if (c == '-') c = '_';
        return str;
    };
    // 45 characters of text leave room for no tag of 20: the text is cut to fit 50.
    const std::string strName(45, 'n');
    auto pHost = BuildEvent(pFunctionEntry, pk_TYPE_Function, "RPG400", "ORDHOST", "", strName.c_str());
    ASSERT_NE(pHost, nullptr);
    const std::string strTag = Tag(pFunction);
    EXPECT_EQ(pHost->rkGetIdentityTag().str(), strTag);
    const std::string strText = pHost->pszGetText();
    EXPECT_LE(strText.size(), 50u);
    EXPECT_EQ(strText.substr(strText.size() - strTag.size()), strTag);
    // The tag is kept whole and the text gives way. With a tag of 20 characters, 29 of the text
    // remain, then a blank, then the tag: 50 in all.
    EXPECT_EQ(strText, strName.substr(0, 49 - strTag.size()) + " " + strTag);
    // A table elsewhere carries it in its request name; the text stays.
    auto pTableEvent = BuildEvent(pTableEntry, pk_TYPE_Table, "ODBC", "ORDERS", "", "Orders");
    ASSERT_NE(pTableEvent, nullptr);
    EXPECT_EQ(pTableEvent->rkGetRequestName().str(), "Orders " + Tag(pTable));
    EXPECT_STREQ(pTableEvent->pszGetText(), "Orders");
    // Without "Update status" there is no tag.
    mdl()->SetUpdateFromGenAndBuild(false);
    auto pPlain = BuildEvent(pTableEntry, pk_TYPE_Table, "ODBC", "ORDERS", "", "Orders");
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->rkGetRequestName().str(), "Orders");
    EXPECT_TRUE(pPlain->rkGetIdentityTag().IsEmpty());
}

TEST_F(GenListTest, AnObjectIsOutOfDateWithoutItsObjectFileOrWhenTheSourceIsNewer)
{
    AddImplementations();
    // The object file is the object name's, beside the source of the member name.
    auto pEvent = BuildEvent(nullptr, pk_TYPE_Function, "WinC", "ORDERS", "ORDOBJ", "Orders");
    ASSERT_NE(pEvent, nullptr);
    ASSERT_NE(pEvent->pkGetObjectFile(), nullptr);
    const std::string strSource = pEvent->rkGetSourceFile().Path();
    const std::string strObject = pEvent->pkGetObjectFile()->Path();
    EXPECT_EQ(pEvent->rkGetSourceFile().GetFileName().str(), "ORDERS.cpp");
    EXPECT_EQ(pEvent->pkGetObjectFile()->GetFileName().str(), "ORDOBJ.cpp");
    // Source and object file may lie in different folders, so both are made.
    std::filesystem::create_directories(std::filesystem::path(strSource).parent_path());
    std::filesystem::create_directories(std::filesystem::path(strObject).parent_path());
    std::ofstream(strSource) << "// generated\n";
    EXPECT_EQ(pEvent->fObjectOutOfDate(), 1);
    std::ofstream(strObject) << "built";
    // The object file's time is set relative to the source's, ten seconds each way, so the test
    // need not wait and does not depend on how finely the file system keeps time.
    const auto now = std::filesystem::last_write_time(strSource);
    std::filesystem::last_write_time(strObject, now + std::chrono::seconds(10));
    EXPECT_EQ(pEvent->fObjectOutOfDate(), 0);
    std::filesystem::last_write_time(strObject, now - std::chrono::seconds(10));
    EXPECT_EQ(pEvent->fObjectOutOfDate(), 1);
    // An AS/400 event has no object file.
    auto pHost = BuildEvent(nullptr, pk_TYPE_Function, "RPG400", "ORDHOST", "", "Order Host");
    ASSERT_NE(pHost, nullptr);
    EXPECT_EQ(pHost->pkGetObjectFile(), nullptr);
    // Without an object file there is nothing here to compare, so a host object is not reported as
    // out of date.
    EXPECT_EQ(pHost->fObjectOutOfDate(), 0);
}

namespace {
// Filled by RecordScript, which is installed as a plain function and so cannot carry state of its
// own. A test clears it before each run.
std::vector<std::pair<std::string, char>> g_scripts;
// Takes the place of the database: it notes the script's file name and the mode, 'D' for dropping
// and a blank for creating, and reports success without running anything.
int RecordScript(const char* pszPath, char cMode, void*)
{
    g_scripts.emplace_back(std::filesystem::path(pszPath).filename().string(), cMode);
    return 1;
}
} // namespace

TEST_F(GenListTest, GenerateRefusesABrokenNameAllocatorButBuildGoesOn)
{
    AddImplementations();
    ScriptedUi ui;
    JnObj* pFunction = Function("Edit Order");
    // Name allocation is switched on with a library that does not exist, so the allocator cannot
    // become ready. Both options are written before Open, which is when the list tries it.
    WriteBuildOption(RyResText(kTxtNameConfigurationSection), RyResText(kTxtNameAllocatorDllKey), "nowhere.so");
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "1");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    ASSERT_FALSE(pList->fNameAllocatorReady());
    // The argument picks the operation: 0 generates, 1 builds and 2 does both. Generating needs
    // allocated names, so 0 and 2 are refused before any request is made.
    pList->RunOperation(0);
    EXPECT_EQ(LastError(), kMsgNameAllocatorNotReady);
    EXPECT_TRUE(pList->rkGetRequests().empty());
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
    ASSERT_NE(pEntry, nullptr);
    SelectOnly(pList, pEntry);
    pList->RunOperation(2);
    EXPECT_EQ(LastError(), kMsgNameAllocatorNotReady);
    EXPECT_TRUE(pList->rkGetRequests().empty()) << "nothing dispatched";
    // Build alone is not refused: the function has its request (and is built by a make
    // that is not there yet).
    const size_t nBefore = LoggedMessages().size();
    // The question has to be scripted before the operation that asks it. The log's size is taken
    // first, so that the build's own messages can be told from the earlier refusals.
    ui.Message("1 object(s) will be compiled and built.", IDYES);
    pList->RunOperation(1);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(LoggedMessages().size(), nBefore + 1) << "the missing source's message, no refusal";
    EXPECT_EQ(pList->rkGetRequests().size(), 1u);
}

TEST_F(GenListTest, DispatchCollectsOnceOrdersTablesAndSkipsWhatCannotBeBuilt)
{
    AddImplementations();
    ScriptedUi ui;
    // With name allocation off, the run does not depend on an allocator being ready.
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    JnObj* pRelease = Obj("Release", pk_TYPE_List);
    JnObj* pTwice = Function("Edit Order");
    JnObj* pNoLanguage = Function("Print Order", nullptr);
    JnObj* pInternal = Function("Check Order", nullptr, "Internal");
    JnObj* pNotImplemented = Function("Old Order");
    Force(pNotImplemented, pk_VERB_FncImplementSys, System("No"));
    // Orders' entity owns Lines' entity: the Lines table is built first.
    JnObj* pOrder = Obj("Order");
    JnObj* pLine = Obj("Order Line");
    Force(pOrder, pk_VERB_EntOwnedEnt, pLine);
    JnObj* pOrders = Obj("Orders", pk_TYPE_Table, pOrder);
    JnObj* pLines = Obj("Order Lines", pk_TYPE_Table, pLine);
    Force(pOrder, pk_VERB_EntTableTbl, pOrders);
    Force(pLine, pk_VERB_EntTableTbl, pLines);
    for (JnObj* p : {pOrders, pLines}) Force(p, pk_VERB_TblLanguageSys, System("ODBC"));
    // The order is mixed on purpose: Orders stands before Lines although it must be built after
    // it, and one function is a member twice. Three functions are to be left out.
    for (JnObj* p : {pTwice, pOrders, pNoLanguage, pInternal, pNotImplemented, pLines, pTwice}) Member(pRelease, p);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pList), pRelease);
    ASSERT_NE(pListEntry, nullptr);
    // The collapsed list is selected: its members are collected.
    SelectOnly(pList, pListEntry);
    const size_t nBefore = LoggedMessages().size();
    pList->CreateRequestsFromSelection();
    std::vector<JnObj*> objects;
    for (const auto& r : pList->rkGetRequests()) objects.push_back(r->pobjGetObject());
    // Each object once (the member twice at its last place), tables after the tables of the
    // entities theirs owns, then the rest by kind.
    EXPECT_EQ(objects, (std::vector<JnObj*>{pLines, pOrders, pTwice}));
    // What was left out is logged; an internal function without a language silently.
    std::vector<int> ids;
    const std::vector<int> all = LoggedMessages();
    // Skips what was logged before the collection, so only its own messages are counted.
    ids.assign(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgNoImplLanguage), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgImplementSysNo), 1);

    // Build: the tables' scripts are dropped in reverse and created in order, and the
    // members get Built.
    for (const auto& r : pList->rkGetRequests()) {
        // All three sources are written first, and the function's is then removed again, so the
        // two scripts can run while the function cannot be built.
        std::filesystem::create_directories(std::filesystem::path(r->rkGetSourceFile().Path()).parent_path());
        std::ofstream(r->rkGetSourceFile().Path()) << "-- script\n";
    }
    const std::string strLines = pList->rkGetRequests()[0]->rkGetSourceFile().GetFileName().str();
    const std::string strOrders = pList->rkGetRequests()[1]->rkGetSourceFile().GetFileName().str();
    // The requests are in collected order: 0 is Lines, 1 is Orders and 2 is the function.
    std::remove(pList->rkGetRequests()[2]->rkGetSourceFile().Path());
    mdl()->SetUpdateFromGenAndBuild(true);
    g_scripts.clear();
    SetDatabaseScriptRunner(&RecordScript);
    ui.Message("3 object(s) will be compiled and built.", IDYES);
    pList->fBuildSelection();
    // The runner is global, so it is taken out again; otherwise later builds would still be
    // recorded here.
    SetDatabaseScriptRunner(nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    // Creating goes in request order, Lines and then Orders. Dropping goes the other way, so a
    // table is dropped before the one it was built upon.
    EXPECT_EQ(g_scripts, (std::vector<std::pair<std::string, char>>{
                             {strOrders, 'D'}, {strLines, 'D'}, {strLines, ' '}, {strOrders, ' '}}));
    EXPECT_EQ(Status(pRelease, pLines), "Built");
    EXPECT_EQ(Status(pRelease, pOrders), "Built");
    // The function's source is missing: it is reported and the run did not succeed.
    EXPECT_EQ(LoggedMessages().back(), kMsgSourceFileMissing);
    EXPECT_FALSE(pList->fLastRunSucceeded());
}

TEST_F(GenListTest, AnObjectForAnotherGenerationSystemStaysOutOfTheLocalRun)
{
    ScriptedUi ui;
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    WriteBuildOption("Generation Systems", "WINC", "GENPC");
    // Assignments of systems are kept loaded apart from the build options, so writing the build
    // file is not enough; they have to be released as well.
    ReleaseGenBuildSystems();
    JnObj* pFunction = Function("Edit Order");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
    ASSERT_NE(pEntry, nullptr);
    SelectOnly(pList, pEntry);
    // Yes submits; the share is not reached: E-BLD-1782, and nothing is generated here.
    ui.Message("1 object(s) will be submitted to the Remote Gen & Build Manager", IDYES);
    const size_t nBefore = LoggedMessages().size();
    pList->RunOperation(0);
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<int> ids = LoggedMessages();
    EXPECT_NE(std::find(ids.begin() + static_cast<std::ptrdiff_t>(nBefore), ids.end(), kMsgRemoteModelNotSaved),
              ids.end());
    ASSERT_EQ(pList->rkGetRequests().size(), 1u);
    // The object keeps its request, but with no generation result: a failed submission does not
    // turn into a generation on this computer.
    EXPECT_EQ(pList->rkGetRequests()[0]->iGetGenResult(), 0);
    EXPECT_EQ(pList->iGetGeneratedCount(), 0);
    // The operation's end clears the mark.
    EXPECT_FALSE(pFunction->fIsSelectedforRemoteGen());
}

TEST_F(GenListTest, ASubmissionWritesTheJobOnTheShareAndNoGeneratesHere)
{
    namespace fs = std::filesystem;
    ScriptedUi ui;
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    WriteBuildOption("Generation Systems", "WINC", "GENPC");
    WriteBuildOption("Remote Generation", "Server", "GENPC");
    ReleaseGenBuildSystems();
    const std::string strRoot = m_dir.File("shares");
    const std::string strShare = strRoot + "/GENPC/ryqueue";
    fs::create_directories(strShare);
    // Points the network's shares at a local folder. The server's name becomes a folder below it,
    // so GENPC/ryqueue there is the share the submission writes to.
    SetDefault("Network information", "Share Root", strRoot.c_str());
    JnObj* pFunction = Function("Edit Order");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    SelectOnly(pList, Entry(Top(pList), pFunction));
    auto Jobs = [&]() {
        std::vector<std::string> jobs;
        // With an error code the iterator is empty when the folder does not exist, instead of
        // throwing; before the first job there is none. The names are sorted because a directory
        // has no fixed order.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(strShare + "/outdir/job", error))
            jobs.push_back(entry.path().filename().string());
        std::sort(jobs.begin(), jobs.end());
        return jobs;
    };
    const std::string strName = fs::path(mdl()->ModelPath()).stem().string();

    // Yes: the model and build file go to the stamp's folder, the job file to "job".
    ui.Message("1 object(s) will be submitted to the Remote Gen & Build Manager on GENPC", IDYES);
    ui.Message("Remote job has been submitted", IDOK);
    pList->RunOperation(2);
    EXPECT_EQ(ui.Pending(), 0);
    std::vector<std::string> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The job's name is a time stamp of 14 digits, year to second, and the 4 characters ".ORR", 18
    // in all. The same stamp names the folder that holds the model and build file.
    ASSERT_EQ(jobs[0].size(), 18u) << jobs[0];
    const std::string strStamp = jobs[0].substr(0, 14);
    EXPECT_EQ(jobs[0].substr(14), ".ORR");
    // The job file is one command line. Its last word follows the operation, which was 2 here,
    // generate and build.
    EXPECT_EQ(ReadFileBytes(strShare + "/outdir/job/" + jobs[0]), "RyBldMgr.Exe -r " + strName + ".RMW -t genbuild");
    EXPECT_EQ(ReadFileBytes(strShare + "/outdir/" + strStamp + "/" + strName + ".RMW"),
              ReadFileBytes(mdl()->ModelPath()));
    EXPECT_TRUE(fs::exists(strShare + "/outdir/" + strStamp + "/" + strName + ".BLD"));
    EXPECT_EQ(pList->iGetGeneratedCount(), 0);

    // A job folder of the stamp that is there already: E-BLD-1782, no job. The stamps of the
    // next seconds are taken first.
    for (int i = 0; i < 4; ++i) {
        const std::time_t t = std::time(nullptr) + i;
        std::tm tmAt{};
        localtime_r(&t, &tmAt);
        char sz[32];
        std::strftime(sz, sizeof sz, "%Y%m%d%H%M%S", &tmAt);
        fs::create_directories(strShare + "/outdir/" + sz);
    }
    ui.Message("1 object(s) will be submitted", IDYES);
    // The question scripted above is only the beginning of the full text seen earlier; that is
    // enough for it to match.
    const size_t nBefore = LoggedMessages().size();
    pList->RunOperation(0);
    EXPECT_EQ(ui.Pending(), 0);
    std::vector<int> ids = LoggedMessages();
    EXPECT_EQ(std::count(ids.begin() + static_cast<std::ptrdiff_t>(nBefore), ids.end(), kMsgRemoteModelNotSaved), 1);
    EXPECT_EQ(Jobs().size(), 1u);

    // A share that is not there is not made.
    WriteBuildOption("Remote Generation", "Server", "NOSUCH");
    ui.Message("1 object(s) will be submitted", IDYES);
    pList->RunOperation(0);
    EXPECT_FALSE(fs::exists(strRoot + "/NOSUCH"));
    EXPECT_EQ(LoggedMessages().back(), kMsgRemoteModelNotSaved);

    // No: nothing is submitted and the object goes to this computer's generation in the same
    // operation, counted there.
    ui.Message("1 object(s) will be submitted", IDNO);
    ui.Message("1 object(s) will be generated.", IDYES);
    pList->RunOperation(0);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Jobs().size(), 1u);
    EXPECT_FALSE(pFunction->fIsSelectedforRemoteGen());
}

TEST_F(GenListTest, ASourceFolderThatIsAFileStopsOnlyItsObjects)
{
    ScriptedUi ui;
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    const std::string strBlocker = m_dir.File("blocker");
    // A plain file stands where the source folder should be, so the folder can be neither used nor
    // created.
    std::ofstream(strBlocker) << "a file";
    WriteBuildOption("WinCFunction", "sourcedir", strBlocker.c_str());
    JnObj* pRelease = Obj("Release", pk_TYPE_List);
    JnObj* pBlocked = Function("Edit Order");
    JnObj* pOther = Function("Customer Sum", "ODBC", "Database");
    Member(pRelease, pBlocked);
    Member(pRelease, pOther);
    // With status updates on, the list's memberships record which objects were reached.
    mdl()->SetUpdateFromGenAndBuild(true);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pList), pRelease);
    ASSERT_NE(pListEntry, nullptr);
    SelectOnly(pList, pListEntry);
    ui.Message("2 object(s) will be generated.", IDYES);
    const size_t nBefore = LoggedMessages().size();
    pList->RunOperation(0);
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<int> ids = LoggedMessages();
    EXPECT_NE(std::find(ids.begin() + static_cast<std::ptrdiff_t>(nBefore), ids.end(), kMsgSourceFolderMissing),
              ids.end());
    // The blocked object was not attempted, so it gets no status. The other one was, and having
    // any status at all shows that the run went on.
    EXPECT_EQ(Status(pRelease, pBlocked), "");
    EXPECT_NE(Status(pRelease, pOther), "") << "the other object was generated, or failed, after it";
    EXPECT_FALSE(pList->fLastRunSucceeded());
    // The run leaves its status window open; it is closed before the test ends.
    CloseGenStatus();
}

TEST_F(GenListTest, AnOpenListKeepsTheBuildOptionsItOpenedWithWhenTheyAreReleased)
{
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    JnObj* pFunction = Function("Edit Order");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // The list holds the options for as long as it is open, so this pointer stays good after the
    // release below, while the next request for the global options loads a new set.
    JnBuildOptions* pOpenedWith = pList->pkGetBuildOptions();
    ReleaseBuildOptions();
    ASSERT_NE(pkGetBuildOptions(), nullptr) << "the build file loads again";
    EXPECT_EQ(pList->pkGetBuildOptions(), pOpenedWith);
    // The requests find their implementations in the options the list holds.
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
    ASSERT_NE(pEntry, nullptr);
    SelectOnly(pList, pEntry);
    pList->CreateRequestsFromSelection();
    ASSERT_EQ(pList->rkGetRequests().size(), 1u);
    // The implementation belongs to the options the list holds. If the list let go of them, its
    // requests would point to freed objects.
    EXPECT_NE(pList->rkGetRequests()[0]->pkGetImplObj(), nullptr);
}

TEST_F(GenListTest, AnAs400FunctionsScopedDeviceObjectsGetRequestsOfTheirOwnAndGoToTheHost)
{
    ScriptedUi ui;
    char szBuildFile[RY_MAX_PATH];
    const std::string strGen = std::filesystem::path(pszGetBuildFilePath(szBuildFile)).parent_path().string() + "/Gen";
    // The panel needs a section of its own, marked for the AS/400 like the functions'. Without it
    // the scoped panel would have no implementation to make a request from.
    WriteBuildOption("RPG400Panel", "sourceext", "dspf");
    WriteBuildOption("RPG400Panel", "sourcedir", strGen.c_str());
    WriteBuildOption("RPG400Panel", "os400obj", "1");
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    JnObj* pFunction = Function("Show Order", "RPG400", "External");
    // The panel is both scoped to the function and used by it. The second function has neither and
    // serves as the counter-example.
    JnObj* pPanel = Obj("Order Panel", pk_TYPE_Panel, pFunction);
    Force(pFunction, pk_VERB_FncPanelPnl, pPanel);
    JnObj* pPlain = Function("Count Orders", "RPG400", "External");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnContainer<JnBoxEntry> both;
    for (JnObj* p : {pFunction, pPlain}) {
        JnGenTreeBoxEntry* pEntry = Entry(Top(pList), p);
        ASSERT_NE(pEntry, nullptr) << p->pszGetName();
        both.AddToTail(pEntry);
    }
    pList->DeselectAll();
    pList->rkGetTreeBox().SelectMulti(both);
    pList->CreateRequestsFromSelection();
    JnBuild* pRequest = pList->pkFindRequest(pFunction);
    ASSERT_NE(pRequest, nullptr);
    // Starts with an object that does not belong there, to show that collecting replaces the
    // vector's content and does not add to it.
    std::vector<JnObj*> objects{pPlain};
    EXPECT_EQ(pList->iCollectScopedObjects(pRequest, objects), 1);
    EXPECT_EQ(objects, std::vector<JnObj*>{pPanel}) << "the result is emptied first";
    // A function without device objects has none, and no request is made.
    std::vector<JnObj*> none;
    std::vector<std::unique_ptr<JnBuild>> scoped;
    ASSERT_NE(pList->pkFindRequest(pPlain), nullptr);
    EXPECT_EQ(pList->iCollectScopedObjects(pList->pkFindRequest(pPlain), none), 0);
    // The scoped requests go into the caller's vector, which owns them; they do not join the
    // list's own requests. They have no tree entry either, since the user did not select these
    // objects.
    EXPECT_EQ(pList->iCreateScopedRequests(pRequest, objects, scoped), 1);
    ASSERT_EQ(scoped.size(), 1u);
    EXPECT_NE(dynamic_cast<JnBuild400*>(scoped[0].get()), nullptr) << "an AS/400 request for the panel";
    EXPECT_EQ(scoped[0]->pkGetEntry(), nullptr);
    EXPECT_EQ(scoped[0]->pkGetObjType(), pk_TYPE_Panel);

    // The build: without the panel's source it is reported; with it the source goes to the
    // host, whose connect fails: the test model's System i names no host.
    const std::string strSource = scoped[0]->rkGetSourceFile().Path();
    std::remove(strSource.c_str());
    // Run once without the source and once with it. The message changes from the missing file to
    // the failed connection, which shows how far each run came.
    pList->BuildScopedObjects(pRequest);
    EXPECT_EQ(LastError(), kMsgSourceFileMissing);
    std::filesystem::create_directories(std::filesystem::path(strSource).parent_path());
    std::ofstream(strSource) << "     A          R ORDER\n";
    pList->BuildScopedObjects(pRequest);
    EXPECT_EQ(LastError(), kMsgNoConversation);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(GenListTest, TheRemoteCompileQuestionComesAfterTheLocalBuildsAndItsAnswerDecides)
{
    struct Case {
        int iAnswer;
        int fResult;
        int fToHost;
        int fCancelled;
    };
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    // Each answer on a list of its own.
    for (const Case& c : {Case{IDNO, 1, 0, 0}, Case{IDYES, 0, 1, 0}, Case{IDCANCEL, 0, 0, 1}}) {
        SCOPED_TRACE(c.iAnswer);
        ScriptedUi ui;
        const std::string strName = "Release " + std::to_string(c.iAnswer);
        JnObj* pRelease = Obj(strName.c_str(), pk_TYPE_List);
        JnObj* pOrder = Obj(("Order " + std::to_string(c.iAnswer)).c_str());
        JnObj* pTable = Obj(("Orders " + std::to_string(c.iAnswer)).c_str(), pk_TYPE_Table, pOrder);
        Force(pOrder, pk_VERB_EntTableTbl, pTable);
        Force(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
        JnObj* pHosted = Function(("Print Orders " + std::to_string(c.iAnswer)).c_str(), "RPG400", "External");
        Member(pRelease, pTable);
        Member(pRelease, pHosted);
        JnWinGenList* pList = Open();
        ASSERT_NE(pList, nullptr);
        JnGenTreeBoxEntry* pListEntry = Entry(Top(pList), pRelease);
        ASSERT_NE(pListEntry, nullptr);
        SelectOnly(pList, pListEntry);
        pList->CreateRequestsFromSelection();
        JnBuild* pTableRequest = pList->pkFindRequest(pTable);
        ASSERT_NE(pTableRequest, nullptr);
        ASSERT_NE(pList->pkFindRequest(pHosted), nullptr);
        const std::string strScript = pTableRequest->rkGetSourceFile().Path();
        std::filesystem::create_directories(std::filesystem::path(strScript).parent_path());
        std::ofstream(strScript) << "-- script\n";
        g_scripts.clear();
        SetDatabaseScriptRunner(&RecordScript);
        // The two questions are scripted in the order they must come: first the one for the local
        // build, asked by fBuildSelection, then the remote one, asked by fBuildPlatformRequests.
        ui.Message("1 object(s) will be compiled and built.", IDYES);
        ui.Message("1 object(s) will be submitted for remote compilation.", c.iAnswer);
        const size_t nBefore = LoggedMessages().size();
        EXPECT_EQ(pList->fBuildSelection(), 1);
        EXPECT_EQ(pList->fBuildPlatformRequests(), c.fResult);
        SetDatabaseScriptRunner(nullptr);
        EXPECT_EQ(ui.Pending(), 0);
        // The local build ran before the question.
        EXPECT_EQ(g_scripts.size(), 2u);
        // The AS/400 request connects the test model's System i, which names no host.
        const std::vector<int> all = LoggedMessages();
        EXPECT_EQ(std::count(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end(), kMsgBuildExpansion),
                  c.fToHost);
        // Only the answer No leaves the run a success; a failed connection and a cancelled
        // question both spoil it.
        EXPECT_EQ(pList->fLastRunSucceeded(), !c.fToHost && !c.fCancelled);
    }
}

TEST_F(GenListTest, PackagesComeLastOutermostFirstForGeneratingAndInnermostFirstForBuilding)
{
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    JnObj* pRelease = Obj("Release", pk_TYPE_List);
    JnObj* pOuter = Obj("Outer Package", pk_TYPE_Package);
    JnObj* pMiddle = Obj("Middle Package", pk_TYPE_Package);
    JnObj* pInner = Obj("Inner Package", pk_TYPE_Package);
    for (JnObj* p : {pOuter, pMiddle, pInner}) Force(p, pk_TYPE_Package->GetImplVerb(), System("WinC"));
    Force(pOuter, pk_VERB_PkgPackagePkg, pMiddle);
    Force(pMiddle, pk_VERB_PkgPackagePkg, pInner);
    JnObj* pFunction = Function("Edit Order");
    // The packages are added neither outermost first nor innermost first, and the function stands
    // between them, so both expected orders have to be produced by the sorting.
    for (JnObj* p : {pMiddle, pOuter, pFunction, pInner}) Member(pRelease, p);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pList), pRelease);
    ASSERT_NE(pListEntry, nullptr);
    SelectOnly(pList, pListEntry);
    pList->CreateRequestsFromSelection();
    auto Order = [&] {
        std::vector<JnObj*> objects;
        for (const auto& r : pList->rkGetRequests()) objects.push_back(r->pobjGetObject());
        return objects;
    };
    ASSERT_EQ(Order().size(), 4u);
    // The argument 0 orders for generating and 1 for building. The requests are rearranged in
    // place and the function keeps its place before the packages.
    pList->OrderPackageRequests(0);
    EXPECT_EQ(Order(), (std::vector<JnObj*>{pFunction, pOuter, pMiddle, pInner}));
    pList->OrderPackageRequests(1);
    EXPECT_EQ(Order(), (std::vector<JnObj*>{pFunction, pInner, pMiddle, pOuter}));
}

TEST_F(GenListTest, UnrelatedPackageTreesEachBuildInnermostFirst)
{
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    JnObj* pRelease = Obj("Release", pk_TYPE_List);
    JnObj* pOuter = Obj("Outer Package", pk_TYPE_Package);
    JnObj* pInner = Obj("Inner Package", pk_TYPE_Package);
    JnObj* pOther = Obj("Other Package", pk_TYPE_Package);
    JnObj* pOtherInner = Obj("Other Inner Package", pk_TYPE_Package);
    JnObj* pAlone = Obj("Lone Package", pk_TYPE_Package);
    for (JnObj* p : {pOuter, pInner, pOther, pOtherInner, pAlone})
        Force(p, pk_TYPE_Package->GetImplVerb(), System("WinC"));
    Force(pOuter, pk_VERB_PkgPackagePkg, pInner);
    Force(pOther, pk_VERB_PkgPackagePkg, pOtherInner);
    for (JnObj* p : {pOther, pOuter, pAlone, pInner, pOtherInner}) Member(pRelease, p);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pList), pRelease);
    ASSERT_NE(pListEntry, nullptr);
    SelectOnly(pList, pListEntry);
    pList->CreateRequestsFromSelection();
    auto Place = [&](JnObj* pObj) {
        const auto& requests = pList->rkGetRequests();
        for (size_t i = 0; i < requests.size(); ++i)
            if (requests[i]->pobjGetObject() == pObj) return static_cast<int>(i);
        // A missing request gives -1, which would count as first in the comparisons. The fatal
        // check of the size below makes sure that all five requests exist.
        return -1;
    };
    ASSERT_EQ(pList->rkGetRequests().size(), 5u);
    // Packages without sub-packages come first; each tree builds inside out and generates
    // outside in, whatever the unrelated tree beside it.
    pList->OrderPackageRequests(1);
    // Every package without sub-packages is compared with both trees, not only with its own, so a
    // leaf may not wait until after the other tree.
    for (JnObj* pLeaf : {pInner, pOtherInner, pAlone})
        for (JnObj* pTree : {pOuter, pOther}) EXPECT_LT(Place(pLeaf), Place(pTree));
    pList->OrderPackageRequests(0);
    EXPECT_LT(Place(pOuter), Place(pInner));
    EXPECT_LT(Place(pOther), Place(pOtherInner));
    EXPECT_LT(Place(pOther), Place(pAlone));
}

TEST_F(GenListTest, AUimTopicIsBuiltOnTheAs400AndNeverMadeAsRtfHelp)
{
    // The topic's section says nothing of its platform: the systems table puts UIM there.
    char szBuildFile[RY_MAX_PATH];
    const std::string strGen = std::filesystem::path(pszGetBuildFilePath(szBuildFile)).parent_path().string() + "/Gen";
    WriteBuildOption("UIMTopic", "sourceext", "UIM");
    WriteBuildOption("UIMTopic", "sourcedir", strGen.c_str());
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    ScriptedUi ui;
    JnObj* pTopic = Obj("Host Order Help", pk_TYPE_Topic);
    Force(pTopic, pk_VERB_TpcLanguageSys, System("UIM"));
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pTopic);
    ASSERT_NE(pEntry, nullptr);
    SelectOnly(pList, pEntry);
    pList->CreateRequestsFromSelection();
    JnBuild* pRequest = pList->pkFindRequest(pTopic);
    ASSERT_NE(pRequest, nullptr);
    EXPECT_NE(pRequest->pkGetImplObj()->fIsOS400Obj(), 0);
    EXPECT_NE(dynamic_cast<JnBuild400*>(pRequest), nullptr) << "an AS/400 request";
    const std::string strSource = pRequest->rkGetSourceFile().Path();
    std::filesystem::create_directories(std::filesystem::path(strSource).parent_path());
    // The source exists, so the failure at the end cannot come from a missing file.
    std::ofstream(strSource) << ":PNLGRP.\n:EPNLGRP.\n";
    const size_t nBefore = LoggedMessages().size();
    // Nothing is built here: no compile question, no make of the topics' folder.
    EXPECT_EQ(pList->fBuildSelection(), 1);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(LoggedMessages().size(), nBefore);
    // The host build sends it to the AS/400 conversation: the test model's System i names no
    // host, so the connect fails ("Unable to connect on socket") before any login is asked.
    ui.Message("1 object(s) will be submitted for remote compilation.", IDYES);
    EXPECT_EQ(pList->fBuildPlatformRequests(), 0);
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<int> all = LoggedMessages();
    EXPECT_EQ(std::count(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end(), kMsgBuildExpansion), 1);
}

// NT server requests need the NT group's build system: without one the step reports it and
// builds nothing, not even the requests that would have been built on this computer.
TEST_F(GenListTest, AnNtRequestWithoutABuildSystemIsReportedAndNothingIsBuilt)
{
    struct Case {
        const char* pszSystem;
        int fResult;
    };
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    char szBuildFile[RY_MAX_PATH];
    const std::string strGen = std::filesystem::path(pszGetBuildFilePath(szBuildFile)).parent_path().string() + "/Gen";
    WriteBuildOption("ODBCWinNTTable", "sourceext", "sql");
    WriteBuildOption("ODBCWinNTTable", "sourcedir", strGen.c_str());
    // Marks the section's objects as NT server objects, so they belong to the platform step and
    // not to the ordinary local build.
    WriteBuildOption("ODBCWinNTTable", "WINNTobj", "1");
    // An empty value means that no build system is assigned. "%LOCAL%" assigns this computer, and
    // the same request is then built here.
    for (const Case& c : {Case{"", 0}, Case{"%LOCAL%", 1}}) {
        SCOPED_TRACE(c.pszSystem);
        WriteBuildOption("Build Systems", "WINNT", c.pszSystem);
        // The systems are kept loaded, so each round has to drop them for its new assignment to
        // count.
        ReleaseGenBuildSystems();
        ScriptedUi ui;
        const std::string strSuffix = *c.pszSystem ? " Local" : " None";
        JnObj* pRelease = Obj(("NT Release" + strSuffix).c_str(), pk_TYPE_List);
        JnObj* pOrder = Obj(("NT Order" + strSuffix).c_str());
        JnObj* pTable = Obj(("NT Orders" + strSuffix).c_str(), pk_TYPE_Table, pOrder);
        Force(pOrder, pk_VERB_EntTableTbl, pTable);
        Force(pTable, pk_VERB_TblLanguageSys, System("ODBCWinNT"));
        Member(pRelease, pTable);
        JnWinGenList* pList = Open();
        ASSERT_NE(pList, nullptr);
        JnGenTreeBoxEntry* pListEntry = Entry(Top(pList), pRelease);
        ASSERT_NE(pListEntry, nullptr);
        SelectOnly(pList, pListEntry);
        pList->CreateRequestsFromSelection();
        JnBuild* pRequest = pList->pkFindRequest(pTable);
        ASSERT_NE(pRequest, nullptr);
        ASSERT_TRUE(pRequest->pkGetImplObj()->fIsWINNTObj());
        const std::string strScript = pRequest->rkGetSourceFile().Path();
        std::filesystem::create_directories(std::filesystem::path(strScript).parent_path());
        std::ofstream(strScript) << "-- script\n";
        g_scripts.clear();
        SetDatabaseScriptRunner(&RecordScript);
        // The question is scripted only where a build is expected. Without a build system the step
        // must stop before asking.
        if (c.fResult) ui.Message("1 object(s) will be compiled and built.", IDYES);
        const size_t nBefore = LoggedMessages().size();
        EXPECT_EQ(pList->fBuildPlatformRequests(), c.fResult);
        SetDatabaseScriptRunner(nullptr);
        EXPECT_EQ(ui.Pending(), 0);
        const std::vector<int> all = LoggedMessages();
        // A successful round logs no such message and the failing one exactly one, so the expected
        // count is the opposite of the result.
        EXPECT_EQ(std::count(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end(), kMsgNoBuildSystem),
                  !c.fResult);
        EXPECT_EQ(g_scripts.empty(), !c.fResult);
    }
    // Puts the assignment back to empty and drops the loaded systems, so "%LOCAL%" does not stay
    // in force after the test.
    WriteBuildOption("Build Systems", "WINNT", "");
    ReleaseGenBuildSystems();
}

// A generation run whose model's temporary property file has grown past 1.6 x 2^30 bytes
// saves the model, says so, and starts the file again; one at the limit is left as it is.
TEST_F(GenListTest, ARunNearTheTemporaryFilesLimitSavesTheModelFirst)
{
    // Integer arithmetic: 8 x 2^30 is 8589934592, and divided by 5 that is 1717986918, the
    // fraction dropped. A file of this size is still within the limit; one byte more is past it.
    constexpr std::uintmax_t kLimit = (std::uintmax_t{8} << 30) / 5; // 1.6 x 2^30, rounded down
    AddImplementations();
    WriteBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "0");
    JnObj* pFunction = Function("Edit Order");
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl, nullptr);
    // Saves the new function first, so that the model file exists and its time can be compared
    // before and after the run.
    ASSERT_TRUE(pMdl->fSave(0, 0));
    for (const std::uintmax_t uSize : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(uSize);
        const int fPast = uSize > kLimit;
        // A sparse file: its size without its blocks.
        {
            // Opening for append creates the file if it is missing and changes nothing if it is
            // there; resize_file needs an existing file.
            std::ofstream touch(pMdl->LPTmpFile(), std::ios::app);
        }
        std::filesystem::resize_file(pMdl->LPTmpFile(), uSize);
        // Read after the file was enlarged and before the run, so a later time can only come from
        // a save made during the run.
        const auto tSaved = std::filesystem::last_write_time(m_strModel);
        ScriptedUi ui;
        JnWinGenList* pList = Open();
        ASSERT_NE(pList, nullptr);
        JnGenTreeBoxEntry* pEntry = Entry(Top(pList), pFunction);
        ASSERT_NE(pEntry, nullptr);
        SelectOnly(pList, pEntry);
        ui.Message("1 object(s) will be generated.", IDYES);
        const size_t nBefore = LoggedMessages().size();
        pList->RunOperation(0);
        EXPECT_EQ(ui.Pending(), 0);
        const std::vector<int> all = LoggedMessages();
        EXPECT_EQ(std::count(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end(), kMsgTemporaryFileNearLimit),
                  fPast);
        // At the limit the file must not have shrunk and the model must not have been written
        // again; one byte past it both must have happened.
        EXPECT_EQ(std::filesystem::file_size(pMdl->LPTmpFile()) < uSize, fPast != 0);
        EXPECT_EQ(std::filesystem::last_write_time(m_strModel) != tSaved, fPast != 0);
        // Brings the file back to nothing, so the second round and the closing of the model do not
        // meet the enlarged one.
        std::filesystem::resize_file(pMdl->LPTmpFile(), 0);
    }
}
