// The generate and build options sheet: one modal sheet whose pages edit the model build
// file's generation and build options (and a few user settings of the profile). Its kind,
// or the remote system it is opened for, decides which pages it holds. Also the two
// warning-only path checks that several pages share.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/ryutil/rystring.h"

class RyConversation;

class JnWinBldOptsDialog : public JnWinPropertySheet {
public:
    // The options kinds.
    static constexpr const char* kGeneral = "General";
    static constexpr const char* kLocal = "Local";
    static constexpr const char* kLocalUser = "LocalUsr";
    static constexpr const char* kRemoteGen = "RemoteGen";

    // Makes the pages of the kind (or the system's), fills the list, shows the start page
    // and runs modally; the caller then deletes the sheet. A sheet that would hold no page
    // does not run and its result is 0.
    JnWinBldOptsDialog(Window* pParent, RyConversation* pSystem, const char* pszKind);
    ~JnWinBldOptsDialog() override;

    void CreatePages() override;

    RyConversation* pkGetSystem() const { return m_pSystem; }
    const RyString& rkGetKind() const { return m_strKind; }

private:
    RyConversation* m_pSystem;
    RyString m_strKind;
};

// A path of a page's field: "" passes, so does a drive root ("C:\"); a path over 260
// characters fails with E-BLD-1932, one that names nothing with W-GRP-1326 naming the
// path and "[<label>]"; each failure beeps. Warns only: the caller keeps the value.
int fCheckPath(const char* pszPath, const char* pszLabel);
// Each ";"-separated element checked with fCheckPath (empty ones pass); every failure is
// reported, and the result fails when any element failed.
int fCheckPathList(const char* pszList, const char* pszLabel);
