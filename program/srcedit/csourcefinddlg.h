// The modeless find and the replace dialog of the source views: the text to find (of any
// length), the replacement, whole word, match case and, in the find dialog, the direction.
// Its buttons are calls of the view that opened it.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include <string>

class CSourceViewMfc;

// The dialog's actions, as the view receives them.
enum : int { kSrcFindNext = 1, kSrcFindReplace = 2, kSrcFindReplaceAll = 3, kSrcFindClosing = 4 };

class CSourceFindDlg : public JnWinDialog {
public:
    CSourceFindDlg(CSourceViewMfc* pView, int fFindOnly, const std::string& strFind, const std::string& strReplace,
                   int fDown, int fMatchCase);
    ~CSourceFindDlg() override;

    void OKed() override;
    void Cancelled() override;
    void Pressed(int iControlId) override;

    int fIsFindOnly() const { return m_fFindOnly; }
    int fIsClosed() const { return m_fClosed; }
    // Hidden and done; the view forgets it.
    void Close();
    void Activate();
    void ForgetView() { m_pView = nullptr; }

    std::string strGetFind();
    std::string strGetReplace();
    int fGetDown();
    int fGetMatchCase();
    int fGetWholeWord();

private:
    void Notify(int iAction);

    CSourceViewMfc* m_pView;
    int m_fFindOnly;
    int m_fClosed = 0;
};
