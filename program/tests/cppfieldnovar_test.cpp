// What the C++ writer refuses instead of writing code that cannot stand: a field that an
// expression names without the variable holding it has no member to write, so the statement
// is refused with a counted error, logged against the statement and marked in the source,
// which is still written whole; and an heir that would take its base's file name is not
// generated, so that it does not write over the base's files.
#include "program/tests/programfixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/tests/cppsyntax.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "testsupport/testapp.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}
} // namespace

class CppFieldWithoutVariableTest : public OpenedProgramTest {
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
    }
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* Find(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    // An internal WinC function with the local variable Work of the field Count, its file
    // named after it unless pszFile says otherwise ("" for none).
    JnObj* Function(const char* pszName, const char* pszFile = nullptr)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        if (!pszFile || *pszFile)
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Find(pk_TYPE_Name, pszFile ? pszFile : pszName));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Find(pk_TYPE_Name, pszName));
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Find(pk_TYPE_System, "Internal"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Find(pk_TYPE_System, "WinC"));
        m_pCount = pk_TYPE_Field->FindObject("Count", nullptr, nullptr, -1, 0, 0);
        if (!m_pCount) {
            m_pCount = ModelObjects::Obj("Count", pk_TYPE_Field);
            ModelObjects::Trp(m_pCount, pk_VERB_FldTypeSys, Find(pk_TYPE_System, "Numeric"));
            ModelObjects::Trp(m_pCount, pk_VERB_FldLengthNbr, Find(pk_TYPE_Number, "5"));
            ModelObjects::Trp(m_pCount, pk_VERB_FldDecimalNbr, Find(pk_TYPE_Number, "0"));
        }
        JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, m_pCount);
        if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Work"));
        return pFunction;
    }
    // A statement of two operands around the operator: the left one the field alone (as the
    // sample's builder and an import make it), the right one read from the text.
    static JnADBlock* Statement(JnObj* pFunction, JnADBlock* pParent, int eKind, int iOperator, JnObj* pField)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        JnContainer<JnADToken>& tokens = *pBlock->pkGetTokens();
        auto* pBare = new JnADToken;
        pBare->SetTo(AD_OPERAND, pField, nullptr);
        pBare->rfCompleteRef() = 1;
        pBare->SetOwner(pFunction, pBlock, nullptr);
        tokens.AddToTail(pBare);
        auto* pOperator = new JnADToken;
        pOperator->SetTo(iOperator, nullptr, nullptr);
        tokens.AddToTail(pOperator);
        JnADStream stream;
        stream.Tokenize("Work<Count>", pFunction, pBlock);
        EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(&tokens));
        return pBlock;
    }
    std::string Source(const char* pszName) const
    {
        return ReadFileBytes(fs::path(m_strModel).parent_path().string() + "/src/winc/" + pszName + ".cpp");
    }

    JnObj* m_pCount = nullptr;
};

// Each expression statement: the one with the bare field is refused (8557 with the field's
// name, a counted error, the line of asterisks in its place) and nothing of it or below it
// is written; the statement after it is written as usual, and the file is whole.
TEST_F(CppFieldWithoutVariableTest, AnExpressionNamingAFieldWithoutItsVariableIsRefused)
{
    struct Case {
        const char* pszFunction;
        int eKind;
        int iOperator;
        const char* pszWritten;
    };
    const Case kCases[] = {
        {"BareAssign", BLK_ASSIGNMENT, AD_ASSIGN, nullptr},
        {"BareIf", BLK_CONDITION, AD_EQ, "if ("},
        {"BareWhile", BLK_WHILE, AD_EQ, "while ("},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Function(c.pszFunction);
        {
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
            std::unique_ptr<JnADBlock> pRoot(
                JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
            JnADBlock* pRefused = Statement(pFunction, pRoot.get(), c.eKind, c.iOperator, m_pCount);
            if (c.eKind != BLK_ASSIGNMENT) {
                auto* pInner = static_cast<JnADComment*>(
                    JnADBlock::pkNewBlock(BLK_COMMENT, 1, pRefused, pFunction, nullptr, 0, pFunction));
                pInner->fSetComment("inside the refused statement");
                pRefused->AddChild(pInner);
            }
            JnADStream stream;
            JnADBlock* pAfter = JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, pRoot.get(), pFunction, nullptr, 0, pFunction);
            pAfter->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(pAfter);
            stream.Tokenize("Work<Count> = Work<Count>", pFunction, pAfter);
            ASSERT_TRUE(stream.fIsOk() && stream.iCopyTokens(pAfter->pkGetTokens()));
            JnADSaveRequest request;
            ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
        }
        const int nRefused = Messages("Field 'Count' not found in program variables");
        JnWinCPPGenerator gen(pFunction);
        gen.Generate();
        EXPECT_GT(gen.iGetErrorCount(), 0);
        EXPECT_EQ(Messages("Field 'Count' not found in program variables"), nRefused + 1);
        const std::string strSource = Source(c.pszFunction);
        ASSERT_FALSE(strSource.empty());
        EXPECT_EQ(iCount(strSource, "    " + std::string(76, '*') + "\n"), 1) << strSource;
        if (c.pszWritten) {
            EXPECT_EQ(strSource.find(c.pszWritten), std::string::npos) << strSource;
        }
        EXPECT_EQ(strSource.find("inside the refused statement"), std::string::npos) << strSource;
        // The statement after it, and the rest of the file.
        EXPECT_EQ(strSource.find(" <Count> "), std::string::npos) << strSource;
        EXPECT_EQ(iCount(strSource, "// Set Work<Count> = Work<Count>\n"), 1) << strSource;
        EXPECT_NE(strSource.find("::CopyInVariable"), std::string::npos) << strSource;
    }
}

// An heir (FncIsFnc) without a file name of its own would take its base's and write over the
// base's files: it is refused with 61921 naming the file, itself and its base, a failed run
// that writes nothing; given its own name it writes its own files.
TEST_F(CppFieldWithoutVariableTest, AnHeirTakingItsBasesFileNameIsNotGeneratedOverTheBasesFiles)
{
    JnObj* pBase = Function("Base Function", "BaseFile");
    JnObj* pHeir = Function("Heir Function", "");
    ModelObjects::Trp(pHeir, pk_VERB_FncIsFnc, pBase);
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pBase)) pStore->LookUp(0);
        std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pBase, nullptr, 0, pBase));
        auto* pComment =
            static_cast<JnADComment*>(JnADBlock::pkNewBlock(BLK_COMMENT, 1, pRoot.get(), pBase, nullptr, 0, pBase));
        pComment->fSetComment("the base");
        pRoot->AddChild(pComment);
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pBase, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    {
        JnWinCPPGenerator gen(pBase);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    const std::string strBase = Source("BaseFile");
    ASSERT_NE(strBase.find("the base"), std::string::npos) << strBase;
    const fs::path winc = fs::path(m_strModel).parent_path() / "src/winc";
    const auto nFiles = std::distance(fs::directory_iterator(winc), fs::directory_iterator());

    const char* pszRefusal =
        "The file 'BaseFile' of 'Heir Function' was not generated: the file of 'Base Function' has that name.";
    const int nRefused = Messages(pszRefusal);
    {
        JnWinCPPGenerator gen(pHeir);
        EXPECT_EQ(gen.Generate(), 0);
        EXPECT_GT(gen.iGetErrorCount(), 0);
    }
    EXPECT_EQ(Messages(pszRefusal), nRefused + 1);
    EXPECT_EQ(Source("BaseFile"), strBase);
    EXPECT_EQ(std::distance(fs::directory_iterator(winc), fs::directory_iterator()), nFiles);

    ModelObjects::Trp(pHeir, pk_VERB_FncFileNme, Find(pk_TYPE_Name, "HeirFile"));
    {
        JnWinCPPGenerator gen(pHeir);
        gen.Generate();
    }
    EXPECT_EQ(Messages(pszRefusal), nRefused + 1);
    EXPECT_TRUE(fs::exists(winc / "HeirFile.cpp"));
    EXPECT_EQ(Source("BaseFile"), strBase);
}
