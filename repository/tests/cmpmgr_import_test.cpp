// The import of a type library: the package and its referenced packages, components with
// their roles, interfaces with their members, COM fields, versions, rename rules, the
// progress dialog and bad input.
#include "testsupport/cmpmgr_fixture.h"
#include "repository/tests/saved_model_fixture.h"

#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycomtlh.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/comimport.h"
#include "testsupport/tempdir.h"
#include "testsupport/testtypelib.h"
#include "testsupport/tlbmutate.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryguicore/ryprogressctl.h"
#include "platform/ryguicore/rytextctl.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprogdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
using Strings = std::vector<std::string>;

// Both directories come from the build as macros. The code appends "/" and a file name, so tests
// read the fixtures here and copy them into temporary directories before changing or importing
// them.
const std::string kFixtures = TARN_TYPELIB_FIXTURES;
const std::string kTypeLibs = TARN_TYPELIB_DIR;

// Reads the whole source into memory and writes it out again, so an import works on a private copy
// and a test can damage or leave out a library without touching the fixture.
void CopyFile(const std::string& strFrom, const std::string& strTo) { WriteFileBytes(strTo, ReadFileBytes(strFrom)); }

// Stands in for a text control of the progress dialog. It keeps the last text set, and GetText
// gives that text back, which lets the importer read its own caption again when it looks for a
// pending cancel.
class FakeText : public TextControl {
public:
    // The text is copied into m_str, so the caller's buffer may go away afterwards. It must not be
    // null, as a std::string cannot be assigned from a null pointer.
    void SetText(const char* pszText) override { m_str = pszText; }
    RyString GetText() const override { return RyString(m_str.c_str()); }
    int GetTextLen() const override { return static_cast<int>(m_str.size()); }
    std::string m_str;
};

// Stands in for the progress bar and keeps the last range and position without clamping. A
// position beyond the upper end therefore stays visible to a test.
class FakeBar : public ProgressControl {
public:
    void SetRange(int iLow, int iHigh) override
    {
        m_iLow = iLow;
        m_iHigh = iHigh;
    }
    void SetPosition(int iPos) override { m_iPos = iPos; }
    // No test expects -1, so a value the importer did not set shows up as a wrong number rather
    // than as a plausible 0.
    int m_iLow = -1, m_iHigh = -1, m_iPos = -1;
};
// A store that hands out every library through the tests' type library with its aliases.
class AliasingStore : public RyTypeLibStore {
public:
    // The sources go to the base store, which does the searching. The faults are kept for the life
    // of the store because every library loaded later is wrapped with them.
    AliasingStore(const RyTypeLibSources& sources, TestTypeLibFaults faults)
        : RyTypeLibStore(sources), m_faults(std::move(faults))
    {
    }
    // The base class finds and loads the real library, and the result is wrapped so that chosen
    // aliases report another target. Referenced libraries loaded through this store are wrapped as
    // well.
    HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib) override
    {
        CComPtr<ITypeLib> pLib;
        HRESULT hr = RyTypeLibStore::LoadTypeLib(szFile, &pLib);
        // On failure there is nothing to wrap, and the caller gets the base store's error code
        // with *pptlib left untouched.
        if (FAILED(hr)) return hr;
        *pptlib = NewTestTypeLib(pLib, m_faults);
        return hr;
    }

private:
    TestTypeLibFaults m_faults;
};
} // namespace

// Runs type library imports against a fresh model with fake dialog controls. SetUp puts the widget
// library and stdole into one temporary directory, Store searches that directory, and Import runs
// one importer and keeps its summary and the package names it reported. Tests then look objects up
// with Find and compare counts or the described model. A derived class or a test that wants
// another store, registry files or no administrator must arrange that before the first use.
class CmImportTest : public CmpMgrTest {
protected:
    // m_fAdmin is read here, so a derived fixture has to set it before it calls this method. The
    // base SetUp comes first because the steps below already use the metadata.
    void SetUp() override
    {
        CmpMgrTest::SetUp();
        if (m_fAdmin) {
            m_pAdmin = new JnUser("Admin", "", 77, -1);
            meta().Users().Add(m_pAdmin, m_pAdmin->iGetId());
        }
        // A fatal failure in SetUp makes the test framework skip the test body, so no import runs
        // against a model without its system fields.
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
        CopyFile(kFixtures + "/widget.tlb", m_libs.File("widget.tlb"));
        // The widget library refers to stdole, so both must be in the searched directory. With
        // widget.tlb alone the import fails, as the test with the unregistered reference shows.
        CopyFile(kTypeLibs + "/stdole2.tlb", m_libs.File("stdole2.tlb"));
    }
    // One test points the program directory at a temporary directory that is gone by now.
    // Resetting it keeps later tests from looking for their configuration there.
    void TearDown() override
    {
        m_names.clear();
        RySetProgramDir(nullptr);
        CmpMgrTest::TearDown();
    }

    RyTypeLibStore& Store()
    {
        // The store is built at the first call, from the registry files known by then. A test must
        // therefore fill m_regFiles, or put its own store into m_pStore, before it calls Import or
        // Store.
        if (!m_pStore) m_pStore = std::make_unique<RyTypeLibStore>(RyTypeLibSources{{m_libs.path()}, m_regFiles});
        return *m_pStore;
    }

    // Imports the fixture as the wizard's list entry gives it.
    HRESULT Import(const char* pszDisplay = "Widget", const char* pszVersion = "1.a", int fKeep = 0,
                   const std::string& strPath = "")
    {
        // Each call uses a new importer, so the summaries taken below cover this one import. The
        // model and the store carry over from call to call, which is what lets tests import the
        // same library twice.
        RyCOMImport import(Store());
        import.UpdateWindows(&m_caption, &m_libLine, &m_statusLine, &m_bar);
        import.SetPkgArr(&m_arr);
        HRESULT hr =
            import
                .ImportTypeLib(nullptr, m_pManager, RyString(pszDisplay),
                               RyString(strPath.empty() ? m_libs.File("widget.tlb").c_str() : strPath.c_str()),
                               RyString(pszVersion), RyString("0"), RyString("{5E7A0002-0000-4000-8000-00000000D001}"),
                               RyString(), RyPackage::eWinC, fKeep)
                .hr;
        // The summaries belong to the importer, which ends with this function, so their text is
        // copied out here. The control lines follow the package counts, and tests compare the
        // joined string.
        m_strSummary = import.GetStatSummary().str() + import.GetCtrlSummary().str();
        // The names are copied before their RyString objects are deleted. m_names is not emptied
        // between calls, so after several imports it holds the names of all of them in order.
        for (RyString* p : m_arr) m_names.push_back(p->str());
        for (RyString* p : m_arr) delete p;
        // Without this the next import would be handed pointers to deleted strings, and take them
        // for packages already made.
        m_arr.clear();
        return hr;
    }

    static JnObj* Find(JnObjType* pType, const char* pszName, JnObj* pScope)
    {
        // The scope is the object that directly holds the one sought: a package for an interface,
        // an interface for a method, a method for a parameter field. Packages are looked up with a
        // null scope.
        return RyComponentManager::FindObject(pType, RyString(pszName), pScope);
    }
    static JnObj* FindPackage(const char* pszName) { return Find(pk_TYPE_Package, pszName, nullptr); }
    // The objects of the kinds an import makes.
    static int ModelSize()
    {
        // Equal sums before and after an import show that it left no new objects of these kinds. A
        // change inside an existing object does not alter the sum, so the tests for bad input also
        // compare the described model.
        int n = 0;
        for (JnObjType* p : {pk_TYPE_Package, pk_TYPE_Interface, pk_TYPE_Component, pk_TYPE_Field, pk_TYPE_Function,
                             pk_TYPE_Value, pk_TYPE_Name, pk_TYPE_Number})
            n += p->Objects().Count();
        return n;
    }

    // Saves the model into a new file and opens that in its place; what the model stores as
    // text (DescribeModel) after the save, which the reopened one must equal.
    std::string SaveAndReopen()
    {
        // The counter is raised first, giving import1.mdl, import2.mdl and so on. A save therefore
        // does not write over the file that the current model was opened from.
        const std::string strFile = m_dir.File("import" + std::to_string(++m_nSaves) + ".mdl");
        JnOSFile target(strFile.c_str());
        EXPECT_TRUE(mdl().fSave(target, 1, 0)) << strFile;
        const std::string strSaved = DescribeModel(mdl(), meta(), true);
        // The system field map and the manager are reset while the old model still exists, because
        // they may refer to objects in it. JnObj pointers that a test took before this call must
        // not be used afterwards.
        RyComponentManager::DeleteSysFieldMap();
        m_pManager->ReSet();
        // The old model is destroyed before the new file is opened. A single reset with the result
        // of pkOpen would open the new one first and have two models alive at once.
        m_pMdl.reset();
        m_pMdl.reset(JnLocalMdl::pkOpen(strFile.c_str()));
        if (!m_pMdl) {
            // ADD_FAILURE is used because the ASSERT macros return without a value, which a
            // function returning a string cannot do.
            ADD_FAILURE() << strFile << " does not open";
            return strSaved;
        }
        // Saving must lose nothing: the description taken from the model in memory is compared
        // with that of the model read back.
        EXPECT_EQ(DescribeModel(mdl(), meta(), true), strSaved) << strFile;
        return strSaved;
    }

    // The directory the default store searches. Libraries copied here can be found as references
    // of other libraries, not just by their own path.
    TempDir m_libs;
    std::vector<std::string> m_regFiles;
    int m_nSaves = 0;
    std::unique_ptr<RyTypeLibStore> m_pStore;
    bool m_fAdmin = true;
    JnUser* m_pAdmin = nullptr;
    FakeText m_caption, m_libLine, m_statusLine;
    FakeBar m_bar;
    // Goes into the importer as the list of referenced packages already made and comes back with
    // those it added. The entries are allocated with new, and whoever runs the import here deletes
    // them afterwards.
    RyPkgNameArray m_arr;
    Strings m_names;
    std::string m_strSummary;
};

TEST_F(CmImportTest, TheWidgetLibraryBecomesAPackageImportingStdole)
{
    ASSERT_EQ(Import(), 0);
    // stdole comes first because a referenced package is imported before the one that needs it.
    // Each package has its own counts, and the controls follow at the end.
    EXPECT_EQ(m_strSummary, "Imported Package stdole\r\n"
                            "\tImported total 2 components\r\n"
                            "\tImported total 11 interfaces\r\n"
                            "\tImported total 40 properties\r\n"
                            "\tImported total 23 methods\r\n"
                            "Imported Package Widget\r\n"
                            "\tImported total 1 components\r\n"
                            "\tImported total 3 interfaces\r\n"
                            "\tImported total 6 properties\r\n"
                            "\tImported total 8 methods\r\n"
                            "\tImported Control: Widget\r\n");
    // Just the referenced package is put into the name array; the library the import was asked for
    // is not.
    EXPECT_EQ(m_names, Strings{"stdole20"});
    // The package name is the display name followed by the major and minor version without a
    // separator. The minor is hexadecimal in the request, so "Widget" with "1.a" gives 1 and 10,
    // hence Widget110.
    JnObj* pPackage = FindPackage("Widget110");
    JnObj* pStdole = FindPackage("stdole20");
    ASSERT_TRUE(pPackage && pStdole);
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgImportsPkg), Strings{"stdole20"});
    for (JnObj* p : {pPackage, pStdole}) {
        ASSERT_TRUE(p->pkGetUser());
        EXPECT_STREQ(p->pkGetUser()->pszGetSimpleName(), "Admin");
        // Each imported package gets its header's file-name and raw-interfaces objects.
        EXPECT_EQ(Targets(p, pk_VERB_PkgFileNme), Strings{p->pszGetName()});
        EXPECT_EQ(Targets(p, pk_VERB_PkgRawInterfacesSrc), Strings{p->pszGetName()});
    }
    RyPackage package(m_pManager, pPackage);
    unsigned long ulMajor = 0, ulMinor = 0;
    package.get_Version(ulMajor, ulMinor);
    EXPECT_EQ(ulMajor, 1u);
    EXPECT_EQ(ulMinor, 10u);
    // The id is kept as 32 hexadecimal digits, without the braces and hyphens of the form passed
    // to the import.
    EXPECT_STREQ(package.get_UUID(), "5E7A000200004000800000000000D001");
    EXPECT_STREQ(package.get_HelpString(), "Widget library");
    EXPECT_EQ(package.get_Control(), 1);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 0);
    // The progress dialog saw the library and the last interface; the alias of an interface
    // pointer counts in the index, not in the total.
    EXPECT_EQ(m_libLine.m_str, "Importing library Widget");
    EXPECT_EQ(m_statusLine.m_str, "Importing Interface 3 of 2 - DWidgetEvents");
    EXPECT_EQ(m_bar.m_iHigh, 2);
    // The bar is given the running index as it stands, so it ends at 3 with an upper limit of 2.
    EXPECT_EQ(m_bar.m_iPos, 3);
}

TEST_F(CmImportTest, InterfacesAndTheirMembers)
{
    ASSERT_EQ(Import(), 0);
    JnObj* pPackage = FindPackage("Widget110");
    // The dual interface once, from its vtable view; the alias of its pointer as its typedef.
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgInterfaceInt), (Strings{"IWidget", "DWidgetEvents", "WidgetPtr"}));
    JnObj* pWidget = Find(pk_TYPE_Interface, "IWidget", pPackage);
    ASSERT_TRUE(pWidget);
    EXPECT_EQ(Targets(Find(pk_TYPE_Interface, "WidgetPtr", pPackage), pk_VERB_IntTypeDefInt), Strings{"IWidget"});
    EXPECT_EQ(Targets(pWidget, pk_VERB_IntExtendsInt), Strings{"IDispatch"});
    // Size becomes a property because its get and put agree on the type. Value does not, and turns
    // up among the methods below as get_Value and put_Value.
    EXPECT_EQ(Targets(pWidget, pk_VERB_IntPropertyFld), Strings{"Size"});
    EXPECT_EQ(Targets(pWidget, pk_VERB_IntMethodFnc),
              (Strings{"get_Item", "Move", "Items", "get_Value", "put_Value", "Delete", "DeleteAll", "Place"}));
    RyInterface widget(m_pManager, pWidget);
    // The getters for members and parameters return wrapper objects that the caller owns, which is
    // why each result goes into a unique_ptr. The model object behind the wrapper stays where it
    // is.
    std::unique_ptr<RyIntProperty> pSize(widget.get_Property(RyString("Size")));
    ASSERT_TRUE(pSize);
    EXPECT_TRUE(pSize->get_PropGet());
    EXPECT_TRUE(pSize->get_PropPut());
    EXPECT_EQ(pSize->get_DispatchId(), 1);

    // An accessor with an index is a method with its input and its return value.
    std::unique_ptr<RyIntMethod> pItem(widget.get_Method(RyString("get_Item")));
    ASSERT_TRUE(pItem);
    // The index is the one input and the property's value is the one return parameter. A plain
    // property field has no place for an index, so the accessor is kept as a method.
    EXPECT_EQ(pItem->get_InputParmCount(), 1);
    EXPECT_EQ(pItem->get_ReturnParmCount(), 1);
    EXPECT_EQ(pItem->get_PropertySys(), 1);
    std::unique_ptr<RyIntMethod> pMove(widget.get_Method(RyString("Move")));
    ASSERT_TRUE(pMove);
    std::unique_ptr<RyIntMethodParm> pY(pMove->get_InputParm(RyString("y")));
    std::unique_ptr<RyIntMethodParm> pZ(pMove->get_InputParm(RyString("z")));
    std::unique_ptr<RyIntMethodParm> pLocale(pMove->get_InputParm(RyString("locale")));
    ASSERT_TRUE(pY && pZ && pLocale);
    EXPECT_EQ(pY->get_Optional(), 1);
    // The default value is held as text, so the number 7 of the library is compared as a string.
    EXPECT_STREQ(pZ->get_DefaultVal(), "7");
    EXPECT_EQ(pLocale->get_LocaleID(), 1);
    std::unique_ptr<RyIntMethod> pItems(widget.get_Method(RyString("Items")));
    ASSERT_TRUE(pItems);
    std::unique_ptr<RyIntMethodParm> pResult(pItems->get_ReturnParm(0));
    ASSERT_TRUE(pResult);
    // The array mark sits on the field that the return parameter refers to, so the test steps from
    // the parameter to that field first.
    EXPECT_EQ(RyCMFldbase(m_pManager, pResult->get_ReferencedObj()).get_IsSafeArray(), 1);

    // Get long and put VARIANT disagree: two accessor methods, each with the value.
    for (const char* pszAccessor : {"get_Value", "put_Value"}) {
        JnObj* pMethod = Find(pk_TYPE_Function, pszAccessor, pWidget);
        ASSERT_TRUE(pMethod) << pszAccessor;
        EXPECT_TRUE(Find(pk_TYPE_Field, "Value", pMethod)) << pszAccessor;
    }
    // The value field now belongs to the two methods. If one were still found directly under the
    // interface, the property would exist twice.
    EXPECT_FALSE(Find(pk_TYPE_Field, "Value", pWidget));

    // The dispinterface from its dispatch members: a read-only property has no put.
    JnObj* pEvents = Find(pk_TYPE_Interface, "DWidgetEvents", pPackage);
    ASSERT_TRUE(pEvents);
    RyInterface events(m_pManager, pEvents);
    std::unique_ptr<RyIntProperty> pCount(events.get_Property(RyString("Count")));
    std::unique_ptr<RyIntProperty> pLabel(events.get_Property(RyString("Label")));
    ASSERT_TRUE(pCount && pLabel);
    EXPECT_TRUE(pCount->get_PropGet());
    EXPECT_FALSE(pCount->get_PropPut());
    EXPECT_EQ(pCount->get_ReadOnly(), 1);
    EXPECT_TRUE(pLabel->get_PropPut());
    EXPECT_EQ(Targets(pEvents, pk_VERB_IntMethodFnc), Strings{"Fired"});
}

TEST_F(CmImportTest, TheCoclassAndTheCOMFields)
{
    ASSERT_EQ(Import(), 0);
    JnObj* pPackage = FindPackage("Widget110");
    JnObj* pWidget = Find(pk_TYPE_Component, "Widget", pPackage);
    ASSERT_TRUE(pWidget);
    RyComponent widget(m_pManager, pWidget);
    // Index 0 asks for the default interface that the component implements, index 1 for the
    // default source interface that it fires events on.
    std::unique_ptr<RyInterface> pDefault(widget.get_DefaultInterface(0));
    std::unique_ptr<RyInterface> pSource(widget.get_DefaultInterface(1));
    ASSERT_TRUE(pDefault && pSource);
    EXPECT_STREQ(pDefault->pszName(), "IWidget");
    EXPECT_STREQ(pSource->pszName(), "DWidgetEvents");
    EXPECT_EQ(widget.get_Control(), 1);

    // The enumeration's values in order, with their constants.
    JnObj* pShape = Find(pk_TYPE_Field, "Shape", pPackage);
    ASSERT_TRUE(pShape);
    EXPECT_EQ(Targets(pShape, pk_VERB_FldValueVal), (Strings{"Round", "Square", "Bent"}));
    const struct {
        const char* pszName;
        const char* pszValue;
    } values[] = {{"Round", "0"}, {"Square", "1"}, {"Bent", "-1"}};
    for (const auto& v : values) {
        JnObj* pValue = Find(pk_TYPE_Value, v.pszName, pShape);
        ASSERT_TRUE(pValue) << v.pszName;
        // The constant is stored as text under LP_VALUE and loaded into a new buffer that the
        // caller must free. Bent shows that the sign survives: it is stored as "-1", not as a
        // large unsigned number.
        std::unique_ptr<char[]> pText(pValue->LoadToBuf(LP_VALUE, 0));
        ASSERT_TRUE(pText) << v.pszName;
        EXPECT_STREQ(pText.get(), v.pszValue) << v.pszName;
    }
    // The record's member of a record that the library holds after it is linked at the end.
    JnObj* pOuter = Find(pk_TYPE_Field, "Outer", pPackage);
    ASSERT_TRUE(pOuter);
    EXPECT_EQ(Targets(Find(pk_TYPE_Field, "Inner", pOuter), pk_VERB_FldTypeDefFld), Strings{"Inner"});
    // A union is an ordinary field with a triple to the system value Yes, which is what tells it
    // apart from a record.
    EXPECT_EQ(Targets(Find(pk_TYPE_Field, "Cell", pPackage), pk_VERB_FldUnionSys), Strings{"Yes"});
    EXPECT_EQ(Targets(Find(pk_TYPE_Field, "Handle", pPackage), pk_VERB_FldTypeDefFld), Strings{"Long"});
    // As compiled, the aliases that a test retargets to the coclass are aliases of long.
    for (const char* pszAlias : {"WidgetClass", "WidgetClassPtr"})
        EXPECT_EQ(Targets(Find(pk_TYPE_Field, pszAlias, pPackage), pk_VERB_FldTypeDefFld), Strings{"Long"}) << pszAlias;
}

TEST_F(CmImportTest, AnAliasOfTheCoclassIsAComponentTypedefAndOneOfItsPointerAReferringField)
{
    TestTypeLibFaults faults;
    // Each entry names an alias, its new target and whether the alias goes through a pointer.
    // WidgetClass now stands for Widget itself and WidgetClassPtr for a pointer to it.
    faults.aliases = {{"WidgetClass", {"Widget", false}}, {"WidgetClassPtr", {"Widget", true}}};
    // Set before the first Import, since Store would otherwise build the default store and the
    // aliases would stay aliases of long.
    m_pStore = std::make_unique<AliasingStore>(RyTypeLibSources{{m_libs.path()}, {}}, faults);
    ASSERT_EQ(Import(), 0);
    EXPECT_TRUE(cb().messages.empty());
    // The alias of the coclass counts as a component; the interfaces stay as they were.
    EXPECT_NE(m_strSummary.find("Imported Package Widget\r\n"
                                "\tImported total 2 components\r\n"
                                "\tImported total 3 interfaces\r\n"),
              std::string::npos)
        << m_strSummary;
    JnObj* pPackage = FindPackage("Widget110");
    ASSERT_TRUE(pPackage);
    JnObj* pWidget = Find(pk_TYPE_Component, "Widget", pPackage);
    JnObj* pClass = Find(pk_TYPE_Component, "WidgetClass", pPackage);
    ASSERT_TRUE(pWidget && pClass);
    // The alias is a component of its own that is linked to Widget as its typedef. That second
    // component is why the summary counts 2 instead of 1.
    EXPECT_EQ(Targets(pClass, pk_VERB_ComTypeDefCom), Strings{"Widget"});
    // The same alias is a field when it stands for long, so this checks that it was not made in
    // both forms.
    EXPECT_FALSE(Find(pk_TYPE_Field, "WidgetClass", pPackage));
    EXPECT_FALSE(Find(pk_TYPE_Interface, "WidgetClassPtr", pPackage));
    // A pointer is an interface typedef only when it points to an interface: this one is a
    // field that refers to the component.
    JnObj* pPtr = Find(pk_TYPE_Field, "WidgetClassPtr", pPackage);
    ASSERT_TRUE(pPtr);
    EXPECT_EQ(Targets(pPtr, pk_VERB_FldReferenceCom), Strings{"Widget"});
    EXPECT_TRUE(Targets(pPtr, pk_VERB_FldTypeDefFld).empty());
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgInterfaceInt), (Strings{"IWidget", "DWidgetEvents", "WidgetPtr"}));
}

TEST_F(CmImportTest, VersionsDecideWhetherAPackageIsImportedAgain)
{
    ASSERT_EQ(Import(), 0);
    JnObj* pPackage = FindPackage("Widget110");
    ASSERT_TRUE(pPackage);
    // Counted after the first import, so the refused and the kept import below can each be shown
    // to add nothing.
    int nObjects = ModelSize();

    // An older version is refused and leaves the model as it was.
    cb().messages.clear();
    // Versions are compared as numbers: minor 9 is older than minor a, which is 10, although "1.9"
    // sorts after "1.10" as text. The result 2 means not imported and is no failure code, so a
    // test with FAILED would miss it.
    EXPECT_EQ(Import("Widget", "1.9"), 2);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOcmOlderVersion});
    EXPECT_EQ(m_strSummary,
              "Package Widget19 not imported\r\n\tExisting version 1.10\r\n\tVersion being imported 1.9\r\n");
    EXPECT_EQ(ModelSize(), nObjects);

    // The same version is kept when asked.
    cb().messages.clear();
    // The last argument asks to keep an existing package. The import stops with 2 again, but this
    // is the caller's wish, so no message is shown.
    EXPECT_EQ(Import("Widget", "1.a", 1), 2);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(m_strSummary, "Package Widget110 already exists. Not imported.\r\n");
    EXPECT_EQ(ModelSize(), nObjects);

    // Without keep, it is updated in place under its name, whatever the display name.
    EXPECT_EQ(Import("Other", "1.a"), 0);
    // The pointer is the same as before, so the package was updated rather than deleted and made
    // anew. It was recognised although the display name differs.
    EXPECT_EQ(FindPackage("Widget110"), pPackage);
    EXPECT_FALSE(FindPackage("Other110"));
    EXPECT_NE(m_strSummary.find("Imported Package Other\r\n"), std::string::npos);
    // The list has the same three entries as after the first import, so updating in place did not
    // add the interfaces a second time.
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgInterfaceInt), (Strings{"IWidget", "DWidgetEvents", "WidgetPtr"}));
}

TEST_F(CmImportTest, AHexadecimalMinorNamesThePackageAndTheRegistryIsAskedForTheDecimalOne)
{
    // Only version 2.0 is registered, at the fixture; the path given names no file.
    m_regFiles.push_back(m_libs.File("v2.reg"));
    WriteFileBytes(m_regFiles.back(), "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\TypeLib\\{5E7A0002-0000-4000-8000-00000000D001}"
                                      "\\2.0\\0\\win32]\n@=\"" +
                                          m_libs.File("widget.tlb") + "\"\n");
    // The given path leads nowhere, so success proves that the library was found through the
    // registry. Read as a hexadecimal number the minor "a" is 10, which gives the name Widget210;
    // read as a decimal number it gives 0, which matches the registered 2.0.
    ASSERT_EQ(Import("Widget", "2.a", 0, m_libs.File("none.tlb")), 0);
    JnObj* pPackage = FindPackage("Widget210");
    ASSERT_TRUE(pPackage);
    RyPackage package(m_pManager, pPackage);
    EXPECT_STREQ(package.get_Version(), "2.10");
}

TEST_F(CmImportTest, RenameRulesOfTheConfigurationFile)
{
    TempDir program;
    // The configuration is read from the current program directory, so this has to happen before
    // the directory is switched below.
    std::string strCfg = ReadFileBytes(std::string(RyGetProgramDir()) + "/TarnComImport.cfg");
    size_t at = strCfg.find("\nImportAttrib");
    // Must be fatal: the insertion below adds 13 to the position, which makes no sense when the
    // word was not found.
    ASSERT_NE(at, std::string::npos);
    // The match covers 13 characters, the line break and the twelve letters of ImportAttrib, so
    // the two package names land on the same line right behind the word.
    strCfg.insert(at + 13, " Widget110, Plain");
    // Rules of any length: many before the ones that apply.
    std::string strRules;
    // Sixty unused rules push the line to a length that would overrun a small fixed buffer, and
    // the rules that matter stand at its end.
    for (int i = 0; i < 60; ++i) strRules += "\"Unused" + std::to_string(i) + "\":Other" + std::to_string(i) + ",";
    strCfg +=
        "[Widget110]\nrename=" + strRules + "\"Delete\":Remove,\"Remove\":Erase,\"get_Item\":Fetch\n[Plain]\nother=1\n";
    WriteFileBytes(program.File("TarnComImport.cfg"), strCfg);
    // The importer is created after this, so it works with the changed configuration.
    RySetProgramDir(program.path().c_str());

    RyCOMImport rules(Store());
    // The package name is matched without regard to case but as a whole: widget110 is found, while
    // Widgets is not.
    EXPECT_EQ(rules.HasImportAttrib(RyString("widget110")), 1);
    EXPECT_EQ(rules.HasImportAttrib(RyString("Plain")), 1);
    EXPECT_EQ(rules.HasImportAttrib(RyString("Widgets")), 0);
    const struct {
        const char* pszPackage;
        const char* pszName;
        const char* pszNew;
    } cases[] = {{"Widget110", "Delete", "Remove"}, {"Widget110", "DeleteAll", "DeleteAll"},
                 {"Widget110", "delete", "delete"}, {"Widget110", "Remove", "Erase"},
                 {"Plain", "Delete", "Delete"},     {"Widgets", "Delete", "Delete"}};
    // Unlike package names, member names must match in case and in full, so delete and DeleteAll
    // stay as they are. A package without a rename line, or one not listed, gives every name back
    // unchanged.
    for (const auto& c : cases)
        EXPECT_STREQ(rules.GetNewName(RyString(c.pszPackage), RyString(c.pszName)), c.pszNew)
            << c.pszPackage << " " << c.pszName;

    // A rule applies once: Delete becomes Remove, not Erase; accessor names pass the rules.
    ASSERT_EQ(Import(), 0);
    JnObj* pWidget = Find(pk_TYPE_Interface, "IWidget", FindPackage("Widget110"));
    // Fetch stands where get_Item did and Remove where Delete did, so renaming keeps the order of
    // the methods.
    EXPECT_EQ(Targets(pWidget, pk_VERB_IntMethodFnc),
              (Strings{"Fetch", "Move", "Items", "get_Value", "put_Value", "Remove", "DeleteAll", "Place"}));
}

TEST_F(CmImportTest, BadInputIsReportedAndCreatesNothing)
{
    // The starting description comes from a model that has been through a file once, so the
    // comparison at the end sets like against like.
    const std::string strBefore = SaveAndReopen();
    int nObjects = ModelSize();
    WriteFileBytes(m_libs.File("notes.tlb"), "no type library");
    RyCOMImport import(Store());
    // The importer made above serves both attempts, so the second also shows that a failed import
    // does not spoil the object for the next one.
    HRESULT hr = import
                     .ImportTypeLib(nullptr, m_pManager, RyString("Notes"), RyString(m_libs.File("notes.tlb").c_str()),
                                    RyString("1.0"), RyString(), RyString("{5E7A0002-0000-4000-8000-0000000000FF}"),
                                    RyString(), RyPackage::eWinC, 0)
                     .hr;
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOcmCouldNotLoadLibrary});
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 1);
    EXPECT_EQ(ModelSize(), nObjects);

    // A library id that is no GUID is refused quietly.
    cb().messages.clear();
    // The file is a good library this time, so the failure can come from the id alone.
    hr = import
             .ImportTypeLib(nullptr, m_pManager, RyString("Notes"), RyString(m_libs.File("widget.tlb").c_str()),
                            RyString("1.0"), RyString(), RyString("not a guid"), RyString(), RyPackage::eWinC, 0)
             .hr;
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(ModelSize(), nObjects);
    // The same objects, triples and surrogates as before, saved and opened again.
    EXPECT_EQ(SaveAndReopen(), strBefore);
}

TEST_F(CmImportTest, ALibraryWhoseReferencedLibraryIsNotRegisteredCreatesNothing)
{
    // This directory holds the widget library without stdole beside it, and the store below has no
    // registry files, so the reference cannot be resolved from either source.
    TempDir alone;
    CopyFile(m_libs.File("widget.tlb"), alone.File("widget.tlb"));
    m_pStore = std::make_unique<RyTypeLibStore>(RyTypeLibSources{{alone.path()}, {}});
    const std::string strBefore = SaveAndReopen();
    int nObjects = ModelSize();
    // The library itself loads. The import still fails as a whole, and no Widget package is left
    // half made.
    EXPECT_TRUE(FAILED(Import("Widget", "1.a", 0, alone.File("widget.tlb"))));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOcmCouldNotLoadLibrary});
    EXPECT_EQ(ModelSize(), nObjects);
    EXPECT_FALSE(FindPackage("Widget110"));
    EXPECT_EQ(SaveAndReopen(), strBefore);
}

TEST_F(CmImportTest, TheStatusAndLibraryLinesAreCutAtFiftyCharacters)
{
    RyCOMImport import(Store());
    import.UpdateWindows(&m_caption, &m_libLine, &m_statusLine, &m_bar);
    // One string just below the limit and one at it: 49 characters pass unchanged and 50 are
    // already cut.
    const std::string str49(49, 'x'), str50(50, 'y');
    import.SetStatusMsg("%s", str49.c_str());
    EXPECT_EQ(m_statusLine.m_str, str49);
    import.SetStatusMsg("%s", str50.c_str());
    // The status line keeps 46 characters and adds three dots, 49 in total.
    EXPECT_EQ(m_statusLine.m_str, std::string(46, 'y') + "...");
    import.SetLibName(RyString(str49.c_str()));
    EXPECT_EQ(m_libLine.m_str, str49);
    import.SetLibName(RyString(str50.c_str()));
    // The library line keeps one character more than the status line: 47 and three dots make 50.
    EXPECT_EQ(m_libLine.m_str, std::string(47, 'y') + "...");
    // A cancel is pending while the caption says so.
    EXPECT_EQ(import.WasCancelPressed(), 0);
    import.SetCaption(RyString("Cancel pending. Please Wait..."));
    EXPECT_EQ(import.WasCancelPressed(), 1);
    import.SetProgress(3, 70000);
    EXPECT_EQ(m_bar.m_iLow, 0);
    // The upper end is cut to 16 bits, so a total of 70000 reaches the bar as 70000 - 65536 =
    // 4464, while the position 3 passes unchanged.
    EXPECT_EQ(m_bar.m_iHigh, 70000 & 0xFFFF);
    EXPECT_EQ(m_bar.m_iPos, 3);
}

TEST_F(CmImportTest, AReferencedLibraryAlreadyMadeInThisImportIsPassedOver)
{
    // A name put in beforehand tells the importer that this package is done. Import deletes the
    // string together with the names the importer adds.
    m_arr.push_back(new RyString("stdole20"));
    ASSERT_EQ(Import(), 0);
    EXPECT_FALSE(FindPackage("stdole20"));
    // Passing over the library skips the link as well as the package: Widget110 has no import
    // triple at all.
    EXPECT_TRUE(Targets(FindPackage("Widget110"), pk_VERB_PkgImportsPkg).empty());
}

class CmImportWithoutAdminTest : public CmImportTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which reads the flag to decide whether to add the
        // administrator.
        m_fAdmin = false;
        CmImportTest::SetUp();
    }
};

TEST_F(CmImportWithoutAdminTest, TheImportedPackagesKeepTheirOwnerAndTheImportGoesOn)
{
    // The missing user leads to two messages, but the result is still 0 and the package is there.
    EXPECT_EQ(Import(), 0);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgOcmUserNotFound, kMsgOcmReimportMayFail}));
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 2);
    EXPECT_TRUE(FindPackage("Widget110"));
}

TEST_F(CmImportTest, AControlsFileWithItsRegistryEntries)
{
    // widgets.ocx refers to gears.tlb, so both have to be in the searched directory.
    for (const char* pszFile : {"widgets.ocx", "gears.tlb"}) CopyFile(kFixtures + "/" + pszFile, m_libs.File(pszFile));
    m_regFiles.push_back(m_libs.File("widgets.reg"));
    const std::string strKey = "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}";
    // The entries belong to the class id of the component. Control is a key without a value, so
    // its mere presence marks the control.
    WriteFileBytes(m_regFiles.back(), "REGEDIT4\n\n" + strKey + "\\ThreadingModel]\n@=\"apartment\"\n\n" + strKey +
                                          "\\ProgID]\n@=\"Widgets.Widget.4\"\n\n" + strKey + "\\Control]\n");
    // No dialog controls are passed in here, so this import runs without a progress display.
    RyCOMImport import(Store());
    import.SetPkgArr(&m_arr);
    HRESULT hr =
        import
            .ImportTypeLib(nullptr, m_pManager, RyString("Widgets"), RyString(m_libs.File("widgets.ocx").c_str()),
                           RyString("1.5"), RyString(), RyString("{5E7A0001-0000-4000-8000-00000000B001}"),
                           RyString("5E7A000100004000800000000000B001"), RyPackage::eWinC, 0)
            .hr;
    for (RyString* p : m_arr) delete p;
    m_arr.clear();
    ASSERT_EQ(hr, 0);
    JnObj* pPackage = FindPackage("Widgets15");
    ASSERT_TRUE(pPackage);
    // Both referenced libraries became packages and are linked from this one. Gears32 follows the
    // same naming, the display name with major and minor.
    EXPECT_EQ(Targets(pPackage, pk_VERB_PkgImportsPkg), (Strings{"Gears32", "stdole20"}));
    JnObj* pWidget = Find(pk_TYPE_Component, "Widget", pPackage);
    ASSERT_TRUE(pWidget);
    RyComponent widget(m_pManager, pWidget);
    // The threading model is matched without regard to this spelling in small letters and is
    // stored as an enumeration value; the ProgID is kept as text.
    EXPECT_EQ(widget.get_ThreadingModel(), RyComponent::eApartment);
    EXPECT_STREQ(widget.get_ProgID(), "Widgets.Widget.4");
    EXPECT_EQ(RyCOMImport::IsControl(pWidget, Store()), 1);
    // Plain comes from the same library but has no registry entries here, so it is an ordinary
    // component and is absent from the control summary below.
    EXPECT_EQ(RyCOMImport::IsControl(Find(pk_TYPE_Component, "Plain", pPackage), Store()), 0);
    EXPECT_EQ(import.GetCtrlSummary().str(), "\tImported Control: Widget\r\n");
}

TEST_F(CmImportTest, TheReferencedLibrariesOfALibrary)
{
    CComPtr<ITypeLib> pLib;
    BSTR bstrPath = RyBstrFromCp1252(m_libs.File("widget.tlb").c_str());
    ASSERT_EQ(Store().LoadTypeLib(bstrPath, &pLib), S_OK);
    // The string was allocated for the call and belongs to the test, as the load does not take it
    // over.
    SysFreeString(bstrPath);
    unsigned n = 0;
    TLIBATTR* pAttrs = nullptr;
    // A null library and a null count are each refused with E_POINTER before anything is loaded.
    EXPECT_EQ(GetReferencedTypeLibs(nullptr, &n, &pAttrs), E_POINTER);
    EXPECT_EQ(GetReferencedTypeLibs(pLib, nullptr, &pAttrs), E_POINTER);
    ASSERT_EQ(GetReferencedTypeLibs(pLib, &n, &pAttrs), S_OK);
    // The function allocates the array with new[] and the caller owns it, so it needs the array
    // form of unique_ptr.
    std::unique_ptr<TLIBATTR[]> attrs(pAttrs);
    ASSERT_EQ(n, 1u);
    EXPECT_STREQ(RyComponentManager::UUIDName(attrs[0].guid), "0002043000000000C000000000000046");
}

TEST_F(CmImportTest, DamagedCopiesImportOrAreReported)
{
    const std::string original = ReadFileBytes(m_libs.File("widget.tlb"));
    TempDir damaged;
    // A fixed seed makes every run damage the same bytes, so a copy number in a failure message
    // can be reproduced.
    std::mt19937 random(20261227);
    for (int n = 0; n < 20; ++n) {
        std::string bytes = original;
        // Up to three bytes change, since two draws may hit the same place or give the value
        // already there. An undamaged copy would simply import.
        for (int k = 0; k < 3; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        const std::string strPath = damaged.File("copy" + std::to_string(n) + ".tlb");
        WriteFileBytes(strPath, bytes);
        cb().messages.clear();
        RyCOMImport import(Store());
        HRESULT hr = import
                         .ImportTypeLib(nullptr, m_pManager, RyString("Copy"), RyString(strPath.c_str()),
                                        RyString("1.0"), RyString(), RyString("{5E7A0002-0000-4000-8000-0000000000FE}"),
                                        RyString(), RyPackage::eWinC, 0)
                         .hr;
        // A damaged library may either import or be refused with the load message. A failure code
        // without that message is what the test rules out.
        EXPECT_TRUE(SUCCEEDED(hr) || cb().HasMessage(kMsgOcmCouldNotLoadLibrary)) << "copy " << n << " gives " << hr;
        // Done after every copy, because all copies go into one model and damage from one import
        // could otherwise show up much later.
        SaveAndReopen();
    }
}

// The reader's damaged copies of its fixtures (with its mutations and seed), each imported
// into one model: each imports or gives 12506, and the model then saves and opens again the
// same.
class CmImportDamagedTest : public CmImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CmImportDamagedTest, TheReadersDamagedCopiesImportOrAreReportedAndTheModelSavesAndReopens)
{
    // A library under test may refer to gears, so it is placed where the store can find it. The
    // damaged copy itself is written to another name.
    CopyFile(kFixtures + "/gears.tlb", m_libs.File("gears.tlb"));
    const std::string original = ReadFileBytes(kFixtures + "/" + GetParam());
    ASSERT_FALSE(original.empty());
    const std::string strPath = m_libs.File("damaged.tlb");
    std::mt19937 random(20261227);
    // Starts the loop with a model that has just been opened from a file, so a later change mark
    // comes from an import.
    SaveAndReopen();
    int cChanged = 0;
    for (int n = 0; n < 300; ++n) {
        // The generator runs on from copy to copy, so each mutation differs although the file is
        // overwritten every time.
        WriteFileBytes(strPath, MutatedTypeLibCopy(original, random));
        cb().messages.clear();
        RyCOMImport import(Store());
        HRESULT hr = import
                         .ImportTypeLib(nullptr, m_pManager, RyString("Damaged"), RyString(strPath.c_str()),
                                        RyString("1.0"), RyString(), RyString("{5E7A0002-0000-4000-8000-0000000000FD}"),
                                        RyString(), RyPackage::eWinC, 0)
                         .hr;
        EXPECT_TRUE(SUCCEEDED(hr) || cb().HasMessage(kMsgOcmCouldNotLoadLibrary)) << "copy " << n << " gives " << hr;
        // A model the import did not change saves and reopens as it did last time.
        if (mdl().fHasBeenChanged()) {
            SaveAndReopen();
            ++cChanged;
        }
    }
    // Guards against an empty test: if every copy were refused, the saving and reopening in the
    // loop would not have run once.
    EXPECT_GT(cChanged, 0); // some copies import
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CmImportDamagedTest, ::testing::Values("widgets.tlb", "gears.tlb", "gears64.tlb"),
                         [](const auto& info) {
                             std::string s = info.param;
                             // Test names may hold letters, digits and underscores but no dot, so
                             // "gears64.tlb" becomes gears64.
                             return s.substr(0, s.find('.'));
                         });

// A control library made against the full stdole takes its display interfaces, colours and
// tri-state values from the stdole package.
TEST_F(CmImportTest, ALibraryMadeAgainstTheFullStdoleImports)
{
    CopyFile(kFixtures + "/fontuser.tlb", m_libs.File("fontuser.tlb"));
    RyCOMImport import(Store());
    import.SetPkgArr(&m_arr);
    ASSERT_EQ(import
                  .ImportTypeLib(nullptr, m_pManager, RyString("FontUser"),
                                 RyString(m_libs.File("fontuser.tlb").c_str()), RyString("1.0"), RyString("0"),
                                 RyString("{5E7A0001-0000-4000-8000-00000000E001}"), RyString(), RyPackage::eWinC, 0)
                  .hr,
              0);
    // The importer reports referenced packages as strings made with new, which have to be deleted
    // here because this test does not go through Import.
    for (RyString* p : m_arr) delete p;
    m_arr.clear();
    JnObj* pStdole = FindPackage("stdole20");
    ASSERT_TRUE(pStdole);
    JnObj* pLabel = Find(pk_TYPE_Interface, "ILabel", FindPackage("FontUser10"));
    ASSERT_TRUE(pLabel);
    JnObj* pFont = Find(pk_TYPE_Field, "Font", pLabel);
    ASSERT_TRUE(pFont);
    RyCMFldbase font(m_pManager, pFont);
    int n = 0;
    JnObj* pFontDisp = font.get_ReferencedObj(n);
    ASSERT_TRUE(pFontDisp);
    EXPECT_STREQ(pFontDisp->pszGetName(), "IFontDisp");
    // The scope shows that the font property points to the object inside the stdole package and
    // not to a copy made in FontUser10.
    EXPECT_EQ(pFontDisp->pobjGetScope(), pStdole);
    JnObj* pColor = Find(pk_TYPE_Field, "ForeColor", pLabel);
    ASSERT_TRUE(pColor);
    RyCMFldbase color(m_pManager, pColor);
    ASSERT_TRUE(color.get_FldIsFld());
    EXPECT_STREQ(color.get_FldIsFld()->pszGetName(), "OLE_COLOR");
    EXPECT_TRUE(Find(pk_TYPE_Field, "OLE_TRISTATE", pStdole));
    EXPECT_TRUE(Find(pk_TYPE_Interface, "IFont", pStdole));
}

// A property is typed by its accessors whichever comes first: its triples (verbs, targets
// and the triples on them) are the same both ways, and the same after a second import.
TEST_F(CmImportTest, AccessorsInEitherOrderGiveOneProperty)
{
    CopyFile(kFixtures + "/accessors.tlb", m_libs.File("accessors.tlb"));
    // Runs the import with a new importer each time and frees the reported names, so both calls in
    // this test start with an empty name list.
    auto import = [&] {
        RyCOMImport importer(Store());
        importer.SetPkgArr(&m_arr);
        HRESULT hr =
            importer
                .ImportTypeLib(nullptr, m_pManager, RyString("Accessors"),
                               RyString(m_libs.File("accessors.tlb").c_str()), RyString("1.0"), RyString("0"),
                               RyString("{5E7A0001-0000-4000-8000-00000000F001}"), RyString(), RyPackage::eWinC, 0)
                .hr;
        for (RyString* p : m_arr) delete p;
        m_arr.clear();
        return hr;
    };
    // Turns a property into text so that two can be compared without regard to their object
    // identity. A missing interface or field gives "none".
    auto describe = [&](const char* pszInterface, const char* pszProperty) {
        JnObj* pInterface = Find(pk_TYPE_Interface, pszInterface, FindPackage("Accessors10"));
        JnObj* pField = pInterface ? Find(pk_TYPE_Field, pszProperty, pInterface) : nullptr;
        if (!pField) return std::string("none");
        std::vector<std::string> lines;
        // A lambda cannot call itself by name, so it is passed to itself as the first argument. A
        // triple can carry triples of its own, and each level is indented by two more spaces.
        auto walk = [&](auto& self, JnObj* pSource, const std::string& strIndent) -> void {
            for (JnTriple* t = pSource->pkGetTriples(); t; t = t->pkNext()) {
                // Triples that are not visible or have no target are left out, together with
                // everything below them.
                if (!t->fIsVisible(0, nullptr) || !t->pobjGetTarget()) continue;
                lines.push_back(strIndent + t->pkGetVerb()->pszGetName() + " " + t->pobjGetTarget()->pszGetName());
                self(self, t, strIndent + "  ");
            }
        };
        walk(walk, pField, "");
        // The order of the triples may depend on which accessor came first, so the lines are
        // sorted before they are joined. The indentation still tells the levels apart.
        std::sort(lines.begin(), lines.end());
        std::string s;
        for (const std::string& line : lines) s += line + "\n";
        return s;
    };
    ASSERT_EQ(import(), 0);
    for (const char* pszProperty : {"Count", "State", "Owner", "Text"}) {
        const std::string strGetFirst = describe("IGetFirst", pszProperty);
        // Needed because two missing properties would both give "none" and count as equal.
        EXPECT_NE(strGetFirst, "none") << pszProperty;
        EXPECT_EQ(describe("IPutFirst", pszProperty), strGetFirst) << pszProperty;
    }
    RyCMFldbase count(m_pManager,
                      Find(pk_TYPE_Field, "Count", Find(pk_TYPE_Interface, "IPutFirst", FindPackage("Accessors10"))));
    // The type is the shared system field for a 32-bit integer, compared by pointer, so the
    // property is linked to that object itself.
    EXPECT_EQ(count.get_FldIsFld(), RyComponentManager::GetSysField(VT_I4, nullptr));
    const std::string strFirst = DescribeModel(mdl(), meta(), true);
    ASSERT_EQ(import(), 0);
    // The second import updates the package in place. An equal description shows that it added no
    // second type or accessor triple.
    EXPECT_EQ(DescribeModel(mdl(), meta(), true), strFirst);
}

// A property whose accessors disagree is moved into its methods once: importing the library
// again in place leaves no more fields behind.
TEST_F(CmImportTest, ImportingAgainInPlaceSavesTheSameModel)
{
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Import(), 0);
    // The reference is taken after the second import, because the first one creates the package
    // and the later ones update it. From then on a further import must change nothing.
    const std::string strSecond = DescribeModel(mdl(), meta(), true);
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(DescribeModel(mdl(), meta(), true), strSecond);
    JnObj* pWidget = Find(pk_TYPE_Interface, "IWidget", FindPackage("Widget110"));
    JnObj* pGet = pWidget ? Find(pk_TYPE_Function, "get_Value", pWidget) : nullptr;
    ASSERT_TRUE(pGet);
    // The first import leaves a field named Value under get_Value, and the update in place gives
    // it the name Value1. A Value2 after the third import would mean that each update leaves
    // another field behind.
    EXPECT_TRUE(Find(pk_TYPE_Field, "Value1", pGet));
    EXPECT_FALSE(Find(pk_TYPE_Field, "Value2", pGet));
}
