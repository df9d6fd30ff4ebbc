// Component code of C++ functions in the started program: property accessors, New and
// DeleteObject, method calls with their arguments, the event mapping records and the
// packages a function includes, on a package of the local model whose wrapper classes a
// header of the test declares.
#include "program/tests/programfixture.h"

#include "program/gen/cppgen/jncppcom.h"
#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/cppgen/comgen/rycomwrapgen.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/tests/cppsyntax.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "testsupport/commandoutput.h"
#include "testsupport/testapp.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The generator with what it writes kept as one text.
class CapturingGenerator : public JnWinCPPGenerator {
public:
    explicit CapturingGenerator(JnObj* pFunction) : JnWinCPPGenerator(pFunction) {}
    void FilterText(RyString& text) override { m_strText += text.c_str(); }
    std::string Take()
    {
        std::string str;
        str.swap(m_strText);
        return str;
    }

private:
    std::string m_strText;
};

// The text without the running numbers of generated names and without indentation ("X_2"
// is "X", "Work0" is "Work").
std::string Unnumbered(const std::string& str)
{
    std::string strOut;
    int fLineStart = 1;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (fLineStart && c == ' ') continue;
        fLineStart = c == '\n';
        const int fAfterLetter =
            !strOut.empty() && (std::isalpha(static_cast<unsigned char>(strOut.back())) ||
                                (strOut.back() == '_' && strOut.size() > 1 &&
                                 std::isalpha(static_cast<unsigned char>(strOut[strOut.size() - 2]))));
        if (std::isdigit(static_cast<unsigned char>(c)) && fAfterLetter) {
            while (i + 1 < str.size() && std::isdigit(static_cast<unsigned char>(str[i + 1]))) ++i;
            if (strOut.back() == '_') strOut.pop_back();
            continue;
        }
        strOut += c;
    }
    return strOut;
}
} // namespace

class CppComTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[WinCFunction]\nsourcedir=src/winc\nsourceext=cpp\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
        RyComponentManager* pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(pManager);
        m_pPackage = pManager->get_newPackage(RyString("Shapes"), nullptr);
        ASSERT_TRUE(m_pPackage && m_pPackage->GetBaseObj());
        m_pPackage->CreateTriple(RyString("COMWrapper"), pk_VERB_PkgTypeSys);
        RyInterface* pInterface = m_pPackage->get_newInterface(RyString("ICanvas"));
        ASSERT_TRUE(pInterface && pInterface->GetBaseObj());
        m_pInterface = pInterface->GetBaseObj();
        m_pIntWrapper = pInterface;
        // Size has get and put, Width only put, Brush only put by reference, Height only get.
        struct Accessors {
            const char* pszName;
            int fGet, fPut, fPutRef;
            JnObj** ppObj;
        };
        for (const Accessors& a : {Accessors{"Size", 1, 1, 0, &m_pSize}, Accessors{"Width", 0, 1, 0, &m_pWidth},
                                   Accessors{"Brush", 1, 0, 1, &m_pBrush}, Accessors{"Height", 1, 0, 0, &m_pHeight}}) {
            RyIntProperty* pProperty = pInterface->get_newProperty(RyString(a.pszName));
            ASSERT_TRUE(pProperty && pProperty->GetBaseObj());
            if (a.fGet) pProperty->put_PropGet(1);
            if (a.fPut) pProperty->put_PropPut(1);
            if (a.fPutRef) pProperty->put_PropPutRef(1);
            ModelObjects::Trp(pProperty->GetBaseObj(), pk_VERB_FldTypeSys, System("Numeric"));
            *a.ppObj = pProperty->GetBaseObj();
        }
        RyIntMethod* pClear = pInterface->get_newMethod(RyString("Clear"));
        ASSERT_TRUE(pClear && pClear->GetBaseObj());
        m_pClear = pClear->GetBaseObj();

        m_pFunction = ModelObjects::Obj("Painter", pk_TYPE_Function);
        JnObj* pName = ModelObjects::Obj("Paint", pk_TYPE_Name);
        ModelObjects::Trp(m_pFunction, pk_VERB_FncFileNme, pName);
        ModelObjects::Trp(m_pFunction, pk_VERB_FncImplNme, pName);
        ModelObjects::Trp(m_pFunction, pk_VERB_FncTypeSys, System("Internal"));
        ModelObjects::Trp(m_pFunction, pk_VERB_FncLanguageSys, System("WinC"));
        m_pCanvas = ModelObjects::Obj("Canvas", pk_TYPE_Field);
        ModelObjects::Trp(m_pCanvas, pk_VERB_FldTypeSys, System("Object"));
        ModelObjects::Trp(m_pCanvas, pk_VERB_FldReferenceInt, m_pInterface);
        m_pCount = ModelObjects::Obj("Count", pk_TYPE_Field);
        ModelObjects::Trp(m_pCount, pk_VERB_FldTypeSys, System("Numeric"));
        ModelObjects::Trp(m_pCount, pk_VERB_FldLengthNbr, ModelObjects::Obj("5", pk_TYPE_Number));
        for (JnObj* pField : {m_pCanvas, m_pCount}) Local(m_pFunction, "Work", pField);
        m_pWork = Var(m_pFunction, "Work");
    }

    void TearDown() override
    {
        m_pBlock.reset();
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    void Local(JnObj* pFunction, const char* pszVariable, JnObj* pField)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszVariable);
        if (JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField))
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        if (!pStore) return nullptr;
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::string(p->pszName()) == pszName) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // Draw (X input, Y output, R return) of the interface, and a diagram that calls it on
    // Work's Canvas with X unbound; the package's header is named.
    void SaveDrawCall()
    {
        RyIntMethod* pDraw = m_pIntWrapper->get_newMethod(RyString("Draw"));
        ASSERT_TRUE(pDraw && pDraw->GetBaseObj());
        RyIntMethodParm* pX = pDraw->get_newInputParm(RyString("X"));
        RyIntMethodParm* pY = pDraw->get_newOutputParm(RyString("Y"));
        RyIntMethodParm* pR = pDraw->get_newReturnParm(RyString("R"));
        ASSERT_TRUE(pX && pY && pR && pX->GetBaseObj());
        for (RyIntMethodParm* p : {pX, pY, pR}) {
            ModelObjects::Trp(p->GetBaseObj(), pk_VERB_FldTypeSys, System("Numeric"));
            ModelObjects::Trp(p->GetBaseObj(), pk_VERB_FldLengthNbr, ModelObjects::Obj("5", pk_TYPE_Number));
            m_drawParms.push_back(p->GetBaseObj());
        }
        ASSERT_TRUE(m_pPackage->put_RawInterfacesFileName(m_pPackage->put_RawInterfaces("Shapes Interfaces")));
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADBlock* pBlock =
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, pRoot.get(), m_pFunction, nullptr, 0, m_pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pRoot->AddChild(pBlock);
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        pCall->SetBaseCalled(pDraw->GetBaseObj());
        pCall->SetQualifierCopy(Canvas().get());
        JnContainer<JnADBind> list;
        auto* pBind = new JnADBind;
        pBind->SetVariables(nullptr, pX->GetBaseObj(), &m_pWork->rKey(), m_pCount);
        list.AddToTail(pBind);
        pCall->SetBinding(1, pDraw->GetBaseObj(), &list);
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(m_pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    // The generated source, after the generation answered success.
    std::string GeneratedSource()
    {
        JnWinCPPGenerator gen(m_pFunction);
        EXPECT_EQ(gen.Generate(), 1);
        return ReadFileBytes(SourceDir() + "/Paint.cpp");
    }
    std::string SourceDir() const { return fs::path(m_strModel).parent_path().string() + "/src/winc"; }
    // The package's own wrappers, Shapes.h and Shapes.cpp beside the function's source, from the
    // wrapper generator (the properties and parameters long, as the import types them), made to
    // compile as the wrapper generator's tests compile them: the #import block replaced by
    // widl's interface header inside the package's namespace. The IDL gives Draw, whose R is its
    // result, in the form #import makes of it (the result returned, not an argument).
    void GenerateWrappers()
    {
        // As the import makes a package: its file name is its name.
        ModelObjects::Trp(m_pPackage->GetBaseObj(), pk_VERB_PkgLanguageSys, System("WinC"));
        ASSERT_TRUE(m_pPackage->put_FileName());
        RyInterface* pDispatch = m_pPackage->get_newInterface(RyString("IDispatch"));
        ASSERT_TRUE(pDispatch);
        m_pIntWrapper->put_ExtendsInt(pDispatch);
        for (JnObj* pProperty : {m_pSize, m_pWidth, m_pBrush, m_pHeight}) Long(pProperty);
        for (JnObj* pParm : m_drawParms) Long(pParm);
        if (m_pPackage->get_RawInterfacesFileName().IsEmpty()) {
            ASSERT_TRUE(m_pPackage->put_RawInterfacesFileName(m_pPackage->put_RawInterfaces("Shapes Interfaces")));
        }
        ResetCOMWrapperNames();
        ASSERT_TRUE(fGenerateObject(m_pPackage->GetBaseObj(), 0, 1));
        ResetCOMWrapperNames();
        const std::string strDir = SourceDir();
        WriteFileBytes(strDir + "/shapes.idl", "import \"oaidl.idl\";\n"
                                               "[uuid(3D7B9C20-5E2A-4f61-8B34-A1C2D3E4F501), version(1.0)]\n"
                                               "library Shapes\n{\n    importlib(\"stdole2.tlb\");\n"
                                               "    [object, uuid(3D7B9C21-5E2A-4f61-8B34-A1C2D3E4F501)]\n"
                                               "    interface ICanvas : IDispatch\n    {\n"
                                               "        [propget, id(1)] HRESULT Size([out, retval] long* pVal);\n"
                                               "        [propput, id(1)] HRESULT Size([in] long newVal);\n"
                                               "        [propput, id(2)] HRESULT Width([in] long newVal);\n"
                                               "        [propget, id(3)] HRESULT Brush([out, retval] long* pVal);\n"
                                               "        [propputref, id(3)] HRESULT Brush([in] long newVal);\n"
                                               "        [propget, id(4)] HRESULT Height([out, retval] long* pVal);\n"
                                               "        [id(5)] HRESULT Clear();\n"
                                               "        [id(6)] long Draw([in] long X, [out] long* Y);\n"
                                               "    };\n};\n");
        const std::string strWidl =
            TarnCommandOutput("cd '" + strDir + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR +
                              "' -h -o ShapesTLB.h shapes.idl 2>&1 && echo compiled");
        ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
        std::string strH = ReadFileBytes(strDir + "/Shapes.h");
        const size_t iImport = strH.find("#import <");
        ASSERT_NE(iImport, std::string::npos) << strH;
        size_t iEnd = iImport;
        for (int i = 0; i < 4 && iEnd != std::string::npos; ++i) iEnd = strH.find('\n', iEnd) + 1;
        ASSERT_NE(iEnd, std::string::npos);
        strH.replace(iImport, iEnd - iImport, "namespace Shapes {\n#include \"ShapesTLB.h\"\n}\n");
        WriteFileBytes(strDir + "/Shapes.h", strH);
    }
    void Long(JnObj* pField)
    {
        RyCMObjectBase wrapper(RyCMObjectBase::GetAppManager(), pField);
        EXPECT_TRUE(wrapper.CreateTriple(RyString("Long"), pk_VERB_FldComTypeSys));
    }

    // The token of Work's Canvas, read as a user types it; without the variable when
    // fVariable is 0.
    std::unique_ptr<JnADToken> Canvas(int fVariable = 1)
    {
        if (!m_pBlock) {
            m_pBlock.reset(JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
            JnADStream stream;
            stream.Tokenize("Work<Canvas>", m_pFunction, m_pBlock.get());
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(m_pBlock->pkGetTokens()));
        }
        auto p = std::make_unique<JnADToken>();
        p->Copy(m_pBlock->pkGetTokens()->PeekHead());
        if (!fVariable) p->SetVariable(nullptr);
        return p;
    }
    // A member token reached through Work's Canvas.
    std::unique_ptr<JnADToken> Member(JnObj* pMember)
    {
        auto p = Canvas(0);
        p->SetTo(AD_QUALIFIED, pMember, nullptr);
        p->SetQualifier(Canvas().release());
        return p;
    }

    RyPackage* m_pPackage = nullptr;
    RyInterface* m_pIntWrapper = nullptr;
    JnObj *m_pInterface = nullptr, *m_pSize = nullptr, *m_pWidth = nullptr, *m_pBrush = nullptr, *m_pClear = nullptr;
    JnObj* m_pHeight = nullptr;
    JnObj *m_pFunction = nullptr, *m_pCanvas = nullptr, *m_pCount = nullptr;
    RyVariable* m_pWork = nullptr;
    std::vector<JnObj*> m_drawParms;
    std::unique_ptr<JnADBlock> m_pBlock;
};

// Reads go through get_, writes through put_ or else putref_; an accessor the property lacks
// is reported and writes nothing.
TEST_F(CppComTest, PropertiesAreReadAndSetThroughTheirAccessors)
{
    CapturingGenerator gen(m_pFunction);
    struct Case {
        const char* pszWhat;
        JnObj* pMember;
        int fPut;
        const char* pszCode;
        const char* pszMessage;
    };
    const Case cases[] = {
        {"a read", m_pSize, 0, ".get_Size( t, p_fnc_data);", nullptr},
        {"a write", m_pSize, 1, ".put_Size( t, p_fnc_data);", nullptr},
        {"a write by reference", m_pBrush, 1, ".putref_Brush( t, p_fnc_data);", nullptr},
        {"a read without get", m_pWidth, 0, nullptr, "'Width' does not support property type propget"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int n = c.pszMessage ? Messages(c.pszMessage) : 0;
        auto pToken = Member(c.pMember);
        if (c.fPut)
            gen.GenComPut(4, "t", pToken.get());
        else
            gen.GenComGet(4, "t", pToken.get(), nullptr);
        const std::string str = gen.Take();
        if (c.pszCode) {
            EXPECT_NE(str.find(c.pszCode), std::string::npos) << str;
            EXPECT_EQ(str.rfind("v->", 0), 0u) << "the object is the qualifier's expression: " << str;
        } else {
            EXPECT_EQ(str, "");
        }
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage), n + 1);
        }
    }
    // A write-back list gets the read at its head.
    JnComWriteBack list;
    auto pFirst = Member(m_pSize);
    auto pSecond = Member(m_pBrush);
    gen.GenComGet(4, "a", pFirst.get(), &list);
    gen.GenComGet(4, "b", pSecond.get(), &list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list.front().strText1.c_str(), "b");
    EXPECT_EQ(list.front().pMember, pSecond.get());
}

TEST_F(CppComTest, NewAndReleaseRefuseComponentsOfPanelVariables)
{
    CapturingGenerator gen(m_pFunction);
    auto pCanvas = Canvas();
    gen.GenComNew(4, "v->Work.Canvas", pCanvas.get());
    EXPECT_EQ(gen.Take(), "v->Work.Canvas.CreateInstance(RYDLL_NAME, \"v->Work.Canvas\", p_fnc_data);");
    const int n = Messages("New operation is not supported for components on panel variables");
    auto pLoose = Canvas(0);
    gen.GenComNew(4, "x", pLoose.get());
    EXPECT_EQ(gen.Take(), "");
    EXPECT_EQ(Messages("New operation is not supported for components on panel variables"), n + 1);
}

// A method of the package's interface: "{", the object, the method and p_fnc_data alone when
// it takes no arguments; a method outside a component package is refused with W-BLD-9138.
TEST_F(CppComTest, AMethodWithoutArgumentsPassesOnlyTheFunctionData)
{
    CapturingGenerator gen(m_pFunction);
    std::unique_ptr<JnADBlock> pBlock(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    auto& call = *static_cast<JnADFunctionCall*>(pBlock.get());
    call.SetBaseCalled(m_pClear);
    call.SetQualifierCopy(Canvas().get());
    gen.GenComMethodCall(4, m_pClear, &call);
    const std::string str = gen.Take();
    EXPECT_NE(str.find(".Clear("), std::string::npos) << str;
    EXPECT_NE(str.find("( p_fnc_data);"), std::string::npos) << str;
    EXPECT_EQ(str.find(","), std::string::npos) << str;
    EXPECT_EQ(str.front(), '{');

    JnObj* pOther = ModelObjects::Obj("Elsewhere", pk_TYPE_Package);
    RyCMObjectBase(RyCMObjectBase::GetAppManager(), pOther).CreateTriple(RyString("EJBConnector"), pk_VERB_PkgTypeSys);
    JnObj* pInterface = ModelObjects::Obj("IRemote", pk_TYPE_Interface, pOther);
    JnObj* pMethod = ModelObjects::Obj("Ping", pk_TYPE_Function, pInterface);
    const int n = Messages("BLD9138");
    gen.GenComMethodCall(4, pMethod, &call);
    EXPECT_EQ(gen.Take(), "");
    EXPECT_EQ(Messages("BLD9138"), n + 1);
}

// Two event conditions on one method and object share a record; the first is 8342.
TEST_F(CppComTest, EventMappingsAreSharedByMethodAndObject)
{
    CapturingGenerator gen(m_pFunction);
    RyIntMethod* pPaint = m_pIntWrapper->get_newMethod(RyString("Painted"));
    ASSERT_TRUE(pPaint && pPaint->GetBaseObj());
    pPaint->put_DispatchId(7);
    JnObj* pEvent = pPaint->GetBaseObj();
    auto pFirst = Canvas();
    auto pSecond = Canvas();
    JnComCallInfo* pInfo = gen.pkGetEventMapping(pEvent, pFirst.get());
    ASSERT_TRUE(pInfo);
    EXPECT_EQ(pInfo->iEventId, 8342);
    EXPECT_EQ(gen.pkGetEventMapping(pEvent, pSecond.get()), pInfo);
    EXPECT_EQ(gen.rkEventMappings().size(), 1u);
    EXPECT_STREQ(pInfo->strInterface.c_str(), "Shapes::ICanvas");
    EXPECT_STREQ(pInfo->strCallVariable.c_str(), "NULL");
    gen.WriteComMapEvents();
    const std::string str = gen.Take();
    EXPECT_NE(str.find(".MapEvent(p_fnc_data, __uuidof(Shapes::ICanvas), 7, 8342, NULL);"), std::string::npos) << str;
}

// Two fields referencing one package include it once.
TEST_F(CppComTest, APackageReferencedByTwoFieldsIsCollectedOnce)
{
    JnObj* pOtherCanvas = ModelObjects::Obj("Second Canvas", pk_TYPE_Field);
    ModelObjects::Trp(pOtherCanvas, pk_VERB_FldTypeSys, System("Object"));
    ModelObjects::Trp(pOtherCanvas, pk_VERB_FldReferenceInt, m_pInterface);
    Local(m_pFunction, "Work", pOtherCanvas);
    CapturingGenerator gen(m_pFunction);
    std::vector<RyPackage*> packages;
    gen.CollectComPackages(packages, m_pFunction, 0);
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_STREQ(packages[0]->GetBaseObj()->pszGetName(), "Shapes");
    for (RyPackage* p : packages) delete p;
    EXPECT_STREQ(gen.pkGetGenCppFld(m_pCanvas)->sGetReferencedClassName(m_pCanvas).c_str(),
                 "Shapes::RyWrapShapesICanvas");
}

// A function whose field references the package includes the component fields and the
// package's header, declares the field by its wrapper class and compiles against them.
TEST_F(CppComTest, AFunctionOnThePackageIncludesItsHeaderAndCompiles)
{
    ASSERT_TRUE(m_pPackage->put_RawInterfacesFileName(m_pPackage->put_RawInterfaces("Shapes Interfaces")));
    {
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(m_pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    JnWinCPPGenerator gen(m_pFunction);
    ASSERT_EQ(gen.Generate(), 1);
    const std::string strDir = fs::path(m_strModel).parent_path().string() + "/src/winc";
    const std::string strSource = ReadFileBytes(strDir + "/Paint.cpp");
    const size_t iFields = strSource.find("#include \"rycomfld.h\"\n#include \"Shapes.h\"\n");
    EXPECT_NE(iFields, std::string::npos) << strSource;
    EXPECT_LT(strSource.find("#include \"rywafx.h\""), iFields);
    EXPECT_NE(ReadFileBytes(strDir + "/Paint.h").find("Shapes::RyWrapShapesICanvas"), std::string::npos);
    GenerateWrappers();
    if (HasFatalFailure()) return;
    const CppSyntaxResult result = CheckCppSyntax(strDir + "/Paint.cpp");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource << "\n" << ReadFileBytes(strDir + "/Shapes.h");
}

// Input, output and return parameters are the call's arguments, one a line: an input left
// unbound passes the emptied temporary of its preparation, the outputs the fields of the call
// variables. The Call statement of a method writes the method call, which compiles.
TEST_F(CppComTest, AMethodsParametersAreWrittenAsItsArgumentList)
{
    SaveDrawCall();
    if (HasFatalFailure()) return;
    const std::string str = GeneratedSource();
    const std::string strDir = SourceDir();
    const size_t iOpen = str.find(".Draw(");
    ASSERT_NE(iOpen, std::string::npos) << str;
    const std::string strCall = Unnumbered(str.substr(iOpen, str.find("p_fnc_data);", iOpen) - iOpen));
    EXPECT_EQ(strCall, ".Draw(\nX,\nv->Output.Y,\nv->Returns.R, ") << str;
    EXPECT_NE(Unnumbered(str).find("RyLongFld\tX;\nX.SetEmpty(); /* Set to Empty */\n"), std::string::npos) << str;
    GenerateWrappers();
    if (HasFatalFailure()) return;
    const CppSyntaxResult result = CheckCppSyntax(strDir + "/Paint.cpp");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str << "\n" << ReadFileBytes(strDir + "/Shapes.h");
    // The judge says no: the call on a header whose class has no Draw.
    std::string strH = ReadFileBytes(strDir + "/Shapes.h");
    const size_t iDraw = strH.find("\tHRESULT Draw(");
    ASSERT_NE(iDraw, std::string::npos) << strH;
    strH.replace(iDraw, std::strlen("\tHRESULT Draw("), "\tHRESULT Sketch(");
    WriteFileBytes(strDir + "/Shapes.h", strH);
    EXPECT_FALSE(CheckCppSyntax(strDir + "/Paint.cpp").ok());
}

// A safe-array input bound to a 10-occurrence field goes into a variant filled from the whole
// array, and the method gets that variant's address and the count.
TEST_F(CppComTest, ASafeArrayInputIsPassedAsTheVariantAndItsCount)
{
    RyIntMethod* pFill = m_pIntWrapper->get_newMethod(RyString("Fill"));
    ASSERT_TRUE(pFill && pFill->GetBaseObj());
    RyIntMethodParm* pPoints = pFill->get_newInputParm(RyString("Points"));
    ASSERT_TRUE(pPoints && pPoints->GetBaseObj());
    JnObj* pParm = pPoints->GetBaseObj();
    ModelObjects::Trp(pParm, pk_VERB_FldTypeSys, System("Numeric"));
    JnTriple* pOccurs = ModelObjects::Trp(pParm, pk_VERB_FldOccursNbr, ModelObjects::Obj("8", pk_TYPE_Number, pParm));
    ASSERT_TRUE(pOccurs);
    ModelObjects::Trp(pOccurs, pk_VERB_TrpComSafeArraySys, System("Yes"));
    JnObj* pTen = ModelObjects::Obj("Ten Points", pk_TYPE_Field);
    ModelObjects::Trp(pTen, pk_VERB_FldTypeSys, System("Numeric"));
    ModelObjects::Trp(pTen, pk_VERB_FldOccursNbr, ModelObjects::Obj("10", pk_TYPE_Number, pTen));
    Local(m_pFunction, "Work", pTen);
    m_pWork = Var(m_pFunction, "Work");
    ASSERT_TRUE(m_pWork);

    CapturingGenerator gen(m_pFunction);
    std::unique_ptr<JnADBlock> pBlock(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    auto& call = *static_cast<JnADFunctionCall*>(pBlock.get());
    call.SetBaseCalled(pFill->GetBaseObj());
    call.SetQualifierCopy(Canvas().get());
    JnContainer<JnADBind> list;
    auto* pBind = new JnADBind;
    pBind->SetVariables(nullptr, pParm, &m_pWork->rKey(), pTen);
    list.AddToTail(pBind);
    call.SetBinding(1, pFill->GetBaseObj(), &list);
    gen.GenComMethodCall(4, pFill->GetBaseObj(), &call);
    const std::string str = gen.Take();
    const std::string strCode = Unnumbered(str);
    EXPECT_NE(strCode.find("RyVariantFld\tPoints;\nPoints.SetFromSafeArray(&"), std::string::npos) << str;
    EXPECT_NE(strCode.find("Ten_Points, 10);\n"), std::string::npos) << str;
    EXPECT_NE(strCode.find(".Fill(&Points, 10, p_fnc_data);"), std::string::npos) << str;
}

// A safe-array input given a character value: the variant is filled from a named temporary
// holding the value, never from the address of a temporary object.
TEST_F(CppComTest, ASafeArrayInputGivenAValueIsFilledFromANamedTemporary)
{
    RyIntMethod* pFill = m_pIntWrapper->get_newMethod(RyString("Label"));
    ASSERT_TRUE(pFill && pFill->GetBaseObj());
    RyIntMethodParm* pTexts = pFill->get_newInputParm(RyString("Texts"));
    ASSERT_TRUE(pTexts && pTexts->GetBaseObj());
    JnObj* pParm = pTexts->GetBaseObj();
    ModelObjects::Trp(pParm, pk_VERB_FldTypeSys, System("Character"));
    JnTriple* pOccurs = ModelObjects::Trp(pParm, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, pParm));
    ASSERT_TRUE(pOccurs);
    ModelObjects::Trp(pOccurs, pk_VERB_TrpComSafeArraySys, System("Yes"));
    JnObj* pCaption = ModelObjects::Obj("Caption", pk_TYPE_Field);
    ModelObjects::Trp(pCaption, pk_VERB_FldTypeSys, System("Character"));
    ModelObjects::Trp(pCaption, pk_VERB_FldLengthNbr, ModelObjects::Obj("8", pk_TYPE_Number));
    JnObj* pValue = ModelObjects::Obj("Start", pk_TYPE_Value, pCaption);
    JnLargeProperty* pLiteral = pValue->pkGetLargeProperty(LP_VALUE);
    ASSERT_TRUE(pLiteral && pLiteral->fSetText("A \"B\"", 6));

    CapturingGenerator gen(m_pFunction);
    std::unique_ptr<JnADBlock> pBlock(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    auto& call = *static_cast<JnADFunctionCall*>(pBlock.get());
    call.SetBaseCalled(pFill->GetBaseObj());
    call.SetQualifierCopy(Canvas().get());
    JnContainer<JnADBind> list;
    auto* pBind = new JnADBind;
    pBind->SetVariables(nullptr, pParm, nullptr, pValue);
    list.AddToTail(pBind);
    call.SetBinding(1, pFill->GetBaseObj(), &list);
    gen.GenComMethodCall(4, pFill->GetBaseObj(), &call);
    const std::string strCode = Unnumbered(gen.Take());
    EXPECT_EQ(strCode.find("(&Ry"), std::string::npos) << strCode;
    const size_t iTemp = strCode.find("RyCharFld\t");
    ASSERT_NE(iTemp, std::string::npos) << strCode;
    const std::string strName = strCode.substr(iTemp + 10, strCode.find('(', iTemp) - iTemp - 10);
    EXPECT_NE(
        strCode.find("RyCharFld\t" + strName + "(\"A \\\"B\\\"\");\nTexts.SetFromSafeArray(&" + strName + ",1);\n"),
        std::string::npos)
        << strCode;
}

// A method of an interface that a component of the package has as its source: the function
// gets the event handler class, makes it, maps its events and starts them. The methods of a
// source interface are the component's events, which only the instruction raising them calls:
// the direct call is refused by the statement check, not generated, its statement left as the
// line of asterisks, so this source is not compiled here.
TEST_F(CppComTest, AFunctionCallingAnEventSourceGetsTheEventHandler)
{
    RyComponent* pComponent = m_pPackage->get_newComponent(RyString("CanvasControl"));
    ASSERT_TRUE(pComponent && pComponent->GetBaseObj());
    ASSERT_TRUE(pComponent->put_Interface(m_pIntWrapper, 1, 0, 1, 0));
    SaveDrawCall();
    if (HasFatalFailure()) return;
    // Once the interface is the component's source, Draw is one of its events: the check of
    // the Draw call read back from the diagram refuses it, so its place is marked, the log
    // names it and the run fails; the event handler is written all the same.
    const int nRefused = Messages("could not be generated");
    const int nDirect = Messages("cannot be called directly");
    JnWinCPPGenerator gen(m_pFunction);
    EXPECT_EQ(gen.Generate(), 0);
    EXPECT_EQ(gen.iGetErrorCount(), 1);
    EXPECT_EQ(Messages("could not be generated"), nRefused + 1);
    EXPECT_GE(Messages("cannot be called directly"), nDirect + 1);
    const std::string str = ReadFileBytes(SourceDir() + "/Paint.cpp");
    EXPECT_EQ(str.find(".Draw("), std::string::npos) << str;
    for (const char* psz :
         {"class RyCom_Paint: public RyComHandler\n", "p_fnc_data -> SetComEvent(new RyCom_Paint(p_fnc_data));",
          "RyCom_Paint\t*evt;", "evt = (RyCom_Paint*)p_fnc_data->GetComEvent();", "evt->MapEvents();",
          "p_fnc_data->GetComEvent()->Start();", "void RyCom_Paint::EventHandler()", "void RyCom_Paint::MapEvents()"})
        EXPECT_NE(str.find(psz), std::string::npos) << psz << "\n" << str;
    // The handler's construction gives it the function's context.
    const size_t iConstructor = str.find("RyCom_Paint::RyCom_Paint( const pRyFunctionData p_function_data)");
    ASSERT_NE(iConstructor, std::string::npos) << str;
    EXPECT_LT(str.find("evt\t= this;", iConstructor), str.find("};", iConstructor));
}

// A Set with a component member on a side: a field from a property of the same class reads
// it, a property from a value or a field of its class sets it, a field of another class goes
// through a temporary of the property's class.
TEST_F(CppComTest, SetsBetweenFieldsAndPropertiesUseTheAccessors)
{
    JnObj* pLabel = ModelObjects::Obj("Label", pk_TYPE_Field);
    ModelObjects::Trp(pLabel, pk_VERB_FldTypeSys, System("Character"));
    Local(m_pFunction, "Work", pLabel);
    CapturingGenerator gen(m_pFunction);
    auto pSize = Member(m_pSize);
    auto pCount = Canvas();
    pCount->SetObject(m_pCount);
    auto pLabelToken = Canvas();
    pLabelToken->SetObject(pLabel);
    struct Case {
        const char* pszWhat;
        JnADToken* pTarget;
        JnADToken* pSource;
        const char* pszTarget;
        const char* pszSource;
        std::vector<std::string> code;
    };
    const Case cases[] = {
        {"a field from a property", pCount.get(), pSize.get(), "t", "", {".get_Size( t, p_fnc_data);"}},
        {"a property from a field of its class", pSize.get(), pCount.get(), "", "s", {".put_Size( s, p_fnc_data);"}},
        {"a property from a field of another class",
         pSize.get(),
         pLabelToken.get(),
         "",
         "s",
         {"RyLongFld\t", ".put_Size( Size_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        RyString strTarget(c.pszTarget), strSource(c.pszSource);
        gen.GenComAssign(c.pSource->pobjGetObject(), c.pTarget->pobjGetObject(), c.pSource, c.pTarget, strTarget,
                         strSource, 4, nullptr, nullptr);
        const std::string str = gen.Take();
        size_t iAt = 0;
        for (const std::string& strPart : c.code) {
            iAt = str.find(strPart, iAt);
            ASSERT_NE(iAt, std::string::npos) << strPart << "\n" << str;
        }
    }
}

// A Set statement that reads a property writes the value back through the property's put
// accessor after the statement; a read-only property gets no write back.
TEST_F(CppComTest, APropertyReadBySetIsWrittenBackAfterTheStatement)
{
    struct Case {
        const char* pszWhat;
        JnObj* pMember;
        const char* pszRead;
        const char* pszWrite;
    };
    const Case cases[] = {
        {"put", m_pSize, ".get_Size( ", ".put_Size( "},
        {"put by reference", m_pBrush, ".get_Brush( ", ".putref_Brush( "},
        {"read-only", m_pHeight, ".get_Height( ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::unique_ptr<JnADBlock> pSet(
            JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADStream stream;
        stream.Tokenize("Work<Count> = Work<Count>", m_pFunction, pSet.get());
        ASSERT_TRUE(stream.fIsOk() && stream.iCopyTokens(pSet->pkGetTokens()));
        // The target a field of Work that is the property, so that the two share a domain.
        JnObj* pTarget = ModelObjects::Obj((std::string("Copy of ") + c.pszWhat).c_str(), pk_TYPE_Field);
        ModelObjects::Trp(pTarget, pk_VERB_FldTypeSys, System("Numeric"));
        ModelObjects::Trp(pTarget, pk_VERB_FldIsFld, c.pMember);
        Local(m_pFunction, "Work", pTarget);
        pSet->pkGetTokens()->PeekHead()->SetObject(pTarget);
        auto pMember = Member(c.pMember);
        // The member as the check leaves it: its reference through the qualifier complete.
        pSet->pkGetTokens()->PeekTail()->Copy(pMember.get());
        pSet->pkGetTokens()->PeekTail()->rfCompleteRef() = 1;
        CapturingGenerator gen(m_pFunction);
        const int nErrors = Messages("does not support property type");
        gen.GenBlock(4, pSet.get(), -1);
        const std::string str = gen.Take();
        const size_t iRead = str.find(c.pszRead);
        ASSERT_NE(iRead, std::string::npos) << str;
        if (c.pszWrite) {
            EXPECT_NE(str.find(c.pszWrite, iRead), std::string::npos) << str;
        } else {
            EXPECT_EQ(str.find(".put"), std::string::npos) << str;
        }
        EXPECT_EQ(Messages("does not support property type"), nErrors);
    }
}
