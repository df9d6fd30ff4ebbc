// The flat model API's triples and verbs: making, finding, changing and deleting triples,
// their names and ends, and the verbs by name, by the types they join and by qualifier.
#include "repository/tests/flat_api_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class FlatApiTripleTest : public FlatApiTest {
protected:
    std::string TripleName(TarnHandle h)
    {
        return GetTripleName(h, &bstr) == S_OK ? Text(bstr) : std::string("<error>");
    }
    // The triples of a source (of a verb), by name.
    std::string TriplesOf(TarnHandle hSource, JnVerb* pVerb = nullptr)
    {
        TarnHandle hEnum = 0, h = 0;
        EXPECT_EQ(EnumTriplesBySource(hSource, pVerb ? pVerb->iGetId() : 0, &hEnum), S_OK);
        std::string str;
        for (HRESULT hr = GetFirstTriple(hEnum, &h); hr == S_OK; hr = GetNextTriple(hEnum, &h))
            str += (str.empty() ? "" : ", ") + TripleName(h);
        return str;
    }
    // The first triple of a source of the verb; 0 when none.
    static TarnHandle FirstTriple(TarnHandle hSource, JnVerb* pVerb)
    {
        TarnHandle hEnum = 0, h = 0;
        EXPECT_EQ(EnumTriplesBySource(hSource, pVerb->iGetId(), &hEnum), S_OK);
        GetFirstTriple(hEnum, &h);
        return h;
    }
    TarnHandle VirtualOpen()
    {
        TarnHandle h = 0;
        EXPECT_EQ(FindObj("Customer.Open", 28, &h), S_OK);
        return h;
    }
    // The verb's name is a shared text: the search gets its own copy.
    static TarnHandle VerbOf(JnVerb* pVerb) { return Verb(std::string(pVerb->pszGetName()).c_str()); }
};

TEST_F(FlatApiTripleTest, AddAndFindOrAddTriple)
{
    TarnHandle hCustomer = Obj("Customer"), hField = 0, hTriple = 0, hAgain = 0;
    ASSERT_EQ(AddObj(0, "NAME", 6, &hField), S_OK);
    TarnHandle hHas = VerbOf(pk_VERB_EntHasFld);
    ASSERT_EQ(FindOrAddTriple(hCustomer, hHas, hField, &hTriple), S_OK);
    EXPECT_EQ(TripleName(hTriple), "Customer/ENT has FLD/NAME");
    ASSERT_EQ(FindOrAddTriple(hCustomer, hHas, hField, &hAgain), S_OK);
    EXPECT_EQ(hAgain, hTriple);
    EXPECT_EQ(TriplesOf(hCustomer, pk_VERB_EntHasFld), "Customer/ENT has FLD/ORDER NO, Customer/ENT has FLD/NAME");
    // AddTriple makes another one, where the metamodel allows it.
    TarnHandle hNew = 0;
    HRESULT hr = AddTriple(hCustomer, hHas, hField, &hNew);
    EXPECT_NE(hNew, hTriple);
    EXPECT_EQ(hr == S_OK, hNew != 0);

    // A virtual source is stored first; the triple's handle lives in its store.
    TarnHandle hOpen = VirtualOpen();
    TarnHandle hSelection = VerbOf(pk_VERB_VwSelectionSys);
    ASSERT_EQ(AddTriple(hOpen, hSelection, Obj("Dynamic", 22), &hTriple), S_OK);
    int32_t f = 1;
    EXPECT_EQ(IsObjVirtual(hOpen, &f), S_OK);
    EXPECT_EQ(f, 0);
    TarnHandle hSource = 0;
    EXPECT_EQ(GetTripleSource(hTriple, &hSource, &f), S_OK);
    EXPECT_EQ(hSource, hOpen);
    EXPECT_EQ(TripleName(hTriple), "Customer.Open/VW  selection SYS/Dynamic");

    // Ends that cannot be had, and arguments of the wrong kind.
    TarnHandle h = 9;
    EXPECT_EQ(AddTriple(hCustomer, hCustomer, hField, &h), E_POINTER);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(FindOrAddTriple(hCustomer, hHas, 4711, &h), E_POINTER);
    EXPECT_EQ(FindOrAddTriple(0, hHas, hField, &h), E_POINTER);
    EXPECT_EQ(AddTriple(hCustomer, hHas, hField, nullptr), E_POINTER);
}

TEST_F(FlatApiTripleTest, ChangeTriple)
{
    TarnHandle hOrder = Obj("Order"), hCustomer = Obj("Customer"), hField = 0;
    ASSERT_EQ(AddObj(0, "AMOUNT", 6, &hField), S_OK);
    TarnHandle hHas = VerbOf(pk_VERB_EntHasFld);
    TarnHandle hTriple = FirstTriple(hOrder, pk_VERB_EntHasFld);
    ASSERT_NE(hTriple, 0);
    // A new target keeps the handle, which points at it.
    ASSERT_EQ(ChangeTriple(hTriple, hOrder, hHas, hField), S_OK);
    TarnHandle hTarget = 0;
    int32_t fTriple = 1;
    EXPECT_EQ(GetTripleTarget(hTriple, &hTarget, &fTriple), S_OK);
    EXPECT_EQ(hTarget, hField);
    EXPECT_EQ(fTriple, 0);
    EXPECT_EQ(TripleName(hTriple), "Order/ENT has FLD/AMOUNT");
    EXPECT_EQ(TriplesOf(hOrder, pk_VERB_EntHasFld), "Order/ENT has FLD/AMOUNT");
    // A new source leaves the handle with no live triple: its name is empty.
    ASSERT_EQ(ChangeTriple(hTriple, hCustomer, hHas, hField), S_OK);
    EXPECT_EQ(TripleName(hTriple), "");
    EXPECT_EQ(TriplesOf(hCustomer, pk_VERB_EntHasFld), "Customer/ENT has FLD/AMOUNT");
    EXPECT_EQ(TriplesOf(Obj("Order"), pk_VERB_EntHasFld), "");

    EXPECT_EQ(ChangeTriple(hOrder, hOrder, hHas, hField), E_POINTER);
    EXPECT_EQ(ChangeTriple(hTriple, hOrder, hOrder, hField), E_POINTER);
    EXPECT_EQ(ChangeTriple(hTriple, hOrder, hHas, 0), E_POINTER);
}

TEST_F(FlatApiTripleTest, DeleteTriple)
{
    TarnHandle hCustomer = Obj("Customer");
    // The inherited triple is only marked for the handle's store; Order keeps its own.
    TarnHandle hVirtual = FirstTriple(hCustomer, pk_VERB_EntHasFld);
    int32_t f = 0;
    ASSERT_EQ(IsTripleVirtual(hVirtual, &f), S_OK);
    ASSERT_EQ(f, 1);
    EXPECT_EQ(IsObjVirtual(hVirtual, &f), S_OK);
    EXPECT_EQ(f, 0);
    TarnHandle h = hVirtual;
    ASSERT_EQ(DeleteTriple(&h), S_OK);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(TripleName(hVirtual), "");
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumTriplesByTarget(Obj("ORDER NO", 6), 0, &hEnum), S_OK);
    int32_t n = 0;
    EXPECT_EQ(GetCountOfItemsInEnumerator(hEnum, &n), S_OK);
    EXPECT_EQ(n, 1);

    // A stored triple is removed from the model. A handle of it from a store of an earlier
    // moment is not marked, and stands for a triple that is not visible any more.
    TarnHandle hEarlier = FirstTriple(Obj("Order"), pk_VERB_EntHasFld);
    TarnHandle hSpare = 0;
    ASSERT_EQ(AddObj(0, "SPARE", 6, &hSpare), S_OK);
    TarnHandle hStored = FirstTriple(Obj("Order"), pk_VERB_EntHasFld);
    ASSERT_NE(hStored, hEarlier);
    h = hStored;
    ASSERT_EQ(DeleteTriple(&h), S_OK);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(TripleName(hStored), "");
    ASSERT_EQ(EnumTriplesByTarget(Obj("ORDER NO", 6), 0, &hEnum), S_OK);
    EXPECT_EQ(GetCountOfItemsInEnumerator(hEnum, &n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GetTripleName(hEarlier, &bstr), E_POINTER);
    h = hEarlier;
    EXPECT_EQ(DeleteTriple(&h), E_FAIL);
    EXPECT_EQ(h, hEarlier);

    h = hCustomer;
    EXPECT_EQ(DeleteTriple(&h), E_POINTER);
    EXPECT_EQ(DeleteTriple(nullptr), E_POINTER);
}

TEST_F(FlatApiTripleTest, NamesEndsAndVerbsOfTriples)
{
    TarnHandle hCustomer = Obj("Customer");
    TarnHandle hOwned = FirstTriple(hCustomer, pk_VERB_EntOwnedEnt);
    ASSERT_NE(hOwned, 0);
    EXPECT_EQ(TripleName(hOwned), "Customer/ENT owned by ENT/Order");
    TarnHandle hVerb = 0;
    ASSERT_EQ(GetTripleVerb(hOwned, &hVerb), S_OK);
    EXPECT_EQ(hVerb, VerbOf(pk_VERB_EntOwnedEnt));
    // The continuation has a triple as its source.
    TarnHandle hMeaning = FirstTriple(hOwned, pk_VERB_TrpMeaningNme);
    ASSERT_NE(hMeaning, 0);
    TarnHandle hEnd = 0;
    int32_t fTriple = 0;
    ASSERT_EQ(GetTripleSource(hMeaning, &hEnd, &fTriple), S_OK);
    EXPECT_EQ(hEnd, hOwned);
    EXPECT_EQ(fTriple, 1);
    ASSERT_EQ(GetTripleTarget(hMeaning, &hEnd, &fTriple), S_OK);
    EXPECT_EQ(hEnd, Obj("OWNS", 12));
    EXPECT_EQ(fTriple, 0);
    // A scoping verb names its target by its own name.
    TarnHandle hTable = FirstTriple(hCustomer, pk_VERB_EntTableTbl);
    EXPECT_EQ(TripleName(hTable), "Customer/ENT table TBL/CUST");

    // An object is no triple.
    EXPECT_EQ(GetTripleName(hCustomer, &bstr), E_POINTER);
    EXPECT_EQ(GetTripleSource(hCustomer, &hEnd, &fTriple), E_POINTER);
    EXPECT_EQ(GetTripleVerb(hCustomer, &hVerb), E_POINTER);
    int32_t f = 7;
    EXPECT_EQ(IsTripleVirtual(hCustomer, &f), S_OK);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(GetTripleSource(hOwned, nullptr, &fTriple), E_POINTER);
    EXPECT_EQ(GetTripleName(hOwned, nullptr), E_POINTER);
}

TEST_F(FlatApiTripleTest, VerbsByNameTypesAndQualifier)
{
    JnVerb* pHas = pk_VERB_EntHasFld;
    JnVerb* pFirst = meta().Verbs().Elements().front();
    const struct {
        const char* pszName;
        int iForm, iSource, iTarget;
        HRESULT hr;
        JnVerb* pVerb;
    } cases[] = {
        {"enthasfld", 3, 0, 0, S_OK, pHas},         {pHas->GetAliasName(), 0, 5, 6, S_OK, pHas},
        {pHas->GetFullName(), 1, 0, 6, S_OK, pHas}, {pHas->GetResolveName(), 2, 5, 0, S_OK, pHas},
        {"EntHasFld", 3, 28, 0, E_FAIL, nullptr},   {"EntHasFld", 3, 0, 5, E_FAIL, nullptr},
        {"EntHasFld", 4, 0, 0, E_FAIL, nullptr},    {"", 4, 0, 0, S_OK, pFirst},
        {"EntHasFld", 3, 35, 0, E_FAIL, nullptr},   {"EntHasFld", 3, 0, 35, E_FAIL, nullptr},
    };
    for (const auto& c : cases) {
        TarnHandle hVerb = 9;
        int32_t lId = 9;
        EXPECT_EQ(FindVerbByTriple(c.iSource, c.pszName, c.iForm, c.iTarget, &hVerb, &lId), c.hr) << c.pszName;
        EXPECT_EQ(lId, c.pVerb ? c.pVerb->iGetId() : 0) << c.pszName;
        if (c.iSource == 0) {
            TarnHandle hByTarget = 9;
            EXPECT_EQ(FindVerbByNameAndTarget(c.pszName, c.iForm, c.iTarget, &hByTarget, &lId), c.hr);
            EXPECT_EQ(hByTarget, hVerb);
        }
        if (c.iSource == 0 && c.iTarget == 0) {
            TarnHandle hByName = 9;
            EXPECT_EQ(FindVerbByName(c.pszName, c.iForm, &hByName, &lId), c.hr);
            EXPECT_EQ(hByName, hVerb);
        }
    }
    TarnHandle hHas = VerbOf(pHas);
    for (int iForm : {0, 1, 2, 3, 4}) {
        ASSERT_EQ(GetVerbName(hHas, iForm, &bstr), S_OK);
        const char* apsz[] = {pHas->GetAliasName(), pHas->GetFullName(), pHas->GetResolveName(), pHas->pszGetName(),
                              ""};
        EXPECT_EQ(Text(bstr), apsz[iForm]);
    }

    // The qualifier verb of a continuation group, and none outside one.
    JnVerb* pQualified = nullptr;
    JnVerb* pAlone = nullptr;
    for (JnVerb* p : meta().Verbs().Elements()) (p->Qualifier() ? pQualified : pAlone) = p;
    ASSERT_TRUE(pQualified && pAlone);
    TarnHandle hQualifier = 9;
    int32_t lId = 9;
    ASSERT_EQ(FindQualifierVerb(VerbOf(pQualified), &hQualifier, &lId), S_OK);
    EXPECT_EQ(lId, pQualified->Qualifier()->iGetId());
    EXPECT_EQ(hQualifier, VerbOf(pQualified->Qualifier()));
    ASSERT_EQ(FindQualifierVerb(VerbOf(pAlone), &hQualifier, &lId), S_OK);
    EXPECT_EQ(hQualifier, 0);
    EXPECT_EQ(lId, 0);

    // Verbs need no model, but they must be verbs.
    TarnHandle hCustomer = Obj("Customer");
    Close();
    EXPECT_EQ(GetVerbName(hHas, 3, &bstr), S_OK);
    EXPECT_EQ(GetVerbName(hCustomer, 3, &bstr), E_POINTER);
    EXPECT_EQ(FindQualifierVerb(hCustomer, &hQualifier, &lId), E_POINTER);
    EXPECT_EQ(FindVerbByName(nullptr, 3, &hQualifier, &lId), E_POINTER);
    EXPECT_EQ(FindVerbByName("EntHasFld", 3, &hQualifier, nullptr), E_POINTER);
}

TEST_F(FlatApiTripleTest, BadHandlesAndNoModel)
{
    TarnHandle hBefore = FirstTriple(Obj("Customer"), pk_VERB_EntOwnedEnt);
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    TarnHandle hVerb = VerbOf(pk_VERB_EntHasFld);
    TarnHandle hCustomer = Obj("Customer"), hOrder = Obj("Order");
    TarnHandle hTriple = FirstTriple(hCustomer, pk_VERB_EntOwnedEnt);
    for (TarnHandle hBad : {0, 4711, hVerb, hBefore}) {
        TarnHandle h = 0;
        int32_t f = 0;
        EXPECT_EQ(AddTriple(hBad, hVerb, hOrder, &h), E_POINTER) << hBad;
        EXPECT_EQ(FindOrAddTriple(hCustomer, hVerb, hBad, &h), E_POINTER) << hBad;
        EXPECT_EQ(ChangeTriple(hBad, hCustomer, hVerb, hOrder), E_POINTER) << hBad;
        EXPECT_EQ(GetTripleName(hBad, &bstr), E_POINTER) << hBad;
        EXPECT_EQ(GetTripleSource(hBad, &h, &f), E_POINTER) << hBad;
        EXPECT_EQ(GetTripleTarget(hBad, &h, &f), E_POINTER) << hBad;
        EXPECT_EQ(GetTripleVerb(hBad, &h), E_POINTER) << hBad;
        EXPECT_EQ(IsTripleVirtual(hBad, &f), E_POINTER) << hBad;
        h = hBad;
        EXPECT_EQ(DeleteTriple(&h), E_POINTER) << hBad;
        EXPECT_EQ(LastError(), E_POINTER);
    }
    ASSERT_EQ(CloseModel(), S_OK);
    TarnHandle h = 0;
    int32_t f = 0;
    EXPECT_EQ(AddTriple(hCustomer, hVerb, hOrder, &h), E_FAIL);
    EXPECT_EQ(ChangeTriple(hTriple, hCustomer, hVerb, hOrder), E_FAIL);
    EXPECT_EQ(GetTripleName(hTriple, &bstr), E_FAIL);
    EXPECT_EQ(GetTripleSource(hTriple, &h, &f), E_FAIL);
    EXPECT_EQ(IsTripleVirtual(hTriple, &f), E_FAIL);
    h = hTriple;
    EXPECT_EQ(DeleteTriple(&h), E_FAIL);
    EXPECT_EQ(h, hTriple);
}
} // namespace
