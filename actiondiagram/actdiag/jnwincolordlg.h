// The colour settings dialog: the configurable colours of the editors' elements, grouped by
// editor, changed through the colour chooser and written to the colour table and the
// profile on OK. JNChangeColors runs it over the main frame and redraws the diagrams.
#pragma once

#include "actiondiagram/project/jncolorcomp.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnbox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include <memory>

class JnWinColorDialog;

class EdcComponentBoxHandler : public BoxHandler {
public:
    const char* GetObjName(void* pItem) override;
    // A component chosen in the combo box refills the element list.
    void ObjectSelected(Window* pOwner, void* pItem) override;
};

class EdcElementBoxHandler : public BoxHandler {
public:
    const char* GetObjName(void* pItem) override;
};

class JnWinColorDialog : public JnWinDialogLstBox {
public:
    // Builds the components from the colour table; with fRun the dialog runs modally.
    explicit JnWinColorDialog(Window* pParent, int fRun = 1);
    ~JnWinColorDialog() override;

    void OKed() override;
    void ButtonClick(ControlEvt& evt) override;
    // The element's own colour; the highlight text colour while it is selected.
    int SetAttr(HDC hDC, int fSelected, uintptr_t itemData, UINT uItemId, Brush*& rpBrush, COLORREF& rText) override;
    const char* ItemName(uintptr_t itemData) override;

    // The element list shows the component's elements in their order.
    void ShowElements(JnColorComponent* pComponent);
    // Color...: the chooser on the current element's colour.
    void ChooseElementColour();

    JnContainer<JnColorComponent>& rkGetComponents() { return m_components; }
    Box<JnColorComponent>& rkGetComponentBox() { return *m_pComponentBox; }
    Box<JnColorElement>& rkGetElementBox() { return *m_pElementBox; }

private:
    JnContainer<JnColorComponent> m_components;
    JnContainer<JnColorElement> m_shownElements;
    EdcComponentBoxHandler m_componentHandler;
    EdcElementBoxHandler m_elementHandler;
    std::unique_ptr<ComboBox> m_pComponentCtl;
    std::unique_ptr<ListBox> m_pElementCtl;
    std::unique_ptr<Box<JnColorComponent>> m_pComponentBox;
    std::unique_ptr<Box<JnColorElement>> m_pElementBox;
};

// Runs the colour dialog over the main frame; after OK the main frame redraws its diagrams.
void JNChangeColors();
