// The progress of parsing a statement.
#include "actiondiagram/parse/ryadprogress.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adparse.h"
#include "resources/ids/ui/winbase.h"
#include "resources/ids/winbase-dialogs.h"

// Ties a parse to the shared cancel dialog: the base controller receives the threshold at
// construction, and the overrides supply the dialog and drive its bar.
RyADCancelParse::RyADCancelParse() : RyCancelDialog(nullptr) {}

int RyADParseProgress::iReadThreshold()
{
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    const int iThreshold = GetDefault(pszSection, "Cancel Dialog Threshold", 10);
    // Stores the default of 10 too when no value was set yet.
    SetDefault(pszSection, "Cancel Dialog Threshold", iThreshold);
    return iThreshold;
}

// iReadThreshold() runs before the base is constructed, so it must stay static and touch no
// member.
RyADParseProgress::RyADParseProgress() : RyCancelDialogCtrl(iReadThreshold())
{
    SetProcessingText(RyResText(kTxtParseLexicalPhase));
}

int RyADParseProgress::IsCancelled() const
{
    RyCancelDialog* pDialog = GetCancelDialog();
    // Without a dialog the parse counts as not cancelled.
    return pDialog && pDialog->IsCancelRequested();
}

RyCancelDialog* RyADParseProgress::NewCancelDialog() { return new RyADCancelParse; }

void RyADParseProgress::ShowPercent(int iPercent)
{
    RyCancelDialog* pDialog = GetCancelDialog();
    if (iPercent != 0) {
        // For percents 0, 5, 9 the bar control is shown once, at 5; the leading 0 does nothing.
        if (!fBarShown()) {
            ShowWindowCtrl(kCtlCancelProgress, 1);
            SetBarShown();
        }
        pDialog->SetProgressPercent(iPercent);
    } else if (fBarShown()) {
        pDialog->SetProgressPercent(0);
    }
}
