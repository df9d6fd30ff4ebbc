// The group model login dialog: the model's folder, the user's name and password, and the
// two questions about library paths that the repository asks while it connects. A login
// that connects opens the group model window, which owns the new host group model.
#pragma once

#include "repository/grpmdl/jngrpmdl.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnWinLoginDialog : public JnWinDialog, public JnLoginUIData {
public:
    // The normal login: the path and name offered from the open local model or the last
    // login; runs modally.
    explicit JnWinLoginDialog(Window* pParent);
    // The login after a new group model was created at the path; runs modally.
    JnWinLoginDialog(Window* pParent, const char* pszPath);
    ~JnWinLoginDialog() override;

    int fPromptAll() override { return m_promptAll.isChecked(); }
    int fResetIniLibs() override { return m_resetLibs.isChecked(); }
    void SetPromptAll(int f) override { m_promptAll.SetChecked(f); }
    Window* pkGetWindow() override { return this; }

    void Pressed(int iControlId) override;
    void OKed() override;

    // Whether a path offered from the open local model may stand: a drive root, or an
    // existing file or folder of at most 260 characters.
    static int fCheckPath(const char* pszPath);
    // Whether a path holds a ".." step.
    static int fClimbs(const std::string& strPath);

private:
    void Build();
    void FillRecentPaths();
    void SaveRecentPaths(const std::string& strPath);
    // Closes the open group model window; 0 when it stays open.
    int fCloseGrpMdlWindow();

    ComboBox m_path;
    SingleLineEdit m_name;
    SingleLineEdit m_password;
    CheckBox m_promptAll;
    CheckBox m_resetLibs;
    std::vector<std::string> m_recent;
};
