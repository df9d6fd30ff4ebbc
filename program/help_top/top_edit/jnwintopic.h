// The help topic editor: the topic's body text in a multi-line edit, with its object references
// in edited form (full names), a list of the topic type's styles above it, references made by
// dropping model objects, references kept whole against partial edits, find and replace, and the
// title and keywords dialogs. Saving stores the text with its references in stored form and
// keeps the topic's TpcReferencesTpc triples.
#pragma once

#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinlpeditor.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnLargeProperty;
class JnObj;
class JnPropSet;
class JnTopicType;
class QObject;

// The edit's limit in characters.
inline constexpr int kTopicEditLimit = 15000;

// Opens the topic's editor, or brings the open one to the top; null when the object has no
// topic text.
Window* pkCreateWinTopic(JnObj* pTopic);

class JnWinTopic : public JnWinLargePropEditor {
public:
    JnWinTopic(JnLargeProperty* pTopicText, JnObj* pTopic);
    ~JnWinTopic() override;

    // Stores the text, title and keywords; 1 when saved.
    int fSave() override;

    MultiLineEdit& Edit() { return *m_pEdit; }
    ComboBox& Styles() { return *m_pStyles; }
    JnTopicType* pkGetTopicType() const { return m_pType; }
    // The topics referenced in the text, one entry per reference, in their order.
    const std::vector<JnObj*>& References() const { return m_references; }
    JnPropSet* pkGetPropSet() const { return m_pSet.get(); }
    // A property's text; "" when the set has none.
    std::string PropText(int iProp);
    void SetPropText(int iProp, const char* pszText);

    // The commands, as the menu runs them.
    void Refresh() override;
    void InsertStyle();
    void Find();
    void Replace();
    void SearchAgain();
    void TitleCommand();
    void KeywordsCommand();
    // One file dropped from the shell: a bitmap's reference replaces the selection; anything
    // else, or more than one file, beeps.
    void DropFiles(const std::vector<std::string>& paths);

    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

    void Activate(Event& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void EditChange(ControlEvt& evt) override;

private:
    void LoadText();
    void ShowText();
    void Layout(int iWidth, int iHeight);
    void MakeTriples();
    void CheckUnreferenced();
    // The edit's text with line feeds only, as positions count.
    std::string PlainText();
    // Puts the text at the selection as the program's own change.
    void ReplaceSelection(const std::string& str);
    // Searches from the search position; 1 and the match selected when found.
    int fSearch();
    // 1 when the change at the selection broke into a reference (and was put back).
    int fRefuseChange();

    std::unique_ptr<MultiLineEdit> m_pEdit;
    std::unique_ptr<ComboBox> m_pStyles;
    std::unique_ptr<JnPropSet> m_pSet;
    std::unique_ptr<QObject> m_pDropFilter;
    std::vector<JnObj*> m_references;
    std::string m_strPrevious;
    JnObj* m_pTopic;
    JnTopicType* m_pType = nullptr;
    int m_iStripHeight = 0;
    int m_fInternal = 0;
    int m_iSearchKind = 0;
    int m_iSearchPos = 0;
    std::string m_strSearch;
    std::string m_strReplace;
};

// "Edit Topic Title": the title, at most 32 characters; an emptied title beeps.
class JnWinTopicTitleDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    explicit JnWinTopicTitleDialog(JnWinTopic* pWin);
    void OKed() override;

private:
    JnWinTopic* m_pWin;
    SingleLineEdit m_title;
};

// "Topic Keywords": the keywords in a list, added from the edit and deleted from the list.
class JnWinTopicKeyDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    explicit JnWinTopicKeyDialog(JnWinTopic* pWin);
    void OKed() override;
    void Pressed(int iControlId) override;

private:
    JnWinTopic* m_pWin;
    ListBox m_list;
    SingleLineEdit m_keyword;
    int m_fChanged = 0;
};
