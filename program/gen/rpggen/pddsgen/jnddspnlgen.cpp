// The display file generator: the file's primary size and help group, the file-level
// keywords, the message subfiles, windows, help specifications and dropdown value comments.
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"

#include "program/gen/rpggen/pddsgen/jnddsrgngen.h"

#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ddsgen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Turns the panels of a function into display file source. Reset looks through the panel list
// first and settles the primary display size and the help group, since window, help and message
// lines are conditioned by that size as they are written. PreparePanel and GenerateRegion then
// write each panel, and flags gather what was met on the way: windows, sizes, keys, dropdown
// values. WriteFileKeywords has to run after the panels, because it turns those flags into the
// file-level keywords and the shared records.
constexpr char kSource[] = "Src\\Gen\\Pddsgen\\Pnldds";

// Also the base of the index into m_afKeyUsed: code 112 is slot 0 and code 135 slot 23.
constexpr int kFirstFunctionKey = 112;
constexpr int kLastFunctionKey = 135;

constexpr char kSetting[] = "RPG Generator";
// The DDS names of the two display sizes: *DS4 is 27 x 132 and *DS3 is 24 x 80.
constexpr char kSizeCondition132[] = "*DS4";
constexpr char kSizeCondition80[] = "*DS3";

struct KeyName {
    int iCode;
    const char* pszKeyword;
};
// The function keys are listed in their CF form. WriteAltKey makes an attention key by changing
// the second letter, CF01 to CA01, so these names must keep that shape.
constexpr KeyName kKeys[] = {
    {36, "HOME"},  {12, "CLEAR"}, {42, "PRINT"}, {34, "PAGEDOWN"}, {33, "PAGEUP"}, {112, "CF01"},
    {113, "CF02"}, {114, "CF03"}, {115, "CF04"}, {116, "CF05"},    {117, "CF06"},  {118, "CF07"},
    {119, "CF08"}, {120, "CF09"}, {121, "CF10"}, {122, "CF11"},    {123, "CF12"},  {124, "CF13"},
    {125, "CF14"}, {126, "CF15"}, {127, "CF16"}, {128, "CF17"},    {129, "CF18"},  {130, "CF19"},
    {131, "CF20"}, {132, "CF21"}, {133, "CF22"}, {134, "CF23"},    {135, "CF24"},
};
// Indexed by the window's border colour property, 0 to 6, so the order must not change.
constexpr const char* kColours[] = {"BLU", "GRN", "PNK", "RED", "TRQ", "WHT", "YLW"};

int fIsFunctionKey(int iCode) { return iCode >= kFirstFunctionKey && iCode <= kLastFunctionKey; }

int fIs132(JnGenDDSPnl* pPanel) { return lDDSProp(pPanel->pkGetRootElem(), kPropWideScreen) == 1; }

} // namespace

std::string JnDDSPnlGenerator::HelpModule(JnObj* pTopic, JnGenRPGFnc* pFnc)
{
    if (!pTopic) return "";
    JnGenObj topic(pTopic, nullptr, 0);
    char sz[JnGnr::kNameBufLen] = "";
    // The name under the function's context is tried first, then the one without a context, then
    // the topic's own name; a later source is asked only while sz is still empty.
    JnObj* pContext = pFnc ? pFnc->pobjGetRealObject() : nullptr;
    topic.pszGetImplName(sz, pContext);
    // Without a name allocated for the function, the topic's own, as its panel group's file.
    if (!*sz && pContext) topic.pszGetImplName(sz, nullptr);
    if (!*sz) topic.pszGetSgtName(sz, 36);
    return RyStrUpper(sz);
}

JnObj* JnDDSPnlGenerator::pobjPanelTopic(JnGenDDSPnl* pPanel)
{
    JnObj* pTopic = nullptr;
    JnPnlElem* pRoot = pPanel ? pPanel->pkGetRootElem() : nullptr;
    if (!pRoot || !pRoot->fCopyPropertyValue(kPropHelpTopic, &pTopic) || !pTopic ||
        pTopic->pkGetObjType() != pk_TYPE_Topic)
        return nullptr;
    return pTopic;
}

namespace {
std::string Stringf(const char* pszFmt, int a, int b, int c, int d)
{
    char sz[256];
    // Takes four integers whatever the format names; snprintf ignores the surplus ones, which is
    // how Number passes a single value.
    std::snprintf(sz, sizeof sz, pszFmt, a, b, c, d);
    return sz;
}

// A keyword's number in its three positions, left-justified.
std::string Number(int i) { return Stringf("%-3.1d", i, 0, 0, 0); }
} // namespace

JnDDSPnlGenerator::JnDDSPnlGenerator(JnObj* pObj, JnContainer<JnGenObj>* pPanels) : JnDDSDevGenerator(pObj, pPanels)
{
    // The base constructor could reach only its own Reset. By now it has stored the panel list and
    // the usage triples option, both of which this Reset reads.
    JnDDSPnlGenerator::Reset();
}

int JnDDSPnlGenerator::f132Only() { return GetDefault(kSetting, "5250 Display Size 132x27 Only", 0) != 0; }

const char* JnDDSPnlGenerator::pszGetKeyKeyword(int iKeyCode)
{
    // Null for a code outside the table. WriteAltKey builds a string from the result, which works
    // because it asks for function keys, and those are all listed.
    for (const KeyName& k : kKeys)
        if (k.iCode == iKeyCode) return k.pszKeyword;
    return nullptr;
}

void JnDDSPnlGenerator::MarkKeyUsed(int iKeyCode)
{
    // Other codes are passed over, which keeps the index within 0 to 23.
    if (fIsFunctionKey(iKeyCode)) m_afKeyUsed[iKeyCode - kFirstFunctionKey] = 1;
}

int JnDDSPnlGenerator::fIsKeyUsed(int iKeyCode) const
{
    return fIsFunctionKey(iKeyCode) && m_afKeyUsed[iKeyCode - kFirstFunctionKey];
}

void JnDDSPnlGenerator::Reset()
{
    m_fPageUpUsed = m_fPageDownUsed = m_fHomeUsed = m_fClearUsed = m_fPrintUsed = 0;
    m_fSubfileUsed = m_fHasWindow = m_fHasFullScreen = m_fHas132Panel = m_fHas80Panel = 0;
    m_fHelpIndexUsed = m_fValuesWritten = m_fPrimary132 = m_fHelpWritten = 0;
    std::fill(std::begin(m_afKeyUsed), std::end(m_afKeyUsed), 0);
    m_pFirstTopic = nullptr;
    m_strHelpGroup = "";
    if (!m_pPanels) return;
    // The primary size: 27 x 132 when a panel is, unless a 24 x 80 window or folded subfile
    // needs the 24 x 80 primary.
    int fAny132 = 0;
    int fStopped = 0;
    for (JnGenObj* pObj : *m_pPanels) {
        auto* pPanel = static_cast<JnGenDDSPnl*>(pObj);
        if (!fIsOwnPanel(pPanel)) continue;
        if (fIs132(pPanel)) {
            fAny132 = 1;
            continue;
        }
        if (fStopped) continue;
        // Reached for 24 x 80 panels only; a window or folded subfile on a 27 x 132 panel does not
        // hold back the wide primary size.
        if (pPanel->fIsWindow()) fStopped = 1;
        for (JnDDSRegion* pRegion : pPanel->rkGetDDSRegions())
            if (pRegion->fIsSubfile() && pRegion->pkGetElem() &&
                lDDSProp(pRegion->pkGetElem()->pGetElement(), kPropFolded) == 1)
                fStopped = 1;
    }
    // A 132 panel beside a plain 80 one gives the wide primary. If the 80 one is a window, or if
    // there is no 132 panel, the primary is 24 x 80.
    m_fPrimary132 = fAny132 && !fStopped;
    // The help group: the first panel topic's module.
    for (JnGenObj* pObj : *m_pPanels) {
        auto* pPanel = static_cast<JnGenDDSPnl*>(pObj);
        RY_ASSERT(pPanel->pkGetRootView() && pPanel->pkGetFnc(), break);
        JnObj* pTopic = pobjPanelTopic(pPanel);
        if (!pTopic) continue;
        if (m_fGenerateUsageTriples) AddTopicUsed(pTopic);
        const std::string strModule = HelpModule(pTopic, pPanel->pkGetFnc());
        // A topic without a module name is passed over, so the group can come from a later panel.
        // Topics met on the way have already been recorded as used.
        if (strModule.empty()) continue;
        m_strHelpGroup = strModule.c_str();
        m_pFirstTopic = pTopic;
        break;
    }
}

int JnDDSPnlGenerator::fIsOwnPanel(JnGenDDSPnl* pPanel)
{
    // GeneratePanels asks this before it writes a panel, and Reset asks it before a panel counts
    // for the primary size.
    return pPanel && pPanel->pkGetVariable() && pPanel->pkGetVariable()->eClass() == VC_Panel;
}

int JnDDSPnlGenerator::PreparePanel(JnGenDDSPnl* pPanel)
{
    // Noted before the window's records are written, because WriteMessageSubfile reads
    // m_fHas132Panel. The full-screen message records written at the end depend on both flags.
    if (fIs132(pPanel))
        m_fHas132Panel = 1;
    else
        m_fHas80Panel = 1;
    if (pPanel->fIsWindow()) {
        // A window gets its message subfile and window record here, ahead of its regions;
        // full-screen panels share the records that WriteFileKeywords adds.
        WriteMessageSubfile(1);
        m_fHasWindow = 1;
    } else {
        m_fHasFullScreen = 1;
        // What the design holds past the display's size is not shown: said, not silently cut.
        JnPnlPoint own;
        pPanel->GetDisplaySize(own, 0);
        JnGenPnlElem* pRoot = pPanel->pkGetRootView();
        const JnPnlPoint designed = pRoot ? pRoot->dimGetSize() : JnPnlPoint{};
        // One direction is enough: a design of 70 columns and 30 rows is reported on an 80 x 24
        // display. As a warning it leaves the status alone.
        if (designed.x > own.x || designed.y > own.y) {
            char szName[256] = "";
            ReportWarning(kMsgDdsPanelTooLarge, pPanel->pszGetRealName(szName), static_cast<int>(designed.x),
                          static_cast<int>(designed.y), static_cast<int>(own.x), static_cast<int>(own.y));
        }
    }
    return 1;
}

int JnDDSPnlGenerator::GenerateRegion(JnDDSRegion* pRegion)
{
    if (pRegion->fIsSubfile()) {
        JnDDSRgnGrdGnr writer(this, pRegion);
        return writer.GenerateRegion(0);
    }
    JnDDSRgnSngGnr writer(this, pRegion);
    return writer.GenerateRegion(0);
}

// ---- File-level keywords. ----

void JnDDSPnlGenerator::WriteFunctionKeyword(const char* pszKeyword)
{
    WritePlainLine();
    // The quoted blank is joined into the format and the keyword fills its %s, so PAGEUP gives
    // PAGEUP( 01 ' ' ).
    WriteKeyword(("%s( 01 " + QuoteDDSLiteral(" ") + " )\n").c_str(), pszKeyword, 0);
}

void JnDDSPnlGenerator::WriteAltKey(int iPropId, int iWarning, const char* pszFormat, int fAsAttention, int iDefaultKey,
                                    int fDefault)
{
    JnGenDDSPnl* pFirst = pkGetFirstPanel();
    JnGenRPGFnc* pFnc = pFirst ? pFirst->pkGetFnc() : nullptr;
    RY_ASSERT(pFnc, return);
    // The key is read from the function's main device file, so one choice holds for the whole
    // display file.
    JnGenDDSPnl* pMain = pFnc->pkGetDevFile();
    const int iCode = pMain ? static_cast<int>(lDDSProp(pMain->pkGetRootElem(), iPropId, -1)) : -1;
    // Only function keys can stand for these keys; another code counts as none.
    if (fIsFunctionKey(iCode)) {
        const char* pszKeyword = pszGetKeyKeyword(iCode);
        // A key that a panel already uses cannot stand for this function as well. The warning ends
        // the matter: the default key is not tried in its place.
        if (fIsKeyUsed(iCode)) {
            ReportWarning(iWarning, pszKeyword);
            return;
        }
        std::string strKey = pszKeyword;
        if (fAsAttention) strKey[1] = 'A';
        WriteKeywordLine(pszFormat, strKey.c_str());
        return;
    }
    // The default gives way without a report when a panel uses it. Page up and page down ask for
    // theirs, CF07 and CF08, only when a subfile is used.
    if (!fDefault || fIsKeyUsed(iDefaultKey)) return;
    std::string strKey = pszGetKeyKeyword(iDefaultKey);
    if (fAsAttention) strKey[1] = 'A';
    WriteKeywordLine(pszFormat, strKey.c_str());
}

int JnDDSPnlGenerator::WriteFileKeywords()
{
    // Without a current panel no panel was written, and the file then gets no keywords and no
    // shared records.
    RY_ASSERT(m_pCurrentPanel, return 1);
    if (m_fValuesWritten) {
        std::string strObjLib = pszGetBuildOption("RPG400Val", "objectlib", "").str();
        std::string strPrefix = pszGetBuildOption("RPG400Val", "valuefileprefix", "YRYVAL").str();
        std::string strSrcLib = pszGetBuildOption("RPG400Pnl", "sourcelib", "").str();
        std::string strSrcFile = pszGetBuildOption("RPG400Pnl", "sourcefile", "QDDSSRC").str();
        char szLine[512];
        // The precision cuts library, file and member names to 10 characters, the host's limit for
        // names. An unset library becomes *LIBL.
        std::snprintf(szLine, sizeof szLine, "     Y* YRYUPDVLXF %-.10s/%-.10s %-.10s/%-.10s %-.10s\n",
                      strObjLib.empty() ? "*LIBL" : strObjLib.c_str(), strPrefix.c_str(),
                      strSrcLib.empty() ? "*LIBL" : strSrcLib.c_str(), strSrcFile.c_str(), pszGetFileName());
        WriteAt(0, szLine);
    }
    // DSPSIZ names the primary size first, and lines without a size condition are read for that
    // size. This has to agree with the choice the help and window writers made from the same flag.
    if (!m_fPrimary132)
        WriteKeywordLine("DSPSIZ( *DS3 *DS4)", "");
    else
        WriteKeywordLine(f132Only() ? "DSPSIZ( *DS4 )" : "DSPSIZ( *DS4 *DS3)", "");
    WriteKeywordLine("INDARA\n", "");
    WriteKeywordLine("HELP\n", "");
    WriteAltKey(kPropHelpKey, kMsgDdsAltHelpKeyUsed, "ALTHELP( %s )\n", 1, kFirstFunctionKey, 1);
    if (m_fHelpIndexUsed && !m_strHelpGroup.IsEmpty()) WriteKeywordLine("HLPSCHIDX( %s )\n", m_strHelpGroup.c_str());
    if (m_fPageUpUsed) WriteFunctionKeyword("PAGEUP");
    if (m_fPageDownUsed) WriteFunctionKeyword("PAGEDOWN");
    if (m_fHomeUsed) WriteFunctionKeyword("HOME");
    if (m_fClearUsed) WriteFunctionKeyword("CLEAR");
    // PRINT is written in either case: with a response indicator when a panel handles the key,
    // otherwise bare.
    if (m_fPrintUsed)
        WriteFunctionKeyword("PRINT");
    else
        WriteKeywordLine("PRINT\n", "");
    WriteAltKey(kPropPageUpKey, kMsgDdsAltPageUpKeyUsed, "ALTPAGEUP( %s )\n", 0, 118, m_fSubfileUsed);
    WriteAltKey(kPropPageDownKey, kMsgDdsAltPageDownKeyUsed, "ALTPAGEDWN( %s )\n", 0, 119, m_fSubfileUsed);
    WriteRecordLine("ZZCLFM");
    WriteFieldLine("ZZCLFD", 1, "", -1, "H", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
    WriteEmptyComment();
    if (m_fHasWindow) WriteAssumeRecord();
    if (m_fHasFullScreen) WriteMessageSubfile(0);
    return 1;
}

void JnDDSPnlGenerator::WriteAssumeRecord()
{
    WriteRecordLine("ASSUME");
    WriteKeywordLine("ASSUME", "");
    WriteKeywordLine("OVERLAY\n", "");
    WriteFieldLine("", 0, "", -1, "", 79, 24, 0, 0, 0, " ", nullptr, 0, 0);
    WriteKeywordLine("DSPATR( %s )\n", "ND");
    WriteEmptyComment();
}

// ---- Message subfiles and windows. ----

void JnDDSPnlGenerator::WriteMessageSubfile(int fWindow)
{
    auto Sfl = [this](const char* pszRecord) {
        WriteRecordLine(pszRecord);
        WriteKeywordLine("SFL\n", "");
    };
    // Leaves the start of the line to the caller, which must first write a plain line or a size
    // condition.
    auto MsgRcd = [this](int iLine) { WriteKeyword("SFLMSGRCD( %s)\n", Number(iLine).c_str(), 0); };
    auto Keys = [this]() {
        WriteFieldLine("MSGKEY", 0, "", -1, "", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
        WriteKeyword("SFLMSGKEY\n", "", 0);
        WriteFieldLine("MSGQ", 0, "", -1, "", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
        WriteKeyword("SFLPGMQ\n", "", 0);
    };
    auto Control = [this](const char* pszSfl, int fEnd) {
        WriteKeywordLine("SFLCTL( %s )\n", pszSfl);
        WriteKeywordLine("SFLINZ\n", "");
        WriteKeywordLine("SFLDSP\n", "");
        WriteKeywordLine("SFLDSPCTL\n", "");
        // One message line is shown at a time. The subfile size stands above the page size, which
        // lets the system extend the subfile when more messages arrive.
        WriteKeywordLine("SFLPAG( %s)\n", Number(1).c_str());
        WriteKeywordLine("SFLSIZ( %s)\n", Number(2).c_str());
        if (fEnd) {
            // The two lines, joined by "O", hold with indicator 25 on or off, so SFLEND is in
            // force either way. The keyword has to carry an option indicator, which rules out a
            // plain line.
            WriteCondition(25, 1, 0, 1, 0, 1, nullptr);
            WriteCondition(25, 0, 0, 1, 0, 1, "O");
            WriteKeyword("SFLEND( *PLUS )\n", "", 0);
        }
        WriteFieldLine("MSGQ", 0, "", -1, "", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
        WriteKeyword("SFLPGMQ\n", "", 0);
    };
    if (!fWindow) {
        if (m_fHas80Panel) {
            Sfl("MSGSFL");
            WritePlainLine();
            MsgRcd(24);
            Keys();
            WriteRecordLine("MSGCTL");
            // Under a 132 primary the 80-column control record has to name its display mode. The
            // 132-column one below does so in the opposite case.
            if (m_fPrimary132) WriteKeywordLine("DSPMOD( *DS3)", "");
            WriteKeywordLine("OVERLAY\n", "");
            Control("MSGSFL", 1);
        }
        if (m_fHas132Panel) {
            Sfl("MSGSFL32");
            if (m_fPrimary132 && f132Only()) {
                WritePlainLine();
            } else {
                WriteSizeCondition(kSizeCondition80);
                MsgRcd(24);
                WriteSizeCondition(kSizeCondition132);
            }
            MsgRcd(27);
            Keys();
            WriteRecordLine("MSGCTL32");
            if (!m_fPrimary132) WriteKeywordLine("DSPMOD( *DS4)", "");
            WriteKeywordLine("SFLCTL( %s )\n", "MSGSFL32");
            WriteKeywordLine("OVERLAY\n", "");
            WriteKeywordLine("SFLINZ\n", "");
            WriteKeywordLine("SFLDSP\n", "");
            WriteKeywordLine("SFLDSPCTL\n", "");
            WriteKeywordLine("SFLPAG( %s)\n", Number(1).c_str());
            WriteKeywordLine("SFLSIZ( %s)\n", Number(2).c_str());
            WriteFieldLine("MSGQ", 0, "", -1, "", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
            WriteKeyword("SFLPGMQ\n", "", 0);
        }
        return;
    }
    JnGenDDSPnl* pPanel = m_pCurrentPanel;
    RY_ASSERT(pPanel, return);
    char szWindow[kNameBufLen] = "";
    char szMessages[kNameBufLen] = "";
    pPanel->pszGetName(10, szWindow);
    pPanel->pszGetName(11, szMessages);
    JnPnlPoint own, other;
    pPanel->GetDisplaySize(own, 0);
    pPanel->GetDisplaySize(other, 1);
    // Only the rows are compared, because the message record names a line and no column.
    const int fOther = other.y < own.y;
    const int fMessages = lDDSProp(pPanel->pkGetRootElem(), kPropMessageLines) != 0;
    if (fMessages) {
        // The subfile record stands directly before the window's record, which is its control
        // record, as DDS requires of such a pair.
        Sfl(szMessages);
        if (fOther && !(f132Only() && m_fHas132Panel)) {
            WriteSizeCondition(kSizeCondition80);
            MsgRcd(static_cast<int>(other.y));
            WriteSizeCondition(kSizeCondition132);
        } else {
            WritePlainLine();
        }
        MsgRcd(static_cast<int>(own.y));
        Keys();
    }
    WriteRecordLine(szWindow);
    if (!fIs132(pPanel)) {
        // An 80-column window is switched to *DS4 by indicator 90 at run time. A 132-column window
        // gets the keyword without a condition, and only under an 80-column primary.
        WriteCondition(90, 1, 0, 1, 0, 1, nullptr);
        WriteKeyword("DSPMOD( *DS4)", "", 0);
    } else if (!m_fPrimary132) {
        WriteKeywordLine("DSPMOD( *DS4)", "");
    }
    WriteWindow(pPanel);
    // Adds the control keywords to the window's own record, which is still the open one, so no
    // further record line comes between.
    if (fMessages) Control(szMessages, 1);
}

void JnDDSPnlGenerator::WriteWindow(JnGenDDSPnl* pPanel)
{
    JnGenPnlElem* pRoot = pPanel->pkGetRootView();
    RY_ASSERT(pRoot, return);
    JnPnlElem* pRootElem = pPanel->pkGetRootElem();
    JnPnlPoint own, other;
    pPanel->GetDisplaySize(own, 0);
    pPanel->GetDisplaySize(other, 1);
    const JnPnlPoint designed = pRoot->dimGetSize();
    // Reported as an error, so the run ends with a failed status although the rest of the window
    // is still written.
    if (designed.x == 0 && designed.y == 0) ReportError(kMsgDdsNoWindowSize);
    if ((own.x < designed.x && own.y <= designed.y) || (own.y < designed.y && own.x <= designed.x))
        ReportWarning(kMsgDdsWindowTooLarge, static_cast<int>(designed.x), static_cast<int>(designed.y),
                      static_cast<int>(own.x), static_cast<int>(own.y));
    const int fOther = (other.x < own.x && other.y <= own.y) || (other.y < own.y && other.x <= own.x);
    std::string strLine = "*DFT";
    std::string strPos;
    if (lDDSProp(pRootElem, kPropDefaultPosition) != 1) {
        const JnPnlPoint pt = pRoot->ptGetPosition();
        // Design positions count from 0 and DDS from 1. With the default position this is skipped,
        // and *DFT stands alone with an empty column.
        int iCol = static_cast<int>(pt.x) + 1;
        const int iRow = static_cast<int>(pt.y) + 1;
        if (iCol == 1 && iRow == 1) {
            ReportWarning(kMsgDdsWindowPosition, iCol, iRow);
            // The top left corner is moved one column to the right: a design position of 0, 0 is
            // written as row 1, column 2, after a warning that names 1, 1.
            iCol = 2;
        }
        strLine = std::to_string(iRow);
        strPos = std::to_string(iCol);
    }
    auto Window = [&](const JnPnlPoint& size) {
        char sz[256];
        // Rows come before columns. A window at column 9, row 2 of the design, 60 wide and 15
        // high, gives WINDOW( 3 10 15  60  *NOMSGLIN).
        std::snprintf(sz, sizeof sz, "WINDOW( %-.11s %-.11s %-3.1d %-3.1d *NOMSGLIN)\n", strLine.c_str(),
                      strPos.c_str(), static_cast<int>(size.y), static_cast<int>(size.x));
        WriteKeyword("%s", sz, 0);
    };
    if (fOther && !(f132Only() && m_fHas132Panel)) {
        WriteSizeCondition(kSizeCondition80);
        Window(other);
        WriteSizeCondition(kSizeCondition132);
    } else {
        WritePlainLine();
    }
    Window(own);
    // The border: colour, characters, attributes.
    const LONG lColour = lDDSProp(pRootElem, kPropWindowBorderColour, -1);
    const std::string strColour = lColour >= 0 && lColour <= 6 ? kColours[lColour] : "";
    std::string strChars;
    if (fDDSHasProp(pRootElem, kPropRecordName)) {
        strChars = strDDSProp(pRootElem, kPropRecordName);
        // The border takes eight characters, for its corners and sides, so a shorter text is
        // filled with blanks and a longer one cut before it is quoted.
        strChars.resize(8, ' ');
        strChars = QuoteDDSLiteral(strChars.c_str());
    }
    std::string strAttrs;
    std::string strFlags = pRootElem ? pRootElem->ReadText(kPropRecordFormat) : "";
    std::vector<int> flags;
    for (size_t i = 0; i < strFlags.size();) {
        size_t j = strFlags.find(',', i);
        if (j == std::string::npos) j = strFlags.size();
        // An empty entry counts as 0, so ",1" sets the second flag alone; entries past the end of
        // the list read as 0 too.
        flags.push_back(std::atoi(strFlags.substr(i, j - i).c_str()));
        i = j + 1;
    }
    auto Flag = [&](size_t i) { return i < flags.size() && flags[i] != 0; };
    if (Flag(1)) strAttrs += " RI";
    if (Flag(3)) strAttrs += " UL";
    // On 5250 colour displays HI, CS and BL select a colour themselves, so HI and CS are left out
    // beside a chosen colour, and BL is kept only with red.
    if (Flag(2) && strColour.empty()) strAttrs += " HI";
    if (Flag(4) && strColour.empty()) strAttrs += " CS";
    if (Flag(5) && (strColour.empty() || strColour == "RED")) strAttrs += " BL";
    if (strColour.empty() && strChars.empty() && strAttrs.empty()) return;
    // The keyword and its first part on one line, each part continued by "+" on the next.
    std::string strOpen = "WDWBORDER(";
    auto Part = [&](const char* pszFormat, const std::string& strArg) {
        if (strArg.empty()) return;
        WritePlainLine();
        WriteKeyword((strOpen + pszFormat).c_str(), strArg.c_str(), 0);
        // Only the first part with a value opens the keyword. With reverse image alone the lines
        // are "WDWBORDER((*DSPATR RI) +" and ")".
        strOpen.clear();
    };
    Part("(*COLOR %s) +\n", strColour);
    Part("(*CHAR %s) +\n", strChars);
    Part("(*DSPATR%s) +\n", strAttrs);
    WriteKeywordLine(")\n", "");
}

// ---- Help. ----

void JnDDSPnlGenerator::WriteHelpSpec(int iCol, int iRow, int iWidth, int iHeight, const char* pszModule,
                                      const char* pszGroup, int iInd, int fExclude, int fWholeScreen)
{
    JnGenDDSPnl* pPanel = m_pCurrentPanel;
    RY_ASSERT(pPanel, return);
    JnPnlPoint own, other;
    pPanel->GetDisplaySize(own, 0);
    pPanel->GetDisplaySize(other, 1);
    const int fOtherSmaller = (other.x < own.x && other.y <= own.y) || (other.y < own.y && other.x <= own.x);
    const JnPnlPoint smaller = fOtherSmaller ? other : own;
    const int f132 = f132Only();
    const char* pszArea = "HLPARA( %-3.1d %-3.1d %-3.1d %-3.1d )\n";
    auto Area = [&](int a, int b, int c, int d) { WriteKeyword("%s", Stringf(pszArea, a, b, c, d).c_str(), 0); };
    WriteHelpLine();
    if (!fWholeScreen) {
        // The last row counts as part of the area, hence the - 1: row 20 with a height of 10 ends
        // at 29, cut to 27 on a 27-row panel.
        const int iBottom = std::min(iRow + iHeight - 1, static_cast<int>(own.y));
        const int iRight = std::min(iCol + iWidth - 1, static_cast<int>(own.x));
        int iCRow = iRow, iCCol = iCol;
        int iCBottom = std::min(iBottom, static_cast<int>(smaller.y));
        int iCRight = std::min(iRight, static_cast<int>(smaller.x));
        // An area that starts past the end of the smaller size collapses to one position: one that
        // starts in row 26 becomes 1 1 1 1 on 24 rows.
        if (iRow > iCBottom || (iRow == iCBottom && iCol > iCRight)) iCRow = iCCol = iCBottom = iCRight = 1;
        const int fLarger = iBottom != iCBottom || iRight != iCRight || iCRow != iRow || iCCol != iCol;
        // The area without a condition must be the primary size's. The other follows under its
        // size name, and only when the two differ.
        if (m_fPrimary132) {
            Area(iRow, iCol, iBottom, iRight);
            if (fLarger && !f132) {
                WriteSizeCondition(kSizeCondition80);
                Area(iCRow, iCCol, iCBottom, iCRight);
            }
        } else {
            Area(iCRow, iCCol, iCBottom, iCRight);
            if (fLarger) {
                WriteSizeCondition(kSizeCondition132);
                Area(iRow, iCol, iBottom, iRight);
            }
        }
    } else if (pPanel->fIsWindow()) {
        const JnPnlPoint first = m_fPrimary132 ? own : smaller;
        const JnPnlPoint second = m_fPrimary132 ? smaller : own;
        Area(1, 1, static_cast<int>(first.y), static_cast<int>(first.x));
        if (!(m_fPrimary132 && f132)) {
            WriteSizeCondition(m_fPrimary132 ? kSizeCondition80 : kSizeCondition132);
            Area(1, 1, static_cast<int>(second.y), static_cast<int>(second.x));
        }
    } else {
        Area(1, 1, m_fPrimary132 ? 27 : 24, m_fPrimary132 ? 132 : 80);
        if (!(m_fPrimary132 && f132)) {
            WriteSizeCondition(m_fPrimary132 ? kSizeCondition80 : kSizeCondition132);
            Area(1, 1, m_fPrimary132 ? 24 : 27, m_fPrimary132 ? 80 : 132);
        }
    }
    // With iInd 0 the slots stay blank and the line acts as a plain one, so the help group applies
    // without a condition.
    WriteCondition(iInd, 1, 0, 1, 0, 1, nullptr);
    WriteKeyword("%s", (std::string("HLPPNLGRP( ") + pszModule + " " + pszGroup + " )\n").c_str(), 0);
    if (fExclude) {
        // Repeated because an indicator line conditions just the keyword that stands on it.
        WriteCondition(iInd, 1, 0, 1, 0, 1, nullptr);
        WriteKeyword("HLPEXCLD\n", "", 0);
    }
}

void JnDDSPnlGenerator::WriteValueComment(const char* pszPanelId, const char* pszControlId, const char* pszValueId,
                                          const char* pszValue)
{
    if (!m_pCurrentPanel || !m_pCurrentPanel->fHasPromptKey()) return;
    // This is called while a region is being written, so its key is kept and put back at the end;
    // otherwise the region's next lines would sort behind the panels.
    const uint32_t uKey = uGetKey();
    if (!m_fValuesWritten) {
        SetKey(kDDSKeyValues);
        WriteCommentf("      Display file dropdown values list support\n");
        WriteCommentf("          Panel   Control   Value\n");
        WriteCommentf("           Id       Id       Id     Value\n");
        // The rule gets the highest key, one above the values, so it stays below values that are
        // added later.
        SetKey(kDDSKeyValuesEnd);
        WriteRuleLine();
        // Keeps the heading from being written twice and also tells WriteFileKeywords to add the
        // command line for the values file.
        m_fValuesWritten = 1;
    }
    SetKey(kDDSKeyValues);
    char sz[512];
    std::snprintf(sz, sizeof sz, ":VALUE %s  %s %s %-.32s\n", pszPanelId, pszControlId, pszValueId, pszValue);
    WriteCommentf("%s", sz);
    SetKey(uKey);
}
