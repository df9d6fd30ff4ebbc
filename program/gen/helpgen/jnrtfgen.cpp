// The RTF help generator and its help project.
#include "program/gen/helpgen/jnrtfgen.h"

#include "program/gen/base/jngenstatus.h"

#include "program/gen/base/jngentpc.h"
#include "program/gen/helpgen/jnuimgen.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "winbase/error/errreport.h"
#include "platform/ryguicore/rygdi.h"
#include "resources/ids/helpgen.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/ryrelpath.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {
// Generates RTF topic files and one help project for a start topic and the topics it references.
// Generate fills m_topics, lets a generator made for each topic write its file, and then has
// WriteProject list the files and map the context strings. Within a topic file, WriteDocument
// writes the font table and footnotes, and WriteTopicText walks the body, switching styles and
// following references. m_pCurrentStyle and m_fParagraphEnded decide between them when a style's
// closing text is due. The braces must balance across methods: a style opens a group that a later
// step closes.
constexpr const char* kSource = "Src\\Help_top\\Top_gen\\Rtf_gen";
constexpr const char kRtfKey[] = "RTF";
constexpr const char kUimKey[] = "UIM";
constexpr const char kRtfExt[] = "RTF";
constexpr const char kProjectExt[] = "HPJ";
// Names in the project's [FILES] section are cut to this many characters.
constexpr size_t kShortName = 8;

JnLargeProperty* pkTopicText(JnObj* pTopic) { return pTopic ? pTopic->pkFindLargeProperty(LP_TOPIC, 1) : nullptr; }

// The result is empty for a null topic, for a topic type without an implementation verb, and when
// no value is set. Callers read the empty string differently: pkCreateTopicGenerator takes it as
// RTF, fGenerateTopic as unknown.
std::string Language(JnObj* pTopic)
{
    char szLanguage[256] = "";
    JnVerb* pVerb = pk_TYPE_Topic ? pk_TYPE_Topic->GetImplVerb() : nullptr;
    if (pTopic && pVerb) {
        JnGenObj gen(pTopic, nullptr, 0);
        gen.pszGetSysValue(pVerb, szLanguage);
    }
    return szLanguage;
}

// The bitmap folders as the help compiler reads them from the project: a folder that travels
// with the model (in its folder, below it or beside it) relative to the project's own folder,
// so that a moved copy builds; any other whole.
std::string sProjectFolders(const std::string& strList, const char* pszProject)
{
    const std::string strModel = JnBuildFileFolder();
    const std::filesystem::path project = std::filesystem::path(pszProject ? pszProject : "").parent_path();
    std::string strOut;
    size_t iStart = 0;
    // The list is split at semicolons and joined again with the same ones, so the number and order
    // of entries stay. An empty entry, as in "a;;b", keeps its place.
    for (;;) {
        const size_t iSep = strList.find(';', iStart);
        std::string strEntry = strList.substr(iStart, iSep == std::string::npos ? std::string::npos : iSep - iStart);
        if (!strModel.empty()) strEntry = RyPathFromStore(strModel, strEntry);
        // An entry that the model's store form can express without a full path travels with the
        // model. It is then rewritten from the project's folder: C:\M\Bmp with a project in
        // C:\M\Out becomes ..\Bmp. The calculation is on the text of the paths, so the folders
        // need not exist.
        if (!strModel.empty() && project.is_absolute() && fRyIsWholePath(strEntry) &&
            !fRyIsWholePath(RyPathToStore(strModel, strEntry)))
            strEntry = std::filesystem::path(strEntry).lexically_relative(project).string();
        strOut += strEntry;
        if (iSep == std::string::npos) break;
        strOut += ';';
        iStart = iSep + 1;
    }
    return strOut;
}

// The file name of an output path made without extension: no folder.
std::string BaseName(const char* pszPath)
{
    // Both kinds of slash end a folder, so C:\Out\ORDER gives ORDER. A path without a slash comes
    // back whole, and null gives an empty string.
    std::string str = pszPath ? pszPath : "";
    const size_t iSlash = str.find_last_of("/\\");
    if (iSlash != std::string::npos) str.erase(0, iSlash + 1);
    return str;
}
} // namespace

// The caller owns the generator returned and must be ready for null. The topic type is handed on
// as it is, so that the topics of one run share one set of styles.
JnGenTopic* pkCreateTopicGenerator(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType)
{
    const std::string strLanguage = Language(pTopic);
    if (strLanguage.empty() || RyStrCmpI(strLanguage.c_str(), kRtfKey) == 0)
        return new JnRTFGenerator(pTopicText, pTopic, pType);
    if (RyStrCmpI(strLanguage.c_str(), kUimKey) == 0) return new JnUIMGenerator(pTopicText, pTopic, pType);
    return nullptr;
}

int fGenerateTopic(JnObj* pTopic)
{
    JnLargeProperty* pText = pkTopicText(pTopic);
    if (!pText) return 1;
    const std::string strLanguage = Language(pTopic);
    std::unique_ptr<JnGenTopic> pGen;
    // With a null type, JnRTFGenerator::Generate falls back on the chosen topic type.
    if (RyStrCmpI(strLanguage.c_str(), kRtfKey) == 0)
        pGen = std::make_unique<JnRTFGenerator>(pText, pTopic, nullptr);
    else if (RyStrCmpI(strLanguage.c_str(), kUimKey) == 0)
        pGen = std::make_unique<JnUIMGenerator>(pText, pTopic, nullptr);
    else
        return 0;
    // Both tests are needed: the RTF Generate returns 1 even when single topics failed, and tells
    // of them through the error count alone.
    return pGen->Generate() && pGen->iGetErrorCount() == 0 ? 1 : 0;
}

// ---- JnRTFGenerator ----

JnRTFGenerator::JnRTFGenerator(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType)
    : JnGenTopic(pTopicText, pTopic, pType)
{
}

JnRTFGenerator::~JnRTFGenerator() = default;

void JnRTFGenerator::FilterText(RyString& text)
{
    if (!m_fTextFilter) return;
    const std::string& strIn = text.str();
    // Text that is all ASCII is left untouched, so the rebuilding below is done just for text that
    // needs an escape.
    bool fAscii = true;
    for (char c : strIn) fAscii = fAscii && static_cast<unsigned char>(c) < 128;
    if (fAscii) return;
    std::string strOut;
    // Counting starts at the writer's current column, because the text may continue a line that is
    // already partly written.
    int iCol = iGetColumn();
    for (size_t i = 0; i < strIn.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(strIn[i]);
        if (c == '\n') {
            strOut += '\n';
            iCol = 0;
            continue;
        }
        if (c < 128) {
            strOut += static_cast<char>(c);
            ++iCol;
            continue;
        }
        // A double-byte character is converted whole, on one line.
        const bool fDouble = RyIsLeadByte(static_cast<char>(c)) && i + 1 < strIn.size();
        // Each escaped byte takes four characters, such as \'e4, so a double-byte character takes
        // eight.
        const int iWidth = fDouble ? 8 : 4;
        // The break comes before the escape, never inside it. With a margin of 80, an escape of
        // four at column 76 still fits, and at column 77 it moves to the next line. RTF readers
        // ignore a bare line break, so the text itself does not change.
        if (iCol + iWidth > iGetRightMargin()) {
            strOut += '\n';
            iCol = 0;
        }
        char szHex[16];
        std::snprintf(szHex, sizeof szHex, "\\'%02x", c);
        strOut += szHex;
        if (fDouble) {
            std::snprintf(szHex, sizeof szHex, "\\'%02x", static_cast<unsigned char>(strIn[++i]));
            strOut += szHex;
        }
        iCol += iWidth;
    }
    text = strOut.c_str();
}

// An empty extension is passed, so there is none to strip. Generate builds the names in its file
// list the same way, which lets WriteProject compare them with this one.
std::string JnRTFGenerator::sGetBaseName()
{
    char szPath[RY_MAX_PATH];
    return BaseName(pszMakeOutputPath(szPath, "", kRtfKey));
}

std::string JnRTFGenerator::sContext(JnObj* pTopic)
{
    char szName[kNameBufLen];
    pszGetTopicName(pTopic, szName);
    if (*szName) return szName;
    char szSur[32];
    // The surrogate is narrowed to 32 bits first, so that a negative one does not print with extra
    // digits where long is wider. Surrogate 26 gives "S1a". WriteProject and WriteJump build the
    // same form themselves, and all three must agree or jumps and map entries miss their topic.
    std::snprintf(szSur, sizeof szSur, "S%lx",
                  static_cast<unsigned long>(static_cast<uint32_t>(pTopic->surGetSurrogate())));
    return szSur;
}

int JnRTFGenerator::Generate()
{
    if (!m_pType) m_pType = pkGetChosenTopicType();
    if (!m_pType || !m_pTopic) return 0;
    // The list is emptied first, so a second run does not carry over topics from the one before.
    // The start topic then goes in ahead of its references.
    m_topics.FlushElems();
    m_topics.AddToTail(m_pTopic);
    CollectReferencedTopics(m_pTopic, m_topics);
    std::vector<std::string> files;
    for (JnObj* pTopic : m_topics) {
        JnLargeProperty* pText = pkTopicText(pTopic);
        // A topic without text gets no file but stays in m_topics, so it still has a line in the
        // project's map.
        if (!pText) continue;
        std::unique_ptr<JnGenTopic> pGen(pkCreateTopicGenerator(pText, pTopic, m_pType));
        if (!pGen) continue;
        const int fWritten = pGen->WriteTopic();
        // The errors were counted in the topic's own generator. They are repeated here because
        // callers such as fGenerateTopic look at the count of this one.
        for (int i = pGen->iGetErrorCount(); i > 0; --i) CountError();
        // The project lists only the files there are; a file not written fails the run.
        if (!fWritten) {
            // A file that failed without a counted error adds one here, so that the failure shows.
            // One that failed with two errors has had both added above and gets no third.
            if (!pGen->iGetErrorCount()) CountError();
            continue;
        }
        char szPath[RY_MAX_PATH];
        files.push_back(BaseName(pGen->pszMakeOutputPath(szPath, "", kRtfKey)));
    }
    // The project comes last, since it needs the names of the files that were really written.
    WriteProject(files);
    return 1;
}

void JnRTFGenerator::WriteProject(const std::vector<std::string>& files)
{
    if (!fOpenOutput(kProjectExt, kRtfKey, 0)) return;
    // The project is plain text and not RTF, so bytes of 128 and more must go out unchanged
    // instead of as \' escapes. The filter is turned on again before the method ends.
    m_fTextFilter = 0;
    const std::string strProject = sGetBaseName();
    const std::string strShort = strProject.substr(0, kShortName);
    Printf("[OPTIONS]");
    EndLine();
    char szImpl[kNameBufLen] = "";
    GenObj().pszGetImplName(szImpl, nullptr);
    // Without an implementation name, the title and the error log line are both left out.
    // Underscores become blanks, so Order_Entry gives TITLE=Order Entry.
    if (*szImpl) {
        std::string strTitle = szImpl;
        for (char& c : strTitle)
            if (c == '_') c = ' ';
        Printf("TITLE=%s", strTitle.c_str());
        EndLine();
        Printf("ERRORLOG=%s.LST", strShort.c_str());
        EndLine();
    }
    // The option is read as a number: "1" selects the 32-bit environment, while "0", an empty
    // value or a word that is no number selects the other.
    const int f32 = std::atoi(pszGetBuildOption("Client build", "Build 32-bit", "0").c_str()) != 0;
    const RyString strBitmaps = pszGetBuildOption(f32 ? "32-bit Environment" : "Environment", "Resource Directory", "");
    if (!strBitmaps.IsEmpty()) {
        char szProject[RY_MAX_PATH];
        Printf("BMROOT=%s",
               sProjectFolders(strBitmaps.str(), pszMakeOutputPath(szProject, kProjectExt, kRtfKey)).c_str());
        EndLine();
    }
    Printf("[FILES]");
    EndLine();
    Printf(RyResText(kTxtHelpContentsFile), strShort.c_str());
    EndLine();
    // The full base names are compared here, before any cut, to leave out the start topic's file.
    // The line before has already been given its short name.
    for (const std::string& strFile : files)
        if (strFile != strProject) {
            Printf("%s.RTF", strFile.substr(0, kShortName).c_str());
            EndLine();
        }
    Printf("[MAP]");
    EndLine();
    // Every topic in m_topics gets a line, with or without a file. With surrogate 26, a topic
    // named Order gives "Order 26" and one without a name gives "S1a 26". The strings must match
    // those that sContext writes into the topic files.
    for (JnObj* pTopic : m_topics) {
        const unsigned long lSur = static_cast<uint32_t>(pTopic->surGetSurrogate());
        char szName[kNameBufLen];
        pszGetTopicName(pTopic, szName);
        if (*szName)
            PrintfAt(0, "%s %lu\n", szName, lSur);
        else
            PrintfAt(0, "S%lx %lu\n", lSur, lSur);
    }
    m_fTextFilter = 1;
    CloseOutput();
}

int JnRTFGenerator::fWriteTopicFile()
{
    if (!fOpenOutput(kRtfExt, kRtfKey, 0)) return 0;
    WriteDocument();
    return fCloseTopicFile();
}

void JnRTFGenerator::WriteDocument()
{
    m_pCurrentStyle = nullptr;
    // Font 0 is Symbol, which ApplyStyle uses for the bullet character. The styles' fonts
    // therefore start at 1.
    Printf("{\\rtf1\\ansi {\\fonttbl{\\f0\\ftech Symbol;}");
    int iStyle = 0, iDefault = 0;
    if (m_pType)
        for (JnBasicObject* pObj : m_pType->Styles()) {
            auto* pStyle = static_cast<JnTopicStyle*>(pObj);
            // A style's font number is its place in the type's list, counted from 1. ApplyStyle
            // writes the number it is given as \f, so that number has to be counted the same way.
            ++iStyle;
            EndLine();
            Printf("{\\f%d\\fswiss %s;}", iStyle, pStyle->GetFont().lfFaceName);
            const char* pszName = pStyle->pszGetSimpleName();
            // The style's key follows a vertical tab in its simple name. The style whose key is .N
            // supplies the default font.
            const char* pszTab = pszName ? std::strchr(pszName, '\v') : nullptr;
            if (pszTab && std::strcmp(pszTab + 1, ".N") == 0) iDefault = iStyle;
        }
    // The brace closes the font table. The help compiler reads the $ footnote as the title, K as
    // the keywords and # as the context string.
    Printf("}\\tx360{${\\footnote %s}}", pszGetTitle());
    if (!rkGetKeywords().IsEmpty()) {
        std::string strKeywords = rkGetKeywords().c_str();
        // Vertical tabs part the stored keywords, while the footnote wants semicolons: "Order" and
        // "Entry" become ";Order;Entry".
        for (char& c : strKeywords)
            if (c == '\v') c = ';';
        Printf("{K{\\footnote ;%s}}", strKeywords.c_str());
    }
    Printf("{#{\\footnote %s}}", sContext(m_pTopic).c_str());
    // The group opened here gives the first style something to close, since WriteTopicText writes
    // a closing brace before each style and ApplyStyle opens a new group. The two braces at the
    // end close the last style's group and the document.
    Printf("\\deff%d{", iDefault);
    JnContainer<JnObj> written;
    WriteTopicBody(m_pTopic, &written);
    Printf("} }");
}

void JnRTFGenerator::WriteTopicBody(JnObj* pTopic, JnContainer<JnObj>* pTopics)
{
    m_pCurrentStyle = nullptr;
    // A topic already in the list is not written again. If A embeds B and B embeds A, the second A
    // gives nothing and the recursion ends. For this the topic has to be added before its text is
    // walked.
    if (!pTopic || !pTopics || pTopics->Has(pTopic)) return;
    pTopics->AddToTail(pTopic);
    JnLargeProperty* pText = pkTopicText(pTopic);
    if (!pText) return;
    JnGenTpc topic(pTopic, nullptr);
    if (topic.fLoadTopic()) {
        // The text is copied because WriteTopicText takes a pointer to characters that may be
        // changed.
        std::string strBody = topic.rGetBodyText().c_str();
        WriteTopicText(pText, strBody.data(), pTopics);
    }
    WritePostamble();
}

void JnRTFGenerator::WritePostamble()
{
    if (!m_pCurrentStyle) return;
    const std::string strPost = DecodeBlanks(m_pCurrentStyle->szPostamble());
    // The blank ends a control word that may stand just before, such as \par. The text is passed
    // as an argument, so a percent sign in it is not taken for a format.
    if (!strPost.empty()) Printf(" %s", strPost.c_str());
}

void JnRTFGenerator::WriteTopicText(JnLargeProperty* pProp, char* pszText, JnContainer<JnObj>* pTopics)
{
    m_fParagraphEnded = 0;
    int iStyle = 0;
    std::string strRun;
    // Ordinary characters gather in strRun and go out together. Whatever else writes to the file
    // must flush first, or its output would overtake the text before it.
    auto Flush = [&] {
        if (strRun.empty()) return;
        Write(strRun.c_str());
        strRun.clear();
    };
    for (const char* p = pszText; p && *p;) {
        if (fIsTopicMarker(p[0]) && p[1] == '<') {
            Flush();
            m_fParagraphEnded = 0;
            // The reference is written and the walk goes on at the position returned. iStyle goes
            // along so that the style in force can be applied again after an embedded topic.
            p = pszWriteReferenceAt(p, pProp, pTopics, iStyle);
            continue;
        }
        if (p[0] == '\r' && p[1] == '\n') {
            Flush();
            // The postamble is written once for a paragraph. In "A", line end, line end, the first
            // line end writes it and a \par, and the second writes just the \par.
            if (!m_fParagraphEnded) WritePostamble();
            EndLine();
            WriteParagraphBreak();
            m_fParagraphEnded = 1;
            p += 2;
            continue;
        }
        // A doubled period stands for one and is not looked up as a style, so "..N" comes out as
        // the text ".N".
        if (p[0] == '.' && p[1] == '.') {
            m_fParagraphEnded = 0;
            strRun += '.';
            p += 2;
            continue;
        }
        if (p[0] == '.') {
            int iFound = 0;
            JnTopicStyle* pStyle = pkFindStyle(p, &iFound);
            if (pStyle) {
                Flush();
                if (!m_fParagraphEnded) WritePostamble();
                m_fParagraphEnded = 0;
                Printf("}");
                EndLine();
                ApplyStyle(pStyle, iFound);
                iStyle = iFound;
                const char* pszName = pStyle->pszGetSimpleName();
                const char* pszTab = pszName ? std::strchr(pszName, '\v') : nullptr;
                // The key is skipped (a style without one is never found).
                const size_t nKey = pszTab ? std::strlen(pszTab + 1) : 0;
                // The key itself is not text: for ".H1 Order" three characters are skipped and "
                // Order" remains. At least one character is skipped, so the walk always moves on.
                p += nKey ? nKey : 1;
                m_pCurrentStyle = pStyle;
                continue;
            }
        }
        m_fParagraphEnded = 0;
        // Both bytes are taken together, so that the second is never looked at as markup.
        if (RyIsLeadByte(p[0]) && p[1]) {
            strRun.append(p, 2);
            p += 2;
        } else {
            strRun += *p++;
        }
    }
    Flush();
}

void JnRTFGenerator::WriteReference(JnContainer<JnObj>* pTopics, JnObj* pObj, int fName, int fNarrative, int fEmbed,
                                    int fJump, int iStyle)
{
    RY_ASSERT(pObj, return);
    // For an object that is not a topic, fNarrative alone is looked at. For a topic the flags are
    // tried in the order name, jump, narrative, embed, and the first one set wins.
    if (pObj->pkGetObjType() != pk_TYPE_Topic) {
        if (fNarrative)
            WriteNarrative(pObj);
        else
            Printf("%s", JnGenTpc::sReferenceName(pObj).c_str());
        return;
    }
    if (fName) {
        Printf("%s", JnGenTpc::sReferenceName(pObj).c_str());
    } else if (fJump) {
        EndLine();
        Printf("{\\v %s}", sContext(pObj).c_str());
    } else if (fNarrative) {
        WriteNarrative(pObj);
    } else if (fEmbed) {
        // WriteTopicBody clears m_pCurrentStyle and the embedded text sets its own, so the outer
        // style is kept here and put back at the end.
        JnTopicStyle* pRemembered = m_pCurrentStyle;
        Printf("{");
        WriteTopicBody(pObj, pTopics);
        Printf("}");
        EndLine();
        // The remembered style's group is closed and opened again, so that the text after the
        // embedded topic has its paragraph settings and the braces still balance.
        if (pRemembered) {
            Printf("}");
            ApplyStyle(pRemembered, iStyle);
        }
        m_pCurrentStyle = pRemembered;
    } else {
        char szName[JnObj::kNameBufLen] = "";
        Printf("%s", pObj->pszGetFullName(szName));
    }
}

void JnRTFGenerator::WriteNarrative(JnObj* pObj)
{
    RY_ASSERT(pObj, return);
    std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_NARRATIVE, 0));
    if (!pText) return;
    std::string str;
    // A carriage return becomes \par. The line feed after it is copied, and it ends the control
    // word before the next text.
    for (const char* p = pText.get(); *p; ++p)
        if (*p == '\r')
            str += "\\par";
        else
            str += *p;
    Write(str.c_str());
}

void JnRTFGenerator::ApplyStyle(JnTopicStyle* pStyle, int iStyle)
{
    RY_ASSERT(pStyle, return);
    const LOGFONTA font = pStyle->GetFont();
    // The font height in pixels becomes points: a height of -16 at 96 pixels an inch is 16 * 72 /
    // 96 = 12 points. \fs counts half points and so gets 24, while the indents and spacings are
    // multiplied by 20 because RTF wants twips.
    const int iPoints = MulDiv(std::abs(static_cast<int>(font.lfHeight)), 72, iGenLogPixelsY());
    Printf("{\\f%d \\li%d \\fi%d \\fs%d \\sb%d \\sa%d %s%s%s", iStyle, pStyle->Indent() * 20,
           pStyle->iGetFLIndent() * 20, iPoints * 2, pStyle->iBefore() * 20, pStyle->iAfter() * 20,
           font.lfWeight >= 401 ? "\\b " : "", font.lfItalic ? "\\i " : "", DecodeBlanks(pStyle->szPreamble()).c_str());
    // The bullet is character B7 of font 0, the Symbol font, set before a tab. \f then returns to
    // the style's own font for the text.
    if (pStyle->fGetBullet()) Printf("\\tx%d \\f0 \\'B7 \\tab \\f%d ", pStyle->iGetBulletIndent() * 20, iStyle);
}

void JnRTFGenerator::WriteNameClose(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    // The closing brace belongs to a group opened earlier. With a null object neither the name nor
    // the brace is written.
    if (pObj) Printf("%s}", pObj->pszGetFullName(szName));
}

// The hidden-text group opened here is left open for a later step to close, unlike the jump in
// WriteReference, which closes its own.
void JnRTFGenerator::WriteJump(JnObj* pObj)
{
    if (!pObj) return;
    EndLine();
    char szName[kNameBufLen];
    pszGetTopicName(pObj, szName);
    if (*szName)
        Printf("{\\v %s", szName);
    else
        Printf("{\\v S%lx", static_cast<unsigned long>(static_cast<uint32_t>(pObj->surGetSurrogate())));
}

// The surrounding style is not remembered or applied again here. On return m_pCurrentStyle is the
// one the embedded topic left.
void JnRTFGenerator::WriteEmbedded(JnObj* pObj, JnContainer<JnObj>* pTopics)
{
    Printf("{");
    WriteTopicBody(pObj, pTopics);
    Printf("}");
}

// The blank ends the control word; without it, following letters would join it, as in \parOrder.
void JnRTFGenerator::WriteParagraphBreak() { Printf("\\par "); }
