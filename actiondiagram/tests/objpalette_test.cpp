// The object commands of the object palette: what each does for the selected objects through
// the application's callbacks, and which are enabled, the last selected object deciding.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/main/ryactdgmdllcallbacks.h"
#include "actiondiagram/variable/ryobjpalette.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/testcallbacks_impl.h"

#include "platform/ryutil/ryprogdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Keeps the template from being instantiated implicitly in this translation unit. The program has
// to link an explicit instantiation for the same callbacks type, or the members used here stay
// unresolved.
extern template class TestCallbacksOn<RyActDgmDllCallbacks>;

namespace {
// The application's end of the chain: each object operation recorded with its object.
class ObjCallbacks : public TestCallbacksOn<RyActDgmDllCallbacks> {
public:
    std::vector<std::string> done;

    void Done(const char* pszWhat, JnObj* pObj) { done.push_back(std::string(pszWhat) + " " + pObj->pszGetName()); }
    void SetGenStatusErrorCounts(int, int) override {}
    void ShowTripleEditorObjects(JnTripleEditor*, JnContainer<JnObj>& objects, int) override
    {
        // One line is added per object in the container. Two lines therefore do not tell one call
        // with two objects from two calls with one object each; the same holds for the
        // dependencies and the list.
        for (JnObj* p : objects) Done("inspect", p);
    }
    int fIsBatchImport() override { return 0; }
    // The comma expression records the call first and then yields 0 as the result.
    int fShowObjectDetails(JnObj* pObj, Window*) override { return Done("details", pObj), 0; }
    void GenerateObject(JnObj* pObj) override { Done("generate", pObj); }
    int ShowObjectInfo(JnObj* pObj, int) override { return Done("information", pObj), 0; }
    void ShowTripleInfo(JnTriple*) override {}
    Window* pkCreateWinObjPrp(JnQryObj*) override { return nullptr; }
    // No window is made, so the palette gets a null pointer back. It must still go on to the next
    // selected object, as the properties command on two objects shows.
    Window* pkCreateWinObjPrp(JnObj* pObj) override { return Done("properties", pObj), nullptr; }
    Window* pkCreateWinInheritancePath(JnQryObj*) override { return nullptr; }
    Window* pkCreateWinInheritancePath(JnObj* pObj) override { return Done("inheritance", pObj), nullptr; }
    RyDependencyBrowser* pkCreateDependencyBrowser(JnContainer<JnObj>* pObjects) override
    {
        for (JnObj* p : *pObjects) Done("dependencies", p);
        return nullptr;
    }
    void AddObjectsToList(Window*, JnContainer<JnObj>* pObjects) override
    {
        for (JnObj* p : *pObjects) Done("list", p);
    }
};

// Replaces the palette's source of the selection with a plain vector that a test fills. The
// pointers are borrowed; the palette does not delete them.
class TestObjPalette : public RyObjPalette {
public:
    TestObjPalette() : RyObjPalette("Objects", 0) {}
    void GetSelectedObjects(JnContainer<JnObj>& objects) override
    {
        // The order of the vector is kept, so its last element is the last selected object.
        for (JnObj* p : selected) objects.AddToTail(p);
    }
    std::vector<JnObj*> selected;
};
} // namespace

class ObjPaletteTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        TarnEnsureGuiTestApplication();
        RySetProgramDir(nullptr);
        m_pSaved = app.pkCallbacks;
        // The callbacks are a member of the fixture while app outlives it. The former pointer is
        // kept so that TearDown can put it back; otherwise app would point to a destroyed object.
        app.pkCallbacks = &m_callbacks;
        m_pPalette = std::make_unique<TestObjPalette>();
    }
    void TearDown() override
    {
        // The palette goes first, while the callbacks it may use are still installed, and the
        // former pointer is put back after that.
        m_pPalette.reset();
        app.pkCallbacks = m_pSaved;
        ADTest::TearDown();
    }
    // The flags of the commands for the objects, in the order of the ids given.
    std::vector<int> Flags(const std::vector<JnObj*>& objects, const std::vector<int>& ids)
    {
        JnContainer<JnObj> list;
        for (JnObj* p : objects) list.AddToTail(p);
        // The list is passed in directly, so the palette's selected vector plays no part here. A
        // test can ask for the flags of one selection and run a command on another.
        m_pPalette->SetObjectFlags(list);
        std::vector<int> out;
        for (int iId : ids) out.push_back(m_pPalette->GetFlags()[iId]);
        return out;
    }
    // Returns only what this one command did, since the record is cleared just before it. fHandled
    // is the return value expected from fObjectCommand; 1 does not mean that a callback was
    // reached.
    std::vector<std::string> Run(const std::vector<JnObj*>& objects, int iId, int fHandled = 1)
    {
        m_pPalette->selected = objects;
        m_callbacks.done.clear();
        // EXPECT is needed here: the ASSERT forms return without a value, which a function
        // returning a vector does not allow.
        EXPECT_EQ(m_pPalette->fObjectCommand(iId), fHandled) << iId;
        return m_callbacks.done;
    }

    ObjCallbacks m_callbacks;
    RyRepositoryDllCallbacks* m_pSaved = nullptr;
    std::unique_ptr<TestObjPalette> m_pPalette;
};

TEST_F(ObjPaletteTest, TheLastSelectedObjectDecidesTheFlags)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pGone = NewObj("Gone");
    ASSERT_TRUE(pCustomer && pGone);
    // The object stays in memory and can be selected, but no longer counts as stored.
    pGone->SetStored(0);
    const std::vector<int> ids = {kCmdInspect,      kCmdDetails,    kCmdObjectInformation, kCmdAddToList,
                                  kCmdDependencies, kCmdDifference, kCmdVariablePalette};
    EXPECT_EQ(Flags({pCustomer}, ids), (std::vector<int>{1, 1, 1, 1, 1, 0, 0}));
    // The stored Entity first, the unstored object last: Inspect is off, yet the command
    // shows the Entity.
    EXPECT_EQ(Flags({pCustomer, pGone}, ids), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Run({pCustomer, pGone}, kCmdInspect), (std::vector<std::string>{"inspect Customer"}));
    // Without objects every object command is off.
    EXPECT_EQ(Flags({}, ids), (std::vector<int>(ids.size(), 0)));
    // A stored Function last enables the Variable Palette; without a main frame to keep
    // the palette the command only beeps.
    JnObj* pFunction = NewObj("Edit Order", pk_TYPE_Function);
    EXPECT_EQ(Flags({pFunction}, {kCmdVariablePalette, kCmdInspect}), (std::vector<int>{1, 1}));
    // The same Function as above, now followed by an Entity: the command is off because only the
    // last object counts.
    EXPECT_EQ(Flags({pFunction, pCustomer}, {kCmdVariablePalette}), (std::vector<int>{0}));
    EXPECT_EQ(Run({pFunction}, kCmdVariablePalette), std::vector<std::string>{});
}

TEST_F(ObjPaletteTest, DetailsAndInformationActOnASingleStoredSelectionOnly)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    ASSERT_TRUE(pCustomer && pOrder);
    const std::vector<int> ids = {kCmdDetails, kCmdObjectInformation, kCmdInspect};
    EXPECT_EQ(Flags({pCustomer, pOrder}, ids), (std::vector<int>{0, 0, 1}));
    // With two objects selected the command still counts as handled, yet no callback is reached.
    // With Order alone the same command records one line.
    EXPECT_EQ(Run({pCustomer, pOrder}, kCmdDetails), std::vector<std::string>{});
    EXPECT_EQ(Run({pCustomer, pOrder}, kCmdObjectInformation), std::vector<std::string>{});
    EXPECT_EQ(Run({pOrder}, kCmdDetails), (std::vector<std::string>{"details Order"}));
    EXPECT_EQ(Run({pOrder}, kCmdObjectInformation), (std::vector<std::string>{"information Order"}));

    // The commands of every selected stored object, and those given the whole selection.
    EXPECT_EQ(Run({pCustomer, pOrder}, kCmdObjectPropertiesEditor),
              (std::vector<std::string>{"properties Customer", "properties Order"}));
    EXPECT_EQ(Run({pCustomer, pOrder}, kCmdInheritancePath),
              (std::vector<std::string>{"inheritance Customer", "inheritance Order"}));
    EXPECT_EQ(Run({pCustomer, pOrder}, kCmdDependencies),
              (std::vector<std::string>{"dependencies Customer", "dependencies Order"}));
    EXPECT_EQ(Run({pCustomer, pOrder}, kCmdAddToList), (std::vector<std::string>{"list Customer", "list Order"}));
    // Difference is handled without reaching any callback recorded here, whereas Refresh, on the
    // next line, returns 0 and so is not one of the palette's object commands.
    EXPECT_EQ(Run({pCustomer}, kCmdDifference), std::vector<std::string>{});
    EXPECT_EQ(Run({pCustomer}, kCmdRefresh, 0), std::vector<std::string>{});
}
