// The statements the generation benchmarks put into each function's diagram.
#include "program/bench/benchdiagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadstream.h"
#include "repository/object/jntypedobj.h"

#include <string>

// Builds diagram blocks in memory and fills them with tokens read from statement text. Each block
// goes through pkAddBenchBlock, which numbers and attaches it, so the lambdas of
// fAddBenchStatements tokenize blocks that already stand in the tree. One variable index and one
// result flag are shared by all the texts of a call.
JnADBlock* pkAddBenchBlock(JnObj* pFunction, int eKind, JnADBlock* pParent)
{
    JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
    p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
    pParent->AddChild(p);
    return p;
}

int fAddBenchStatements(JnObj* pFunction, JnADBlock* pRoot, int nStatements, int nVariables)
{
    auto add = [pFunction](int eKind, JnADBlock* pParent) { return pkAddBenchBlock(pFunction, eKind, pParent); };
    // Once cleared it stays cleared: a text that does not read lets the building go on, and the
    // caller learns of it at the end.
    int fRead = 1;
    // The function's variables are the same for all its statements: one variable index serves.
    JnADVariableLists lists;
    auto tokenize = [&](JnADBlock* p, const std::string& strText) {
        JnADStream stream;
        stream.Tokenize(strText.c_str(), pFunction, p, &lists);
        if (!stream.fIsOk() || !stream.iCopyTokens(p->pkGetTokens())) fRead = 0;
    };
    auto field = [nVariables](int v) {
        // Wraps the index, so nVariables must not be 0: with 10 variables, v = 12 gives "Bench
        // Variable 2<Bench Field 2>".
        const std::string str = std::to_string(v % nVariables);
        return "Bench Variable " + str + "<Bench Field " + str + ">";
    };
    // A When compares a field with itself; a loop tests a combination of comparisons.
    auto condition = [&](int eKind, JnADBlock* pParent, int v) {
        JnADBlock* p = add(eKind, pParent);
        const std::string strField = field(v);
        if (eKind == BLK_WHILE)
            tokenize(p, strField + " == " + strField + " AND (" + strField + " != " + strField + " OR NOT (" +
                            strField + " == " + strField + "))");
        else
            tokenize(p, strField + " == " + strField);
        return p;
    };
    // A Set of a field, under the given statement.
    auto assignment = [&](JnADBlock* pParent, int v) {
        tokenize(add(BLK_ASSIGNMENT, pParent), field(v) + " = " + field(v));
    };
    int n = 0;
    // A round adds exactly 8 blocks: sequence, case, condition, comment, otherwise, comment, loop
    // and assignment. For 20 statements two rounds make 16, and the loop below adds 4 comments.
    for (int v = 0; n + 8 <= nStatements; n += 8, ++v) {
        JnADBlock* pSequence = add(BLK_SEQUENCE, pRoot);
        JnADBlock* pCase = add(BLK_CASE, pSequence);
        static_cast<JnADComment*>(add(BLK_COMMENT, condition(BLK_CONDITION, pCase, v)))->fSetComment("a branch");
        static_cast<JnADComment*>(add(BLK_COMMENT, add(BLK_OTHERWISE, pCase)))->fSetComment("the others");
        assignment(condition(BLK_WHILE, pSequence, v + 1), v + 2);
    }
    for (; n < nStatements; ++n) static_cast<JnADComment*>(add(BLK_COMMENT, pRoot))->fSetComment("the end");
    return fRead;
}
