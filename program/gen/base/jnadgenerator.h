// The base of every generator that translates a function's action diagram: the diagram and
// variables loaded once, the lists of what the generated code uses, written back into the
// model as usage triples at the end of a generation, and the meta-code context.
#pragma once

#include "program/gen/base/jnadmetactx.h"
#include "program/gen/base/jnadusage.h"
#include "program/gen/base/jngnr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JnADBlock;
class JnADMemStr;
class JnADParameter;
class JnGenPnl;
class JnGenPnlElem;
class JnPnlElem;
class RyVariable;
class RyVariableStore;
class RyVariableStoreView;

// The iParm-th parameter token (from 1) of an instruction statement's operation; null past
// the end, and for a null statement or a count below 1 (reported). The one body of every
// language generator.
JnADParameter* pkGetInstructionToken(int iParm, JnADBlock* pStatement);

// The text a Text Of instruction takes from an object: its narrative when asked for, else a
// label's, a value's, or a message's or source code object's own text; empty when it has none.
std::string sGetTextOfObject(JnObj* pObj, int fNarrative);

// Whether the second parameter token of a view access statement is the for-update option.
// The one body of the C++, C# and Java view writers.
int fIsForUpdate(JnADBlock* pStatement);

// The lines of a text split at carriage returns and line feeds, empty ones dropped.
std::vector<std::string> SplitTextLines(const std::string& str);

// Whether the statement is a Break that no While holds within its own subroutine, handler or
// function block: such a Break leaves nothing, and no generator writes it.
int fIsBreakOutsideLoop(JnADBlock* pStatement);
// The error of a Break outside any loop (59980), naming the function, logged against the
// statement; the generators report it where they would have written the Break.
void ReportBreakOutsideLoop(JnObj* pFunction, JnADBlock* pStatement);

// The first statement no generator may write code from, in the order of the diagram: the
// placeholder of a statement the import could not read, a live statement whose check failed,
// or a Break outside any loop. Deleted and remarked-out statements, and what they hold, are
// passed over, and so is the check of a meta statement and of what it holds (the meta walk
// writes them per object found). Null when there is none.
JnADBlock* pkFirstRefusedStatement(JnADBlock* pRoot);

// The function's diagram, loaded as its generators load it, holds no refused statement. 0
// when it does, with the error naming the function and the first such statement's text
// (E-BLD-1950; 59980 for a Break): no generator is then run for the function, so none writes a line of it.
int fDiagramGeneratable(JnObj* pFunction);

class JnADGenerator : public JnGnr, public JnADMetaHost {
public:
    static constexpr int kTableBuckets = 127;

    // Loads the function's diagram and variables; with fInterfaceOnly the generator writes
    // only interface classes.
    JnADGenerator(JnObj* pFunction, int fInterfaceOnly);
    JnADGenerator(const JnADGenerator&) = delete;
    JnADGenerator& operator=(const JnADGenerator&) = delete;
    ~JnADGenerator() override;

    // The six usage-triple updates, in their slot order. The base writes the called
    // functions, the used messages and the used source code objects; the language and panel
    // generators fill the others.
    virtual void UpdateMetaCallTriples() {}
    virtual void UpdateLabelTriples() {}
    virtual void UpdateCallTriples();
    virtual void UpdateMessageTriples();
    virtual void UpdateSourceTriples();
    virtual void UpdateTopicTriples() {}

    // Nothing when "Options"/"Generate Usage Triples" is "0"; else the six updates, meta
    // calls first, then calls, messages, sources, labels and topics.
    void UpdateUsageTriples();

    // "%s/%s" with the variable's and the field's names ("<All>" without a field), for
    // generated comments; into the text, which is returned.
    const char* pszFormatVarField(RyString& str, RyVariable* pVar, JnObj* pField);
    // Whether both are given and the variable's field list holds the field.
    int fVarHasField(JnObj* pField, RyVariable* pVar);
    // The generation view of a panel element (the root view for null), and the first tool
    // bar button whose menu item is the given one. Both come from the generation panel, which
    // the panel generators make; without one the answer is null.
    JnGenPnlElem* pkGetGenPnlElem(JnPnlElem* pElem);
    JnGenPnlElem* pkFindElemReferring(JnGenPnlElem* pElem);
    // The generation panel, owned by the generator; null for a function without panel.
    JnGenPnl* pkGetGenPnl() const { return m_pGenPnl.get(); }

    // What the meta-code context asks of its generator.
    JnObj* pobjGetMetaFunction() override;
    RyVariableStore* pkGetMetaVariableStore() override { return m_pVarStore; }
    JnADMemStr* pkGetMetaDiagram() override { return m_pCurrentDiagram; }

    // A meta statement (fIsMetaBlock): loops, cases, conditions and value changes are carried
    // out through the context, their statements written through GenMetaBody; every other
    // operation through the family's hook of its write (MetaOperations()). 0 when the family
    // has no writer for it: the W-BLD-1529 warning is all that is written.
    int fGenMetaStatement(int iCol, JnADBlock* pStatement);

    JnADMemStr* pkGetDiagram() const { return m_pDiagram.get(); }
    JnADMemStr* pkGetCurrentDiagram() const { return m_pCurrentDiagram; }
    // The language generators switch it while they generate a subroutine or a called diagram.
    void SetCurrentDiagram(JnADMemStr* pDiagram) { m_pCurrentDiagram = pDiagram; }
    JnADMetaContext& rkGetMetaContext() { return m_metaContext; }
    RyVariableStore* pkGetVariableStore() const { return m_pVarStore; }
    JnContainer<RyVariable>& rkGetValidVariables() { return m_validVariables; }
    JnHashTable<JnObj>& rkGetCalledTable() { return m_calledTable; }
    JnContainer<JnObj>& rkGetMessageObjects() { return m_messageObjects; }
    JnHashTable<JnObj>& rkGetMessageTable() { return m_messageTable; }
    RyString& rkWorkText(int i) { return m_astrWork[i]; }

    // The usage lists the language generators fill.
    JnUsageList& rkMetaCalledFunctions() { return m_metaCalled; }
    JnUsageList& rkCalledFunctions() { return m_called; }
    JnUsageList& rkUsedMessages() { return m_messages; }
    JnUsageList& rkUsedSources() { return m_sources; }
    JnUsageList& rkUsedLabels() { return m_labels; }
    JnUsageList& rkUsedTopics() { return m_topics; }

    int iGetParameterInterface() const { return m_iParameterInterface; }
    int fGenUsageTriples() const { return m_fUsageTriples; }
    int fCSharpInterfaces() const { return m_fCSharpInterfaces; }
    int fJavaInterfaces() const { return m_fJavaInterfaces; }
    int fInterfaceOnly() const { return m_fInterfaceOnly; }

protected:
    // The writes of the meta statements, each family's own; iCol is the column a family that
    // writes by columns writes at. A hook a family does not override has no writer there: it
    // warns W-BLD-1529 and writes no code.

    // The statements inside the statement (or a branch or Else the context chose).
    virtual void GenMetaBody(int iCol, JnADBlock* pStatement);
    // What a family writes before a loop begins; nothing by default.
    virtual void GenMetaLoopHead(int, JnADBlock*) {}
    // 1101, 2512, 2535 to 2542: the loop's field tested, with its Else.
    virtual void GenMetaFieldTest(int iCol, JnADBlock* pStatement);
    // 1113: the call the context builds.
    virtual void GenMetaCall(int iCol, JnADBlock* pStatement);
    // 1115, 1116: the loop's field set to the value, or emptied.
    virtual void GenMetaSetValue(int iCol, JnADBlock* pStatement);
    virtual void GenMetaSetEmpty(int iCol, JnADBlock* pStatement);
    // 1119: the statement's or its +Else's statements, by whether the field shows in the state.
    virtual void GenMetaStateTest(int iCol, JnADBlock* pStatement);
    // 2516, 2517, 2518, 2545: the panel field's focus and state, and the tests of them.
    virtual void GenMetaSetFocus(int iCol, JnADBlock* pStatement);
    virtual void GenMetaSetState(int iCol, JnADBlock* pStatement);
    virtual void GenMetaIfFocus(int iCol, JnADBlock* pStatement);
    virtual void GenMetaIfInputCapable(int iCol, JnADBlock* pStatement);
    // 2556, 2559: a field set to the value's name or text.
    virtual void GenMetaSetName(int iCol, JnADBlock* pStatement);
    virtual void GenMetaSetText(int iCol, JnADBlock* pStatement);
    // 2577, 2578: a field cast to or from the loop's.
    virtual void GenMetaCast(int iCol, JnADBlock* pStatement);
    // 2583: the loop variable's occurrence set from a field.
    virtual void GenMetaSetOccurrence(int iCol, JnADBlock* pStatement);
    // 2584: the loop's field compared with a value, with its Else.
    virtual void GenMetaIfValue(int iCol, JnADBlock* pStatement);
    // 2590, 2591: a field set to the loop item's symbolic or external name.
    virtual void GenMetaNameOf(int iCol, JnADBlock* pStatement);

    // The subject of the usage triples: the current diagram's function.
    JnObj* pobjUsageFunction();
    void UpdateTriplesOf(JnVerb* pVerb, JnUsageList& used);

private:
    // What a hook the family does not override does.
    void MetaWithoutWriter(JnADBlock* pStatement);
    int m_fMetaWithoutWriter = 0;

    // Keeps the function's variable store alive for the generator's life; gone last.
    std::unique_ptr<RyVariableStoreView> m_pStoreView;

protected:
    std::unique_ptr<JnADMemStr> m_pDiagram;
    JnADMemStr* m_pCurrentDiagram = nullptr;
    JnADMetaContext m_metaContext{this};
    RyVariableStore* m_pVarStore = nullptr;
    JnHashTable<JnObj> m_calledTable{kTableBuckets};
    JnContainer<RyVariable> m_validVariables;
    int m_iParameterInterface = 1;
    JnUsageList m_metaCalled;
    JnUsageList m_called;
    JnUsageList m_messages;
    JnUsageList m_sources;
    JnUsageList m_labels;
    JnUsageList m_topics;
    uint8_t m_fUsageTriples = 0;
    JnContainer<JnObj> m_messageObjects;
    JnHashTable<JnObj> m_messageTable{kTableBuckets};
    RyString m_astrWork[3];
    uint8_t m_fCSharpInterfaces = 0;
    uint8_t m_fJavaInterfaces = 0;
    uint8_t m_fInterfaceOnly = 0;
    std::unique_ptr<JnGenPnl> m_pGenPnl;
};
