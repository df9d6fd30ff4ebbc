// The diagram types of a group model: the list window of the group model window and the Add
// Diagram Type dialog. A type's description holds nine blank-encoded fields: the description
// text, the four default layer names and the four default layer abbreviations.
#pragma once

#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class JnDiagramElem;
class JnDiagramType;
class JnGrpMdl;
class JnWinGrpMdlWin;
class JnWinHgrid;
class Menu;

// The nine fields of a diagram type's description, blanks decoded; an empty field comes back
// as one blank, a missing one as an empty text.
struct JnDiagramTypeFields {
    std::string strDescription;
    std::array<std::string, 4> names;
    std::array<std::string, 4> abbrevs;
};
JnDiagramTypeFields ReadDiagramTypeFields(const char* pszDescription);
// The description text of the fields: each cut to its limit (64, 32, 3), an empty one as one
// backspace, blanks encoded, each between "\v " and " ", closed by "\v".
std::string DiagramTypeDescription(const JnDiagramTypeFields& fields);

class JnWinDiagramType : public JnWinGrpMdlChildWin {
public:
    JnWinDiagramType(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    ~JnWinDiagramType() override;

    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    JnDiagramType* pkCurrentType();
    // The types of the window's group model, sorted by name.
    std::vector<JnDiagramType*> Types();
    static std::string RowText(JnDiagramType* pType);

    // The dialog's OK: 1 when done; 0 after a clash (E-GRP-1021) or when no number was had.
    int fAddType(const char* pszName, const char* pszDescription);
    int fChangeType(JnDiagramType* pType, const char* pszName, const char* pszDescription);
    // No other type of the group model has the name, in any case (E-GRP-1021).
    int fCheckTypeName(const char* pszName, JnDiagramType* pExcept);
    void DeleteType();

    void AddCommand();
    void ChangeCommand();

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    // The Elements window of the current type.
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ReSize(ReSizeEvt& evt) override;
    // The frame's Diagram Types bar while the window is active.
    void ActivateBars(int fActive) override;

private:
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};

// The elements of one diagram type, ordered by kind, name and description without case, added
// and changed through the node and link dialogs.
class JnWinDiagramElem : public JnWinGrpMdlChildWin {
public:
    JnWinDiagramElem(JnWinGrpMdlWin* pOwner, JnDiagramType* pType, JnGrpMdl* pMdl);
    ~JnWinDiagramElem() override;

    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    JnDiagramType* pkGetType() const { return m_pType; }
    JnDiagramElem* pkCurrentElem();
    // The type's elements in the window's order.
    std::vector<JnDiagramElem*> Elems();
    static std::string RowText(JnDiagramElem* pElem);
    // No other element of the same kind of this type has the name, in any case (E-GRP-1020).
    int fCheckElemName(const char* pszName, JnDiagramElem* pExcept, int fNode);
    // Asks, then deletes the current element, which leaves every type that lists it.
    void DeleteElem();
    // A new element of the next free element number, when no other of its kind has the name;
    // null otherwise.
    JnDiagramElem* pkNewElem(const char* pszName, const char* pszDescription, int fNode);
    // The element joins the type, the metadata's table and the list.
    int AddElem(JnDiagramElem* pElem);
    // The element's name, description text and the font of that text, when the name is free.
    int fChangeElem(JnDiagramElem* pElem, const char* pszName, const char* pszDescription);

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ReSize(ReSizeEvt& evt) override;
    // The frame's Diagram Elements bar while the window is active.
    void ActivateBars(int fActive) override;

private:
    JnDiagramType* m_pType;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};

// Adds a diagram type when given none, else changes the type's name, description and default
// layer names; the abbreviations are kept.
class JnWinAddDiagramTypeDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    JnWinAddDiagramTypeDialog(JnWinDiagramType* pWin, JnDiagramType* pType);
    void OKed() override;

private:
    JnWinDiagramType* m_pWin;
    JnDiagramType* m_pType;
    SingleLineEdit m_name;
    SingleLineEdit m_description;
    SingleLineEdit m_layer1, m_layer2, m_layer3, m_layer4;
    std::array<SingleLineEdit*, 4> m_layers;
    std::array<std::string, 4> m_abbrevs;
};
