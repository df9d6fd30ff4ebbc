// "Add System": a remote build system (a System i system or a Windows NT server) joins the
// model build file, the build-systems list and the host conversation manager.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class RyConversationManager;
struct JnPlatformSystems;

class JnWinAddSystemDialog : public JnWinDialog {
public:
    // Builds the dialog, fills the type list and runs it modally; the caller then deletes it
    // and builds its list of systems again. The flag (the selected system is the remote
    // generation server) is kept and not used.
    JnWinAddSystemDialog(Window* pParent, int fRemoteServer);

    // Blanks removed, the name must be new among all systems; the system is recorded and
    // gets its conversation (result 1). Otherwise a beep and the dialog stays.
    void OKed() override;
    void ListBoxSel(ControlEvt& evt) override;

    // 1 when no system of the entry (of any entry when none is given) has the name; the
    // comparison is exact.
    static int fIsNewSystemName(const char* pszName, const JnPlatformSystems* pEntry);
    // The build-systems entry of a platform word; null when none has it.
    static JnPlatformSystems* pkFindPlatformEntry(const char* pszPlatform);

private:
    RyConversationManager* m_pManager;
    int m_fRemoteServer;
    SingleLineEdit m_name;
    ComboBox m_type;
};
