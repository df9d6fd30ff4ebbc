// The RPG function generation object: one function of the model as the RPG generators see it
// (the function being generated, or an internal, external or API function it calls): its
// number in the run, its implementation and file names, its generated RPG names, its kind,
// its diagram and variables, its generation check, the field objects of the fields it uses,
// its temporary work fields, its variable records and the list of its subroutines.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class JnADBlock;
class JnADExprNode;
class JnADMemStr;
class JnGenDDSPnl;
class JnGenRPGFld;
class JnGenRPGFnc;
class JnGenRPGVw;
class JnObj;
class JnRPGGeneratorBase;
class JnRPGKeyList;
class JnRPGTmpFld;
class RyVariable;
class RyVariableStoreView;

// A function's record of one variable in use: its data structure names ("V", function
// number, a number of the function's), the occurrence structure's name of a variable of more
// than one occurrence ("T", else "??????"), and how often it was asked for.
class JnRPGGenVar {
public:
    JnRPGGenVar(JnGenRPGFnc* pFnc, RyVariable* pVar);

    // The second data structure name when iWhich is 1, else the first; into the buffer (256
    // bytes), which is returned.
    char* pszCopyName(char* pszBuf, int iWhich);
    char* pszCopyOccursName(char* pszBuf);
    // The host bytes of one occurrence of every field, times the occurrences; 0 without fields.
    int iGetByteLength();
    // One of its fields has a date, time or timestamp.
    int fHasDateTimeField();
    RyVariable* pkGetVariable() const { return m_pVar; }
    int iGetUses() const { return m_iUses; }
    void CountUse() { ++m_iUses; }

private:
    JnGenRPGFnc* m_pFnc;
    RyVariable* m_pVar;
    RyString m_strName;
    RyString m_strName2;
    RyString m_strOccursName;
    int m_iUses = 0;
};

// One generatable subroutine of a function's diagram: its block (not owned), its number in
// the function, its own name and its generated name ("SZ", function number, entry number).
struct JnRPGNamedEntry {
    JnADBlock* pBlock = nullptr;
    int iNumber = 0;
    RyString strName;
    RyString strGenName;
    // The one-character attribute fields of the panel's field elements and the work fields
    // that keep them while the subroutine runs: made at its begin, put back at its end.
    std::vector<std::pair<std::string, std::string>> savedAttributes;
};

class JnGenRPGFnc : public JnGenObj {
public:
    // The function the generator was made for, on the generator's diagram (not owned).
    JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnADMemStr* pDiagram, JnObj* pFunction);
    // A function it calls; its diagram is loaded when it is the top or an internal function.
    JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnObj* pFunction);
    JnGenRPGFnc(const JnGenRPGFnc&) = delete;
    JnGenRPGFnc& operator=(const JnGenRPGFnc&) = delete;

    // The number and names anew.
    void Init() override;
    ~JnGenRPGFnc() override;
    // 0 for an internal function generated on its own (8041); warns of a missing type (8042,
    // 8043) and of another language (8032).
    int fCheckObject() override;
    char* pszGetImplName(char* pszBuffer) override;
    char* pszGetFileName(char* pszBuffer) override;

    // ---- Kind. ----
    int fIsTopFunction() const { return m_fTopFunction; }
    int fIsExternal();
    int fIsInternal();
    int fIsApi();
    int fIsCommitParent();
    int fIsCommitChild();

    // ---- Generated names, into a buffer of 256 bytes, which is returned. ----
    // "FNEZ" and the number; "TZ", the number and the current subroutine's while the
    // function's subroutines are written.
    char* pszGetFNEZName(char* pszBuf);
    char* pszGetPZName(char* pszBuf);
    char* pszGetPName(char* pszBuf);
    char* pszGetEFNZName(char* pszBuf);

    // ---- State. ----
    int iGetNumber() const { return m_iNumber; }
    int fFailed() const { return m_fFailed; }
    int fHasPanel() const { return m_fHasPanel; }
    int fGenerated() const { return m_fGenerated; }
    void SetGenerated(int f) { m_fGenerated = f; }
    int fInSubroutines() const { return m_fInSubroutines; }
    void SetInSubroutines(int f) { m_fInSubroutines = f; }
    int fHasEventHandler() const { return m_fHasEventHandler; }
    void SetHasEventHandler(int f) { m_fHasEventHandler = f; }
    // The device file of its panel or report; null while there is none.
    JnGenDDSPnl* pkGetDevFile() const { return m_pDevFile; }
    JnADMemStr* pkGetDiagram() const { return m_pDiagram; }
    JnContainer<RyVariable>& rkGetVariables() { return m_variables; }
    // Deletes the diagram unless it is the top function's; 1.
    int FreeActionDiagram();
    JnRPGGeneratorBase* pkGetGenerator() const { return m_pGenerator; }
    int iNextField() { return m_iNextField++; }
    int iNextVarName() { return m_iNextVarName++; }
    int iNextScreenName() { return m_iNextScreenName++; }
    // The running number of subroutine entries, which the DDS regions share for their
    // numbers and "SZ" names, so that no "SZ" name repeats.
    int iNextEntry() { return m_iNextEntry++; }
    JnGenRPGVw* pkGetGenView() const { return m_pGenView; }
    int iGetViewUsers() const { return m_iViewUsers; }
    const JnContainer<JnRPGNamedEntry>& rkGetNamedEntries() const { return m_lstNamedEntries; }
    const JnContainer<JnRPGGenVar>& rkGetGenVars() const { return m_lstGenVars; }

    // ---- Field objects and records. ----
    // The field object of pObj (a field, attribute or value) used through pVar, standing for
    // pAlias (null: itself): a value's and a field's without variable live in the top
    // function, a View variable's in the function that owns the view object, the others
    // here. Made on first use.
    JnGenRPGFld* pkGetGenFld(RyVariable* pVar, JnObj* pObj, JnObj* pAlias);
    // The same in this object's own table only.
    JnGenRPGFld* pkGetLocalGenFld(RyVariable* pVar, JnObj* pObj, JnObj* pAlias);
    // The field object of pObj itself through pVar where pkGetGenFld keeps it; null, and
    // nothing made, when none was made yet.
    JnGenRPGFld* pkFindGenFld(RyVariable* pVar, JnObj* pObj);
    // The work field of an expression node's result: one of the same type and decimals is
    // shared; a character result with iLength given always gets a new one of that length.
    JnRPGTmpFld* pkGetTmpFld(JnADExprNode* pNode, int iLength);
    // A statement's expression tree is gone: its nodes' addresses may be those of the next
    // statement's nodes, which get work fields of their own (the fields themselves stay).
    void ForgetExpressionNodes() { m_tmpIndex.clear(); }
    // The work field of the kind, found or made.
    JnRPGTmpFld* pkFindFldByKind(int iKind);
    // The variable's record, made on first use; a View variable's is the view owner's.
    JnRPGGenVar* pkGetGenVar(RyVariable* pVar);
    // The subroutine entry of the name (exactly); null when none.
    JnRPGNamedEntry* pkFindNamedEntry(const char* pszName);
    // The field object of the field of the name (exactly) among the Environment variables'
    // fields; 8030 and null when there is none.
    JnGenRPGFld* pkFindEnvironmentFld(const char* pszName);
    // The function's System variable, made when the store does not know it yet.
    RyVariable* pkGetSystemVariable();
    // The key list of the view object for the variable; null without a view object.
    JnRPGKeyList* pkGetKeyList(RyVariable* pVar);
    // Around the record reads and writes of view I/O: each field of the view object's
    // variable stores its work fields, or loads them, through its implementation.
    void GenStoreWorkFields();
    void GenLoadWorkFields();
    // The field objects in the order they were made (a walk of the table by bucket is the
    // order the definitions are written in).
    JnHashTable<JnGenRPGFld>& rkGetFields() { return m_tblFields; }
    JnHashTable<JnRPGTmpFld>& rkGetTmpFields() { return m_tblTmpFields; }

    // The size checks of the variables (8147, 8148) and of their numeric fields' lengths and
    // digits (62762, 62761); run by the constructor, public for the generator's own checks.
    void CheckVariableSizes();
    // The most digits a numeric field may have in the generator's dialect: 30 RPG, 63 RPG IV.
    int iDigitLimit() const;
    // The largest size of a parameter variable and of another variable in the generator's
    // dialect.
    int iParameterLimit() const;
    int iVariableLimit() const;

private:
    // The numeric leaves of a field against the dialect's limits, reported against the function.
    void CheckDigits(RyVariable* pVar, JnGenRPGFld* pFld);
    // The shared steps of both constructors.
    void Construct(JnADMemStr* pDiagram);
    // The view object of the first View variable, the device file, the subroutines.
    void TakeViewObject();
    void TakeDeviceFile();
    void CollectSubroutines(JnADBlock* pBlock);
    // The key of the field index: the object, its type and the alias in one variable object
    // of one class, so the fields a model's variables share fall apart by their variable.
    struct FieldKey {
        int32_t lSur;
        int32_t lAlias;
        int iClass;
        const void* pType;
        const void* pVariable;
        bool operator==(const FieldKey& o) const
        {
            return lSur == o.lSur && lAlias == o.lAlias && iClass == o.iClass && pType == o.pType &&
                   pVariable == o.pVariable;
        }
    };
    struct FieldKeyHash {
        size_t operator()(const FieldKey& k) const;
    };
    // One field object of the index with what a look-up compares, in one cache line: a
    // look-up reads the slot it lands on, not a node, a list and the field object.
    struct alignas(64) FieldSlot {
        FieldKey key{};
        JnObj* pAlias = nullptr;
        RyVariable* pVariable = nullptr;
        JnGenRPGFld* pFld = nullptr; // null: a free slot
        uint32_t uSeq = 0;           // the order the objects were made in
    };
    JnGenRPGFld* pkFindIndexedFld(const FieldKey& key, RyVariable* pVar, JnObj* pAlias);
    void IndexFld(const FieldKey& key, JnGenRPGFld* pFld);
    int fLoadActionDiagram(JnADMemStr* pDiagram);
    // The function's system value of the verb equals the resource text (any case).
    int fSysValueIs(JnVerb* pVerb, int iResId);

    JnRPGGeneratorBase* m_pGenerator;
    JnADMemStr* m_pDiagram = nullptr;
    JnGenRPGVw* m_pGenView = nullptr;
    int m_fOwnsDiagram = 0;
    // Keeps a called function's variable store alive while the object lives.
    std::unique_ptr<RyVariableStoreView> m_pStoreView;
    JnGenDDSPnl* m_pDevFile = nullptr;
    uint8_t m_fHasPanel = 0;
    JnContainer<JnRPGNamedEntry> m_lstNamedEntries;
    RyString m_strImplName;
    RyString m_strFileName;
    int m_iNumber = 0;
    int m_iNextEntry = 1;
    int m_iNextField = 1;
    int m_iNextVarName = 1;
    int m_iNextScreenName = 1;
    int m_fTopFunction = 0;
    int m_fFailed = 0;
    JnContainer<RyVariable> m_variables;
    JnContainer<JnRPGGenVar> m_lstGenVars;
    // Walked by bucket for the order of the definitions; found through the indexes.
    JnHashTable<JnGenRPGFld> m_tblFields{511};
    JnHashTable<JnRPGTmpFld> m_tblTmpFields{511};
    // Open addressing with linear probing, at most half full; equal keys lie in the order
    // their objects were made.
    std::vector<FieldSlot> m_fieldSlots;
    size_t m_nIndexedFields = 0;
    std::unordered_map<const JnADExprNode*, std::vector<JnRPGTmpFld*>> m_tmpIndex;
    std::unordered_map<int, JnRPGTmpFld*> m_kindIndex;
    int m_fInSubroutines = 0;
    int m_fGenerated = 0;
    int m_fEntriesCollected = 0;
    int m_fHasEventHandler = 0;
    int m_iViewUsers = 0;
};
