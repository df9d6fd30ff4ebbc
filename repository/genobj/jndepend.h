// Dependency analysis: the kinds and search modes that every object class shares, the frame
// that dispatches a question over a class's kinds, the output step that appends dependants
// flagged with their kind, and the searches that several classes share.
#pragma once

#include "repository/query/rysimplecontainer.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <functional>
#include <initializer_list>
#include <vector>

class JnObj;
class JnObjType;
class JnVerb;
class RyCancelDialogCtrl;

// Kinds common to every class, and the search modes.
enum : DWORD {
    kJnDepDirectHeirs = 0x1000,
    kJnDepAllKinds = 0x2000,
    kJnDepLeaf = 0x4000,
    kJnDepFirstOnly = 0x1,
    kJnDepOnePerKind = 0x2,
    kJnDepComplete = 0x4,
};

// One kind of a class: its bit, the resource id of its name and the kinds to ask next of
// the dependants found under it.
struct JnDepKind {
    DWORD dwBit;
    int iDescId;
    DWORD dwNext;
};

// A class's kinds in the order its names and next-level values are tested (the first bit set
// wins), and the orders in which a question over several kinds is dispatched. The all-kinds
// summing order is the mask's bits from the highest to the lowest.
struct JnDepClass {
    std::vector<JnDepKind> kinds;
    std::vector<DWORD> firstFound;
    std::vector<DWORD> severalSum;
    DWORD dwDefaultNext = kJnDepLeaf;

    DWORD dwMask() const;
    char* pszDescription(DWORD dwKinds) const;
    DWORD dwNextLevel(DWORD dwKinds) const;
};

// The dependants found under one kind: appended to the caller's container with the kind as
// element flag and counted, the first alone in first-only and one-per-kind modes. A cancel,
// once noticed, makes the search give 0; what was appended stays.
class JnDepOutput {
public:
    JnDepOutput(JnContainer<JnObj>* pResult, DWORD dwKind, DWORD dwMode, RyCancelDialogCtrl* pCancel)
        : m_pResult(pResult), m_dwKind(dwKind), m_dwMode(dwMode), m_pCancel(pCancel)
    {
    }

    JnContainer<JnObj>* pkGetResult() const { return m_pResult; }
    RyCancelDialogCtrl* pkGetCancel() const { return m_pCancel; }
    DWORD dwGetMode() const { return m_dwMode; }
    bool fComplete() const { return (m_dwMode & kJnDepComplete) != 0; }
    bool fOneOnly() const { return (m_dwMode & (kJnDepFirstOnly | kJnDepOnePerKind)) != 0; }
    // Whether no more dependants are wanted.
    bool fFull() const { return fOneOnly() && m_n > 0; }
    // Asks the cancel control; stays true once it said yes.
    bool fCancelled();

    // Appends and counts one dependant; false once no more are wanted.
    bool fAdd(JnObj* pObj);
    // Counts a dependant without appending it.
    void Count() { ++m_n; }
    // The output step over a list in its order; the result.
    int iOutput(const RySimpleContainer<JnObj>& list);
    // The count, 0 after a cancel.
    int iResult() const { return m_fCancelled ? 0 : m_n; }

    // Adds the sources of the verb for the object to the list; false on a cancel.
    bool fSources(JnObj* pObj, JnVerb* pVerb, RySimpleContainer<JnObj>& list);
    // The sources of each verb in turn; outside complete mode stops after the first verb that
    // leaves the list not empty. False on a cancel.
    bool fSourcesInTurn(JnObj* pObj, std::initializer_list<JnVerb*> verbs, RySimpleContainer<JnObj>& list);

private:
    JnContainer<JnObj>* m_pResult;
    DWORD m_dwKind;
    DWORD m_dwMode;
    RyCancelDialogCtrl* m_pCancel;
    int m_n = 0;
    bool m_fCancelled = false;
};

namespace JnDependency {
// The frame of every class's GetDependencies: cancel, the leaf value, the mode and mask tests,
// the dispatch of the all-kinds bit and of several kinds through the object's own
// GetDependencies, and for one kind its search, search(kind, output) giving the result.
// The dispatch: false when the question is for one kind of the class, else true with the
// answer.
bool fDispatch(JnObj* pSelf, const JnDepClass& cls, JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwMode,
               RyCancelDialogCtrl* pCancel, int& rResult);

template <class Search>
int iGetDependencies(JnObj* pSelf, const JnDepClass& cls, JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwMode,
                     RyCancelDialogCtrl* pCancel, Search search)
{
    int iResult = 0;
    if (fDispatch(pSelf, cls, pResult, dwKinds, dwMode, pCancel, iResult)) return iResult;
    DWORD dwKind = dwKinds & cls.dwMask();
    JnDepOutput out(pResult, dwKind, dwMode, pCancel);
    return search(dwKind, out);
}

// The direct heirs kind: every heir in complete mode, else the first alone.
int iDirectHeirs(JnObj* pObj, JnDepOutput& out);
// The sources of one verb; of a second verb too in complete mode or when the first gave none.
int iSources(JnObj* pObj, JnVerb* pVerb, JnDepOutput& out, JnVerb* pSecondVerb = nullptr);
// A function's type: 1 "External", 2 "Internal", 0 neither.
enum : int { kFunctionNoType = 0, kFunctionExternal = 1, kFunctionInternal = 2 };
int iFunctionType(JnObj* pFunction);
// The callers among the sources of the verbs, in one list, that are functions of the type.
int iCallingFunctions(JnObj* pObj, std::initializer_list<JnVerb*> verbs, int iType, JnDepOutput& out);
// The object's scope, when it is of the type and, for a function type other than none, a
// function of that type (an untyped function counting as internal when asked).
int iScope(JnObj* pObj, JnObjType* pType, int iFunctionType, bool fUntypedIsInternal, JnDepOutput& out);
// The stored objects of the type in the object's scoped chain, those whose scope is the
// object alone when asked.
int iScoped(JnObj* pObj, JnObjType* pType, bool fOwnScopeOnly, JnDepOutput& out);
// The function verb sequence: a quick try over the stored triples of the quick verbs outside
// complete mode, else the sources of the verbs in turn; with fScopedFunctions, the functions
// in the object's scoped chain when none was found or in complete mode.
int iVerbSequence(JnObj* pObj, std::initializer_list<JnVerb*> quick, std::initializer_list<JnVerb*> sequence,
                  bool fScopedFunctions, JnDepOutput& out);
// The sources, over every verb of the metamodel that passes the test, counted all; appended
// each time, or only when the caller's container does not hold it yet.
int iMetamodelVerbs(JnObj* pObj, bool fAppendOnce, JnDepOutput& out, const std::function<bool(JnVerb*)>& test);
// The sources of the visible triples of the object's chain of incoming triples whose verb
// passes the test, one per triple, in chain order, as they stand.
int iIncomingTriples(JnObj* pObj, JnDepOutput& out, const std::function<bool(JnVerb*)>& test);
// The stored objects of the type whose qualifier is this one, in the type's table order.
int iNamedByQualifier(JnObj* pQualifier, JnObjType* pType, JnDepOutput& out);
} // namespace JnDependency
