/*
 * Edits two fonts and a set of colours in the page's own copies and writes them to the profile
 * only on Save. Init reads both fonts, builds the colour components and fills two linked boxes: a
 * choice in the component box comes back through its handler to ShowElements, which refills the
 * element box. The category list decides which font is shown and changed, so it must be filled
 * before any font is displayed. Save ends by refreshing the diagrams with the stored colours.
 */
#include "program/main/locator/rytooloptformat.h"

#include "panel/win/rycolour.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/tooloptions.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/utils/stock.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
enum : int {
    kIdComponents = 20084,
    kIdElements = 20085,
    kIdPalette = 20086,
    kIdCategory = 20099,
    kIdChooseFont = 20100,
    kIdFace = 20101,
    kIdSize = 20103,
};

// Put before each key of the source code font, which separates its entries from the unprefixed
// ones of the application font. The trailing blank is part of the key.
const char* const kSourcePrefix = "Source code ";

RyFormatFont ReadFont(const char* pszSection, const char* pszCharSetSection, const char* pszPrefix,
                      const char* pszFaceKey, const char* pszSizeKey, const char* pszDefaultFace)
{
    // Builds the full key, for example "Source code " and "Size" into "Source code Size".
    // WriteFont must build its keys the same way, or Save would store values that Init never
    // reads.
    auto key = [&](const char* pszKey) { return RyString(Stringf("%s%s", pszPrefix, pszKey)); };
    RyFormatFont font;
    char szFace[LF_FACESIZE * 2];
    font.strFace = GetDefault(pszSection, key(pszFaceKey), pszDefaultFace, szFace);
    font.iSize = GetDefault(pszSection, key(pszSizeKey), 10);
    font.iWeight = GetDefault(pszSection, key("Weight"), 400);
    font.fItalic = GetDefault(pszSection, key("Italic"), 0);
    font.iCharSet = GetDefault(pszCharSetSection, key("CharacterSet"), 1);
    return font;
}

void WriteFont(const RyFormatFont& font, const char* pszSection, const char* pszCharSetSection, const char* pszPrefix,
               const char* pszFaceKey, const char* pszSizeKey)
{
    auto key = [&](const char* pszKey) { return RyString(Stringf("%s%s", pszPrefix, pszKey)); };
    SetDefault(pszSection, key(pszFaceKey), font.strFace.c_str());
    SetDefault(pszSection, key(pszSizeKey), font.iSize);
    SetDefault(pszSection, key("Weight"), font.iWeight);
    SetDefault(pszSection, key("Italic"), font.fItalic);
    SetDefault(pszCharSetSection, key("CharacterSet"), font.iCharSet);
}

// Null without an application, or when the main frame is not of this class, so callers have to
// test the result.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }
} // namespace

// ---- the box handlers ----

const char* FormComponentBoxHandler::GetObjName(void* pItem)
{
    return pItem ? static_cast<JnColorComponent*>(pItem)->pszGetName() : "";
}

void FormComponentBoxHandler::ObjectSelected(Window* pOwner, void* pItem)
{
    // The cast confirms that the owner is this page before it is used; another owner or an empty
    // item is ignored.
    if (auto* pPage = dynamic_cast<RyToolOptFormatPage*>(pOwner); pPage && pItem)
        pPage->ShowElements(static_cast<JnColorComponent*>(pItem));
}

const char* FormElementBoxHandler::GetObjName(void* pItem)
{
    return pItem ? static_cast<JnColorElement*>(pItem)->pszGetName() : "";
}

// ---- the page ----

RyToolOptFormatPage::RyToolOptFormatPage(RyWinPropertySheet* pSheet, int iResId)
    : RyWinPropertyPage(pSheet, iResId, 0, 0, 0)
{
    // The controls come first because the boxes are given raw pointers to them. The boxes also
    // refer to the handlers, which are plain members and so already exist here. The listed objects
    // are held by the page's containers, which is why the boxes are told not to delete them.
    m_pComponentCtl = std::make_unique<ComboBox>(this, kIdComponents);
    m_pElementCtl = std::make_unique<ListBox>(this, kIdElements);
    m_pComponentBox = std::make_unique<Box<JnColorComponent>>(this, &m_componentHandler, m_pComponentCtl.get(), 0, 0);
    m_pComponentBox->SetNoAutoBoxDelete();
    m_pComponentBox->NeedDrag(0);
    m_pElementBox = std::make_unique<Box<JnColorElement>>(this, &m_elementHandler, m_pElementCtl.get(), 0, 0);
    m_pElementBox->SetNoAutoBoxDelete();
    m_pElementBox->NeedDrag(0);
}

RyToolOptFormatPage::~RyToolOptFormatPage()
{
    // The boxes go first, as they refer to the controls and list the elements. m_shownElements
    // only borrows elements that belong to the components, so it is emptied before FlushData
    // disposes of m_components.
    m_pElementBox.reset();
    m_pComponentBox.reset();
    m_shownElements.FlushElems();
    m_components.FlushData();
}

void RyToolOptFormatPage::Init()
{
    ListBox category(this, kIdCategory);
    category.Clear();
    category.AddString(RyResText(kTxtFmtProduct));
    category.AddString("Source Code/Message");
    // The category must be chosen before ShowFont, which asks this list which font to show. Row 0
    // is the application font and row 1 the source code font, the order rkSelectedFont relies on.
    category.ChangeCurrentIndex(0);
    m_appFont = ReadFont(RyResText(kTxtFmtFontSection), RyResText(kTxtFmtFontSection), "", RyResText(kTxtFmtFaceKey),
                         RyResText(kTxtFmtSizeKey), RyResText(kTxtDefaultFace));
    m_sourceFont =
        ReadFont(RyResText(kTxtFontSection), RyResText(kTxtFontSection), kSourcePrefix, "Face", "Size", "Courier New");
    ShowFont();
    BuildComponents();
    m_pComponentBox->FillParameters(m_components, 1);
    m_pComponentBox->SetCurrentSelected(m_components.PeekHead());
    // Fills the element box directly for the first component, so that both boxes agree from the
    // start.
    ShowElements(m_components.PeekHead());
}

void RyToolOptFormatPage::BuildComponents()
{
    // The borrowed elements are dropped before their components are, so the list never holds
    // pointers to elements that are gone.
    m_shownElements.FlushElems();
    m_components.FlushData();
    FillColorComponents(m_components, JnColorList::FormatPage);
}

// Replaces the element list with that of one component; null leaves the box empty. The pointers
// are shared, so a colour set through the box is the one Save later reads from m_components.
void RyToolOptFormatPage::ShowElements(JnColorComponent* pComponent)
{
    m_shownElements.FlushElems();
    if (pComponent)
        for (int i = 0; i < pComponent->iGetCount(); ++i) m_shownElements.AddToTail(pComponent->pkGetElement(i));
    m_pElementBox->FillParameters(m_shownElements, 1);
}

// Any index but 1, including no selection at all, means the application font. The reference goes
// to the member itself, so ChooseFont changes the page's copy by assigning to it.
RyFormatFont& RyToolOptFormatPage::rkSelectedFont()
{
    return ListBox(this, kIdCategory).GetCurrentIndex() == 1 ? m_sourceFont : m_appFont;
}

void RyToolOptFormatPage::ShowFont()
{
    const RyFormatFont& font = rkSelectedFont();
    FixedText(this, kIdFace).SetText(font.strFace.c_str());
    FixedText(this, kIdSize).SetText(Stringf("%d", font.iSize));
}

int RyToolOptFormatPage::Save()
{
    const char* pszFont = RyResText(kTxtFmtFontSection);
    WriteFont(m_appFont, pszFont, pszFont, "", RyResText(kTxtFmtFaceKey), RyResText(kTxtFmtSizeKey));
    WriteFont(m_sourceFont, RyResText(kTxtFontSection), pszFont, kSourcePrefix, "Face", "Size");
    // Every element is handed over, changed or not. SaveConfigColors follows once all are set, and
    // the diagrams are refreshed last so that they redraw with the new colours.
    for (JnColorComponent* pComponent : m_components)
        for (int i = 0; i < pComponent->iGetCount(); ++i) {
            const JnColorElement* pElement = pComponent->pkGetElement(i);
            SetConfigColor(pElement->GetElementType(), pElement->GetColor());
        }
    SaveConfigColors();
    if (JnWinMDIBase* pFrame = pkFrame()) pFrame->RefreshDiagrams();
    return 1;
}

void RyToolOptFormatPage::Pressed(int iId)
{
    if (iId == kIdChooseFont) ChooseFont();
    if (iId == kIdPalette) ChangeColour();
}

void RyToolOptFormatPage::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kIdCategory) {
        ShowFont();
        return;
    }
    if (evt.GetControlID() == kIdComponents) m_pComponentBox->ListBoxSel(evt);
    if (evt.GetControlID() == kIdElements) m_pElementBox->ListBoxSel(evt);
}

void RyToolOptFormatPage::ChooseFont()
{
    const int fProduct = ListBox(this, kIdCategory).GetCurrentIndex() != 1;
    RyFormatFont& font = rkSelectedFont();
    const int iDpi = RyGetLogPixelsY();
    LOGFONT description;
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", font.strFace.c_str());
    // Converts points to pixels; the minus sign asks for character height rather than cell height.
    // At 96 dpi a size of 10 gives MulDiv(10, 96, 72) = 13, thus -13, and the way back gives
    // MulDiv(13, 72, 96) = 10.
    description.lfHeight = -MulDiv(font.iSize, iDpi, 72);
    description.lfWeight = font.iWeight;
    description.lfItalic = static_cast<BYTE>(font.fItalic ? 1 : 0);
    description.lfCharSet = static_cast<BYTE>(font.iCharSet);
    // The palettes are off only while the font dialog is open. They are enabled again before the
    // result is tested, so cancelling does not leave them disabled.
    JNDisablePalettes();
    const int fChosen = RyGetModalService()->FontDialog(this, description);
    JNEnablePalettes();
    if (!fChosen) return;
    RyFormatFont chosen;
    chosen.strFace = description.lfFaceName;
    chosen.iWeight = description.lfWeight;
    chosen.fItalic = description.lfItalic ? 1 : 0;
    chosen.iCharSet = description.lfCharSet;
    // The dialog may return either sign of height, and the size is kept positive. The fallback of
    // 96 avoids a division by zero.
    chosen.iSize = std::abs(MulDiv(description.lfHeight, 72, iDpi > 0 ? iDpi : 96));
    // Choosing the same font again ends here, so the restart message appears only after a real
    // change of the application font.
    if (chosen == font) return;
    font = chosen;
    ShowFont();
    if (fProduct)
        RyGetModalService()->MessageBox(RyResText(kMsgRestartForChanges), RyResText(kTxtRestartCaption),
                                        MB_OK | MB_ICONSTOP, this);
}

// Changes the colour in the page's element only; nothing reaches the configuration before Save.
// ChooseColour returns 0 when a colour was chosen, so any other result leaves the element as it
// was. The list is then repainted, because SetAttr takes the text colour from the element.
void RyToolOptFormatPage::ChangeColour()
{
    JnColorElement* pElement = m_pElementBox->GetCurrentSelected();
    if (!pElement) return;
    Color colour(pElement->GetColor());
    if (ChooseColour(this, colour) != 0) return;
    pElement->SetColor(colour.GetValue());
    m_pElementBox->SetCurrentSelected(pElement);
    if (m_pElementCtl->Handle()) m_pElementCtl->Handle()->update();
}

int RyToolOptFormatPage::SetAttr(HDC, int fSelected, uintptr_t itemData, UINT, Brush*&, COLORREF& rText)
{
    // The item data of a row is the element pointer itself. A row without one returns 0 and leaves
    // rText unset.
    const auto* pElement = reinterpret_cast<const JnColorElement*>(itemData);
    if (!pElement) return 0;
    rText = fSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : pElement->GetColor();
    return 1;
}

const char* RyToolOptFormatPage::ItemName(uintptr_t itemData)
{
    const auto* pElement = reinterpret_cast<const JnColorElement*>(itemData);
    return pElement ? pElement->pszGetName() : "";
}
