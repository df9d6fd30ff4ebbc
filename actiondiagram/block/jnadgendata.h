// The generation records of statement blocks: one record per model level at which a block
// was changed, holding everything versioned about the statement (deleted and commented-out
// state, change times, narrative, and the statement's own data), and the owning list of a
// block's records. Their stored forms are described in docs/stored-diagram.md.
#pragma once

#include "actiondiagram/oper/jnadoper.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnlinkedlist.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnObj;
class JnFileDesc;
class JnLargeProperty;
class JnADBlock;
class JnADToken;
class JnADBind;

// The 12-byte stored header of a generation record.
constexpr int kADGenHeaderLen = 12;

class JnADLevelData : public JnLinkedList<JnADLevelData>, public JnClassCount {
public:
    explicit JnADLevelData(JnObj* pFunction) : m_pFunction(pFunction) {}
    JnADLevelData(const JnADLevelData&) = delete;
    JnADLevelData& operator=(const JnADLevelData&) = delete;

    virtual ~JnADLevelData();
    // Writes the record's stored form; 1 when every field was written.
    virtual int Store(JnFileDesc* pFile) = 0;
    virtual int fIsNotDeleted() = 0;

    LONG& rsurLevel() { return m_surLevel; }
    JnObj* pobjGetFunction() const { return m_pFunction; }
    // The level exists and is visible: the record may be changed.
    int fIsLevelVisible() const;

    // A level's sequence number, -1 for an unknown level; the visible sequence number is
    // also -1 for a hidden level.
    static int iSeqNo(LONG surLevel);
    static int iVisibleSeqNo(LONG surLevel);

private:
    LONG m_surLevel = -1;
    JnObj* m_pFunction;
};

// The record of blocks without data of their own: sequence, case, otherwise, function
// block, edit, pre and post point, subroutine and panel handler.
class JnADGenBlockData : public JnADLevelData {
public:
    // A fresh record: at the current level of the function, not deleted, changed now.
    explicit JnADGenBlockData(JnObj* pFunction);
    // A copy at the current level, with the source's flags, times and narrative.
    JnADGenBlockData(JnObj* pFunction, const JnADGenBlockData& source);
    ~JnADGenBlockData() override;

    int Store(JnFileDesc* pFile) override;
    int fIsNotDeleted() override { return !m_fDeleted; }
    // Reads what the class adds after the header and narrative; the block the record
    // belongs to owns what is read. 0 when the data is cut short or refused.
    virtual int fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp);

    // The stored header and narrative; the level surrogate is mapped through the alias
    // table of the diagram's property, and becomes -1 when it cannot be.
    void SetFromRecord(const uint8_t* pbHeader, const char* pszNarrative, JnLargeProperty* pProp);

    int32_t& rfDeleted() { return m_fDeleted; }
    int32_t& rfRem() { return m_fRem; }
    int32_t& rtChange() { return m_tChange; }
    int32_t& rtPrevChange() { return m_tPrevChange; }
    RyString& rstrNarrative() { return m_strNarrative; }

    // The current level id of the function: the level the local model keeps for the
    // function's group model; without a function the model's current level; -1 without a
    // local model.
    static LONG surCurrentLevel(JnObj* pFunction);

protected:
    int fStoreBase(JnFileDesc* pFile);

private:
    int32_t m_fDeleted = 0;
    int32_t m_fRem = 0;
    int32_t m_tChange = 0;
    int32_t m_tPrevChange = 0;
    RyString m_strNarrative;
};

// Assignment, condition and while: the expression tokens.
class JnADGenAssignmentData : public JnADGenBlockData {
public:
    explicit JnADGenAssignmentData(JnObj* pFunction) : JnADGenBlockData(pFunction) {}
    JnADGenAssignmentData(JnObj* pFunction, const JnADGenAssignmentData& source);
    ~JnADGenAssignmentData() override;

    int Store(JnFileDesc* pFile) override;
    int fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp) override;

    JnContainer<JnADToken>& rkGetTokens() { return m_tokens; }

private:
    JnContainer<JnADToken> m_tokens;
};

// Comment: the comment text.
class JnADGenCommentData : public JnADGenBlockData {
public:
    explicit JnADGenCommentData(JnObj* pFunction) : JnADGenBlockData(pFunction) {}
    JnADGenCommentData(JnObj* pFunction, const JnADGenCommentData& source);
    ~JnADGenCommentData() override;

    int Store(JnFileDesc* pFile) override;
    int fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp) override;

    RyString& rstrComment() { return m_strComment; }

private:
    RyString m_strComment;
};

// Call: the called functions, the bindings and the qualifier token.
class JnADGenFunctionCallData : public JnADGenBlockData {
public:
    explicit JnADGenFunctionCallData(JnObj* pFunction) : JnADGenBlockData(pFunction) {}
    JnADGenFunctionCallData(JnObj* pFunction, const JnADGenFunctionCallData& source);
    ~JnADGenFunctionCallData() override;

    int Store(JnFileDesc* pFile) override;
    int fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp) override;

    RyString& rstrUnresolved() { return m_strUnresolved; }
    JnObj*& rpobjBaseCalled() { return m_pBaseCalled; }
    JnObj*& rpobjCalled() { return m_pCalled; }
    JnContainer<JnADBind>& rkGetBindings() { return m_bindings; }
    // Owned; null when none.
    JnADToken* pGetQualifierToken() const { return m_pQualifier; }
    void SetQualifierToken(JnADToken* pToken);

private:
    RyString m_strUnresolved;
    JnObj* m_pBaseCalled = nullptr;
    JnObj* m_pCalled = nullptr;
    JnContainer<JnADBind> m_bindings;
    JnADToken* m_pQualifier = nullptr;
};

// Instruction: the operation.
class JnADGenInstructionData : public JnADGenBlockData {
public:
    explicit JnADGenInstructionData(JnObj* pFunction) : JnADGenBlockData(pFunction) {}
    JnADGenInstructionData(JnObj* pFunction, const JnADGenInstructionData& source);
    ~JnADGenInstructionData() override;

    int Store(JnFileDesc* pFile) override;
    int fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp) override;

    JnADOperation& rkGetOperation() { return m_operation; }

private:
    JnADOperation m_operation;
};

// The owning list of a block's records: newest first for records made in memory.
class JnADLevelDataList {
public:
    explicit JnADLevelDataList(JnObj* pFunction) : m_pFunction(pFunction) {}
    JnADLevelDataList(const JnADLevelDataList&) = delete;
    JnADLevelDataList& operator=(const JnADLevelDataList&) = delete;
    ~JnADLevelDataList() { m_records.DeleteAll(); }

    JnADLevelData* pkFirst() const { return m_records.pkFirst(); }
    int iCount() const { return m_records.iCount(); }
    void AddToHead(JnADLevelData* p) { m_records.AddToHead(p); }
    void AddToTail(JnADLevelData* p) { m_records.AddToTail(p); }
    JnADLevelData* Remove(JnADLevelData* p) { return m_records.Remove(p); }
    JnADLevelData* InsertBefore(JnADLevelData* pAt, JnADLevelData* p) { return m_records.InsertBefore(pAt, p); }
    void DeleteAll() { m_records.DeleteAll(); }
    JnObj*& rpobjFunction() { return m_pFunction; }

    // The record that applies at the function's current level: the nearest visible level at
    // or below it, the older record on a tie; null when there is none or the current level
    // is hidden.
    JnADLevelData* pkSelectCurrent() const;
    // The level of the record with the lowest applicable level; -1 when none.
    LONG lGetLowestLevel() const;

private:
    // The record at the smallest (fNearest) or largest distance below the current level.
    JnADLevelData* pkChoose(int fNearest) const;

    JnLinkedListHead<JnADLevelData> m_records;
    JnObj* m_pFunction;
};
