// The DDS device file generator base: the member's run, the panel and region loop, the
// statement formats, the keyword writer and the reports.
#include "program/gen/rpggen/pddsgen/jnddsdevgen.h"

#include "program/gen/base/genimplobj.h"
#include "program/gen/base/jngenpnl.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jngenrpgfnc.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/ddsgen.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/rpggen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {
// Writes one DDS source member in fixed columns, panel by panel. Generate opens the output,
// GeneratePanels runs the loop and a subclass fills in the panels through virtual calls, while the
// statement and keyword writers here keep the columns. Each line goes out under the sequence key
// in force, so text can be written when its facts are known and SortLines moves it into place. The
// current panel, the key and the status are shared state: reports are logged against that panel,
// and an error changes the status without stopping the run.
constexpr char kSource[] = "Src\\Gen\\Pddsgen\\Devdds";

// The statement formats of DDS device source.
constexpr char kFieldLine[] = "     A%1.1s%3.3s%3.3s%3.3s  %-10.10s %5.0d%1.1s%2.2s%1.1s%3.0d%3.0d";
constexpr char kCondition[] = "     A%1.1s%3.3s%3.3s%3.3s";
constexpr char kSizeCondition[] = "     A  %4.4s";
constexpr char kHelpLine[] = "     A          H";
constexpr char kCreatePrinter[] = "CRTPRTF";
constexpr char kCreateDisplay[] = "CRTDSPF RSTDSP(*YES)";
constexpr char kTextDirective[] = "     Z* TEXT('%s')\n";
constexpr char kPanelBanner[] = "DDS Panel name: %s\n";
// Counted from 0, so keyword text starts in column 45. The field line fills exactly 44 characters,
// which lets a keyword follow on the same line.
constexpr int kKeywordColumn = 44;
constexpr int kKeywordTextLimit = 4095;
constexpr int kTextDirectiveLimit = 50;

std::string Formatted(const char* pszFmt, va_list args)
{
    va_list copy;
    // The arguments are read twice, to measure and to write, and a list that vsnprintf has used up
    // cannot be read again. A failed measure gives a negative length, treated as 0.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFmt, copy);
    va_end(copy);
    std::string str(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    std::vsnprintf(str.data(), str.size(), pszFmt, args);
    str.resize(static_cast<size_t>(std::max(n, 0)));
    return str;
}

std::string Stringf(const char* pszFmt, ...)
{
    va_list args;
    va_start(args, pszFmt);
    std::string str = Formatted(pszFmt, args);
    va_end(args);
    return str;
}

// An indicator in its three columns: two digits right-aligned, "N" before a negated one.
std::string Indicator(int iInd, int fOn)
{
    // The formats pad the empty string to three blanks, so an unused slot keeps its width.
    // Otherwise 5 plain gives " 05" and 90 negated gives "N90".
    if (iInd <= 0) return "";
    return Stringf("%s%02d", fOn ? " " : "N", iInd);
}

// Line breaks and tabs become blanks (a trailing break goes), escapes go.
std::string CleanKeywordText(const std::string& str)
{
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < str.size() && str[i + 1] == '\n') ++i;
            // A blank is added only when text follows the break: "AB\r\nCD" becomes "AB CD", while
            // "AB\n" becomes "AB".
            if (i + 1 < str.size()) out += ' ';
        } else if (c == '\t') {
            out += ' ';
        } else if (c == '\\' && i + 1 < str.size()) {
            const char n = str[++i];
            // The letter of a control escape goes together with its backslash; another character
            // stays and loses just the backslash.
            if (!std::strchr("abfnrtv", n)) out += n;
        } else if (c != '\\') {
            out += c;
        }
    }
    return out;
}
} // namespace

JnDDSDevGenerator::JnDDSDevGenerator(JnObj* pObj, JnContainer<JnGenObj>* pPanels)
    : JnPanelGenerator(pObj, nullptr), m_pPanels(pPanels)
{
    // Read as a number, so a text that is not one leaves the triples off. A derived Reset already
    // reads this flag, which is why it is set in the base constructor.
    m_fGenerateUsageTriples = std::atoi(pszGetBuildOption("Options", "Generate Usage Triples", "0").c_str()) != 0;
    JnDDSDevGenerator::Reset();
}

JnDDSDevGenerator::~JnDDSDevGenerator()
{
    m_labelsUsed.Clear();
    m_topicsUsed.Clear();
}

void JnDDSDevGenerator::Reset()
{
    // WriteKeyword subtracts the keyword column from this margin, which leaves 79 - 44 = 35 places
    // of keyword text on a line.
    SetRightMargin(79);
    SetASCIILengthMode(1);
    m_iStatus = 1;
    m_iPanelCounter = 0;
    m_iRegionCounter = 1;
    m_uHeaderKey = kDDSKeyHeader;
}

JnGenDDSPnl* JnDDSDevGenerator::pkGetFirstPanel() const
{
    return m_pPanels ? static_cast<JnGenDDSPnl*>(m_pPanels->PeekHead()) : nullptr;
}

char* JnDDSDevGenerator::pszGetFileName()
{
    if (JnGenDDSPnl* pFirst = pkGetFirstPanel()) return pFirst->pszGetFileName(m_szFileName);
    return JnGnr::pszGetFileName();
}

char* JnDDSDevGenerator::pszGetImplName(char* pszBuffer)
{
    if (JnGenDDSPnl* pFirst = pkGetFirstPanel()) return pFirst->pszGetImplName(pszBuffer);
    return GenObj().pszGetImplName(pszBuffer);
}

const char* JnDDSDevGenerator::pszGetImplKey()
{
    char sz[256] = "";
    JnGenDDSPnl* pFirst = pkGetFirstPanel();
    if (pFirst && pFirst->pkGetFnc()) pFirst->pkGetFnc()->pszGetSysValue(pk_VERB_FncLanguageSys, sz);
    // The resource text is handed back rather than sz, whose storage ends with this call. Without
    // a panel or its function sz stays empty and the last return decides.
    for (int iId : {kTxtLanguageRPG400, kTxtLanguageRPGIV, kTxtLanguageSQLRPG400})
        if (strcasecmp(sz, RyResText(iId)) == 0) return RyResText(iId);
    return RyResText(kTxtLanguageSQLRPGIV);
}

void JnDDSDevGenerator::WriteCommentPrefix() { WriteAt(0, RyResText(kTxtDdsCommentPrefix)); }

int JnDDSDevGenerator::Generate()
{
    JnObj* pReal = pobjGetRealObject();
    RY_ASSERT(pReal, return 0);
    const char* pszKey = pszGetImplKey();
    JnImplObj* pImpl = pkGetImplObjToGenerate(pReal, pszKey);
    if (!pImpl) return 0;
    if (!Prepare()) return 0;
    if (!fOpenOutput(pImpl->GetSrcFileExt(), pszKey, 0)) return 0;
    const int fOk = GenerateBody();
    // CloseOutput stands first so that it runs whatever fOk says; with the operands swapped, a
    // member with errors would not be closed.
    return CloseOutput() && fOk ? 1 : 0;
}

int JnDDSDevGenerator::GenerateBody()
{
    GeneratePanels();
    // The member's last line ends, so that no line runs on after the sort.
    if (iGetColumn() > 0) Write("\n");
    // Lines of one key must keep the order they were written in, since a whole region part shares
    // a key.
    SortLines();
    return m_iStatus == 1;
}

int JnDDSDevGenerator::GeneratePanels()
{
    SetKey(kDDSKeyHeader);
    WriteFileHeader();
    if (m_pPanels)
        for (JnGenObj* pObj : *m_pPanels) {
            auto* pPanel = static_cast<JnGenDDSPnl*>(pObj);
            // The written mark set below keeps a panel from going out twice. The base fIsOwnPanel
            // answers 0, so a subclass has to claim its panels before any is written.
            if (pPanel->fIsWritten() || !fIsOwnPanel(pPanel)) continue;
            // Set ahead of the reports below, which are logged against this panel's object. The
            // last panel stays current after the loop, where WriteFileKeywords can still use it.
            m_pCurrentPanel = pPanel;
            // A region of no variable has no record format to write.
            for (JnGenPnlElem* pView : pPanel->rkGetUnboundRegions()) {
                const JnPnlPoint pt = pView->ptGetPosition();
                ReportError(kMsgDdsRegionNoVariable, static_cast<int>(pt.y), static_cast<int>(pt.x));
            }
            GeneratePanel(pPanel);
            pPanel->SetWritten(1);
        }
    // The closing rule stays under the last region's key but after every part of it: at the
    // key the region ended on, its later parts (a report's texts) would sort below the rule.
    if (uGetKey() != kDDSKeyHeader) SetKeyPart(0xFFu);
    WriteEmptyComment();
    WriteRuleLine();
    // The file-level keywords depend on what the panels turned out to use, yet must stand before
    // the first record. The header key, 256, sorts them ahead of panel 1, whose keys start at
    // 0x100000.
    SetKey(kDDSKeyHeader);
    return WriteFileKeywords();
}

void JnDDSDevGenerator::WriteFileHeader()
{
    WriteHeader();
    std::string strExt = pszGetOutputPath();
    // Finds the last dot or slash, whichever comes later, so a dot in a directory name is not
    // taken for an extension: "a.b/file" yields none.
    const size_t iDot = strExt.find_last_of("./");
    strExt = iDot != std::string::npos && strExt[iDot] == '.' ? strExt.substr(iDot) : "";
    PrintfAt(0, RyResText(kTxtRpgZDirective),
             strcasecmp(strExt.c_str(), ".PRT") == 0 ? kCreatePrinter : kCreateDisplay);
    Write("\n");
    char szName[kNameBufLen] = "";
    RyString strText(GenObj().pszGetRealName(szName));
    strText.SetEBCDIC();
    if (strText.GetEBCDICLength() > kTextDirectiveLimit) strText = strText.Left(kTextDirectiveLimit);
    std::string str = strText.c_str();
    const auto iOpen = std::count(str.begin(), str.end(), '(');
    const auto iClose = std::count(str.begin(), str.end(), ')');
    const size_t iFirstOpen = str.find('(');
    const size_t iFirstClose = str.find(')');
    // One well-ordered pair may stay. Unequal counts, a second pair or a ")" ahead of the "(" turn
    // them all into brackets: "a (b) (c)" becomes "a [b] [c]".
    if (iOpen != iClose || iOpen > 1 || (iFirstClose != std::string::npos && iFirstClose < iFirstOpen)) {
        std::replace(str.begin(), str.end(), '(', '[');
        std::replace(str.begin(), str.end(), ')', ']');
    }
    const auto iApostrophes = std::count(str.begin(), str.end(), '\'');
    std::string strOut;
    for (char c : str) {
        // The sum is the length after doubling. 48 characters, 2 of them apostrophes, make 50 and
        // are doubled; 49 with 2 would make 51, so the apostrophes are left out.
        if (c == '\'' && iApostrophes + static_cast<long>(str.size()) >= 51) continue;
        strOut += c;
        if (c == '\'') strOut += c;
    }
    PrintfAt(0, kTextDirective, strOut.c_str());
}

int JnDDSDevGenerator::GeneratePanel(JnGenDDSPnl* pPanel)
{
    if (JnPanel* pLayout = pPanel->pkGetLayout()) pLayout->fSetCurrentFilter(1);
    BeginPanel(pPanel);
    ++m_iPanelCounter;
    m_iRegionCounter = 0;
    const uint32_t uPanelKey = static_cast<uint32_t>(m_iPanelCounter) << 20;
    SetKey(uPanelKey);
    JnGenPnlElem* pRoot = pPanel->pkGetRootView();
    RY_ASSERT(pRoot, return kDDSInternalError);
    WriteEmptyComment();
    WriteRuleLine();
    WriteEmptyComment();
    WriteCommentf(kPanelBanner, pRoot->pszGetCommentText());
    WriteEmptyComment();
    PreparePanel(pPanel);
    for (JnDDSRegion* pRegion : pPanel->rkGetDDSRegions()) {
        // The base region takes the highest region number and sorts behind the others: in panel 1
        // its key is 0x1FFF00, while the first counted region has 0x100100. It does not advance
        // the region counter.
        if (pRegion->fIsBase())
            SetKey(uPanelKey | kDDSKeyBaseRegion);
        else
            SetKey(uPanelKey | (static_cast<uint32_t>(++m_iRegionCounter) << 8));
        WriteEmptyComment();
        WriteRuleLine();
        WriteEmptyComment();
        GenerateRegion(pRegion);
    }
    pPanel->CheckOverlaps();
    if (m_fGenerateUsageTriples) {
        UpdateLabelUsage();
        UpdateTopicUsage();
    }
    return 1;
}

void JnDDSDevGenerator::UpdateLabelUsage()
{
    JnObj* pObj = m_pCurrentPanel ? m_pCurrentPanel->pobjGetRealObject() : nullptr;
    if (!m_fGenerateUsageTriples || !pObj) return;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType != pk_TYPE_Panel && pType != pk_TYPE_Report) return;
    UpdateUsageTriplesOf(pObj, pType == pk_TYPE_Panel ? pk_VERB_PnlUsesLbl : pk_VERB_RptUsesLbl, m_labelsUsed,
                         m_pCurrentPanel->pkGetQueryStore());
    // Emptied so that the labels of this panel are not recorded again for the next one.
    m_labelsUsed.Clear();
}

void JnDDSDevGenerator::UpdateTopicUsage()
{
    JnObj* pObj = m_pCurrentPanel ? m_pCurrentPanel->pobjGetRealObject() : nullptr;
    if (!m_fGenerateUsageTriples || !pObj || pObj->pkGetObjType() != pk_TYPE_Panel) return;
    UpdateUsageTriplesOf(pObj, pk_VERB_PnlUsesTpc, m_topicsUsed, m_pCurrentPanel->pkGetQueryStore());
    m_topicsUsed.Clear();
}

void JnDDSDevGenerator::AddLabelUsed(JnObj* pLabel)
{
    if (pLabel) m_labelsUsed.Add(pLabel);
}

void JnDDSDevGenerator::AddTopicUsed(JnObj* pTopic)
{
    if (pTopic) m_topicsUsed.Add(pTopic);
}

// The masks keep a part from running into the region number: key 0x100100 with part 0x08 becomes
// 0x100108.
void JnDDSDevGenerator::SetKeyPart(uint32_t uPart) { SetKey((uGetKey() & ~0xFFu) | (uPart & 0xFFu)); }

// ---- Statements. ----

int JnDDSDevGenerator::WriteFieldLine(const char* pszName, int iLength, const char* pszType, int iDecimals,
                                      const char* pszUsage, int iPos, int iLine, int iInd1, int fNotShown, int iInd3,
                                      const char* pszConstant, const char* pszText, int fOr, int fAnd)
{
    const int fNamed = pszName && *pszName;
    int fResult = fNotShown;
    if (!fResult && m_pCurrentPanel) {
        JnPnlPoint own, other;
        m_pCurrentPanel->GetDisplaySize(own, 0);
        m_pCurrentPanel->GetDisplaySize(other, 1);
        // Smaller means shorter in one direction and no longer in the other. Equal sizes, or sizes
        // that cross, are not checked.
        const int fSmaller = (other.x < own.x && other.y <= own.y) || (other.y < own.y && other.x <= own.x);
        if (fSmaller) {
            int iWidth = iLength > 0 ? iLength : (pszConstant ? static_cast<int>(std::strlen(pszConstant)) : 0);
            if (iDecimals >= 0) iWidth += 5;
            // On an 80-column other size, a 10-wide field without decimals fits at position 70 (70
            // + 10 = 80) and is reported at 71.
            if ((iPos + iWidth > other.x || iLine > other.y) && !fIsPrimary132()) {
                ReportError(kMsgDdsPrimaryModePosition,
                            pszText && *pszText ? pszText : (pszConstant ? pszConstant : ""));
                fResult = 1;
            }
        }
    }
    // A named field with a length stays in the record as a hidden field, so the program can still
    // refer to it; anything else not shown becomes a comment line.
    const int fHidden = fResult && fNamed && iLength > 0;
    const int fComment = fResult && !fHidden;
    const char* pszCol7 = fComment ? "*" : fOr ? "O" : fAnd ? "A" : "";
    char szDecimals[16] = "";
    if (iDecimals >= 0) std::snprintf(szDecimals, sizeof szDecimals, "%d", iDecimals);
    // The slots hold three digits, hence the cap at 999. A hidden field has no place: its 0 prints
    // as blanks, because the format's precision is 0.
    const int iShownLine = fHidden ? 0 : std::min(iLine, 999);
    const int iShownPos = fHidden ? 0 : std::min(iPos, 999);
    // The first indicator is written plain, the third negated and the second slot left blank: 5
    // and 7 give " 05", three blanks and "N07".
    PrintfAt(0, kFieldLine, pszCol7, Indicator(iInd1, 1).c_str(), "", Indicator(iInd3, 0).c_str(),
             fNamed ? pszName : "", iLength, pszType ? pszType : "", szDecimals,
             fHidden ? "H" : (pszUsage ? pszUsage : ""), iShownLine, iShownPos);
    if (pszConstant) WriteKeyword("%s\n", QuoteDDSLiteral(pszConstant).c_str(), fResult);
    if (pszText && *pszText) {
        const std::string strQuoted = QuoteDDSLiteral(pszText);
        if (fResult)
            WriteCommentPrefix();
        else
            WritePlainLine();
        WriteKeyword("TEXT( %s )\n", strQuoted.c_str(), fResult);
    }
    return fResult;
}

void JnDDSDevGenerator::WriteConstantLine(int iPos, const char* pszCol7, int iInd, int fOn, const char* pszConstant)
{
    PrintfAt(0, kFieldLine, pszCol7 ? pszCol7 : "", Indicator(iInd, fOn).c_str(), "", "", "", 0, "", "", "", 0,
             std::min(iPos, 999));
    WriteKeyword("%s\n", QuoteDDSLiteral(pszConstant).c_str(), 0);
}

void JnDDSDevGenerator::WriteRecordLine(const char* pszName) { PrintfAt(0, RyResText(kTxtDdsRecordLine), pszName); }

void JnDDSDevGenerator::WriteCondition(int iInd1, int fOn1, int iInd2, int fOn2, int iInd3, int fOn3,
                                       const char* pszCol7)
{
    PrintfAt(0, kCondition, pszCol7 ? pszCol7 : "", Indicator(iInd1, fOn1).c_str(), Indicator(iInd2, fOn2).c_str(),
             Indicator(iInd3, fOn3).c_str());
}

void JnDDSDevGenerator::WriteSizeCondition(const char* pszSize) { PrintfAt(0, kSizeCondition, pszSize); }

void JnDDSDevGenerator::WritePlainLine() { WriteAt(0, RyResText(kTxtDdsContinuation)); }

void JnDDSDevGenerator::WriteHelpLine() { WriteAt(0, kHelpLine); }

std::string JnDDSDevGenerator::QuoteDDSLiteral(const char* pszText)
{
    const std::string str = pszText ? pszText : "";
    if (str.empty()) return "' '";
    std::string out = "'";
    for (size_t i = 0; i < str.size(); ++i) {
        // A double-byte character is stepped over whole.
        if (RyIsLeadByte(str[i]) && i + 1 < str.size()) {
            out += str[i];
            out += str[++i];
            continue;
        }
        out += str[i];
        if (str[i] == '\'') out += '\'';
    }
    return out + "'";
}

void JnDDSDevGenerator::WriteKeyword(const char* pszFormat, const char* pszArg, int fComment)
{
    std::string str = Stringf(pszFormat, pszArg ? pszArg : "");
    if (str.size() > static_cast<size_t>(kKeywordTextLimit)) str.resize(kKeywordTextLimit);
    RyString text(CleanKeywordText(str).c_str());
    text.SetEBCDIC();
    const int iLimit = iGetRightMargin() - kKeywordColumn;
    // Two places less than the limit, which leaves room for the "-". With the margin at 79, a text
    // of 35 stays whole, while one of 40 is split into 33 and 7.
    const int iPiece = iGetRightMargin() - kKeywordColumn - 2;
    while (text.GetEBCDICLength() > iLimit) {
        RyString left = text.Left(iPiece);
        // An empty piece would leave the text as long as before, and the loop would not end.
        if (left.GetLength() == 0) break;
        WriteAt(kKeywordColumn, left.c_str());
        Write("-\n");
        if (fComment)
            WriteCommentPrefix();
        else
            WritePlainLine();
        RyString rest(text.c_str() + left.GetLength());
        rest.SetEBCDIC();
        text = rest;
    }
    WriteAt(kKeywordColumn, text.c_str());
}

void JnDDSDevGenerator::WriteKeywordLine(const char* pszFormat, const char* pszArg, int fComment)
{
    if (fComment)
        WriteCommentPrefix();
    else
        WritePlainLine();
    WriteKeyword(pszFormat, pszArg, fComment);
}

// ---- Reports. ----

int JnDDSDevGenerator::fTakesSeverity(int iMsgId)
{
    const char* psz = RyResText(iMsgId);
    return psz && std::strncmp(psz, "%s", 2) == 0;
}

JnObj* JnDDSDevGenerator::pkReportError(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    fReportV({.fLog = 0, .eCount = JnGnrCount::kError}, iMsgId, args);
    va_end(args);
    // A later error overwrites the id of an earlier one; GenerateBody asks only whether the status
    // is still 1.
    m_iStatus = iMsgId;
    return pkReportedObject();
}

JnObj* JnDDSDevGenerator::pkReportWarning(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    fReportV({.fLog = 0, .eCount = JnGnrCount::kWarning}, iMsgId, args);
    va_end(args);
    return pkReportedObject();
}

JnObj* JnDDSDevGenerator::pkReportedObject()
{
    // Before any panel is current, the object generated.
    return m_pCurrentPanel ? m_pCurrentPanel->pobjGetRealObject() : pobjGetRealObject();
}

void JnDDSDevGenerator::WriteCommentf(const char* pszFmt, ...)
{
    va_list args;
    va_start(args, pszFmt);
    const std::string str = Formatted(pszFmt, args);
    va_end(args);
    // Passed as an argument and not as the format, so a percent sign in a panel's text is printed
    // as it stands.
    PrintfComment("%s", str.c_str());
}

void JnDDSDevGenerator::WriteEmptyComment()
{
    WriteCommentPrefix();
    Write("\n");
}
