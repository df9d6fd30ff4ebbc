// The flat model API's objects: making them with their names' rules, finding them by name
// and by composite name, renaming and deleting them, and what a handle stands for.
#include "repository/tests/flat_api_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnrputils.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnvalidate.h"
#include "repository/genobj/jngenobj.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/objects.h"

#include "platform/ryutil/jnintoptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Both helpers work on what Customer inherits from Order in the fixture's model. They look it up
// again at each call, because a test may store the virtual object or open the model anew in
// between.
class FlatApiObjectTest : public FlatApiTest {
protected:
    // The virtual view Open that Customer inherits from Order.
    TarnHandle VirtualOpen()
    {
        TarnHandle h = 0;
        // 28 is the type index of views. The composite name reaches the view through its scope,
        // and the check for 1 makes a test fail here if Customer's view has already been stored.
        EXPECT_EQ(FindObj("Customer.Open", 28, &h), S_OK);
        int32_t f = 0;
        EXPECT_EQ(IsObjVirtual(h, &f), S_OK);
        EXPECT_EQ(f, 1);
        return h;
    }
    // A triple handle of Customer: the inherited one first.
    TarnHandle CustomerTriple(bool fVirtual)
    {
        // Walks the triples that have Customer as their source and returns the first whose virtual
        // flag matches, or 0 when there is none.
        TarnHandle hEnum = 0, h = 0;
        EXPECT_EQ(EnumTriplesBySource(Obj("Customer"), 0, &hEnum), S_OK);
        for (HRESULT hr = GetFirstTriple(hEnum, &h); hr == S_OK; hr = GetNextTriple(hEnum, &h)) {
            int32_t f = 0;
            IsTripleVirtual(h, &f);
            // The flag is reduced to true or false before the comparison, so a value other than 1
            // would count as virtual too.
            if ((f != 0) == fVirtual) return h;
        }
        return 0;
    }
};

TEST_F(FlatApiObjectTest, NamesComeBackByteForByte)
{
    TarnHandle h = 0;
    // In code page 1252 the byte E9 is U+00E9, so the BSTR can be compared with the UTF-16 literal
    // directly.
    ASSERT_EQ(AddObj(0, "Caf\xE9", 5, &h), S_OK);
    ASSERT_EQ(GetObjName(h, &bstr), S_OK);
    EXPECT_EQ(std::u16string(bstr), u"Caf\u00E9");
    // Every byte a name may hold comes back as it went in; the others are refused with a
    // beep. The code in hex keeps names apart that differ in case only; a "." is no
    // character of the name but the end of a qualifier.
    int nRefused = 0;
    // The loop starts at the blank; the control characters below it have a test of their own at
    // the end of the file.
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c == '.') continue;
        char szHex[3];
        std::snprintf(szHex, sizeof szHex, "%02X", static_cast<unsigned>(c));
        // Each name has four characters: for "A" it is "NA41", for "a" it is "Na61". Without the
        // hex part "NA" and "Na" would be the same name to the model, and the second would be
        // refused as a duplicate.
        std::string str = std::string("N") + static_cast<char>(c) + szHex;
        int iMsg = 0;
        // The model's own check decides what to expect, so the API has to agree with it byte by
        // byte instead of with a list kept here.
        bool fValid = ValidObjectName(str.c_str(), &iMsg, 0, 1);
        HRESULT hr = AddObj(0, str.c_str(), 2, &h);
        if (!fValid) {
            ++nRefused;
            EXPECT_EQ(hr, E_INVALIDARG) << c;
            continue;
        }
        ASSERT_EQ(hr, S_OK) << c;
        ASSERT_EQ(GetObjName(h, &bstr), S_OK);
        EXPECT_EQ(Text(bstr), str) << c;
        EXPECT_EQ(SysStringLen(bstr), 4u) << c;
    }
    // Without this the test would also pass if the check accepted everything and the refusal
    // branch never ran.
    EXPECT_GT(nRefused, 0);
    // Equal counts show one beep for each refused name and none for those accepted.
    EXPECT_EQ(modal.iBeeps, nRefused);
}

TEST_F(FlatApiObjectTest, NoObjectOfATypeThatMustBeScopedIsMadeWithoutItsScope)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    std::vector<JnObjType*> scopedOnly;
    for (JnObjType* pType = Meta()->Types(); pType; pType = pType->Next()) {
        // Triples are left out, and so are types that can stand alone; what remains must be
        // refused by each way of creating an object tried below.
        if (pType->fIsTriple() || !pType->MandatoryScope()) continue;
        scopedOnly.push_back(pType);
        SCOPED_TRACE(pType->pszGetName());
        // Cleared for each type so that the comparison proves this one creation gave exactly one
        // message.
        cb().messages.clear();
        EXPECT_EQ(mdl().NewObject("LOOSE", pType, nullptr), nullptr);
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTypedObjectDoesNotExist});
        // The call takes a writable char pointer, so the name is an array and not a literal.
        char szName[] = "LOOSE";
        EXPECT_EQ(pkJNQueryCreateObject(szName, pType, nullptr, nullptr), nullptr);
        // Types without a positive index cannot be named in an API call and are tried through the
        // model alone.
        if (int iIndex = RyApiIndexOfType(pType); iIndex > 0) {
            // The 7 must become 0: a failed AddObj clears the caller's handle.
            TarnHandle h = 7;
            EXPECT_EQ(AddObj(0, "LOOSE", iIndex, &h), E_FAIL);
            EXPECT_EQ(h, 0);
            EXPECT_EQ(FindOrAddRealObj(0, "LOOSE", iIndex, &h), E_FAIL);
            EXPECT_EQ(h, 0);
        }
        // A refusal must leave nothing behind, so the type's own list is searched for a half-made
        // object.
        int nLoose = 0;
        pType->Objects().ForEach([&](JnObj* pObj) { nLoose += std::strcmp(pObj->pszGetName(), "LOOSE") == 0; });
        EXPECT_EQ(nLoose, 0);
    }
    // Guards the loop above: if one of these types no longer reported a mandatory scope, it would
    // be skipped there without a sound.
    for (JnObjType* pType : {pk_TYPE_Attribute, pk_TYPE_Set, pk_TYPE_State, pk_TYPE_Value, pk_TYPE_View})
        EXPECT_NE(std::find(scopedOnly.begin(), scopedOnly.end(), pType), scopedOnly.end()) << pType->pszGetName();

    // With its scope each is made, and it survives a save and an open.
    TarnHandle hOrder = Obj("Order");
    TarnHandle h = 0;
    ASSERT_EQ(AddObj(hOrder, "KEPT", 1, &h), S_OK);
    // An attribute shows its scope after a bar, where a view or set is written as scope, dot and
    // name.
    EXPECT_EQ(Name(h), "KEPT | Order");
    ASSERT_EQ(SaveModel(), S_OK);
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    std::vector<JnObj*> kept;
    // The model has been opened again, so the object is looked for by name in the type's list.
    // Counting stored objects alone leaves out virtual ones, and exactly one must remain.
    pk_TYPE_Attribute->Objects().ForEach([&](JnObj* pObj) {
        if (std::strcmp(pObj->pszGetName(), "KEPT") == 0 && pObj->fIsStored()) kept.push_back(pObj);
    });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->pobjGetScope(), Find("Order"));
}

TEST_F(FlatApiObjectTest, AddObjPreparesTheName)
{
    TarnHandle h = 0;
    // The part after the last "." names the object; the part before names no scope, so an
    // attribute, which must be scoped, is refused without one.
    EXPECT_EQ(AddObj(0, "Customer.Y", 1, &h), E_FAIL);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(cb().HasMessage(kMsgTypedObjectDoesNotExist));
    EXPECT_EQ(Obj("Y", 1), 0);
    TarnHandle hCustomer = Obj("Customer");
    // The qualifier "Order" is cut off and has no say in the scope; the handle decides, so the
    // result is "Y | Customer".
    ASSERT_EQ(AddObj(hCustomer, "Order.Y", 1, &h), S_OK);
    EXPECT_EQ(Name(h), "Y | Customer");
    int32_t iIndex = 0;
    EXPECT_EQ(GetObjType(h, &iIndex), S_OK);
    EXPECT_EQ(iIndex, 1);
    TarnHandle hScope = 7;
    EXPECT_EQ(GetObjScope(h, &hScope), S_OK);
    EXPECT_EQ(Name(hScope), "Customer");
    // Blanks at both ends are dropped and runs inside become one, so the stored name is "Long
    // Name".
    ASSERT_EQ(AddObj(0, "  Long   Name  ", 5, &h), S_OK);
    EXPECT_EQ(Name(h), "Long Name");

    // Two kinds of failure are kept apart. A name that breaks the rules gives E_INVALIDARG and a
    // beep; an empty or null name, an index outside the range and a name already taken give E_FAIL
    // without one. "Bad.." with index 0 shows that the name is judged before the type.
    const struct {
        const char* pszName;
        int iIndex;
        HRESULT hr;
        int nBeeps;
    } cases[] = {
        {"Fine", 0, E_FAIL, 0},
        {"Bad..", 0, E_INVALIDARG, 1},
        {"A.", 5, E_INVALIDARG, 1},
        {"   ", 5, E_INVALIDARG, 1},
        {"ThisNameHasFarMoreThanThirtyTwoCharacters", 5, E_INVALIDARG, 1},
        {"", 5, E_FAIL, 0},
        {nullptr, 5, E_FAIL, 0},
        {"Fine", 35, E_FAIL, 0},
        {"Fine", -1, E_FAIL, 0},
        {"Customer", 5, E_FAIL, 0},
    };
    for (const auto& c : cases) {
        modal.iBeeps = 0;
        // Set to 9 for each row, since the failed call is expected to write 0.
        h = 9;
        EXPECT_EQ(AddObj(0, c.pszName, c.iIndex, &h), c.hr) << (c.pszName ? c.pszName : "null");
        EXPECT_EQ(h, 0);
        EXPECT_EQ(modal.iBeeps, c.nBeeps) << (c.pszName ? c.pszName : "null");
        EXPECT_EQ(LastError(), c.hr);
    }
    // Index 0 searches the types together, so this shows that none of the rows with "Fine" left an
    // object behind.
    EXPECT_EQ(Obj("Fine", 0), 0);

    // A scope comes first: a virtual one is stored before the object is made under it.
    TarnHandle hOpen = VirtualOpen();
    // 18 is the type index of sets. The set needs a stored parent, so one call stores the
    // inherited view under Customer and then makes "Sel" in it.
    ASSERT_EQ(AddObj(hOpen, "Sel", 18, &h), S_OK);
    JnObj* pCustomer = Find("Customer");
    EXPECT_TRUE(pk_TYPE_View->FindObject(const_cast<char*>("Open"), pCustomer, nullptr, -1, 0, 0));
    ASSERT_EQ(GetObjFullName(h, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "Set: Customer.Open.Sel");
}

TEST_F(FlatApiObjectTest, FindOrAddRealObjFindsByScopedName)
{
    TarnHandle hCustomer = Obj("Customer"), h = 0, hAgain = 0;
    TarnHandle hViews = 0;
    // Asking for an enumerator before the additions makes sure that it does not freeze the list:
    // the second one, asked for below, must count the new view.
    ASSERT_EQ(EnumScopedObjects(28, hCustomer, &hViews), S_OK);
    // The existing view under its scope is found, not made again.
    ASSERT_EQ(FindOrAddRealObj(hCustomer, "Customers", 28, &h), S_OK);
    EXPECT_EQ(Name(h), "Customer.Customers");
    int32_t iCount = 0;
    ASSERT_EQ(FindOrAddRealObj(hCustomer, "Recent", 28, &hAgain), S_OK);
    EXPECT_EQ(Name(hAgain), "Customer.Recent");
    // The name differs in case alone, so the view just made is found and its handle comes back.
    ASSERT_EQ(FindOrAddRealObj(hCustomer, "recent", 28, &h), S_OK);
    EXPECT_EQ(h, hAgain);
    EXPECT_EQ(FindOrAddRealObj(0, "Order", 5, &h), S_OK);
    EXPECT_EQ(h, Obj("Order"));
    ASSERT_EQ(EnumScopedObjects(28, hCustomer, &hViews), S_OK);
    EXPECT_EQ(GetCountOfItemsInEnumerator(hViews, &iCount), S_OK);
    // Had "recent" made a second view, the count would be 4.
    EXPECT_EQ(iCount, 3);
    // An existing object is the normal case here and not a conflict, so no message may say that it
    // exists.
    EXPECT_FALSE(cb().HasMessage(kMsgObjectExists));

    // A virtual scope is refused and stays virtual.
    TarnHandle hOpen = VirtualOpen();
    // Unlike a failed AddObj, this refusal leaves the caller's handle alone: the 5 is still there
    // afterwards.
    h = 5;
    EXPECT_EQ(FindOrAddRealObj(hOpen, "Sel", 18, &h), E_FAIL);
    EXPECT_EQ(h, 5);
    int32_t f = 0;
    EXPECT_EQ(IsObjVirtual(VirtualOpen(), &f), S_OK);
    EXPECT_EQ(f, 1);
    // An object of a library model is never the answer: the own one is made beside it.
    AddLibrary(7, "LIB");
    // The record is built by hand because the object must carry a surrogate of model 7, the
    // library; it is loaded and connected, so a search by name can come across it.
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.SetName("Supplier");
    record.surSetSurrogate(Sur(7, 3));
    record.SetStored(1);
    mdl().LoadObj(pk_TYPE_Entity, record)->Connect();
    ASSERT_EQ(FindOrAddRealObj(0, "Supplier", 5, &h), S_OK);
    int32_t lSur = 0;
    ASSERT_EQ(GetObjSurrogate(h, &lSur), S_OK);
    EXPECT_NE(lSur, Sur(7, 3));
    // A different surrogate alone would not do: the new Supplier must also not count as a library
    // object.
    EXPECT_FALSE(RyApiFindObj(h)->fIsFromLibrary());

    // Three failures with three reasons: no type, a name that breaks the rules, and a scope handle
    // that stands for nothing.
    EXPECT_EQ(FindOrAddRealObj(hCustomer, "Sel", 0, &h), E_FAIL);
    EXPECT_EQ(FindOrAddRealObj(hCustomer, "Bad..", 18, &h), E_INVALIDARG);
    EXPECT_EQ(FindOrAddRealObj(4711, "Sel", 18, &h), E_POINTER);
}

TEST_F(FlatApiObjectTest, FindObjByNameAndCompositeName)
{
    // Index 0 matches a plain name in whatever type holds it, but a composite name needs the right
    // type: "Customer.Open" is found with 28 and not with 0 or 23. Case is ignored in both parts.
    const struct {
        const char* pszName;
        int iIndex;
        const char* pszFound;
    } cases[] = {
        {"customer", 5, "Customer"},
        {"Customer", 0, "Customer"},
        {"Customer", 28, nullptr},
        {"Nobody", 0, nullptr},
        {"Customer.Open", 28, "Customer.Open"},
        {"customer.customers", 28, "Customer.Customers"},
        {"Customer.Open", 0, nullptr},
        {"Customer.Open", 23, nullptr},
        {"", 0, nullptr},
        {nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        // Not finding is no error: the call returns S_OK and replaces the 9 with 0, for null and
        // empty names as well.
        TarnHandle h = 9, hReal = 9;
        ASSERT_EQ(FindObj(c.pszName, c.iIndex, &h), S_OK) << (c.pszName ? c.pszName : "null");
        EXPECT_EQ(h ? Name(h) : "", c.pszFound ? c.pszFound : "") << (c.pszName ? c.pszName : "null");
        // The composite names are FindObj's alone.
        ASSERT_EQ(FindRealObj(c.pszName, c.iIndex, &hReal), S_OK);
        // For names without a dot both functions must give the same handle.
        if (!c.pszName || std::string(c.pszName).find('.') == std::string::npos) {
            EXPECT_EQ(hReal, h);
        }
    }
    TarnHandle hReal = 9;
    // The same name and type that FindObj resolves above gives 0 here.
    ASSERT_EQ(FindRealObj("Customer.Open", 28, &hReal), S_OK);
    EXPECT_EQ(hReal, 0);
    // The same object keeps its handle.
    EXPECT_EQ(Obj("Customer"), Obj("CUSTOMER"));
    TarnHandle h = 0;
    // An index outside the range is an error, while a name that nobody has is not.
    EXPECT_EQ(FindObj("Customer", 35, &h), E_FAIL);
    EXPECT_EQ(FindObj("Customer", 5, nullptr), E_POINTER);
}

TEST_F(FlatApiObjectTest, ChangeObjRenamesWithItsHeirs)
{
    TarnHandle h = Obj("Order");
    // The blanks around the name are dropped as in AddObj.
    ASSERT_EQ(ChangeObj(h, "  Purchase  "), S_OK);
    EXPECT_EQ(Name(h), "Purchase");
    EXPECT_TRUE(Find("Purchase"));
    // A refused rename must leave the old name. "Customer" passes the name check but is taken, so
    // it gives E_FAIL, and unlike a duplicate in AddObj it beeps.
    const struct {
        const char* pszName;
        HRESULT hr;
        int nBeeps;
    } cases[] = {
        {"Sub.Name", E_INVALIDARG, 1}, // a "." is not cut here
        {"", E_FAIL, 0},
        {"Customer", E_FAIL, 1}, // the rename is refused
    };
    for (const auto& c : cases) {
        modal.iBeeps = 0;
        EXPECT_EQ(ChangeObj(h, c.pszName), c.hr) << c.pszName;
        EXPECT_EQ(modal.iBeeps, c.nBeeps) << c.pszName;
        EXPECT_EQ(Name(h), "Purchase");
    }
    // A null name is E_POINTER here, where AddObj answers E_FAIL.
    EXPECT_EQ(ChangeObj(h, nullptr), E_POINTER);
    // A virtual object is stored under its new name.
    TarnHandle hOpen = VirtualOpen();
    // Renaming is a change of Customer's own copy, so the inherited view becomes a stored one
    // called "Pending".
    ASSERT_EQ(ChangeObj(hOpen, "Pending"), S_OK);
    EXPECT_TRUE(pk_TYPE_View->FindObject(const_cast<char*>("Pending"), Find("Customer"), nullptr, -1, 0, 0));
}

TEST_F(FlatApiObjectTest, DeleteObj)
{
    TarnHandle hOpen = VirtualOpen();
    TarnHandle hTriple = CustomerTriple(false);
    ASSERT_NE(hTriple, 0);
    // Virtual and triple handles are refused and kept.
    for (TarnHandle hKeep : {hOpen, hTriple}) {
        TarnHandle h = hKeep;
        EXPECT_EQ(DeleteObj(&h), E_FAIL);
        EXPECT_EQ(h, hKeep);
    }
    TarnHandle h = Obj("CUSTFILE", 12);
    // Success sets the handle to 0, so the caller does not go on with a handle whose object is
    // gone.
    ASSERT_EQ(DeleteObj(&h), S_OK);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(Obj("CUSTFILE", 12), 0);

    // The application's refusal, and an exception inside the call, keep the object.
    for (bool fThrow : {false, true}) {
        // Replaces the fixture's callback, which always agrees. Answering 0 is a refusal and gives
        // E_FAIL; an exception must not leave the API and comes back as E_POINTER.
        cb().canDeleteObjects = [fThrow](JnContainer<JnObj>*, Window*) -> int {
            if (fThrow) throw std::runtime_error("refused");
            return 0;
        };
        h = Obj("PLACE ORDER", 7);
        EXPECT_EQ(DeleteObj(&h), fThrow ? E_POINTER : E_FAIL);
        EXPECT_NE(h, 0);
        // Finding the object under the same handle shows that neither attempt removed it or made a
        // new one.
        EXPECT_EQ(Obj("PLACE ORDER", 7), h);
    }
    h = 0;
    EXPECT_EQ(DeleteObj(&h), E_POINTER);
    EXPECT_EQ(DeleteObj(nullptr), E_POINTER);
}

TEST_F(FlatApiObjectTest, WhatAHandleStandsFor)
{
    TarnHandle hCustomer = Obj("Customer");
    TarnHandle hViews = Obj("Customer.Customers", 28);
    TarnHandle hOpen = VirtualOpen();
    TarnHandle hVirtualTriple = CustomerTriple(true);
    TarnHandle hTriple = CustomerTriple(false);
    ASSERT_TRUE(hCustomer && hViews && hVirtualTriple && hTriple);

    // Scoped objects show their scope in the name, and the full name adds the type; for the
    // inherited view it also names ORDERS. The triple row has no full name to compare and skips
    // that check. Its virtual flag is 0 although the triple is inherited, because IsObjVirtual
    // does not report triples; IsTripleVirtual does.
    const struct {
        TarnHandle h;
        const char* pszName;
        const char* pszFullName;
        int iIndex;
        const char* pszType;
        int fVirtual, fTriple;
    } cases[] = {
        {hCustomer, "Customer", "Entity: Customer", 5, "Entity", 0, 0},
        {hViews, "Customer.Customers", "View: Customer.Customers", 28, "View", 0, 0},
        {hOpen, "Customer.Open", "View: ORDERS/Customer.Open", 28, "View", 1, 0},
        {hVirtualTriple, "ENT has FLD/ORDER NO'", nullptr, 25, "Triple", 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetObjName(c.h, &bstr), S_OK);
        EXPECT_EQ(Text(bstr), c.pszName);
        if (c.pszFullName) {
            EXPECT_EQ(GetObjFullName(c.h, &bstr), S_OK);
            EXPECT_EQ(Text(bstr), c.pszFullName);
        }
        int32_t i = 9, fVirtual = 9, fTriple = 9;
        EXPECT_EQ(GetObjType(c.h, &i), S_OK);
        EXPECT_EQ(i, c.iIndex);
        EXPECT_EQ(GetObjTypeAsText(c.h, &bstr), S_OK);
        EXPECT_EQ(Text(bstr), c.pszType);
        EXPECT_EQ(IsObjVirtual(c.h, &fVirtual), S_OK);
        EXPECT_EQ(fVirtual, c.fVirtual) << c.pszName;
        EXPECT_EQ(IsObjATriple(c.h, &fTriple), S_OK);
        EXPECT_EQ(fTriple, c.fTriple);
    }
    // A virtual object's scope needs no test; a triple has none.
    TarnHandle hScope = 0;
    EXPECT_EQ(GetObjScope(hOpen, &hScope), S_OK);
    EXPECT_EQ(hScope, hCustomer);
    EXPECT_EQ(GetObjScope(hViews, &hScope), S_OK);
    EXPECT_EQ(hScope, hCustomer);
    // For a triple the call fails and also writes 0 over the scope left from the call before.
    EXPECT_EQ(GetObjScope(hTriple, &hScope), E_FAIL);
    EXPECT_EQ(hScope, 0);
    // Surrogates of real objects only.
    int32_t lSur = 1;
    EXPECT_EQ(GetObjSurrogate(hCustomer, &lSur), S_OK);
    EXPECT_EQ(lSur, Find("Customer")->surGetSurrogate());
    // A virtual object has no surrogate, so the handle is refused with E_POINTER and the number is
    // set to 0 as well.
    EXPECT_EQ(GetObjSurrogate(hOpen, &lSur), E_POINTER);
    EXPECT_EQ(lSur, 0);
    // Making it real stores the object.
    EXPECT_EQ(MakeReal(hOpen), S_OK);
    EXPECT_TRUE(pk_TYPE_View->FindObject(const_cast<char*>("Open"), Find("Customer"), nullptr, -1, 0, 0));
}

TEST_F(FlatApiObjectTest, BadHandlesAndNoModel)
{
    // Taken before the model is opened again, so that it is a handle that was once good.
    TarnHandle hBefore = Obj("Customer");
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    TarnHandle hVerb = Verb("EntHasFld");
    int32_t i = 0;
    TarnHandle h = 0;
    // Four ways to be wrong: no handle, a number that was not given out, a live handle of a verb,
    // and one from the previous opening.
    for (TarnHandle hBad : {0, 4711, hVerb, hBefore}) {
        EXPECT_EQ(GetObjName(hBad, &bstr), E_POINTER) << hBad;
        EXPECT_EQ(GetObjFullName(hBad, &bstr), E_POINTER) << hBad;
        EXPECT_EQ(GetObjType(hBad, &i), E_POINTER) << hBad;
        EXPECT_EQ(GetObjTypeAsText(hBad, &bstr), E_POINTER) << hBad;
        EXPECT_EQ(GetObjScope(hBad, &h), E_POINTER) << hBad;
        EXPECT_EQ(GetObjSurrogate(hBad, &i), E_POINTER) << hBad;
        EXPECT_EQ(IsObjVirtual(hBad, &i), E_POINTER) << hBad;
        EXPECT_EQ(IsObjATriple(hBad, &i), E_POINTER) << hBad;
        EXPECT_EQ(MakeReal(hBad), E_POINTER) << hBad;
        EXPECT_EQ(ChangeObj(hBad, "New"), E_POINTER) << hBad;
        // As a scope, 0 means no scope and would be accepted, so another unknown number takes its
        // place.
        EXPECT_EQ(AddObj(hBad ? hBad : 4712, "New", 5, &h), E_POINTER) << hBad;
        // DeleteObj takes the address of a handle, so it gets a copy and the loop variable keeps
        // its value for the messages.
        TarnHandle hDelete = hBad;
        EXPECT_EQ(DeleteObj(&hDelete), E_POINTER) << hBad;
        EXPECT_EQ(LastError(), E_POINTER);
    }
    TarnHandle hCustomer = Obj("Customer");
    EXPECT_EQ(GetObjName(hCustomer, nullptr), E_POINTER);
    EXPECT_EQ(GetObjType(hCustomer, nullptr), E_POINTER);
    EXPECT_EQ(IsObjVirtual(hCustomer, nullptr), E_POINTER);
    EXPECT_EQ(AddObj(0, "New", 5, nullptr), E_POINTER);

    // Without a model: E_FAIL once the handle passed, or at once where the model comes first.
    ASSERT_EQ(CloseModel(), S_OK);
    // The codes show the order of the checks. GetObjName answers E_FAIL even for 4711, so it looks
    // for the model first; GetObjFullName answers E_POINTER, so it looks at the handle first.
    EXPECT_EQ(GetObjType(hCustomer, &i), E_FAIL);
    EXPECT_EQ(GetObjName(4711, &bstr), E_FAIL);
    EXPECT_EQ(GetObjTypeAsText(4711, &bstr), E_FAIL);
    EXPECT_EQ(GetObjFullName(4711, &bstr), E_POINTER);
    EXPECT_EQ(AddObj(0, "New", 5, &h), E_FAIL);
    EXPECT_EQ(FindObj("Customer", 5, &h), E_FAIL);
    EXPECT_EQ(FindOrAddRealObj(0, "New", 5, &h), E_FAIL);
    EXPECT_EQ(ChangeObj(hCustomer, "New"), E_FAIL);
    TarnHandle hDelete = hCustomer;
    EXPECT_EQ(DeleteObj(&hDelete), E_FAIL);
}
// What an object is as the model holds it: its type, name and scope (type and name), so
// that it can be found again in the reopened model.
std::string Identity(JnObj* pObj)
{
    // Pointers do not survive the reopening, so objects are compared as text. A triple is
    // identified by its surrogate.
    if (pObj->fIsTriple()) return "TRP:" + std::to_string(pObj->surGetSurrogate());
    std::string str = std::string(pObj->pkGetObjType()->IDName()) + ":" + pObj->pszGetName();
    // The scope is written the same way, up to an object that has none: a set in a view of an
    // entity carries all three names, so equal names under different scopes stay apart.
    if (JnObj* pScope = pObj->pobjGetScope()) str += " in " + Identity(pScope);
    return str;
}

TEST_F(FlatApiObjectTest, AnObjectOfEveryTypeMadeWithOrWithoutAScopeIsThereAfterAReopenOrWasRefused)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    std::vector<std::string> made;
    int iNumber = 100;
    auto NameFor = [&](JnObjType* pType, const std::string& str) {
        // Numeric types take a number for a name, and counting up from 101 keeps those names from
        // clashing.
        return pType->IsNumeric() ? std::to_string(++iNumber) : str;
    };
    // A refused creation says why; one answered with an object keeps it.
    auto Note = [&](JnObj* pObj, const std::string& strWhat) {
        // Only stored objects are promised to be there after the reopening, so only these are
        // noted.
        if (pObj && pObj->fIsStored()) {
            made.push_back(Identity(pObj));
            return;
        }
        EXPECT_FALSE(cb().messages.empty()) << strWhat << " was refused without a message";
    };
    auto ByApi = [&](TarnHandle hScope, const std::string& strName, JnObjType* pType) -> JnObj* {
        int iIndex = RyApiIndexOfType(pType);
        if (iIndex <= 0) return nullptr;
        TarnHandle h = 0;
        HRESULT hr = AddObj(hScope, strName.c_str(), iIndex, &h);
        JnQryObj* pQry = hr == S_OK ? RyApiFindObj(h) : nullptr;
        // The names built here keep the rules, so E_INVALIDARG would be a mistake of the test and
        // not a fair refusal.
        EXPECT_TRUE(hr == S_OK || hr == E_FAIL) << strName << " " << hr;
        return pQry ? pQry->pobjGetReal() : nullptr;
    };
    std::vector<JnObjType*> types;
    for (JnObjType* pType = Meta()->Types(); pType; pType = pType->Next())
        if (!pType->fIsTriple()) types.push_back(pType);

    // Unscoped, through the model and through the API; those made scope the next round.
    std::vector<JnObj*> scopes;
    for (JnObjType* pType : types) {
        cb().messages.clear();
        std::string strName = NameFor(pType, std::string("LOOSE ") + pType->IDName());
        JnObj* pObj = mdl().NewObject(strName.c_str(), pType, nullptr);
        Note(pObj, strName);
        // What could be made without a scope is a possible scope itself and is tried as one with
        // each type in the second round.
        if (pObj) scopes.push_back(pObj);
        cb().messages.clear();
        strName = NameFor(pType, std::string("API LOOSE ") + pType->IDName());
        Note(ByApi(0, strName, pType), strName);
    }
    // A triple scopes nothing that stays.
    scopes.push_back(Find("Order")->pkGetTriples());
    ASSERT_TRUE(scopes.back());
    for (JnObj* pScope : scopes) {
        TarnHandle hScope = HandleOf(pScope);
        const std::string strScope = pScope->fIsTriple() ? "TRP" : pScope->pkGetObjType()->IDName();
        for (JnObjType* pType : types) {
            cb().messages.clear();
            std::string strName = NameFor(pType, "IN " + strScope + " " + pType->IDName());
            Note(mdl().NewObject(strName.c_str(), pType, pScope), strName);
            cb().messages.clear();
            strName = NameFor(pType, "API IN " + strScope + " " + pType->IDName());
            Note(ByApi(hScope, strName, pType), strName);
        }
    }
    // Makes sure that enough objects were made for the comparison at the end to mean something.
    ASSERT_GT(made.size(), 2 * types.size());

    ASSERT_EQ(SaveModel(), S_OK);
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    // Holds the identity of each stored object in the reopened model, so that those made can be
    // looked up one by one.
    std::set<std::string> there;
    for (JnObjType* pType : types)
        pType->Objects().ForEach([&](JnObj* pObj) {
            if (pObj->fIsStored()) there.insert(Identity(pObj));
        });
    for (const std::string& str : made) EXPECT_TRUE(there.count(str)) << str << " was made and is gone";
}

// No road that sets a name takes a control character: not the flat API, not the model's own
// creation, not a rename. A name an older model stored with them loads, shows them written out
// in its typed forms, keeps its bytes in its plain name, and no generator takes it.
TEST_F(FlatApiObjectTest, ControlCharactersAreRefusedWhereverANameIsSetAndStoredOnesLoadAndShow)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    TarnHandle hOrder = Obj("Order");
    // Starts at 1 because a 0 byte would end the name and not be part of it.
    for (int c = 1; c < 0x20; ++c) {
        const std::string strC(1, static_cast<char>(c));
        // The character is tried at the start, inside and at the end, since trimming treats the
        // ends of a name differently from its middle.
        for (const std::string& str : {strC + "Lead", "In" + strC + "side", "Trail" + strC}) {
            SCOPED_TRACE(c);
            cb().messages.clear();
            TarnHandle h = 7;
            EXPECT_EQ(AddObj(0, str.c_str(), 5, &h), E_INVALIDARG);
            EXPECT_EQ(h, 0);
            // An ASSERT, because the first message is read below and must exist.
            ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgNameInvalidChar});
            // The message shows the name with its control character written out.
            const std::string strShown = VisibleName(str.c_str());
            EXPECT_FALSE(fHasControlChar(strShown.c_str())) << strShown;
            EXPECT_NE(cb().messages[0].strText.find("'" + strShown + "'"), std::string::npos) << strShown;
            EXPECT_EQ(FindOrAddRealObj(0, str.c_str(), 5, &h), E_INVALIDARG);
            EXPECT_EQ(ChangeObj(hOrder, str.c_str()), E_INVALIDARG);
            EXPECT_EQ(Find("Order")->fSetName(str.c_str()), 0);
            EXPECT_EQ(mdl().NewObject(str.c_str(), pk_TYPE_Entity, nullptr), nullptr);
            // A view under Order goes through creation with a scope, which must refuse the name
            // just as creation without one does.
            EXPECT_EQ(mdl().NewObject(str.c_str(), pk_TYPE_View, Find("Order")), nullptr);
            std::string strAdjusted = str;
            // The adjustment works on the writable copy, and its result must be a name that the
            // check accepts.
            EXPECT_TRUE(ValidObjectName(AdjustToJnName(strAdjusted.data()), nullptr, 0, 1)) << "adjusted";
        }
    }
    // The attempts to rename Order above must have left it unchanged, seen through the handle and
    // in the model.
    EXPECT_EQ(Name(hOrder), "Order");
    EXPECT_EQ(Find("Order")->pszGetName(), std::string("Order"));

    JnObj* pOld = NewObj("Old Name");
    ASSERT_NE(pOld, nullptr);
    // As the older model held it: written straight into the record.
    pOld->SetName("Old\tName\r\n\x01");
    ASSERT_EQ(SaveModel(), S_OK);
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    JnObj* pBack = Find("Old\tName\r\n\x01");
    ASSERT_NE(pBack, nullptr);
    // The typed form writes the characters out, so the tab shows as a backslash and "t"; the plain
    // name on the next line still has the raw bytes.
    EXPECT_EQ(std::string(pBack->pszGetFullName(nullptr)), "Entity: Old\\tName\\r\\n\\x01");
    EXPECT_EQ(std::string(pBack->pszName(nullptr, 0, nullptr)), "Old\tName\r\n\x01");
    EXPECT_EQ(VisibleName("Plain Name"), "Plain Name");
    cb().messages.clear();
    EXPECT_EQ(fJnGenNameOk(pBack), 0);
    // The view's own name is good, so what is refused below can only come from its scope.
    JnObj* pUnder = mdl().NewObject("Under Old", pk_TYPE_View, pBack);
    ASSERT_NE(pUnder, nullptr);
    EXPECT_EQ(fJnGenNameOk(pUnder), 0) << "its scope's name goes into the code too";
    JnGenObj gen(pBack, nullptr, 0);
    EXPECT_EQ(gen.fCheckObject(), 0);
    // One message for each of the three refusals: the object, the view under it and the generator
    // object.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>(3, kMsgNameInvalidChar));
    EXPECT_NE(cb().messages[0].strText.find("Old\\tName\\r\\n\\x01"), std::string::npos) << cb().messages[0].strText;
    EXPECT_EQ(fJnGenNameOk(Find("Order")), 1);
    // Its owner gives it a name that every road takes.
    EXPECT_EQ(pBack->fSetName("Old Name"), 1);
    // The view was not touched; giving its scope a good name is enough for it to pass.
    EXPECT_EQ(fJnGenNameOk(pUnder), 1);
}

} // namespace
