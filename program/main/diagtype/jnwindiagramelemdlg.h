// The dialogs of the diagram elements window: a node element (its object type, parent verb
// and default layer), its style (brush, shape, name display and font), and a link element
// (its verb, layer, style, arrows and direction).
#pragma once

#include "winbase/controls/jnitembox.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <array>
#include <string>

class JnDiagramElem;
class JnObjType;
class JnVerb;
class JnWinDiagramElem;

// The description text of an element: its font's face, then italic, underline, strike-out,
// height, width and weight, then the text, separated by vertical tabs.
std::string DiagramElemDescription(const LOGFONT& lf, const std::string& strText);
// The font of fields 1 and 2 of such a text.
LOGFONT DiagramElemFont(const char* pszDescription);

// Adds a node element when given none, else changes it; runs at once.
class JnWinAddDiagramNodeDialog : public JnWinDialog {
public:
    JnWinAddDiagramNodeDialog(JnWinDiagramElem* pWin, JnDiagramElem* pElem);
    // Whether OK stored an element.
    int fStored() const { return m_fStored; }
    // The verbs from non-terminal types: to the chosen type, or between non-terminal types
    // when none is chosen; the changed element's verb selected.
    void FillVerbs();

    void OKed() override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;

    // The style the Node Style dialog edits.
    int iBrush = 0, iShape = 0, fFullName = 0;
    LOGFONT Font{};

private:
    int iLayer();

    JnWinDiagramElem* m_pWin;
    JnDiagramElem* m_pElem;
    SingleLineEdit m_name;
    SingleLineEdit m_description;
    std::array<RadioButton, 4> m_layers;
    ItemBox<ComboBox, JnObjType> m_types;
    ItemBox<ListBox, JnVerb> m_verbs;
    CheckBox m_subNode;
    int m_fStored = 0;
    // Set while the dialog itself changes the lists' current lines.
    int m_fQuiet = 0;
};

// Brush, shape and the fully scoped name of the node dialog; Font... changes the node
// dialog's font at once, kept even when this dialog is cancelled.
class JnWinNodeStyleDialog : public JnWinDialog {
public:
    explicit JnWinNodeStyleDialog(JnWinAddDiagramNodeDialog* pNode);
    void OKed() override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;

private:
    JnWinAddDiagramNodeDialog* m_pNode;
    CheckBox m_fullName;
    ComboBox m_brush;
    ComboBox m_shape;
};

// Adds a link element when given none, else changes it; runs at once.
class JnWinAddDiagramLinkDialog : public JnWinDialog {
public:
    JnWinAddDiagramLinkDialog(JnWinDiagramElem* pWin, JnDiagramElem* pElem);
    int fStored() const { return m_fStored; }
    // Every verb between non-terminal types; the changed element's verb selected.
    void FillVerbs();

    void OKed() override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;

private:
    int iLayer();
    void EnableDirection(int fEnable);

    JnWinDiagramElem* m_pWin;
    JnDiagramElem* m_pElem;
    LOGFONT m_font{};
    SingleLineEdit m_name;
    SingleLineEdit m_description;
    ItemBox<ListBox, JnVerb> m_verbs;
    std::array<RadioButton, 4> m_layers;
    CheckBox m_rect, m_key, m_bold;
    RadioButton m_crowsFeet, m_arrow, m_noArrow;
    RadioButton m_targetAbove, m_sourceAbove;
    int m_fStored = 0;
};
