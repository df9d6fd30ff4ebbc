// The view report: the view's name, its options, and the window's rows with their headings.
#include "program/expand/view/jnwinvwprp.h"

#include "program/expand/view/jnvwwrite.h"

#include "winbase/error/jnpageoptions.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"

#include "repository/query/jnqryobj.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnentvw.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/msglog.h"
#include "resources/ids/view.h"
#include "resources/ids/viewwin.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <cstdio>
#include <string>

namespace {
// The cells of a view attribute line: start and length of each, in order.
struct Cell {
    // Offset of the cell's first character in the line, counted from 0.
    int iAt;
    int iLen;
};
// Most cells are followed by one separator that is left out of the length: the first covers 0 to
// 58, the separator is at 59 and the next cell starts at 60. The two flags at 195 and 196 are
// single bytes with nothing between them. The offsets must match the line built by
// pszJnGetViewAttributeText.
constexpr Cell kCells[] = {{0, 59}, {60, 59}, {120, 14}, {135, 59}, {195, 1}, {196, 1}, {197, 3}, {201, 14}};
constexpr int kIncCell = 4;
constexpr int kKeyCell = 5;
constexpr int kDefaultTabs[] = {25, 50, 80, 115, 125, 145, 170};

} // namespace

void JnWinVwPrp::PrintView()
{
    JnVWDetails details(static_cast<Window*>(this));
    if (details.Result() == IDCANCEL || !m_pView) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::View,
                  nullptr);
    // The job is tested before and after the document is started, so nothing is printed on a job
    // that failed at either step.
    if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtViewReportDocument)) || !job.fGetIsOk()) return;
    job.SetTextFlags(RyPrinter::kBold | RyPrinter::kCut);
    job.PrintLine(JnQryUniqueName(m_pView->pkGetView()).c_str(), "");
    // The order matters: the options set a single tab for their label and value pairs, and
    // PrintHeadings then replaces it with the seven tabs the rows need.
    PrintOptions(&job);
    PrintHeadings(&job);
    PrintRows(&job);
}

void JnWinVwPrp::PrintOptions(RyPrinter* pJob)
{
    const char* pszSection = RyResText(kTxtViewPageSection);
    const int fShow = GetDefault(pszSection, RyResText(kTxtShowOptionsKey), 1);
    // Writing the value straight back puts the default into the settings on first use, where it
    // can then be found and changed. The tab settings below are treated the same way.
    SetDefault(pszSection, RyResText(kTxtShowOptionsKey), fShow);
    if (fShow) {
        const int iTab = GetDefault(pszSection, RyResText(kTxtTabsOptionsKey), 50);
        SetDefault(pszSection, RyResText(kTxtTabsOptionsKey), iTab);
        pJob->SetTabs(&iTab, 1, RyPrinter::Millimetres);
        auto Pair = [pJob](int iLabel, const std::string& strValue) {
            pJob->SetTextFlags(RyPrinter::kBold);
            pJob->PrintAt(1, RyResText(iLabel), 0);
            pJob->SetTextFlags(RyPrinter::kItalic);
            pJob->PrintAt(2, strValue.c_str(), 1);
        };
        const int fSelects = m_pView->fSelects();
        Pair(kTxtViewReportContains, JnQryName(m_pView->pkGetContains()));
        Pair(kTxtViewReportIndexType, JnQryName(m_pView->pkGetIndexed()));
        // Uniqueness means nothing without an index key, so an unkeyed view prints an empty value
        // after the label. The selection type is blanked likewise when the view selects nothing.
        Pair(kTxtViewReportIndexUnique, eJnGetViewIndexGroup(m_pView->pkGetIndexed()) == Idx_Unkeyed
                                            ? std::string()
                                            : JnQryName(m_pView->pkGetIndexType()));
        Pair(kTxtViewReportSelects, RyResText(fSelects ? kTxtVwIdxTypYes : kTxtVwIdxTypNo));
        Pair(kTxtViewReportSelectionType, fSelects ? JnQryName(m_pView->pkGetSelectType()) : std::string());
    }
    pJob->SetTextFlags(0);
    pJob->PrintLine("", "");
}

void JnWinVwPrp::PrintHeadings(RyPrinter* pJob)
{
    pJob->SetHeadFlags(773);
    const char* pszSection = RyResText(kTxtViewPageSection);
    char szTabs[128];
    GetDefault(pszSection, RyResText(kTxtTabsReportKey), RyResText(kTxtViewReportDefaultTabs), szTabs);
    SetDefault(pszSection, RyResText(kTxtTabsReportKey), szTabs);
    int aiTabs[7];
    // All seven numbers have to be read. A setting of "25, 60, 90" yields three, and then the
    // whole default set is used, not a mix of both.
    if (std::sscanf(szTabs, "%d, %d, %d, %d, %d, %d, %d", &aiTabs[0], &aiTabs[1], &aiTabs[2], &aiTabs[3], &aiTabs[4],
                    &aiTabs[5], &aiTabs[6]) != 7)
        std::copy(std::begin(kDefaultTabs), std::end(kDefaultTabs), aiTabs);
    pJob->SetTabs(aiTabs, 7, RyPrinter::Millimetres);
    pJob->SetHeadings(RyResText(kTxtViewReportHeadings));
}

void JnWinVwPrp::PrintRows(RyPrinter* pJob)
{
    pJob->SetTextFlags(RyPrinter::kExpandTabs | RyPrinter::kCut);
    for (JnVwAtrDsp* pRow = rkGetRows().pkFirst(); pRow; pRow = pRow->pkNext()) {
        // Built with an explicit length because the flag bytes in the line can be zero, which
        // would end a plain C string before the last cells.
        const std::string strLine(pszJnGetViewAttributeText(pRow, 0), kJnViewAttributeLineLen);
        // The container is given the addresses of these strings, so the array has to live until
        // the row is printed.
        RyString astrCells[std::size(kCells)];
        JnContainer<RyString> texts;
        for (size_t i = 0; i < std::size(kCells); ++i) {
            // The flags are raw bytes, not text, so they are turned into a printable mark: "X" for
            // any nonzero byte, "0" for zero.
            if (i == kIncCell || i == kKeyCell)
                astrCells[i] = strLine[kCells[i].iAt] ? "X" : "0";
            else
                astrCells[i] = TrimBlanks(strLine.substr(kCells[i].iAt, kCells[i].iLen)).c_str();
            texts.AddToTail(&astrCells[i]);
        }
        pJob->PrintWithColWrap(&texts, 1);
    }
}
