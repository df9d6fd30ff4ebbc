// The benchmark of the source editor's engine: documents of each size loaded from a file,
// edited 10,000 times at random places through Execute and saved. Prints the cost per line of
// the load and the save and the cost of an edit, with each size's ratio to the first, and
// the lines lexed per edit; fails when a ratio passes 1.5.
#include "platform/rysrcedit/csourcedocmfc.h"
#include "platform/rysrcedit/csourcelex.h"
#include "platform/rysrcedit/csourceop.h"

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

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Result {
    double dLoadPerLine, dEditEach, dSavePerLine, dLexedPerEdit;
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
    std::printf("%10s %14s %14s %14s %12s\n", "lines", "load/line us", "edit us", "save/line us", "lexed/edit");
    for (int iSize : sizes) {
        // The best of three runs, against the noise of a shared machine.
        Result best{1e9, 1e9, 1e9, 0};
        for (int iRun = 0; iRun < 3; ++iRun) {
            Result r = Run(iSize, szDir);
            best.dLoadPerLine = std::min(best.dLoadPerLine, r.dLoadPerLine);
            best.dEditEach = std::min(best.dEditEach, r.dEditEach);
            best.dSavePerLine = std::min(best.dSavePerLine, r.dSavePerLine);
            best.dLexedPerEdit = r.dLexedPerEdit;
        }
        results.push_back(best);
        const Result& first = results.front();
        double dRatios[] = {best.dLoadPerLine / first.dLoadPerLine, best.dEditEach / first.dEditEach,
                            best.dSavePerLine / first.dSavePerLine};
        std::printf("%10d %9.3f (%.2f) %9.3f (%.2f) %9.3f (%.2f) %12.2f\n", iSize, best.dLoadPerLine * 1e6, dRatios[0],
                    best.dEditEach * 1e6, dRatios[1], best.dSavePerLine * 1e6, dRatios[2], best.dLexedPerEdit);
        for (double d : dRatios)
            if (d > 1.5) iStatus = 1;
    }
    rmdir(szDir);
    if (iStatus) std::printf("a cost grew more than 1.5 times\n");
    return iStatus;
}
