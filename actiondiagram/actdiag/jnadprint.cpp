// The editor's printout: the function's name, the variables section, then one printed line
// per display line with its change date, tree marks and texts, and under each call the
// table of its parameter mapping when asked for.
#include "actiondiagram/actdiag/jnadprint.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/adprint.h"
#include "resources/ids/msglog.h"
#include "resources/ids/objdetails.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/error/jnpageoptions.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <list>
#include <string>
#include <vector>

namespace {
// Text flags of the report's parts.
constexpr unsigned kStyleName = RyPrinter::kExpandTabs | RyPrinter::kBold;
// For the indents before parameter rows, the statement part of a line and the variable entries
// that have no style of their own.
constexpr unsigned kStylePlain = RyPrinter::kExpandTabs;
constexpr unsigned kStyleText = RyPrinter::kExpandTabs | RyPrinter::kItalic;
// Marks the variables in the section printed by PrintVariables.
constexpr unsigned kStyleClass = RyPrinter::kExpandTabs | RyPrinter::kBold | RyPrinter::kItalic;

// A tree-mark setting, read and written back as read.
std::string MarkSetting(const char* pszKey, int iDefault)
{
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    char sz[64];
    GetDefault(pszSection, pszKey, RyResText(iDefault), sz);
    // Storing the value just read puts the key into the settings even when the default was used,
    // so it is there to be edited after the first print.
    SetDefault(pszSection, pszKey, sz);
    return sz;
}

// The number counterpart of MarkSetting: a missing key yields iDefault, which is then stored. The
// printout reads its four include switches this way, with variables on by default and fields,
// values and parameters off.
int iFlagSetting(int iKey, int iDefault)
{
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    const int iValue = GetDefault(pszSection, RyResText(iKey), iDefault);
    SetDefault(pszSection, RyResText(iKey), iValue);
    return iValue;
}

} // namespace

// Measures the date column by formatting a sample date with a two-digit day and hour and counting
// its characters. The result is kept for the rest of the run. Real dates are cut or padded to this
// width by JnADPrintLineStart.
int iJnADDateColumnWidth()
{
    static const int s_iWidth = [] {
        struct tm t = {};
        t.tm_year = 2009 - 1900;
        // Months count from 0 in this structure, so 8 is September; the year above likewise counts
        // from 1900.
        t.tm_mon = 8;
        t.tm_mday = 30;
        t.tm_hour = 12;
        // A negative value leaves it to mktime to find out whether daylight saving time applies.
        t.tm_isdst = -1;
        return static_cast<int>(std::strlen(RyCTime(static_cast<int32_t>(std::mktime(&t))).GetLongDate()));
    }();
    return s_iWidth;
}

namespace {
// Null gives an empty string. For two blanks, "If" and a CR LF, the first kept position is 2 and
// the last 3, so 3 - 2 + 1 = 2 characters remain.
std::string Trimmed(const char* psz)
{
    std::string s = psz ? psz : "";
    const size_t iFirst = s.find_first_not_of(" \t\r\n");
    // A text of nothing but blanks has to leave here, since the substr below needs a valid first
    // position.
    if (iFirst == std::string::npos) return "";
    return s.substr(iFirst, s.find_last_not_of(" \t\r\n") - iFirst + 1);
}

// The lines of a text cut at CR LF (or a lone LF).
std::vector<std::string> SplitLines(const std::string& strText)
{
    std::vector<std::string> lines;
    size_t iStart = 0;
    // Runs at least once, so even an empty text gives one empty line; PrintView relies on that to
    // finish its printed line. "a", CR LF, "b" gives "a" and "b", and a final LF adds an empty
    // last line.
    for (;;) {
        const size_t iEnd = strText.find('\n', iStart);
        std::string strLine = strText.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
        // One CR before the cut is removed, also at the end of a last line that has no LF.
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        lines.push_back(strLine);
        if (iEnd == std::string::npos) break;
        iStart = iEnd + 1;
    }
    return lines;
}

} // namespace

// Composes the marks from five settings. With "|" for vertical, a blank for space, "-" for
// horizontal and "+" for open, a level is "|" and three blanks, an expanded block " --- " and a
// collapsed one three blanks, "+" and a blank.
JnADTreeMarks JnADReadTreeMarks()
{
    JnADTreeMarks marks;
    const std::string strVert = MarkSetting("Vert char", kTxtADPrintVertChar);
    std::string strSpace = MarkSetting("Space char", kTxtADPrintSpaceChar);
    const std::string strHorz = MarkSetting("Horz char", kTxtADPrintHorzChar);
    const std::string strOpen = MarkSetting("Open char", kTxtADPrintOpenChar);
    marks.strClose = MarkSetting("Close char", kTxtADPrintCloseChar);
    // Without this an empty setting would take the indentation out of the tree. The replacement is
    // used for this printout and is not written back.
    if (strSpace.empty()) strSpace = " ";
    marks.strSpace = strSpace;
    marks.strLevel = strVert + strSpace + strSpace + strSpace;
    marks.strExpanded = strSpace + strHorz + strHorz + strHorz + strSpace;
    marks.strCollapsed = strSpace + strSpace + strSpace + strOpen + strSpace;
    return marks;
}

// Puts together the date column, one level mark for each level above the line, and the line's own
// mark. Levels start at 1: level 1 gets no level mark and level 3 gets two.
std::string JnADPrintLineStart(const JnADTreeMarks& marks, int iLevel, int fCollapsible, int fCollapsed, int iDateWidth,
                               const char* pszDate)
{
    std::string strStart;
    if (iDateWidth > 0) {
        const char* psz = pszDate ? pszDate : "";
        // Cuts a date that is too long; the resize below pads a short one. With a width of 10, a
        // date of 5 characters gets 5 blanks plus the separating one, so the tree starts at column
        // 11 on every line.
        std::string strDate(psz, std::min(std::strlen(psz), static_cast<size_t>(iDateWidth)));
        strDate.resize(static_cast<size_t>(iDateWidth), ' ');
        strStart += strDate + " ";
    }
    for (int i = 1; i < iLevel; ++i) strStart += marks.strLevel;
    if (fCollapsible)
        strStart += fCollapsed ? marks.strCollapsed : marks.strExpanded;
    else
        strStart += marks.strSpace + marks.strSpace + marks.strSpace + marks.strSpace;
    return strStart;
}

// The kind is followed by one tab and the padded formal name by two. With a width of 6, "Qty" gets
// three blanks before the tabs; a name longer than the width is left whole.
std::string JnADParameterRow(const char* pszKind, const std::string& strFormal, size_t iFormalWidth,
                             const std::string& strActual)
{
    std::string strPadded = strFormal;
    if (strPadded.size() < iFormalWidth) strPadded.append(iFormalWidth - strPadded.size(), ' ');
    return std::string(pszKind ? pszKind : "") + "\t" + strPadded + "\t\t" + strActual;
}

namespace {
// The parameter table under a call: its mapping as the call that counts holds it, completed
// with the implicit bindings; nothing when the called function is not known.
void PrintParameterTable(RyPrinter& job, JnADBlock* pBlock, JnObj* pCaller, const std::string& strLineStart)
{
    job.SetTextFlags(kStyleName);
    // An override, where there is one, takes the place of the block itself, so the table shows the
    // mapping that is in effect.
    JnADBlock* pEffective = pBlock->pkGetOverride(0);
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pEffective ? pEffective : pBlock);
    // The cast also yields null for a block that is not a function call; then, as without a
    // current record, no table is printed.
    if (!pCall || !pCall->pkGetCurrentRecord()) return;
    JnObj* pBase = pCall->pobjGetBaseCalled();
    // Without a specific called function the base called one stands in for it, but the base itself
    // is required.
    JnObj* pCalled = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pBase;
    if (!pCalled || !pBase) return;
    JnContainer<JnADBind> bindings;
    pCall->CopyBinding(bindings, 1, 0);
    // Both variable stores are looked up before the rebuild, which works with the called function
    // and the caller.
    if (RyVariableStore* pStore = pkRyGetVariableStore(pCalled)) pStore->LookUp(0);
    if (RyVariableStore* pStore = pCaller ? pkRyGetVariableStore(pCaller) : nullptr) pStore->LookUp(0);
    // Completes the local list, not the call's display. Both ways out below this point release
    // that list with FlushData.
    RebuildCallBindings(pCalled, pBase, nullptr, pCaller, pCall, &bindings, nullptr, nullptr, 0);
    // Starts from the heading's length so that the heading lines up as well. With a heading of 6
    // characters and names of 4 and 11, the column becomes 11 wide.
    size_t iFormalWidth = std::strlen(RyResText(kTxtADPrintFormal));
    int fAnyVariable = 0;
    for (JnADBind* pBind : bindings) {
        iFormalWidth = std::max(iFormalWidth, std::strlen(pBind->rParameter().pszGetName(1)));
        if (pBind->rParameter().fIsVariable()) fAnyVariable = 1;
    }
    const std::string strIndent = strLineStart + "  ";
    job.SetTextFlags(kStylePlain);
    // The 0 keeps the printed line open, so the next text follows the indent; a 1 in that place
    // ends the line.
    job.Print(strIndent.c_str(), strIndent.c_str(), 0, 0);
    if (!fAnyVariable) {
        job.SetTextFlags(kStylePlain);
        job.Print(RyResText(kTxtADPrintNoParams), strIndent.c_str(), 1, 0);
        bindings.FlushData();
        return;
    }
    job.SetTextFlags(kStyleName);
    const std::string strHeading = JnADParameterRow(RyResText(kTxtADPrintType), RyResText(kTxtADPrintFormal),
                                                    iFormalWidth, RyResText(kTxtADPrintActual));
    job.Print(strHeading.c_str(), strIndent.c_str(), 1, 0);
    for (JnADBind* pBind : bindings) {
        // Parameters that are not variables get no row, although their names took part in the
        // width above.
        if (!pBind->rParameter().fIsVariable()) continue;
        job.SetTextFlags(kStylePlain);
        job.Print(strIndent.c_str(), strIndent.c_str(), 0, 0);
        job.SetTextFlags(kStyleText);
        const std::string strFormal = pBind->rParameter().pszGetName(1);
        std::string strActual = pBind->rArgument().pszGetName(1);
        // Brackets tell a binding that was completed implicitly from one that was given: Customer
        // is printed as [Customer].
        if (pBind->rfImplicit()) strActual = "[" + strActual + "]";
        const std::string strRow = JnADParameterRow(RyResText(pBind->fIsDual() ? kTxtVarDual : kTxtADPrintInput),
                                                    strFormal, iFormalWidth, strActual);
        job.Print(strRow.c_str(), strIndent.c_str(), 1, 0);
    }
    bindings.FlushData();
}
} // namespace

// Prints in display order, each line in pieces: the start with its tree marks, keyword, statement
// part and annotation. The pieces share one printed line because only the last of them ends it.
void JnWinActionDiagram::PrintView()
{
    JnADDetails details(static_cast<Window*>(this));
    // Cancelling the details dialog leaves before any printer job is created.
    if (details.Result() == IDCANCEL) return;
    // Without a main frame of this type the job is made with null for both the window handle and
    // the printer.
    JnWinMDIBase* pFrame = pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr;
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::ActionDiagram,
                  pFrame);
    if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtADReportDoc))) return;

    job.SetTextFlags(kStyleName);
    char szName[JnObj::kNameBufLen] = "";
    const char* pszName = m_pFunction ? m_pFunction->pszGetFullName(szName) : nullptr;
    job.Print(pszName ? pszName : "", "", 1, 0);
    if (iFlagSetting(kTxtIncludeVariablesKey, 1)) PrintVariables(&job);
    for (int i = 0; i < 3; ++i) job.Print("", "", 1, 0);

    const JnADTreeMarks marks = JnADReadTreeMarks();
    const int fParameters = iFlagSetting(kTxtIncludeParametersKey, 0);
    // A width of 0 makes JnADPrintLineStart leave the date column out altogether.
    const int iDateWidthChars = m_fShowDates ? iJnADDateColumnWidth() : 0;
    // One buffer serves all three texts of a line. Trimmed copies each text into a string before
    // the next call overwrites the buffer.
    std::vector<char> text(kADExpressionTextLen + 1);
    char* const pszText = text.data();
    const int iTextSize = static_cast<int>(text.size());
    for (int iLine = 0; iLine < m_lines.iGetLength(); ++iLine) {
        JnADTextItem* pLine = m_lines.pkGet(iLine);
        JnADBlock* pBlock = pLine->pkGetBlock();
        const char* pszDate = "";
        // The first change date part counts; a line without one gets a blank date column of the
        // same width, which keeps the tree aligned.
        for (const auto& pPart : pLine->rkGetParts())
            if (pPart->fIsChangeDate()) {
                pszDate = pPart->pszGetText();
                break;
            }
        const int fCollapsible = pBlock && pBlock->fCanCollapse();
        // Can be true only when there is a block, so the later tests of fCollapsed need no null
        // check.
        const int fCollapsed = fCollapsible && !pBlock->fIsExpanded();
        const std::string strStart =
            JnADPrintLineStart(marks, pLine->iGetDepth(), fCollapsible, fCollapsed, iDateWidthChars, pszDate);
        // Passed with every piece as the start of continued lines, two blanks deeper than the line
        // itself.
        const std::string strCont = strStart + "  ";
        job.Print(strStart.c_str(), strCont.c_str(), 0, 0);

        job.SetTextFlags(kStyleName);
        job.Print((Trimmed(pLine->GetKeywordText(pszText, iTextSize)) + " ").c_str(), strCont.c_str(), 0, 0);
        job.SetTextFlags(kStylePlain);
        job.Print((Trimmed(pLine->GetStatementPartText(pszText, iTextSize)) + " ").c_str(), strCont.c_str(), 0, 0);
        job.SetTextFlags(kStyleText);
        const std::vector<std::string> third = SplitLines(Trimmed(pLine->GetAnnotationText(pszText, iTextSize)));
        // There is at least one element even without an annotation, so a line that is not
        // collapsed gets its line end here.
        for (size_t i = 0; i < third.size(); ++i) {
            if (i > 0) job.Print((strCont + "  ").c_str(), strCont.c_str(), 0, 0);
            const int fLast = i + 1 == third.size();
            // The last piece of a collapsed line stays open so that the close mark can follow it.
            // With two annotation lines, the first ends normally, the second does not, and the
            // close mark ends it.
            job.Print((third[i] + " ").c_str(), strCont.c_str(), !(fLast && fCollapsed), 0);
        }
        if (fCollapsed) {
            job.SetTextFlags(0);
            job.Print(marks.strClose.c_str(), strCont.c_str(), 1, 0);
        }
        // The closing line of a block is excluded, so that a call does not get a second table
        // there.
        if (fParameters && pBlock && !pLine->fIsClosing() && pBlock->eGetKind() == BLK_FUNCTIONCALL)
            PrintParameterTable(job, pBlock, m_pFunction, strStart);
    }
}

// Walks the function's variable tree depth first without recursion: an entry's children are
// inserted in the list right behind it and are visited next. The root itself is not printed.
void JnWinActionDiagram::PrintVariables(RyPrinter* pJob)
{
    if (!pJob || !m_pFunction) return;
    const int fFields = iFlagSetting(kTxtIncludeFieldsKey, 0);
    const int fValues = iFlagSetting(kTxtIncludeValuesKey, 0);
    RyVariableEntry root(RyVariableEntry::kFunction, m_pFunction, 0, nullptr);
    root.FindProps();
    root.iExpand(1);
    // A linked list is needed here, because inserting into it leaves the loop's iterator valid.
    std::list<RyVariableEntry*> entries;
    for (JnBoxEntry* p : root.rkGetNextLevel()) entries.push_back(static_cast<RyVariableEntry*>(p));
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        RyVariableEntry* pEntry = *it;
        pEntry->FindProps();
        const int iKind = pEntry->iGetKind();
        // Groups and other entries expand without asking; the two switches hold back only the
        // fields of variables and the values of fields.
        int fExpand = 1;
        if (iKind == RyVariableEntry::kVariable) fExpand = fFields;
        if (iKind == RyVariableEntry::kObject) {
            JnObj* pObj = pEntry->pobjGetEntryObject();
            // An attribute object is treated like a field. Objects of other types are always
            // expanded.
            const int fField = pObj && (pObj->pkGetObjType() == pk_TYPE_Field || fIsAttributeObj(pObj));
            fExpand = fField ? fValues : 1;
        }
        if (fExpand && pEntry->iExpand(1)) {
            // Fixed before the children go in, each of them in front of it, so their order is
            // kept. With A and B in the list and x and y under A, the result is A, x, y, B.
            auto at = std::next(it);
            for (JnBoxEntry* p : pEntry->rkGetNextLevel()) entries.insert(at, static_cast<RyVariableEntry*>(p));
        }
        unsigned uStyle = kStylePlain;
        if (iKind == RyVariableEntry::kVariable) uStyle = kStyleClass;
        if (iKind == RyVariableEntry::kObject) uStyle = kStyleText;
        if (iKind == RyVariableEntry::kCallGroup || iKind == RyVariableEntry::kClassGroup ||
            iKind == RyVariableEntry::kInterfaceMembers || iKind == RyVariableEntry::kComponentMembers)
            uStyle = kStyleName;
        pJob->SetTextFlags(uStyle);
        // The first printed level starts at the margin: an indent of 1 gives no tab and 3 gives
        // two. The lower bound of 0 keeps a smaller indent from becoming a huge unsigned length.
        std::string strLine(static_cast<size_t>(std::max(0, pEntry->iIndent() - 1)), '\t');
        strLine += pEntry->pszGetName();
        pJob->Print(strLine.c_str(), "", 1, 0);
    }
}
