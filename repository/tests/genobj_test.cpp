// The generation object and the inheritance look-ups that need a shared store: ancestors and
// direct heirs of stored objects, property targets, inherited large properties, and the
// sources of triples through a verb.
#include "testsupport/model_fixture.h"

#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jngenval.h"
#include "resources/ids/entity.h"
#include "resources/ids/genobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"
#include "testsupport/tempdir.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Copies the pointers in the order of the container, so that one comparison with a braced list
// checks contents, order and count together.
std::vector<JnObj*> Items(const JnContainer<JnObj>& c) { return {c.begin(), c.end()}; }

// The same for the linked container, which is walked from its head until the next link is null.
std::vector<JnObj*> Items(RySimpleContainer<JnObj>& c)
{
    std::vector<JnObj*> out;
    for (auto* p = c.pHead(); p; p = p->pNext) out.push_back(p->pItem);
    return out;
}
} // namespace

// Adds to the model fixture a chain of three entities in which a look-up has a near and a far
// ancestor to choose from. Tests that do not call MakeChain leave the three members null.
class GenObjTest : public QueryModelTest {
protected:
    // C is-a B is-a A.
    void MakeChain()
    {
        m_pA = NewObj("A");
        m_pB = NewObj("B");
        m_pC = NewObj("C");
        ASSERT_TRUE(m_pA && m_pB && m_pC);
        // The heir is the source of the triple and the ancestor its target, so B inherits from A
        // here and C from B in the next line.
        ASSERT_TRUE(NewTrp(m_pB, pk_VERB_EntIsEnt, m_pA));
        ASSERT_TRUE(NewTrp(m_pC, pk_VERB_EntIsEnt, m_pB));
    }

    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
};

TEST_F(GenObjTest, AncestorsAndDirectHeirsAreThoseOfTheQueryEngine)
{
    MakeChain();
    JnContainer<JnObj> out;
    // The nearest ancestor comes first: from C the answer is B and then A. The heirs further down
    // are limited to direct ones, so A has B but not C.
    EXPECT_EQ(RyFindAncestors(m_pC, &out), 2);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pB, m_pA}));
    // Both functions take a null container when only the count is wanted, and a null object counts
    // as one that has none.
    EXPECT_EQ(RyFindAncestors(m_pA, nullptr), 0);
    // The container is used again, so the ancestors are removed before the heirs are compared.
    out.FlushElems();
    EXPECT_EQ(RyFindDirectHeirs(m_pA, &out, nullptr), 1);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pB}));
    EXPECT_EQ(RyFindDirectHeirs(m_pC, nullptr, nullptr), 0);
    EXPECT_EQ(RyFindAncestors(nullptr, &out), 0);
    EXPECT_EQ(RyFindDirectHeirs(nullptr, &out, nullptr), 0);
    // An unstored object has none.
    JnObj* pGone = NewObj("D");
    // D gets its triple to A while it is still stored. The count of 0 below is therefore due to
    // the cleared flag and not to a missing ancestor.
    ASSERT_TRUE(NewTrp(pGone, pk_VERB_EntIsEnt, m_pA));
    pGone->SetStored(0);
    EXPECT_EQ(RyFindAncestors(pGone, nullptr), 0);
}

TEST_F(GenObjTest, LargePropertiesAreTheObjectsOwnElseTheFirstInherited)
{
    MakeChain();
    // The lengths count the terminating zero: "of A" takes 5 and "original" takes 9.
    ASSERT_TRUE(m_pA->pkGetLargeProperty(LP_NARRATIVE)->fSetText("of A", 5));
    ASSERT_TRUE(m_pB->pkGetLargeProperty(LP_NARRATIVE)->fSetText("of B", 5));
    ASSERT_TRUE(m_pA->pkGetLargeProperty(LP_ORIGINALNAME)->fSetText("original", 9));
    JnLargeProperty* pOfA = m_pA->pkFindLargeProperty(LP_NARRATIVE, 1);
    JnLargeProperty* pOfB = m_pB->pkFindLargeProperty(LP_NARRATIVE, 1);
    {
        JnGenObj gen(m_pC, nullptr, 0);
        EXPECT_EQ(gen.pobjGetRealObject(), m_pC);
        ASSERT_TRUE(gen.pkGetQueryObject());
        EXPECT_EQ(gen.pkGetQueryObject()->pobjGetReal(), m_pC);
        // C has no narrative of its own, so both calls search the ancestors, and B as the nearer
        // one wins over A. The very same property object is returned, which is why pointers are
        // compared.
        EXPECT_EQ(gen.pkGetLargeProperty(LP_NARRATIVE), pOfB);
        EXPECT_EQ(gen.pkGetInheritedLargeProperty(LP_NARRATIVE), pOfB);
        EXPECT_TRUE(gen.fHasInheritedLP(LP_NARRATIVE));
        // An original name is never inherited, though an ancestor has one.
        EXPECT_EQ(gen.pkGetLargeProperty(LP_ORIGINALNAME), nullptr);
        EXPECT_EQ(gen.pkGetInheritedLargeProperty(LP_ORIGINALNAME), nullptr);
        // The presence test still says yes for the original name, though the two look-ups above
        // return null. It tells that an ancestor has one and not that it can be inherited.
        EXPECT_TRUE(gen.fHasInheritedLP(LP_ORIGINALNAME));
    }
    JnGenObj genB(m_pB, nullptr, 0);
    EXPECT_EQ(genB.pkGetLargeProperty(LP_NARRATIVE), pOfB);
    // B has a narrative of its own, so the two look-ups part here: the plain one gives the own
    // text, the inherited one passes over it to that of A.
    EXPECT_EQ(genB.pkGetInheritedLargeProperty(LP_NARRATIVE), pOfA);
    // The object's text operations read through it.
    char* pszText = m_pC->LoadToBuf(LP_NARRATIVE, 1);
    ASSERT_TRUE(pszText);
    EXPECT_EQ(std::string(pszText), "of B");
    delete[] pszText;
}

TEST_F(GenObjTest, APropertyTargetIsTheEffectiveOneOfHighestPrecedenceOrFirstByRank)
{
    MakeChain();
    JnVerb* pSingle = nullptr;
    JnVerb* pMulti = nullptr;
    // Takes its verbs from the metamodel instead of naming them: the first fitting one that allows
    // a single target and the first that allows several. A slot that is already filled is assigned
    // to itself, so later verbs do not replace the first.
    for (JnVerb* v : pk_TYPE_Entity->Verbs()) {
        JnObjType* pTarget = v->pkGetTargetType();
        // Leaves out verbs with special inheritance or ownership, and targets that could not be
        // made from a name alone, such as system values, triples and types that need a scope.
        if (!pTarget || v->Owning() || v->IsClass() || v->IsTemplate() || v->fIsContriple() || v->fIsNonInherit() ||
            v->Qualifier() || v->Values() || !v->Alias() || pTarget->fIsTriple() || pTarget->SysValue() ||
            pTarget->MandatoryScope() || pTarget == pk_TYPE_Entity)
            continue;
        (v->TagOne() ? pSingle : pMulti) = (v->TagOne() ? pSingle : pMulti) ? (v->TagOne() ? pSingle : pMulti) : v;
    }
    ASSERT_TRUE(pSingle && pMulti);
    // Numbers are named by their value.
    auto Target = [&](JnVerb* pVerb, const char* pszName, const char* pszNumber) {
        JnObjType* pType = pVerb->pkGetTargetType();
        return NewObj(pType->IsNumeric() ? pszNumber : pszName, pType);
    };
    JnObj* pX = Target(pSingle, "X", "101");
    JnObj* pY = Target(pSingle, "Y", "102");
    JnObj* pM1 = Target(pMulti, "M1", "103");
    JnObj* pM2 = Target(pMulti, "M2", "104");
    ASSERT_TRUE(pX && pY && pM1 && pM2);
    // The single-target verb has X on A and Y on B. C inherits from both, and the expected answer
    // is Y because B is nearer. The other verb has two triples on C itself.
    ASSERT_TRUE(NewTrp(m_pA, pSingle, pX));
    ASSERT_TRUE(NewTrp(m_pB, pSingle, pY));
    ASSERT_TRUE(NewTrp(m_pC, pMulti, pM1));
    ASSERT_TRUE(NewTrp(m_pC, pMulti, pM2));
    JnGenObj gen(m_pC, nullptr, 0);
    ASSERT_TRUE(gen.pkGetPropertyTarget(pSingle));
    EXPECT_EQ(gen.pkGetPropertyTarget(pSingle)->pobjGetReal(), pY);
    EXPECT_TRUE(gen.HasProperty(pSingle));
    // Of two triples the one entered first ranks first.
    ASSERT_TRUE(gen.pkGetPropertyTarget(pMulti));
    EXPECT_EQ(gen.pkGetPropertyTarget(pMulti)->pobjGetReal(), pM1);
    // A verb without a triple and a null verb both give null instead of a failure.
    EXPECT_EQ(gen.pkGetPropertyTarget(pk_VERB_EntRefersEnt), nullptr);
    EXPECT_EQ(gen.pkGetPropertyTarget(nullptr), nullptr);
}

TEST_F(GenObjTest, AGenerationObjectOverAQueryObjectUsesItsStoreOrTheShared)
{
    MakeChain();
    // A client made with 0 works on the shared store, and one made with 1 has a store of its own.
    // The first two objects below show a query object that is already in the shared store being
    // used as it is.
    RyQueryStoreClient client(0);
    JnQrySto* pShared = client.GetQueryStore();
    JnQryObj* pQ = pShared->pkQueryReal(m_pB);
    JnGenObj same(pQ, 0, 1);
    EXPECT_EQ(same.pkGetQueryObject(), pQ);
    EXPECT_EQ(same.pkGetQueryStore(), pShared);
    EXPECT_EQ(same.pobjGetRealObject(), m_pB);
    // A query object of a store of its own is looked up in the shared store.
    RyQueryStoreClient other(1);
    JnQryObj* pOtherQ = other.GetQueryStore()->pkQueryReal(m_pB);
    JnGenObj mapped(pOtherQ, 0, 0);
    // The query object given belongs to the private store, yet the generation object ends up with
    // the shared store and with its query object for the same entity, the one already known as pQ.
    EXPECT_EQ(mapped.pkGetQueryStore(), pShared);
    EXPECT_EQ(mapped.pkGetQueryObject(), pQ);
}

TEST_F(GenObjTest, AGenerationObjectKeepsItsStoreWhileItLives)
{
    MakeChain();
    auto pGen = std::make_unique<JnGenObj>(m_pA, nullptr, 0);
    JnQrySto* pStore = pGen->pkGetQueryStore();
    ASSERT_TRUE(pStore);
    // The new object changes the model, after which a new client gets a fresh store. The
    // generation object still holds the old one, so the two addresses can be told apart and the
    // old query object can still be read.
    ASSERT_TRUE(NewObj("D"));
    RyQueryStoreClient later(0);
    EXPECT_NE(later.GetQueryStore(), pStore);
    EXPECT_EQ(pGen->pkGetQueryObject()->pobjGetReal(), m_pA);
}

TEST_F(GenObjTest, TripleSourcesAreFoundOnceAVerbAndCached)
{
    MakeChain();
    JnObj* pD = NewObj("D");
    ASSERT_TRUE(NewTrp(pD, pk_VERB_EntIsEnt, m_pA));
    ASSERT_TRUE(NewTrp(m_pC, pk_VERB_EntRefersEnt, m_pA));
    // Keeps a client of the shared store open for the whole test, so that the data cached by the
    // look-ups can be inspected afterwards and the object counts refer to one store.
    RyQueryStoreClient holder(0);
    // C has B's is-a triple by inheritance.
    RySimpleContainer<JnObj> isA;
    // Three sources: B and D with triples of their own, and C, which has the triple of B by
    // inheritance.
    EXPECT_EQ(RyFindTripleSources(nullptr, m_pA, pk_VERB_EntIsEnt, &isA), 3);
    EXPECT_EQ(Items(isA).size(), 3u);
    EXPECT_TRUE(isA.Has(m_pB) && isA.Has(m_pC) && isA.Has(pD));
    RySimpleContainer<JnObj> refers;
    EXPECT_EQ(RyFindTripleSources(nullptr, m_pA, pk_VERB_EntRefersEnt, &refers), 1);
    EXPECT_EQ(Items(refers), (std::vector<JnObj*>{m_pC}));
    JnQryObj* pQ = holder.GetQueryStore()->pkQueryReal(m_pA);
    auto* pIsA = RyQryData::GetRyQryDataRyTripleSources(pQ, pk_VERB_EntIsEnt);
    auto* pRefers = RyQryData::GetRyQryDataRyTripleSources(pQ, pk_VERB_EntRefersEnt);
    ASSERT_TRUE(pIsA && pRefers);
    EXPECT_NE(pIsA, pRefers);
    // The cache has an entry for each verb that was asked about, two different ones here, and none
    // for a verb that was not.
    EXPECT_EQ(RyQryData::GetRyQryDataRyTripleSources(pQ, pk_VERB_EntOwnedEnt), nullptr);
    // Asking again without a container still answers 3, and the unchanged number of objects in the
    // store shows that the answer came without new query objects.
    LONG lCount = holder.GetQueryStore()->lGetObjectCount();
    EXPECT_EQ(RyFindTripleSources(nullptr, m_pA, pk_VERB_EntIsEnt, nullptr), 3);
    EXPECT_EQ(holder.GetQueryStore()->lGetObjectCount(), lCount);
}

TEST_F(GenObjTest, AnAttributeReadAsItsFieldKeepsItsOwnNames)
{
    JnObj* pField = NewObj("Amount", pk_TYPE_Field);
    JnObj* pNumber = NewObj("9", pk_TYPE_Number);
    ASSERT_TRUE(pField && pNumber);
    ASSERT_TRUE(ForceTrp(pField, pk_VERB_FldLengthNbr, pNumber));
    JnObj* pAtr = NewObj("Net", pk_TYPE_Attribute, pField);
    ASSERT_TRUE(pAtr);
    // With the last argument 1 the properties are read from the field that scopes the attribute,
    // so the length 9 is found. The query object and the real name remain those of the attribute.
    // With 0, as at the end of the test, the attribute has no length.
    JnGenObj asField(pAtr, nullptr, 1);
    EXPECT_EQ(asField.pobjGetPropObject(), pField);
    ASSERT_TRUE(asField.pkGetPropertyTarget(pk_VERB_FldLengthNbr));
    EXPECT_EQ(asField.pkGetPropertyTarget(pk_VERB_FldLengthNbr)->pobjGetReal(), pNumber);
    EXPECT_EQ(asField.pkGetQueryObject()->pobjGetReal(), pAtr);
    char szName[256];
    char szField[256];
    EXPECT_STREQ(asField.pszGetRealName(szName), pAtr->pszName(szField, 0, nullptr));
    JnGenObj own(pAtr, nullptr, 0);
    EXPECT_EQ(own.pkGetPropertyTarget(pk_VERB_FldLengthNbr), nullptr);
}

TEST_F(GenObjTest, SurrogateNamesAreWrittenAsLtoaWritesThem)
{
    MakeChain();
    JnGenObj gen(m_pA, nullptr, 0);
    char sz[256];
    // The surrogate is made unsigned for the hexadecimal form, whereas the decimal form below
    // keeps its sign.
    uint32_t u = static_cast<uint32_t>(m_pA->surGetSurrogate());
    char szHex[16];
    std::snprintf(szHex, sizeof szHex, "S%x", u);
    EXPECT_STREQ(gen.pszGetSgtName(sz, 16), szHex);
    std::snprintf(szHex, sizeof szHex, "S%d", static_cast<int>(m_pA->surGetSurrogate()));
    EXPECT_STREQ(gen.pszGetSgtName(sz, 10), szHex);
    for (int iRadix : {1, 37, 0}) {
        // The buffer is filled first, so that a call which left it untouched would not pass for an
        // empty name. The radices 1, 37 and 0 lie outside the range from 2 to 36.
        std::snprintf(sz, sizeof sz, "junk");
        EXPECT_STREQ(gen.pszGetSgtName(sz, iRadix), "") << iRadix;
    }
    // This call leaves the name in radix 36 in the buffer, and the next line uses it as the
    // expected answer of the name service, which is called with a null buffer.
    EXPECT_EQ(gen.pszGetSgtName(sz, 36)[0], 'S');
    EXPECT_STREQ(gen.pszGetNameService(nullptr, ".surrogatename"), sz);
}

TEST_F(GenObjTest, TheNameServiceAnswersByKeyWithoutRegardToCase)
{
    JnObj* pEnt = NewObj("Customer");
    JnObj* pName = NewObj("CUST_NM", pk_TYPE_Name);
    JnObj* pPlain = NewObj("Order");
    ASSERT_TRUE(pEnt && pName && pPlain);
    ASSERT_TRUE(NewTrp(pEnt, pk_VERB_EntNameNme, pName));
    JnGenObj gen(pEnt, nullptr, 0);
    char sz[256];
    EXPECT_STREQ(gen.pszGetNameName(sz), "CUST_NM");
    // A key that is not known is answered like ".language": with the name object when the entity
    // has one, and otherwise with the entity's own name, as the second object shows. ".Scoped"
    // passes over the name object.
    EXPECT_STREQ(gen.pszGetNameService(sz, ".language"), "CUST_NM");
    EXPECT_STREQ(gen.pszGetNameService(sz, ".Scoped"), "Customer");
    EXPECT_STREQ(gen.pszGetNameService(sz, "anything"), "CUST_NM");
    JnGenObj plain(pPlain, nullptr, 0);
    EXPECT_STREQ(plain.pszGetNameService(sz, ".LANGUAGE"), "Order");
    EXPECT_STREQ(plain.pszGetNameService(sz, "other"), "Order");
    char szSur[32];
    std::snprintf(szSur, sizeof szSur, "%d", static_cast<int>(pPlain->surGetSurrogate()));
    EXPECT_STREQ(plain.pszGetNameService(sz, ".Surrogate"), szSur);
    EXPECT_STREQ(plain.pszGetNameService(sz, ".Library"), "");
}

TEST_F(GenObjTest, OnlyTheExactNoKeepsAnObjectFromBeingImplemented)
{
    struct Case {
        const char* pszValue;
        int fCan;
    } aCases[] = {{"No", 0}, {"no", 1}, {"Yes", 1}, {nullptr, 1}};
    for (const Case& c : aCases) {
        // System value names differ by more than case within a model.
        NewModel();
        JnObj* pFn = NewObj("F", pk_TYPE_Function);
        ASSERT_TRUE(pFn);
        if (c.pszValue) {
            JnObj* pValue = pk_TYPE_System->FindObjectByObName(c.pszValue, nullptr, nullptr, -1, 0);
            if (!pValue) pValue = NewObj(c.pszValue, pk_TYPE_System);
            ASSERT_TRUE(pValue && ForceTrp(pFn, pk_VERB_FncImplementSys, pValue));
        }
        // The exact text "No" is the one that prevents implementation. "no" in small letters,
        // "Yes" and a missing triple all leave it allowed.
        EXPECT_EQ(JnGenObj(pFn, nullptr, 0).fCanImplement(), c.fCan) << (c.pszValue ? c.pszValue : "none");
    }
}

TEST_F(GenObjTest, TheChecksReportDuplicatesAndObjectsNoLongerVisible)
{
    JnObj* pField = NewObj("Qty", pk_TYPE_Field);
    JnObj* p5 = NewObj("5", pk_TYPE_Number);
    JnObj* p7 = NewObj("7", pk_TYPE_Number);
    ASSERT_TRUE(pField && p5 && p7);
    // The test needs a verb that allows one target, since two lengths, 5 and 7, are then put on
    // the same field. The check reports this once, however many targets there are.
    ASSERT_TRUE(pk_VERB_FldLengthNbr->TagOne());
    ASSERT_TRUE(ForceTrp(pField, pk_VERB_FldLengthNbr, p5));
    ASSERT_TRUE(ForceTrp(pField, pk_VERB_FldLengthNbr, p7));
    cb().messages.clear();
    EXPECT_FALSE(JnGenObj(pField, nullptr, 0).fCheckObject());
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgSingularDuplication}));

    JnObj* pGone = NewObj("Gone");
    ASSERT_TRUE(pGone);
    pGone->SetStored(0);
    cb().messages.clear();
    // A generation object over an entity that is no longer stored can still be made. It has no
    // query object, and its check fails with the message about a deleted reference.
    JnGenObj gone(pGone, nullptr, 0);
    EXPECT_EQ(gone.pkGetQueryObject(), nullptr);
    EXPECT_FALSE(gone.fCheckObject());
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgDeletedReference}));
    MakeChain();
    EXPECT_TRUE(JnGenObj(m_pC, nullptr, 0).fCheckObject());
}

TEST_F(GenObjTest, ACopyHoldsItsOwnClientInTheSameStore)
{
    MakeChain();
    auto pGen = std::make_unique<JnGenObj>(m_pA, nullptr, 0);
    JnGenObj copy(*pGen);
    JnQrySto* pStore = pGen->pkGetQueryStore();
    EXPECT_EQ(copy.pkGetQueryStore(), pStore);
    EXPECT_EQ(copy.pkGetQueryObject(), pGen->pkGetQueryObject());
    // The original goes first, so from here on the copy's own client alone keeps the old store.
    // The query object read below would otherwise belong to a store that is gone.
    pGen.reset();
    // The store stays for the copy after a change of the model.
    ASSERT_TRUE(NewObj("D"));
    RyQueryStoreClient later(0);
    EXPECT_NE(later.GetQueryStore(), pStore);
    EXPECT_EQ(copy.pkGetQueryObject()->pobjGetReal(), m_pA);
    JnGenObj assigned(m_pB, nullptr, 0);
    // Assignment takes over the store as well as the object. The target was made after the change
    // of the model, over B, and afterwards it has the old store and A.
    assigned = copy;
    EXPECT_EQ(assigned.pkGetQueryStore(), pStore);
    EXPECT_EQ(assigned.pobjGetRealObject(), m_pA);
}

TEST_F(GenObjTest, AValueKnowsItsSpecialRoleLiteralAndTenDigitIds)
{
    JnObj* pField = NewObj("Status", pk_TYPE_Field);
    ASSERT_TRUE(pField);
    JnObj* pNull = NewObj("Unknown", pk_TYPE_Value, pField);
    JnObj* pOpen = NewObj("Open", pk_TYPE_Value, pField);
    ASSERT_TRUE(pNull && pOpen);
    // The triple from the field is what makes "Unknown" its null value. The name plays no part,
    // and "Open", which has no such triple, has no special role.
    ASSERT_TRUE(ForceTrp(pField, pk_VERB_FldNullVal, pNull));
    EXPECT_EQ(JnGenObj(pNull, nullptr, 0).eSpecialValue(), SFV_NULL);
    EXPECT_EQ(JnGenObj(pOpen, nullptr, 0).eSpecialValue(), SFV_NONE);
    ASSERT_TRUE(pOpen->pkGetLargeProperty(LP_VALUE)->fSetText("O", 2));
    JnGenVal open(pOpen, nullptr);
    EXPECT_STREQ(open.GetValue(), "O");
    char szId[16];
    std::snprintf(szId, sizeof szId, "%010d", static_cast<int>(pOpen->surGetSurrogate()));
    EXPECT_STREQ(open.GetId(), szId);
    std::snprintf(szId, sizeof szId, "%010d", static_cast<int>(pField->surGetSurrogate()));
    EXPECT_STREQ(open.GetFieldId(), szId);
    JnGenVal copy(open);
    EXPECT_STREQ(copy.GetValue(), "O");
    // The copy has the same literal at another address, so each of the two can go without taking
    // the other's text with it.
    EXPECT_NE(copy.GetValue(), open.GetValue());
    JnGenVal none(pNull, nullptr);
    // A value without a literal gives an empty string and not null.
    ASSERT_TRUE(none.GetValue());
    EXPECT_STREQ(none.GetValue(), "");
    // Ten digits, a minus sign counting as one of them.
    LONG surKept = pNull->surGetSurrogate();
    // The width of ten includes the sign: 42 becomes 0000000042, and -5 becomes a minus sign and
    // nine digits.
    for (auto [sur, pszId] : {std::pair<LONG, const char*>{42, "0000000042"}, {-5, "-000000005"}}) {
        // The surrogate is handed out by reference, so it can be overwritten here. It is put back
        // after the loop, because the model still knows the object by the old number.
        pNull->surGetSurrogate() = sur;
        EXPECT_STREQ(JnGenVal(pNull, nullptr).GetId(), pszId);
    }
    pNull->surGetSurrogate() = surKept;
}
