// Edit operations and the undo list: sequences of edits, undos and redos with the text after
// each step, the update records each operation sends, column blocks, refusals that change
// nothing, and the lines an edit re-lexes.
#include "platform/rysrcedit/csourcelex.h"
#include "platform/rysrcedit/csourceop.h"
#include "platform/rysrcedit/tests/srcedit_fixture.h"
#include "platform/ryutil/rydbcs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Action = std::function<void(TestSourceDoc&, CSourceColumnView&)>;

// The helpers return closures that build a new operation each time they run, since an operation is
// handed over to Execute and not used again by the test.
Action Type(int iCol, int iLine, char ch, int fOverwrite = 0)
{
    return [=](TestSourceDoc& d, CSourceColumnView&) { d.Execute(new CChInsertOp({iCol, iLine}, ch, fOverwrite)); };
}
Action Ins(int iCol, int iLine, const char* psz)
{
    // Only the pointer is captured, so the text has to outlive the action. The string literals in
    // the tables do.
    return [=](TestSourceDoc& d, CSourceColumnView&) { d.Execute(new CInsertOp({iCol, iLine}, psz)); };
}
Action Replace(int iCol, int iLine, int iEndCol, int iEndLine, const char* psz)
{
    return [=](TestSourceDoc& d, CSourceColumnView&) {
        auto* p = new CInsertOp({iCol, iLine}, psz);
        // The end has to be set before Execute, which removes the range and inserts the text as
        // one undo step. On "abc|def|ghi", Replace(1, 1, 2, 2, "XY\r\nZ") takes out "ef", the
        // break and "gh", which leaves "dXY|Zi".
        p->SetReplaceEnd(iEndCol, iEndLine);
        d.Execute(p);
    };
}
Action Del(int iCol, int iLine, int iEndCol, int iEndLine)
{
    return [=](TestSourceDoc& d, CSourceColumnView&) { d.Execute(new CDeleteOp({iCol, iLine}, {iEndCol, iEndLine})); };
}
Action ColIns(int iCol, int iLine, const char* psz)
{
    // Column blocks need the view as well, because they line up by display column and not by byte.
    return [=](TestSourceDoc& d, CSourceColumnView& v) { d.Execute(new CColInsertOp(&v, {iCol, iLine}, psz)); };
}
Action ColDel(int iCol, int iLine, int iCol2, int iLine2)
{
    return [=](TestSourceDoc& d, CSourceColumnView& v) {
        // The two positions are opposite corners of the block, given in bytes of their own lines.
        d.Execute(new CColDeleteOp(&v, {iCol, iLine}, {iCol2, iLine2}));
    };
}
Action Move(int iCol, int iLine, const char* psz, int iFromCol, int iFromLine, int iToCol, int iToLine)
{
    return [=](TestSourceDoc& d, CSourceColumnView&) {
        auto* p = new CMoveOp({iCol, iLine}, psz);
        // The move carries its deletion with it, so a single Undo both removes the inserted text
        // and brings back the source. The text passed in has to be the one found in the source
        // range.
        p->SetDeleteOp(new CDeleteOp({iFromCol, iFromLine}, {iToCol, iToLine}));
        d.Execute(p);
    };
}
const Action Undo = [](TestSourceDoc& d, CSourceColumnView&) { d.Undo(); };
const Action Redo = [](TestSourceDoc& d, CSourceColumnView&) { d.Redo(); };

struct Step {
    Action act;
    // The whole text expected after the action, with '|' between the lines.
    const char* pszText;
};

struct Sequence {
    const char* pszName;
    std::vector<std::string> start;
    std::vector<Step> steps;
};

TEST(SrcEditUndoTest, EachStepOfASequenceLeavesItsText)
{
    // In the column case, byte 2 of "a\tb" stands at display column 4 behind the tab. So "22" goes
    // in at byte 4 of "abcdef", and the empty line gets four blanks before "33". Undo also takes
    // back blanks and lines that were only made to reach a position. Undo or Redo with nothing
    // left to do leaves the text alone.
    const Sequence sequences[] = {
        {"typing, a line break, overwrite",
         {"abc", "def"},
         {
             {Type(1, 0, 'X'), "aXbc|def"},
             {Type(2, 0, '\n'), "aX|bc|def"},
             {Undo, "aXbc|def"},
             // Redo splits at the same column again.
             {Redo, "aX|bc|def"},
             {Type(0, 1, 'Y', 1), "aX|Yc|def"},
             {Undo, "aX|bc|def"},
             {Type(2, 1, 'Z', 1), "aX|bcZ|def"},
             {Undo, "aX|bc|def"},
             {Type(0, 0, '\n'), "|aX|bc|def"},
             {Undo, "aX|bc|def"},
             {Undo, "aXbc|def"},
             {Undo, "abc|def"},
             {Undo, "abc|def"},
         }},
        {"insertions beyond the end",
         {"abc", "def"},
         {
             {Ins(1, 4, "far"), "abc|def||| far"},
             {Undo, "abc|def"},
             {Redo, "abc|def||| far"},
             {Undo, "abc|def"},
             {Ins(6, 1, "x"), "abc|def   x"},
             {Undo, "abc|def"},
             {Type(5, 0, 'y'), "abc  y|def"},
             {Undo, "abc|def"},
             {Type(0, 3, 'z'), "abc|def||z"},
             {Undo, "abc|def"},
         }},
        {"deletions, replacements and moves",
         {"abc", "def", "ghi"},
         {
             {Del(1, 0, 1, 1), "aef|ghi"},
             {Undo, "abc|def|ghi"},
             {Del(3, 0, 0, 1), "abcdef|ghi"},
             {Undo, "abc|def|ghi"},
             {Replace(1, 1, 2, 2, "XY\r\nZ"), "abc|dXY|Zi"},
             {Undo, "abc|def|ghi"},
             {Redo, "abc|dXY|Zi"},
             {Undo, "abc|def|ghi"},
             // Drag "bc" to the start of the last line.
             {Move(0, 2, "bc", 1, 0, 3, 0), "a|def|bcghi"},
             {Undo, "abc|def|ghi"},
             {Redo, "a|def|bcghi"},
         }},
        {"column blocks over lines of different lengths",
         {"a\tb", "abcdef", "", "xy"},
         {
             {ColIns(2, 0, "11\r\n22\r\n33\r\n"), "a\t11b|abcd22ef|    33|xy"},
             {Undo, "a\tb|abcdef||xy"},
             {Redo, "a\t11b|abcd22ef|    33|xy"},
             {ColDel(2, 0, 6, 2), "a\tb|abcdef|    |xy"},
             {Undo, "a\t11b|abcd22ef|    33|xy"},
             {Undo, "a\tb|abcdef||xy"},
             // Text after the last break is not part of the block.
             {ColIns(0, 3, "1\r\n2\r\n3"), "a\tb|abcdef||1xy|2"},
             {Undo, "a\tb|abcdef||xy"},
         }},
        {"edits after undo drop the undone ones",
         {""},
         {
             {Type(0, 0, '1'), "1"},
             {Type(1, 0, '2'), "12"},
             {Type(2, 0, '3'), "123"},
             {Type(3, 0, '4'), "1234"},
             {Type(4, 0, '5'), "12345"},
             {Undo, "1234"},
             {Undo, "123"},
             {Type(3, 0, 'x'), "123x"},
             {Redo, "123x"},
             {Undo, "123"},
             {Undo, "12"},
             {Redo, "123"},
             {Redo, "123x"},
             {Redo, "123x"},
         }},
    };
    for (const Sequence& seq : sequences) {
        TestSourceDoc doc(seq.start);
        CSourceDocColumns view(doc);
        int iStep = 0;
        for (const Step& step : seq.steps) {
            step.act(doc, view);
            // Stops at the first mismatch, because each later step builds on the text of this one.
            ASSERT_EQ(doc.Text(), step.pszText) << seq.pszName << ", step " << iStep;
            ++iStep;
        }
    }
}

// 300 bytes are typed as 300 steps. Only the last 256 can be undone, which leaves 300 - 256 = 44
// bytes that no undo can reach.
TEST(SrcEditUndoTest, UndoGoesBackAtMost256Steps)
{
    TestSourceDoc doc;
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(doc.Execute(new CChInsertOp({i, 0}, static_cast<char>('a' + i % 26), 0)));
    EXPECT_EQ(doc.iGetUndoCount(), 256);
    int iUndone = 0;
    while (doc.fCanUndo()) {
        doc.Undo();
        ++iUndone;
    }
    EXPECT_EQ(iUndone, 256);
    EXPECT_EQ(doc.GetLineLength(0), 44);
    // The 257th step from the end fell off: the first 44 bytes stay.
    std::string strExpected;
    for (int i = 0; i < 44; ++i) strExpected += static_cast<char>('a' + i % 26);
    EXPECT_EQ(doc.Text(), strExpected);
    // The first step kept was made on a changed text.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.fCanRedo());
    // With every kept step undone, the command states follow the list: Redo is enabled and Undo is
    // not.
    EXPECT_TRUE(doc.fIsCommandEnabled(kSrcCmdEditRedo));
    EXPECT_FALSE(doc.fIsCommandEnabled(kSrcCmdEditUndo));
    // The command goes the same way as a direct Redo and brings back the 45th byte.
    doc.OnCommand(kSrcCmdEditRedo);
    EXPECT_EQ(doc.GetLineLength(0), 45);
    EXPECT_TRUE(doc.IsModified());
}

// Records the flags of every update the views are sent.
class FlagRecorder : public CSourceDocObserver {
public:
    // Reads the record without a test for null, so it relies on each update carrying one.
    void OnUpdate(void*, int, CSourceUpdate* pUpdate) override { m_flags.push_back(pUpdate->iFlags); }
    std::vector<int> m_flags;
};

struct FlagCase {
    const char* pszName;
    // A factory rather than an operation, since Execute takes the object over and each one is
    // built only when its case runs.
    std::function<CSourceOp*()> make;
    // The flags in the order in which the updates arrive, first for Execute and then for Undo.
    std::vector<int> apply, revert;
};

TEST(SrcEditUndoTest, EachOperationSendsItsUpdateFlags)
{
    // Among the applied flags, a change in the number of lines shows as a value one higher: 75
    // against 74 for insertions, 11 against 10 for deletions. Undoing an insertion sends the pair
    // of a deletion, 128 and then 10 or 11, and undoing a deletion sends the single value of an
    // insertion. A third update follows where blanks or lines made to reach the position are taken
    // back as well.
    const FlagCase cases[] = {
        {"typed byte",
         [] {
             return new CChInsertOp({1, 0}, 'x', 0);
         },
         {74},
         {139}},
        {"typed byte over another",
         [] {
             return new CChInsertOp({1, 0}, 'x', 1);
         },
         {10},
         {11}},
        {"typed line break",
         [] {
             return new CChInsertOp({1, 0}, '\n', 0);
         },
         {75},
         {139}},
        {"insertion",
         [] {
             return new CInsertOp({1, 0}, "x");
         },
         {74},
         {128, 10}},
        {"insertion of lines",
         [] {
             return new CInsertOp({1, 0}, "x\r\ny");
         },
         {75},
         {128, 11}},
        {"insertion below the last line",
         [] {
             return new CInsertOp({0, 5}, "x");
         },
         {75},
         {128, 10, 139}},
        {"insertion beyond the last line's end",
         [] {
             return new CInsertOp({5, 1}, "x");
         },
         {74},
         {128, 10, 138}},
        {"deletion",
         [] {
             return new CDeleteOp({1, 0}, {2, 0});
         },
         {128, 10},
         {74}},
        {"deletion of a break",
         [] {
             return new CDeleteOp({1, 0}, {1, 1});
         },
         {128, 11},
         {75}},
    };
    for (const FlagCase& c : cases) {
        TestSourceDoc doc({"abc", "def"});
        FlagRecorder rec;
        doc.AddView(&rec);
        ASSERT_TRUE(doc.Execute(c.make())) << c.pszName;
        EXPECT_EQ(rec.m_flags, c.apply) << c.pszName;
        // Drops the flags of the first run, so that only those sent by Undo are compared.
        rec.m_flags.clear();
        doc.Undo();
        EXPECT_EQ(rec.m_flags, c.revert) << c.pszName;
        EXPECT_EQ(doc.Text(), "abc|def") << c.pszName;
        // The recorder is declared after the document and is destroyed before it, so it has to be
        // taken off the view list while it still exists.
        doc.RemoveView(&rec);
    }
}

TEST(SrcEditUndoTest, AColumnBlockLandsAtOneDisplayColumn)
{
    TestSourceDoc doc({"\tab", "abcdefgh", "a", "ab\tc"});
    CSourceDocColumns view(doc);
    // Byte 1 of "\tab" is display column 4, and the other lines follow that column: byte 4 of
    // "abcdefgh", three blanks of padding after "a", and byte 3 of "ab\tc".
    ASSERT_TRUE(doc.Execute(new CColInsertOp(&view, {1, 0}, "X\r\nY\r\nZ\r\nW\r\n")));
    const char pieces[] = "XYZW";
    for (int l = 0; l < 4; ++l) {
        std::string_view line = doc.LineView(l);
        size_t iAt = line.find(pieces[l]);
        ASSERT_NE(iAt, std::string_view::npos) << l;
        // The marks lie at bytes 1, 4, 4 and 3 of their lines, yet each maps back to column 4.
        EXPECT_EQ(view.iDisplayColumn(static_cast<int>(iAt), l), 4) << doc.Text();
    }
    EXPECT_EQ(doc.Text(), "\tXab|abcdYefgh|a   Z|ab\tWc");
}

TEST(SrcEditUndoTest, AColumnBlockNeverSplitsADoubleByteCharacter)
{
    int iOld = RySetLeadByteCodePage(932);
    {
        TestSourceDoc doc({"ab", "\x83\x41z", "\x83\x5c\x83\x5c"});
        CSourceDocColumns view(doc);
        // A double-byte character takes two display columns, one for each byte.
        EXPECT_EQ(view.iDisplayColumn(2, 1), 2);
        EXPECT_EQ(view.iDisplayColumn(3, 1), 3);
        ASSERT_TRUE(doc.Execute(new CColInsertOp(&view, {1, 0}, "1\r\n2\r\n3\r\n")));
        EXPECT_EQ(doc.Text(), "a1b|2\x83\x41z|3\x83\x5c\x83\x5c");
        doc.Undo();
        // A corner inside a double-byte character takes the whole character.
        ASSERT_TRUE(doc.Execute(new CColDeleteOp(&view, {0, 1}, {1, 2})));
        EXPECT_EQ(doc.Text(), "ab|z|\x83\x5c");
        doc.Undo();
        EXPECT_EQ(doc.Text(), "ab|\x83\x41z|\x83\x5c\x83\x5c");
    }
    RySetLeadByteCodePage(iOld);
}

TEST(SrcEditUndoTest, ARefusedOperationChangesNothing)
{
    std::string strFull(4096, 'f');
    TestSourceDoc doc({"abc", strFull, "xyz"});
    CSourceDocColumns view(doc);
    // One accepted edit puts a step on the undo list, so a refused operation that added or dropped
    // a step would show in the count. The first line is "1abc" from here on.
    doc.Execute(new CChInsertOp({0, 0}, '1', 0));
    ASSERT_EQ(doc.iGetUndoCount(), 1);
    std::string strBefore = doc.Text();

    std::string strLong(4097, 'r');
    auto* pList = new CSourceOpList();
    pList->Add(new CInsertOp({0, 0}, "ok"));
    pList->Add(new CInsertOp({0, 2}, "ok"));
    // The first two insertions of the list would fit; only this one meets the full line. The list
    // has to be refused as a whole, without leaving either "ok" in the text.
    pList->Add(new CChInsertOp({0, 1}, 'x', 0));
    // Each case exceeds 4096 in its own way: a list with one bad member, a column block whose
    // second row meets the full line, padding up to column 4096, a byte typed into the full line,
    // a replacement of 4097 bytes, and a deletion that joins "1abc" to the full line, 4 + 4096.
    const std::function<CSourceOp*()> refused[] = {
        [&] { return pList; },
        [&] {
            return new CColInsertOp(&view, {0, 0}, "a\r\nb\r\nc\r\n");
        },
        [&] {
            return new CInsertOp({4096, 0}, "x");
        },
        [&] {
            return new CChInsertOp({5, 1}, 'x', 0);
        },
        [&] {
            auto* p = new CInsertOp({1, 0}, strLong.c_str());
            p->SetReplaceEnd(2, 0);
            return p;
        },
        [&] {
            return new CDeleteOp({4, 0}, {0, 1});
        },
    };
    int i = 0;
    for (const auto& make : refused) {
        // Cleared before each case, so the code checked below comes from this operation and not
        // from the one before.
        doc.SetLastError(0);
        EXPECT_EQ(doc.Execute(make()), 0) << i;
        EXPECT_EQ(doc.iGetLastError(), kSrcErrTooLong) << i;
        EXPECT_EQ(doc.Text(), strBefore) << i;
        EXPECT_EQ(doc.iGetUndoCount(), 1) << i;
        ++i;
    }

    doc.SetReadOnly(1);
    // Nothing here is too long, so the refusal comes from the flag alone. Even an empty list is
    // refused.
    const std::function<CSourceOp*()> edits[] = {
        [] {
            return new CChInsertOp({0, 0}, 'x', 0);
        },
        [] {
            return new CInsertOp({0, 0}, "x");
        },
        [] {
            return new CDeleteOp({0, 0}, {1, 0});
        },
        [&] {
            return new CColDeleteOp(&view, {0, 0}, {1, 2});
        },
        [] { return new CSourceOpList(); },
    };
    for (const auto& make : edits) {
        doc.SetLastError(0);
        EXPECT_EQ(doc.Execute(make()), 0);
        EXPECT_EQ(doc.iGetLastError(), kSrcErrReadOnly);
    }
    doc.SetLastError(0);
    // Undo changes the text too, so the flag blocks it in the same way although a step is waiting.
    doc.Undo();
    EXPECT_EQ(doc.iGetLastError(), kSrcErrReadOnly);
    EXPECT_EQ(doc.Text(), strBefore);
}

// Counts the lines the document lexes.
class CountingLex : public CSourceLex {
public:
    CountingLex() { SetComments("/*", "*/", nullptr); }
    void StartLine(CSourceDoc* pDoc, int iLine) override
    {
        // Notes the line and passes the call on, since the base class still has to set up the
        // scan.
        m_lines.push_back(iLine);
        CSourceLex::StartLine(pDoc, iLine);
    }
    std::vector<int> m_lines;
};

class CountingDoc : public TestSourceDoc {
public:
    using TestSourceDoc::TestSourceDoc;
    // Makes the document lex through the counting lexer, so each line it lexes is noted.
    CSourceLex* GetLex() override { return &m_lex; }
    CountingLex m_lex;
};

TEST(SrcEditUndoTest, AnEditRelexesOnlyTheLinesItChanged)
{
    std::vector<std::string> lines(1000, "int x;");
    CountingDoc doc(lines);
    // Drops what was noted while the document was being set up, leaving only the lines of the next
    // edit.
    doc.m_lex.m_lines.clear();
    doc.Execute(new CChInsertOp({0, 500}, 'a', 0));
    EXPECT_EQ(doc.m_lex.m_lines, (std::vector<int>{500}));
    doc.m_lex.m_lines.clear();
    // A comment left open changes the line's end state: the next line is lexed too.
    doc.Execute(new CInsertOp({0, 600}, "/*"));
    // Lexing stops at 601: that line starts afresh and its own end state stays as it was, so 602
    // is not touched.
    EXPECT_EQ(doc.m_lex.m_lines, (std::vector<int>{600, 601}));
    doc.m_lex.m_lines.clear();
    doc.Execute(new CInsertOp({0, 700}, "a\r\nb\r\n"));
    EXPECT_EQ(doc.m_lex.m_lines, (std::vector<int>{700, 701, 702, 703}));
}

} // namespace
