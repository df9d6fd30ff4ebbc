// A System i system's pages of its build options sheet: the configuration page (the
// conversation's job description, TCP/IP port, user, password and host code page, kept in the
// system's configuration section through its configuration object) and the build page (the
// compile jobs' description, queue, priority and hold flag in the system's build section, and
// whether it is the active System i build system).
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <vector>

class JnBuildOptions;
class JnWinBldOptsDialog;
class RyConversation;
class RyRemoteAS400Info;

// A host name field: its first 10 characters are not empty and hold none of "/&*%()|";
// otherwise a beep, the focus on the edit and 0, without a message.
int fCheckHostName(SingleLineEdit& edit);

// One entry of the code page list: its code and the name shown.
struct RyCodePageChoice {
    int32_t lCode;
    RyString strName;
};

class JnWinRmtComsCV : public JnWinPropertyPage {
public:
    JnWinRmtComsCV(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);

    void Load() override;
    int fValidate() override;
    // 0 without a conversation or its configuration, or when a field is refused.
    int fSave() override;

    // The list from the code page table in its order, the configuration's entry selected
    // (the first when its code is not listed).
    void LoadCodePages(RyRemoteAS400Info& info);
    // The selected entry's code, when its name is listed; else the code page stays.
    void SaveCodePage(RyRemoteAS400Info& info);
    // The port: given, and 1200 to 65000; otherwise its message, a beep, the focus and 0.
    int fCheckPort();

    const std::vector<RyCodePageChoice>& rkGetChoices() const { return m_choices; }

private:
    RyRemoteAS400Info* pkInfo() const;

    RyConversation* m_pConversation;
    FixedText m_system;
    SingleLineEdit m_jobDescName;
    SingleLineEdit m_jobDescLib;
    SingleLineEdit m_port;
    SingleLineEdit m_user;
    SingleLineEdit m_password;
    ComboBox m_codePage;
    std::vector<RyCodePageChoice> m_choices;
};

class JnWinNPTOptsCV : public JnWinPropertyPage {
public:
    JnWinNPTOptsCV(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);

    void Load() override;
    int fValidate() override;
    // Writes the active system and the six job keys; 0 at a failed check or write.
    int fSave() override;

    // The priority is 1 to 9; otherwise a beep, the focus and 0.
    int fCheckPriority();
    // Writes one key of the build section, and the value into the run's build options when
    // the system is its platform's active one; 0 when the build file cannot be written.
    int fWriteJobOption(const char* pszSection, const char* pszKey, const char* pszValue,
                        void (JnBuildOptions::*pfnSet)(const char*));

    RyConversation* pkGetConversation() const { return m_pConversation; }

private:
    int fChecksPass();

    RyConversation* m_pConversation;
    FixedText m_system;
    SingleLineEdit m_jobDesc;
    SingleLineEdit m_jobDescLib;
    SingleLineEdit m_jobQueue;
    SingleLineEdit m_jobQueueLib;
    CheckBox m_holdJob;
    IntegerEdit m_priority;
    CheckBox m_active;
    int m_fWasActive = 0;
};
