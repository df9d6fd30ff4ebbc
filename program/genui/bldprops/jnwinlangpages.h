// The language pages of the generate and build options sheet: Java generation (packages,
// locations, the HTML launch pages, the plug-in template and how a program runs), C#
// generation and the EJB connector's generation and packaging.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

#include <memory>
#include <string>

class JnWinBldOptsDialog;
class QObject;

class JnWinTabGenJavaOpt : public JnWinPropertyPage {
public:
    explicit JnWinTabGenJavaOpt(JnWinBldOptsDialog* pSheet);
    ~JnWinTabGenJavaOpt() override;
    void Pressed(int iControlId) override;
    int fSave() override;
    void Load() override;
    // Packages with characters a package name cannot hold are refused with E-BLD-1931;
    // over-long paths are cut, missing ones warned of.
    int fValidate() override;
    // An edit took or lost the focus: Browse serves the template, browser and properties
    // edits only.
    void EditFocusChanged(int iControlId, int fGained);
    int iGetBrowseEdit() const { return m_iLastEdit; }

private:
    SingleLineEdit m_panelPackage;
    SingleLineEdit m_objectsOwner;
    SingleLineEdit m_serverPackage;
    SingleLineEdit m_serverLocation;
    SingleLineEdit m_package;
    SingleLineEdit m_location;
    SingleLineEdit m_templateFile;
    SingleLineEdit m_propertiesDir;
    SingleLineEdit m_browserPath;
    PushButton m_browse;
    CheckBox m_html;
    CheckBox m_pluginHtml;
    CheckBox m_lblMsgRefs;
    RadioButton m_runApplet;
    RadioButton m_runConsole;
    RadioButton m_runApplication;
    CheckBox m_updateProperties;
    int m_iLastEdit = 0;
    std::unique_ptr<QObject> m_pFocusWatch;
};

class JnWinTabGenCSharpOpt : public JnWinPropertyPage {
public:
    explicit JnWinTabGenCSharpOpt(JnWinBldOptsDialog* pSheet);
    void Pressed(int iControlId) override;
    int fSave() override;
    void Load() override;

private:
    std::string m_strModel;
    SingleLineEdit m_package;
    CheckBox m_parmInterfaces;
    CheckBox m_resourceDictionary;
    SingleLineEdit m_extension;
};

class JnWinTabEJBGen : public JnWinPropertyPage {
public:
    explicit JnWinTabEJBGen(JnWinBldOptsDialog* pSheet);
    int fSave() override;
    void Load() override;
    // Over-long paths are cut, missing ones warned of; the page can always be left.
    int fValidate() override;

private:
    CheckBox m_objectNames;
    CheckBox m_jsps;
    CheckBox m_pooling;
    IntegerEdit m_poolIncrement;
    SingleLineEdit m_errorLogName;
    ComboBox m_errorLogLevel;
    SingleLineEdit m_jndiPrefix;
    SingleLineEdit m_j2eeHome;
    SingleLineEdit m_serverProperties;
    ComboBox m_ejbVersion;
    ComboBox m_beanType;
};

// The desktop's opener as the search path finds it; "xdg-open" when it is not found.
std::string sGetDefaultBrowser();
