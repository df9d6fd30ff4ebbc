// The six dialogs of the XML model files: the options of an export, an import and a DTD
// export, the entity traversal and duplicate object questions, and the details of a file
// about to be imported. Each runs modally inside its constructor; NeedUpdate then says
// whether the developer confirmed, and the results hold the answers.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

class JnLocalMdl;
class XMLImpExp;

// What the file name fields take: trimmed, and ".xml" appended unless the name is longer
// than four characters and ends in ".xml" in any case. Empty stays empty.
RyString RyXmlFileName(const char* pszField);

class RyXMLExportDialog : public JnWinDialog {
public:
    RyXMLExportDialog(JnLocalMdl* pMdl, const char* pszFileName, int fWholeModel);

    void OKed() override;
    void Pressed(int iControlId) override;
    void BrowseFile();

    const RyString& GetFileName() const { return m_strFileName; }
    const RyString& GetComments() const { return m_strComments; }
    // 1 All, 2 None, 3 Prompt.
    int iGetTraversal() const { return m_iTraversal; }
    int fGetReferenced() const { return m_fReferenced; }
    int fGetMajorLps() const { return m_fMajorLps; }
    int fGetBypass() const { return m_fBypass; }

private:
    SingleLineEdit m_file;
    MultiLineEdit m_comments;
    CheckBox m_referenced, m_majorLps, m_bypass;
    RadioButton m_all, m_none, m_prompt;
    PushButton m_browse;
    RyString m_strFileName;
    RyString m_strComments;
    int m_iTraversal = 1;
    int m_fReferenced = 1;
    int m_fMajorLps = 1;
    int m_fBypass = 1;
};

class RyXMLImportDialog : public JnWinDialog {
public:
    explicit RyXMLImportDialog(const char* pszFileName);

    void OKed() override;
    void Pressed(int iControlId) override;
    void BrowseFile();

    const RyString& GetFileName() const { return m_strFileName; }
    // 1 Clear, 2 Overwrite, 3 Retain, 4 Merge, 5 Prompt.
    int iGetDuplicate() const { return m_iDuplicate; }
    int fGetBypass() const { return m_fBypass; }

private:
    SingleLineEdit m_file;
    CheckBox m_bypass;
    RadioButton m_choices[5];
    PushButton m_browse;
    RyString m_strFileName;
    int m_iDuplicate = 4;
    int m_fBypass = 1;
};

class RyXMLExportEntityTraversalDialog : public JnWinDialog {
public:
    explicit RyXMLExportEntityTraversalDialog(const char* pszTarget);
    void OKed() override;
    // 1 Yes, 2 No.
    int iGetAnswer() const { return m_iAnswer; }
    // 1 checked, 2 clear.
    int iGetApplyToAll() const { return m_iApplyToAll; }

private:
    SingleLineEdit m_target;
    RadioButton m_yes, m_no;
    CheckBox m_applyToAll;
    int m_iAnswer = 2;
    int m_iApplyToAll = 2;
};

class RyXMLImportDuplicateObjectDialog : public JnWinDialog {
public:
    RyXMLImportDuplicateObjectDialog(const char* pszType, const char* pszName);
    void OKed() override;
    // 1 Clear, 2 Overwrite, 3 Retain, 4 Merge; Retain when not confirmed.
    int iGetAnswer() const { return NeedUpdate() ? m_iAnswer : 3; }
    int iGetApplyToAll() const { return m_iApplyToAll; }

private:
    SingleLineEdit m_object;
    RadioButton m_choices[4];
    CheckBox m_applyToAll;
    int m_iAnswer = 4;
    int m_iApplyToAll = 2;
};

class RyXMLImportDetailsDialog : public JnWinDialog {
public:
    // The file's name, comments and libraries, and the duplicate handling chosen.
    RyXMLImportDetailsDialog(const char* pszFileName, const char* pszComments, const std::vector<RyString>& libraries,
                             int iDuplicateMode);
    void OKed() override;

private:
    SingleLineEdit m_file;
    MultiLineEdit m_comments;
    ListBox m_libraries;
    RadioButton m_choices[5];
};

class RyXMLExportDTDDialog : public JnWinDialog {
public:
    RyXMLExportDTDDialog();
    void OKed() override;
    void Pressed(int iControlId) override;
    void BrowseFile();
    const RyString& GetFileName() const { return m_strFileName; }

private:
    SingleLineEdit m_file;
    PushButton m_browse;
    RyString m_strFileName;
};
