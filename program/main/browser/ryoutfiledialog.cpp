// The implementation-name report and the help template of the local model.
#include "program/main/browser/ryoutfiledialog.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/jnsurrogate.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/browsertools.h"
#include "resources/ids/ui/browser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Serves both as the typing limit of the edit field and as the cut made in OKed, so the two stay
// in step.
constexpr int kPathChars = 255;
const char kCrLf[] = "\r\n";

// Writes exactly the bytes of the string, without a terminating zero; callers add their own line
// ends.
void Put(JnFileDesc& file, const std::string& str) { file.fWrite(str.data(), static_cast<int>(str.size())); }

// The name may lie in the local buffer, so it is copied into a string before the buffer goes away.
// A null name becomes an empty string.
std::string Name(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen];
    const char* psz = pObj->pszName(szName, 0, nullptr);
    return psz ? psz : "";
}

// Makes a report column of exactly iWidth characters plus a tab: longer text is cut, shorter text
// is padded. Fixed("abc", 5) gives "abc", two blanks and the tab.
std::string Fixed(const std::string& str, int iWidth)
{
    std::string out = str.substr(0, static_cast<size_t>(iWidth));
    out.resize(static_cast<size_t>(iWidth), ' ');
    return out + "\t";
}

// Maps an object type to the verb whose triple holds its implementation name. A type that is not
// in the table yields null, which ImplementationName treats as having no such name.
JnVerb* pkImplNameVerb(JnObjType* pType)
{
    const struct {
        JnObjType* pType;
        JnVerb* pVerb;
    } kVerbs[] = {
        {pk_TYPE_Message, pk_VERB_MsgImplNme},     {pk_TYPE_Field, pk_VERB_FldImplNme},
        {pk_TYPE_Attribute, pk_VERB_AtrImplNme},   {pk_TYPE_Function, pk_VERB_FncImplNme},
        {pk_TYPE_Package, pk_VERB_PkgImplNme},     {pk_TYPE_Table, pk_VERB_TblImplNme},
        {pk_TYPE_View, pk_VERB_VwImplNme},         {pk_TYPE_Topic, pk_VERB_TpcImplNme},
        {pk_TYPE_Panel, pk_VERB_PnlImplNme},       {pk_TYPE_Report, pk_VERB_RptImplNme},
        {pk_TYPE_Page, pk_VERB_PgeImplNme},        {pk_TYPE_SourceCode, pk_VERB_SrcImplNme},
        {pk_TYPE_CodeLibrary, pk_VERB_CdlImplNme},
    };
    // The null check on the entry keeps an unset type pointer from matching a null pType.
    for (const auto& entry : kVerbs)
        if (entry.pType && entry.pType == pType) return entry.pVerb;
    return nullptr;
}

// Walks the object's triples and returns the target name of the first visible one with the type's
// verb. When nothing is found, the single blank still gives a blank column in the report.
std::string ImplementationName(JnObj* pObj)
{
    // An object that is not stored gets no verb here, so its triples are not walked at all.
    JnVerb* pVerb = pObj->fIsStored() ? pkImplNameVerb(pObj->pkGetObjType()) : nullptr;
    if (pVerb)
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr) && p->pobjGetTarget())
                return p->pobjGetTarget()->pszGetName();
    return " ";
}

// Each tag takes four characters, trailing blanks included, and the tags follow the table order.
// An object with a panel and a narrative gives "PNL NAR ", 8 of the 12 characters in the report
// column.
std::string LargePropertyTags(JnObj* pObj)
{
    const struct {
        PropType eType;
        const char* pszTag;
    } kTags[] = {
        {LP_ACTIONDIAGRAM, "AD  "}, {LP_PANEL, "PNL "},     {LP_REPORT, "RPT "},
        {LP_PAGE, "PGE "},          {LP_NARRATIVE, "NAR "}, {LP_DIAGRAM, "DGM "},
        {LP_TOPIC, "TOP "},         {LP_PICTURE, "PIC "},   {LP_ORIGINALNAME, "STR "},
    };
    std::string out;
    for (const auto& tag : kTags)
        if (pObj->fHasRealLP(tag.eType)) out += tag.pszTag;
    return out;
}

// The date and time texts of a create or change number, empty when unknown.
void DateAndTime(JnObj* pObj, LONG lNumber, std::string& strDate, std::string& strTime)
{
    // Both texts are cleared first, because the early return below must leave them empty rather
    // than with the values of a previous object.
    strDate.clear();
    strTime.clear();
    const int iAlias = pObj->iGetGrpMdlId();
    JnGrpMdl* pGrp = GetModel(iAlias);
    if (!pGrp || pObj->fIsNewObject()) return;
    // The number is looked up in the object's own group model, so that model's id is put into the
    // high byte first.
    const LONG t = pGrp->tGetChgTim(SetHighByte(lNumber, static_cast<unsigned char>(iAlias)));
    // A time of -1 means the model has none for this number: the date column says so and the time
    // stays empty.
    if (t == -1) {
        strDate = "Undefined";
        return;
    }
    const RyCTime time(t);
    strDate = time.GetShortDate();
    strTime = time.GetTime();
}

// Decides which types get a section and topics in the help template: the listed ones are left out,
// and so is each type that is itself a triple type.
bool fHelpType(JnObjType* pType)
{
    for (JnObjType* p : {pk_TYPE_Triple, pk_TYPE_System, pk_TYPE_Number, pk_TYPE_Name, pk_TYPE_Label, pk_TYPE_Variable,
                         pk_TYPE_Topic, pk_TYPE_Table, pk_TYPE_Attribute, pk_TYPE_Qualifier})
        if (p == pType) return false;
    return !pType->fIsTriple();
}
} // namespace

// Builds the digits from the lowest up, inserting each at the front: 71 gives 'z' (35), then '1',
// so "1z". The value is read as unsigned, so a negative surrogate gives no minus sign: -1 becomes
// "1z141z3".
std::string RyBase36(int32_t sur)
{
    uint32_t u = static_cast<uint32_t>(sur);
    std::string out;
    // The loop body runs at least once, so zero gives "0" and not an empty string.
    do {
        const int d = static_cast<int>(u % 36);
        out.insert(out.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
        u /= 36;
    } while (u);
    return out;
}

// Makes plain text fit for an RTF body: backslashes and braces would otherwise be read as control
// words or groups, so "a{b" becomes "a\{b". Null is taken as empty text.
std::string RyEscapeRtf(const char* pszText)
{
    std::string out;
    for (const char* p = pszText ? pszText : ""; *p; ++p) {
        if (*p == '\\' || *p == '{' || *p == '}') {
            out += '\\';
            out += *p;
        } else if (*p == '\r' || *p == '\n') {
            // A CR LF pair is one line break, so its second character is skipped; a lone CR or LF
            // counts as a break too.
            if (*p == '\r' && p[1] == '\n') ++p;
            // The line end after \par also ends the control word. Without it, following letters
            // would be read as part of its name.
            out += "\\par\r\n";
        } else {
            out += *p;
        }
    }
    return out;
}

// ---- the file dialog ----

RyOutFileDialog::RyOutFileDialog(Window* pParent)
    : JnWinDialog(pParent, kDlgOutputFile), m_edit(this, ResID(kCtlOutputFileName))
{
    // Caption and limit are set before Show. The caller reads fGetOK directly after construction,
    // so the whole dialog runs inside this constructor.
    SetCaption(RyResText(kTxtOutputImplNamesCaption));
    m_edit.SetTextLimit(kPathChars);
    Show();
}

void RyOutFileDialog::OKed()
{
    std::string strText = m_edit.GetText().c_str();
    if (strText.size() > kPathChars) strText.resize(kPathChars);
    // Only the ends are trimmed: blanks inside name another file.
    strText = TrimBlanks(strText);
    // The dialog closes only with a name that is not empty and that fJnTouchFile accepts.
    // Otherwise it beeps, stays open and puts the focus back into the field, with the typed text
    // kept.
    if (!strText.empty() && fJnTouchFile(strText.c_str())) {
        // The result and the name are stored before EndDlg, as the caller reads both once the
        // dialog has ended.
        m_fOK = 1;
        m_strFileName = strText.c_str();
        EndDlg(1);
        return;
    }
    RyGetModalService()->Beep();
    m_edit.SetFocus();
}

void RyOutFileDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlOutputFileBrowse) {
        JnWinDialog::Pressed(iControlId);
        return;
    }
    std::string strInitial = m_edit.GetText().c_str();
    // With nothing typed yet, the file selection starts from a pattern instead of a name.
    if (strInitial.empty()) strInitial = "*.txt";
    // The dialog takes no input while the file selection is open, and it is enabled again before
    // the focus returns to its field.
    Disable();
    RyString strChosen = SelectFile("Text files (*.TXT)|*.txt|All Files (*.*)|*.*|", strInitial.c_str(),
                                    RyResText(kTxtOutputImplNamesCaption));
    Enable();
    // An empty result means nothing was chosen, and the text typed so far stays.
    if (!strChosen.IsEmpty()) m_edit.SetText(strChosen.c_str());
    m_edit.SetFocus();
}

// ---- the implementation-name report ----

void OutputImplementationNames()
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return;
    RyOutFileDialog dialog(JnAppMainFrame());
    if (!dialog.fGetOK()) return;
    JnFileDesc file;
    // Binary mode keeps the explicit CR LF as two bytes; a text mode that translates line ends
    // would add another CR.
    if (!file.fOpen(dialog.GetFileName().c_str(), "wb", 1)) return;
    const int fLibrary = JnIntOptions::GetIntOption(JN_OPT_SHOW_LIB_OBJECTS);
    Put(file, std::string(RyResText(kTxtImplNamesHeader)) + kCrLf);
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        // GetNext takes no position, so the walk's place is kept outside this loop. Code called
        // from the body must not start another walk over the same type.
        for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
            if (pObj->fIsFromLibrary() && !fLibrary) continue;
            const std::string strFull = FullName(pObj);
            Progressf("%s", strFull.c_str());
            const LONG sur = pObj->surGetSurrogate();
            // Three fixed positions, each a letter or a blank: D for not stored, L for from a
            // library, E for extracted. A stored library object gives " L ".
            std::string strFlags;
            strFlags += pObj->fIsStored() ? ' ' : 'D';
            strFlags += pObj->fIsFromLibrary() ? 'L' : ' ';
            strFlags += pObj->fIsObjectExtracted() ? 'E' : ' ';
            std::string strCreateDate, strCreateTime, strChangeDate, strChangeTime;
            DateAndTime(pObj, pObj->rsurGetCreateNumber(), strCreateDate, strCreateTime);
            DateAndTime(pObj, pObj->rsurGetChangeNumber(), strChangeDate, strChangeTime);
            // The nine fixed columns take 113 characters and 9 tabs, so the full name starts at
            // offset 122 in each line. It comes last because it is the one part that is neither
            // cut nor padded.
            std::string strLine = Fixed(ImplementationName(pObj), 24) + Fixed(std::to_string(sur), 15) +
                                  Fixed("S" + RyBase36(sur), 15) + Fixed(strFlags, 7) + Fixed(strCreateDate, 12) +
                                  Fixed(strCreateTime, 8) + Fixed(strChangeDate, 12) + Fixed(strChangeTime, 8) +
                                  Fixed(LargePropertyTags(pObj), 12) + strFull + kCrLf;
            Put(file, strLine);
        }
    }
    Progressf("%s", "");
    file.Close();
}

// ---- the help template ----

void OutputObjectHelpTemplate()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMdl || !pMeta) return;
    char szFolder[512];
    GetDefault("Object Help", "Directory", "", szFolder);
    std::string strFolder = szFolder;
    const std::string strModelPath = pMdl->ModelPath() ? pMdl->ModelPath() : "";
    const size_t iSlash = strModelPath.rfind('/');
    // No Windows folder here: the local model's own folder is offered.
    if (strFolder.empty()) strFolder = iSlash == std::string::npos ? "." : strModelPath.substr(0, iSlash);
    // The folder is stored before the file selection, so it is kept even when the user cancels.
    SetDefault("Object Help", "Directory", strFolder.c_str());
    const std::string strModelName = iSlash == std::string::npos ? strModelPath : strModelPath.substr(iSlash + 1);
    // For a model path "/data/m.mdl" and no stored folder, this offers "/data/m.mdl.RTF".
    std::string strInitial = strFolder + "/" + strModelName + ".RTF";
    RyString strChosen =
        JnWinDialog::SelectFile("RTF Files (*.RTF)|*.rtf|Help Files (*.HPJ)|*.hpj|All Files (*.*)|*.*|",
                                strInitial.c_str(), RyResText(kTxtHelpTemplateFileTitle));
    if (strChosen.IsEmpty()) return;
    const std::string strTopics = strChosen.c_str();
    const size_t iDot = strTopics.rfind('.');
    // The name without its extension is shared by both files: "/data/m.mdl.RTF" gives the project
    // file "/data/m.mdl.HPJ".
    const std::string strBase = iDot == std::string::npos ? strTopics : strTopics.substr(0, iDot);
    JnFileDesc rtf, hpj;
    if (!rtf.fOpen(strTopics.c_str(), "wb", 1)) return;
    // Both files must be open before anything is written; if the second fails, the first is closed
    // and the export ends.
    if (!hpj.fOpen((strBase + ".HPJ").c_str(), "wb", 1)) {
        rtf.Close();
        return;
    }

    std::vector<JnObjType*> types;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        if (fHelpType(pType)) types.push_back(pType);
    std::stable_sort(types.begin(), types.end(), [](JnObjType* a, JnObjType* b) { return AlphaSortType(a, b) < 0; });
    // These are the same three conditions the contents loop applies one by one, so each link in
    // the contents has a topic. Change both together.
    auto fListed = [](JnObj* pObj) {
        return !pObj->fIsFromLibrary() && pObj->surGetSurrogate() >= 0 && pObj->fIsStored();
    };

    Put(rtf, std::string("{\\rtf1\\ansi {\\fonttbl{\\f0\\ftech Symbol;}") + kCrLf);
    for (int k = 1; k <= 14; ++k) Put(rtf, "{\\f" + std::to_string(k) + "\\fswiss Arial;" + kCrLf + "}");
    // The second closing brace ends the font table. The outer group opened with \rtf1 stays open
    // until the very last write.
    Put(rtf, std::string("{\\f15\\fswiss Arial;}}") + kCrLf);
    // The contents topic. In Windows Help source, the # footnote holds a topic's context string, $
    // its title, K its keywords and + its browse sequence.
    Put(rtf,
        std::string("\\pard\\plain \\s1\\sb80\\sa80\\keepn\\widctlpar \\b\\f7 {\\cs39\\super #{\\footnote \t"
                    "\\pard\\plain \\s38\\sa80\\widctlpar \\f7\\fs20 {\\cs39\\super #} IDH_CONTENTS}} {\\cs39\\super \t"
                    "${\\footnote \\pard\\plain \\s38\\sa80\\widctlpar \\f7\\fs20 {\\cs39\\super $}") +
            kCrLf);
    Put(rtf,
        std::string(" Contents}} {\\cs39\\super K{\\footnote \\pard\\plain \\s38\\sa80\\widctlpar \\f7\\fs20 \t"
                    "{\\cs39\\super K} Contents}} {\\cs39\\super +{\\footnote \\pard\\plain \\s38\\sa80\\widctlpar \t"
                    "\\f7\\fs20 {\\cs39\\super +} RYASE:0}} Contents") +
            kCrLf);
    Put(rtf, std::string("\\par \\pard\\plain \\sa80\\widctlpar \\f7\\fs20 The following Help Topics are available:") +
                 kCrLf);
    Put(rtf, std::string("\\par") + kCrLf);

    // The contents: per type its objects in name order, each a link to its topic.
    for (JnObjType* pType : types) {
        Progressf(RyResText(kTxtSortingObjectsOfType), pType->pszGetName());
        std::vector<JnObj*> objects;
        for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
            if (pObj->fIsFromLibrary() || !pObj->fIsStored()) continue;
            // Library objects and those not stored are passed over silently, but a negative
            // surrogate is reported to the user, since such an object gets neither link nor topic.
            if (pObj->surGetSurrogate() < 0) {
                fError(kMsgHelpNotCheckedIn, Name(pObj).c_str());
                continue;
            }
            objects.push_back(pObj);
        }
        std::stable_sort(objects.begin(), objects.end(), [](JnObj* a, JnObj* b) { return AlphaSortObject(a, b) < 0; });
        // A type without listed objects gets no heading.
        if (objects.empty()) continue;
        Put(rtf, std::string("\\par") + kCrLf + "\\par" + kCrLf + "\\b " + RyEscapeRtf(pType->pszGetName()) +
                     ": \\par\\pard\\plain \\sa80\\widctlpar \\f7\\fs20" + kCrLf);
        // Double underlined text is the link and the hidden text after it names the target. That
        // target is the surrogate, which must equal the # footnote written for the object's topic
        // below.
        for (JnObj* pObj : objects)
            Put(rtf, "\\par {\\uldb " + RyEscapeRtf(Name(pObj).c_str()) + "}" + kCrLf + "{\\v " +
                         std::to_string(pObj->surGetSurrogate()) + "}" + kCrLf + "\\par" + kCrLf);
    }
    // A hard page break ends a topic in help source, so this separates the contents from the first
    // topic.
    Put(rtf, std::string("\\par \\pard\\plain \\s1\\sb80\\sa80\\keepn\\widctlpar \\b\\f7 \\page") + kCrLf);

    // The [MAP] section comes last because the topic loop appends its lines to it.
    Put(hpj, std::string("[OPTIONS]") + kCrLf + "TITLE=" + strBase + kCrLf + "[FILES]" + kCrLf + strBase + ".RTF" +
                 kCrLf + "[MAP]" + kCrLf);
    const std::string strTabs11(11, '\t');
    // The topics, in each type's own order.
    for (JnObjType* pType : types)
        for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
            if (!fListed(pObj)) continue;
            const std::string strName = RyEscapeRtf(Name(pObj).c_str());
            const std::string strSur = std::to_string(pObj->surGetSurrogate());
            Progressf("%s", Name(pObj).c_str());
            // The write ends with an open brace that the next one continues with \cs39, so the two
            // must stay together and in this order.
            Put(rtf, "{\\cs39\\super #{\\footnote \\pard\\plain \\s38\\sa80\\widctlpar " + strTabs11 +
                         "\\f7\\fs20 {\\cs39\\super #} " + strSur + "}} {\\cs39\\super ${\\footnote \\pard\\plain " +
                         strTabs11 + "\\s38\\sa80\\widctlpar \\f7\\fs20 {\\cs39\\super $} " + strName + "}} {" + kCrLf);
            // The keyword is type and name, as in "Field: Amount", while the visible heading after
            // it is the name alone.
            Put(rtf,
                "\\cs39\\super K{\\footnote \\pard\\plain \\s38\\sa80\\widctlpar \\f7\\fs20 {\\cs39\\super K} \t\t\t" +
                    RyEscapeRtf(pType->pszGetName()) + ": " + strName + "}} " + strName + kCrLf);
            // A missing narrative and a load that returns null both lead to the "Help not
            // available" text. The loaded buffer belongs to this loop.
            char* pszNarrative = pObj->fHasRealLP(LP_NARRATIVE) ? pObj->LoadToBuf(LP_NARRATIVE, 0) : nullptr;
            if (pszNarrative)
                Put(rtf, "\\par\\pard\\plain \\sa80\\widctlpar \\f7\\fs20 \\par " + RyEscapeRtf(pszNarrative) + kCrLf +
                             "\\par" + kCrLf + "\\par" + kCrLf);
            else
                Put(rtf, "\\par\\pard\\plain \\sa80\\widctlpar \\f7\\fs20 \\par Help not available for " + strName +
                             kCrLf + "\\par" + kCrLf + "\\par" + kCrLf);
            // Frees the buffer for each object; on null this does nothing.
            delete[] pszNarrative;
            Put(rtf, std::string("\\par") + kCrLf + "\\par" + kCrLf +
                         "\\par \\pard\\plain \\s1\\sb80\\sa80\\keepn\\widctlpar \\b\\f7 \\page" + kCrLf);
            // Maps the context string to the same number, as in "#define 1234 1234", so a topic
            // can be opened by the object's surrogate.
            Put(hpj, "#define " + strSur + " " + strSur + kCrLf);
        }
    // Closes the \rtf1 group opened by the first write.
    Put(rtf, "}");
    fError(kMsgHelpTemplateCreated, strBase.c_str(), strBase.c_str(), strFolder.c_str());
    Progressf("%s", "");
    rtf.Close();
    hpj.Close();
}
