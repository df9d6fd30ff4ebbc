// The element classes below the element core, in least form: each answers its element
// class's questions the panel model asks of it; their own behaviour comes with the element
// classes of the panel designer.
#pragma once

#include "panel/data/jnpnlelem.h"

class JnPEBase : public JnPnlElem {
public:
    // The class data of custom and hosted controls is theirs; the element takes its type's name.
    JnPEBase(JnPanel* pPanel, PElemType eType, const char* = nullptr) : JnPnlElem(pPanel, eType, nullptr) {}
    JnPEBase(JnPanel* pPanel, JnPnlElem* pBase) : JnPnlElem(pPanel, pBase) {}
    void StateChanged() override { ResetCache(); }
    // Empty texts of properties 21, 56, 174 and 303 (8230), the texts of buttons and of list
    // controls not shown as check boxes (8005), an event text another event has (8008);
    // then the element core's rule.
    int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
    // Marks the property changed, in every descendant too for a global property.
    void PropertyValueChanged(int iPropId, JnStoreValue* pOld) override;
    // Drops the caches and sorts the children after one was added; then clears the marks.
    void Refresh(int fFromAncestor) override;

protected:
    JnPEBase(JnObj* pObj, const JnQualId& id) : JnPnlElem(pObj, id) {}
};

// Declares a least-form element class over its base class.
#define JN_PE_CLASS(Name, Base)                                                                                        \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name(JnPanel* pPanel, PElemType eType, const char* pszData = nullptr) : Base(pPanel, eType, pszData) {}        \
        Name(JnPanel* pPanel, JnPnlElem* pBase) : Base(pPanel, pBase) {}
#define JN_PE_CLASS_END }

JN_PE_CLASS(JnPECtrl, JnPEBase)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEEvent, JnPEBase)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPECtrlEvent, JnPEBase)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPE_VBX, JnPEBase)
JN_PE_CLASS_END;
JN_PE_CLASS(RyActiveXPnlElem, JnPEBase)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPELogicalControl, JnPECtrl)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEEdit, JnPECtrl)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEDerivedText, JnPECtrl)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEFieldValue, JnPECtrl)
// Bits 0x04 and 0x10 together: shown as a button.
LONG lGetContextBits() { return lGetContext(); }
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEDataCtrl, JnPELogicalControl)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEBasicRegion, JnPELogicalControl)
// A grid region: property 45 is 1.
int fIsGrid() { return fIs(45, 1); }
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEField, JnPELogicalControl)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEEnumerated, JnPEDataCtrl)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEListCtrl, JnPEEnumerated)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEButton, JnPEEnumerated)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPERegion, JnPEBasicRegion)
JN_PE_CLASS_END;
JN_PE_CLASS(JnRptRegion, JnPEBasicRegion)
JN_PE_CLASS_END;
JN_PE_CLASS(JnRptField, JnPEField)
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEMenuItem, JnPECtrlEvent)
JN_PE_CLASS_END;

#undef JN_PE_CLASS
#undef JN_PE_CLASS_END

// Creates an element through the panel's factory.
JnPnlElem* CreatePanelElement(JnPanel* pPanel, PElemType eType, const char* pszData);
