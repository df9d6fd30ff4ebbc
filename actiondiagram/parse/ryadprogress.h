// The progress of parsing one statement: once the parse has lasted longer than the user's
// threshold ("Cancel Dialog Threshold", whole seconds), each pump shows a small dialog with
// the current phase, a progress bar and Cancel, and lets the user interface run.
#pragma once

#include "winbase/dialogs/rycanceldialog.h"

// The dialog of a parse: the progress dialog of the window base.
class RyADCancelParse : public RyCancelDialog {
public:
    RyADCancelParse();
};

class RyADParseProgress : public RyCancelDialogCtrl {
public:
    // Reads the threshold (and writes it back); the phase is the lexical one.
    RyADParseProgress();

    // 0 when the user pressed Escape during this pump, else 1.
    int Pump(int iPercent) { return CheckCancelDialog(iPercent); }
    void SetText(const char* pszText) { SetProcessingText(pszText); }
    void ShowControl(int iControlId, int fShow) { ShowWindowCtrl(iControlId, fShow); }
    // 1 when the dialog is up and was cancelled.
    int IsCancelled() const;

    RyCancelDialog* NewCancelDialog() override;

protected:
    // The bar appears with the first percent above 0; a 0 moves a shown bar back to 0.
    void ShowPercent(int iPercent) override;

private:
    static int iReadThreshold();
};
