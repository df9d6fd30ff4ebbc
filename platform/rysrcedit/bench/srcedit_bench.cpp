// The benchmark of the source editor's engine: documents of each size loaded from a file,
// edited 10,000 times at random places through Execute and saved; a view painting the first
// page and paging down through the whole text; Replace All over half as many occurrences as
// lines. Prints the cost per line of the load and the save, of an edit, of a page and of a
// replaced occurrence, with each size's ratio to the first, and the lines lexed per edit;
// fails when a ratio passes 1.5.
#include "platform/rysrcedit/csourcedocmfc.h"
#include "platform/rysrcedit/csourcelex.h"
#include "platform/rysrcedit/csourceop.h"
#include "platform/rysrcedit/csourceview.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Lexes as the product's lexers do, counting the lines it starts.
class BenchLex : public CSourceLex {
public:
    BenchLex()
    {
        m_strBlockOpen = "/*";
        m_strBlockClose = "*/";
        m_strLineComment = "//";
        m_chString = '"';
        m_iOptions = 0x1f;
    }
    void StartLine(CSourceDoc* pDoc, int iLine) override
    {
        ++m_lLines;
        CSourceLex::StartLine(pDoc, iLine);
    }
    int ScanToken(int* piStart, int* piLength) override { return ScanRules(piStart, piLength, true); }
    long m_lLines = 0;
};

class BenchDoc : public CSourceDocTemplMfc<RyString> {
public:
    CSourceLex* GetLex() override { return &m_lex; }
    BenchLex m_lex;
};

// A view of 50 rows without a window: painting lexes and lays out every run of its rows.
class BenchView : public CSourceView {
public:
    explicit BenchView(CSourceDoc* pDoc) : m_pDoc(pDoc)
    {
        m_iVisibleLines = 49;
        m_iVisibleCols = 99;
        m_fHasCaret = 1;
    }
    CSourceDoc* GetSourceDoc() override { return m_pDoc; }
    void* GetWindowHandle() override { return nullptr; }
    CSourcePos GetScrollPosition() override { return m_scroll; }
    void ScrollTo(int iCol, int iLine) override
    {
        m_scroll = {std::max(iCol, 0), std::clamp(iLine, 0, std::max(m_pDoc->GetNumLines() - 2, 0))};
    }
    void ReportError(int iSource, int iDocCode, int) override { std::printf("refused: %d %d\n", iSource, iDocCode); }
    void UpdateScrollBars() override {}
    long m_lRuns = 0;

protected:
    int DrawRun(CSourcePaintContext&, const char*, int iLength, int, int) override
    {
        ++m_lRuns;
        return iLength * m_iCharWidth;
    }

private:
    CSourceDoc* m_pDoc;
    CSourcePos m_scroll;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Result {
    double dLoadPerLine, dEditEach, dSavePerLine, dLexedPerEdit, dPerPage, dPerReplace;
};

Result Run(int iLines, const std::string& strDir)
{
    std::string strIn = strDir + "/in.cpp", strOut = strDir + "/out.cpp";
    {
        std::FILE* pFile = std::fopen(strIn.c_str(), "w");
        for (int i = 0; i < iLines; ++i)
            std::fprintf(pFile, "    int value_%d = %d; /* a \"comment\" */ // &(%d:)\n", i, i * 7, i % 10);
        std::fclose(pFile);
    }
    Result r{};
    // On the heap: a document is large, and the optimiser's view of one on the stack makes it
    // warn of its lexer's strings as read before they are set.
    const auto pDoc = std::make_unique<BenchDoc>();
    BenchDoc& doc = *pDoc;
    auto t = std::chrono::steady_clock::now();
    doc.LoadFile(strIn.c_str());
    r.dLoadPerLine = Seconds(t) / iLines;

    std::mt19937 rng(162);
    const int iEdits = 10000;
    doc.m_lex.m_lLines = 0;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < iEdits; ++i) {
        int n = doc.GetNumLines();
        int iLine = static_cast<int>(rng() % static_cast<unsigned>(n));
        int iLen = doc.GetLineLength(iLine);
        int iCol = iLen > 0 ? static_cast<int>(rng() % static_cast<unsigned>(iLen)) : 0;
        switch (rng() % 6) {
        case 0:
        case 1: doc.Execute(new CChInsertOp({iCol, iLine}, 'x', 0)); break;
        case 2: doc.Execute(new CChInsertOp({iCol, iLine}, '\n', 0)); break;
        case 3: doc.Execute(new CDeleteOp({iCol, iLine}, {iCol + 1, iLine})); break;
        case 4: doc.Execute(new CDeleteOp({iLen, iLine}, {0, iLine + 1})); break;
        default: doc.Execute(new CInsertOp({iCol, iLine}, "a;\r\nb;\r\n")); break;
        }
    }
    r.dEditEach = Seconds(t) / iEdits;
    r.dLexedPerEdit = static_cast<double>(doc.m_lex.m_lLines) / iEdits;
    int iSaved = doc.GetNumLines();
    t = std::chrono::steady_clock::now();
    doc.SaveFile(strOut.c_str());
    r.dSavePerLine = Seconds(t) / iSaved;

    // On the text as loaded (the edits change the lines' mix by the document's size): the
    // first page painted, then Page Down to the end, each page painted.
    const auto pPageDoc = std::make_unique<BenchDoc>();
    BenchDoc& pageDoc = *pPageDoc;
    pageDoc.LoadFile(strIn.c_str());
    BenchView view(&pageDoc);
    int iHeight = 50 * view.iGetLineHeight();
    int iPages = 0;
    t = std::chrono::steady_clock::now();
    view.Paint(nullptr, 0, iHeight);
    ++iPages;
    while (view.GetScrollPosition().line + 50 < pageDoc.GetNumLines()) {
        view.OnKeyDown(kSrcKeyNext, 0);
        view.Paint(nullptr, 0, iHeight);
        ++iPages;
    }
    r.dPerPage = Seconds(t) / iPages;

    // Replace All over a text of half as many lines, one occurrence each.
    const auto pReplaceDoc = std::make_unique<BenchDoc>();
    pReplaceDoc->ResetContents();
    std::string strText;
    for (int i = 0; i < iLines / 2; ++i) strText += "    total = total + item_" + std::to_string(i) + ";\r\n";
    pReplaceDoc->InsertText(0, 0, strText);
    CSourceSearch search;
    search.pszText = "total +";
    search.iLength = 7;
    search.fMatchCase = 1;
    t = std::chrono::steady_clock::now();
    auto* pOp = new CFindAndReplaceOp(search, {-1, 0}, "sum +");
    pReplaceDoc->Execute(pOp);
    r.dPerReplace = Seconds(t) / std::max(pOp->iGetCount(), 1);
    if (pOp->iGetCount() != iLines / 2) std::printf("replaced %d of %d\n", pOp->iGetCount(), iLines / 2);
    std::remove(strIn.c_str());
    std::remove(strOut.c_str());
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {20000, 200000};
    char szDir[] = "/tmp/rysrcedit-bench-XXXXXX";
    if (!mkdtemp(szDir)) return 2;
    std::vector<Result> results;
    int iStatus = 0;
    std::printf("%10s %14s %14s %14s %12s %14s %14s\n", "lines", "load/line us", "edit us", "save/line us",
                "lexed/edit", "page us", "replace us");
    for (int iSize : sizes) {
        // The best of three runs, against the noise of a shared machine.
        Result best{1e9, 1e9, 1e9, 0, 1e9, 1e9};
        for (int iRun = 0; iRun < 3; ++iRun) {
            Result r = Run(iSize, szDir);
            best.dLoadPerLine = std::min(best.dLoadPerLine, r.dLoadPerLine);
            best.dEditEach = std::min(best.dEditEach, r.dEditEach);
            best.dSavePerLine = std::min(best.dSavePerLine, r.dSavePerLine);
            best.dLexedPerEdit = r.dLexedPerEdit;
            best.dPerPage = std::min(best.dPerPage, r.dPerPage);
            best.dPerReplace = std::min(best.dPerReplace, r.dPerReplace);
        }
        results.push_back(best);
        const Result& first = results.front();
        double dRatios[] = {best.dLoadPerLine / first.dLoadPerLine, best.dEditEach / first.dEditEach,
                            best.dSavePerLine / first.dSavePerLine, best.dPerPage / first.dPerPage,
                            best.dPerReplace / first.dPerReplace};
        std::printf("%10d %9.3f (%.2f) %9.3f (%.2f) %9.3f (%.2f) %12.2f %9.3f (%.2f) %9.3f (%.2f)\n", iSize,
                    best.dLoadPerLine * 1e6, dRatios[0], best.dEditEach * 1e6, dRatios[1], best.dSavePerLine * 1e6,
                    dRatios[2], best.dLexedPerEdit, best.dPerPage * 1e6, dRatios[3], best.dPerReplace * 1e6,
                    dRatios[4]);
        for (double d : dRatios)
            if (d > 1.5) iStatus = 1;
    }
    rmdir(szDir);
    if (iStatus) std::printf("a cost grew more than 1.5 times\n");
    return iStatus;
}
