// The topic types of a group model and the paragraph styles of one type: two list windows of
// the group model window, the Add Topic Type and Edit Topic Style dialogs, and the fifteen
// default styles a new type gets from the product's configuration defaults.
#pragma once

#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnGrpMdl;
class JnTopicStyle;
class JnTopicType;
class JnWinGrpMdlWin;
class JnWinHgrid;
class Menu;

// The number of styles a new topic type gets.
inline constexpr int kDefaultTopicStyles = 15;

// Makes the fifteen default styles of the type (sections "TopicStyle1" to "TopicStyle15" of the
// configuration defaults), each numbered by the group model and added to the metadata; 0 when a
// number cannot be had (the styles made so far stay with the type).
int fMakeDefaultTopicStyles(JnGrpMdl* pMdl, JnTopicType* pType);
// Sorts the type's styles case-insensitively by name and description joined with a tab.
void SortTopicStyles(JnTopicType* pType);
// The key of a style: its name's part after the vertical tab.
std::string TopicStyleKey(const JnTopicStyle* pStyle);
// The style's name before the vertical tab, blanks decoded.
std::string TopicStyleName(const JnTopicStyle* pStyle);

class JnWinTopicType : public JnWinGrpMdlChildWin {
public:
    JnWinTopicType(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    ~JnWinTopicType() override;

    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    JnTopicType* pkCurrentType();
    // The types of the window's group model, sorted by name.
    std::vector<JnTopicType*> Types();
    static std::string RowText(JnTopicType* pType);

    // The dialog's OK: 1 when done; 0 after a clash (E-GRP-1280) or when no number was had.
    int fAddType(const char* pszName, const char* pszDescription);
    int fChangeType(JnTopicType* pType, const char* pszName, const char* pszDescription);

    void StylesCommand();
    void AddCommand();
    void ChangeCommand();
    void DeleteCommand();

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ReSize(ReSizeEvt& evt) override;

private:
    int fCheckUnique(JnTopicType* pSelf, const char* pszName);

    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};

class JnWinTopicStyle : public JnWinGrpMdlChildWin {
public:
    JnWinTopicStyle(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl, JnTopicType* pType);
    ~JnWinTopicStyle() override;

    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    JnTopicType* pkGetType() const { return m_pType; }
    JnTopicStyle* pkCurrentStyle();
    static std::string RowText(JnTopicStyle* pStyle);
    // After the dialog changed the style: its row to its place, the type's list sorted again.
    void StyleChanged(JnTopicStyle* pStyle);

    void ChangeCommand();

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ReSize(ReSizeEvt& evt) override;

private:
    JnTopicType* m_pType;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};

// Adds a topic type when given none, else changes the type's name and description.
class JnWinAddTopicTypeDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    JnWinAddTopicTypeDialog(JnWinTopicType* pWin, JnTopicType* pType);
    void OKed() override;

private:
    JnWinTopicType* m_pWin;
    JnTopicType* m_pType;
    SingleLineEdit m_name;
    SingleLineEdit m_description;
};

// Edits one style: its name, description, preamble, postscript, measures, bullet and font; the
// key is shown and stays.
class JnWinEditTopicStyleDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    JnWinEditTopicStyleDialog(JnWinTopicStyle* pWin, JnTopicStyle* pStyle);
    void OKed() override;
    void Pressed(int iControlId) override;
    // Whether a button or an edit changed anything.
    int fChanged() const { return NeedUpdate(); }

private:
    void ShowBullet(int fBullet);

    JnWinTopicStyle* m_pWin;
    JnTopicStyle* m_pStyle;
    LOGFONT m_font{};
    SingleLineEdit m_name;
    FixedText m_key;
    SingleLineEdit m_description;
    SingleLineEdit m_preamble;
    SingleLineEdit m_postscript;
    IntegerEdit m_indent;
    IntegerEdit m_firstLine;
    IntegerEdit m_afterBullet;
    IntegerEdit m_before;
    IntegerEdit m_after;
    CheckBox m_bullet;
};
