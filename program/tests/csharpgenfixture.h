// The fixture of the C# and Java generator tests: a started program with its model open, a
// build file of the generators' implementations, functions in packages, diagrams saved into
// them, golden files, and the compiler check of generated C#.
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

namespace gentest {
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
} // namespace gentest
using namespace gentest;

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
