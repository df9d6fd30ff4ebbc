// The writer of action diagram text on trees built by the test: the lines of each kind of
// block, nesting by depth, commented-out blocks, narratives and comments of several lines after
// their tab, and what is left out.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/adfunc/jnadtextio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Trees built by the test with the statement tables read, which give the keywords.
class TextWriterTest : public ADTableTest {
protected:
    void TearDown() override
    {
        m_roots.clear();
        ADTableTest::TearDown();
    }
    JnADBlock* Root(JnObj* pFunction)
    {
        m_roots.emplace_back(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        return m_roots.back().get();
    }
    static JnADBlock* Child(JnADBlock* pParent, int eKind, JnObj* pFunction)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        pParent->AddChild(p);
        return p;
    }
    std::vector<std::unique_ptr<JnADBlock>> m_roots;
};
} // namespace

TEST_F(TextWriterTest, EachBlockWritesItsLineAtItsDepth)
{
    struct Case {
        const char* pszWhat;
        std::function<void(JnADBlock* pRoot)> fnBuild;
        const char* pszText;
    };
    JnObj* pF = m_pFunction;
    const Case cases[] = {
        {"the function block alone", [](JnADBlock*) {}, "\xAA+1 Function\r\n@@\r\n"},
        {"a commented-out sequence with a child",
         [&](JnADBlock* pRoot) {
             JnADBlock* pSeq = Child(pRoot, BLK_SEQUENCE, pF);
             pSeq->SetRem(1);
             Child(pSeq, BLK_CASE, pF);
         },
         "\xAA+1 Function\r\n\t\xAA-2 Seq\r\n\t\t\xAA+3 Case\r\n@@\r\n"},
        {"a narrative of two lines after its tab",
         [&](JnADBlock* pRoot) { Child(pRoot, BLK_SEQUENCE, pF)->SetNarrative("First\r\n;second"); },
         "\xAA+1 Function\r\n\t\xAA+2 Seq\r\n\tFirst\r\n\t;second\r\n@@\r\n"},
        {"a comment of three lines ends with the stamp",
         [&](JnADBlock* pRoot) {
             static_cast<JnADComment*>(Child(pRoot, BLK_COMMENT, pF))->fSetComment("One\r\n~two\r\n@@three");
         },
         "\xAA+1 Function\r\n\t\xAA+2 Comment One\r\n\t~two\r\n\t@@three31.03.95 11:54:32\r\n@@\r\n"},
        {"a comment of one line has no stamp",
         [&](JnADBlock* pRoot) { static_cast<JnADComment*>(Child(pRoot, BLK_COMMENT, pF))->fSetComment("One"); },
         "\xAA+1 Function\r\n\t\xAA+2 Comment One\r\n@@\r\n"},
        {"a deleted block is left out",
         [&](JnADBlock* pRoot) {
             Child(pRoot, BLK_SEQUENCE, pF)->SetDeleted(1);
             Child(pRoot, BLK_CASE, pF);
         },
         "\xAA+1 Function\r\n\t\xAA+2 Case\r\n@@\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnADBlock* pRoot = Root(m_pFunction);
        c.fnBuild(pRoot);
        JnADTextExporter exporter(m_pFunction, 0);
        exporter.WriteBlock(pRoot, 1);
        exporter.WriteEndLine();
        EXPECT_EQ(exporter.rkText(), c.pszText);
    }
}

// The full export's name substitution: the first block that is not a comment.
TEST_F(TextWriterTest, TheListingNamesTheFunctionOnItsRootLine)
{
    JnADBlock* pRoot = Root(m_pFunction);
    Child(pRoot, BLK_SEQUENCE, m_pFunction);
    JnADTextExporter exporter(m_pFunction, 1);
    exporter.SetRootName("Function: Edit Order");
    exporter.WriteBlock(pRoot, 1);
    EXPECT_EQ(exporter.rkText(), "\xAA+1 Function: Edit Order\r\n\t\xAA+2 Seq\r\n");
}
