// The generation field: the generation object of a field (or of an attribute read as its
// field) with its flag word.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/rytypes.h"

class JnGenFld : public JnGenObj {
public:
    JnGenFld(JnObj* pField, JnQrySto* pStore, int fUseField, int fReportErrors);
    JnGenFld(JnQryObj* pQry, int fUseField, int fReportErrors, int fSameStore);
    ~JnGenFld() override;

    // Flag bits 0 to 6.
    int fReportErrors() const { return (m_dwFlags & kReportErrors) != 0; }
    int fIsArray() const { return (m_dwFlags & kArray) != 0; }
    int fIncludesFields() const { return (m_dwFlags & kStructure) != 0; }
    int fHasValues() const { return (m_dwFlags & kValues) != 0; }
    int fHasStates() const { return (m_dwFlags & kStates) != 0; }
    int fIsNumeric() const { return (m_dwFlags & kNumeric) != 0; }
    int fIsReferenceField() const { return (m_dwFlags & kReference) != 0; }

    virtual int fCheckPCTypeLen() { return 1; }
    virtual int fCheckAS400TypeLen() { return 1; }

    // An attribute's scope, any other object itself.
    static JnObj* SkipAttribute(JnObj* pObj);

private:
    enum : DWORD {
        kReportErrors = 1u << 0,
        kArray = 1u << 1,
        kStructure = 1u << 2,
        kValues = 1u << 3,
        kStates = 1u << 4,
        kNumeric = 1u << 5,
        kReference = 1u << 6,
    };
    void InitFlags(int fReportErrors);

    DWORD m_dwFlags = 0;
};
