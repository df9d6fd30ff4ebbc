#include "actiondiagram/project/jncolorcomp.h"

#include "actiondiagram/project/adreport.h"
#include "resources/ryresids.h"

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
    if (m_iCount >= kMaxElements) {
        fADErrorLog(nullptr, nullptr, kMsgInternalFault, "");
        delete pElement;
        return;
    }
    m_apElements[m_iCount++] = pElement;
}
