// The RPG view object: one view of the model (a keyed logical file of the host) once per
// generation run, with the file names RPG code uses, the key and field symbols of its DDS
// logical file, the override and open-query commands of a view with virtual fields, how the
// program uses the file, and its key lists. A key list is the list of a variable's fields that
// supply the view's leading key fields.
#pragma once

#include "repository/genobj/jngenvw.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnDDSVwGnr;
class JnGenRPGFld;
class JnGenRPGFnc;
class JnGenRPGVw;
class JnGenSym;
class JnRPGGeneratorBase;
class RyVariable;

// The implementation name as allocated, else the surrogate name in base 36, upper-cased.
std::string pszGetUpperImplName(JnGenObj* pObj);

class JnRPGKeyList {
public:
    JnRPGKeyList(JnGenRPGFnc* pFnc, JnGenRPGVw* pView, RyVariable* pVariable);
    JnRPGKeyList(const JnRPGKeyList&) = delete;
    JnRPGKeyList& operator=(const JnRPGKeyList&) = delete;
    virtual ~JnRPGKeyList() = default;

    char* pszGetName(char* pszBuf);
    JnGenRPGFnc* pkGetFnc() const { return m_pFnc; }
    RyVariable* pkGetVariable() const { return m_pVariable; }
    const std::vector<JnGenRPGFld*>& rkGetKeyFields() const { return m_lstKeyFields; }
    int fHasKeys() const { return m_fHasKeys; }
    int iGetUses() const { return m_iUses; }
    void CountUse() { ++m_iUses; }
    int fGenerated() const { return m_fGenerated; }
    void SetGenerated(int f) { m_fGenerated = f; }

private:
    // The field object, one of its included fields or array elements, that stands for the
    // key symbol's field; null when none.
    JnGenRPGFld* pkFindKey(JnGenRPGFld* pFld, JnGenSym* pKey);

    JnRPGGeneratorBase* m_pGenerator;
    JnGenRPGFnc* m_pFnc;
    JnGenRPGVw* m_pGenView;
    RyVariable* m_pVariable;
    RyString m_strName;
    int m_iNumber = 0;
    std::vector<JnGenRPGFld*> m_lstKeyFields;
    int m_iUses = 0;
    int m_fGenerated = 0;
    int m_fHasKeys = 0;
};

class JnGenRPGVw : public JnGenVw {
public:
    // The view of the function's View variable; its names are checked (8045, 8037).
    JnGenRPGVw(JnGenRPGFnc* pFnc, RyVariable* pVariable, JnObj* pView);
    JnGenRPGVw(const JnGenRPGVw&) = delete;
    JnGenRPGVw& operator=(const JnGenRPGVw&) = delete;
    ~JnGenRPGVw() override;

    // Always 1: a name too long is replaced (8045), a name no host name holds reported (8037).
    int fCheckObject() override;

    // 'I' or 'O' after another use becomes 'U'; any other, or a first use, is kept as given.
    void SetAccessMode(int ch);
    int chGetAccessMode() const { return m_chAccessMode; }
    // Key or join virtuals, derived fields or aggregates.
    int fHasVirtuals();
    // The record format the file is based on; "" without field symbols.
    std::string pszGetBasedOnName();
    // "R" and the view number.
    char* pszGetRName(char* pszBuf);
    // The file name RPG code uses: over 8 characters (10 in RPG IV) "ZFO" and the view number
    // (cut to 10 in RPG IV); "" when the name needs no change and fAlways is 0.
    std::string pszGetRPGFileName(int fAlways);
    // The key list for the function and variable, made on first request.
    JnRPGKeyList* pkGetKeyList(JnGenRPGFnc* pFnc, RyVariable* pVariable);
    // Whether the implementation name is one a host command may carry: letters, digits and
    // "$", "#", "@", "_", ".". A view without one gets no override.
    int fHasHostName();

    JnRPGGeneratorBase* pkGetGenerator() const { return m_pGenerator; }
    JnGenRPGFnc* pkGetFnc() const { return m_pFnc; }
    RyVariable* pkGetVariable() const { return m_pVariable; }
    int iGetNumber() const { return m_iNumber; }
    int iGetUsers() const { return m_iUsers; }
    void CountUser() { ++m_iUsers; }
    int fHasFile() const { return m_fHasFile; }
    int fCommit() const { return m_fCommit; }
    void SetCommit(int f) { m_fCommit = f; }
    int fRecordsAdded() const { return m_fRecordsAdded; }
    void SetRecordsAdded(int f) { m_fRecordsAdded = f; }
    int fOpenedByProgram() const { return m_fOpenedByProgram; }
    void SetOpenedByProgram(int f) { m_fOpenedByProgram = f; }
    int fDefined() const { return m_fDefined; }
    void SetDefined(int f) { m_fDefined = f; }
    int fChanged() const { return m_fChanged; }
    void SetChanged(int f) { m_fChanged = f; }
    const RyString& rkGetOpenQueryCmd() const { return m_strOpenQueryCmd; }
    const RyString& rkGetOverrideCmd() const { return m_strOverrideCmd; }
    const std::vector<JnGenSym*>& rkGetKeySymbols() const { return m_lstKeySymbols; }
    const std::vector<JnGenSym*>& rkGetFieldSymbols() const { return m_lstFieldSymbols; }
    int iNextKeyList() { return m_iNextKeyList++; }

private:
    JnRPGGeneratorBase* m_pGenerator;
    JnGenRPGFnc* m_pFnc;
    RyVariable* m_pVariable;
    int m_iNumber = 0;
    std::unique_ptr<JnDDSVwGnr> m_pDDSVwGnr;
    std::vector<JnGenSym*> m_lstKeySymbols;
    std::vector<JnGenSym*> m_lstFieldSymbols;
    JnContainer<JnRPGKeyList> m_lstKeyLists;
    int m_chAccessMode = 'N';
    int m_fRecordsAdded = 0;
    int m_fCommit = 0;
    int m_fOpenedByProgram = 0;
    RyString m_strOpenQueryCmd;
    RyString m_strOverrideCmd;
    int m_iNextKeyList = 1;
    int m_fDefined = 0;
    int m_fHasFile = 0;
    int m_iUsers = 0;
    int m_fChanged = 0;
};
