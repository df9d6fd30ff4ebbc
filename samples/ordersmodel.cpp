// Writes the bundled sample, an order-entry model, as a team makes one:
//
//   tarn_sample <folder>      writes the group model <folder>/ORDERS, the local model
//                             <folder>/ORDERS.mdl and its build file <folder>/ORDERS.bld
//
// The group model starts from the seed tables; its administrator ADMIN adds the users
// DEVELOPER and TESTER with update authority, the verb group "<All>" and the level
// "Development", both members of the user group TEAM. Logged in as DEVELOPER, a new local
// model gets the objects, updates the group model with them and is saved, with DEVELOPER as
// its user. No user has a password. The objects are DEVELOPER's, and his group may update
// them too, so that TESTER edits them as well.
//
// The model has one configuration and the entities Customer, Order, Order Line and
// Product with their fields and keys, the relations between them, a view of each with
// its function and panel, messages and a list of the whole. The order line replaces the
// product's key by a field of its own and shows two of the product's fields as virtuals.
// Every object goes through the checked creation of the repository, and any message fails
// the run. The same input gives the same bytes: the clock is fixed, surrogates are counted
// from the start and every triple carries one fixed modification date. The entities have
// narratives, the fields labels, the product a picture and the list an expiry date, kept
// by the program's large property. The build file defines one remote build system of each
// kind: the System i system LOCALHOST, the Windows NT server 127.0.0.2, the Java server
// 127.0.0.3 and the HP-UX host HPUXHOST.
#include "program/main/jnstructlp.h"
#include "samples/dbsample.h"
#include "samples/eventsample.h"
#include "samples/gensample.h"
#include "samples/detailssample.h"
#include "samples/panelsample.h"
#include "samples/viewsample.h"
#include "samples/checksample.h"
#include "samples/helpsample.h"
#include "samples/hostsample.h"
#include "samples/comsample.h"
#include "samples/cppsample.h"
#include "samples/instrsample.h"
#include "samples/rpgsample.h"
#include "samples/screensample.h"
#include "samples/gensubmit.h"
#include "samples/editordiagrams.h"
#include "samples/entitydiagram.h"
#include "samples/samplebuilder.h"
#include "platform/rygui/ryguiapp.h"

#include "platform/rygui/rydraw.h"
#include "repository/bench/benchapp.h"
#include "repository/property/jnlargeprop.h"

#include "repository/cmpmgr/rycompmgr.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryclock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr int kOwn = 1;
constexpr char kDeveloper[] = "DEVELOPER";
constexpr char kTester[] = "TESTER";
constexpr char kTeam[] = "TEAM";
constexpr char kLevel[] = "Development";
// 2026-01-01 00:00:00 UTC.
constexpr LONG kModDate = 1767225600;

// Creates objects and triples through the model's checks and remembers whether any failed.
class Builder : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    // A system value or a number, made once and shared.
    JnObj* Constant(const char* pszName, JnObjType* pType)
    {
        JnObj*& pObj = m_constants[std::string(pType->pszGetSimpleName()) + "/" + pszName];
        if (!pObj) pObj = Obj(pszName, pType);
        return pObj;
    }
    // A field of a type, a length and, for decimals, its decimal places.
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszDecimals = nullptr)
    {
        JnObj* pField = Obj(pszName, pk_TYPE_Field);
        Trp(pField, pk_VERB_FldTypeSys, Constant(pszType, pk_TYPE_System));
        Trp(pField, pk_VERB_FldLengthNbr, Constant(pszLength, pk_TYPE_Number));
        if (pszDecimals) Trp(pField, pk_VERB_FldDecimalNbr, Constant(pszDecimals, pk_TYPE_Number));
        return pField;
    }
    // The entity's view, a function on it that edits it, and the function's panel.
    JnObj* Maintenance(JnObj* pEntity, const char* pszView, const char* pszFunction, const char* pszPanel)
    {
        JnObj* pView = Obj(pszView, pk_TYPE_View, pEntity);
        Trp(pEntity, pk_VERB_EntViewVw, pView);
        Trp(pView, pk_VERB_VwTypeSys, Constant("Real", pk_TYPE_System));
        JnObj* pFunction = Obj(pszFunction, pk_TYPE_Function, pView);
        Trp(pView, pk_VERB_VwFunctionFnc, pFunction);
        Trp(pFunction, pk_VERB_FncTypeSys, Constant("Internal", pk_TYPE_System));
        JnObj* pPanel = Obj(pszPanel, pk_TYPE_Panel, pFunction);
        Trp(pFunction, pk_VERB_FncPanelPnl, pPanel);
        Trp(pPanel, pk_VERB_PnlDisplaysVw, pView);
        return pFunction;
    }

    // The object's narrative or label.
    void Text(JnObj* pObj, PropType eType, const char* pszText)
    {
        JnLargeProperty* pProp = pObj ? pObj->pkGetLargeProperty(eType) : nullptr;
        if (!pProp || !pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText))))
            Fail("text of", pObj ? pObj->pszGetName() : "");
        m_owners.push_back(pObj);
    }
    void Picture(JnObj* pObj, const Bitmap& picture, const char* pszName)
    {
        RyString strName = pszName;
        if (!pObj || !pObj->SavePicture(const_cast<Bitmap*>(&picture), strName))
            Fail("picture of", pObj ? pObj->pszGetName() : "");
        m_owners.push_back(pObj);
    }
    void Date(JnObj* pList, const unsigned char* pbDate)
    {
        JnLargeProperty* pProp = pList ? pList->pkGetLargeProperty(LP_EXPIRYDATE) : nullptr;
        if (!pProp || !pProp->fSetDataBlock(pbDate)) Fail("expiry date of", pList ? pList->pszGetName() : "");
        m_owners.push_back(pList);
    }
    // Every large property made here carries the date.
    void DateLargeProperties(LONG lDate)
    {
        for (JnObj* pObj : m_owners)
            for (JnLargeProperty* p = pObj ? pObj->pkGetLargePropertyChain() : nullptr; p; p = p->Next())
                p->GetLoadProp().lModDate = lDate;
    }

private:
    std::map<std::string, JnObj*> m_constants;
    std::vector<JnObj*> m_owners;
};

// A box on a magenta ground, which shows as the window's background.
const Bitmap& ProductPicture()
{
    static const Bitmap picture = [] {
        Bitmap bitmap(16, 16, RGB(255, 0, 255));
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x)
                bitmap.Image().setPixel(x, y, (x == 3 || x == 12 || y == 3 || y == 12) ? 0xFF603010u : 0xFFD09050u);
        return bitmap;
    }();
    return picture;
}

// The program's large properties in place of the benchmark's none.
class SampleCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(eType, pOwner);
    }
};

void Build(Builder& b)
{
    // The system types of the statement language, as its type table names them.
    for (const char* pszType : {"Character", "Numeric", "Object", "Variant", "Boolean"})
        b.Constant(pszType, pk_TYPE_System);
    JnObj* pCustomer = b.Obj("Customer", pk_TYPE_Entity);
    JnObj* pOrder = b.Obj("Order", pk_TYPE_Entity);
    JnObj* pLine = b.Obj("Order Line", pk_TYPE_Entity);
    JnObj* pProduct = b.Obj("Product", pk_TYPE_Entity);

    JnObj* pCustomerNumber = b.Field("Customer Number", "Numeric", "8");
    JnObj* pCustomerName = b.Field("Customer Name", "Character", "30");
    JnObj* pOrderNumber = b.Field("Order Number", "Numeric", "8");
    JnObj* pOrderDate = b.Field("Order Date", "Date", "8");
    JnObj* pLineNumber = b.Field("Line Number", "Numeric", "4");
    JnObj* pQuantity = b.Field("Quantity", "Numeric", "6");
    JnObj* pProductCode = b.Field("Product Code", "Character", "10");
    JnObj* pProductName = b.Field("Product Name", "Character", "30");
    JnObj* pUnitPrice = b.Field("Unit Price", "Numeric", "9", "2");

    b.Trp(pCustomer, pk_VERB_EntKnownFld, pCustomerNumber);
    b.Trp(pCustomer, pk_VERB_EntHasFld, pCustomerName);
    b.Trp(pOrder, pk_VERB_EntKnownFld, pOrderNumber);
    b.Trp(pOrder, pk_VERB_EntHasFld, pOrderDate);
    b.Trp(pOrder, pk_VERB_EntRefersEnt, pCustomer);
    b.Trp(pLine, pk_VERB_EntOwnedEnt, pOrder);
    b.Trp(pLine, pk_VERB_EntKnownFld, pLineNumber);
    b.Trp(pLine, pk_VERB_EntHasFld, pQuantity);
    JnTriple* pLineProduct = b.Trp(pLine, pk_VERB_EntRefersEnt, pProduct);
    b.Trp(pProduct, pk_VERB_EntKnownFld, pProductCode);
    b.Trp(pProduct, pk_VERB_EntHasFld, pProductName);
    b.Trp(pProduct, pk_VERB_EntHasFld, pUnitPrice);
    // An order line holds its product's code as a field of its own, and shows the product's
    // name and price.
    JnObj* pOrderedProduct = b.Obj("Ordered Product", pk_TYPE_Field);
    b.Trp(pOrderedProduct, pk_VERB_FldIsFld, pProductCode);
    b.Trp(b.Trp(pLineProduct, pk_VERB_TrpAttributeFld, pProductCode), pk_VERB_TrpOverriddenAtrFld, pOrderedProduct);
    b.Trp(pLineProduct, pk_VERB_TrpVirtualFld, pProductName);
    b.Trp(pLineProduct, pk_VERB_TrpVirtualFld, pUnitPrice);

    JnObj* apFunctions[] = {
        b.Maintenance(pCustomer, "Customer Details", "Edit Customer", "Customer Panel"),
        b.Maintenance(pOrder, "Order Details", "Edit Order", "Order Panel"),
        b.Maintenance(pLine, "Order Lines", "Edit Order Lines", "Order Lines Panel"),
        b.Maintenance(pProduct, "Product Details", "Edit Product", "Product Panel"),
    };

    // A customer that is a company: it inherits the customer's view and narrative.
    JnObj* pCompany = b.Obj("Company Customer", pk_TYPE_Entity);
    b.Trp(pCompany, pk_VERB_EntIsEnt, pCustomer);

    JnObj* pNoCustomer = b.Obj("Customer not found", pk_TYPE_Message);
    b.Trp(pNoCustomer, pk_VERB_MsgParameterFld, pCustomerNumber);
    b.Trp(pCustomer, pk_VERB_EntMessageMsg, pNoCustomer);
    JnObj* pNoProduct = b.Obj("Product not found", pk_TYPE_Message);
    b.Trp(pNoProduct, pk_VERB_MsgParameterFld, pProductCode);
    b.Trp(pProduct, pk_VERB_EntMessageMsg, pNoProduct);
    JnObj* pNoLines = b.Obj("Order has no lines", pk_TYPE_Message);
    b.Trp(pNoLines, pk_VERB_MsgParameterFld, pOrderNumber);
    b.Trp(apFunctions[1], pk_VERB_FncMessageMsg, pNoLines);

    JnObj* pList = b.Obj("Order Entry", pk_TYPE_List);
    for (JnObj* pEntity : {pCustomer, pOrder, pLine, pProduct}) b.Trp(pList, pk_VERB_LstContainsEnt, pEntity);
    for (JnObj* pFunction : apFunctions) b.Trp(pList, pk_VERB_LstContainsFnc, pFunction);

    b.Text(pCustomer, LP_NARRATIVE, "A person or a company that places orders.\r\n\tTom & Jerry's \"<best>\" order");
    b.Text(pOrder, LP_NARRATIVE, "An order of a customer, with its lines.\r\nEach order has at least one line.");
    b.Text(pLine, LP_NARRATIVE, "One product of an order, and how many of it.");
    b.Text(pProduct, LP_NARRATIVE, "A product that customers may order.");
    b.Text(pCustomerName, LP_LABEL, "Name");
    b.Text(pOrderDate, LP_LABEL, "Ordered on");
    b.Text(pQuantity, LP_LABEL, "Quantity");
    b.Text(pUnitPrice, LP_LABEL, "Price");
    b.Picture(pProduct, ProductPicture(), "product.bmp");
    // 31 December 2030, a Tuesday, at midnight.
    const unsigned char abDate[16] = {0xEE, 0x07, 12, 0, 2, 0, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.Date(pList, abDate);
}

// The build file's settings: every group generates and builds here.
// The remote build systems the sample defines, one of each kind: a System i system, a Windows NT
// build server, a Java build server and an HP-UX host, each listed in its platform's sections
// with its configuration and build sections as the program keeps them. The System i and Windows
// NT lists also hold their platform's default system (the empty name), as the program records
// it when it loads a list, so that the file stays as it is. Which systems are active and build
// the host groups is written by WriteHostBuildOptions.
void WriteRemoteSystems()
{
    struct Key {
        const char* pszKey;
        const char* pszValue;
    };
    struct System {
        const char* pszName;
        const char* pszPlatform;
        std::vector<Key> configuration;
        std::vector<Key> build;
    };
    const System systems[] = {
        {"LOCALHOST",
         "AS400",
         {{"Program", "YRYSYRPC"},
          {"Library", "TARN721"},
          {"BufferSize", "4"},
          {"Protocol", "TCPIP"},
          {"Port Number", "1205"},
          {"Code Page", "101"},
          {"Job Description", "TARN721/TARN"},
          {"User", ""},
          {"Password", ""}},
         {{"jobdesc", "TARN"},
          {"jobdesclib", "TARN721"},
          {"jobqueue", "QBATCH"},
          {"jobqueuelib", "QGPL"},
          {"priority", "5"},
          {"holdjob", "0"},
          {"Data Conversion", "1"}}},
        {"127.0.0.2",
         "WINNT",
         {{"Protocol", "RPC"}, {"Locator", ""}},
         {{"ODBCBldPriority", "7"},
          {"BuildQuePriority", "7"},
          {"NTExecutionPriority", "3"},
          {"Debug", "0"},
          {"StopBuild", "0"},
          {"ForceBuild", "1"},
          {"AD Debug", "0"},
          {"Workspace Size", "20"},
          {"Use Prebuilt libraries", "0"}}},
        {"127.0.0.3",
         "JAVA",
         {{"Protocol", "Tcpip"}, {"Port Number", "2001"}, {"Buffer Size", "512"}},
         {{"Debug", "0"}}},
        {"HPUXHOST",
         "HPUX",
         {{"Program", "dispatch"},
          {"Path", "/usr/marrow/comms/bin/"},
          {"UserId", "userx"},
          {"BufferSize", "4"},
          {"Protocol", "TCPIP"},
          {"Password", ""}},
         {{"Debug", "0"}, {"appldir", "/orders"}}},
    };
    for (const System& system : systems) {
        const std::string strPlatform = system.pszPlatform;
        const std::string strList = "Remote" + strPlatform;
        SetBuildOption((strPlatform + " Systems").c_str(), system.pszName, system.pszPlatform);
        const bool fWithDefault = strPlatform == "AS400" || strPlatform == "WINNT";
        SetBuildOption(strList.c_str(), "System Count", fWithDefault ? "2" : "1");
        SetBuildOption(strList.c_str(), "System 1", system.pszName);
        if (fWithDefault) {
            SetBuildOption(strList.c_str(), "System 2", "");
            SetBuildOption(strList.c_str(), "Active System", "");
        }
        const std::string strConfiguration = system.pszName + strPlatform + " configuration";
        for (const Key& key : system.configuration) SetBuildOption(strConfiguration.c_str(), key.pszKey, key.pszValue);
        const std::string strBuild = system.pszName + strPlatform + " build";
        for (const Key& key : system.build) SetBuildOption(strBuild.c_str(), key.pszKey, key.pszValue);
    }
}

void WriteBuildFile()
{
    SetBuildOption("Options", "Release", "721");
    for (const char* pszGroup : {"WINC", "WINNT", "AS400", "HPUX", "JAVA", "C#"})
        SetBuildOption("Generation Systems", pszGroup, "%LOCAL%");
    for (const char* pszGroup : {"WINC", "JAVA", "C#"}) SetBuildOption("Build Systems", pszGroup, "%LOCAL%");
    // The remote generation server a copy names for a group ("\\TARNGEN\ryqueue\outdir").
    SetBuildOption("Remote Generation", "Server", "TARNGEN");
    SetBuildOption("Remote Generation", "Share", "ryqueue");
    SetBuildOption("Remote Generation", "Directory", "outdir");
    WriteRemoteSystems();
}

// The one time of every date the sample holds; a wait passes at once.
class SampleClock : public RyClock {
public:
    DWORD dwGetTickCount() const override { return m_dwTicks; }
    int32_t lGetSeconds() const override { return kModDate; }
    void Sleep(DWORD dwMilliseconds) override { m_dwTicks += dwMilliseconds; }

private:
    DWORD m_dwTicks = 0;
};

// The administrator gives the team two developers in one user group: update authority,
// every verb and the first level. No user has a password.
int AddDevelopers(const std::string& strGroup)
{
    JnGrpMdl admin(strGroup.c_str(), "ADMIN", "");
    JnMetaData* pMeta = pk_APP->pkMetaData;
    auto fnNextId = [&](LONG& id) { return admin.GetNextNum(id, NUM_USER); };
    if (!admin.IsConnected()) return std::fprintf(stderr, "tarn_sample: the administrator could not log in\n"), 0;
    JnVerbGroup* pAll = nullptr;
    for (JnVerbGroup* p : pMeta->VerbGroups().Elements())
        if (p->iGetGrpMdlId() == kOwn && p->fIsAll()) pAll = p;
    JnLevel* pLevel = nullptr;
    for (JnLevel* p : pMeta->Levels().Elements())
        if (p->iGetGrpMdlId() == kOwn && std::strcmp(p->pszGetSimpleName(), kLevel) == 0) pLevel = p;
    if (!pAll || !pLevel) return std::fprintf(stderr, "tarn_sample: the seed tables lack \"<All>\" or %s\n", kLevel), 0;
    // DEVELOPER first, so that his id is the one the sample always had.
    LONG idDeveloper = -1, idTeam = -1, idTester = -1;
    if (!fnNextId(idDeveloper) || !fnNextId(idTeam) || !fnNextId(idTester))
        return std::fprintf(stderr, "tarn_sample: the administrator could not add a user\n"), 0;
    auto* pTeam = new JnUser(kTeam, "The order entry team", idTeam, -1);
    pTeam->SetGroup(1);
    pMeta->Users().Add(pTeam, idTeam);
    for (const auto& [pszName, pszDescription, id] :
         {std::tuple{kDeveloper, "Developer", idDeveloper}, std::tuple{kTester, "Tester", idTester}}) {
        auto* pUser = new JnUser(pszName, pszDescription, id, idTeam);
        pUser->SetUpdateAuth(1);
        pUser->VerbGroups().Add(pAll);
        pMeta->Users().Add(pUser, id);
        pLevel->AddUser(pUser);
    }
    if (!fAddHelpTopicType(admin) || !fAddEntityDiagramType(admin)) return 0;
    if (!admin.fSave()) return std::fprintf(stderr, "tarn_sample: the group model's tables were not saved\n"), 0;
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return std::fprintf(stderr, "usage: tarn_sample <folder>\n"), 2;
    std::filesystem::path dir = std::filesystem::absolute(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string strModel = (dir / "ORDERS.mdl").string();
    const std::string strBuild = (dir / "ORDERS.bld").string();
    const std::string strGroup = (dir / "ORDERS").string();
    // The copy a second save keeps of the first is not shipped.
    const std::string strBackup = (dir / "ORDERS.bak").string();
    // Written anew each time, so that the same build gives the same files.
    for (const std::string& str : {strModel, strBuild, strBackup}) std::filesystem::remove(str, ec);
    std::filesystem::remove_all(strGroup, ec);

    // The diagram is written through the editor's hidden window.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RyEnsureGuiApplication();
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "tarn_sample: the type file did not load\n"), 1;
    SampleClock clock;
    app.pkClock = &clock;
    SampleCallbacks callbacks;
    app.pkCallbacks = &callbacks;
    callbacks.strBuildFilePath = strBuild;
    // The objects are their owner's and his group's to edit.
    JnIntOptions::SetIntOption(JN_OPT_PERM_USER, 1);
    JnIntOptions::SetIntOption(JN_OPT_PERM_GROUP, 1);

    // The group model's creation and the logins tell what they did; only a failure counts.
    callbacks.fQuiet = true;
    if (!JnGrpMdl::fCreateFirstModel(strGroup.c_str(), kOwn, nullptr))
        return std::fprintf(stderr, "tarn_sample: the group model %s was not made\n", strGroup.c_str()), 1;
    if (!AddDevelopers(strGroup)) return 1;
    JnGrpMdl team(strGroup.c_str(), kDeveloper, "");
    if (!team.IsConnected()) return std::fprintf(stderr, "tarn_sample: %s could not log in\n", kDeveloper), 1;
    JnLocalMdl mdl;
    if (!mdl.bDoNewLocalMdl() || !mdl.CheckConfig(0))
        return std::fprintf(stderr, "tarn_sample: the local model was not made\n"), 1;
    callbacks.fQuiet = false;
    callbacks.iMessages = 0;

    Builder builder(mdl);
    Build(builder);
    if (!fAddGenerationSample(mdl, kModDate)) return 1;
    // The component library: the component manager's system fields, which the component
    // import needs.
    RyQueryStoreMgr storeMgr;
    RyComponentManager manager;
    app.pkCompMgr = &manager;
    if (!RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName()))
        return std::fprintf(stderr, "tarn_sample: the component library was not made\n"), 1;
    if (!fSampleEditorDiagrams(mdl, kModDate)) return 1;
    if (!fAddGenerationDiagrams(mdl, kModDate)) return 1;
    if (!fAddCSharpSample(mdl, kModDate)) return 1;
    if (!fAddCppSample(mdl, kModDate)) return 1;
    if (!fAddCSharpVariables(mdl)) return 1;
    if (!fAddCSharpStatements(mdl, kModDate)) return 1;
    if (!fAddComConnectorSample(mdl)) return 1;
    if (!fAddDatabaseSample(mdl, kModDate)) return 1;
    if (!fAddDetailsSample(mdl, kModDate)) return 1;
    if (!fAddPanelSample(mdl, kModDate)) return 1;
    if (!fAddViewSample(mdl, kModDate)) return 1;
    if (!fAddCheckSample(mdl, kModDate)) return 1;
    if (!fAddWindowsPanelFunction(mdl, kModDate)) return 1;
    if (!fAddPrintOrderReport(mdl, kModDate) || !fAddEventDiagrams(mdl, kModDate)) return 1;
    if (!fAddInstructionSample(mdl, kModDate)) return 1;
    if (!fAddPanelInstructionSample(mdl, kModDate)) return 1;
    if (!fAddViewInstructionSample(mdl, kModDate)) return 1;
    if (!fAddRpgSample(mdl, kModDate)) return 1;
    if (!fMarkSubmittedMembers(mdl)) return 1;
    if (!fAddHelpSample(mdl, kModDate)) return 1;
    if (!fAddHostHelpSample(mdl, kModDate)) return 1;
    if (!fAddEntityDiagramSample(mdl, kModDate)) return 1;
    // Last, so that the objects before it keep their surrogates.
    {
        // The import warns that the packages' user of the import, "Admin", is none of the
        // group's: that is no fault of the sample.
        const int iMessages = callbacks.iMessages;
        std::set<JnObj*> before;
        for (JnObjType* pType : pk_APP->pkMetaData->rkTypes())
            for (JnObj* pObj : pType->Objects().Elements()) before.insert(pObj);
        callbacks.fQuiet = true;
        const int fImported = fAddComWrapperSample(mdl, TARN_SHAPES_TLB, TARN_TYPELIB_DIR);
        callbacks.fQuiet = false;
        callbacks.iMessages = iMessages;
        if (!fImported) return 1;
        // The large properties of what the import made carry the sample's date; its triples
        // get it with all the others at the end.
        for (JnObjType* pType : pk_APP->pkMetaData->rkTypes())
            for (JnObj* pObj : pType->Objects().Elements()) {
                if (before.count(pObj)) continue;
                for (JnLargeProperty* p = pObj->pkGetLargePropertyChain(); p; p = p->Next())
                    p->GetLoadProp().lModDate = kModDate;
            }
    }
    // After the wrappers too: the objects before them keep their surrogates.
    if (!fAddJavaSample(mdl, kModDate)) return 1;
    if (!fAddHostDeviceSample(mdl, kModDate)) return 1;
    if (!fAddJavaStatements(mdl, kModDate)) return 1;
    if (!fAddCSharpViewStatements(mdl, kModDate)) return 1;
    if (!fAddCSharpPanelSample(mdl, kModDate) || !fAddBrowseCustomersDiagram(mdl, kModDate)) return 1;
    // Last: the objects before it keep their surrogates. The component manager dates what it
    // makes by the clock: the sample's date goes on its large properties, and on its triples
    // with all the others at the end.
    {
        std::set<JnObj*> before;
        for (JnObjType* pType : pk_APP->pkMetaData->rkTypes())
            for (JnObj* pObj : pType->Objects().Elements()) before.insert(pObj);
        if (!fAddEjbConnectorSample(mdl)) return 1;
        for (JnObjType* pType : pk_APP->pkMetaData->rkTypes())
            for (JnObj* pObj : pType->Objects().Elements()) {
                if (before.count(pObj)) continue;
                for (JnLargeProperty* p = pObj->pkGetLargePropertyChain(); p; p = p->Next())
                    p->GetLoadProp().lModDate = kModDate;
            }
    }
    // After the connector: the objects before keep their surrogates.
    if (!fAddJavaPanelSample(mdl, kModDate) || !fAddShowOrderDiagram(mdl, kModDate)) return 1;
    // Last: the values of "*View status" that the RPG view statements set.
    if (!fAddRpgViewStatus(mdl, kModDate)) return 1;
    // After them: the host's report and message statements.
    if (!fAddHostReportStatements(mdl, kModDate)) return 1;
    // Then: what the hosts build.
    if (!fAddHostBuildSample(mdl, kModDate)) return 1;
    // Then: Price Check's RPG IV twin.
    if (!fAddRpgIVSample(mdl, kModDate)) return 1;
    // Then: the screen loops of the host's panel functions, after the report statements.
    if (!fAddHostScreenSample(mdl, kModDate)) return 1;
    for (JnObj* pTriple : pk_TYPE_Triple->Objects().Elements()) pTriple->SetModDate(kModDate);
    builder.DateLargeProperties(kModDate);
    WriteBuildFile();
    const std::string strPictures = (dir / "images").string();
    if (!fWritePanelPictures(strPictures)) return 1;
    WriteGenerationBuildOptions(strPictures.c_str());
    WriteDatabaseBuildOptions();
    WriteHelpBuildOptions();
    WriteHostBuildOptions();
    if (builder.fFailed() || callbacks.iMessages) return 1;

    // Saved, so that the update has the model's file to write; the update tells its counts.
    JnOSFile target(strModel.c_str());
    if (!mdl.fSave(target, 1, 0)) return std::fprintf(stderr, "tarn_sample: %s was not saved\n", strModel.c_str()), 1;
    callbacks.fQuiet = true;
    if (!team.fUpdateOK()) return std::fprintf(stderr, "tarn_sample: the group model was not updated\n"), 1;
    callbacks.fQuiet = false;
    callbacks.iMessages = 0;
    if (!mdl.fSave(target, 1, 0)) return std::fprintf(stderr, "tarn_sample: %s was not saved\n", strModel.c_str()), 1;
    std::filesystem::remove(strBackup, ec);
    return callbacks.iMessages ? 1 : 0;
}
