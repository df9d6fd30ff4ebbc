// The dependants of model objects: the frame every class shares (leaf value, modes, the
// all-kinds bit, several kinds, direct heirs, cancel), each class's kind names and next-level
// values, and the searches of fields, attributes and the other classes.
#include "repository/tests/entity_fixture.h"

#include "repository/genobj/jndepend.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/ryqrydata.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using Flagged = std::vector<std::pair<JnObj*, DWORD>>;

// Walks the container front to back and pairs each object with the flag stored beside it. The
// expected lists are compared as vectors, so a test written this way checks the order of the
// answer as well as its members.
Flagged Elements(JnContainer<JnObj>& c)
{
    Flagged out;
    JnIterator<JnObj> it(c);
    while (it.Walk()) out.emplace_back(it.Data(), it.Flag());
    return out;
}

// Gives a control pointer that is merely not null: the address of a static int cast to the control
// type. The tests pass it on and never look through it, and the cancel callback that receives it
// ignores its argument.
RyCancelDialogCtrl* Ctrl()
{
    static int iDummy;
    return reinterpret_cast<RyCancelDialogCtrl*>(&iDummy);
}

// The first three are modes and can be combined, as in kFirst | kComplete. The fourth belongs in
// the kinds argument, next to the single kind bits.
constexpr DWORD kFirst = kJnDepFirstOnly;
constexpr DWORD kOnePer = kJnDepOnePerKind;
constexpr DWORD kComplete = kJnDepComplete;
constexpr DWORD kAll = kJnDepAllKinds;

// A verb of the metamodel from a source type to a target type that is no continuation.
JnVerb* VerbOf(JnObjType* pSource, JnObjType* pTarget, JnVerb* pOther = nullptr)
{
    // The first match in the order of Verbs() wins. Passing an earlier result as pOther skips it,
    // so a second call yields a different verb between the same two types. The result is null when
    // the metamodel has no such verb, so callers must check it before making a triple.
    for (JnVerb* v : pSource->Verbs())
        if (v != pOther && v->pkGetTargetType() == pTarget && !v->fIsContriple() && !v->Owning() && v->Alias())
            return v;
    return nullptr;
}
} // namespace

class DependencyTest : public EntityModelTest {
protected:
    // An object of the type, with a scope of the first scope type when the type needs one.
    JnObj* Make(JnObjType* pType, const char* pszName = "O")
    {
        JnObj* pScope = nullptr;
        // A scope may need a scope of its own, so this recurses. The counter keeps the generated
        // names apart: "O" gets the scope "OScope1", and if that needs one too, it becomes
        // "OScope1Scope2". An entity is preferred where the type allows it.
        if (pType->MandatoryScope()) {
            JnObjType* pScopeType =
                pType->ScopeTypes().Contains(pk_TYPE_Entity) ? pk_TYPE_Entity : pType->ScopeTypes().First();
            pScope = Make(pScopeType, (std::string(pszName) + "Scope" + std::to_string(++m_nScopes)).c_str());
        }
        // A numeric type takes a number as its name, so pszName is replaced by "7" for it. The
        // expectation below records a failed creation but does not stop, so a null can still reach
        // the caller.
        JnObj* p = NewObj(pType->IsNumeric() ? "7" : pszName, pType, pScope);
        EXPECT_TRUE(p) << pType->IDName() << " " << pszName;
        return p;
    }
    // Asks without a cancel control and returns the elements with their flags. The count goes out
    // through pn, because it can differ from the number of elements, as it does for a number used
    // through two verbs.
    Flagged Ask(JnObj* pObj, DWORD dwKinds, DWORD dwMode, int* pn = nullptr)
    {
        JnContainer<JnObj> c;
        int n = pObj->GetDependencies(&c, dwKinds, dwMode, nullptr);
        if (pn) *pn = n;
        return Elements(c);
    }
    // Meant for one kind bit at a time: each element's flag must equal dwKind, and the returned
    // count must equal the number of elements. A question with several kinds, or one that counts
    // an object twice, has to go through Ask instead.
    std::vector<JnObj*> Objects(JnObj* pObj, DWORD dwKind, DWORD dwMode = kComplete)
    {
        std::vector<JnObj*> out;
        int n = 0;
        for (auto& [p, dwFlag] : Ask(pObj, dwKind, dwMode, &n)) {
            EXPECT_EQ(dwFlag, dwKind);
            out.push_back(p);
        }
        EXPECT_EQ(n, static_cast<int>(out.size()));
        return out;
    }
    // Without pszType the function gets no type triple at all, which is a case of its own in the
    // calling and scoping kinds.
    JnObj* Function(const char* pszName, const char* pszType = nullptr)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Function);
        EXPECT_TRUE(p);
        if (pszType) T(p, pk_VERB_FncTypeSys, Sys(pszType));
        return p;
    }

    // A field shown by a panel and a report, on two pages, with two heirs (m_pH1 the one the
    // query engine gives first).
    void MakeField()
    {
        m_pF = Fld("F");
        m_pPanel = Make(pk_TYPE_Panel, "P");
        m_pReport = Make(pk_TYPE_Report, "R");
        m_pPage1 = Make(pk_TYPE_Page, "G1");
        m_pPage2 = Make(pk_TYPE_Page, "G2");
        m_pH1 = Fld("H1");
        m_pH2 = Fld("H2");
        T(m_pPanel, pk_VERB_PnlDisplaysFld, m_pF);
        T(m_pReport, pk_VERB_RptPrintsFld, m_pF);
        T(m_pPage1, pk_VERB_PgeDisplaysFld, m_pF);
        T(m_pPage2, pk_VERB_PgeDisplaysFld, m_pF);
        T(m_pH1, pk_VERB_FldIsFld, m_pF);
        T(m_pH2, pk_VERB_FldIsFld, m_pF);
        JnContainer<JnObj> heirs;
        // The order of two heirs is decided by the query, not by the order in which their triples
        // were made. Swapping the members here lets the tests write m_pH1 first in their expected
        // lists. The function returns void because ASSERT_EQ needs that.
        ASSERT_EQ(RyFindDirectHeirs(m_pF, &heirs, nullptr), 2);
        if (heirs.PeekHead() != m_pH1) std::swap(m_pH1, m_pH2);
    }

    // These stay null until a test calls MakeField.
    JnObj *m_pF = nullptr, *m_pPanel = nullptr, *m_pReport = nullptr, *m_pPage1 = nullptr, *m_pPage2 = nullptr;
    JnObj *m_pH1 = nullptr, *m_pH2 = nullptr;
    int m_nScopes = 0;
};

TEST_F(DependencyTest, TheLeafValueAModeWithoutSearchBitsAndForeignKindsGiveNothing)
{
    MakeField();
    // The value 0x4010 is 0x4000 with the panel bit 0x10 added. That bit alone would find
    // m_pPanel, so the empty answer shows that 0x4000 overrides the kinds set beside it. The count
    // starts at -1 so that a zero must come from the call.
    for (DWORD dwKinds : {0x4000u, 0x4010u, 0x6000u, 0x8000u, 0u}) {
        for (DWORD dwMode : {kFirst, kOnePer, kComplete}) {
            int n = -1;
            EXPECT_TRUE(Ask(m_pF, dwKinds, dwMode, &n).empty()) << dwKinds;
            EXPECT_EQ(n, 0) << dwKinds << " " << dwMode;
        }
    }
    // The kind 0x10 has a dependant here, so the zero can only be due to the mode.
    for (DWORD dwMode : {0u, 0x8u, 0x100u}) {
        int n = -1;
        EXPECT_TRUE(Ask(m_pF, 0x10, dwMode, &n).empty());
        EXPECT_EQ(n, 0) << dwMode;
    }
}

TEST_F(DependencyTest, EveryClassAnswersTheLeafValueAndModeZeroWithZero)
{
    for (JnObjType* pType :
         {pk_TYPE_Function, pk_TYPE_Diagram,   pk_TYPE_Topic,     pk_TYPE_SubjectArea, pk_TYPE_Entity,
          pk_TYPE_Message,  pk_TYPE_Set,       pk_TYPE_Qualifier, pk_TYPE_Attribute,   pk_TYPE_Table,
          pk_TYPE_View,     pk_TYPE_Variable,  pk_TYPE_Field,     pk_TYPE_Label,       pk_TYPE_Value,
          pk_TYPE_Name,     pk_TYPE_Number,    pk_TYPE_System,    pk_TYPE_State,       pk_TYPE_SourceCode,
          pk_TYPE_Package,  pk_TYPE_Component, pk_TYPE_Interface, pk_TYPE_List,        pk_TYPE_CodeLibrary,
          pk_TYPE_Panel,    pk_TYPE_Report,    pk_TYPE_Page}) {
        JnObj* p = Make(pType, "Obj");
        ASSERT_TRUE(p);
        for (DWORD dwMode : {kFirst, kOnePer, kComplete}) {
            EXPECT_EQ(p->GetDependencies(nullptr, 0x4000, dwMode, nullptr), 0) << pType->IDName();
            // 0x7FFF is 0x4000 with each lower bit set. The leaf value must win over them in each
            // class, otherwise a walk that asks with a returned next-level value would not end
            // there.
            EXPECT_EQ(p->GetDependencies(nullptr, 0x7FFF, dwMode, nullptr), 0) << pType->IDName();
        }
        EXPECT_EQ(p->GetDependencies(nullptr, kAll, 0, nullptr), 0) << pType->IDName();
        // Nothing depends on a lone object but the field that scopes a value or a state.
        bool fFieldScoped = p->pobjGetScope() && p->pobjGetScope()->pkGetObjType() == pk_TYPE_Field &&
                            (pType == pk_TYPE_Value || pType == pk_TYPE_State);
        // Make prefers an entity as scope, so whether a value or state ends up under a field
        // depends on its allowed scope types. The actual scope is therefore read back. With a
        // field above it the answer is that one field, otherwise nothing.
        EXPECT_EQ(p->GetDependencies(nullptr, kAll, kComplete, nullptr), fFieldScoped ? 1 : 0) << pType->IDName();
    }
}

TEST_F(DependencyTest, TheAllKindsBitGivesOneElementPerKindInOnePerKindMode)
{
    MakeField();
    int n = 0;
    // With the all-kinds bit the answer runs from the heirs at 0x1000 down to the panels at 0x10.
    // The second page and the second heir are left out, so six dependants shrink to four elements.
    EXPECT_EQ(Ask(m_pF, kAll, kOnePer, &n),
              (Flagged{{m_pH1, 0x1000}, {m_pPage1, 0x800}, {m_pReport, 0x20}, {m_pPanel, 0x10}}));
    EXPECT_EQ(n, 4);
    // In complete mode every dependant of every kind.
    EXPECT_EQ(Ask(m_pF, kAll, kComplete, &n), (Flagged{{m_pH1, 0x1000},
                                                       {m_pH2, 0x1000},
                                                       {m_pPage1, 0x800},
                                                       {m_pPage2, 0x800},
                                                       {m_pReport, 0x20},
                                                       {m_pPanel, 0x10}}));
    EXPECT_EQ(n, 6);
    // First-only mode stops at the first kind of the first-found order that has any.
    EXPECT_EQ(Ask(m_pF, kAll, kFirst, &n), (Flagged{{m_pPanel, 0x10}}));
    EXPECT_EQ(n, 1);
    // First-only with complete: summed, one per kind.
    EXPECT_EQ(Ask(m_pF, kAll, kFirst | kComplete, &n).size(), 4u);
    EXPECT_EQ(n, 4);
    // A null container only counts.
    EXPECT_EQ(m_pF->GetDependencies(nullptr, kAll, kFirst, nullptr), 1);
    EXPECT_EQ(m_pF->GetDependencies(nullptr, 0x2, kFirst, nullptr), 0);
    EXPECT_TRUE(m_pF->bHasDependencies(0x10));
    EXPECT_FALSE(m_pF->bHasDependencies(0x4));
}

TEST_F(DependencyTest, SeveralKindsAreSummedInTheSeveralKindsOrderOrTheFirstFoundWins)
{
    MakeField();
    int n = 0;
    // Without the all-kinds bit the order is another one: here the heirs come after the pages and
    // panels, while the all-kinds answer puts them first. A change to one order must not be
    // carried over to the other.
    EXPECT_EQ(Ask(m_pF, 0x10 | 0x800 | 0x1000, kOnePer, &n),
              (Flagged{{m_pPage1, 0x800}, {m_pPanel, 0x10}, {m_pH1, 0x1000}}));
    EXPECT_EQ(n, 3);
    // The report wins although pages and heirs exist too, since first-only mode tries 0x20 before
    // 0x800 and 0x1000. The order of the bits in the question has no influence.
    EXPECT_EQ(Ask(m_pF, 0x800 | 0x1000 | 0x20, kFirst, &n), (Flagged{{m_pReport, 0x20}}));
    EXPECT_EQ(n, 1);
    // Bits the class lacks are left out of a single-kind question.
    EXPECT_EQ(Ask(m_pF, 0x10 | 0x10000, kComplete, &n), (Flagged{{m_pPanel, 0x10}}));
}

TEST_F(DependencyTest, DirectHeirsOutsideCompleteModeGiveTheFirstHeirAlone)
{
    MakeField();
    // The first-only bit beats the complete bit when both are set: kFirst | kComplete still gives
    // one heir. Both heirs come back in pure complete mode alone, and the counts without a
    // container below follow the same rule.
    for (DWORD dwMode : {kFirst, kOnePer, kFirst | kComplete}) {
        int n = 0;
        EXPECT_EQ(Ask(m_pF, 0x1000, dwMode, &n), (Flagged{{m_pH1, 0x1000}})) << dwMode;
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(Objects(m_pF, 0x1000), (std::vector<JnObj*>{m_pH1, m_pH2}));
    EXPECT_EQ(m_pF->GetDependencies(nullptr, 0x1000, kComplete, nullptr), 2);
    EXPECT_EQ(m_pF->GetDependencies(nullptr, 0x1000, kOnePer, nullptr), 1);
}

TEST_F(DependencyTest, ACancelMakesAnyQuestionGiveZeroAndKeepsWhatWasAppended)
{
    MakeField();
    int nAsked = 0;
    int nStopAt = 0;
    // The callback counts how often it is polled and says yes from poll number nStopAt on. It
    // captures both counters by reference, so the loop can reset one and raise the other between
    // runs.
    cb().cancelRequested = [&](RyCancelDialogCtrl*) { return ++nAsked >= nStopAt; };
    for (DWORD dwKinds : {kAll, 0x800u, 0x1000u}) {
        // Starts out true for the single kinds, which need not show a partial answer. For the
        // all-kinds question at least one cancelled run must leave elements in the container,
        // which proves that a cancel does not empty it.
        bool fKeptSome = dwKinds != kAll;
        // Moves the cancel one poll later in each round, so it strikes at each point where the
        // search asks. If a question polls three times, rounds one to three are cancelled and
        // round four runs through.
        for (nStopAt = 1;; ++nStopAt) {
            // Bounds the loop in case the number of polls keeps pace with nStopAt and no run ever
            // finishes uncancelled.
            ASSERT_LT(nStopAt, 500);
            nAsked = 0;
            JnContainer<JnObj> c;
            int n = m_pF->GetDependencies(&c, dwKinds, kComplete, Ctrl());
            // Fewer polls than nStopAt means that the callback never said yes. This run is
            // complete, so it must find dependants, and there is no later point left to cancel at.
            if (nAsked < nStopAt) {
                EXPECT_GT(n, 0);
                break;
            }
            EXPECT_EQ(n, 0) << dwKinds << " at " << nStopAt;
            fKeptSome = fKeptSome || c.iGetLength() > 0;
        }
        EXPECT_TRUE(fKeptSome) << dwKinds;
    }
}

TEST_F(DependencyTest, EachClassNamesItsKindsAndSaysWhatToAskNext)
{
    // One row per kind: its bit, its text, and the value to use when the dependants found are
    // questioned in their turn. 0x4000 ends such a walk, because it yields nothing. Narrower
    // values pick kinds of the object found: 0x3 for a function means its external and internal
    // callers, and 0x1002 for a state means its heirs and the sets referring to it.
    struct Kind {
        DWORD dwBit;
        const char* pszText;
        DWORD dwNext;
    };
    const Kind kHeirs{0x1000, "Direct Heirs", 0x2000};
    struct Case {
        JnObjType** ppType;
        std::vector<Kind> kinds;
    };
    // The rows of a class stand in the order in which the class tests its bits, which is not
    // always ascending: topics try 0x4 before 0x2, components 0x2 before 0x1, and interfaces try
    // the heirs before 0x4. The loop below depends on this order, so a new kind must be inserted
    // at its tested place and not simply appended.
    const std::vector<Case> cases = {
        {&pk_TYPE_Field,
         {{0x1, "Referencing Entities", 0x2000},
          {0x2, "Referencing Sources", 0x2000},
          {0x4, "Referencing Messages", 0x2000},
          {0x8, "Referencing Functions", 0x2000},
          {0x10, "Referencing Panels", 0x2000},
          {0x20, "Referencing Reports", 0x2000},
          {0x800, "Referencing Pages", 0x2000},
          {0x40, "Referencing Sets", 0x2000},
          {0x80, "Component of Field", 0x2000},
          {0x100, "Attributes Scoped by Field", 0x2000},
          {0x200, "Referencing Interfaces", 0x2000},
          {0x400, "Referencing Components", 0x2000},
          kHeirs}},
        {&pk_TYPE_Attribute,
         {{0x1, "Referencing Entities", 0x2000},
          {0x2, "Referencing Sources", 0x2000},
          {0x4, "Referencing Messages", 0x2000},
          {0x8, "Referencing Functions", 0x2000},
          {0x10, "Referencing Panels", 0x2000},
          {0x20, "Referencing Reports", 0x2000},
          {0x40, "Referencing Sets", 0x2000},
          {0x80, "Component of Attribute", 0x2000},
          {0x100, "Referencing Pages", 0x2000},
          kHeirs}},
        {&pk_TYPE_Function,
         {{0x1, "Calling External Functions", 0x4000},
          {0x2, "Calling Internal Functions", 0x2000},
          {0x4, "Referencing Interfaces", 0x2000},
          {0x8, "Referencing Components", 0x2000},
          {0x10, "Methods Implemented By Function", 0x2000},
          kHeirs}},
        {&pk_TYPE_Message,
         {{0x1, "Calling External Functions", 0x4000}, {0x2, "Calling Internal Functions", 0x2000}, kHeirs}},
        {&pk_TYPE_SourceCode,
         {{0x1, "Calling External Functions", 0x4000},
          {0x2, "Calling Internal Functions", 0x2000},
          {0x4, "Scoping External Function", 0x4000},
          {0x8, "Scoping Internal Function", 0x2000},
          {0x10, "Scoping Package", 0x2000},
          kHeirs}},
        {&pk_TYPE_Panel, {{0x1, "Scoping External Function", 0x4000}, {0x2, "Scoping Internal Function", 0x3}, kHeirs}},
        {&pk_TYPE_Report,
         {{0x1, "Scoping External Function", 0x4000}, {0x2, "Scoping Internal Function", 0x3}, kHeirs}},
        {&pk_TYPE_Page,
         {{0x1, "Scoping External Function", 0x4000},
          {0x2, "Scoping Internal Function", 0x3},
          {0x4, "Functions Scoped By Page", 0x2000},
          kHeirs}},
        {&pk_TYPE_Label,
         {{0x1, "Referencing Panels", 0x2000},
          {0x2, "Referencing Reports", 0x2000},
          {0x4, "Referencing Pages", 0x2000},
          kHeirs}},
        {&pk_TYPE_Topic,
         {{0x1, "Referencing Panels", 0x2000},
          {0x4, "Referencing Pages", 0x2000},
          {0x2, "Referencing Topics", 0x2000},
          kHeirs}},
        {&pk_TYPE_View,
         {{0x1, "Referencing Functions", 0x2000},
          {0x2, "Referencing Panels", 0x2000},
          {0x4, "Referencing Reports", 0x2000},
          {0x8, "Referencing Pages", 0x2000},
          kHeirs}},
        {&pk_TYPE_Entity, {{0x1, "Table Scoped by Entity", 0x2000}, {0x2, "Referencing Entities", 0x2000}, kHeirs}},
        {&pk_TYPE_Table, {{0x1, "Views of Scoping Entity", 0x2000}, kHeirs}},
        {&pk_TYPE_Set, {{0x1, "Referencing Views", 0x2000}, kHeirs}},
        {&pk_TYPE_State, {{0x1, "Scoping Field", 0x2000}, {0x2, "Referencing Sets", 0x2000}, kHeirs}},
        {&pk_TYPE_Value,
         {{0x1, "Scoping Field", 0x2000},
          {0x2, "Referencing States", 0x1002},
          {0x4, "Referencing Objects", 0x4000},
          kHeirs}},
        {&pk_TYPE_List, {{0x2, "Referencing Lists", 0x2000}}},
        {&pk_TYPE_Diagram, {{0x1, "Described Objects", 0x4000}}},
        {&pk_TYPE_Qualifier, {{0x1, "Qualifiers With Name", 0x2000}, {0x2, "Attributes With Name", 0x2000}}},
        {&pk_TYPE_Package,
         {{0x1, "Referencing Packages", 0x2000}, {0x2, "Referencing Code Libraries", 0x2000}, kHeirs}},
        {&pk_TYPE_CodeLibrary, {{0x1, "Referencing Code Libraries", 0x2000}, kHeirs}},
        {&pk_TYPE_Component, {{0x2, "Referencing Fields", 0x2000}, {0x1, "Scoping Package", 0x2000}, kHeirs}},
        {&pk_TYPE_Interface,
         {{0x2, "Referencing Fields", 0x2000},
          {0x1, "Scoping Package", 0x2000},
          kHeirs,
          {0x4, "Implementing Components", 0x2000}}},
        {&pk_TYPE_SubjectArea, {{0x1, "Referencing Packages", 0x2000}, {0x2, "Referencing Subject Areas", 0x2000}}},
        {&pk_TYPE_Name,
         {{0x1, "Objects With Implementation Name", 0x4000},
          {0x2, "Objects With File Name", 0x4000},
          {0x4, "Objects With End-User Name", 0x4000},
          {0x8, "Objects With Sundry References", 0x4000}}},
        {&pk_TYPE_Number, {{0x1, "Referencing Objects", 0x4000}}},
        {&pk_TYPE_System, {{0x1, "Referencing Objects", 0x4000}}},
        {&pk_TYPE_Variable, {{0x1, "Referencing Objects", 0x4000}}},
    };
    for (const Case& c : cases) {
        JnObj* p = Make(*c.ppType, "Obj");
        ASSERT_TRUE(p);
        DWORD dwMask = 0;
        // Collects the bits the class knows, so that the remaining ones can be tried as unknown
        // further down.
        for (const Kind& k : c.kinds) dwMask |= k.dwBit;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const Kind& k = c.kinds[i];
            EXPECT_STREQ(p->GetDependencyDescription(k.dwBit), k.pszText) << p->pszGetName() << " " << k.dwBit;
            EXPECT_EQ(p->GetNextLevelDependencyFlag(k.dwBit), k.dwNext) << p->pszGetName() << " " << k.dwBit;
            // With the later kinds of the test order also set, this kind still wins.
            DWORD dwLater = 0;
            // Sets this bit and those of the rows after it. For a component the first round asks
            // with 0x2 | 0x1 | 0x1000 = 0x1003 and expects "Referencing Fields"; the second asks
            // with 0x1001 and expects "Scoping Package".
            for (size_t j = i; j < c.kinds.size(); ++j) dwLater |= c.kinds[j].dwBit;
            EXPECT_STREQ(p->GetDependencyDescription(dwLater), k.pszText) << p->pszGetName() << " " << dwLater;
            EXPECT_EQ(p->GetNextLevelDependencyFlag(dwLater), k.dwNext) << p->pszGetName() << " " << dwLater;
        }
        // Runs through the thirteen bits from 0x1 to 0x1000 and tries those missing from the mask.
        // For a list, which has just 0x2, this includes 0x1 and the heirs bit. An unknown kind
        // must lead to the leaf value, so that a walk stops instead of asking something unrelated.
        for (DWORD dwBit = 1; dwBit <= 0x1000; dwBit <<= 1) {
            if (dwMask & dwBit) continue;
            EXPECT_STREQ(p->GetDependencyDescription(dwBit), "<unknown>") << p->pszGetName() << " " << dwBit;
            EXPECT_EQ(p->GetNextLevelDependencyFlag(dwBit), 0x4000u) << p->pszGetName() << " " << dwBit;
        }
        EXPECT_STREQ(p->GetDependencyDescription(0x4000), "<unknown>");
    }
}

TEST_F(DependencyTest, AFieldIsReportedForTheEntitiesWhoseExpansionHoldsIt)
{
    JnObj* pKey = Fld("Key");
    JnObj* pData = Fld("Data");
    JnObj* pOwner = Ent("Owner");
    JnObj* pOwned = Ent("Owned");
    JnObj* pReferrer = Ent("Referrer");
    JnObj* pUnrelated = Ent("Unrelated");
    T(pOwner, pk_VERB_EntKnownFld, pKey);
    T(pOwner, pk_VERB_EntHasFld, pData);
    // Here the owned entity is the source and its owner the target, so the key travels from target
    // to source. The reference on the next line runs the same way, with the referring entity as
    // source.
    T(pOwned, pk_VERB_EntOwnedEnt, pOwner);
    T(pReferrer, pk_VERB_EntRefersEnt, pOwned);
    T(pUnrelated, pk_VERB_EntHasFld, Fld("Other"));
    // The owner's key comes to the owned entity, and through it to the one that refers to it.
    EXPECT_EQ(Objects(pKey, 0x1), (std::vector<JnObj*>{pOwner, pOwned, pReferrer}));
    // The data field stays with its entity though the others are in the closure.
    EXPECT_EQ(Objects(pData, 0x1), (std::vector<JnObj*>{pOwner}));
    // One-per-kind mode stops at the entity that holds the field itself and leaves out those that
    // receive it through a relation.
    EXPECT_EQ(Objects(pKey, 0x1, kOnePer), (std::vector<JnObj*>{pOwner}));
    // The entity kind of an entity: those owned by it, and those that refer to it.
    EXPECT_EQ(Objects(pOwner, 0x2), (std::vector<JnObj*>{pOwned}));
}

TEST_F(DependencyTest, EntitiesThatReferToEachOtherEndTheClosure)
{
    JnObj* pKey = Fld("Key");
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    T(pA, pk_VERB_EntKnownFld, pKey);
    // A and B refer to each other, so a closure that did not remember the entities it has visited
    // would go round for ever.
    T(pA, pk_VERB_EntRefersEnt, pB);
    T(pB, pk_VERB_EntRefersEnt, pA);
    std::vector<JnObj*> found = Objects(pKey, 0x1);
    // Only the first element is fixed: A holds the key itself. The test leaves open what else the
    // cycle adds.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), pA);
    JnObj* pP = Fld("P");
    JnObj* pQ = Fld("Q");
    T(pP, pk_VERB_FldIsFld, pQ);
    T(pQ, pk_VERB_FldIsFld, pP);
    // Two fields that are each other's heir. No count is checked; it is enough that the search
    // returns.
    for (JnObj* p : {pP, pQ}) p->GetDependencies(nullptr, kAll, kComplete, nullptr);
}

TEST_F(DependencyTest, TheUseKindsOfAFieldSearchMoreVerbsInCompleteMode)
{
    JnObj* pF = Fld("F");
    JnObj* pInput = Function("UsesAsInput");
    JnObj* pLocal = Function("UsesAsLocal");
    JnObj* pIs = Make(pk_TYPE_Set, "Is");
    JnObj* pMay = Make(pk_TYPE_Set, "May");
    T(pInput, pk_VERB_FncInputFld, pF);
    T(pLocal, pk_VERB_FncLocalFld, pF);
    T(pIs, pk_VERB_SetIsFld, pF);
    T(pMay, pk_VERB_SetMayFld, pF);
    EXPECT_EQ(Objects(pF, 0x8), (std::vector<JnObj*>{pInput, pLocal}));
    // Checks the size alone, so it does not matter which of the two functions is reported. For the
    // sets below the object itself is fixed.
    EXPECT_EQ(Objects(pF, 0x8, kOnePer).size(), 1u);
    // The five verbs were gathered into one list; each verb's cached answer holds its own.
    RySimpleContainer<JnObj> local;
    // Must come after the complete search above. If that search had gathered its results into the
    // cached list of this verb, the input function would turn up here too and the count would be
    // more than one.
    EXPECT_EQ(RyFindTripleSources(nullptr, pF, pk_VERB_FncLocalFld, &local), 1);
    EXPECT_EQ(local.pHead()->pItem, pLocal);
    EXPECT_EQ(Objects(pF, 0x40), (std::vector<JnObj*>{pIs, pMay}));
    EXPECT_EQ(Objects(pF, 0x40, kOnePer), (std::vector<JnObj*>{pIs}));
}

TEST_F(DependencyTest, AttributesScopedByAFieldLeaveOutDeletedOnes)
{
    JnObj* pF = Fld("F");
    JnObj* pQ1 = Qlf("Q1");
    JnObj* pQ2 = Qlf("Q2");
    // An attribute is scoped by its field and bears the surrogate of its qualifier, written in
    // decimal, as its name. That name is the link by which the qualifier's search below finds it.
    JnObj* pKept = NewObj(std::to_string(pQ1->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pF);
    JnObj* pGone = NewObj(std::to_string(pQ2->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pF);
    ASSERT_TRUE(pKept && pGone);
    // Unstored after its creation, so the attribute once was a proper child of the field and must
    // now be dropped by both searches, from the field and from the qualifier.
    pGone->SetStored(0);
    EXPECT_EQ(Objects(pF, 0x100), (std::vector<JnObj*>{pKept}));
    // The qualifier names its attribute.
    EXPECT_EQ(Objects(pQ1, 0x2), (std::vector<JnObj*>{pKept}));
    EXPECT_TRUE(Objects(pQ2, 0x2).empty());
}

TEST_F(DependencyTest, TheComponentKindOfAnAttributeNeedsTheCompositesAttributeOfTheSameQualifier)
{
    JnObj* pPart = Fld("Part");
    JnObj* pWhole = Fld("Whole");
    JnObj* pOtherWhole = Fld("OtherWhole");
    JnObj* pQ = Qlf("Q");
    JnObj* pR = Qlf("R");
    T(pWhole, pk_VERB_FldIncludesFld, pPart);
    T(pOtherWhole, pk_VERB_FldIncludesFld, pPart);
    // Makes the attribute of a field under a qualifier, with the qualifier's surrogate as its
    // name.
    auto Atr = [&](JnObj* pField, JnObj* pQualifier) {
        JnObj* p = NewObj(std::to_string(pQualifier->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pField);
        EXPECT_TRUE(p);
        return p;
    };
    JnObj* pPartQ = Atr(pPart, pQ);
    Atr(pWhole, pQ);
    Atr(pOtherWhole, pR);
    // Both composites include the part, so the field lists both. Its attribute under Q goes
    // further and wants the composite to have an attribute under Q as well: Whole has one, while
    // OtherWhole has its attribute under R and drops out.
    EXPECT_EQ(Objects(pPart, 0x80), (std::vector<JnObj*>{pWhole, pOtherWhole}));
    EXPECT_EQ(Objects(pPartQ, 0x80), (std::vector<JnObj*>{pWhole}));
    // The same kind sits at different bits: pages are 0x100 for an attribute and 0x800 for a
    // field, where 0x100 stands for the scoped attributes. A bit must not be carried from one
    // class to the other.
    EXPECT_STREQ(pPartQ->GetDependencyDescription(0x100), pPart->GetDependencyDescription(0x800));
}

TEST_F(DependencyTest, AFieldUsedOnlyByAPanelIsFoundAfterTheEarlierKinds)
{
    JnObj* pF = Fld("F");
    JnObj* pPanel = Make(pk_TYPE_Panel, "P");
    T(pPanel, pk_VERB_PnlDisplaysFld, pF);
    // Kinds that find nothing must not end a first-only search. The count without a container and
    // the filled container are checked separately.
    EXPECT_EQ(pF->GetDependencies(nullptr, kAll, kFirst, nullptr), 1);
    EXPECT_EQ(Ask(pF, kAll, kFirst), (Flagged{{pPanel, 0x10}}));
}

TEST_F(DependencyTest, FunctionTypesDecideTheCallingAndScopingKinds)
{
    JnObj* pUntyped = Function("Untyped");
    JnObj* pInternal = Function("Inner", "Internal");
    // The type is spelled in capitals here and still has to count as external.
    JnObj* pExternal = Function("Outer", "EXTERNAL");
    JnObj* pMsg = Make(pk_TYPE_Message, "M");
    for (JnObj* pFn : {pUntyped, pInternal, pExternal}) T(pFn, pk_VERB_FncUsesMsg, pMsg);
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel, pUntyped);
    ASSERT_TRUE(pPanel);
    // The untyped function uses the message as well, yet it appears under neither calling kind.
    // The panel below treats the same function differently and takes a missing type as internal.
    EXPECT_EQ(Objects(pMsg, 0x2), (std::vector<JnObj*>{pInternal}));
    EXPECT_EQ(Objects(pMsg, 0x1), (std::vector<JnObj*>{pExternal}));
    // A panel counts its untyped scoping function as internal.
    EXPECT_EQ(Objects(pPanel, 0x2), (std::vector<JnObj*>{pUntyped}));
    EXPECT_TRUE(Objects(pPanel, 0x1).empty());
    JnObj* pPage = NewObj("G", pk_TYPE_Page, pExternal);
    ASSERT_TRUE(pPage);
    EXPECT_EQ(Objects(pPage, 0x1), (std::vector<JnObj*>{pExternal}));
    EXPECT_TRUE(Objects(pPage, 0x2).empty());
}

TEST_F(DependencyTest, AValueTellsStatesFromOtherObjectsAndLeavesFieldsOut)
{
    // The verbs are looked up in the metamodel by their end types instead of being named. For the
    // other objects, the first of three types that has a verb to values is taken.
    JnVerb* pStateVerb = VerbOf(pk_TYPE_State, pk_TYPE_Value);
    JnVerb* pFieldVerb = VerbOf(pk_TYPE_Field, pk_TYPE_Value);
    JnVerb* pOtherVerb = nullptr;
    JnObjType* pOtherType = nullptr;
    for (JnObjType* pType : {pk_TYPE_List, pk_TYPE_Package, pk_TYPE_Component})
        if ((pOtherVerb = VerbOf(pType, pk_TYPE_Value))) {
            pOtherType = pType;
            break;
        }
    ASSERT_TRUE(pStateVerb && pFieldVerb && pOtherVerb);
    JnObj* pOwner = Fld("Owner");
    JnObj* pValue = NewObj("V", pk_TYPE_Value, pOwner);
    ASSERT_TRUE(pValue);
    JnObj* pState = Make(pk_TYPE_State, "S");
    JnObj* pOther = Make(pOtherType, "Other");
    T(pState, pStateVerb, pValue);
    T(pOther, pOtherVerb, pValue);
    // A field that uses the value without scoping it. It must show up under none of the three
    // kinds asked for below, not even among the other objects of 0x4.
    T(Fld("User"), pFieldVerb, pValue);
    EXPECT_EQ(Objects(pValue, 0x2), (std::vector<JnObj*>{pState}));
    EXPECT_EQ(Objects(pValue, 0x4), (std::vector<JnObj*>{pOther}));
    EXPECT_EQ(Objects(pValue, 0x1), (std::vector<JnObj*>{pOwner}));
    // Its scoping field and other users are not asked for with the states and heirs kinds.
    JnObj* pBare = NewObj("Bare", pk_TYPE_Value, pOwner);
    ASSERT_TRUE(pBare);
    T(Make(pOtherType, "Uses"), pOtherVerb, pBare);
    // The bare value has a scoping field and one other user, but no states or heirs. Each question
    // may count just the kinds it names: states with heirs give 0, the scoping field with states
    // gives 1, and other objects with heirs give 1.
    EXPECT_EQ(pBare->GetDependencies(nullptr, 0x2 | 0x1000, kFirst, nullptr), 0);
    EXPECT_EQ(pBare->GetDependencies(nullptr, 0x1 | 0x2, kFirst, nullptr), 1);
    EXPECT_EQ(pBare->GetDependencies(nullptr, 0x4 | 0x1000, kFirst, nullptr), 1);
}

TEST_F(DependencyTest, ANumberUsedThroughTwoVerbsStandsOnceAndCountsTwice)
{
    JnVerb* pFirst = VerbOf(pk_TYPE_Field, pk_TYPE_Number);
    // Passing pFirst makes the lookup skip it, so the two triples below run through different
    // verbs between the same two objects.
    JnVerb* pSecond = VerbOf(pk_TYPE_Field, pk_TYPE_Number, pFirst);
    ASSERT_TRUE(pFirst && pSecond);
    JnObj* pNumber = NewObj("12", pk_TYPE_Number);
    JnObj* pF = Fld("F");
    ASSERT_TRUE(pNumber);
    T(pF, pFirst, pNumber);
    T(pF, pSecond, pNumber);
    int n = 0;
    // Two triples lead from the field to the number. The container holds the field once, while the
    // count goes up for each triple, so it must not be taken as the length of the container.
    // Objects expects the two to agree, which is why Ask is used here.
    EXPECT_EQ(Ask(pNumber, 0x1, kComplete, &n), (Flagged{{pF, 0x1}}));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pNumber->GetDependencies(nullptr, 0x1, kComplete, nullptr), 2);
}

TEST_F(DependencyTest, ANameSortsItsIncomingTriplesByTheNameVerbs)
{
    JnObj* pName = Make(pk_TYPE_Name, "NAME");
    JnObj* pF = Fld("F");
    JnObj* pFn = Function("Fn");
    JnObj* pTbl = Make(pk_TYPE_Table, "Tbl");
    T(pF, pk_VERB_FldImplNme, pName);
    T(pFn, pk_VERB_FncNameNme, pName);
    T(pTbl, pk_VERB_TblFileNme, pName);
    // The verb decides the kind and not the type of the source: an implementation name gives 0x1,
    // a file name 0x2 and an end-user name 0x4.
    EXPECT_EQ(Objects(pName, 0x1), (std::vector<JnObj*>{pF}));
    EXPECT_EQ(Objects(pName, 0x2), (std::vector<JnObj*>{pTbl}));
    EXPECT_EQ(Objects(pName, 0x4), (std::vector<JnObj*>{pFn}));
    EXPECT_TRUE(Objects(pName, 0x8).empty());
    // A verb of none of the lists is a sundry reference, one element per triple.
    JnVerb* pSundry = nullptr;
    // There is no break, so the last suitable verb is kept. The two field verbs already sorted
    // into other kinds are excluded.
    for (JnVerb* v : pk_TYPE_Field->Verbs())
        if (v->pkGetTargetType() == pk_TYPE_Name && !v->fIsContriple() && v != pk_VERB_FldImplNme &&
            v != pk_VERB_FldNameNme && v->Alias())
            pSundry = v;
    if (!pSundry) GTEST_SKIP() << "no other verb of fields to names";
    T(pF, pSundry, pName);
    // The field now has two triples to this name. The one through the implementation verb belongs
    // to 0x1, so a single element is expected here.
    EXPECT_EQ(Objects(pName, 0x8), (std::vector<JnObj*>{pF}));
}

TEST_F(DependencyTest, ATableHasTheViewsOfItsScopingEntityOnly)
{
    JnObj* pE = Ent("E");
    JnObj* pScoped = NewObj("T", pk_TYPE_Table, pE);
    JnObj* pView1 = NewObj("V1", pk_TYPE_View, pE);
    JnObj* pView2 = NewObj("V2", pk_TYPE_View, pE);
    ASSERT_TRUE(pScoped && pView1 && pView2);
    // The table and the views are linked only through the entity that scopes them. The size is
    // checked and not the order of the two views. From the entity's side, 0x1 gives the table and
    // leaves the views out.
    EXPECT_EQ(Objects(pScoped, 0x1).size(), 2u);
    EXPECT_EQ(Objects(pE, 0x1), (std::vector<JnObj*>{pScoped}));
    // The rest needs a table without a scope. Where the metamodel demands one, the test ends here
    // as passed.
    if (pk_TYPE_Table->MandatoryScope()) return;
    JnObj* pLoose = NewObj("Loose", pk_TYPE_Table);
    ASSERT_TRUE(pLoose);
    EXPECT_TRUE(Objects(pLoose, 0x1).empty());
}

TEST_F(DependencyTest, ALabelUsedOnlyByPagesIsFoundInFirstOnlyMode)
{
    JnObj* pLabel = Make(pk_TYPE_Label, "L");
    JnObj* pPage = Make(pk_TYPE_Page, "G");
    T(pPage, pk_VERB_PgeUsesLbl, pLabel);
    // Pages are the only users, so the first-only search has to get past the panels and reports,
    // which find nothing, before it reaches 0x4.
    EXPECT_EQ(Ask(pLabel, kAll, kFirst), (Flagged{{pPage, 0x4}}));
}

TEST_F(DependencyTest, AViewIsUsedByFunctionsThroughItsVerbsOrByTheFunctionsItScopes)
{
    JnObj* pEntity = Ent("E");
    JnObj* pView = NewObj("V", pk_TYPE_View, pEntity);
    JnObj* pUser = Function("User");
    ASSERT_TRUE(pView);
    // With a single user through the input verb, complete and one-per-kind mode must give the same
    // list.
    T(pUser, pk_VERB_FncInputVw, pView);
    EXPECT_EQ(Objects(pView, 0x1), (std::vector<JnObj*>{pUser}));
    EXPECT_EQ(Objects(pView, 0x1, kOnePer), (std::vector<JnObj*>{pUser}));
}

TEST_F(DependencyTest, AnUnstoredObjectHasNoDependants)
{
    MakeField();
    // The same field has six dependants in complete mode while it is stored. Unstoring it
    // afterwards must bring the count to zero even though panel, report, pages and heirs were not
    // touched.
    m_pF->SetStored(0);
    EXPECT_EQ(m_pF->GetDependencies(nullptr, kAll, kComplete, nullptr), 0);
}

TEST_F(DependencyTest, AnAttributeIsReportedForTheEntitiesThatHaveTheFieldUnderItsQualifier)
{
    JnObj* pF = Fld("F");
    JnObj* pQ = Qlf("Q");
    JnObj* pHolder = Ent("Holder");
    JnObj* pPlain = Ent("Plain");
    JnObj* pAtr = NewObj(std::to_string(pQ->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pF);
    ASSERT_TRUE(pAtr);
    // T returns the triple it has made, and this triple is then the source of the next one. The
    // qualifier thus belongs to Holder's use of the field and not to Holder or to the field.
    T(T(pHolder, pk_VERB_EntHasFld, pF), pk_VERB_TrpForHasQlf, pQ);
    T(pPlain, pk_VERB_EntHasFld, pF);
    JnObj* pUser = Function("User");
    T(pUser, pk_VERB_FncInputAtr, pAtr);
    for (DWORD dwMode : {kComplete, kOnePer}) {
        // Having F under Q means having the attribute, so Holder is reported for the attribute
        // alone. Plain has F without a qualifier and is reported for the field alone. Neither may
        // appear in both answers.
        EXPECT_EQ(Objects(pAtr, 0x1, dwMode), (std::vector<JnObj*>{pHolder})) << dwMode;
        EXPECT_EQ(Objects(pF, 0x1, dwMode), (std::vector<JnObj*>{pPlain})) << dwMode;
    }
    EXPECT_EQ(Objects(pAtr, 0x8), (std::vector<JnObj*>{pUser}));
    EXPECT_EQ(Objects(pF, 0x100), (std::vector<JnObj*>{pAtr}));
}

TEST_F(DependencyTest, AnAttributeOfAQualifiedRelationIsReportedForTheEntityOfThatRelation)
{
    JnObj* pKey = Fld("Key");
    JnObj* pR = Qlf("R");
    JnObj* pTarget = Ent("Target");
    JnObj* pReferrer = Ent("Referrer");
    JnObj* pAtr = NewObj(std::to_string(pR->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pKey);
    ASSERT_TRUE(pAtr);
    T(pTarget, pk_VERB_EntKnownFld, pKey);
    // The qualifier sits on the relation. The target's key reaches the referrer under R, that is,
    // as the attribute pAtr. Through an unqualified relation the referrer would be reported for
    // the key itself, as in the closure test above.
    T(T(pReferrer, pk_VERB_EntRefersEnt, pTarget), pk_VERB_TrpForRelQlf, pR);
    EXPECT_EQ(Objects(pAtr, 0x1), (std::vector<JnObj*>{pReferrer}));
    EXPECT_EQ(Objects(pKey, 0x1), (std::vector<JnObj*>{pTarget}));
}

TEST_F(DependencyTest, VariablesSystemValuesAndPagesFindTheirUsers)
{
    JnObj* pVar = Make(pk_TYPE_Variable, "Var");
    JnObj* pFn = Function("Fn");
    T(pFn, pk_VERB_FncVariableVar, pVar);
    EXPECT_EQ(Objects(pVar, 0x1), (std::vector<JnObj*>{pFn}));
    EXPECT_EQ(Objects(pVar, 0x1, kOnePer), (std::vector<JnObj*>{pFn}));
    // A system value is found through the verbs that allow its name.
    JnObj* pType = Sys("Internal");
    T(pFn, pk_VERB_FncTypeSys, pType);
    EXPECT_EQ(Objects(pType, 0x1), (std::vector<JnObj*>{pFn}));
    JnObj* pPage = Make(pk_TYPE_Page, "G");
    JnObj* pScoped = NewObj("Scoped", pk_TYPE_Function, pPage);
    // The metamodel may refuse a page as the scope of a function. NewObj then gives null and the
    // last kind cannot be tried.
    if (!pScoped) GTEST_SKIP() << "functions are not scoped by pages";
    EXPECT_EQ(Objects(pPage, 0x4), (std::vector<JnObj*>{pScoped}));
}
