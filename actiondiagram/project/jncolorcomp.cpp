/*
 * Turns tables of resource labels and element types into named colour groups for two lists.
 * FillColorComponents picks one of two action diagram rows by the list asked for and adds the
 * shared rows after it. AddComponent makes a component for a row and fills it with elements whose
 * names come from the resource texts and whose colours come from lGetConfigColor. The component
 * owns its elements through a raw array and deletes them with itself; the finished component goes
 * to the tail of the caller's container. The colours are read at that moment, so a list filled
 * earlier keeps the old ones.
 */
#include "actiondiagram/project/jncolorcomp.h"

#include "actiondiagram/project/adreport.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adcolors.h"
#include "resources/ids/adtable.h"
#include "resources/ids/tooloptions.h"
#include "resources/ids/winbase-dialogs.h"

#include <initializer_list>

// The 100 slots start uninitialised. m_iCount alone tells which of them hold an element, so no
// slot at or past it may be read or deleted.
JnColorComponent::JnColorComponent(const char* pszName)
    : m_strName(pszName), m_apElements(new JnColorElement*[kMaxElements])
{
}

JnColorComponent::~JnColorComponent()
{
    for (int i = 0; i < m_iCount; ++i) delete m_apElements[i];
    delete[] m_apElements;
}

void JnColorComponent::AddElement(JnColorElement* pElement)
{
    if (!pElement) return;
    // The 100th element arrives with the count at 99 and goes into slot 99; the 101st meets a
    // count of 100 and is deleted here. A caller must therefore not use its pointer after the
    // call.
    if (m_iCount >= kMaxElements) {
        fADErrorLog(nullptr, nullptr, kMsgInternalFault, "");
        delete pElement;
        return;
    }
    m_apElements[m_iCount++] = pElement;
}

namespace {
struct ElementRow {
    int iLabel;
    ElementType eType;
};
// The initializer list only refers to its entries. Their array lives as long as the constant it
// initialises, which is why the rows are constants at namespace scope; a row assigned from a
// temporary would be left pointing at a dead array.
struct ComponentRow {
    int iLabel;
    std::initializer_list<ElementRow> elements;
};
// The action diagram's elements differ: the colour dialog shows "Collapsed" and puts the two
// dates last; the format page shows "Inherited" and sorts all by name.
const ComponentRow kDialogActionDiagram = {kTxtFmtActionDiagram,
                                           {{kTxtFmtCollapsed, ET_AD_COLLAPSED},
                                            {kTxtFmtComment, ET_AD_COMMENT},
                                            {kTxtFmtEditPoint, ET_AD_EDIT_POINT},
                                            {kTxtFmtError, ET_AD_ERROR},
                                            {kTxtFmtKeyword, ET_AD_KEYWORD},
                                            {kTxtFmtNarrative, ET_AD_NARRATIVE},
                                            {kTxtFmtRem, ET_AD_REM},
                                            {kTxtFmtUserInput, ET_AD_USER_INPUT},
                                            {kTxtAdDate, ET_AD_DATE},
                                            {kTxtAdPreviousDate, ET_AD_PREVIOUS_DATE}}};
const ComponentRow kPageActionDiagram = {kTxtFmtActionDiagram,
                                         {{kTxtFmtComment, ET_AD_COMMENT},
                                          {kTxtAdDate, ET_AD_DATE},
                                          {kTxtFmtEditPoint, ET_AD_EDIT_POINT},
                                          {kTxtFmtError, ET_AD_ERROR},
                                          {kTxtFmtKeyword, ET_AD_KEYWORD},
                                          {kTxtFmtInherited, ET_AD_INHERITED},
                                          {kTxtFmtNarrative, ET_AD_NARRATIVE},
                                          {kTxtAdPreviousDate, ET_AD_PREVIOUS_DATE},
                                          {kTxtFmtRem, ET_AD_REM},
                                          {kTxtFmtUserInput, ET_AD_USER_INPUT}}};
// The components after the action diagram's, the same in both lists.
const ComponentRow kOtherComponents[] = {
    {kTxtFmtDeviceEditors,
     {{kTxtFmtBaseElement, ET_PNL_BASE},
      {kTxtFmtDeletedElement, ET_PNL_DELETED},
      {kTxtFmtInheritedElement, ET_PNL_INHERITED},
      {kTxtFmtOverriddenElement, ET_PNL_INHERITED_OVERRIDDEN}}},
    {kTxtFmtDiagram,
     {{kTxtFmtBoldLinks, ET_DG_BOLD_LINKS},
      {kTxtFmtFoundItems, ET_DG_FOUND},
      {kTxtFmtHiddenElement, ET_DG_HIDDEN},
      {kTxtFmtLayer1, ET_DG_LAYER1},
      {kTxtFmtLayer2, ET_DG_LAYER2},
      {kTxtFmtLayer3, ET_DG_LAYER3},
      {kTxtFmtLayer4, ET_DG_LAYER4},
      {kTxtFmtLinks, ET_DG_LINKS},
      {kTxtFmtPageOutline, ET_DG_PAGE_OUTLINE},
      {kTxtFmtSelectedElement, ET_DG_SELECTED}}},
    {kTxtFmtModelEditor,
     {{kTxtFmtConstant, ET_ME_GREEN},
      {kTxtFmtOwningTriple, ET_ME_RED},
      {kTxtFmtPreviousLevel, ET_ME_LEVEL},
      {kTxtFmtScopedObject, ET_ME_BLUE}}},
    {kTxtFmtBrowserPalettes,
     {{kTxtFmtField, ET_AD_FIELD},
      {kTxtFmtState, ET_AD_STATE},
      {kTxtFmtValue, ET_AD_VALUE},
      {kTxtFmtVariable, ET_AD_VARIABLE}}},
};

void AddComponent(JnContainer<JnColorComponent>& components, const ComponentRow& row)
{
    auto* pComponent = new JnColorComponent(RyResText(row.iLabel));
    for (const ElementRow& e : row.elements)
        pComponent->AddElement(new JnColorElement(RyResText(e.iLabel), lGetConfigColor(e.eType), e.eType));
    components.AddToTail(pComponent);
}
} // namespace

// Appends to whatever the container holds, so filling the same container twice shows the
// components twice unless it is emptied in between.
void FillColorComponents(JnContainer<JnColorComponent>& components, JnColorList eList)
{
    // Any value other than ColorDialog takes the format page's row.
    AddComponent(components, eList == JnColorList::ColorDialog ? kDialogActionDiagram : kPageActionDiagram);
    for (const ComponentRow& row : kOtherComponents) AddComponent(components, row);
}
