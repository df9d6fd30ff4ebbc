// The browsers' two reports of the whole local model: the tab-separated implementation-name
// report, with the dialog that names its file, and the help template (an RTF topics file and
// its HPJ project file, one topic per object).
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"
#include "winbase/dialogs/jnwindialog.h"

#include <cstdint>
#include <string>

class RyOutFileDialog : public JnWinDialog {
public:
    // Shows the dialog modally over the parent; afterwards the flag and the name tell.
    explicit RyOutFileDialog(Window* pParent);
    int fGetOK() const { return m_fOK; }
    const RyString& GetFileName() const { return m_strFileName; }

    // Browse.
    void Pressed(int iControlId) override;
    // Accepts a name that can be created; otherwise beeps and stays open.
    void OKed() override;

private:
    int32_t m_fOK = 0;
    RyString m_strFileName;
    SingleLineEdit m_edit;
};

// The implementation-name report, to a file the user names.
void OutputImplementationNames();
// The help template of the local model, to a file the user picks.
void OutputObjectHelpTemplate();

// The surrogate in base 36 with lower-case letters, read as unsigned.
std::string RyBase36(int32_t sur);
// Text made safe inside RTF: backslashes and braces escaped, line breaks as paragraph marks.
std::string RyEscapeRtf(const char* pszText);
