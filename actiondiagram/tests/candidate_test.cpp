// Choosing among the readings of a statement line, and the dialog in which the user chooses.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/parse/jnadcandidate.h"
#include "actiondiagram/project/adreport.h"

#include "resources/ids/adcheck.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/rytext.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// A reading: a statement of the kind with a text of its own, whose check gives a set
// answer, reports an error when it fails, and counts how often it ran.
template <class Base> class Reading : public Base {
public:
    // The base needs the constructor that takes these six arguments. The text is copied, so a
    // caller may pass the characters of a temporary string.
    Reading(JnObj* pFunction, const char* pszText, int fValid)
        : Base(1, nullptr, pFunction, nullptr, 0, pFunction), m_strText(pszText), m_fValid(fValid)
    {
    }
    char* pszGetStatementText(char* pszBuffer, int iSize) override
    {
        // fJnSafeCat appends to what the buffer holds, so the buffer has to be an empty string
        // first.
        pszBuffer[0] = 0;
        fJnSafeCat(pszBuffer, m_strText.c_str(), iSize);
        return pszBuffer;
    }
    void Check(JnContainer<JnADBlock>* pSubroutines) override
    {
        ++iChecks;
        // Three states stay apart: -2 when the check never ran, -1 when it got no list, and
        // otherwise the length of the list, which may be 0.
        iSubroutines = pSubroutines ? pSubroutines->iGetLength() : -1;
        this->rfValid() = m_fValid;
        // Each failing check logs its error, whether or not messages are on. Whether a test sees
        // it therefore shows if the check ran quietly.
        if (!m_fValid) fADErrorLog(this->rpobjFunction(), this, kMsgOperationInvalid, m_strText.c_str());
    }

    int iChecks = 0;
    int iSubroutines = -2;

private:
    std::string m_strText;
    int m_fValid;
};

// Stands in for the editor: it hands out the line as typed and remembers which element was marked.
// An iMarked of 0 means that no line was marked. The two pointers are borrowed from the fixture.
class TestEditor : public JnADCandidateEditor {
public:
    RyString GetEntryText() override { return strLine; }
    void MarkEntryLine(int iElement) override { iMarked = iElement; }
    JnObj* pobjGetFunction() override { return pFunction; }
    JnADBlock* pkGetRootBlock() override { return pRoot; }
    Window* pkGetWindow() override { return nullptr; }

    RyString strLine;
    int iMarked = 0;
    JnObj* pFunction = nullptr;
    JnADBlock* pRoot = nullptr;
};

// Bits that can be combined: kSyntax | kSemantic is 3 and sets both errors on one candidate.
enum Flags { kClean = 0, kSyntax = 1, kSemantic = 2 };
} // namespace

class CandidateTest : public ADTest {
protected:
    void SetUp() override
    {
        // Comes first because the callbacks, the function and NewBlock used below belong to the
        // base fixture.
        ADTest::SetUp();
        // Messages are recorded while the error store records them.
        pk_APP->pkErrStore = &m_errors;
        // With messages off this answers false and nothing is recorded, which is how the tests
        // tell a quiet check from a reported one.
        cb().fnRecording = [] { return JnGetMessagesStatus() != 0; };
        m_pUi = std::make_unique<ScriptedUi>();
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        NewBlock(BLK_SUBROUTINE, m_pRoot.get());
        NewBlock(BLK_SUBROUTINE, m_pRoot.get());
        m_editor.pFunction = m_pFunction;
        m_editor.pRoot = m_pRoot.get();
    }
    void TearDown() override
    {
        // The candidates go before the root and the base fixture, since their statements refer to
        // the function.
        m_candidates.FlushData();
        m_pRoot.reset();
        m_pUi.reset();
        cb().fnRecording = nullptr;
        // The application must not keep a pointer to the store, which is a member and ends with
        // the fixture.
        pk_APP->pkErrStore = nullptr;
        ADTest::TearDown();
    }
    // A candidate of the kind with the text, the parser's flags and what its check gives.
    template <class Base = JnADAssignment> Reading<Base>* Add(const char* pszText, int iFlags = kClean, int fValid = 1)
    {
        // The reading is handed to the candidate and the candidate to the list. The pointer
        // returned is only for looking at, and only while the candidate is still in the list.
        auto* pReading = new Reading<Base>(m_pFunction, pszText, fValid);
        auto* pCandidate = new JnADParseCandidate(pReading);
        if (iFlags & kSyntax) pCandidate->SetSyntaxError();
        if (iFlags & kSemantic) pCandidate->SetSemanticError();
        m_candidates.AddToTail(pCandidate);
        return pReading;
    }
    JnADParseCandidate* Resolve(int fAcceptAmbiguous = 0)
    {
        // Cleared on each call, so that a test counts the messages of its last resolve alone.
        cb().messages.clear();
        return pkResolveParseCandidates(&m_candidates, fAcceptAmbiguous, &m_editor);
    }
    static const char* Text(JnADParseCandidate* p)
    {
        // The text stays valid until the next call only. Left copies each one into a string before
        // asking for another.
        static RyString s_str;
        GetCandidateText(p, s_str);
        return s_str;
    }
    std::vector<std::string> Left()
    {
        std::vector<std::string> out;
        for (JnADParseCandidate* p : m_candidates) out.push_back(Text(p));
        return out;
    }

    RyErrStore m_errors;
    std::unique_ptr<ScriptedUi> m_pUi;
    std::unique_ptr<JnADBlock> m_pRoot;
    JnContainer<JnADParseCandidate> m_candidates;
    TestEditor m_editor;
};

TEST_F(CandidateTest, CountingAndDroppingBySelection)
{
    Add("a");
    Add("b", kSyntax);
    Add("c", kSemantic);
    Add("d", kSyntax | kSemantic);
    // The candidate with both errors is in the syntax count and in the semantic count but only
    // once among the failed: 2 + 2 - 1 = 3.
    const std::pair<JnADCandidateSelection, int> counts[] = {
        {AD_CANDIDATES_CLEAN, 1},  {AD_CANDIDATES_FAILED, 3},   {AD_CANDIDATES_ALL, 4},
        {AD_CANDIDATES_SYNTAX, 2}, {AD_CANDIDATES_SEMANTIC, 2},
    };
    for (const auto& [eSelection, iCount] : counts) EXPECT_EQ(iCountCandidates(&m_candidates, eSelection), iCount);
    EXPECT_EQ(m_candidates.PeekTail()->iGetErrorCount(), 2);
    // This takes "b" and also "d", whose semantic error does not save it.
    DropCandidates(&m_candidates, AD_CANDIDATES_SYNTAX);
    EXPECT_EQ(Left(), (std::vector<std::string>{"a", "*Semantic error: ???c"}));
    DropCandidates(&m_candidates, AD_CANDIDATES_ALL);
    EXPECT_EQ(m_candidates.iGetLength(), 0);
    // An empty list and a null list both resolve to nothing, even when an ambiguous line may be
    // accepted.
    EXPECT_EQ(pkResolveParseCandidates(&m_candidates, 1, &m_editor), nullptr);
    EXPECT_EQ(pkResolveParseCandidates(nullptr, 1, &m_editor), nullptr);
}

TEST_F(CandidateTest, TheTextMarksFailedReadingsAndCommentsAndCutsLongLines)
{
    Add("x   =    1");
    Add("x = 2", kSyntax);
    // With both errors set, only the semantic mark is written.
    Add("x = 3", kSyntax | kSemantic);
    Add<JnADComment>("note");
    Add(std::string(5000, 'y').c_str());
    std::vector<std::string> texts = Left();
    EXPECT_EQ(texts[0], "x = 1");
    EXPECT_EQ(texts[1], "*Syntax error: ???x = 2");
    EXPECT_EQ(texts[2], "*Semantic error: ???x = 3");
    EXPECT_EQ(texts[3], "Comment note");
    EXPECT_EQ(texts[4], std::string(2048, 'y'));
}

TEST_F(CandidateTest, ASingleCleanReadingIsCheckedAndChosenTheFailedOnesDroppedUnchecked)
{
    // The failed reading stands first, so taking simply the head of the list would not pass.
    Add("x = 1", kSyntax);
    auto* pClean = Add("x = 2");
    JnADParseCandidate* pChosen = Resolve();
    ASSERT_TRUE(pChosen);
    EXPECT_EQ(pChosen->pkGetStatement(), pClean);
    EXPECT_EQ(pClean->iChecks, 1);
    // The diagram's two subroutines are the check's context.
    EXPECT_EQ(pClean->iSubroutines, 2);
    EXPECT_EQ(m_candidates.iGetLength(), 1);
}

TEST_F(CandidateTest, ReadingsThatFailTheirCheckGoQuietly)
{
    // The parser found no error here. The reading fails only in its check, and its message must
    // not appear because another reading succeeds.
    Add("x = 1", kClean, 0);
    auto* pGood = Add("x = 2");
    EXPECT_EQ(Resolve()->pkGetStatement(), pGood);
    EXPECT_TRUE(cb().messages.empty());
    // The checks run with messages off, so the resolve has to turn them on again before it
    // returns.
    EXPECT_EQ(JnGetMessagesStatus(), 1);
}

TEST_F(CandidateTest, TwoReadingsOfOneTextCountAsOne)
{
    // The texts differ in case only and count as the same. The first of them stays.
    auto* pFirst = Add("X = Y");
    Add("x = y");
    JnADParseCandidate* pChosen = Resolve();
    ASSERT_TRUE(pChosen);
    EXPECT_EQ(pChosen->pkGetStatement(), pFirst);
    EXPECT_EQ(m_candidates.iGetLength(), 1);
}

TEST_F(CandidateTest, TheReadingThatIsTheLineAsTypedIsChosenWithoutTheDialog)
{
    Add("x = y + z");
    auto* pTyped = Add("x = (y + z)");
    Add("x = y+ z");
    // Differs from the second reading in case and trailing blanks, neither of which prevents the
    // match. The brackets do count, which rules out the other two.
    m_editor.strLine = "X = (Y + Z)   ";
    EXPECT_EQ(Resolve()->pkGetStatement(), pTyped);
    EXPECT_EQ(m_pUi->Pending(), 0);
}

TEST_F(CandidateTest, AcceptingAnAmbiguousLinePrefersASequenceAndSaysSo)
{
    // Equals neither reading, so the match with the typed line cannot settle the choice.
    m_editor.strLine = "Loop";
    Add("Loop A");
    auto* pSequence = Add<JnADSequence>("Loop B");
    // Messages are off beforehand, yet the warning must be recorded. The resolve has to turn them
    // on for it and then restore the 0 it found.
    JnDisableMessages();
    JnADParseCandidate* pChosen = Resolve(1);
    ASSERT_TRUE(pChosen);
    EXPECT_EQ(pChosen->pkGetStatement(), pSequence);
    ASSERT_EQ(cb().messages.size(), 1u);
    EXPECT_EQ(cb().messages[0].strText, "W-ACT:Warning:  'Loop' is ambiguous and has been accepted as 'Loop B'");
    EXPECT_EQ(cb().messages[0].pObj, m_pFunction);
    // Message output is as it was.
    EXPECT_EQ(JnGetMessagesStatus(), 0);
    JnEnableMessages();

    // Without a sequence among the readings, the first one is accepted.
    m_candidates.FlushData();
    auto* pFirst = Add("Loop A");
    Add("Loop C");
    EXPECT_EQ(Resolve(1)->pkGetStatement(), pFirst);
}

TEST_F(CandidateTest, TheUserChoosesInTheDialogOrCancels)
{
    Add("x = y");
    auto* pSecond = Add("x = z");
    std::vector<std::string> shown;
    // The script is queued here and runs when the resolve below opens the dialog, so the captured
    // list is filled by the time the resolve returns.
    m_pUi->Dialog(kDlgResolveAmbiguous, [&](RyDialogDriver& d) {
        EXPECT_STREQ(d.Caption(), "Resolve Ambiguous Instruction");
        for (int i = 0; i < d.Count(kCtlResolveReadings); ++i)
            shown.push_back(d.ItemText(kCtlResolveReadings, i).c_str());
        EXPECT_EQ(d.CurrentIndex(kCtlResolveReadings), 0);
        d.Choose(kCtlResolveReadings, 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(Resolve()->pkGetStatement(), pSecond);
    EXPECT_EQ(shown, (std::vector<std::string>{"x = y", "x = z"}));

    // A double click takes the item clicked.
    m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) {
        auto* pList = d.Widget()->findChild<QListWidget*>();
        // Both readings are still offered: the choice made in the first dialog did not drop the
        // other candidate.
        ASSERT_TRUE(pList && pList->count() == 2);
        d.Choose(kCtlResolveReadings, 1);
        // No button is pressed afterwards, so the double click alone has to accept the item and
        // close the dialog.
        emit pList->itemDoubleClicked(pList->item(1));
    });
    EXPECT_EQ(Resolve()->pkGetStatement(), pSecond);

    m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    EXPECT_EQ(Resolve(), nullptr);
    m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) { d.Escape(); });
    EXPECT_EQ(Resolve(), nullptr);
    // Each of the four scripted dialogs was opened.
    EXPECT_EQ(m_pUi->Pending(), 0);
}

TEST_F(CandidateTest, WithoutACleanReadingTheFirstIsKept)
{
    struct Case {
        std::vector<int> flags;
        // The texts left, and whether the first was checked again with the line marked.
        std::vector<std::string> left;
        int fReported;
    };
    const Case cases[] = {
        // Syntax errors go unless every reading has one.
        {{kSyntax, kSemantic, kSyntax}, {"*Semantic error: ???r1"}, 1},
        {{kSyntax, kSyntax | kSemantic, kSyntax},
         {"*Syntax error: ???r0", "*Semantic error: ???r1", "*Syntax error: ???r2"},
         1},
        {{kSyntax, kSyntax}, {"*Syntax error: ???r0", "*Syntax error: ???r1"}, 0},
    };
    for (const Case& c : cases) {
        m_candidates.FlushData();
        // Reset for each case, or the mark of an earlier one would pass for a mark of this one.
        m_editor.iMarked = 0;
        // The check is set to fail for each reading, so running it with messages on produces
        // exactly one message.
        for (size_t i = 0; i < c.flags.size(); ++i) Add(("r" + std::to_string(i)).c_str(), c.flags[i], 0);
        JnADParseCandidate* pChosen = Resolve();
        EXPECT_EQ(Left(), c.left);
        ASSERT_TRUE(pChosen);
        EXPECT_EQ(pChosen, m_candidates.PeekHead());
        // The cast holds because Add was called here without a base and so made readings of an
        // assignment.
        auto* pReading = static_cast<Reading<JnADAssignment>*>(pChosen->pkGetStatement());
        // When syntax errors are all there is, the first reading is kept without a check, a mark
        // or a message. One semantic error among the readings is enough to have the first one
        // checked, as in the second case, where that first one has only a syntax error.
        EXPECT_EQ(pReading->iChecks, c.fReported);
        EXPECT_EQ(m_editor.iMarked, c.fReported ? 6 : 0);
        EXPECT_EQ(cb().messages.size(), c.fReported ? 1u : 0u);
    }
}

TEST_F(CandidateTest, WhenEveryCleanReadingFailsItsCheckTheFirstIsReportedAndKept)
{
    auto* pFirst = Add("x = 1", kClean, 0);
    auto* pSecond = Add("x = 2", kClean, 0);
    JnADParseCandidate* pChosen = Resolve();
    ASSERT_TRUE(pChosen);
    EXPECT_EQ(pChosen->pkGetStatement(), pFirst);
    // Nothing is dropped when no reading passes, unlike a failed reading beside a good one.
    EXPECT_EQ(m_candidates.iGetLength(), 2);
    // Checked quietly once each, then the first again to report its errors.
    EXPECT_EQ(pFirst->iChecks, 2);
    EXPECT_EQ(pSecond->iChecks, 1);
    // Three checks ran and each logged an error, but the two quiet ones left no message.
    ASSERT_EQ(cb().messages.size(), 1u);
    EXPECT_EQ(cb().messages[0].strText, "E-ACT-1137:Operation 'x = 1' is invalid");
    EXPECT_EQ(m_editor.iMarked, 6);
}
