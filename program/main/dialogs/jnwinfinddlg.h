// Small modal dialogs run in their constructors: the search text, or the search and the
// replacement text, for a text editor, and the type a dropped object is taken as.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <string>
#include <vector>

class JnWinFindTextDialog : public JnWinDialog {
public:
    // The texts the dialogs give back have at most this many characters.
    static constexpr int kMaxText = 127;

    JnWinFindTextDialog(Window* pOwner, const char* pszFind);
    void OKed() override;
    // The search text after OK; the caller's before.
    const std::string& GetFindText() const { return m_strFind; }

private:
    SingleLineEdit m_find;
    std::string m_strFind;
};

class JnWinFindReplaceTextDialog : public JnWinDialog {
public:
    JnWinFindReplaceTextDialog(Window* pOwner, const char* pszFind, const char* pszReplace);
    void OKed() override;
    const std::string& GetFindText() const { return m_strFind; }
    const std::string& GetReplaceText() const { return m_strReplace; }

private:
    SingleLineEdit m_find;
    SingleLineEdit m_replace;
    std::string m_strFind;
    std::string m_strReplace;
};

class JnWinGetDropTypeDialog : public JnWinDialog {
public:
    static constexpr int kMaxType = 255;

    // The candidate type names in their order, the first selected.
    JnWinGetDropTypeDialog(Window* pOwner, const char* pszObjectName, const std::vector<std::string>& types);
    void OKed() override;
    // The chosen type's name; empty until OK.
    const std::string& GetTypeName() const { return m_strType; }

private:
    FixedText m_prompt;
    ListBox m_types;
    std::string m_strType;
};
