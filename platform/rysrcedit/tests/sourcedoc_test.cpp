// The source document's line store: ranges copied and deleted, text and bytes inserted, the
// length checks, and plain text files loaded and saved byte for byte.
#include "platform/rysrcedit/csourceop.h"
#include "platform/rysrcedit/tests/srcedit_fixture.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Positions are written {column, line}, both counted from 0, and pszAfterDelete joins the lines
// with '|'. In "abc", "defg", "hi" the range {1, 0} to {2, 1} copies "bc\r\nde" and leaves "a"
// joined to "fg", hence "afg|hi".
struct RangeCase {
    CSourcePos first, last;
    const char* pszCopied;
    const char* pszAfterDelete;
};

TEST(SrcEditDocTest, RangesCopyAndDeleteTheSameText)
{
    const RangeCase cases[] = {
        {{1, 0}, {2, 0}, "b", "ac|defg|hi"},
        // Past the end of its last line, a range takes that line's break along.
        {{1, 0}, {4, 0}, "bc\r\n", "adefg|hi"},
        {{3, 0}, {3, 0}, "", "abc|defg|hi"},
        {{1, 0}, {2, 1}, "bc\r\nde", "afg|hi"},
        {{0, 0}, {0, 2}, "abc\r\ndefg\r\n", "hi"},
        // The last line has no break to take, however far the range runs.
        {{1, 2}, {9, 2}, "i", "abc|defg|h"},
        {{2, 1}, {9, 7}, "fg\r\nhi", "abc|de"},
        // A start beyond its line's end copies from the end.
        {{7, 0}, {1, 1}, "\r\nd", "abcefg|hi"},
    };
    for (const RangeCase& c : cases) {
        TestSourceDoc doc({"abc", "defg", "hi"});
        std::string strCopied;
        // The copy comes first because DeleteText changes the document. Each case also starts from
        // a new document, so no deletion carries over into the next.
        doc.GetText(c.first, c.last, strCopied);
        EXPECT_EQ(strCopied, c.pszCopied) << c.pszCopied;
        doc.DeleteText(c.first, c.last);
        EXPECT_EQ(doc.Text(), c.pszAfterDelete) << c.pszCopied;
    }
}

// The last argument picks the mode: 0 writes the size needed to iSize, 1 copies into the buffer
// and reads iSize as its capacity. The size includes the terminator.
TEST(SrcEditDocTest, TheBufferFormOfGetTextMeasuresAndRefusesASmallBuffer)
{
    TestSourceDoc doc({"abc", "defg"});
    int iSize = 0;
    ASSERT_EQ(doc.GetText({1, 0}, {2, 1}, nullptr, &iSize, 0), 1);
    EXPECT_EQ(iSize, 7); // "bc\r\nde" and its terminator
    char buf[8] = "xxxxxxx";
    // Six bytes would hold the text but not its terminator. The call is refused before the first
    // byte is written, so the 'x' stays.
    iSize = 6;
    EXPECT_EQ(doc.GetText({1, 0}, {2, 1}, buf, &iSize, 1), 0);
    EXPECT_EQ(buf[0], 'x');
    iSize = 7;
    ASSERT_EQ(doc.GetText({1, 0}, {2, 1}, buf, &iSize, 1), 1);
    EXPECT_STREQ(buf, "bc\r\nde");
    // An empty range still needs one byte for its terminator, so capacity 0 is refused and
    // measuring gives 1.
    iSize = 0;
    EXPECT_EQ(doc.GetText({1, 0}, {1, 0}, buf, &iSize, 1), 0);
    EXPECT_EQ(doc.GetText({1, 0}, {1, 0}, nullptr, &iSize, 0), 1);
    EXPECT_EQ(iSize, 1);
}

TEST(SrcEditDocTest, InsertedTextBreaksAtEachKindOfLineBreak)
{
    TestSourceDoc doc({"XY"});
    // "\r\n" counts as one break, and so do a lone "\r" and a lone "\n": three breaks, four lines.
    // The tail "Y" moves behind the last piece, and the returned position lies between "d" and
    // that tail.
    CSourcePos end = doc.InsertText(1, 0, "a\r\nb\rc\nd");
    EXPECT_EQ(doc.Text(), "Xa|b|c|dY");
    EXPECT_EQ(end, (CSourcePos{1, 3}));
    // Beyond the end of the line it pads with blanks; beyond the last line it makes lines.
    end = doc.InsertText(5, 0, "z");
    // "Xa" ends at column 2, so three blanks fill the gap up to column 5 and the returned end is
    // column 6.
    EXPECT_EQ(doc.Text(), "Xa   z|b|c|dY");
    EXPECT_EQ(end, (CSourcePos{6, 0}));
    doc.InsertText(0, 6, "w");
    EXPECT_EQ(doc.Text(), "Xa   z|b|c|dY|||w");
}

struct CharCase {
    const char* pszLine;
    int iCol;
    char ch;
    int fOverwrite;
    const char* pszAfter;
    // What InsertChar returns: the byte under the column when overwriting, and 0 when inserting or
    // when overwriting at the line's end, where nothing is replaced. An overwriting '\n' at column
    // 1 of "abc" returns 'b' but leaves the text as it was.
    char chReplaced;
};

TEST(SrcEditDocTest, InsertCharPutsOneByteOrALineBreak)
{
    const CharCase cases[] = {
        {"abc", 1, 'x', 0, "axbc|next", 0},    {"abc", 1, 'x', 1, "axc|next", 'b'},
        {"abc", 6, 'x', 0, "abc   x|next", 0}, {"abc", 3, 'x', 1, "abcx|next", 0},
        {"abc", 0, '\n', 0, "|abc|next", 0},   {"abc", 2, '\n', 0, "ab|c|next", 0},
        {"abc", 3, '\n', 0, "abc||next", 0},   {"abc", 1, '\n', 1, "abc|next", 'b'},
    };
    for (const CharCase& c : cases) {
        TestSourceDoc doc({c.pszLine, "next"});
        EXPECT_EQ(doc.InsertChar(c.iCol, 0, c.ch, c.fOverwrite), c.chReplaced) << c.pszAfter;
        EXPECT_EQ(doc.Text(), c.pszAfter);
    }
}

TEST(SrcEditDocTest, TheChecksRefuseWhatWouldPassTheMaximumLineLength)
{
    std::string strFull(4096, 'f');
    TestSourceDoc doc({strFull, "abc", std::string(4000, 'g')});
    EXPECT_FALSE(doc.CanInsertChar(5, 0, 0));
    EXPECT_TRUE(doc.CanInsertChar(5, 0, 1));
    // The blanks that pad a short line count as well: column 4095 of "abc" gives 4095 bytes plus
    // the new one, exactly 4096, while column 4096 would give 4097.
    EXPECT_TRUE(doc.CanInsertChar(4095, 1, 0));
    EXPECT_FALSE(doc.CanInsertChar(4096, 1, 0));
    EXPECT_TRUE(doc.CanInsertText(3, 1, std::string(4093, 'h')));
    EXPECT_FALSE(doc.CanInsertText(3, 1, std::string(4094, 'h')));
    EXPECT_FALSE(doc.CanInsertText(4096, 1, "h"));
    // The head with the first piece, and the last piece with the tail, are measured apart.
    EXPECT_TRUE(doc.CanInsertText(1, 1, std::string(4095, 'h') + "\r\n" + std::string(4094, 'h')));
    // The head "a" and 4095 bytes just fit, but the last piece of 4095 bytes meets the tail "bc"
    // and comes to 4097. One byte less, as in the check before, makes 4096.
    EXPECT_FALSE(doc.CanInsertText(1, 1, std::string(4095, 'h') + "\r\n" + std::string(4095, 'h')));
    // A piece between two breaks becomes a line of its own, so it is measured without head or
    // tail.
    EXPECT_FALSE(doc.CanInsertText(1, 1, "a\n" + std::string(4097, 'h') + "\nb"));
    // Joining "abc" and the 4000 bytes is fine; joining the full line with "abc" is not.
    EXPECT_TRUE(doc.CanDelete({3, 1}, {0, 2}));
    EXPECT_FALSE(doc.CanDelete({4096, 0}, {0, 1}));
    // A deletion is measured by what it joins: 4094 bytes before it and "bc" after it make 4096.
    // Starting one column later makes 4097.
    EXPECT_TRUE(doc.CanDelete({4094, 0}, {1, 1}));
    EXPECT_FALSE(doc.CanDelete({4095, 0}, {1, 1}));
}

// Files the store must save back unchanged.
struct RoundTrip {
    const char* pszName;
    // A std::string rather than a pointer, because one case holds a nul byte and needs its
    // explicit length.
    std::string strBytes;
    // A break at the end of the file opens one more, empty line: "int a;\nint b;\n" counts 3, and
    // an empty file still counts 1.
    int iLines;
};

TEST(SrcEditDocTest, AFileThatLoadsSavesBackUnchanged)
{
    const RoundTrip cases[] = {
        {"lf lines ending with a break", "int a;\nint b;\n", 3},
        {"lf lines without a last break", "int a;\nint b;", 2},
        {"cr lf lines", "int a;\r\nint b;\r\n", 3},
        {"cr lf without a last break", "a\r\n\r\nb", 3},
        {"a line of the maximum length and its break", std::string(4096, 'x') + "\ny", 2},
        {"the maximum length at the end", "y\n" + std::string(4096, 'x'), 2},
        {"Windows-1252 text", "caf\xe9 \x80\x9f\xff;\n\xa0\n", 3},
        {"an empty file", "", 1},
        {"one break", "\n", 2},
        {"a lone cr inside a lf line", "a\rb\nc\n", 3},
        {"a nul byte inside a line", std::string("ab\0c\nd", 6), 2},
    };
    TempDir dir;
    for (const RoundTrip& c : cases) {
        std::string strIn = dir.File("in.txt"), strOut = dir.File("out.txt");
        WriteFileBytes(strIn, c.strBytes);
        TestSourceDoc doc;
        ASSERT_EQ(doc.LoadFile(strIn.c_str()), 1) << c.pszName;
        EXPECT_EQ(doc.iGetLastError(), 0) << c.pszName;
        // Loading differs from InsertText for a lone "\r": in "a\rb\nc\n" it stays inside the
        // first line, which gives 3 lines and not 4.
        EXPECT_EQ(doc.GetNumLines(), c.iLines) << c.pszName;
        EXPECT_FALSE(doc.IsModified()) << c.pszName;
        EXPECT_FALSE(doc.fIsReadOnly()) << c.pszName;
        ASSERT_EQ(doc.SaveFile(strOut.c_str()), 1) << c.pszName;
        EXPECT_EQ(ReadFileBytes(strOut), c.strBytes) << c.pszName;
    }
}

TEST(SrcEditDocTest, ALongLineIsSplitAtTheMaximumWithCode4)
{
    TempDir dir;
    std::string strPath = dir.File("long.txt");
    WriteFileBytes(strPath, "a\n" + std::string(10000, 'L') + "\nz\n");
    TestSourceDoc doc;
    // The 0 does not mean that nothing was loaded. The caller has to look at iGetLastError to tell
    // a split file from a refused one.
    EXPECT_EQ(doc.LoadFile(strPath.c_str()), 0);
    EXPECT_EQ(doc.iGetLastError(), kSrcErrLongSplit);
    // The 10000 bytes become 4096 + 4096 + 1808. With "a", "z" and the empty line after the last
    // break that makes 6 lines.
    ASSERT_EQ(doc.GetNumLines(), 6);
    EXPECT_EQ(doc.GetLineLength(1), 4096);
    EXPECT_EQ(doc.GetLineLength(2), 4096);
    EXPECT_EQ(doc.GetLineLength(3), 1808);
    EXPECT_EQ(std::string(doc.LineView(4)), "z");
    // The open of the document takes the path on code 4.
    TestSourceDoc opened;
    EXPECT_EQ(opened.OnOpenDocument(strPath.c_str()), 1);
    EXPECT_STREQ(opened.pszGetPathName(), strPath.c_str());

    TestSourceDoc refusing;
    // With this flag at 0 a long line refuses the whole file. The document is left with one empty
    // line, and OnOpenDocument fails without taking the path.
    refusing.m_fAcceptLong = 0;
    EXPECT_EQ(refusing.LoadFile(strPath.c_str()), 0);
    EXPECT_EQ(refusing.iGetLastError(), kSrcErrLongRefused);
    EXPECT_EQ(refusing.Text(), "");
    EXPECT_EQ(refusing.GetNumLines(), 1);
    EXPECT_EQ(refusing.OnOpenDocument(strPath.c_str()), 0);
    EXPECT_STREQ(refusing.pszGetPathName(), "");
}

TEST(SrcEditDocTest, ANulAtTheStartOfALineIsAFileError)
{
    TempDir dir;
    std::string strPath = dir.File("nul.txt");
    // The explicit length 8 is needed, as a plain literal would end at the nul. A nul further
    // inside a line is accepted, as the round trip above shows.
    WriteFileBytes(strPath, std::string("ok\n\0bad\n", 8));
    TestSourceDoc doc({"old"});
    try {
        doc.LoadFile(strPath.c_str());
        ADD_FAILURE() << "no exception";
    } catch (const CSourceException& e) {
        EXPECT_STREQ(e.pszGetMessage(), "File error.");
        EXPECT_EQ(e.iGetCode(), 2);
    }
    // Nothing of the file is left half loaded.
    EXPECT_EQ(doc.Text(), "");
    // OnOpenDocument lets no exception out: it returns 0 and the message turns up in m_strShown.
    EXPECT_EQ(doc.OnOpenDocument(strPath.c_str()), 0);
    EXPECT_EQ(doc.m_strShown, "File error.");
}

TEST(SrcEditDocTest, AFileThatCannotBeOpenedGivesCode1)
{
    TempDir dir;
    TestSourceDoc doc({"kept"});
    // A file that cannot be opened leaves the old text in place, unlike a file error found while
    // reading, which empties the document.
    EXPECT_EQ(doc.LoadFile(dir.File("missing.txt").c_str()), 0);
    EXPECT_EQ(doc.iGetLastError(), kSrcErrOpen);
    EXPECT_EQ(doc.Text(), "kept");
    // The path of a directory fails with the same code as a missing file.
    EXPECT_EQ(doc.LoadFile(dir.path().c_str()), 0);
    EXPECT_EQ(doc.iGetLastError(), kSrcErrOpen);
    EXPECT_EQ(doc.SaveFile(dir.File("no/such/folder.txt").c_str()), 0);
}

TEST(SrcEditDocTest, AFileOpenedReadOnlySetsTheReadOnlyFlag)
{
    if (geteuid() == 0) GTEST_SKIP() << "root opens any file for writing";
    TempDir dir;
    std::string strPath = dir.File("ro.txt");
    WriteFileBytes(strPath, "a\n");
    // Mode 0444 lets the file be read but not opened for writing by an ordinary user. The load
    // still succeeds and only sets the flag.
    chmod(strPath.c_str(), 0444);
    TestSourceDoc doc;
    EXPECT_EQ(doc.LoadFile(strPath.c_str()), 1);
    EXPECT_TRUE(doc.fIsReadOnly());
    // Clearing the document's flag leaves the file's own mode as the reason for the failed save,
    // and the file keeps its bytes.
    doc.SetReadOnly(0);
    doc.InsertText(0, 0, "changed ");
    EXPECT_EQ(doc.SaveFile(strPath.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(strPath), "a\n");
}

TEST(SrcEditDocTest, BadFilesAreHandledWithoutACrash)
{
    TempDir dir;
    // Every byte value, many times over, in a scrambled order.
    std::string strBinary;
    // The fixed seed gives the same bytes on each run, and unsigned arithmetic wraps by
    // definition.
    uint32_t u = 12345;
    for (int i = 0; i < 65536; ++i) {
        u = u * 1103515245u + 12345u;
        // The byte is taken from bits 16 to 23, since the lowest bits of such a generator repeat
        // after very few steps.
        strBinary += static_cast<char>(u >> 16);
    }
    std::string strPath = dir.File("binary.bin");
    WriteFileBytes(strPath, strBinary);
    TestSourceDoc doc;
    // Either outcome is accepted, but nothing in between: the file opens and saves back byte for
    // byte, or it is refused with the message and one empty line is left.
    if (doc.OnOpenDocument(strPath.c_str())) {
        ASSERT_EQ(doc.SaveFile(dir.File("back.bin").c_str()), 1);
        EXPECT_EQ(ReadFileBytes(dir.File("back.bin")), strBinary);
    } else {
        EXPECT_EQ(doc.m_strShown, "File error.");
        EXPECT_EQ(doc.GetNumLines(), 1);
    }

    // A single line of 50 MB.
    std::string strHuge(50u << 20, 'h');
    strPath = dir.File("huge.txt");
    WriteFileBytes(strPath, strHuge);
    EXPECT_EQ(doc.LoadFile(strPath.c_str()), 0);
    EXPECT_EQ(doc.iGetLastError(), kSrcErrLongSplit);
    // 52428800 / 4096 is exactly 12800, so the last line is full too and no empty line follows it.
    EXPECT_EQ(doc.GetNumLines(), (50 << 20) / 4096);
    EXPECT_EQ(doc.GetLineLength(doc.GetNumLines() - 1), 4096);
}

TEST(SrcEditDocTest, ResetLeavesOneEmptyLineAndNoUndo)
{
    TestSourceDoc doc({"a", "b"});
    doc.Execute(new CSourceOpList());
    doc.ResetContents();
    EXPECT_EQ(doc.GetNumLines(), 1);
    EXPECT_EQ(doc.Text(), "");
    EXPECT_FALSE(doc.fCanUndo());
    // The store's lines grow on GetLine and clamp on GetThisLine.
    EXPECT_STREQ(doc.GetThisLineText(9), "");
    EXPECT_EQ(doc.GetNumLines(), 1);
    doc.GetLine(3);
    EXPECT_EQ(doc.GetNumLines(), 4);
}

} // namespace

namespace {

// The store in blocks agrees with a plain array through inserts and removals of any size,
// across block edges and at the ends.
TEST(SrcEditDocTest, TheBlockedStoreAgreesWithAPlainArray)
{
    TestSourceDoc doc;
    // A new document has one line. Removing it lets both sides start from no lines at all.
    doc.DeleteLine(0, doc.GetNumLines());
    std::vector<std::string> model;
    uint32_t u = 7;
    // Gives a number from 0 to n - 1, or 0 for n = 0, where the remainder would be undefined.
    auto next = [&u](uint32_t n) {
        u = u * 1103515245u + 12345u;
        return n ? (u >> 8) % n : 0;
    };
    int iTag = 0;
    for (int iStep = 0; iStep < 1500; ++iStep) {
        int n = static_cast<int>(model.size());
        // 0 to 4 insert, 5 to 8 delete and 9 edits a line in place. With no lines left only the
        // insertions do anything.
        uint32_t k = next(10);
        if (k < 5) {
            // The position may lie up to two lines past the end, which makes the store fill the
            // gap itself.
            int iAt = static_cast<int>(next(static_cast<uint32_t>(n) + 3));
            // One insertion in five may reach 1500 lines, to cross block edges; the others stay
            // within 4.
            int iCount = k == 0 ? static_cast<int>(next(1500)) + 1 : static_cast<int>(next(4)) + 1;
            doc.InsertLines(iAt, iCount);
            if (iAt > n) model.resize(static_cast<size_t>(iAt));
            model.insert(model.begin() + iAt, static_cast<size_t>(iCount), std::string());
            // Each insertion gets its own number, because a block of empty lines put in the wrong
            // place would otherwise go unnoticed.
            std::string strTag = std::to_string(++iTag);
            doc.InsertText(0, iAt, strTag);
            model[static_cast<size_t>(iAt)] = strTag + model[static_cast<size_t>(iAt)];
        } else if (k < 9 && n > 0) {
            int iAt = static_cast<int>(next(static_cast<uint32_t>(n)));
            int iCount = k == 5 ? static_cast<int>(next(2500)) + 1 : static_cast<int>(next(3)) + 1;
            doc.DeleteLine(iAt, iCount);
            // DeleteLine accepts a count that runs past the last line, but a vector's erase does
            // not, so the model clamps the end itself.
            model.erase(model.begin() + iAt, model.begin() + std::min(n, iAt + iCount));
        } else if (n > 0) {
            int iAt = static_cast<int>(next(static_cast<uint32_t>(n)));
            doc.InsertText(0, iAt, "x");
            model[static_cast<size_t>(iAt)] = "x" + model[static_cast<size_t>(iAt)];
        }
        ASSERT_EQ(doc.GetNumLines(), static_cast<int>(model.size())) << iStep;
        // The line count is checked at every step, while the costlier comparison of the whole text
        // runs only at every 97th and once after the loop.
        if (iStep % 97 == 0) {
            ASSERT_EQ(doc.Lines(), model) << iStep;
        }
    }
    EXPECT_EQ(doc.Lines(), model);
    // A model that differs is told apart.
    if (!model.empty()) model.back() += "?";
    EXPECT_NE(doc.Lines(), model);
}

} // namespace
