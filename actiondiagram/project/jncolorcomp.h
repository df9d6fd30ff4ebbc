// Named groups of configurable colours, as the format options show them: a component (an
// editor) holds its elements, each a name, a colour and its entry in the colour table.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"
#include "winbase/utils/stock.h"

class JnColorElement : public JnClassCount {
public:
    JnColorElement(const char* pszName, COLORREF color, ElementType eType)
        : m_strName(pszName), m_color(color), m_eType(eType)
    {
    }
    const char* pszGetName() const { return m_strName; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    ElementType GetElementType() const { return m_eType; }

private:
    RyString m_strName;
    COLORREF m_color;
    ElementType m_eType;
};

class JnColorComponent : public JnClassCount {
public:
    static constexpr int kMaxElements = 100;

    explicit JnColorComponent(const char* pszName);
    JnColorComponent(const JnColorComponent&) = delete;
    JnColorComponent& operator=(const JnColorComponent&) = delete;
    // Deletes its elements.
    ~JnColorComponent();

    const char* pszGetName() const { return m_strName; }
    // Takes the element; past the table's room it reports an internal fault and deletes it.
    void AddElement(JnColorElement* pElement);
    int iGetCount() const { return m_iCount; }
    JnColorElement* pkGetElement(int i) const { return i >= 0 && i < m_iCount ? m_apElements[i] : nullptr; }

private:
    RyString m_strName;
    JnColorElement** m_apElements;
    int m_iCount = 0;
};

// The two lists of configurable colours: the action diagram's colour dialog and the format
// page of Tools Options.
enum class JnColorList { ColorDialog, FormatPage };

// Fills the container with the list's components and their elements in the order it shows
// them, each element with its configured colour.
void FillColorComponents(JnContainer<JnColorComponent>& components, JnColorList eList);
