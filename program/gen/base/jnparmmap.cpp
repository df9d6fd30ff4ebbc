// The parameter mapping manager: the entries of a call's bindings, their two orders, and the
// passes that write the copies through the language's hooks.
#include "program/gen/base/jnparmmap.h"

#include "program/gen/base/jngnr.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/object/jnobj.h"
#include "resources/ids/parmmap.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Turns a call's bindings into generated copies: into the called side's parameters before the
// call, and back into the arguments after it. The constructor classifies the bindings into entries
// and gathers the variables with several occurrences. GenMapIn then sorts by parameter and
// GenMapOut by argument, so that neighbouring entries can share one loop and one index assignment.
// Both decide only the order and nesting, and leave the text to hooks such as BeginLoop, SetIndex
// and MapOut, some of which the brace-language manager implements here. GenMapIn must run first,
// because GenMapOut erases entries and restores the occurrences that GenMapIn saved.
const char* const kSource = "Src\\Gen\\Genobj\\Prm_mgr";

// A variable without a model object yields 0, so such variables compare as equal to each other in
// both sort orders.
int32_t iSurOf(RyVariable* pVar)
{
    JnObj* p = pVar ? pVar->pobjVariable() : nullptr;
    return p ? p->surGetSurrogate() : 0;
}

// The passes detect a change of group by comparing these pointers, while the sorts compare
// surrogates. Entries of one model object share a surrogate, which keeps them close together after
// sorting.
JnObj* pobjModelOf(RyVariable* pVar) { return pVar ? pVar->pobjVariable() : nullptr; }

// Map-in order: by the called variable, then the entries without argument variable (by kind)
// before those with one (by the argument's variable).
bool fMapInBefore(const std::unique_ptr<JnParmMap>& a, const std::unique_ptr<JnParmMap>& b)
{
    // The called variable is the first key because GenMapIn opens one loop per called variable.
    // With called surrogates 7, 5, 7 the order becomes 5, 7, 7, and the two entries for 7 share a
    // loop.
    RY_ASSERT_AT(a && b, 96, return false);
    RyVariable* pCalledA = a->pkGetVar(1);
    RyVariable* pCalledB = b->pkGetVar(1);
    RY_ASSERT_AT(pCalledA && pCalledB, 101, return false);
    if (iSurOf(pCalledA) != iSurOf(pCalledB)) return iSurOf(pCalledA) < iSurOf(pCalledB);
    RyVariable* pCallerA = a->pkGetVar(0);
    RyVariable* pCallerB = b->pkGetVar(0);
    // The two negations differ only when exactly one side has a variable. After this line either
    // both are null or both are set, so the surrogate comparison below never mixes the two cases.
    if (!pCallerA != !pCallerB) return !pCallerA;
    if (!pCallerA) return a->iKind() < b->iKind();
    return iSurOf(pCallerA) < iSurOf(pCallerB);
}

// Map-out order: by the argument's variable (none first), then by the called variable.
bool fMapOutBefore(const std::unique_ptr<JnParmMap>& a, const std::unique_ptr<JnParmMap>& b)
{
    // The keys are swapped compared with map-in, since GenMapOut loops over the argument's
    // occurrences and needs entries of one argument together.
    RY_ASSERT_AT(a && b, 173, return false);
    RyVariable* pCallerA = a->pkGetVar(0);
    RyVariable* pCallerB = b->pkGetVar(0);
    if (!pCallerA != !pCallerB) return !pCallerA;
    if (pCallerA && iSurOf(pCallerA) != iSurOf(pCallerB)) return iSurOf(pCallerA) < iSurOf(pCallerB);
    RyVariable* pCalledA = a->pkGetVar(1);
    RyVariable* pCalledB = b->pkGetVar(1);
    RY_ASSERT_AT(pCalledA && pCalledB, 213, return false);
    return iSurOf(pCalledA) < iSurOf(pCalledB);
}
} // namespace

// Only the token pointers are kept, and they point into the call's bindings. The bindings must
// therefore stay in place for as long as the entries are used.
JnParmMap::JnParmMap(JnADToken* pCalled, int fCalledSingle, JnADToken* pCaller, int iKind, int fDual, int iPosition,
                     int fOptional)
    : m_pCalled(pCalled), m_pCaller(pCaller), m_fCalledSingle(fCalledSingle), m_iKind(iKind), m_fDual(fDual),
      m_fOptional(fOptional), m_iPosition(iPosition)
{
}

// Pass 1 for the parameter's variable and 0 for the argument's. The result is null when the token
// is missing or has no variable, which callers have to expect for value and unbound arguments.
RyVariable* JnParmMap::pkGetVar(int fCalled) const
{
    JnADToken* p = fCalled ? m_pCalled : m_pCaller;
    return p ? p->pkGetVar() : nullptr;
}

JnParmMapManager::JnParmMapManager(JnADFunctionCall* pCall) : m_pCall(pCall), m_strIndexName(RyResText(kTxtPmIndex))
{
    RY_ASSERT_AT(pCall, 242, return);
    JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(0, 0);
    RY_ASSERT_AT(pBindings, 249, return);
    int iPosition = 0;
    for (JnADBind* pBind : *pBindings) {
        // Counted before the skip below, so positions refer to the full binding list: with three
        // bindings of which the second is implicit, the entries get positions 1 and 3.
        ++iPosition;
        if (!pBind || pBind->rfImplicit()) continue;
        JnADToken* pCalled = &pBind->rParameter();
        JnADToken* pCaller = &pBind->rArgument();
        RyVariable* pCallerVar = pCaller->pkGetVar();
        RyVariable* pCalledVar = pCalled->pkGetVar();
        AddOccurrence(pCallerVar, JnParmOccurrence::kCaller);
        AddOccurrence(pCalledVar, JnParmOccurrence::kCalled);
        // The order of the tests matters: a missing object wins over everything, and a value stays
        // kValue even if its variable has several occurrences. Only what is left is split into
        // array and single arguments.
        int iKind = JnParmMap::kSingleArgument;
        if (!pCaller->pobjGetObject())
            iKind = JnParmMap::kUnbound;
        else if (pCaller->fIsValue())
            iKind = JnParmMap::kValue;
        else if (pCallerVar && pCallerVar->fIsMulti())
            iKind = JnParmMap::kArrayArgument;
        // A parameter without a variable counts as single, so entries handled in the loops over
        // occurrences have a called variable.
        const int fCalledSingle = !pCalledVar || !pCalledVar->fIsMulti();
        // A component method's parameter says whether it may be left out.
        int fOptional = 0;
        if (JnObj* pParm = pCalled->pobjGetObject(); pParm && RyComponentManager::IsComObj(pParm)) {
            // The wrapper is owned here and freed at the end of the block, so the optional flag is
            // copied out of it first.
            std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pParm));
            if (auto* pMethodParm = dynamic_cast<RyIntMethodParm*>(pWrapper.get()))
                fOptional = pMethodParm->get_Optional();
        }
        m_entries.push_back(std::make_unique<JnParmMap>(pCalled, fCalledSingle, pCaller, iKind, pBind->fIsDual(),
                                                        iPosition, fOptional));
    }
}

JnParmMapManager::~JnParmMapManager() = default;

// Registers a variable whose occurrence counter the mapping will change. Variables with a single
// occurrence have no counter to preserve and are ignored.
void JnParmMapManager::AddOccurrence(RyVariable* pVar, int iSide)
{
    if (!pVar || !pVar->fIsMulti()) return;
    const std::string strName = pVar->pszFullName(0, 0, 0, 0);
    // The same model object under another full name is a separate occurrence. For a true duplicate
    // the first registration stays, and as the constructor adds the caller side first within a
    // binding, a variable on both sides of it is kept as kCaller.
    for (const auto& p : m_occurrences)
        if (pobjModelOf(p->pVar) == pobjModelOf(pVar) && strName == p->pVar->pszFullName(0, 0, 0, 0)) return;
    auto pOccurrence = std::make_unique<JnParmOccurrence>();
    pOccurrence->pVar = pVar;
    pOccurrence->iSide = iSide;
    m_occurrences.push_back(std::move(pOccurrence));
}

void JnParmMapManager::GenMapIn()
{
    PrepareMapIn();
    // Saving comes before any SetIndex call, because those overwrite the counters that GenMapOut
    // restores at its end.
    for (const auto& p : m_occurrences) SaveOccurrence(p.get());
    std::stable_sort(m_entries.begin(), m_entries.end(), fMapInBefore);
    // Parameters with one occurrence need no loop and are filled first; the second pass handles
    // the rest.
    for (const auto& p : m_entries) {
        if (!p->fCalledSingle()) continue;
        if (p->iKind() == JnParmMap::kUnbound)
            MapInUnbound(p.get());
        else if (p->iKind() == JnParmMap::kValue)
            MapInValue(p.get());
        else
            MapIn(p.get());
    }
    JnObj* pCurrentCalled = nullptr;
    JnObj* pCurrentCaller = nullptr;
    int iCalledCount = 0, iCallerCount = 0, fLoop = 0;
    for (const auto& p : m_entries) {
        if (p->fCalledSingle()) continue;
        RyVariable* pCalled = p->pkGetVar(1);
        RY_ASSERT_AT(pCalled, 547, break);
        // A new parameter closes the previous loop and opens its own, running over the parameter's
        // occurrence count rather than the argument's.
        if (pobjModelOf(pCalled) != pCurrentCalled) {
            if (fLoop) EndLoop();
            iCalledCount = pCalled->iGetMultiOccurrence();
            BeginLoop(pszIndexName(), iCalledCount);
            SetIndex(pszIndexName(), p.get(), JnParmOccurrence::kCalled);
            fLoop = 1;
            pCurrentCalled = pobjModelOf(pCalled);
            // Forgetting the argument forces its index to be set again inside the new loop, even
            // if the same argument also fed the previous parameter.
            pCurrentCaller = nullptr;
        }
        if (p->iKind() == JnParmMap::kUnbound) {
            MapInUnbound(p.get());
            continue;
        }
        if (p->iKind() == JnParmMap::kValue) {
            MapInValue(p.get());
            continue;
        }
        RyVariable* pCaller = p->pkGetVar(0);
        RY_ASSERT_AT(pCaller, 577, break);
        if (pobjModelOf(pCaller) != pCurrentCaller) {
            iCallerCount = pCaller->iGetMultiOccurrence();
            if (pCaller->fIsMulti()) {
                // A shorter argument may only be indexed while the loop index is in its range.
                // With 5 parameter occurrences and 3 argument occurrences, the assignment is
                // wrapped in a bound of 3; with 5 and 5 it stands alone.
                const int fBound = iCallerCount < iCalledCount;
                if (fBound) BeginBound(pszIndexName(), iCallerCount);
                SetIndex(pszIndexName(), p.get(), JnParmOccurrence::kCaller);
                if (fBound) EndBound();
            }
            pCurrentCaller = pobjModelOf(pCaller);
        }
        if (pCaller->fIsMulti() && iCallerCount >= iCalledCount) {
            MapIn(p.get());
        } else {
            // Reached for single arguments and for arrays shorter than the parameter. Occurrences
            // within the argument's count are copied, and the others are filled as if unbound: for
            // 5 against 3, three copies and two unbound fills.
            BeginBound(pszIndexName(), iCallerCount);
            MapIn(p.get());
            Else();
            MapInUnbound(p.get());
            EndBound();
        }
    }
    if (fLoop) EndLoop();
}

void JnParmMapManager::GenMapOut()
{
    // Only dual bindings with a real argument variable to write to can return something. The
    // entries are removed for good, so a later pass over them would not see them.
    std::erase_if(m_entries, [](const std::unique_ptr<JnParmMap>& p) {
        return !p->fDual() || p->iKind() == JnParmMap::kUnbound || p->iKind() == JnParmMap::kValue;
    });
    if (!m_entries.empty()) {
        // A single argument of a parameter with several occurrences takes back the first.
        std::vector<JnObj*> seen;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            JnParmMap* p = it->get();
            if (p->fCalledSingle() || p->iKind() != JnParmMap::kSingleArgument) {
                ++it;
                continue;
            }
            RyVariable* pCalled = p->pkGetVar(1);
            RY_ASSERT_AT(pCalled, 687, break);
            // The parameter's index is set to the first occurrence once per parameter, not once
            // per entry. The list of seen objects makes this independent of how the entries are
            // ordered.
            if (std::find(seen.begin(), seen.end(), pobjModelOf(pCalled)) == seen.end()) {
                seen.push_back(pobjModelOf(pCalled));
                SetIndex(RyResText(kTxtPmFirstIndex), p, JnParmOccurrence::kCalled);
            }
            MapOut(p);
            // Handled entries are erased so that the passes below do not copy them again. The raw
            // pointer taken from the entry is dead after this.
            it = m_entries.erase(it);
        }
    }
    if (!m_entries.empty()) {
        // The entries are still in map-in order, grouped by parameter, and have to be regrouped by
        // argument for the loops below.
        std::stable_sort(m_entries.begin(), m_entries.end(), fMapOutBefore);
        std::vector<JnObj*> seen;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            JnParmMap* p = it->get();
            if (!p->fCalledSingle()) {
                ++it;
                continue;
            }
            if (p->iKind() == JnParmMap::kArrayArgument) {
                RyVariable* pCaller = p->pkGetVar(0);
                RY_ASSERT_AT(pCaller, 647, break);
                // An array argument fed by several single parameters is started only once, before
                // the first copy into it.
                if (std::find(seen.begin(), seen.end(), pobjModelOf(pCaller)) == seen.end()) {
                    seen.push_back(pobjModelOf(pCaller));
                    StartCallerArray(p, 0);
                }
            }
            if (p->iKind() == JnParmMap::kArrayArgument || p->iKind() == JnParmMap::kSingleArgument) MapOut(p);
            it = m_entries.erase(it);
        }
        JnObj* pCurrentCaller = nullptr;
        JnObj* pCurrentCalled = nullptr;
        int fLoop = 0, fBound = 0, iCallerCount = 0;
        for (const auto& p : m_entries) {
            if (p->iKind() != JnParmMap::kArrayArgument || p->fCalledSingle()) continue;
            RyVariable* pCaller = p->pkGetVar(0);
            RY_ASSERT_AT(pCaller, 724, break);
            if (pobjModelOf(pCaller) != pCurrentCaller) {
                // The bound is nested inside the loop, so it has to be closed first.
                if (fBound) EndBound();
                if (fLoop) EndLoop();
                fBound = 0;
                iCallerCount = pCaller->iGetMultiOccurrence();
                BeginLoop(pszIndexName(), iCallerCount);
                SetIndex(pszIndexName(), p.get(), JnParmOccurrence::kCaller);
                fLoop = 1;
                pCurrentCaller = pobjModelOf(pCaller);
                // The parameter's index and bound belong to the loop just closed, so both are set
                // up again for the new one.
                pCurrentCalled = nullptr;
            }
            RyVariable* pCalled = p->pkGetVar(1);
            RY_ASSERT_AT(pCalled, 747, break);
            if (pobjModelOf(pCalled) != pCurrentCalled) {
                if (fBound) EndBound();
                fBound = 0;
                // Unlike map-in there is no else branch: with 5 argument occurrences and 3
                // parameter occurrences, the last two get no copy. The bound stays open across
                // following entries of the same parameter.
                if (pCalled->iGetMultiOccurrence() < iCallerCount) {
                    BeginBound(pszIndexName(), pCalled->iGetMultiOccurrence());
                    fBound = 1;
                }
                SetIndex(pszIndexName(), p.get(), JnParmOccurrence::kCalled);
                pCurrentCalled = pobjModelOf(pCalled);
            }
            MapOut(p.get());
        }
        if (fBound) EndBound();
        if (fLoop) EndLoop();
    }
    // Runs even when no entry was left to map out, since GenMapIn saved the counters regardless.
    for (const auto& p : m_occurrences) RestoreOccurrence(p.get());
}

JnBraceParmMapManager::JnBraceParmMapManager(JnGnr* pWriter, JnADFunctionCall* pCall, int iCol)
    : JnParmMapManager(pCall), m_pWriter(pWriter), m_iCol(iCol)
{
}

// Moves the column in by 4 for the body. EndBound takes it back and Else leaves it unchanged
// overall, so each BeginBound needs one EndBound.
void JnBraceParmMapManager::BeginBound(const char*, int iCount)
{
    RY_ASSERT(m_pWriter, return);
    m_pWriter->PrintfAt(m_iCol, "if( %s < %i )\n", pszCurrentIndexName(), iCount);
    m_pWriter->WriteAt(m_iCol, "{\n");
    m_iCol += 4;
}

void JnBraceParmMapManager::Else()
{
    RY_ASSERT(m_pWriter, return);
    m_iCol -= 4;
    m_pWriter->WriteAt(m_iCol, "}\n");
    m_pWriter->WriteAt(m_iCol, "else\n");
    m_pWriter->WriteAt(m_iCol, "{\n");
    m_iCol += 4;
}

void JnBraceParmMapManager::EndBound()
{
    RY_ASSERT(m_pWriter, return);
    m_iCol -= 4;
    m_pWriter->WriteAt(m_iCol, "}\n");
}

void JnBraceParmMapManager::SetIndex(const char* pszIndex, JnParmMap* pEntry, int iSide)
{
    RY_ASSERT(pEntry && m_pWriter, return);
    // The comparison gives 1 for the called side and 0 for the caller side, which is what pkGetVar
    // expects.
    RyVariable* pVar = pEntry->pkGetVar(iSide == JnParmOccurrence::kCalled);
    if (!pVar) return;
    const RyString strCounter = OccurrenceCounter(pVar);
    // The index is recognised by its text, not its address. The first-index text produces a
    // literal 0, and any other name, or null, produces the current index name.
    if (pszIndex && std::strcmp(pszIndex, RyResText(kTxtPmFirstIndex)) == 0)
        m_pWriter->PrintfAt(m_iCol, "%s = 0;\n", strCounter.c_str());
    else
        m_pWriter->PrintfAt(m_iCol, "%s = %s;\n", strCounter.c_str(), pszCurrentIndexName());
}

// Only reports differing occurrence counts and writes no code. GenMapIn calls it before sorting. A
// parameter of 5 with an array argument of 3 gives kMsgCppOccursDiffer, while a single argument
// whose count differs gives kMsgCppOccursToSingle.
void JnBraceParmMapManager::PrepareMapIn()
{
    for (const auto& p : rkEntries()) {
        if (p->fCalledSingle()) continue;
        RyVariable* pArgument = p->pkGetVar(0);
        if (!pArgument) continue;
        RyVariable* pParameter = p->pkGetVar(1);
        RY_ASSERT_AT(pParameter, 72, return);
        const int iParameter = pParameter->iGetMultiOccurrence();
        const int iArgument = pArgument->iGetMultiOccurrence();
        if (iParameter == iArgument) continue;
        const std::string strParameter = pParameter->pszName();
        const std::string strArgument = pArgument->pszName();
        ReportOccurrences(p->iKind() == JnParmMap::kSingleArgument ? kMsgCppOccursToSingle : kMsgCppOccursDiffer,
                          p->iPosition(), strParameter.c_str(), iParameter, strArgument.c_str(), iArgument);
    }
}
