// A writer of action diagrams in the old stored layout, as the old program left them in a
// function's diagram property: the header, the block section of a full or inheriting
// diagram, the generation data and statement data of each block, and the legacy variable
// section. The records are described in docs/stored-diagram.md, "The old layout".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class JnObj;

class ADOldLayoutWriter {
public:
    // A token of a Set, While, If or comment line (98 bytes).
    struct Operand {
        int iType = 201;
        JnObj* pOwner = nullptr;
        int32_t iClass = 0;
        JnObj* pObject = nullptr;
    };
    // An instruction's operand (130 bytes, its text and extra data).
    struct InstructionOperand {
        JnObj* pOwner = nullptr;
        int32_t iClass = 0;
        JnObj* pObject = nullptr;
        int fWholeName = 0;
        int iType = 0;
        std::string strText;
    };
    // A parameter mapping of a call or an instruction (214 bytes).
    struct Mapping {
        JnObj* pToOwner = nullptr;
        int32_t iToClass = 0;
        JnObj* pToObject = nullptr;
        JnObj* pFromOwner = nullptr;
        int32_t iFromClass = 0;
        JnObj* pFromObject = nullptr;
    };
    // A group of the legacy variable section: the variable's owner, class, type object and
    // item name.
    struct Variable {
        JnObj* pOwner = nullptr;
        int32_t iClass = 0;
        JnObj* pTypeObject = nullptr;
        std::string strName;
    };
    // A call of the old override section: the called function, the object whose parameters
    // it overrode, and its mappings.
    struct Override {
        JnObj* pCalled = nullptr;
        JnObj* pOverridden = nullptr;
        std::vector<Mapping> mappings;
    };

    explicit ADOldLayoutWriter(int iKind = 1);

    // An inheriting diagram's number of trees, before its first tree.
    ADOldLayoutWriter& Trees(int32_t nTrees);
    // A block record and its generation data (nGen records counted, one written).
    ADOldLayoutWriter& Block(int iLevel, int iId, const std::string& strNarrative = "", int fRem = 0, int32_t nGen = 1);
    ADOldLayoutWriter& Operands(const std::vector<Operand>& operands);
    ADOldLayoutWriter& Comment(const std::vector<std::string>& lines);
    ADOldLayoutWriter& Call(JnObj* pCalled, const std::vector<Mapping>& mappings);
    // An instruction; one of the statement tables' operations also has its mappings.
    ADOldLayoutWriter& Instruction(int iOperation, const std::vector<InstructionOperand>& operands,
                                   const std::vector<Mapping>* pMappings = nullptr);
    // The LS name of a Sub, and of an edit point with its 30-byte record.
    ADOldLayoutWriter& Sub(const std::string& strName);
    ADOldLayoutWriter& EditPoint(const std::string& strName);
    // The record that ends a tree.
    ADOldLayoutWriter& End();
    ADOldLayoutWriter& Variables(const std::vector<Variable>& variables);
    // The old override section: no 26-byte records, then the calls.
    ADOldLayoutWriter& Overrides(const std::vector<Override>& overrides);
    // Raw bytes in the block section.
    ADOldLayoutWriter& Raw(const std::string& strBytes);

    // The property's bytes: header, block section, legacy variable section, old override
    // section.
    std::string Bytes() const;

private:
    static std::string Ref(JnObj* pObj);
    std::string m_strBlocks;
    std::string m_strVariables;
    std::string m_strOverrides;
    int m_iKind;
};
