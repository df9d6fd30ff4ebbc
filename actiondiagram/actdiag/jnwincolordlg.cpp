/*
 * Lets the user recolour diagram elements on a working copy and writes the colours to the
 * configuration only on OK. The constructor loads the components, and picking one in the combo box
 * goes through its handler to ShowElements, which relists that component's elements.
 * ChooseElementColour changes the selected element in memory, and SetAttr paints the list from
 * that same element. OKed stores the colours and raises the update flag, which JNChangeColors
 * reads afterwards to decide whether to refresh the diagrams.
 */
#include "actiondiagram/actdiag/jnwincolordlg.h"

#include "panel/win/rycolour.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/adcolors.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"

#include <QWidget>

namespace {
// Null when there is no application object or its main frame is of another type; JNChangeColors
// then opens the dialog without a parent and skips the refresh.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }
} // namespace

// ---- the box handlers ----

const char* EdcComponentBoxHandler::GetObjName(void* pItem)
{
    return pItem ? static_cast<JnColorComponent*>(pItem)->pszGetName() : "";
}

void EdcComponentBoxHandler::ObjectSelected(Window* pOwner, void* pItem)
{
    if (auto* pDialog = dynamic_cast<JnWinColorDialog*>(pOwner); pDialog && pItem)
        pDialog->ShowElements(static_cast<JnColorComponent*>(pItem));
}

const char* EdcElementBoxHandler::GetObjName(void* pItem)
{
    return pItem ? static_cast<JnColorElement*>(pItem)->pszGetName() : "";
}

// ---- the dialog ----

JnWinColorDialog::JnWinColorDialog(Window* pParent, int fRun) : JnWinDialogLstBox(pParent, ResID(kDlgADColors))
{
    FillColorComponents(m_components, JnColorList::ColorDialog);
    m_pComponentCtl = std::make_unique<ComboBox>(this, kCtlADColorComponents);
    m_pElementCtl = std::make_unique<ListBox>(this, kCtlADColorElements);
    m_pComponentBox = std::make_unique<Box<JnColorComponent>>(this, &m_componentHandler, m_pComponentCtl.get(), 0, 0);
    // The unique_ptr owns the box, so nothing else may delete it.
    m_pComponentBox->SetNoAutoBoxDelete();
    m_pComponentBox->NeedDrag(0);
    m_pElementBox = std::make_unique<Box<JnColorElement>>(this, &m_elementHandler, m_pElementCtl.get(), 0, 0);
    m_pElementBox->SetNoAutoBoxDelete();
    m_pElementBox->NeedDrag(0);
    m_pComponentBox->FillParameters(m_components, 1);
    m_pComponentBox->SetCurrentSelected(m_components.PeekHead());
    ShowElements(m_components.PeekHead());
    if (fRun) Show();
}

JnWinColorDialog::~JnWinColorDialog()
{
    // The boxes go first because they were filled from the two lists. The shown list only borrows
    // its elements from the components, so it is emptied before the components are flushed.
    m_pElementBox.reset();
    m_pComponentBox.reset();
    m_shownElements.FlushElems();
    m_components.FlushData();
}

// A null component leaves the element list empty.
void JnWinColorDialog::ShowElements(JnColorComponent* pComponent)
{
    m_shownElements.FlushElems();
    if (pComponent)
        for (int i = 0; i < pComponent->iGetCount(); ++i) m_shownElements.AddToTail(pComponent->pkGetElement(i));
    m_pElementBox->FillParameters(m_shownElements, 1);
}

void JnWinColorDialog::ChooseElementColour()
{
    JnColorElement* pElement = m_pElementBox->GetCurrentSelected();
    if (!pElement) return;
    Color colour(pElement->GetColor());
    // Any nonzero result leaves the element as it was.
    if (ChooseColour(this, colour) != 0) return;
    pElement->SetColor(colour.GetValue());
    m_pElementBox->SetCurrentSelected(pElement);
    if (m_pElementCtl->Handle()) m_pElementCtl->Handle()->update();
}

void JnWinColorDialog::ButtonClick(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlADColorChoose)
        ChooseElementColour();
    else
        JnWinDialogLstBox::ButtonClick(evt);
}

void JnWinColorDialog::OKed()
{
    // Set before the base class handles OK, so the flag is in place when the dialog ends.
    SetNeedUpdate(1);
    // Goes through every component, not just the one on show, since colours may have been changed
    // under several before OK.
    for (JnColorComponent* pComponent : m_components)
        for (int i = 0; i < pComponent->iGetCount(); ++i) {
            const JnColorElement* pElement = pComponent->pkGetElement(i);
            SetConfigColor(pElement->GetElementType(), pElement->GetColor());
        }
    SaveConfigColors();
    JnWinDialogLstBox::OKed();
}

// Returns 1 when it has set the text colour and 0 for an entry without an element. A selected
// entry takes the system highlight colour, so its own colour shows only once it is deselected.
int JnWinColorDialog::SetAttr(HDC, int fSelected, uintptr_t itemData, UINT, Brush*&, COLORREF& rText)
{
    const auto* pElement = reinterpret_cast<const JnColorElement*>(itemData);
    if (!pElement) return 0;
    rText = fSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : pElement->GetColor();
    return 1;
}

const char* JnWinColorDialog::ItemName(uintptr_t itemData)
{
    const auto* pElement = reinterpret_cast<const JnColorElement*>(itemData);
    return pElement ? pElement->pszGetName() : "";
}

void JNChangeColors()
{
    JnWinMDIBase* pFrame = pkFrame();
    JnWinColorDialog dialog(pFrame);
    if (dialog.NeedUpdate() && pFrame) pFrame->RefreshDiagrams();
}
