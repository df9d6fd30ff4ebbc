// The flat model API's enumerators: objects by name, pattern, scope and type, dependants,
// attributes, triples from and to an object, verbs between types, the array forms, and
// what the walks answer at the end, for bad handles and without a model.
#include "repository/tests/flat_api_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// Runs the flat API's enumerator calls against the model that the fixture opens and compares the
// results with literal lists, so the order of the items is tested as well as their presence. An
// Enum call fills a handle; the First and Next calls then move a position kept behind that handle,
// so two walks over one handle share it. Walk, Count and TripleNames turn such a handle into
// values that can be compared, and Handles does the same for the array forms. The string member
// bstr comes from the fixture and is overwritten by one call after another. Several tests add
// objects or triples, or close and reopen the model, so the order of their steps matters.
class FlatApiEnumTest : public FlatApiTest {
protected:
    // The handles of an array form's VARIANT, after checking its form.
    static std::vector<TarnHandle> Handles(VARIANT& v)
    {
        std::vector<TarnHandle> handles;
        // 8195 is VT_ARRAY (8192) plus VT_I4 (3). The plain number pins the value a caller sees;
        // the symbolic test below stops the helper from reading parray when the VARIANT holds
        // something else, since EXPECT_EQ does not return.
        EXPECT_EQ(v.vt, 8195);
        if (v.vt != (VT_ARRAY | VT_I4)) return handles;
        EXPECT_EQ(SafeArrayGetDim(v.parray), 1u);
        // The bounds start so that a failed call leaves the loop without a pass: 0 <= -2 is false.
        LONG lLow = -1, lHigh = -2;
        EXPECT_EQ(SafeArrayGetLBound(v.parray, 1, &lLow), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(v.parray, 1, &lHigh), S_OK);
        EXPECT_EQ(lLow, 0);
        // The upper bound is inclusive. Two elements give lHigh 1 and two passes; an array without
        // elements gives lHigh -1 and none.
        for (LONG i = 0; i <= lHigh; ++i) {
            TarnHandle h = 0;
            EXPECT_EQ(SafeArrayGetElement(v.parray, &i, &h), S_OK);
            handles.push_back(h);
        }
        return handles;
    }
    // The handles of an enumerator's walk.
    static std::vector<TarnHandle> Walk(TarnHandle hEnum)
    {
        std::vector<TarnHandle> handles;
        TarnHandle h = 0;
        // The triple calls also step through object enumerators, so this serves both kinds. Any
        // result but S_OK ends the loop, which means that a refused handle looks like an empty
        // list here; callers check the Enum call first.
        for (HRESULT hr = GetFirstTriple(hEnum, &h); hr == S_OK; hr = GetNextTriple(hEnum, &h)) handles.push_back(h);
        return handles;
    }
    static int32_t Count(TarnHandle hEnum)
    {
        // Starting at -1 keeps a call that wrote nothing from passing as an empty enumerator.
        int32_t n = -1;
        EXPECT_EQ(GetCountOfItemsInEnumerator(hEnum, &n), S_OK);
        return n;
    }
    std::string TripleNames(TarnHandle hEnum)
    {
        std::string str;
        // Walk has collected all handles before the first name is read, so reading names cannot
        // disturb the walk.
        for (TarnHandle h : Walk(hEnum)) {
            EXPECT_EQ(GetTripleName(h, &bstr), S_OK);
            str += (str.empty() ? "" : ", ") + Text(bstr);
        }
        return str;
    }
};

TEST_F(FlatApiEnumTest, ObjectsByNameTypeAndScope)
{
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumUnscopedObjects(5, &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "Order, Customer");
    // Type 0 lets every type through. With 28 in the next search the table Customer.CUST drops out
    // and the two views remain.
    ASSERT_EQ(EnumScopedObjects(0, Obj("Customer"), &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "Customer.Open, Customer.CUST, Customer.Customers");
    ASSERT_EQ(EnumScopedObjects(28, Obj("Customer"), &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "Customer.Open, Customer.Customers");

    // The type name comes with every object; the walk starts again at its first item.
    TarnHandle h = 0;
    BSTR bstrType = nullptr;
    ASSERT_EQ(GetFirstObj(hEnum, &h, &bstr, &bstrType), S_OK);
    EXPECT_EQ(Text(bstrType), "View");
    // Listing a view does not store it: Customer.Open is still virtual after the walk has returned
    // it. Asking for its attributes is what changes that, as DependantsAndAttributes shows.
    int32_t fVirtual = 0;
    EXPECT_EQ(IsObjVirtual(h, &fVirtual), S_OK);
    EXPECT_EQ(fVirtual, 1);
    ASSERT_EQ(GetNextObj(hEnum, &h, &bstr, &bstrType), S_OK);
    // Stepping past the second and last item fails and sets the handle to 0, but the name keeps
    // the text of the last item. Callers must go by the result or the handle, not by the name.
    EXPECT_EQ(GetNextObj(hEnum, &h, &bstr, &bstrType), E_FAIL);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(Text(bstr), "Customer.Customers");
    ASSERT_EQ(GetFirstObj(hEnum, &h, &bstr, &bstrType), S_OK);
    EXPECT_EQ(Text(bstr), "Customer.Open");
    SysFreeString(bstrType);

    // The lower-case name finds "Customer", so the named search ignores case.
    ASSERT_EQ(EnumNamedObjects("customer", 0, &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "Customer");
    // A null or empty name gives an empty enumerator.
    for (const char* psz : {static_cast<const char*>(nullptr), ""}) {
        ASSERT_EQ(EnumNamedObjects(psz, 0, &hEnum), S_OK);
        EXPECT_EQ(Count(hEnum), 0);
        // An empty enumerator answers like one at its end, with E_FAIL; E_POINTER is kept for
        // handles that are not usable enumerators. One address can serve for both strings here
        // because neither is read.
        EXPECT_EQ(GetFirstObj(hEnum, &h, &bstr, &bstr), E_FAIL);
    }
}

TEST_F(FlatApiEnumTest, ObjectsByPatternAndOverEveryScope)
{
    // A pattern is matched against an object's own name, not the scoped one: "C*" finds
    // Customer.CUST but not Customer.Open. With fScoped set, the unscoped objects stay in the
    // result and come before the scoped ones. An empty name finds nothing, even as a pattern, and
    // is no error.
    const struct {
        const char* pszName;
        int iIndex, fScoped, fPattern;
        const char* pszNames;
    } cases[] = {
        {"customer", 0, 0, 0, "Customer"},
        {"C*", 0, 0, 1, "Customer, CUSTFILE"},
        {"?rder", 5, 0, 1, "Order"},
        {"C*", 0, 1, 1, "Customer, CUSTFILE, Customer.CUST, Customer.Customers"},
        {"CUST", 23, 1, 0, "Customer.CUST"},
        {"Open", 0, 1, 0, "Order.Open, Customer.Open"},
        {"*", 28, 1, 1, "Order.Open, Customer.Open, Customer.Customers"},
        {"", 0, 1, 1, ""},
        {"Nothing*", 0, 0, 1, ""},
    };
    for (const auto& c : cases) {
        TarnHandle hEnum = 0;
        ASSERT_EQ(EnumEnumObjects(c.pszName, c.iIndex, c.fScoped, c.fPattern, &hEnum), S_OK) << c.pszName;
        EXPECT_EQ(Names(hEnum), c.pszNames) << c.pszName << " " << c.iIndex << c.fScoped << c.fPattern;
        // With 0 as its additional argument the second form must give the same objects in the same
        // order.
        ASSERT_EQ(EnumEnumObjects2(c.pszName, c.iIndex, c.fScoped, c.fPattern, 0, &hEnum), S_OK) << c.pszName;
        EXPECT_EQ(Names(hEnum), c.pszNames) << c.pszName;
    }
    TarnHandle hEnum = 7;
    // Both flags 0 is the named search, but the name is required here.
    EXPECT_EQ(EnumEnumObjects(nullptr, 0, 0, 0, &hEnum), E_POINTER);
    EXPECT_EQ(EnumEnumObjects("C*", 35, 0, 1, &hEnum), E_FAIL);

    // A scoped pattern search of type 1 finds the attributes and nothing else.
    TarnHandle hAtr = 0;
    // The attribute is added after the table of cases has run, so that it cannot turn up in the
    // "C*" lists above.
    ASSERT_EQ(AddObj(Obj("Customer"), "CODE", 1, &hAtr), S_OK);
    ASSERT_EQ(EnumEnumObjects("*", 1, 1, 1, &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "CODE | Customer");
}

TEST_F(FlatApiEnumTest, DependantsAndAttributes)
{
    TarnHandle hEnum = 0;
    // Dependants are followed over several steps. The one stored triple that points at ORDER NO
    // comes from Order; Customer and its table and view are reached beyond that. Customer.Open,
    // which is not stored yet, is missing from the list.
    ASSERT_EQ(EnumDependants(Obj("ORDER NO", 6), &hEnum), S_OK);
    // Each dependant once, in the order first reached, without the object itself.
    EXPECT_EQ(Names(hEnum), "Customer, Order, Customer.CUST, Customer.Customers");
    ASSERT_EQ(EnumDependants(Obj("PLACE ORDER", 7), &hEnum), S_OK);
    EXPECT_EQ(Count(hEnum), 0);
    // The name's kind under which the table was found leads nowhere further, whatever the
    // same bit means among a table's kinds (there, its entity's views).
    TarnHandle hName = 0, hTriple = 0;
    ASSERT_EQ(AddObj(0, "CUSTNAME", 12, &hName), S_OK);
    // The triple runs from the table to the name, and dependants are found against that direction.
    // Customer has a triple to the table CUST, so one step more would add Customer to the list
    // expected below.
    ASSERT_EQ(AddTriple(Obj("Customer.CUST", 23), Verb("TblImplNme"), hName, &hTriple), S_OK);
    ASSERT_EQ(EnumDependants(hName, &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "Customer.CUST");

    ASSERT_EQ(EnumObjectAttributes(Obj("Order"), &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "ORDER NO");
    ASSERT_EQ(EnumObjectAttributes(Obj("Customer"), &hEnum), S_OK);
    // Customer has ORDER NO by inheritance from Order, through its "is a" triple.
    EXPECT_NE(Names(hEnum).find("ORDER NO"), std::string::npos);
    // An object of a type without attributes gives S_OK and an empty enumerator, not an error.
    ASSERT_EQ(EnumObjectAttributes(Obj("ORDER NO", 6), &hEnum), S_OK);
    EXPECT_EQ(Count(hEnum), 0);

    // A view gives the attributes and keys of its entity that it uses.
    TarnHandle hView = Obj("Customer.Customers", 28), hKey = 0;
    // This triple makes the view use ORDER NO as a key, which is what puts the field in the view's
    // list.
    ASSERT_EQ(AddTriple(hView, Verb("VwKeyFld"), Obj("ORDER NO", 6), &hKey), S_OK);
    ASSERT_EQ(EnumObjectAttributes(hView, &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "ORDER NO");
    // A virtual view is stored first; without attributes of its own it uses all of them.
    ASSERT_EQ(EnumObjectAttributes(Obj("Customer.Open", 28), &hEnum), S_OK);
    EXPECT_EQ(Names(hEnum), "ORDER NO");
    // Starting at 1 makes sure that the 0 expected below was written by the call.
    int32_t fVirtual = 1;
    EXPECT_EQ(IsObjVirtual(Obj("Customer.Open", 28), &fVirtual), S_OK);
    EXPECT_EQ(fVirtual, 0);
}

TEST_F(FlatApiEnumTest, TriplesFromAndToAnObject)
{
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumTriplesBySource(Obj("Customer"), 0, &hEnum), S_OK);
    // The first triple is inherited: it is listed with Customer as its source although Order holds
    // the stored one, as the search by target below shows.
    EXPECT_EQ(TripleNames(hEnum), "Customer/ENT has FLD/ORDER NO, Customer/ENT is a ENT/Order, "
                                  "Customer/ENT owned by ENT/Order, Customer/ENT table TBL/CUST");
    ASSERT_EQ(EnumTriplesBySource(Obj("Customer"), pk_VERB_EntIsEnt->iGetId(), &hEnum), S_OK);
    EXPECT_EQ(TripleNames(hEnum), "Customer/ENT is a ENT/Order");
    // A verb id that matches nothing is no error; it leaves the list empty. An unknown type index,
    // by contrast, is refused with E_FAIL.
    ASSERT_EQ(EnumTriplesBySource(Obj("Customer"), 999999, &hEnum), S_OK);
    EXPECT_EQ(Count(hEnum), 0);

    // Only stored triples point at a target; an inherited one does not.
    ASSERT_EQ(EnumTriplesByTarget(Obj("Order"), 0, &hEnum), S_OK);
    // The same two triples come in the opposite order when listed from their source, so neither
    // order can be derived from the other.
    EXPECT_EQ(TripleNames(hEnum), "Customer/ENT owned by ENT/Order, Customer/ENT is a ENT/Order");
    ASSERT_EQ(EnumTriplesByTarget(Obj("ORDER NO", 6), 0, &hEnum), S_OK);
    EXPECT_EQ(TripleNames(hEnum), "Order/ENT has FLD/ORDER NO");
    ASSERT_EQ(EnumTriplesByTarget(Obj("Order"), pk_VERB_EntHasFld->iGetId(), &hEnum), S_OK);
    EXPECT_EQ(Count(hEnum), 0);
    TarnHandle hScoped = 0, hOpen = 0;
    ASSERT_EQ(EnumScopedObjects(28, Obj("Customer"), &hScoped), S_OK);
    BSTR bstrType = nullptr;
    ASSERT_EQ(GetFirstObj(hScoped, &hOpen, &bstr, &bstrType), S_OK);
    SysFreeString(bstrType);
    ASSERT_EQ(EnumTriplesByTarget(hOpen, 0, &hEnum), S_OK);
    EXPECT_EQ(Count(hEnum), 0);

    // A triple walk takes object enumerators too, and an object walk triple enumerators.
    ASSERT_EQ(EnumTriplesBySource(Obj("Customer"), 0, &hEnum), S_OK);
    // An object walk names a triple in a quoted form, unlike GetTripleName. Ten characters cover
    // the quote, "Customer" and the slash.
    EXPECT_EQ(Names(hEnum).substr(0, 10), "'Customer/");
    TarnHandle h = 0;
    // The object walk above has already moved this enumerator; GetFirstTriple goes back to its
    // first item and so returns hOpen again.
    ASSERT_EQ(GetFirstTriple(hScoped, &h), S_OK);
    EXPECT_EQ(h, hOpen);
}

TEST_F(FlatApiEnumTest, VerbsBetweenTypes)
{
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumVerbs(0, 0, &hEnum), S_OK);
    EXPECT_EQ(Count(hEnum), meta().Verbs().Count());
    ASSERT_EQ(EnumVerbs(5, 6, &hEnum), S_OK);
    std::string str;
    TarnHandle hVerb = 0;
    int32_t lId = 0;
    for (HRESULT hr = GetFirstVerb(hEnum, &hVerb, &lId); hr == S_OK; hr = GetNextVerb(hEnum, &hVerb, &lId)) {
        EXPECT_EQ(GetVerbName(hVerb, 3, &bstr), S_OK);
        // The space after each name lets the search for "EntHasFld " match the end of a name and
        // not just the start of a longer one.
        str += Text(bstr) + " ";
        EXPECT_NE(lId, 0);
    }
    EXPECT_NE(str.find("EntHasFld "), std::string::npos);
    EXPECT_EQ(str.find("VwKeyFld"), std::string::npos);
    // The loop has already met the end once. A further step fails in the same way and leaves both
    // the handle and the id at 0.
    EXPECT_EQ(GetNextVerb(hEnum, &hVerb, &lId), E_FAIL);
    EXPECT_EQ(hVerb, 0);
    EXPECT_EQ(lId, 0);
    // Only the target: every verb to fields, the views' among them.
    ASSERT_EQ(EnumVerbs(0, 6, &hEnum), S_OK);
    EXPECT_GT(Count(hEnum), 5);
    EXPECT_EQ(EnumVerbs(0, 35, &hEnum), E_FAIL);
    EXPECT_EQ(EnumVerbs(-1, 0, &hEnum), E_FAIL);
    // Verbs need no model.
    Close();
    EXPECT_EQ(EnumVerbs(5, 6, &hEnum), S_OK);
    EXPECT_EQ(GetFirstVerb(hEnum, &hVerb, &lId), S_OK);
}

TEST_F(FlatApiEnumTest, EndEnumClearsOnlyTheVariable)
{
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumUnscopedObjects(5, &hEnum), S_OK);
    // The copy keeps the handle's value, because EndEnum sets the variable it is given to 0. The
    // enumerator itself lives on and can still be walked through the copy.
    TarnHandle hCopy = hEnum;
    EXPECT_EQ(EndEnum(&hEnum), S_OK);
    EXPECT_EQ(hEnum, 0);
    EXPECT_EQ(Names(hCopy), "Order, Customer");
    EXPECT_EQ(EndEnum(&hEnum), E_POINTER);
    EXPECT_EQ(EndEnum(nullptr), E_POINTER);
    // EndEnum tests what the handle stands for, so an object handle is refused just like 0 or a
    // null address.
    TarnHandle hObj = Obj("Order");
    EXPECT_EQ(EndEnum(&hObj), E_POINTER);
    // The next open ends every enumerator.
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    int32_t n = 0;
    EXPECT_EQ(GetCountOfItemsInEnumerator(hCopy, &n), E_POINTER);
}

TEST_F(FlatApiEnumTest, ArrayForms)
{
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumUnscopedObjects(0, &hEnum), S_OK);
    std::vector<TarnHandle> walked;
    TarnHandle h = 0;
    BSTR bstrType = nullptr;
    // The expected list is built with the object calls rather than Walk, so the array is compared
    // with the walk that also returns names and types.
    for (HRESULT hr = GetFirstObj(hEnum, &h, &bstr, &bstrType); hr == S_OK;
         hr = GetNextObj(hEnum, &h, &bstr, &bstrType))
        walked.push_back(h);
    SysFreeString(bstrType);
    ASSERT_FALSE(walked.empty());

    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(EnumSafearrayUnscopedObjects(0, &v), S_OK);
    EXPECT_EQ(Handles(v), walked);
    // VariantClear frees the array together with the VARIANT, so the handles must be read before
    // it.
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    TarnHandle hCustomer = Obj("Customer");
    // Each row pairs an array form with the enumerator call that takes the same arguments. A new
    // array form can be covered by adding a row.
    const struct {
        const char* pszWhat;
        std::function<HRESULT(VARIANT*)> fnArray;
        std::function<HRESULT(TarnHandle*)> fnTwin;
    } forms[] = {
        {"named", [](VARIANT* p) { return EnumSafearrayNamedObjects("Order", 0, p); },
         [](TarnHandle* p) { return EnumNamedObjects("Order", 0, p); }},
        {"pattern", [](VARIANT* p) { return EnumSafearrayObjects("C*", 0, 1, 1, p); },
         [](TarnHandle* p) { return EnumEnumObjects("C*", 0, 1, 1, p); }},
        {"pattern, own", [](VARIANT* p) { return EnumSafearrayObjects2("C*", 0, 0, 1, 0, p); },
         [](TarnHandle* p) { return EnumEnumObjects2("C*", 0, 0, 1, 0, p); }},
        {"scoped", [&](VARIANT* p) { return EnumSafearrayScopedObjects(0, hCustomer, p); },
         [&](TarnHandle* p) { return EnumScopedObjects(0, hCustomer, p); }},
        {"dependants", [](VARIANT* p) { return EnumSafearrayDependants(Obj("ORDER NO", 6), p); },
         [](TarnHandle* p) { return EnumDependants(Obj("ORDER NO", 6), p); }},
        {"attributes", [](VARIANT* p) { return EnumSafearrayObjectAttributes(Obj("Order"), p); },
         [](TarnHandle* p) { return EnumObjectAttributes(Obj("Order"), p); }},
        {"by source", [&](VARIANT* p) { return EnumSafearrayTriplesBySource(hCustomer, 0, p); },
         [&](TarnHandle* p) { return EnumTriplesBySource(hCustomer, 0, p); }},
        {"by target", [](VARIANT* p) { return EnumSafearrayTriplesByTarget(Obj("Order"), 0, p); },
         [](TarnHandle* p) { return EnumTriplesByTarget(Obj("Order"), 0, p); }},
    };
    for (const auto& f : forms) {
        TarnHandle hTwin = 0;
        ASSERT_EQ(f.fnTwin(&hTwin), S_OK) << f.pszWhat;
        ASSERT_EQ(f.fnArray(&v), S_OK) << f.pszWhat;
        EXPECT_EQ(Handles(v), Walk(hTwin)) << f.pszWhat;
        // Without this check two empty lists would count as equal and the row would prove nothing.
        EXPECT_FALSE(Handles(v).empty()) << f.pszWhat;
        VariantClear(&v);
    }

    // An empty list gives an array without elements.
    ASSERT_EQ(EnumSafearrayTriplesBySource(hCustomer, 999999, &v), S_OK);
    EXPECT_TRUE(Handles(v).empty());
    VariantClear(&v);
    // A failing twin answers for the array form and leaves the VARIANT alone.
    v.vt = VT_I4;
    EXPECT_EQ(EnumSafearrayUnscopedObjects(35, &v), E_FAIL);
    EXPECT_EQ(v.vt, VT_I4);
    // The array form is stricter than its twin here: EnumNamedObjects takes a null name and gives
    // an empty enumerator.
    EXPECT_EQ(EnumSafearrayNamedObjects(nullptr, 0, &v), E_POINTER);
    EXPECT_EQ(EnumSafearrayDependants(hCustomer, nullptr), E_POINTER);
}

TEST_F(FlatApiEnumTest, BuildTheObjectsOfAnEnumeratorOrAnArray)
{
    struct Request {
        int iFlag, iOperation;
        std::vector<JnQryObj*> objects;
    };
    std::vector<Request> requests;
    // The callback stands in for the application that builds objects. It copies the pointers out,
    // so the later comparisons do not depend on the container once the call has returned.
    cb().buildObjects = [&](int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects) {
        requests.push_back({iFlag, iOperation, {pObjects->begin(), pObjects->end()}});
    };
    TarnHandle hEnum = 0, hEmpty = 0;
    ASSERT_EQ(EnumUnscopedObjects(5, &hEnum), S_OK);
    ASSERT_EQ(EnumNamedObjects("", 0, &hEmpty), S_OK);
    std::vector<TarnHandle> handles = Walk(hEnum);
    ASSERT_EQ(handles.size(), 2u);
    std::vector<JnQryObj*> objects = {RyApiFindObj(handles[0]), RyApiFindObj(handles[1])};

    EXPECT_EQ(BuildEnumObjects(hEnum, 2, 7), S_OK);
    ASSERT_EQ(requests.size(), 1u);
    // iFlag tells the two sources apart: 1 for an enumerator, 0 for an array, as the second
    // request shows.
    EXPECT_EQ(requests[0].iFlag, 1);
    EXPECT_EQ(requests[0].iOperation, 2);
    EXPECT_EQ(requests[0].objects, objects);
    // An empty enumerator succeeds without asking for anything. The count of 2 checked after the
    // array call proves that neither this call nor the three refused ones reached the callback.
    EXPECT_EQ(BuildEnumObjects(hEmpty, 0, 0), S_OK);
    // Both arguments are bad, and E_POINTER shows that the handle is tested before the operation.
    // Operations 0 to 2 are accepted; 3 gives E_FAIL when the handle is good.
    EXPECT_EQ(BuildEnumObjects(0, 3, 0), E_POINTER);
    EXPECT_EQ(BuildEnumObjects(hEnum, 3, 0), E_FAIL);
    EXPECT_EQ(BuildEnumObjects(handles[0], 1, 0), E_POINTER);

    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_I4;
    v.parray = SafeArrayCreateVector(VT_I4, 0, 2);
    for (LONG i = 0; i < 2; ++i) SafeArrayPutElement(v.parray, &i, &handles[static_cast<size_t>(i)]);
    EXPECT_EQ(BuildSafearrayObjects(v, 1, 0), S_OK);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].iFlag, 0);
    EXPECT_EQ(requests[1].iOperation, 1);
    EXPECT_EQ(requests[1].objects, objects);
    EXPECT_EQ(BuildSafearrayObjects(v, 3, 0), E_FAIL);
    VariantClear(&v);

    // Arrays of another form, and unreadable handles, are refused before anything is asked.
    SAFEARRAYBOUND two[2] = {{1, 0}, {1, 0}};
    // Where the form of the array is at fault, the row carries a good handle if the elements can
    // hold one, so the refusal cannot be blamed on the element. The VARIANT's type and the array's
    // own element type are tested separately: "16-bit elements" has only the second wrong, "an
    // array of another type" only the first.
    const struct {
        const char* pszWhat;
        VARTYPE vt;
        SAFEARRAY* psa;
        TarnHandle h;
    } refused[] = {
        {"lower bound 1", VT_ARRAY | VT_I4, SafeArrayCreateVector(VT_I4, 1, 1), handles[0]},
        {"two dimensions", VT_ARRAY | VT_I4, SafeArrayCreate(VT_I4, 2, two), handles[0]},
        {"16-bit elements", VT_ARRAY | VT_I4, SafeArrayCreateVector(VT_I2, 0, 1), 0},
        {"no array", VT_I4, nullptr, 0},
        {"an array of another type", VT_ARRAY | VT_I2, SafeArrayCreateVector(VT_I4, 0, 1), handles[0]},
        {"a verb", VT_ARRAY | VT_I4, SafeArrayCreateVector(VT_I4, 0, 1), Verb("EntHasFld")},
        {"an enumerator", VT_ARRAY | VT_I4, SafeArrayCreateVector(VT_I4, 0, 1), hEnum},
        {"never issued", VT_ARRAY | VT_I4, SafeArrayCreateVector(VT_I4, 0, 1), 4711},
    };
    for (const auto& r : refused) {
        if (r.psa && r.h) {
            LONG at[2] = {0, 0};
            // The handle must go to the first valid index, which is 1 in the row with lower bound
            // 1. The second index stays 0 and counts only for the array of two dimensions.
            SafeArrayGetLBound(r.psa, 1, &at[0]);
            SafeArrayPutElement(r.psa, at, &r.h);
        }
        v.vt = r.vt;
        v.parray = r.psa;
        EXPECT_EQ(BuildSafearrayObjects(v, 0, 0), E_POINTER) << r.pszWhat;
        // The array is destroyed directly, because v.vt does not describe it correctly in every
        // row. After this v still holds the old pointer and must be given a new array before
        // VariantClear.
        SafeArrayDestroy(r.psa);
    }
    v.vt = VT_ARRAY | VT_I4;
    v.parray = SafeArrayCreateVector(VT_I4, 0, 0);
    EXPECT_EQ(BuildSafearrayObjects(v, 0, 0), S_OK);
    VariantClear(&v);
    EXPECT_EQ(requests.size(), 2u);

    ASSERT_EQ(CloseModel(), S_OK);
    EXPECT_EQ(BuildEnumObjects(hEnum, 0, 0), E_FAIL);
    // v was cleared above and holds no array, yet the answer is E_FAIL and not E_POINTER: without
    // a model the array is not looked at.
    EXPECT_EQ(BuildSafearrayObjects(v, 0, 0), E_FAIL);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(FlatApiEnumTest, BadHandlesAndNoModel)
{
    // This handle and the enumerator below are taken before the model is opened again, which makes
    // both of them stale for the checks that follow.
    TarnHandle hBefore = Obj("Customer");
    TarnHandle hEnumBefore = 0;
    ASSERT_EQ(EnumUnscopedObjects(0, &hEnumBefore), S_OK);
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    TarnHandle hVerb = Verb("EntHasFld");
    TarnHandle hCustomer = Obj("Customer");
    TarnHandle hEnum = 0;
    ASSERT_EQ(EnumTriplesBySource(hCustomer, 0, &hEnum), S_OK);
    TarnHandle hVerbs = 0;
    ASSERT_EQ(EnumVerbs(0, 0, &hVerbs), S_OK);
    // Handle 0, one never issued, a verb as an object and a handle from before the open.
    for (TarnHandle hBad : {0, 4711, hVerb, hBefore}) {
        TarnHandle h = 5;
        EXPECT_EQ(EnumDependants(hBad, &h), E_POINTER) << hBad;
        EXPECT_EQ(EnumObjectAttributes(hBad, &h), E_POINTER) << hBad;
        EXPECT_EQ(EnumTriplesBySource(hBad, 0, &h), E_POINTER) << hBad;
        EXPECT_EQ(EnumTriplesByTarget(hBad, 0, &h), E_POINTER) << hBad;
        EXPECT_EQ(EnumScopedObjects(0, hBad, &h), E_POINTER) << hBad;
        EXPECT_EQ(LastError(), E_POINTER);
    }
    // Enumerators: an object, a verb enumerator for an object walk and the other way round.
    for (TarnHandle hBad : {0, 4711, hCustomer, hVerbs, hEnumBefore}) {
        TarnHandle h = 5;
        EXPECT_EQ(GetFirstObj(hBad, &h, &bstr, &bstr), E_POINTER) << hBad;
        // Only a null enumerator leaves the handle as it was.
        EXPECT_EQ(h, hBad ? 0 : 5);
        EXPECT_EQ(GetNextTriple(hBad, &h), E_POINTER) << hBad;
    }
    int32_t lId = 0, n = 0;
    // An enumerator of triples is refused for a verb walk. From here on hVerb serves as an
    // out-variable only, so the loop that needs it as a real verb handle has to come first.
    EXPECT_EQ(GetFirstVerb(hEnum, &hVerb, &lId), E_POINTER);
    EXPECT_EQ(GetCountOfItemsInEnumerator(hCustomer, &n), E_POINTER);
    // Null out-addresses.
    EXPECT_EQ(EnumUnscopedObjects(0, nullptr), E_POINTER);
    EXPECT_EQ(EnumDependants(hCustomer, nullptr), E_POINTER);
    EXPECT_EQ(GetFirstObj(hEnum, nullptr, &bstr, &bstr), E_POINTER);
    EXPECT_EQ(GetFirstObj(hEnum, &hVerb, nullptr, &bstr), E_POINTER);
    EXPECT_EQ(GetFirstTriple(hEnum, nullptr), E_POINTER);
    EXPECT_EQ(GetFirstVerb(hVerbs, &hVerb, nullptr), E_POINTER);
    EXPECT_EQ(GetCountOfItemsInEnumerator(hVerbs, nullptr), E_POINTER);
    // Type index 35.
    TarnHandle hNone = 5;
    EXPECT_EQ(EnumUnscopedObjects(35, &hNone), E_FAIL);
    // A refused type index still writes to the out-variable: the 5 becomes 0.
    EXPECT_EQ(hNone, 0);
    EXPECT_EQ(EnumNamedObjects("Order", 35, &hNone), E_FAIL);
    EXPECT_EQ(EnumScopedObjects(35, hCustomer, &hNone), E_FAIL);

    // Without a model the handle is tested first, then the model.
    ASSERT_EQ(CloseModel(), S_OK);
    TarnHandle h = 0;
    EXPECT_EQ(EnumUnscopedObjects(0, &h), E_FAIL);
    EXPECT_EQ(EnumNamedObjects("Order", 0, &h), E_FAIL);
    EXPECT_EQ(EnumEnumObjects("O*", 0, 0, 1, &h), E_FAIL);
    // The handle was good, so the missing model decides and gives E_FAIL. The number below was
    // never issued and gives E_POINTER even now.
    EXPECT_EQ(EnumDependants(hCustomer, &h), E_FAIL);
    EXPECT_EQ(EnumDependants(4711, &h), E_POINTER);
    EXPECT_EQ(GetFirstTriple(hEnum, &h), E_FAIL);
    // Closing does not end an enumerator as the next open does. Walking it needs the model, but
    // its count can still be read: the four triples of Customer.
    EXPECT_EQ(GetCountOfItemsInEnumerator(hEnum, &n), S_OK);
    EXPECT_EQ(n, 4);
}
} // namespace
