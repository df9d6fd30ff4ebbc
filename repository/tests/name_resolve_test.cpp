// Name rules of qualified names and the adjustment of texts into names; resolving typed
// names to objects, with library constants, imports and the user's choice.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjresolve.h"
#include "repository/utils/jnvalidate.h"

#include "platform/ryutil/jncontainer.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using NameResolveTest = ModelTest;

namespace {
// A type of objects that may stand without a scope and has the scope depth asked for.
JnObjType* TypeOfDepth(JnMetaData& meta, int iDepth)
{
    // Walks the model's type list and returns the first fit, or nullptr, which the caller has to
    // check. Numeric types are left out because their names must be digits, and the attribute type
    // because it takes a name of several parts whatever its depth.
    for (JnObjType* p = meta.Types(); p; p = p->Next())
        if (p->ScopeDepth() == iDepth && !p->IsNumeric() && !p->fIsTriple() && p != pk_TYPE_Attribute) return p;
    return nullptr;
}
} // namespace

TEST_F(NameResolveTest, QualifiedNamesAreCheckedPartByPart)
{
    // With a scope depth of 1 a name may have one qualifier: "Customer.Name" passes, while
    // "Customer.Name.Part" has two and is refused. "Customer..Name" passes too, so two dots in a
    // row are not counted as two qualifiers.
    JnObjType* pDepth1 = TypeOfDepth(meta(), 1);
    ASSERT_TRUE(pDepth1);
    ASSERT_TRUE(pk_TYPE_Number && pk_TYPE_Number->ScopeDepth() >= 1);
    struct Case {
        const char* pszName;
        JnObjType* pType;
        int iMsg;
    } cases[] = {
        {"Customer.Name", pDepth1, 0},
        {"Customer.Name.Part", pDepth1, kMsgNameTooManyQualifiers},
        {"Customer..Name", pDepth1, 0},
        {"Cust  omer.Name", pDepth1, kMsgNameMultipleBlanks},
        {"Field.12", pk_TYPE_Number, 0},
        {"Field.12a", pk_TYPE_Number, kMsgNameNotNumeric},
        {"Any.thing.at.all", pk_TYPE_Attribute, 0},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        // Starts at a value no case expects, so a CheckName that leaves the number unset cannot
        // pass for the 0 of a good name.
        int iMsg = -1;
        EXPECT_EQ(CheckName(c.pszName, c.pType, &iMsg), c.iMsg == 0) << c.pszName;
        EXPECT_EQ(iMsg, c.iMsg) << c.pszName;
        // The messages were cleared for this round, so a refused name must report exactly one and
        // a good name none.
        EXPECT_EQ(cb().messages.size(), c.iMsg ? 1u : 0u) << c.pszName;
    }
}

TEST_F(NameResolveTest, AdjustingATextKeepsCaseAndMendsBlanksAndInvalidCharacters)
{
    const char* pszCharSet = meta().CharSet();
    ASSERT_TRUE(pszCharSet && *pszCharSet);
    // The character put between "big" and "name" comes from the model's own set, so the test holds
    // whatever that set contains. It becomes a hyphen, the outer blanks go and the inner double
    // blank shrinks to one.
    std::string strText = std::string("  my  big") + pszCharSet[0] + "name  ";
    char szBuf[64];
    std::strcpy(szBuf, strText.c_str());
    EXPECT_STREQ(AdjustToJnName(szBuf), "my big-name");
    char szLong[] = "abcdefghijklmnopqrstuvwxyzabcdefghij";
    // 36 letters go in and the first 32 are kept, the longest name a record can store.
    EXPECT_EQ(std::strlen(AdjustToJnName(szLong)), 32u);
}

TEST_F(NameResolveTest, ALibraryNumberResolvesToTheLocalOneCreatedWhenMissing)
{
    AddLibrary(7, "LIB");
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Number->iGetId());
    record.SetName("42");
    // The surrogate is built with the library's number 7, which is what makes the loaded object a
    // library object.
    record.surSetSurrogate(Sur(7, 3));
    record.SetStored(1);
    JnObj* pLib = mdl().LoadObj(pk_TYPE_Number, record);
    pLib->Connect();
    JnObj* pLocal = ResolveName(nullptr, "42", pk_TYPE_Number);
    ASSERT_TRUE(pLocal);
    EXPECT_NE(pLocal, pLib);
    EXPECT_FALSE(pLocal->fIsFromLibrary());
    EXPECT_STREQ(pLocal->pszGetName(), "42");
    // A second call must return the object the first one made, not create another 42.
    EXPECT_EQ(ResolveName(nullptr, "42", pk_TYPE_Number), pLocal);
}

TEST_F(NameResolveTest, SystemValuesOfOneNameInTwoLibrariesGiveTheFirstWithoutAQuestion)
{
    ASSERT_TRUE(pk_TYPE_System);
    AddLibrary(7, "LIB1");
    AddLibrary(8, "LIB2");
    for (int id : {7, 8}) {
        JnObjRecord record;
        record.SetTypeId(pk_TYPE_System->iGetId());
        record.SetName("*Blank");
        record.surSetSurrogate(Sur(id, 3));
        record.SetStored(1);
        mdl().LoadObj(pk_TYPE_System, record)->Connect();
    }
    // Clears the calls made while loading, so that the check at the end sees only those of the
    // resolving.
    cb().calls.clear();
    JnContainer<JnObj> all;
    // The container form returns both candidates, which proves that the single form below really
    // had a choice to make.
    ResolveName(nullptr, "*Blank", pk_TYPE_System, all);
    EXPECT_EQ(all.iGetLength(), 2);
    JnObj* pFound = ResolveName(nullptr, "*Blank", pk_TYPE_System);
    ASSERT_TRUE(pFound);
    EXPECT_STREQ(pFound->pszGetName(), "*Blank");
    EXPECT_TRUE(std::find(cb().calls.begin(), cb().calls.end(), "iResolveObjName") == cb().calls.end());
}

TEST_F(NameResolveTest, SeveralCandidatesAskTheUserAndAnImportTakesTheFirst)
{
    JnObj* pA = NewObj("Dup", pk_TYPE_Entity);
    JnObj* pScope = NewObj("Holder", pk_TYPE_Entity);
    ASSERT_TRUE(pA && pScope);
    JnContainer<JnObjType> types;
    types.AddToTail(pk_TYPE_Entity);
    types.AddToTail(pk_TYPE_List);
    JnObj* pList = NewObj("Dup", pk_TYPE_List);
    ASSERT_TRUE(pList);
    JnContainer<JnObj> seen;
    // Records the candidates and picks the last. As the entity comes first, getting the list back
    // shows that the callback's answer is used and not simply the first match.
    cb().resolveObjName = [&seen](JnContainer<JnObj>* pCandidates) {
        seen.CopyContainer(*pCandidates);
        return pCandidates->PeekTail();
    };
    char szText[] = "  Dup  ";
    EXPECT_EQ(pobjJNResolveObjName(szText, types, nullptr, 0, 0), pList);
    ASSERT_EQ(seen.iGetLength(), 2);
    EXPECT_EQ(seen.PeekHead(), pA);

    // During an import the same two candidates exist, but the callback must not run and the first,
    // the entity, is taken.
    cb().fImporting = 1;
    cb().calls.clear();
    char szAgain[] = "Dup";
    EXPECT_EQ(pobjJNResolveObjName(szAgain, types, nullptr, 0, 0), pA);
    EXPECT_TRUE(cb().calls.empty());

    // A type prefix adds the prefix type's matches first.
    char szTyped[64];
    std::snprintf(szTyped, sizeof szTyped, "%s: Dup", pk_TYPE_List->pszGetSimpleName());
    JnContainer<JnObj> found;
    pobjJNResolveObjName(found, szTyped, types, nullptr, 0, 0, 1);
    ASSERT_GE(found.iGetLength(), 1);
    // The list leads here although the entity type stands first in types, so the prefix outranks
    // the order of the container.
    EXPECT_EQ(found.PeekHead(), pList);
}

TEST_F(NameResolveTest, UnscopedNamesAreCleanedAndFoundInTheNameMap)
{
    JnObj* pA = NewObj("Big Order", pk_TYPE_Entity);
    ASSERT_TRUE(pA);
    JnContainer<JnObj> found;
    // Left empty on purpose: without types the name is still found.
    JnContainer<JnObjType> types;
    char szText[] = " Big \t  Order ";
    ResolveUnscopedName(found, szText, types);
    // The caller's buffer is changed in place, with the blank, tab and two blanks between the
    // words reduced to one blank. It must therefore be a writable array and not a literal.
    EXPECT_STREQ(szText, "Big Order");
    ASSERT_EQ(found.iGetLength(), 1);
    EXPECT_EQ(found.PeekHead(), pA);
}

TEST_F(NameResolveTest, OriginalNamesAreTheNamesOfObjectsWithoutAnOriginalNameProperty)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pSet = NewObj("Orders", pk_TYPE_Set, pA);
    ASSERT_TRUE(pA && pSet);
    EXPECT_EQ(pk_TYPE_Entity->FindObject("CUSTOMER", nullptr, nullptr, -1, 0, 1), pA);
    // The third argument excludes an object. With the only match excluded nothing is left to find.
    EXPECT_EQ(pk_TYPE_Entity->FindObject("CUSTOMER", nullptr, pA, -1, 0, 1), nullptr);
    EXPECT_EQ(pk_TYPE_Set->FindObject("orders", pA, nullptr, -1, 0, 1), pSet);
    // A scoped object is found only through its scope; without one the same name gives nullptr,
    // although case is ignored in both searches.
    EXPECT_EQ(pk_TYPE_Set->FindObject("orders", nullptr, nullptr, -1, 0, 1), nullptr);
}
