// The general pages of the generate and build options sheet: the generation switches not
// tied to one language, the double-byte and System i generation, the topic type of help
// text generation, and the generate-and-build list's preferences (kept in the profile).
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

class JnWinBldOptsDialog;

// "Generation Options": comments (a user setting), debugging, usage triples, SQL and Java
// naming, and the resource folders, a ";" list.
class JnWinTabGenOpt : public JnWinPropertyPage {
public:
    explicit JnWinTabGenOpt(JnWinBldOptsDialog* pSheet);
    void Pressed(int iControlId) override;
    int fSave() override;
    void Load() override;
    // Cuts an over-long list with E-BLD-1932 and warns of folders that do not exist; the
    // page can always be left.
    int fValidate() override;

private:
    CheckBox m_comments;
    CheckBox m_adDebug;
    CheckBox m_usageTriples;
    CheckBox m_sqlNames;
    CheckBox m_javaFieldNames;
    SingleLineEdit m_resourceDirs;
};

// "Double Byte Build": loaded as it is made, so every OK writes it.
class JnWinTabChildDBCS : public JnWinPropertyPage {
public:
    explicit JnWinTabChildDBCS(JnWinBldOptsDialog* pSheet);
    int fSave() override;
    void Load() override;

private:
    CheckBox m_uppercase;
    CheckBox m_fieldImplNames;
};

// "System i Generation": the message file and the field values file prefix, stored in
// upper case.
class JnWin400GenDlg : public JnWinPropertyPage {
public:
    explicit JnWin400GenDlg(JnWinBldOptsDialog* pSheet);
    int fSave() override;
    void Load() override;

private:
    SingleLineEdit m_msgFileName;
    SingleLineEdit m_msgImplName;
    SingleLineEdit m_valuePrefix;
    CheckBox m_databaseLabels;
};

// "Topic Types": the topic types of the local model's group model.
class JnWinTpcStyDlg : public JnWinPropertyPage {
public:
    explicit JnWinTpcStyDlg(JnWinBldOptsDialog* pSheet);
    int fSave() override;
    void Load() override;

private:
    CheckBox m_useDefault;
    ComboBox m_topicType;
};

// "Editor Preferences": the list's initial filter and options, in the profile; the open
// list takes the confirmation switch at once.
class JnWinBldPrefCV : public JnWinPropertyPage {
public:
    explicit JnWinBldPrefCV(JnWinBldOptsDialog* pSheet);
    int fSave() override;
    void Load() override;

private:
    RadioButton m_filters[5];
    CheckBox m_confirm;
    CheckBox m_srcFileDates;
    CheckBox m_clearSummary;
    CheckBox m_signalComplete;
    CheckBox m_modSinceGen;
};

// The default resource folder: Bmp3 in the product's common data folder; "" when the
// shell gives no common folder.
std::string sGetDefaultResourceFolder();
