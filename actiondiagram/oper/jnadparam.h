// A parameter of an instruction's operation: a token that can also stand for a panel
// element, a keyword entry of the statement tables, a subroutine named by its text, a verb,
// an object type, another table operation, an item of the model's lists, or the "For update"
// preference; its name, its match with a parameter description of the statement tables and
// its stored record (docs/stored-diagram.md).
#pragma once

#include "actiondiagram/parse/jnadtoken.h"

#include "repository/panel/rypanelelement.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnObj;
class JnObjType;
class JnVerb;
class JnControlState;
class JnADTabToken;
class JnADTabOperation;
struct JnADTabParameter;

// The lists of the model an item parameter names.
enum : int {
    AD_LIST_VERSION = 2561,
    AD_LIST_LANGUAGE = 2562,
    AD_LIST_VARIANT = 2563,
    AD_LIST_LEVEL = 2574,
};
// The preference "For update".
constexpr int kADPreferenceForUpdate = 17;

// The id of the group line a value line of the statement table belongs to (the print
// options, name kinds, variable classes ...); the line's own id when it heads no group.
int iADGroupOf(const JnADTabOperation* pOperation);

class JnADParameter : public JnADToken {
public:
    JnADParameter() { Reset(); }
    JnADParameter(const JnADParameter&) = delete;
    JnADParameter& operator=(const JnADParameter&) = delete;
    ~JnADParameter() override = default;

    int Store(JnFileDesc* const pFile) override;
    int Load(JnFileDesc* const pFile) override;
    void Reset() override;
    int fIsExpressionToken() override { return 0; }
    void SetOwner(JnObj* pFunction, JnADBaseBlock* pBlock, JnLargeProperty* pProperty) override;

    // Each setter starts from an empty parameter.
    void SetPreference(int iPreference);
    void SetListItem(int iListKind, int iId);
    // A table operation parameter: the value line and the id of the group it belongs to
    // (iADGroupOf).
    void SetTabOperation(int iInstructionId, JnADTabOperation* pOperation);
    void SetObjectType(JnObjType* pType);
    void SetVerb(JnVerb* pVerb);
    void SetBlockReference(const char* pszText, JnObj* pFunction, int iLocalSurrogate);
    // A variable (kind 201), else an object (227), else no token (226); the element key is
    // copied.
    void SetToken(RyVariableKey* pKey, JnObj* pObject, RyPanelElementKey* pElement, JnADTabToken* pEntry);
    void Copy(JnADParameter* pFrom);
    int operator==(JnADParameter& other);
    int fReferences(JnObj* pObj);

    JnADTabToken* pkGetTabToken() const { return m_pEntry; }
    JnControlState* pkGetSysCtrlState() const;
    JnADTabOperation* pkGetTabOperation(int iId) const { return iId == m_iInstructionId ? m_pTabOperation : nullptr; }
    const char* pszGetName(int fBrackets);
    // Whether the parameter fits the description; fStrict adds the context and type rules.
    int fMatchDescription(JnObj* pFunction, JnADBaseBlock* pStatement, const JnADTabParameter* pDescription,
                          JnContainer<JnADBlock>* pSubroutines, int fStrict);

    const JnADTabParameter* pkGetDescription() const { return m_pDescription; }
    RyPanelElementPtr& rPanelElement() { return m_element; }
    const char* pszGetText() const { return m_strText; }
    JnObj* pobjGetReferencedFunction() const { return m_pReferencedFunction; }
    LONG surGetReferencedLocal() const { return m_surReferencedLocal; }
    JnVerb* pkGetVerb() const { return m_pVerb; }
    JnObjType* pkGetObjectType() const { return m_pObjectType; }
    int iGetListKind() const { return m_iListKind; }
    LONG lGetListItem() const { return m_lListItem; }
    int iGetPreference() const { return m_iPreference; }

private:
    // Carries what no expression operand is: a verb, a type, a table operation, a list, a
    // preference or a keyword entry.
    int fHasNonOperand() const;
    int fMatchSubroutine(JnObj* pFunction, JnADBaseBlock* pStatement, JnContainer<JnADBlock>* pSubroutines);
    int fContextRule(const JnADTabParameter* pDescription);
    int fTypeRule(JnObj* pFunction, JnADBaseBlock* pStatement, const JnADTabParameter* pDescription, int fObject);
    const char* pszListItemName() const;

    RyPanelElementPtr m_element;
    JnADTabToken* m_pEntry = nullptr;
    RyString m_strText;
    JnObj* m_pReferencedFunction = nullptr;
    LONG m_surReferencedLocal = 0;
    JnVerb* m_pVerb = nullptr;
    JnObjType* m_pObjectType = nullptr;
    JnADTabOperation* m_pTabOperation = nullptr;
    int16_t m_iInstructionId = 0;
    int16_t m_iListKind = 0;
    LONG m_lListItem = 0;
    int16_t m_iPreference = 0;
    const JnADTabParameter* m_pDescription = nullptr;
    RyString m_strParameterName;
};
