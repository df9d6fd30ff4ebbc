// The fixtures of the C# and Java generator tests: a started program on a model of its own
// with a build file of the generators' implementations, functions in packages, fields,
// variables and values made in it, diagrams saved into functions, instructions of the
// statement table, golden files, and the compiler check of generated C#.
#pragma once

#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenvarname.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/rycsharpparmmap.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/dbgen/jnsqlvw.h"
#include "program/genui/genlst.h"
#include "program/tests/cssyntax.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "resources/ryresids.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

inline int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The lines of the text that are not comments, each without its line end.
inline std::vector<std::string> CodeLines(const std::string& str)
{
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < str.size()) {
        size_t n = str.find('\n', i);
        if (n == std::string::npos) n = str.size();
        std::string line = str.substr(i, n - i);
        const size_t iText = line.find_first_not_of(' ');
        if (iText != std::string::npos && line.compare(iText, 2, "//") != 0) lines.push_back(line);
        i = n + 1;
    }
    return lines;
}

// The classes the generated function names and that come with the variable groups: in the
// forms those files give them, so that a generated function file compiles.
inline std::string Companion(const std::string& strNamespace, const std::string& strImpl)
{
    std::string str = "using RyRun.RyMain;\nusing RyRun.RyRTTypes;\n";
    if (!strNamespace.empty()) str += "namespace " + strNamespace + "{\n";
    for (const char* pszGroup : {"_RyDat", "_RyIn", "_RyOut"})
        str += "public class " + strImpl + pszGroup + " : RyVariableGroupX\n{\n    public " + strImpl + pszGroup +
               "(RyFunction fnc) : base(fnc)\n    {\n    }\n}\n";
    if (!strNamespace.empty()) str += "}\n";
    return str;
}

class CSharpGenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("");
        JnGnrNewRun();
        ClearCSharpNameMap();
    }
    void TearDown() override
    {
        JnGnrNewRun();
        ClearCSharpNameMap();
        OpenedProgramTest::TearDown();
    }

    // The build file: the C# implementation, no dated header, the extra options and sections.
    void WriteBuild(const std::string& strExtra, const std::string& strOptions = "")
    {
        WriteFileBytes(BuildFile(), "[Options]\nRelease=550\nGenerateHeader=0\n" + strOptions +
                                        "[Name allocation]\nEnabled=0\n"
                                        "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n" +
                                        strExtra);
        ReleaseBuildOptions();
    }
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    std::string Src() const { return fs::path(m_strModel).parent_path().string() + "/src/csharp/Src"; }

    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    JnObj* Number(const std::string& str)
    {
        JnObj* p = pk_TYPE_Number->FindObject(str.c_str(), nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(str.c_str(), pk_TYPE_Number);
    }
    JnObj* Name(const char* pszName)
    {
        JnObj* p = pk_TYPE_Name->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_Name);
    }
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        if (pszFile) {
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Name(pszFile));
            ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Name(pszFile));
        }
        if (pszType) ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System(pszType));
        if (pszLanguage) ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System(pszLanguage));
        return pFunction;
    }
    static JnTriple* Force(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        ModelObjects::mdl()->SetLoading();
        JnTriple* p = ModelObjects::mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
        ModelObjects::mdl()->ClearLoading();
        EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
        return p;
    }
    // The container (a package or subject area) holds the member.
    static JnTriple* Holds(JnObj* pContainer, JnObj* pMember)
    {
        EXPECT_TRUE(pContainer && pMember);
        if (!pContainer || !pMember) return nullptr;
        JnObjType* pType = pMember->pkGetObjType();
        JnVerb* pVerb = pContainer->pkGetObjType() == pk_TYPE_SubjectArea ? pType->pkGetSubjectAreaVerb()
                                                                          : pType->pkGetPackageVerb();
        EXPECT_NE(pVerb, nullptr) << pType->pszGetSimpleName();
        return pVerb ? Force(pContainer, pVerb, pMember) : nullptr;
    }
    JnObj* Package(const char* pszName, JnObj* pHolder = nullptr)
    {
        JnObj* pPackage = ModelObjects::Obj(pszName, pk_TYPE_Package);
        if (pHolder) Holds(pHolder, pPackage);
        return pPackage;
    }
    std::string PackageOf(JnObj* pFunction)
    {
        RyString str;
        RyFncPackage(pFunction).GetPackageName(str);
        return str.str();
    }

    // A diagram under the function block, saved into the function.
    class Diagram {
    public:
        explicit Diagram(JnObj* pFunction)
            : m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        }
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        ~Diagram() { delete m_pRoot; }
        JnADBlock* Root() const { return m_pRoot; }
        JnADBlock* Add(int eKind, JnADBlock* pParent = nullptr)
        {
            if (!pParent) pParent = m_pRoot;
            JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            pParent->AddChild(pBlock);
            return pBlock;
        }
        JnADBlock* Comment(const char* pszText, JnADBlock* pParent = nullptr)
        {
            JnADBlock* pBlock = Add(BLK_COMMENT, pParent);
            static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
            return pBlock;
        }
        JnADBlock* Statement(int eKind, const char* pszText, JnADBlock* pParent = nullptr)
        {
            JnADBlock* pBlock = Add(eKind, pParent);
            JnADStream stream;
            stream.Tokenize(pszText, m_pFunction, pBlock);
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << pszText;
            return pBlock;
        }
        bool Save()
        {
            JnADSaveRequest request;
            return request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store();
        }

    private:
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // The sample's function: comments and a Sequence.
    void QuoteDiagram(JnObj* pFunction)
    {
        Diagram d(pFunction);
        d.Comment("Quote the order's lines");
        d.Comment("at today's prices", d.Add(BLK_SEQUENCE));
        ASSERT_TRUE(d.Save());
    }
    template <class Generator = RyCSharpGenerator> int Generate(JnObj* pFunction, int* piErrors = nullptr)
    {
        Generator gen(pFunction, 0);
        const int iResult = gen.Generate();
        if (piErrors) *piErrors = gen.iGetErrorCount();
        return iResult;
    }
    // The file equals its golden file (written there when TARN_WRITE_GOLDEN is set), the
    // function's surrogate, which the order of the tests decides, as "<surrogate>".
    void ExpectGolden(const std::string& strFile, const std::string& strGolden)
    {
        const std::string strPath = std::string(TARN_SOURCE_ROOT) + "/program/tests/golden/" + strGolden;
        std::string str = ReadFileBytes(strFile);
        const std::string strKey = "@OBJ_SURROGATE=0x";
        if (const size_t i = str.find(strKey); i != std::string::npos) str.replace(i + strKey.size(), 8, "<surrogate>");
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strPath, str);
        EXPECT_EQ(str, ReadFileBytes(strPath)) << strGolden;
    }
    // The generated file and the variable group classes compile as one library.
    CSharpSyntaxResult Compile(const std::string& strFile, const std::string& strNamespace, const std::string& strImpl,
                               const std::string& strParmFolder = "")
    {
        // The parameter class files the generator wrote beside the function file.
        if (!strParmFolder.empty())
            return CheckCSharpSyntax(
                {strFile, strParmFolder + "/" + strImpl + "_RyIn.cs", strParmFolder + "/" + strImpl + "_RyOut.cs"});
        const std::string strCompanion = m_dir.File(strImpl + "_Groups.cs");
        WriteFileBytes(strCompanion, Companion(strNamespace, strImpl));
        return CheckCSharpSyntax({strFile, strCompanion});
    }

    TempDir m_dir;
};

class CSharpStatementTest : public CSharpGenTest {
protected:
    void SetUp() override
    {
        CSharpGenTest::SetUp();
        if (HasFatalFailure()) return;
        m_pFunction = Function("Statements", "Internal", "C#", "Stmts");
        Holds(Package("Orders"), m_pFunction);
        m_pQuantity = Field("Quantity", "Numeric", 6, 0, "Integer");
        m_pPrice = Field("Unit Price", "Numeric", 9, 2, "Fixed_decimal");
        m_pAmount = Field("Amount", "Numeric", 11, 2, "Fixed_decimal");
        m_pCode = Field("Code", "Character", 10, -1, nullptr);
        m_pAddress = Field("Address", nullptr, 0, -1, nullptr);
        for (const char* pszPart : {"Street", "City"})
            ModelObjects::Trp(m_pAddress, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 30, -1, nullptr));
        m_pTen = Field("Ten Steps", "Numeric", 5, 0, "Integer");
        ModelObjects::Trp(m_pTen, pk_VERB_FldReferenceFld, Field("Step", "Numeric", 5, 0, "Integer"));
        JnObj* pTen = ModelObjects::Obj("10", pk_TYPE_Number, m_pTen);
        ModelObjects::Trp(m_pTen, pk_VERB_FldOccursNbr, pTen);
        for (int i = 1; i <= 10; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pTen);
        Variable(pk_VERB_FncInputFld, "Order", {m_pQuantity, m_pPrice, m_pCode});
        Variable(pk_VERB_FncLocalFld, "Work", {m_pCode, m_pAmount, m_pAddress, m_pTen});
        Variable(pk_VERB_FncLocalFld, "Other", {m_pAddress, m_pCode});
        Variable(pk_VERB_FncLocalFld, "Apart", {m_pQuantity});
        for (auto [pszName, pszLiteral] : {std::pair{"One", "1"}, std::pair{"Two", "2"}, std::pair{"Nine", "9"}})
            Value(m_pQuantity, pszName, pszLiteral);
        Value(m_pAddress, "Nowhere", "x");
        JnObj* pRange = ModelObjects::Obj("In Range", pk_TYPE_State, m_pQuantity);
        ModelObjects::Trp(pRange, pk_VERB_SteIsGEVal, Value(m_pQuantity, "One", "1"));
        ModelObjects::Trp(pRange, pk_VERB_SteIsLEVal, Value(m_pQuantity, "Nine", "9"));
        ModelObjects::Obj("Unknown", pk_TYPE_State, m_pQuantity);
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals, const char* pszC)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(std::to_string(iDecimals)));
        if (pszC) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszC));
        return pField;
    }
    void Variable(JnVerb* pVerb, const char* pszVar, std::initializer_list<JnObj*> fields, int iOccurs = 1,
                  JnObj* pFunction = nullptr)
    {
        if (!pFunction) pFunction = m_pFunction;
        for (JnObj* pField : fields) {
            JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
            if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
            if (t && iOccurs > 1) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(std::to_string(iOccurs)));
        }
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    JnObj* Value(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        return pValue;
    }
    // The expression of the variable's field, through a generator of the function.
    std::string Expr(const char* pszVar, JnObj* pField)
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        for (RyVariable* p : gen.rkGetValidVariables())
            if (std::strcmp(p->pszName(), pszVar) == 0) {
                RyString str;
                return gen.pszGetVarFieldExpr(str, p, pField, nullptr, 0);
            }
        ADD_FAILURE() << pszVar;
        return "";
    }
    std::string Folder() const { return Src() + "/Orders"; }
    // The occurrence counter of a variable of the function (or of a called one).
    std::string Counter(JnObj* pFunction, const char* pszVar)
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        RyString str;
        return gen.pszGetOccurrenceCounterName(str, Var(pFunction, pszVar));
    }

    JnObj* m_pFunction = nullptr;
    JnObj *m_pQuantity = nullptr, *m_pPrice = nullptr, *m_pAmount = nullptr, *m_pCode = nullptr;
    JnObj *m_pAddress = nullptr, *m_pTen = nullptr;
};

class CSharpInstructionTest : public CSharpStatementTest {
protected:
    void SetUp() override
    {
        CSharpStatementTest::SetUp();
        if (HasFatalFailure()) return;
        Variable(pk_VERB_FncLocalFld, "Lines", {m_pQuantity}, 3);
        m_pLined = Value(m_pCode, "Lined", "one\r\ntwo \"2\"");
    }
    // A parameter: a field of a variable, or an object alone.
    struct Param {
        const char* pszVariable = nullptr;
        JnObj* pObject = nullptr;
    };
    JnADBlock* Add(Diagram& d, int iCode, const std::vector<Param>& params, JnADBlock* pParent = nullptr)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        for (const Param& a : params) {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, p, nullptr);
            pParameter->SetToken(a.pszVariable ? &Var(m_pFunction, a.pszVariable)->rKey() : nullptr, a.pObject, nullptr,
                                 nullptr);
            pOperation->AddParameter(pParameter);
        }
        return p;
    }
    // The function file of the function with the one instruction.
    std::string Instruction(int iCode, const std::vector<Param>& params, int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            Add(d, iCode, params);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = -1;
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        if (piErrors) *piErrors = iErrors;
        return ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    }

    JnObj* m_pLined = nullptr;
};
