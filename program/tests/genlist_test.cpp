// The generate-and-build list on a model made for each test: what its entries show, which
// objects it lists and below which entries, its filters, drops and preselection, and how it
// stays safe when the model changes under it.
#include "program/tests/programfixture.h"

#include "program/gen/gensub/genbuildopts.h"
#include "program/gen/gensub/genlst.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "winbase/error/errstore.h"
#include "resources/ryresids.h"

#include "testsupport/scriptedui.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
class GenListTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        AllowEdits();
        SetDefault("Build", "Filter", 0);
        SetDefault("Build", "SrcFileDates", 1);
        SetDefault("Build", "ShowModSinceGen", 0);
    }

    // A triple past the checks, which know the system values only as the type file spells
    // them.
    static JnTriple* Force(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        mdl()->SetLoading();
        JnTriple* p = mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
        mdl()->ClearLoading();
        EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
        return p;
    }
    static JnObj* System(const char* pszName) { return Obj(pszName, pk_TYPE_System); }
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
        JnVerb* pVerb = pOwner == pk_TYPE_List          ? pType->pkGetListVerb()
                        : pOwner == pk_TYPE_SubjectArea ? pType->pkGetSubjectAreaVerb()
                                                        : pType->pkGetPackageVerb();
        EXPECT_NE(pVerb, nullptr) << pType->pszGetSimpleName();
        return pVerb ? Force(pContainer, pVerb, pMember) : nullptr;
    }

    JnWinGenList* Open()
    {
        JnWinGenList* pList = pkOpenGenList();
        EXPECT_NE(pList, nullptr);
        return pList;
    }
    static JnContainer<JnBoxEntry>& Top(JnWinGenList* pList) { return pList->rkGetTreeBox().rkGetTree(); }
    // The entry of the object among the entries (not their children).
    static JnGenTreeBoxEntry* Entry(JnContainer<JnBoxEntry>& entries, JnObj* pObj)
    {
        for (JnBoxEntry* p : entries)
            if (static_cast<JnGenTreeBoxEntry*>(p)->pobjGetRealObject() == pObj)
                return static_cast<JnGenTreeBoxEntry*>(p);
        return nullptr;
    }
    // The entry's children, loaded once.
    static JnContainer<JnBoxEntry>& Children(JnWinGenList* pList, JnGenTreeBoxEntry* pEntry)
    {
        if (!pEntry->fCanCollapse()) {
            pEntry->FindProps();
            pList->fLoadBranch(pEntry);
        }
        return pEntry->rkGetNextLevel();
    }
    static std::vector<JnObj*> Objects(JnContainer<JnBoxEntry>& entries)
    {
        std::vector<JnObj*> objects;
        for (JnBoxEntry* p : entries) objects.push_back(static_cast<JnGenTreeBoxEntry*>(p)->pobjGetRealObject());
        return objects;
    }
    int LastError() { return m_pApp->pkErrStore->GetLastErrorId(); }
};
} // namespace

TEST_F(GenListTest, EntryTexts)
{
    JnObj* pList = Obj("Order Entry", pk_TYPE_List);
    JnObj* pFunction = Function("Edit Order");
    Member(pList, pFunction);
    JnObj* pBare = Function("Print Order", nullptr);
    JnWinGenList* pList1 = Open();
    ASSERT_NE(pList1, nullptr);
    JnGenTreeBoxEntry* pListEntry = Entry(Top(pList1), pList);
    ASSERT_NE(pListEntry, nullptr);
    // A top-level list shows only its name, though its member is generatable.
    EXPECT_STREQ(pListEntry->pszGetName(), "Order Entry");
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
        std::ofstream build(std::filesystem::path(m_strModel).replace_extension(".bld"), std::ios::app);
        build << "[WinCFunction]\nsourcedir=" << m_dir.File("src") << "\nsourceext=cpp\n";
    }
    ReleaseBuildOptions();
    // The name allocator is not ready: the generation object's file name is looked for.
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    char szName[260] = "";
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
    std::ofstream(strPath) << "// generated\n";
    pList->RefreshEntryTexts();
    const std::string strText = pEntry->pszGetName();
    EXPECT_EQ(strText.rfind("Edit Order (WinC) " + strPath + " (", 0), 0u) << strText;
    EXPECT_EQ(strText.back(), ')');
    SetDefault("Build", "SrcFileDates", 0);
    pList->RefreshEntryTexts();
    EXPECT_EQ(std::string(pEntry->pszGetName()), "Edit Order (WinC) " + strPath);
}

TEST_F(GenListTest, EntriesSortByTypeIdThenByNameIgnoringCase)
{
    JnObj* pRelease = Obj("Release", pk_TYPE_List);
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
    const Case cases[] = {
        {"No Status", nullptr, 0},        {"Built One", "Built", 62},         {"Any Case", "failed_BUILD", 63},
        {"Modified One", "Modified", 59}, {"Completed One", "Completed", 66}, {"Odd One", "Shipped", 0},
    };
    for (const Case& c : cases) {
        JnTriple* pMember = Member(pList, Function(c.pszFunction));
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
    for (const Case& c : {Case{pThroughInternal, 1}, Case{pThroughExternal, 0}, Case{pExternal, 1}, Case{pWinC, 0},
                          Case{pInternal, 0}}) {
        SCOPED_TRACE(c.pFunction->pszGetName());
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
    JnGenTreeEntryMask mask(pEntry);
    EXPECT_EQ(mask.fMatch(pEntry), 1);
    // Another object with the same text at the same level still matches; another level not.
    JnGenTreeBoxEntry same(pOther, pList, nullptr);
    same.fSetName(pEntry->pszGetName());
    EXPECT_EQ(mask.fMatch(&same), 1);
    EXPECT_EQ(mask.fMatch(pOtherEntry), 0);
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

    SetDefault("Build", "Filter", JnWinGenList::kFilterFunctions);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // With filter Functions the package still shows under its subject area.
    JnGenTreeBoxEntry* pAreaEntry = Entry(Top(pList), pArea);
    ASSERT_NE(pAreaEntry, nullptr);
    JnContainer<JnBoxEntry>& members = Children(pList, pAreaEntry);
    EXPECT_NE(Entry(members, pPackage), nullptr);
    EXPECT_NE(Entry(members, Obj("Edit Order", pk_TYPE_Function)), nullptr);
    // "no" in any letter case: no generatable content, not shown in another container.
    EXPECT_EQ(pList->fHasGeneratableContent(pClosed), 0);
    EXPECT_EQ(Entry(members, pClosed), nullptr);
    EXPECT_EQ(Entry(Top(pList), pClosed), nullptr);
    EXPECT_TRUE(pList->fIsContainerMember(pPackage));
    EXPECT_EQ(Entry(Top(pList), pPackage), nullptr);
}

TEST_F(GenListTest, TheStatusFilterHidesMembersWithoutThatStatusButNotNestedLists)
{
    JnObj* pList = Obj("Release", pk_TYPE_List);
    JnObj* pInner = Obj("Hotfix", pk_TYPE_List);
    Member(pInner, Function("Patch Order"));
    Member(pList, pInner);
    Force(Member(pList, Function("Failed One")), pk_VERB_TrpStatusSys, System("Failed_build"));
    Force(Member(pList, Function("Built One")), pk_VERB_TrpStatusSys, System("Built"));
    Member(pList, Function("Plain One"));
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    ASSERT_TRUE(pGenList->fSetStatusFilter("Failed_build"));
    EXPECT_FALSE(pGenList->fSetStatusFilter("FAILED_BUILD")) << "the same filter again changes nothing";
    pGenList->Reload(1);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pEntry, nullptr);
    std::vector<JnObj*> members = Objects(Children(pGenList, pEntry));
    EXPECT_EQ(members, (std::vector<JnObj*>{Obj("Failed One", pk_TYPE_Function), pInner}));
}

TEST_F(GenListTest, LanguageFilter)
{
    JnObj* pList = Obj("Mixed", pk_TYPE_List);
    Member(pList, Function("In C"));
    Member(pList, Function("In Java", "Java"));
    JnWinGenList* pGenList = Open();
    ASSERT_NE(pGenList, nullptr);
    pGenList->SetLanguageFilter("java");
    pGenList->Reload(1);
    JnGenTreeBoxEntry* pEntry = Entry(Top(pGenList), pList);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(Objects(Children(pGenList, pEntry)), (std::vector<JnObj*>{Obj("In Java", pk_TYPE_Function)}));
}

TEST_F(GenListTest, DropsAndTheTopLevelOfSelectedObjects)
{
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
    EXPECT_EQ(Objects(Top(pGenList)), (std::vector<JnObj*>{pList}));
    JnContainer<JnBoxEntry> selected;
    pGenList->GetSelectedEntries(selected);
    ASSERT_EQ(selected.iGetLength(), 1);
    EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(*selected.begin())->pobjGetObject(), pShared);
    // A scoped function comes under its table, or at the top level itself.
    ASSERT_EQ(Drop(pScoped), 1);
    EXPECT_EQ(Objects(Top(pGenList)), (std::vector<JnObj*>{pTable}));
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
    JnVerb* pVerb = gen.pkGetFileNameVerb();
    ASSERT_NE(pVerb, nullptr);
    JnObj* pName = Obj("EDTORD", pk_TYPE_Name);
    Force(pFunction, pVerb, pName);
    EXPECT_EQ(pGenList->pobjGetNameOwner(pName), pFunction);
    frame().rkGetDragObjects().FlushData();
    pGenList->AddDragObject(1, pName);
    ASSERT_EQ(pGenList->fDrop(POINT{5, 5}), 1);
    frame().rkGetDragObjects().FlushData();
    JnContainer<JnBoxEntry> selected;
    pGenList->GetSelectedEntries(selected);
    ASSERT_EQ(selected.iGetLength(), 1);
    EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(*selected.begin())->pobjGetObject(), pFunction);
}

TEST_F(GenListTest, CallGraph)
{
    JnObj* pSelf = Function("Recurse");
    Force(pSelf, pk_VERB_FncCallsFnc, pSelf);
    // A chain of 2002 functions, each calling the next.
    std::vector<JnObj*> chain;
    for (int i = 0; i < 2002; ++i) chain.push_back(Function(("Step " + std::to_string(i)).c_str()));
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
    EXPECT_EQ(Objects(Top(pList)), (std::vector<JnObj*>{pInternal}));
    SetDefault("Build", "Filter", JnWinGenList::kFilterTopicReferences);
    pList = Open();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Objects(Top(pList)), (std::vector<JnObj*>{pTopic}));
    // A preselected list shows what it was handed.
    SetDefault("Build", "Filter", JnWinGenList::kFilterInternals);
    RyQueryStoreClient client(1);
    JnContainer<JnQryObj> handed;
    handed.AddToTail(client.GetQueryStore()->pkQueryReal(pExternal));
    m_pApp->pkCallbacks->BuildObjects(1, 0, &handed);
    JnWinGenList* pPreselected = nullptr;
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
    RECT rc{};
    ASSERT_TRUE(
        pList->rkGetTreeBox().pBoxData()->pListBox->GetItemRect(pList->rkGetTreeBox().GetIndexFromEntry(pEntry), rc));
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pList->rkGetTreeBox().ControlHandle());
    ASSERT_NE(pArea, nullptr);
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
    RECT text = rc;
    pList->rkGetTreeBox().CalcTextRect(nullptr, pEntry, text);
    DoubleClick(text.left + 6);
    EXPECT_GT(frame().rkGetChildWindows().size(), nOpen);
}

TEST_F(GenListTest, AnOldBuildFileIsReportedAtEveryOpeningAndTheListStillOpens)
{
    const std::string strBuild = std::filesystem::path(m_strModel).replace_extension(".bld").string();
    for (const char* pszRelease : {"550", "721"}) {
        SCOPED_TRACE(pszRelease);
        WriteFileBytes(strBuild, std::string("[Options]\nRelease=") + pszRelease + "\n");
        ReleaseBuildOptions();
        const bool fOld = std::string(pszRelease) == "550";
        for (int i = 0; i < 2; ++i) {
            const int32_t lErrors = m_pApp->pkErrStore->lGetError();
            EXPECT_NE(Open(), nullptr);
            // E-BLD-1777 is the one error the opening logs.
            EXPECT_EQ(m_pApp->pkErrStore->lGetError() - lErrors, fOld ? 1 : 0);
        }
    }
}
