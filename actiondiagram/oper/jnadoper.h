// The operation of an instruction: its code in the statement tables, its parameters, its
// texts, the bindings of what it passes to an event or function, the choice of the
// signature its parameters fit, and its stored record (docs/stored-diagram.md).
#pragma once

#include "actiondiagram/oper/jnadparam.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <vector>

class JnObj;
class JnADBaseBlock;
class JnADBlock;
class JnADBind;
class JnLargeProperty;
struct JnADTabParameter;

// The operation of an Event instruction, whose parameters may be calls.
constexpr int kADEventOperation = 1201;

// One signature of an operation: its parameter descriptions in order.
using JnADSignature = std::vector<JnADTabParameter>;

class JnADOperation : public RyArchive {
public:
    JnADOperation() = default;
    JnADOperation(const JnADOperation&) = delete;
    JnADOperation& operator=(const JnADOperation&) = delete;
    ~JnADOperation() override;

    int Store(JnFileDesc* const pFile) override;
    // Needs the owner (SetOwner first); parameters and bindings are attached as they are read.
    int Load(JnFileDesc* const pFile) override;

    void Reset();
    void SetCode(int iCode) { m_iCode = static_cast<int16_t>(iCode); }
    int iGetCode() const { return m_iCode; }
    void AddParameter(JnADParameter* pParameter) { m_parameters.AddToTail(pParameter); }
    void AddBinding(JnADBind* pBind) { m_bindings.AddToTail(pBind); }
    JnContainer<JnADParameter>& rkGetParameters() { return m_parameters; }
    JnContainer<JnADBind>& rkGetBindings() { return m_bindings; }
    // Deletes the bindings and takes the given ones over (the container is emptied).
    void TakeBindings(JnContainer<JnADBind>& bindings);
    // The parameters and bindings of the other operation move here (its lists are emptied).
    void TakeParts(JnADOperation& other);
    void Copy(JnADOperation* pFrom);
    void SetOwner(JnObj* pFunction, JnADBaseBlock* pStatement, JnLargeProperty* pProperty);
    void BuildTexts(int fBrackets);
    // The operation's name, the texts built anew.
    const char* pszGetText(int fBrackets);
    const char* pszGetParameterText() const { return m_strParameters; }
    const char* pszGetParameterObjectText() const { return m_strParameterObjects; }
    const char* pszGetFullText() const { return m_strFull; }
    int fReferences(JnObj* pObj);
    int operator==(JnADOperation& other);
    // The parameters fit a signature of the code and each is tied to its description; the
    // failures reported. An unknown code is invalid (E-ACT-1137).
    int fCheck(JnObj* pFunction, JnADBaseBlock* pStatement, JnContainer<JnADBlock>* pSubroutines);
    // Chooses the signature the parameters fit: the given one, else each of the code's in
    // table order. The signature chosen is left in rpChosen (null for none).
    int fMatchSignature(JnObj* pFunction, JnADBaseBlock* pStatement, JnContainer<JnADBlock>* pSubroutines,
                        const JnADSignature* pGiven, const JnADSignature*& rpChosen);

private:
    void DeleteParts();

    int16_t m_iCode = 0;
    JnContainer<JnADParameter> m_parameters;
    RyString m_strName;
    RyString m_strParameters;
    RyString m_strParameterObjects;
    RyString m_strFull;
    JnContainer<JnADBind> m_bindings;
    JnObj* m_pFunction = nullptr;
    JnADBaseBlock* m_pStatement = nullptr;
    JnLargeProperty* m_pProperty = nullptr;
};

// The signatures of an operation code in table order: each operation line of the code, then
// the other parameter lists of the first. Empty for an unknown code.
std::vector<const JnADSignature*> ADSignaturesOf(int iCode);
