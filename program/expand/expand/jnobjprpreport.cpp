// The object properties window's printed report and its property details dialog.
#include "program/expand/expand/jnobjprpreport.h"

#include "program/expand/expand/jnstale.h"
#include "program/expand/expand/jnwinobjprp.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/msglog.h"
#include "resources/ids/objprops.h"
#include "resources/ids/ui/objprops.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"

#include <cstdio>
#include <string>

namespace {
const char* const kSource = "Src\\Expand\\Expand\\Objprp";
// Six stops separate seven columns; the array, the sscanf format, the headings and the columns of
// PrintRows all rest on this count.
constexpr int kReportTabs = 6;
const int kDefaultTabs[kReportTabs] = {25, 60, 70, 80, 120, 160};
// The same stops as kDefaultTabs, written the way SetReportHeadings parses them. Change both
// together, or a fresh setting and the fallback would differ.
const char* const kDefaultTabsText = "25, 60, 70, 80, 120, 160";
constexpr unsigned kTitleFlags = 513;
constexpr unsigned kRowFlags = 512;
constexpr unsigned kHeadingFlags = 773;
constexpr unsigned long kDetailsHelpTopic = 1812;
const char* const kDialogHelp = "dialog";
} // namespace

// ---- the report ----

void JnWinObjPrp::PrintView()
{
    // A stale window's rows may name what the model has given up.
    if (fJnRefuseWhenStale(this, iJnStoreStamp(pkGetClient()))) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr,
                  RyPrinter::ObjectProperties, nullptr);
    // The job is asked both before and after the document starts, so a printer that cannot begin
    // ends the command before any text is built.
    if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtObjectPropertiesReport)) || !job.fGetIsOk()) return;
    JnQryObj* pQry = pkGetQueryObject();
    // Each name can be null, and building a std::string from null is undefined, so both fall back
    // to an empty text. Without a query object the title is just a colon and a space.
    const char* pszType = pQry && pQry->pkGetType() ? pQry->pkGetType()->pszGetName() : "";
    std::string strTitle = pszType ? pszType : "";
    const char* pszName = pQry ? pQry->pszGetCompUniqueName(nullptr, 0, 0) : "";
    strTitle += std::string(": ") + (pszName ? pszName : "");
    job.SetTextFlags(kTitleFlags);
    job.PrintLine(strTitle.c_str(), "");
    job.Print("", nullptr, 1, 0);
    SetReportHeadings(job);
    // The row flags come after the title is printed and the headings are set, so that they hold
    // for the lines PrintRows prints.
    job.SetTextFlags(kRowFlags);
    PrintRows(job);
}

void JnWinObjPrp::SetReportHeadings(RyPrinter& job)
{
    job.SetHeadFlags(kHeadingFlags);
    std::string strHeadings;
    for (int iId : {kTxtObjPrpVerbHeading, kTxtObjPrpTargetHeading, kTxtObjPrpRealHeading, kTxtObjPrpVisHeading,
                    kTxtObjPrpViaHeading, kTxtObjPrpFromHeading, kTxtObjPrpReplacementHeading}) {
        // The tab goes between headings: seven headings give six tabs, one for each stop passed to
        // SetTabs below. Their order must match the columns of PrintRows.
        if (!strHeadings.empty()) strHeadings += "\t";
        strHeadings += RyResText(iId);
    }
    const char* pszSection = RyResText(kTxtObjectPropertiesPageSection);
    const char* pszKey = RyResText(kTxtTabsReportKey);
    char szTabs[128];
    GetDefault(pszSection, pszKey, kDefaultTabsText, szTabs);
    // Writes the text just read back under the same key, so the setting exists after the first
    // report and holds the stops that were used.
    SetDefault(pszSection, pszKey, szTabs);
    int aiTabs[kReportTabs];
    // sscanf returns how many numbers it converted and stops at the first it cannot read: "25, 60,
    // x, 80, 120, 160" gives 2. The later elements are then unset, so all six are taken from the
    // defaults and the stored text is replaced. Spaces after the commas are optional, since a
    // blank in the format also matches nothing.
    if (std::sscanf(szTabs, "%d, %d, %d, %d, %d, %d", &aiTabs[0], &aiTabs[1], &aiTabs[2], &aiTabs[3], &aiTabs[4],
                    &aiTabs[5]) != kReportTabs) {
        for (int i = 0; i < kReportTabs; ++i) aiTabs[i] = kDefaultTabs[i];
        SetDefault(pszSection, pszKey, kDefaultTabsText);
    }
    job.SetTabs(aiTabs, kReportTabs, RyPrinter::Millimetres);
    job.SetHeadings(strHeadings.c_str());
}

void JnWinObjPrp::PrintRows(RyPrinter& job)
{
    for (const JnObjPrpRow& row : CollectRows()) {
        // One text per heading, in the heading order; the two flags print as X for yes and 0 for
        // no.
        RyString astrColumns[7] = {row.strVerb.c_str(),       row.strTarget.c_str(), row.fReal ? "X" : "0",
                                   row.fVisible ? "X" : "0",  row.strVia.c_str(),    row.strFrom.c_str(),
                                   row.strReplacement.c_str()};
        // The container holds the addresses of the strings in astrColumns, so the array has to
        // live until the print call returns. Both are made anew for each row.
        JnContainer<RyString> texts;
        for (RyString& str : astrColumns) texts.AddToTail(&str);
        job.PrintWithColWrap(&texts, 1);
    }
}

// ---- the details ----

void JnWinObjPrp::ShowPropertyDetails()
{
    const RyString strCaption = GetCaption();
    for (JnQryTrp* pTriple : SelectedTriples()) {
        // A triple may lack a via or a from part; its field then stays empty.
        const std::string strVia = pTriple->pkVia() ? TripleText(pTriple->pkVia()) : "";
        const std::string strFrom = pTriple->pkFrom() ? TripleText(pTriple->pkFrom()) : "";
        const std::string strReplacement = ReplacementText(pTriple);
        const std::string strTarget = pszTargetText(pTriple);
        // The verb comes from the real object the row is based on, which also gives a virtual row
        // its verb. The cast to JnTriple is valid only after fIsTriple has said yes.
        JnObj* pBase = pTriple->pobjGetBaseReal();
        const char* pszVerb = pBase && pBase->fIsTriple() ? static_cast<JnTriple*>(pBase)->pszGetVerbName() : nullptr;
        // The constructor runs the dialog to its end, so the local strings behind these pointers
        // outlast their use, and the next selected triple's dialog comes up after this one is
        // closed.
        ObjectPropDetails details(this, strCaption.c_str(), strVia.c_str(), strFrom.c_str(), strReplacement.c_str(),
                                  strTarget.c_str(), pszVerb ? pszVerb : "", !pTriple->fIsVirtual(),
                                  !pTriple->fHidden());
    }
}

ObjectPropDetails::ObjectPropDetails(Window* pOwner, const char* pszCaption, const char* pszVia, const char* pszFrom,
                                     const char* pszReplacement, const char* pszTarget, const char* pszVerb, int fReal,
                                     int fVisible)
    : JnWinDialog(pOwner, kDlgObjectPropDetails), m_via(this, kCtlPropVia), m_from(this, kCtlPropFrom),
      m_replacement(this, kCtlPropReplacement), m_target(this, kCtlPropTarget), m_verb(this, kCtlPropVerb),
      m_real(this, kCtlPropReal), m_visible(this, kCtlPropVisible)
{
    // Without an owner the constructor ends here, and the dialog is neither filled nor shown.
    RY_ASSERT(pOwner, return);
    SetCaption(pszCaption);
    m_via.SetText(pszVia);
    m_from.SetText(pszFrom);
    m_replacement.SetText(pszReplacement);
    m_target.SetText(pszTarget);
    m_verb.SetText(pszVerb);
    m_real.SetChecked(fReal);
    m_visible.SetChecked(fVisible);
    // Must stay last: the modal run starts here, so a field set afterwards would change only once
    // the user is done.
    Show();
}

void ObjectPropDetails::Help()
{
    // Without a main frame there is nobody to show the topic, and the call does nothing.
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowHelp(kDetailsHelpTopic, kDialogHelp);
}

void ObjectPropDetails::HelpRequest(HelpRequestEvt&) { Help(); }
