// The remote generation page, the only page of the sheet of kind "RemoteGen": the server's
// name, the share and the directory on it that take the generation jobs, the path they make,
// and which items a remote generation added to the model are shown when the model returns.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

#include <string>

class JnWinBldOptsDialog;

class JnWinRmtGenDlg : public JnWinPropertyPage {
public:
    explicit JnWinRmtGenDlg(JnWinBldOptsDialog* pSheet);

    void Load() override;
    // After an edit of the share or the directory: the share must be reachable and the
    // directory (with its job folder) is made when missing; failures warn, the page can
    // always be left.
    int fValidate() override;
    // "Share", "Directory" ("." for none) and "ShowNewObjects".
    int fSave() override;
    void EditChange(ControlEvt& evt) override;

    // The path shown: "\\SERVER\SHARE\DIRECTORY" in upper case, "..." for a missing server
    // or share, "." for a missing directory.
    void UpdateServerPath();
    // Where a share's folder is on this computer: "\\server\share" is the folder of the
    // server and share under the share root; empty for a name that is not plain.
    static std::string LocalSharePath(const std::string& strServer, const std::string& strShare);

    // Whether a control shows its text greyed as a placeholder.
    int fIsGreyed(int iControlId) const;

private:
    void Grey(Control& control, int fGrey);

    FixedText m_server;
    SingleLineEdit m_share;
    SingleLineEdit m_directory;
    FixedText m_path;
    RadioButton m_showNone;
    RadioButton m_showObjects;
    RadioButton m_showBoth;
};
