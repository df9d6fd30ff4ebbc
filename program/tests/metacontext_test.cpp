// The meta-code context and its loops, on a model made for the test, with the meta
// statements read from text.
#include "program/tests/programfixture.h"

#include "program/gen/base/jnadmetactx.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fixed answers to what the meta context asks its host: the generated function, that function's
// variable store, and no diagram. SetUp fills the two pointers, which the host does not own, and
// gives the context the address of this object. From then on a test turns text into blocks with
// Read, hands blocks to the context to begin and step loops, assign meta variables or evaluate
// conditions, and checks which block or object comes back. The context keeps a stack of loops, so
// the order of these calls decides what a statement refers to.
class Host : public JnADMetaHost {
public:
    JnObj* pobjGetMetaFunction() override { return pFunction; }
    RyVariableStore* pkGetMetaVariableStore() override { return pStore; }
    JnADMemStr* pkGetMetaDiagram() override { return nullptr; }
    JnObj* pFunction = nullptr;
    RyVariableStore* pStore = nullptr;
};

class MetaContextTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before the model is touched.
        if (HasFatalFailure()) return;
        AllowEdits();
        // The model comes first: it sets m_pMaintain, which the host and its variable store are
        // taken from just below.
        BuildModel();
        m_host.pFunction = m_pMaintain;
        m_host.pStore = pkRyGetVariableStore(m_pMaintain);
        m_host.pStore->LookUp(0);
        m_pContext = std::make_unique<JnADMetaContext>(&m_host);
    }
    void TearDown() override
    {
        // Context and blocks refer to the opened model, so they go before the base closes it.
        // After a SetUp that stopped early both are still empty, and these two lines do nothing.
        m_pContext.reset();
        m_roots.clear();
        OpenedProgramTest::TearDown();
    }

    // Customer, owned by Order, known by Customer Id, referring to Region and having Name; its
    // view All Customers is the Customers variable of Maintain Customers and of Other.
    void BuildModel()
    {
        JnObj* pCustomer = Name("Customer", Obj("Customer", pk_TYPE_Entity));
        JnObj* pOrder = Name("Order", Obj("Order", pk_TYPE_Entity));
        JnObj* pRegion = Name("Region", Obj("Region", pk_TYPE_Entity));
        JnObj* pId = Name("Customer Id", Obj("Customer Id", pk_TYPE_Field));
        JnObj* pName = Name("Name", Obj("Name", pk_TYPE_Field));
        Trp(pCustomer, pk_VERB_EntOwnedEnt, pOrder);
        // Kept because the bracket test hangs a further triple on this one, using the triple
        // itself as the source.
        m_pKeyTriple = Trp(pCustomer, pk_VERB_EntKnownFld, pId);
        Trp(pCustomer, pk_VERB_EntRefersEnt, pRegion);
        Trp(pCustomer, pk_VERB_EntHasFld, pName);
        // Order Number and Region Code are the keys of the related entities. No statement names
        // them, so they stay out of m_names; the test of copied fields expects them as results.
        Trp(pOrder, pk_VERB_EntKnownFld, Obj("Order Number", pk_TYPE_Field));
        Trp(pRegion, pk_VERB_EntKnownFld, Obj("Region Code", pk_TYPE_Field));
        m_pView = Name("All Customers", Obj("All Customers", pk_TYPE_View, pCustomer));
        Trp(pCustomer, pk_VERB_EntViewVw, m_pView);
        JnObj* pOrders = Name("All Orders", Obj("All Orders", pk_TYPE_View, pOrder));
        Trp(pOrder, pk_VERB_EntViewVw, pOrders);
        m_pMaintain = Name("Maintain Customers", Obj("Maintain Customers", pk_TYPE_Function));
        m_pOther = Name("Other", Obj("Other", pk_TYPE_Function));
        // One variable object serves both functions, so each has a variable called Customers. The
        // test with another function's variable depends on the names being equal.
        JnObj* pVariable = Obj("Customers", pk_TYPE_Variable);
        // The inner triple says that the function has the view as input; the outer one takes that
        // triple as its source and names the variable it is for.
        for (JnObj* pFunction : {m_pMaintain, m_pOther})
            Trp(Trp(pFunction, pk_VERB_FncInputVw, m_pView), pk_VERB_TrpForPvwVar, pVariable);
        for (const char* psz : {"Counter", "Limit", "Current"}) Name(psz, Obj(psz, pk_TYPE_Name));
        Name("5", Obj("5", pk_TYPE_Number));
        // Incrementing the Number 5 in the MetaVariables test ends at 6. No statement text names
        // 6, so it is not entered in m_names.
        Obj("6", pk_TYPE_Number);
        m_pPrevious = Name("Previous", Obj("Previous", pk_TYPE_System));
    }
    // Enters the object under the word by which Read finds it as a parameter, and passes it
    // through so that calls can be nested. A second object under the same name replaces the first.
    JnObj* Name(const std::string& str, JnObj* p)
    {
        // An ASSERT cannot be used in a function that returns a value, so a null object is
        // reported here and still stored.
        EXPECT_NE(p, nullptr) << str;
        m_names[str] = p;
        return p;
    }
    // Makes one operation for each id on first use and returns the same one afterwards. The map
    // owns it through a unique_ptr, so the pointer stays valid while further ids are added.
    JnADTabOperation* TabOperation(int iId)
    {
        auto& p = m_tabOperations[iId];
        if (!p) {
            p = std::make_unique<JnADTabOperation>();
            p->iId = iId;
        }
        return p.get();
    }

    // One statement a line: the operation, then its parameters separated by ", ", two blanks
    // of indentation a level. A parameter is "@Variable" (of the generated function), ".Class",
    // ":Type", "~Verb", ">source" or ">target", "?Qualifier" (of an attribute), "#version"
    // (language, variant, level) for the model's current one, or the name of an object.
    std::vector<JnADBlock*> Read(const std::string& strText)
    {
        static const std::map<std::string, int> classes = {{"Input", 2003}, {"Output", 2004}, {"Local", 2530}};
        static const std::map<std::string, int> qualifiers = {
            {"Key", 2011}, {"Virtual", 2012}, {"Ascending", 2553}, {"Relation", 2582}, {"Copied", 2579}};
        // Built anew on each call, unlike the two static tables above: these hold model pointers,
        // and a static map would keep those of the first test that called Read.
        const std::map<std::string, JnVerb*> verbs = {{"EntKnownFld", pk_VERB_EntKnownFld},
                                                      {"TrpSeekSys", pk_VERB_TrpSeekSys},
                                                      {"FncTypeSys", pk_VERB_FncTypeSys},
                                                      {"EntViewVw", pk_VERB_EntViewVw}};
        const std::map<std::string, JnObjType*> types = {{"Entity", pk_TYPE_Entity}, {"Field", pk_TYPE_Field}};
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_SEQUENCE, 1, nullptr, m_pMaintain, nullptr, 0, m_pMaintain);
        // Held until TearDown, so the blocks returned from several Read calls can be used side by
        // side in one test.
        m_roots.emplace_back(pRoot);
        std::vector<JnADBlock*> blocks;
        std::vector<JnADBlock*> parents{pRoot};
        std::istringstream in(strText);
        for (std::string strLine; std::getline(in, strLine);) {
            const size_t iFirst = strLine.find_first_not_of(' ');
            if (iFirst == std::string::npos) continue;
            // Cuts the stack back to the root and the latest block of each outer level. With four
            // blanks the size becomes 3: root, level 0, level 1, and the level 1 block is the
            // parent. A line may be at most one level deeper than the line before it, since a
            // larger jump would put null parents on the stack.
            parents.resize(iFirst / 2 + 1);
            JnADBlock* pBlock =
                JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, parents.back(), m_pMaintain, nullptr, 0, m_pMaintain);
            parents.back()->AddChild(pBlock);
            parents.push_back(pBlock);
            blocks.push_back(pBlock);
            std::string strRest = strLine.substr(iFirst);
            const size_t iBlank = strRest.find(' ');
            JnADOperation op;
            // Without a blank, iBlank is npos and the whole line is the code. The line must begin
            // with a number, or stoi throws.
            op.SetCode(std::stoi(strRest.substr(0, iBlank)));
            strRest = iBlank == std::string::npos ? "" : strRest.substr(iBlank + 1);
            while (!strRest.empty()) {
                const size_t iComma = strRest.find(", ");
                const std::string strWord = strRest.substr(0, iComma);
                strRest = iComma == std::string::npos ? "" : strRest.substr(iComma + 2);
                auto* p = new JnADParameter;
                // Taken before the kind of word is known; for a plain name such as "5" it is empty
                // and unused. An empty word, as from two separators in a row, would make substr
                // throw.
                const std::string strTail = strWord.substr(1);
                if (strWord[0] == '@') {
                    // The search is in the store of Maintain Customers, so "@" cannot reach a
                    // variable that belongs to Other.
                    RyVariable* pVar = m_host.pStore->pkFindVariableByName(strTail.c_str());
                    EXPECT_NE(pVar, nullptr) << strWord;
                    if (pVar) p->SetToken(&pVar->rKey(), nullptr, nullptr, nullptr);
                } else if (strWord[0] == '.') {
                    p->SetTabOperation(2002, TabOperation(classes.at(strTail)));
                } else if (strWord[0] == ':') {
                    p->SetObjectType(types.at(strTail));
                } else if (strWord[0] == '~') {
                    p->SetVerb(verbs.at(strTail));
                } else if (strWord[0] == '>') {
                    // Any word other than "source" counts as the target.
                    p->SetTabOperation(2005, TabOperation(strTail == "source" ? 2006 : 2007));
                } else if (strWord[0] == '#') {
                    // The current version, language, variant or level; with "!" after it another one.
                    const bool fOther = strTail.back() == '!';
                    const std::string strKind = fOther ? strTail.substr(0, strTail.size() - 1) : strTail;
                    JnLocalMdl* pMdl = mdl();
                    const std::map<std::string, std::pair<int, LONG>> lists = {
                        {"version", {AD_LIST_VERSION, pMdl->CurrentVersionId()}},
                        {"language", {AD_LIST_LANGUAGE, pMdl->CurrentLanguageId()}},
                        {"variant", {AD_LIST_VARIANT, pMdl->CurrentFlavorId()}},
                        {"level", {AD_LIST_LEVEL, pMdl->CurrentLevelId()}}};
                    const auto& [iKind, sur] = lists.at(strKind);
                    // Adding 1 to the current id gives an item that differs from the current one,
                    // which is all that the "!" form needs.
                    p->SetListItem(iKind, sur + (fOther ? 1 : 0));
                } else if (strWord[0] == '?') {
                    p->SetTabOperation(2010, TabOperation(qualifiers.at(strTail)));
                } else {
                    // An unknown name fails the test here, but reading goes on with a null object,
                    // because the lookup below inserts an empty entry.
                    EXPECT_TRUE(m_names.count(strWord)) << strWord;
                    p->SetToken(nullptr, m_names[strWord], nullptr, nullptr);
                }
                p->SetOwner(m_pMaintain, pBlock, nullptr);
                op.AddParameter(p);
            }
            static_cast<JnADInstruction*>(pBlock)->SetOperation(1, &op, nullptr);
        }
        return blocks;
    }

    // The names of the query objects the loop visits, the loop left on the stack.
    std::vector<std::string> Visit(const std::function<std::string()>& fnItem)
    {
        std::vector<std::string> out;
        // Steps the loop itself, not the context. The context pops a loop when its step finds
        // nothing more, so this way the exhausted loop stays innermost and the caller can test the
        // popping.
        JnADMetaLoop* pLoop = m_pContext->pkGetInnermostLoop();
        while (pLoop && pLoop->fNext()) out.push_back(fnItem());
        return out;
    }
    std::string LoopObjectName()
    {
        JnQryObj* p = m_pContext->pobjGetLoopObject();
        return p ? p->pszGetName() : "(none)";
    }
    std::string RelationTarget()
    {
        // The cast is unchecked: call this only while a relation loop (2513 or 2514) is innermost
        // and stands on an item. Inside an attribute loop it would read the wrong type.
        auto* pLoop = static_cast<JnADMetaWhile<JnEntRel>*>(m_pContext->pkGetInnermostLoop());
        return pLoop->pkGetItem()->pkGetRelationTriple()->pkGetTarget()->pszGetName();
    }

    Host m_host;
    std::unique_ptr<JnADMetaContext> m_pContext;
    std::vector<std::unique_ptr<JnADBlock>> m_roots;
    std::map<int, std::unique_ptr<JnADTabOperation>> m_tabOperations;
    // Filled by Name and read by Read; tests also use it to get at model objects by name.
    std::map<std::string, JnObj*> m_names;
    JnObj* m_pMaintain = nullptr;
    JnObj* m_pOther = nullptr;
    JnObj* m_pView = nullptr;
    JnObj* m_pPrevious = nullptr;
    JnTriple* m_pKeyTriple = nullptr;
};

TEST_F(MetaContextTest, TheQualifierTableGivesTheVariableClasses)
{
    // The last row is the counterexample: 2002 is the id under which Read files a class parameter,
    // not a class itself, and gives 0.
    const std::pair<int, int> rows[] = {{2003, 1}, {2004, 2}, {2570, 10}, {2530, 3}, {2609, 17},
                                        {2531, 4}, {2532, 5}, {2569, 6},  {2002, 0}};
    for (const auto& [iQualifier, eClass] : rows)
        EXPECT_EQ(m_pContext->iGetQualifierClass(iQualifier), eClass) << iQualifier;
}

TEST_F(MetaContextTest, AFieldLoopOverAnotherFunctionsVariableTakesTheSameNamedOwnOne)
{
    auto b = Read("2547 Other\n"
                  "2526 Other, .Input\n"
                  "  1102\n");
    // A newly defined meta variable has its own object as value, so the loop below runs over the
    // Input variables of the function Other.
    m_pContext->ApplyMetaAssignment(b[0]);
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[1]));
    ASSERT_TRUE(m_pContext->fNextMetaLoop());
    RyVariable* pForeign = m_pContext->pkGetLoopVariable(0);
    ASSERT_NE(pForeign, nullptr);
    EXPECT_EQ(pForeign->pobjSubject(), m_pOther);
    EXPECT_EQ(m_pContext->pkGetLoopVariable(1), nullptr) << "not the generated function's own";
    // The field loop has no parameter and so works on the variable of the enclosing loop. That one
    // belongs to Other, and beginning the field loop is what makes the generated function's own
    // Customers available.
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[2]));
    ASSERT_TRUE(m_pContext->fNextMetaLoop());
    RyVariable* pOwn = m_pContext->pkGetLoopVariable(1);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->pobjSubject(), m_pMaintain);
    EXPECT_STREQ(pOwn->pszName(), "Customers");
}

TEST_F(MetaContextTest, VariableAndFieldLoopsAndTheTestsOfTheMetaField)
{
    auto b = Read("2526 .Input\n"
                  "  1102\n"
                  "    2535 @Customers\n"
                  "    2516\n"
                  "  1104\n"
                  "2526 .Local\n");
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[0]));
    ASSERT_TRUE(m_pContext->fNextMetaLoop());
    EXPECT_EQ(LoopObjectName(), "Customers");
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[1])) << "the variable loop's variable";
    // A set, because the order of the fields is not under test; fields beyond the two checked
    // below would be accepted.
    std::set<std::string> fields;
    // The step that returns false also pops the field loop, so the 1104 loop further down begins
    // directly inside the variable loop.
    while (m_pContext->fNextMetaLoop()) {
        fields.insert(m_pContext->pobjGetLoopItem()->pszGetName());
        EXPECT_EQ(m_pContext->pobjGetMetaField(), m_pContext->pobjGetLoopItem());
        EXPECT_TRUE(m_pContext->fTestMetaField(b[2])) << "a field of the partner variable";
        EXPECT_FALSE(m_pContext->fIsPanelMetaLoop(b[3])) << "an Input variable";
    }
    EXPECT_TRUE(fields.count("Customer Id") && fields.count("Name"));
    // Every field of the variable is a field of its view.
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[4]));
    // This step ends the 1104 loop, which has nothing to visit. The next one therefore steps the
    // variable loop, finds no second Input variable and empties the stack.
    EXPECT_FALSE(m_pContext->fNextMetaLoop());
    EXPECT_FALSE(m_pContext->fNextMetaLoop()) << "one Input variable";
    EXPECT_EQ(m_pContext->pkGetInnermostLoop(), nullptr);
    // Beginning succeeds even though there is nothing to visit; the lack of a Local variable shows
    // only at the first step.
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[5]));
    EXPECT_FALSE(m_pContext->fNextMetaLoop()) << "no Local variable";
}

TEST_F(MetaContextTest, LoopsThatCannotBeSatisfiedBeginNothing)
{
    struct Case {
        const char* pszWhat;
        const char* pszText;
    } cases[] = {
        {"a view loop naming a view the variable does not have", "1105 @Customers, All Orders\n"},
        {"an inheritance loop over an object without ancestors", "2555 :Entity\n  2566\n"},
        {"a component loop over a field of one atom", "1102 @Customers\n  1112\n"},
        {"an attribute loop outside a relation loop", "1103\n"},
        {"a relation loop outside a view loop", "2514\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A context for each case, so that loops left open by one case cannot serve as the
        // enclosing loop of the next.
        JnADMetaContext context(&m_host);
        auto b = Read(c.pszText);
        // The last statement is the one that must be refused; those before it are the loops around
        // it and have to begin and reach an item. For the two-line inheritance case only i = 0
        // runs, for a one-line case nothing does.
        for (size_t i = 0; i + 1 < b.size(); ++i) {
            ASSERT_TRUE(context.fBeginMetaLoop(b[i]));
            ASSERT_TRUE(context.fNextMetaLoop());
        }
        const JnADMetaLoop* pBefore = context.pkGetInnermostLoop();
        EXPECT_FALSE(context.fBeginMetaLoop(b.back()));
        // A refused loop must leave the stack as it was; in the one-line cases that means still
        // null.
        EXPECT_EQ(context.pkGetInnermostLoop(), pBefore);
    }
}

TEST_F(MetaContextTest, RelationLoopsVisitTheirGroupsAndAnExhaustedLoopPops)
{
    auto b = Read("1105 @Customers\n"
                  "  2514\n"
                  "  2513\n");
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[0]));
    ASSERT_TRUE(m_pContext->fNextMetaLoop());
    EXPECT_EQ(LoopObjectName(), "All Customers");
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[1]));
    // The order counts here as well: 2514 gives the owning and the referring relation, while 2513
    // below gives the known and the plain field.
    EXPECT_EQ(Visit([&] { return RelationTarget(); }), (std::vector<std::string>{"Order", "Region"}));
    // Stepping the exhausted loop pops it, and the view loop is innermost again.
    EXPECT_FALSE(m_pContext->fNextMetaLoop());
    EXPECT_EQ(m_pContext->pkGetInnermostLoop()->iGetKind(), AD_META_VIEWS);
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[2]));
    EXPECT_EQ(Visit([&] { return RelationTarget(); }), (std::vector<std::string>{"Customer Id", "Name"}));
    EXPECT_FALSE(m_pContext->fNextMetaLoop());
    // The view loop had one view.
    EXPECT_FALSE(m_pContext->fNextMetaLoop());
    EXPECT_EQ(m_pContext->pkGetInnermostLoop(), nullptr);
    EXPECT_FALSE(m_pContext->fNextMetaLoop()) << "no loop is active";
}

TEST_F(MetaContextTest, MetaVariables)
{
    auto b = Read("2547 Counter\n" // 0 define
                  "2549 Counter\n" // 1 increment
                  "2547 5\n"       // 2 define a Number
                  "2549 5\n"       // 3
                  "2558 Counter\n" // 4 to the current loop object
                  "2547 Counter\n" // 5 define again
                  "2549 Limit\n"); // 6 increment of an undefined variable
    m_pContext->ApplyMetaAssignment(b[0]);
    m_pContext->ApplyMetaAssignment(b[1]);
    JnQryObj* pValue = m_pContext->pkGetMetaValue(m_names["Counter"]);
    ASSERT_NE(pValue, nullptr);
    EXPECT_STREQ(pValue->pszGetName(), "Counter") << "increment of a value that is no Number changes nothing";

    m_pContext->ApplyMetaAssignment(b[2]);
    m_pContext->ApplyMetaAssignment(b[3]);
    int iNumber = 0;
    // The object "5" remains the key of the meta variable while its number moves from 5 to 6.
    ASSERT_NE(m_pContext->pkGetMetaValue(m_names["5"], &iNumber), nullptr);
    EXPECT_EQ(iNumber, 6);

    m_pContext->ApplyMetaAssignment(b[4]);
    // With no loop active, the current loop object is the generated function.
    EXPECT_STREQ(m_pContext->pkGetMetaValue(m_names["Counter"])->pszGetName(), "Maintain Customers");
    m_pContext->ApplyMetaAssignment(b[5]);
    EXPECT_STREQ(m_pContext->pkGetMetaValue(m_names["Counter"])->pszGetName(), "Counter") << "the later value";
    // Counter was defined before 5 and again after it; it is expected once, behind 5.
    std::vector<JnObj*> defined(m_pContext->rkGetMetaVariables().begin(), m_pContext->rkGetMetaVariables().end());
    EXPECT_EQ(defined, (std::vector<JnObj*>{m_names["5"], m_names["Counter"]})) << "one definition each";
    m_pContext->ApplyMetaAssignment(b[6]);
    EXPECT_FALSE(m_pContext->fIsMetaVariable(m_names["Limit"]));
}

TEST_F(MetaContextTest, ConditionsAndCases)
{
    // Makes the ~FncTypeSys conditions true. No loop is active, so conditions are tested on the
    // function, which has no EntViewVw triple.
    Trp(m_pMaintain, pk_VERB_FncTypeSys, Obj("Internal", pk_TYPE_System));
    auto b = Read("1111 ~EntViewVw\n"  // 0 false, no 2515 after it
                  "1111 ~EntViewVw\n"  // 1 false, its 2515 follows
                  "2515\n"             // 2
                  "1111 ~FncTypeSys\n" // 3 true
                  "1107\n"             // 4 a case
                  "  1109 ~FncTypeSys\n"
                  "  1108\n"
                  "1107\n" // 7 whose first branch is 1108
                  "  1108\n"
                  "  1109 ~FncTypeSys\n"
                  "2547 Counter\n" // 10
                  "2547 Limit\n"   // 11
                  "2551 Limit, Counter\n"
                  "1118 Counter, Limit\n");
    EXPECT_EQ(m_pContext->pkEvalMetaCondition(b[0]), nullptr);
    // A false condition yields the 2515 block that follows it directly, a true one yields its own
    // block, and null means that there is nothing to carry out.
    EXPECT_EQ(m_pContext->pkEvalMetaCondition(b[1]), b[2]);
    EXPECT_EQ(m_pContext->pkEvalMetaCondition(b[3]), b[3]);
    EXPECT_EQ(m_pContext->pkSelectMetaCaseBranch(b[4]), b[5]);
    // Branches are tried in order: 1108 stands first and is taken, although the 1109 after it
    // would hold too.
    EXPECT_EQ(m_pContext->pkSelectMetaCaseBranch(b[7]), b[8]);
    for (int i : {10, 11}) m_pContext->ApplyMetaAssignment(b[i]);
    // Each variable still has its own object as value, so Counter and Limit differ until the 2551
    // statement copies one to the other.
    EXPECT_EQ(m_pContext->pkEvalMetaCondition(b[13]), nullptr) << "two different values";
    m_pContext->ApplyMetaAssignment(b[12]);
    EXPECT_EQ(m_pContext->pkEvalMetaCondition(b[13]), b[13]) << "Limit now has Counter's value";
}

TEST_F(MetaContextTest, ASystemValueHoldsForTheModelsCurrentConfiguration)
{
    Obj("1", pk_TYPE_Number);
    auto b = Read("1111 #version\n1111 #version!\n1111 #language\n1111 #variant!\n1111 #level\n");
    const bool expected[] = {true, false, true, false, true};
    for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(m_pContext->pkEvalMetaCondition(b[i]) != nullptr, expected[i]) << i;
}

TEST_F(MetaContextTest, ATripleInsideATripleIsNamedInSquareBrackets)
{
    // Makes the key triple of Customer the source of another triple, so that the innermost loop
    // stands on a triple whose source is itself a triple.
    Trp(m_pKeyTriple, pk_VERB_TrpSeekSys, m_pPrevious);
    auto b = Read("2555 :Entity\n"
                  "  2572 ~EntKnownFld\n"
                  "    2572 ~TrpSeekSys\n"
                  "      2558 Current\n"
                  "      2556 Current\n");
    // Current has to be defined before 2558 gives it a value. The separate Read has its own root,
    // so the indexes in b are not shifted.
    m_pContext->ApplyMetaAssignment(Read("2547 Current\n")[0]);
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[0]));
    ASSERT_TRUE(m_pContext->fNextMetaLoop());
    ASSERT_EQ(LoopObjectName(), "Customer") << "entities by name";
    // Each loop looks at the item of the one around it: first the known-field triple of Customer,
    // then the seek triple on that triple.
    for (int i : {1, 2}) {
        ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[i]));
        ASSERT_TRUE(m_pContext->fNextMetaLoop());
    }
    m_pContext->ApplyMetaAssignment(b[3]);
    // Built from the verbs' alias names, so the test does not depend on their wording. The
    // brackets enclose the inner triple, and the outer verb and target follow.
    const std::string strExpected = std::string("[Customer ") + pk_VERB_EntKnownFld->GetAliasName() + " Customer Id] " +
                                    pk_VERB_TrpSeekSys->GetAliasName() + " Previous";
    const char* psz = m_pContext->pszGetMetaName(b[4]);
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::string(psz), strExpected);
}

TEST_F(MetaContextTest, AscendingHoldsOnlyForTheAscendingCollation)
{
    // A view of Customer a collation, each keyed by Customer Id; and Branch, whose key relation
    // seeks the previous key.
    struct Case {
        const char* pszView;
        // Null means that no collation triple is made. Unsorted shows that a key without one still
        // counts as ascending.
        const char* pszCollation;
        bool fAscending;
    } cases[] = {
        {"By Ascending", "Ascending", true},
        {"By Descending", "Descending", false},
        {"Unsorted", nullptr, true},
        {"All Branches", nullptr, false},
    };
    JnObj* pCustomer = m_names["Customer"];
    JnObj* pBranch = Obj("Branch", pk_TYPE_Entity);
    JnObj* pCode = Obj("Branch Code", pk_TYPE_Field);
    Trp(Trp(pBranch, pk_VERB_EntKnownFld, pCode), pk_VERB_TrpSeekSys, m_pPrevious);
    for (const Case& c : cases) {
        // The condition groups as (collation given or Unsorted), so the three Customer views get
        // Customer and only All Branches gets Branch.
        JnObj* pEntity = c.pszCollation || std::string(c.pszView) == "Unsorted" ? pCustomer : pBranch;
        JnObj* pView = Name(c.pszView, Obj(c.pszView, pk_TYPE_View, pEntity));
        Trp(pEntity, pk_VERB_EntViewVw, pView);
        JnTriple* pKey = Trp(pView, pk_VERB_VwKeyFld, pEntity == pCustomer ? m_names["Customer Id"] : pCode);
        // The collation belongs to the key triple, not to the view, so the condition has to be
        // evaluated while the loop stands on that key.
        if (c.pszCollation) Trp(pKey, pk_VERB_TrpCollatesSys, Obj(c.pszCollation, pk_TYPE_System));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszView);
        auto b = Read(std::string("2552 ") + c.pszView + "\n  1111 ?Ascending\n");
        JnADMetaContext context(&m_host);
        ASSERT_TRUE(context.fBeginMetaLoop(b[0]));
        // The keys in index order; the one the view names.
        JnObj* pKeyField = std::string(c.pszView) == "All Branches" ? pCode : m_names["Customer Id"];
        int fFound = 0;
        while (!fFound && context.fNextMetaLoop()) fFound = context.pobjGetLoopItem() == pKeyField;
        ASSERT_TRUE(fFound);
        EXPECT_EQ(context.pkEvalMetaCondition(b[1]) != nullptr, c.fAscending);
    }
}

TEST_F(MetaContextTest, TheCopiedFieldOfAnAttributeIsThatOfItsCopyInOwningAndReferringRelations)
{
    auto b = Read("1105 @Customers\n"
                  "  2514\n"
                  "    1103\n"
                  "      1111 ?Copied\n");
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[0]));
    ASSERT_TRUE(m_pContext->fNextMetaLoop());
    ASSERT_TRUE(m_pContext->fBeginMetaLoop(b[1]));
    std::map<std::string, std::vector<std::string>> copied;
    while (m_pContext->fNextMetaLoop()) {
        // Read before the attribute loop begins, because RelationTarget looks at the innermost
        // loop, which must still be the relation loop.
        const std::string strRelation = RelationTarget();
        // A refused attribute loop leaves the relation loop innermost, so continuing steps on to
        // the next relation.
        if (!m_pContext->fBeginMetaLoop(b[2])) continue;
        // When the attributes run out, the failing step pops their loop, and the outer while steps
        // the relation loop again.
        while (m_pContext->fNextMetaLoop()) {
            JnQryObj* pCopy = m_pContext->pkEvalMetaValue(b[3]);
            copied[strRelation].push_back(pCopy ? pCopy->pszGetName() : "(none)");
        }
    }
    // The vectors have one entry each, so an attribute visited twice would fail as well as a wrong
    // field.
    EXPECT_EQ(copied, (std::map<std::string, std::vector<std::string>>{{"Order", {"Order Number"}},
                                                                       {"Region", {"Region Code"}}}));
}

} // namespace
