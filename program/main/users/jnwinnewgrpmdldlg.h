// The new group model dialog: the folder path and name of a new group model, checked as it
// is typed or browsed, and the model created there under a new alias id.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <string>

class JnGrpMdl;

class JnWinNewGrpMdlDialog : public JnWinDialog {
public:
    // The longest path a new model may have: its folders and files need 20 more.
    static constexpr int kMaxPath = 240;
    static constexpr int kReserve = 20;
    // A longer model name is shown cut to this.
    static constexpr int kMaxName = 255;

    // Runs the dialog at once; the model creates the new one.
    JnWinNewGrpMdlDialog(Window* pParent, JnGrpMdl* pGrpMdl);

    // The path typed, up to 260 characters.
    std::string GetPath();
    void Pressed(int iControlId) override;
    void OKed() override;

    // Whether the path may be a new model's: refused paths are told in a message box, a
    // long model name is warned about and passes.
    int fValidPath(const std::string& strPath);

private:
    void Tell(const std::string& strText, unsigned uIcon);

    JnGrpMdl* m_pGrpMdl;
    SingleLineEdit m_path;
};
