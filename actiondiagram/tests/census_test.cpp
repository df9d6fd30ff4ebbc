// Every statement form of the census as a block: it renders its example, and with records at
// three levels it is saved, opened and saved again to the same bytes, in a full diagram and
// in the trees an inheriting function adds.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the census builds a form's block from.
struct Form {
    std::string strKeyword;
    int eKind;
    int iId;
    std::string strExample;
};

std::vector<Form> Forms()
{
    std::vector<Form> forms;
    for (const Row& row : CensusRows("Forms")) {
        EXPECT_GE(row.size(), 6u);
        if (row.size() >= 6) forms.push_back({row[0], std::stoi(row[1]), std::stoi(row[2]), row[5]});
    }
    return forms;
}

class CensusTest : public ADTableTest {
protected:
    JnObj* Named(const char* pszName, JnObjType* pType)
    {
        JnObj* pObj = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return pObj ? pObj : NewObj(pszName, pType);
    }
    // A Local variable of the function, from the model.
    RyVariable* LocalVariable(JnObj* pFunction, const char* pszName)
    {
        JnObj* pVariable = pobjRyHasOrCreateVariable(pszName);
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (p->pobjVariable() == pVariable) return p;
        JnTriple* pTriple = NewTrp(pFunction, pk_VERB_FncVariableVar, pVariable);
        EXPECT_TRUE(pTriple && NewTrp(pTriple, pk_VERB_TrpAsSys, Named("Local", pk_TYPE_System)));
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (p->pobjVariable() == pVariable) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    JnADToken* AddToken(JnADBlock* pBlock, int iKind, JnObj* pObject)
    {
        auto* pToken = new JnADToken;
        pToken->SetTo(iKind, pObject, nullptr);
        pToken->SetOwner(pBlock->rpobjFunction(), pBlock, nullptr);
        pBlock->pkGetTokens()->AddToTail(pToken);
        return pToken;
    }
    // The kind of the statement table's token of that text ("=", "==", "AND" ...); 0 for none.
    static int iTokenKind(const std::string& strWord)
    {
        for (JnADTabToken* p : myTABLE->rkGetTokens())
            for (const RyString& str : p->rkGetValues())
                if (strWord == str.c_str()) return p->iGetNumber();
        return 0;
    }

    // The block of the form in the function's diagram, below a holder under the parent (a
    // case for the when and otherwise branches, else a sequence), holding what the example
    // names after the keyword; the text it is expected to write for it. The function block
    // of the form has no function, so that its line is the keyword alone. Without a parent
    // the caller owns the holder.
    JnADBlock* pkBuildForm(const Form& form, JnObj* pFunction, JnADBlock* pParent, std::string& strExpected)
    {
        std::string strRest = form.strExample.substr(form.strKeyword.size());
        if (!strRest.empty() && strRest[0] == ' ') strRest.erase(0, 1);
        EXPECT_EQ(form.strExample.compare(0, form.strKeyword.size(), form.strKeyword), 0);
        auto fnNew = [&](int eKind, JnADBlock* pUnder, JnObj* pOf) {
            JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pUnder, pOf, nullptr, 0, pFunction);
            if (pUnder) pUnder->AddChild(p);
            return p;
        };
        JnADBlock* pHolder = fnNew(form.iId == 1006 || form.iId == 1008 ? BLK_CASE : BLK_SEQUENCE, pParent, pFunction);
        JnADBlock* pBlock = fnNew(form.eKind, pHolder, form.eKind == BLK_FUNCTION ? nullptr : pFunction);
        strExpected = form.strExample;
        switch (form.eKind) {
        case BLK_ASSIGNMENT:
        case BLK_WHILE:
        case BLK_CONDITION: {
            // A field alone is a reference as the user types it, in angle brackets; a field of a
            // variable and a number are written as they are.
            std::string strSpaced;
            for (char c : strRest) strSpaced += c == '(' ? "( " : c == ')' ? " )" : std::string(1, c);
            std::stringstream words(strSpaced);
            std::string strWord, strText;
            while (words >> strWord) {
                const size_t iOpen = strWord.find('<');
                if (int iKind = iTokenKind(strWord)) {
                    AddToken(pBlock, iKind, nullptr);
                } else if (iOpen != std::string::npos) {
                    RyVariable* pVariable = LocalVariable(pFunction, strWord.substr(0, iOpen).c_str());
                    const std::string strField = strWord.substr(iOpen + 1, strWord.size() - iOpen - 2);
                    JnADToken* pToken = AddToken(pBlock, AD_OPERAND, Named(strField.c_str(), pk_TYPE_Field));
                    if (pVariable) pToken->SetVariable(&pVariable->rKey());
                } else if (std::isdigit(static_cast<unsigned char>(strWord[0]))) {
                    AddToken(pBlock, AD_OPERAND, Named(strWord.c_str(), pk_TYPE_Number));
                } else {
                    AddToken(pBlock, AD_OPERAND, Named(strWord.c_str(), pk_TYPE_Field));
                    strWord = "<" + strWord + ">";
                }
                strText += (strText.empty() || strText.back() == '(' || strWord == ")" ? "" : " ") + strWord;
            }
            strExpected = form.strKeyword + (strText.empty() ? "" : " " + strText);
            break;
        }
        case BLK_SEQUENCE: pBlock->SetNarrative(strRest.c_str()); break;
        case BLK_COMMENT: static_cast<JnADComment*>(pBlock)->fSetComment(strRest.c_str()); break;
        case BLK_FUNCTIONCALL: {
            JnObj* pCalled = Named(strRest.c_str(), pk_TYPE_Function);
            static_cast<JnADFunctionCall*>(pBlock)->SetBaseCalled(pCalled);
            static_cast<JnADFunctionCall*>(pBlock)->SetCalled(pCalled);
            break;
        }
        case BLK_EXITPOINT:
        case BLK_SUBROUTINE:
        case BLK_PREPOINT:
        case BLK_POSTPOINT: static_cast<JnADExitPoint*>(pBlock)->rstrName() = strRest; break;
        case BLK_INSTRUCTION: {
            JnADOperation* pOperation = pBlock->pkGetOperation(1, 0);
            pOperation->SetCode(form.iId);
            std::string strParameters = strRest;
            while (!strParameters.empty()) {
                const size_t iComma = strParameters.find(", ");
                const std::string strParameter = strParameters.substr(0, iComma);
                strParameters.erase(0, iComma == std::string::npos ? iComma : iComma + 2);
                auto* pParameter = new JnADParameter;
                if (strParameter == "For update")
                    pParameter->SetPreference(17);
                else
                    pParameter->SetBlockReference(strParameter.c_str(), nullptr, 0);
                pOperation->AddParameter(pParameter);
            }
            break;
        }
        default: break;
        }
        return pBlock;
    }
};

TEST_F(CensusTest, EveryFormRendersItsExample)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.strExample);
        std::string strExpected;
        JnADBlock* pBlock = pkBuildForm(form, m_pFunction, nullptr, strExpected);
        const std::unique_ptr<JnADBlock> pHolder(pBlock->rpkParent());
        // The one-line text, and the opening line with its narrative: the line of a comment is
        // the comment alone, the one-line texts of a sequence and the function block leave out
        // what follows the keyword.
        JnADTextItem line(nullptr, pBlock, 1, 0);
        pBlock->FormatLine(&line);
        line.AddPart(pBlock->pkMakePart(AD_STYLE_NARRATIVE, pBlock->pszGetNarrative()));
        char sz[1024];
        if (form.eKind != BLK_SEQUENCE && form.eKind != BLK_FUNCTION) {
            EXPECT_EQ(std::string(pBlock->pszGetStatementText(sz, sizeof sz)), strExpected);
        }
        if (form.eKind != BLK_COMMENT) {
            EXPECT_EQ(std::string(line.GetFlatText(sz, sizeof sz, 0)), strExpected + " ");
        }
    }
}

class CensusStoreTest : public CensusTest {
protected:
    void SetUp() override
    {
        CensusTest::SetUp();
        m_pUi = std::make_unique<ScriptedUi>();
    }
    void TearDown() override
    {
        m_pUi.reset();
        CensusTest::TearDown();
    }
    static std::string Data(JnObj* pFunction)
    {
        JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
        JnFileDesc file;
        if (!pProp || pProp->iGetLength() == 0 || !pProp->fOpen(file, IO_READ)) return "";
        std::string s(static_cast<size_t>(pProp->iGetLength()), '\0');
        return file.fRead(s.data(), static_cast<int>(s.size())) ? s : "<short>";
    }
    static int Save(JnObj* pFunction, JnADBlock* pRoot)
    {
        JnADSaveRequest request;
        return request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store();
    }
    // Two more records of the block, a copy at the lower and one at the higher level, each with
    // its narrative: records at the three levels of the version.
    void AtThreeLevels(JnADBlock* pBlock)
    {
        for (int n : {1, 3}) {
            JnADGenBlockData* pRecord = pBlock->pkNewGenData(pBlock->pkGetCurrentRecord());
            pRecord->rsurLevel() = Sur(kOwn, n);
            pRecord->rstrNarrative() = "level " + std::to_string(n);
        }
        pBlock->SelectCurrentRecord();
    }
    // The position and neighbourhood of the first difference; empty when equal.
    static std::string Difference(const std::string& strA, const std::string& strB)
    {
        if (strA == strB) return "";
        size_t i = 0;
        while (i < strA.size() && i < strB.size() && strA[i] == strB[i]) ++i;
        return "at " + std::to_string(i) + " of " + std::to_string(strA.size()) + "/" + std::to_string(strB.size()) +
               ": " + Hex(strA.substr(i, 16)) + " | " + Hex(strB.substr(i, 16));
    }

    static int fIsCollectionPoint(int eKind) { return eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }
    // The root's first child of the kind.
    static JnADBlock* pkPointOf(JnADBlock* pRoot, int eKind)
    {
        for (JnADBlock* p : pRoot->rkGetChildren())
            if (p->eGetKind() == eKind) return p;
        return nullptr;
    }

    std::unique_ptr<ScriptedUi> m_pUi;
};

TEST_F(CensusStoreTest, EveryFormAtThreeLevelsSavesOpensAndSavesToTheSameBytesInAFullDiagram)
{
    int iForm = 0;
    for (const Form& form : Forms()) {
        // Pre and post points are always inherited: they are written only as the roots of the
        // trees an heir adds.
        if (fIsCollectionPoint(form.eKind)) continue;
        SCOPED_TRACE(form.strExample);
        JnObj* pFunction = NewObj(("Form " + std::to_string(++iForm)).c_str(), pk_TYPE_Function);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        std::string strExpected;
        if (form.eKind == BLK_FUNCTION)
            AtThreeLevels(pRoot.get());
        else
            AtThreeLevels(pkBuildForm(form, pFunction, pRoot.get(), strExpected));
        ASSERT_TRUE(Save(pFunction, pRoot.get()));
        const std::string strFirst = Data(pFunction);

        JnADStoreContext context(nullptr, pFunction, pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM), nullptr, 0);
        std::unique_ptr<JnADBlock> pRead(context.ReadFullDiagram());
        ASSERT_TRUE(pRead);
        EXPECT_FALSE(context.fIsCorrupted());
        JnADBlock* pHolder = pRead->rkGetChildren().PeekHead();
        JnADBlock* pForm = form.eKind == BLK_FUNCTION ? pRead.get()
                           : pHolder                  ? pHolder->rkGetChildren().PeekHead()
                                                      : nullptr;
        ASSERT_TRUE(pForm);
        EXPECT_EQ(pForm->eGetKind(), form.eKind);
        EXPECT_EQ(pForm->pkGetGenDataList()->iCount(), 3);
        ASSERT_TRUE(Save(pFunction, pRead.get()));
        EXPECT_EQ(Difference(strFirst, Data(pFunction)), "");
    }
}

TEST_F(CensusStoreTest, EveryFormAtThreeLevelsInAnHeirsTreeSavesOpensAndSavesToTheSameBytes)
{
    std::unique_ptr<JnADBlock> pBase(
        JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    auto* pPoint = static_cast<JnADExitPoint*>(
        JnADBlock::pkNewBlock(BLK_EXITPOINT, 1, pBase.get(), m_pFunction, nullptr, 0, m_pFunction));
    pBase->AddChild(pPoint);
    pPoint->rstrName() = "Validate";
    pPoint->rpobjOriginFunction() = m_pFunction;
    ASSERT_TRUE(Save(m_pFunction, pBase.get()));
    int iForm = 0;
    for (const Form& form : Forms()) {
        // The function block is the inherited root, which an heir does not write.
        if (form.eKind == BLK_FUNCTION) continue;
        SCOPED_TRACE(form.strExample);
        JnObj* pHeir = NewObj(("Heir " + std::to_string(++iForm)).c_str(), pk_TYPE_Function);
        ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FncIsFnc, m_pFunction));
        std::string strFirst;
        {
            JnADMemStr diagram;
            diagram.Init(pHeir, nullptr, nullptr, nullptr);
            diagram.BuildStructure(1);
            ASSERT_TRUE(diagram.pkGetRootBlock());
            JnADBlock* pEditPoint = nullptr;
            for (JnADBlock* p : diagram.pkGetRootBlock()->rkGetChildren())
                if (p->eGetKind() == BLK_EXITPOINT) pEditPoint = p;
            ASSERT_TRUE(pEditPoint);
            // The pre and post points that the edit point comes between are the inherited roots
            // of the trees an heir adds to them: they carry the heir's statement at three levels.
            JnADBlock* pLeveled = nullptr;
            if (fIsCollectionPoint(form.eKind)) {
                JnADBlock* pPoint = pkPointOf(diagram.pkGetRootBlock(), form.eKind);
                ASSERT_TRUE(pPoint);
                pLeveled = JnADBlock::pkNewBlock(BLK_COMMENT, 1, pPoint, pHeir, nullptr, 0, pHeir);
                pPoint->AddChild(pLeveled);
            } else {
                std::string strExpected;
                pLeveled = pkBuildForm(form, pHeir, pEditPoint, strExpected);
            }
            AtThreeLevels(pLeveled);
            ASSERT_TRUE(Save(pHeir, diagram.pkGetRootBlock()));
            strFirst = Data(pHeir);
        }
        JnADMemStr again;
        again.Init(pHeir, nullptr, nullptr, nullptr);
        again.BuildStructure(1);
        ASSERT_TRUE(again.pkGetRootBlock());
        JnADBlock* pPoint =
            pkPointOf(again.pkGetRootBlock(), fIsCollectionPoint(form.eKind) ? form.eKind : BLK_EXITPOINT);
        JnADBlock* pLeveled = pPoint ? pPoint->rkGetChildren().PeekHead() : nullptr;
        if (pLeveled && !fIsCollectionPoint(form.eKind)) pLeveled = pLeveled->rkGetChildren().PeekHead();
        ASSERT_TRUE(pLeveled) << "the heir's statement is back in its point";
        EXPECT_EQ(pLeveled->eGetKind(), fIsCollectionPoint(form.eKind) ? BLK_COMMENT : form.eKind);
        EXPECT_FALSE(pLeveled->fIsInherited());
        EXPECT_EQ(pLeveled->pkGetGenDataList()->iCount(), 3);
        ASSERT_TRUE(Save(pHeir, again.pkGetRootBlock()));
        EXPECT_EQ(Difference(strFirst, Data(pHeir)), "");
    }
}

TEST_F(CensusStoreTest, AnHeirsCollectionPointSavedAgainLaterWritesTheSameBytes)
{
    std::unique_ptr<JnADBlock> pBase(
        JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    auto* pPoint = static_cast<JnADExitPoint*>(
        JnADBlock::pkNewBlock(BLK_EXITPOINT, 1, pBase.get(), m_pFunction, nullptr, 0, m_pFunction));
    pBase->AddChild(pPoint);
    pPoint->rstrName() = "Validate";
    pPoint->rpobjOriginFunction() = m_pFunction;
    ASSERT_TRUE(Save(m_pFunction, pBase.get()));
    JnObj* pHeir = NewObj("Heir", pk_TYPE_Function);
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FncIsFnc, m_pFunction));
    std::string strFirst;
    {
        JnADMemStr diagram;
        diagram.Init(pHeir, nullptr, nullptr, nullptr);
        diagram.BuildStructure(1);
        ASSERT_TRUE(diagram.pkGetRootBlock());
        JnADBlock* pPre = pkPointOf(diagram.pkGetRootBlock(), BLK_PREPOINT);
        ASSERT_TRUE(pPre);
        pPre->AddChild(JnADBlock::pkNewBlock(BLK_COMMENT, 1, pPre, pHeir, nullptr, 0, pHeir));
        ASSERT_TRUE(Save(pHeir, diagram.pkGetRootBlock()));
        strFirst = Data(pHeir);
    }
    // The points an heir's tree is read into are made afresh each time it opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    JnADMemStr again;
    again.Init(pHeir, nullptr, nullptr, nullptr);
    again.BuildStructure(1);
    ASSERT_TRUE(again.pkGetRootBlock());
    ASSERT_TRUE(Save(pHeir, again.pkGetRootBlock()));
    EXPECT_EQ(Difference(strFirst, Data(pHeir)), "");
}

} // namespace
