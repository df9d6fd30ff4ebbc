// Every meta operation of the tables through each language: the base's dispatch carries out the
// loops, cases, conditions and meta variables, and hands every other operation to the family's
// hook of its write. Each meta statement form of the census is written in C++, C#, Java, RPG
// and RPG IV (the dispatch reaches the family's writer), or stands in that language's list of
// forms without a writer (tables/statement-census.md, as for the instructions): a hook a family
// does not give warns W-BLD-1529 and writes no code.
#include "program/tests/programfixture.h"
#include "program/tests/statementcensus.h"

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jnadmetactx.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "tables/ryopids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A family that gives only the statements' bodies: every write has no writer.
class BodiesOnlyGnr : public JnADGenerator {
public:
    explicit BodiesOnlyGnr(JnObj* pFunction) : JnADGenerator(pFunction, 0) {}
    const char* pszGetImplKey() override { return "BodiesOnly"; }
    int GenerateBody() override { return 1; }

protected:
    void GenMetaBody(int, JnADBlock*) override {}
};

// The same with the hook of Set Value: one write of its own.
class SetValueGnr : public BodiesOnlyGnr {
public:
    using BodiesOnlyGnr::BodiesOnlyGnr;

protected:
    void GenMetaSetValue(int, JnADBlock*) override {}
};

class MetaOperationsTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        AllowEdits();
        m_pFunction = Obj("Meta Census", pk_TYPE_Function);
        ASSERT_NE(m_pFunction, nullptr);
        m_census = ReadStatementCensus(TARN_SOURCE_ROOT);
        ASSERT_TRUE(m_census.fRead);
    }
    void TearDown() override
    {
        m_roots.clear();
        OpenedProgramTest::TearDown();
    }

    // The statement of the operation alone, under a root of its own; a +Case holds a
    // +Otherwise, so that the branch it picks is written through the family's body.
    JnADBlock* pkStatement(int iOp)
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_SEQUENCE, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
        m_roots.emplace_back(pRoot);
        JnADBlock* pBlock = pkAdd(pRoot, iOp);
        if (iOp == kOpMetaCase) pkAdd(pBlock, kOpMetaOtherwise);
        return pBlock;
    }
    JnADBlock* pkAdd(JnADBlock* pParent, int iOp)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        pParent->AddChild(p);
        JnADOperation op;
        op.SetCode(iOp);
        static_cast<JnADInstruction*>(p)->SetOperation(1, &op, nullptr);
        return p;
    }

    // The census's meta statement forms, each with the operation the dispatch knows it by.
    std::vector<CensusForm> MetaForms()
    {
        std::vector<CensusForm> forms;
        for (const JnADMetaOperation& row : MetaOperations()) {
            const auto it = m_census.metaKeywords.find(row.iOp);
            EXPECT_NE(it, m_census.metaKeywords.end()) << row.iOp << ": a meta operation the census has no form of";
            if (it != m_census.metaKeywords.end()) forms.push_back({row.iOp, it->second, ""});
        }
        return forms;
    }

    // What the generator's dispatch made of each form alone: its writer took it, or it had
    // none; the complaints of the language's census.
    std::vector<std::string> Census(const std::string& strLanguage, JnADGenerator& gen,
                                    const std::vector<CensusForm>& forms, const std::set<CensusFormName>& listed)
    {
        std::map<int, CensusReading> readings;
        for (const CensusForm& form : forms) {
            gen.rkGetMetaContext().ClearLoops();
            const int fWritten = gen.fGenMetaStatement(8, pkStatement(form.iId));
            readings[form.iId] = fWritten ? CensusReading::Written : CensusReading::NoWriter;
        }
        return CensusComplaints(strLanguage, forms, readings, listed);
    }
    std::set<CensusFormName> Listed(const std::string& strLanguage)
    {
        const auto it = m_census.withoutWriter.find(strLanguage);
        return it == m_census.withoutWriter.end() ? std::set<CensusFormName>() : it->second;
    }

    JnObj* m_pFunction = nullptr;
    StatementCensus m_census;
    std::vector<std::unique_ptr<JnADBlock>> m_roots;
};

struct Language {
    const char* pszName;
    std::function<std::unique_ptr<JnADGenerator>(JnObj*)> fnMake;
};

const Language kLanguages[] = {
    {"C++", [](JnObj* p) { return std::make_unique<JnWinCPPGenerator>(p); }},
    {"C#", [](JnObj* p) { return std::make_unique<RyCSharpGenerator>(p, 0); }},
    {"Java", [](JnObj* p) { return std::make_unique<RyJavaGenerator>(p, 0); }},
    {"RPG", [](JnObj* p) { return std::make_unique<JnRPGGenerator>(p); }},
    {"RPG IV", [](JnObj* p) { return std::make_unique<JnRPGIVGenerator>(p); }},
};
} // namespace

// The dispatch's list holds every meta operation once, each the statement of a census form;
// the loops are those the context begins.
TEST_F(MetaOperationsTest, TheDispatchListsEveryMetaOperationOnceWithItsStep)
{
    std::set<int> seen;
    for (const JnADMetaOperation& row : MetaOperations()) {
        SCOPED_TRACE(row.iOp);
        EXPECT_TRUE(seen.insert(row.iOp).second);
        EXPECT_EQ(pkFindMetaOperation(row.iOp), &row);
        EXPECT_TRUE(fIsMetaOp(row.iOp));
        EXPECT_EQ(fIsMetaLoopOp(row.iOp) != 0, row.eStep == JnADMetaStep::kLoop);
        EXPECT_EQ(row.eWrite != JnADMetaWrite::kNone, row.eStep == JnADMetaStep::kWrite);
    }
    const int kNone[] = {0, kOpMetaOtherwise, kOpMetaWhen, kOpMeta2Get, kOpMeta2GetParameters, kOpBreak};
    for (int iOp : kNone) EXPECT_EQ(pkFindMetaOperation(iOp), nullptr) << iOp;
    const std::vector<CensusForm> forms = MetaForms();
    EXPECT_EQ(forms.size(), seen.size());
}

// Every meta operation goes through C++, C#, Java, RPG and RPG IV: each is written there, or
// the census lists it without a writer in that language.
TEST_F(MetaOperationsTest, EveryMetaOperationIsWrittenInEachLanguageOrListed)
{
    const std::vector<CensusForm> forms = MetaForms();
    ASSERT_FALSE(forms.empty());
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.pszName);
        const std::unique_ptr<JnADGenerator> pGen = language.fnMake(m_pFunction);
        EXPECT_EQ(Census(language.pszName, *pGen, forms, Listed(language.pszName)), std::vector<std::string>());
    }
}

// The judge refuses: a family without the writes fails, naming each write it lacks and no
// operation the base carries out; one write given passes for it, and its form listed without a
// writer fails, to be taken off the list.
TEST_F(MetaOperationsTest, AFamilyWithoutAHookFailsNamingTheForm)
{
    const std::vector<CensusForm> forms = MetaForms();
    std::set<std::string> lacking;
    for (const CensusForm& form : forms)
        if (pkFindMetaOperation(form.iId)->eStep == JnADMetaStep::kWrite)
            lacking.insert(std::to_string(form.iId) + " " + form.strKeyword +
                           ": no Bodies writer, and the census does not list it");
    ASSERT_GT(lacking.size(), 20u);

    BodiesOnlyGnr bodies(m_pFunction);
    const std::vector<std::string> complaints = Census("Bodies", bodies, forms, {});
    EXPECT_EQ(std::set<std::string>(complaints.begin(), complaints.end()), lacking);
    EXPECT_EQ(complaints.size(), lacking.size());

    SetValueGnr setValue(m_pFunction);
    const std::string strSetValue = std::to_string(kOpMeta2SetValue) + " " + m_census.metaKeywords.at(kOpMeta2SetValue);
    lacking.erase(strSetValue + ": no Bodies writer, and the census does not list it");
    const std::vector<std::string> withSetValue = Census("Bodies", setValue, forms, {});
    EXPECT_EQ(std::set<std::string>(withSetValue.begin(), withSetValue.end()), lacking);

    const std::vector<std::string> listed =
        Census("Bodies", setValue, forms, {{kOpMeta2SetValue, m_census.metaKeywords.at(kOpMeta2SetValue)}});
    EXPECT_EQ(std::count(listed.begin(), listed.end(),
                         strSetValue +
                             ": written in Bodies, and the census lists it without a writer (take it off the list)"),
              1);
}

// A statement without a writer warns W-BLD-1529; one the base carries out says nothing.
TEST_F(MetaOperationsTest, AStatementWithoutAWriterWarnsUnsupported)
{
    BodiesOnlyGnr gen(m_pFunction);
    const int iBefore = Messages("1529");
    EXPECT_EQ(gen.fGenMetaStatement(8, pkStatement(kOpMeta2SetEmpty)), 0);
    EXPECT_EQ(Messages("1529"), iBefore + 1);
    EXPECT_EQ(gen.fGenMetaStatement(8, pkStatement(kOpMeta3Define)), 1);
    EXPECT_EQ(gen.fGenMetaStatement(8, pkStatement(kOpMetaElse)), 1);
    EXPECT_EQ(Messages("1529"), iBefore + 1);
}
