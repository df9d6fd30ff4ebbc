// The Format page of the general options: the application font, the source code font and
// the configurable colours grouped by editor. Colour changes stay in the page's elements
// until the page is saved.
#pragma once

#include "actiondiagram/project/jncolorcomp.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnbox.h"
#include "winbase/dialogs/rywinpropsheet.h"

#include <memory>

class RyToolOptFormatPage;

class FormComponentBoxHandler : public BoxHandler {
public:
    const char* GetObjName(void* pItem) override;
    // Refills the page's element box with the component's elements.
    void ObjectSelected(Window* pOwner, void* pItem) override;
};

class FormElementBoxHandler : public BoxHandler {
public:
    const char* GetObjName(void* pItem) override;
};

// A font as the profile keeps it.
struct RyFormatFont {
    RyString strFace;
    int iSize = 10;
    int iWeight = 400;
    int fItalic = 0;
    int iCharSet = 1;
    bool operator==(const RyFormatFont&) const = default;
};

class RyToolOptFormatPage : public RyWinPropertyPage {
public:
    RyToolOptFormatPage(RyWinPropertySheet* pSheet, int iResId);
    ~RyToolOptFormatPage() override;
    void Init() override;
    int Save() override;
    void Pressed(int iId) override;
    void ListBoxSel(ControlEvt& evt) override;
    // The element's own colour; the highlight text colour while it is selected.
    int SetAttr(HDC hDC, int fSelected, uintptr_t itemData, UINT uItemId, Brush*& rpBrush, COLORREF& rText) override;
    const char* ItemName(uintptr_t itemData) override;

    void ShowElements(JnColorComponent* pComponent);
    void ChooseFont();
    void ChangeColour();

    JnContainer<JnColorComponent>& rkGetComponents() { return m_components; }
    const RyFormatFont& rkGetAppFont() const { return m_appFont; }
    const RyFormatFont& rkGetSourceFont() const { return m_sourceFont; }

private:
    void BuildComponents();
    void ShowFont();
    RyFormatFont& rkSelectedFont();

    RyFormatFont m_appFont;
    RyFormatFont m_sourceFont;
    JnContainer<JnColorComponent> m_components;
    JnContainer<JnColorElement> m_shownElements;
    FormComponentBoxHandler m_componentHandler;
    FormElementBoxHandler m_elementHandler;
    std::unique_ptr<ComboBox> m_pComponentCtl;
    std::unique_ptr<ListBox> m_pElementCtl;
    std::unique_ptr<Box<JnColorComponent>> m_pComponentBox;
    std::unique_ptr<Box<JnColorElement>> m_pElementBox;
};
