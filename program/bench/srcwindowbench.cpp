// The benchmark of the source code object window's store: texts of each size in the stored
// form of a source code object (CR LF between lines, empty lines as one blank, a placeholder
// now and then) loaded into the window's document, lexed as SQL (without its word file), and
// saved back to the stored form. Prints the cost per line of the load and of the save, with
// each size's ratio to the first; fails when a ratio passes 1.5, or when a saved text differs
// from the loaded one.
#include "program/srcedit/rysrceditdoc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Result {
    double dLoadPerLine;
    double dSavePerLine;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string StoredText(int iLines)
{
    std::string strText;
    for (int i = 0; i < iLines; ++i) {
        if (i) strText += "\r\n";
        if (i % 7 == 3)
            strText += ' ';
        else
            strText += "SELECT COUNT(*) FROM LINEVW WHERE ORDER_NUMBER = &(" + std::to_string(i % 10 + 1) +
                       ":) -- line " + std::to_string(i);
    }
    return strText;
}

// One load and one save of a text; 0 when the save did not give the text back.
int Run(int iLines, Result& r)
{
    const std::string strStored = StoredText(iLines);
    CRySrcEditDoc doc(nullptr);
    doc.SetLex(&CRySrcEditDoc::m_sqlLex);
    auto t0 = std::chrono::steady_clock::now();
    doc.LoadLinesFromString(strStored.c_str());
    r.dLoadPerLine = Seconds(t0) / iLines;
    std::string strSaved;
    t0 = std::chrono::steady_clock::now();
    doc.SaveLinesToString(strSaved);
    r.dSavePerLine = Seconds(t0) / iLines;
    return doc.GetNumLines() == iLines && strSaved == strStored;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {20000, 200000};
    std::vector<Result> results;
    int iStatus = 0;
    std::printf("%10s %20s %20s\n", "lines", "window load/line us", "window save/line us");
    for (int iSize : sizes) {
        // The best of three runs, against the noise of a shared machine.
        Result best{1e9, 1e9};
        for (int iRun = 0; iRun < 3; ++iRun) {
            Result r{};
            if (!Run(iSize, r)) {
                std::printf("%d lines: the saved text differs from the loaded one\n", iSize);
                iStatus = 1;
            }
            best.dLoadPerLine = std::min(best.dLoadPerLine, r.dLoadPerLine);
            best.dSavePerLine = std::min(best.dSavePerLine, r.dSavePerLine);
        }
        results.push_back(best);
        const Result& first = results.front();
        const double dLoad = best.dLoadPerLine / first.dLoadPerLine;
        const double dSave = best.dSavePerLine / first.dSavePerLine;
        std::printf("%10d %13.3f (%.2f) %13.3f (%.2f)\n", iSize, best.dLoadPerLine * 1e6, dLoad,
                    best.dSavePerLine * 1e6, dSave);
        if (dLoad > 1.5 || dSave > 1.5) iStatus = 1;
    }
    if (iStatus) std::printf("a cost grew more than 1.5 times\n");
    return iStatus;
}
