// Model objects: surrogates, names and scoped names, the name hash key and map, renaming
// and clash resolution, modification marking, permissions and the editing check.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"
#include "repository/utils/jnvalidate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rypool.h"
#include "testsupport/tempdir.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using ObjectTest = ModelTest;

// Temporary surrogates count down from -1, and a mark keeps the lowest one handed out or read so
// far. A new object takes the number just below the mark, so it cannot collide with a record that
// was loaded earlier.
TEST_F(ObjectTest, NewObjectsTakeTemporarySurrogatesAndRecordsLowerTheMark)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pB = NewObj("Order");
    ASSERT_TRUE(pA && pB);
    EXPECT_EQ(pA->surGetSurrogate(), -1);
    EXPECT_EQ(pB->surGetSurrogate(), -2);
    // A new object already counts as modified, in its data and in its name, and m_pUser is its
    // owner. A test that watches for a later change therefore has to call ClearLocalFlags first.
    EXPECT_TRUE(pA->fIsNewObject());
    EXPECT_TRUE(pA->fIsDataModified());
    EXPECT_TRUE(pA->fIsNameModified());
    EXPECT_EQ(pA->rsurGetUserSur(), m_pUser->iGetId());
    EXPECT_EQ(pk_TYPE_Entity->FindObject(-2), pB);

    // A record read from a file lowers the mark only when its surrogate is lower.
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.SetName("Invoice");
    record.surSetSurrogate(-40);
    JnObj* pRead = mdl().LoadObj(pk_TYPE_Entity, record);
    EXPECT_EQ(pRead->pkGetObjType(), pk_TYPE_Entity);
    // Reading -40 moved the mark down from -2, so the next object gets -41.
    EXPECT_EQ(NewObj("Product")->surGetSurrogate(), -41);
    record.surSetSurrogate(-3);
    record.SetName("Line");
    mdl().LoadObj(pk_TYPE_Entity, record);
    // The record with -3 lies above the mark of -41 and leaves it alone, so the next object gets
    // -42.
    EXPECT_EQ(NewObj("Supplier")->surGetSurrogate(), -42);
}

// The key is built letter by letter as key * 33 + the upper-case letter. For "abc" that is 65,
// then 65 * 33 + 66 = 2211, then 2211 * 33 + 67 = 73030. A null name gives 0.
TEST_F(ObjectTest, NameHashKeyUpperCasesAndWrapsAt32Bits)
{
    struct Case {
        const char* pszName;
        LONG lKey;
    } cases[] = {
        {"abc", 73030},
        {"ABC", 73030},
        {"", 0},
        {nullptr, 0},
        // 33 * 'A'... wraps: computed in unsigned 32-bit arithmetic and read as signed.
        {"ZZZZZZZZZZ", static_cast<LONG>([] {
             // Signed overflow is undefined in C++, so the expected value is worked out unsigned
             // and cast at the end. Six letters give 3632253660, which still fits in 32 bits; the
             // seventh wraps.
             uint32_t u = 0;
             for (int i = 0; i < 10; ++i) u = u * 33u + 'Z';
             return u;
         }())},
        // The accented letters upper-case by the Windows-1252 rules: "\xe9" is "\xc9".
        {"\xe9t\xe9", JnObj::JnHashKey("\xc9T\xc9")},
    };
    // The null case is printed as the word "null", because a null char pointer may not be
    // streamed.
    for (const Case& c : cases) EXPECT_EQ(JnObj::JnHashKey(c.pszName), c.lKey) << (c.pszName ? c.pszName : "null");
    EXPECT_EQ(surJnGetNameHashKey("abc"), 73030);
    JnObj* pObj = NewObj("abc");
    EXPECT_EQ(pObj->lGetHashKey(), 73030);
    // A match needs the name, compared without regard to case, and the key. With 73031 the same
    // name is refused, so a caller must pass the key that belongs to the name.
    EXPECT_TRUE(pObj->MatchSimpleName("ABC", 73030));
    EXPECT_FALSE(pObj->MatchSimpleName("ABC", 73031));
}

// One scoped table is named under many flag combinations. When both the type name and the type id
// are asked for, the type name wins; JN_NAME_EACH_TYPE puts the id in front of every part, not
// just in front of the whole.
TEST_F(ObjectTest, DisplayNamesFollowTheirFlags)
{
    JnObj* pEntity = NewObj("Customer");
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pEntity);
    ASSERT_TRUE(pTable);
    // The scope is recorded on both sides: the table keeps the surrogate and type id of its scope,
    // and the entity's scoped chain leads to the table.
    EXPECT_EQ(pTable->surGetScopeSur(), pEntity->surGetSurrogate());
    EXPECT_EQ(pTable->iGetScopeTypeId(), pk_TYPE_Entity->iGetId());
    EXPECT_EQ(pEntity->pkGetScopedChain()->pkGetObj(), pTable);

    struct Case {
        DWORD dwFlags;
        const char* pszExpected;
    } cases[] = {
        {0, "Customer.CUST"},
        {JN_NAME_NO_SCOPE, "CUST"},
        {JN_NAME_TYPE, "Table: Customer.CUST"},
        {JN_NAME_TYPE_ID, "TBL: Customer.CUST"},
        {JN_NAME_TYPE | JN_NAME_TYPE_ID, "Table: Customer.CUST"},
        {JN_NAME_EACH_TYPE, "ENT: Customer.TBL: CUST"},
        {JN_NAME_MODEL, "ORDERS/Customer.CUST"},
        // Only a library object shows its model with flag 1.
        {JN_NAME_LIB_MODEL, "Customer.CUST"},
        {9, "Table: Customer.CUST"},
    };
    for (const Case& c : cases) EXPECT_STREQ(pTable->pszName(nullptr, c.dwFlags, nullptr), c.pszExpected) << c.dwFlags;

    char szBuf[64] = {};
    // The full name is both returned and written to the caller's buffer, and it carries the type
    // and the scope.
    EXPECT_STREQ(pTable->pszGetFullName(szBuf), "Table: Customer.CUST");
    EXPECT_STREQ(szBuf, "Table: Customer.CUST");

    // With a triple scope the scope is shown only when it is not the one the context gives.
    JnTripleScope scope;
    scope.SetScope(pEntity);
    EXPECT_STREQ(pTable->pszName(nullptr, 0, &scope), "CUST");
    JnObj* pOther = NewObj("Supplier");
    scope.SetScope(pOther);
    EXPECT_STREQ(pTable->pszName(nullptr, 0, &scope), "Customer.CUST");

    JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, 1);
    // The surrogate is appended after the name, in brackets, without any flag being passed.
    EXPECT_STREQ(pEntity->pszName(nullptr, 0, nullptr), "Customer [-1]");
}

// The surrogate option changes what every kind of name shows. A temporary surrogate appears as a
// plain negative number, one that names a model as model/id, such as 7/3.
TEST_F(ObjectTest, SurrogatesInNamesShowAlikeOnObjectsTriplesAndRecords)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    // The triple draws from the same countdown as the objects: they took -1 and -2, so it gets -3.
    // In "Order [-2] [-3]" the first number belongs to Order and the second to the triple.
    JnTriple* pIs = NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder);
    ASSERT_TRUE(pIs);
    // Model 7 is not attached yet, so its name is shown as unknown together with the id.
    JnVarient library("Web", "", Sur(7, 3));
    struct Case {
        int iOption;
        const char* pszObject;
        const char* pszTriple;
        const char* pszUser;
        const char* pszLibrary;
    };
    const Case kCases[] = {
        {0, "Customer", "Customer/is a/Order", "MIRA", "< Unknown [id=7] >/Web"},
        {1, "Customer [-1]", "Customer [-1]/is a/Order [-2] [-3]", "MIRA [1/5]", "< Unknown [id=7] >/Web [7/3]"},
    };
    for (const Case& c : kCases) {
        JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, c.iOption);
        EXPECT_STREQ(pCustomer->pszName(nullptr, 0, nullptr), c.pszObject);
        EXPECT_STREQ(pIs->pszName(nullptr, 0, nullptr), c.pszTriple);
        EXPECT_STREQ(m_pUser->pszGetName(), c.pszUser);
        EXPECT_STREQ(library.pszGetName(), c.pszLibrary);
    }
    AddLibrary(7, "LIB");
    // Once model 7 is known the same record shows "LIB", so the name is put together anew when it
    // is asked for. The surrogate option is still 1 from the last case.
    EXPECT_STREQ(library.pszGetName(), "LIB/Web [7/3]");
}

// Walking up the scopes of such an object would not end, so pszName gives null instead of a name.
// Callers have to expect null here.
TEST_F(ObjectTest, AScopeChainThatLeadsBackHasNoName)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B", pk_TYPE_Table, pA);
    ASSERT_TRUE(pB);
    // A scope read with the surrogate of its own scopee.
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.SetName("Loop");
    record.surSetSurrogate(pB->surGetSurrogate());
    JnObj* pLoop = mdl().LoadObj(pk_TYPE_Entity, record);
    // The chain now reads B (-2), A (-1), Loop (-2). The surrogate repeats although pLoop is a
    // separate object of another type.
    pA->SetScopingObj(pLoop);
    EXPECT_EQ(pB->pszName(nullptr, 0, nullptr), nullptr);
    EXPECT_STREQ(pB->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr), nullptr);
    // Nor a stub name: naming the scopes would never end.
    EXPECT_EQ(pB->pszStubName(nullptr, 0, nullptr), nullptr);
}

// Renaming passes through several outcomes here: no change, a cut name, a clash that is undone and
// a null name. The return value is 1 when the object ends up with an accepted name and 0
// otherwise.
TEST_F(ObjectTest, NamesAreBoundedAndRenamingChecksTheName)
{
    std::string str32(32, 'N'), str40(40, 'M');
    JnObj* pObj = NewObj(str32.c_str());
    ASSERT_TRUE(pObj);
    EXPECT_EQ(std::string(pObj->pszGetName()), str32);
    cb().messages.clear();

    // Renaming to the same name changes nothing.
    int iChanges = mdl().ChangeCount();
    // The object is new and still marked as modified. Without this call the check on
    // fIsNameModified below would see the mark left by its creation.
    pObj->ClearLocalFlags();
    EXPECT_EQ(pObj->fSetName(str32.c_str()), 1);
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    EXPECT_FALSE(pObj->fIsNameModified());

    // A longer name is cut to 32 characters, which is a valid name.
    EXPECT_EQ(pObj->fSetName(str40.c_str()), 1);
    // The 40 letters are cut to 32 before the name is checked, so no message about the length
    // stops the renaming.
    EXPECT_EQ(std::string(pObj->pszGetName()), std::string(32, 'M'));
    EXPECT_TRUE(pObj->fIsNameModified());
    EXPECT_TRUE(pObj->fIsDataModified());
    JnContainer<JnObj> found;
    // The name map is brought up to date with the renaming: the new name is found, even in lower
    // case, and the old one no longer leads to the object.
    EXPECT_EQ(JnObj::MapLookupByName(std::string(32, 'm').c_str(), found), 1);
    EXPECT_EQ(JnObj::MapLookupByName(str32.c_str(), found), 0);

    // A clash is refused and the old name comes back.
    NewObj("Taken");
    cb().messages.clear();
    // "TAKEN" clashes with "Taken" because case does not count.
    EXPECT_EQ(pObj->fSetName("TAKEN"), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgObjectExists});
    EXPECT_EQ(std::string(pObj->pszGetName()), std::string(32, 'M'));

    AssertRecorder asserts;
    // A null name raises one assertion and returns 0. The recorder collects the failure so that
    // its source and line can be compared.
    EXPECT_EQ(pObj->fSetName(nullptr), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Object\\Object");
    EXPECT_EQ(asserts.failures()[0].iLine, 539);
}

// The model holds the log list as an object and also gives out its name, so a renaming has to
// reach both. GetLogList keeps returning the same object throughout.
TEST_F(ObjectTest, RenamingTheLogListOrItsScopeSetsTheListAgain)
{
    JnObj* pFolder = NewObj("Folder");
    JnObj* pList = NewObj("Changes", pk_TYPE_List, pFolder);
    JnObj* pOther = NewObj("Other", pk_TYPE_List);
    ASSERT_TRUE(pFolder && pList && pOther);
    mdl().SetLogList(pList);
    ASSERT_STREQ(mdl().GetLogListName(), "Changes");
    EXPECT_EQ(pList->fSetName("Impact"), 1);
    EXPECT_STREQ(mdl().GetLogListName(), "Impact");
    EXPECT_EQ(mdl().GetLogList(), pList);
    // Renaming up the scope chain sets it again too; another list leaves it alone.
    cb().messages.clear();
    EXPECT_EQ(pFolder->fSetName("Archive"), 1);
    // Renaming the folder does not alter the list's own name, so this message is the visible sign
    // that the list was set again.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgListWithoutAutoLog});
    cb().messages.clear();
    EXPECT_EQ(pOther->fSetName("Elsewhere"), 1);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(mdl().GetLogList(), pList);
    mdl().SetLogList(nullptr);
}

// NewObj returns null when the name is refused, and one message tells the reason. A clash needs
// the same type as well as the same name, so a field may share its name with an entity.
TEST_F(ObjectTest, NewObjectsWithBadOrClashingNamesAreRefused)
{
    ASSERT_TRUE(NewObj("Customer"));
    cb().messages.clear();
    EXPECT_EQ(NewObj("customer"), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgObjectExists});
    // The same name in another scope, or of another type, is no clash.
    EXPECT_TRUE(NewObj("Customer", pk_TYPE_Field));
    cb().messages.clear();
    EXPECT_EQ(NewObj(" Lead"), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNameLeadingBlank});
    // Constants of the same name do not clash.
    EXPECT_TRUE(NewObj("12", pk_TYPE_Number));
    EXPECT_TRUE(NewObj("12", pk_TYPE_Number));
}

// The map spans types: one lookup finds the entity and the table. It compares whole names without
// regard to case, so "Orders" is not counted for "order".
TEST_F(ObjectTest, TheNameMapFindsOnlyStoredObjects)
{
    JnObj* pA = NewObj("Order");
    JnObj* pB = NewObj("ORDER", pk_TYPE_Table);
    NewObj("Orders");
    JnContainer<JnObj> found;
    EXPECT_EQ(JnObj::MapLookupByName("order", found), 2);
    EXPECT_TRUE(found.Has(pA) && found.Has(pB));
    pB->UnStore();
    // After UnStore the table still exists, but the lookup passes over it. The return value is the
    // number of matches.
    EXPECT_EQ(JnObj::MapLookupByName("order", found), 1);
    EXPECT_EQ(found.PeekHead(), pA);
    JnObj::MapReset();
    // Resetting empties the map for all objects; pA is not deleted, yet it cannot be found by name
    // any more.
    EXPECT_EQ(JnObj::MapLookupByName("order", found), 0);
}

// A blank and eight hex digits are added to the name. The 30-letter name is cut to 22 letters
// first, giving 22 + 1 + 8 = 31 characters, which stays within the limit of 32. The surrogates -1
// and -2 read ffffffff and fffffffe.
TEST_F(ObjectTest, AdjustNameAppendsTheSurrogateInHex)
{
    struct Case {
        const char* pszName;
        const char* pszExpected;
    } cases[] = {
        {"Customer", "Customer ffffffff"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUV fffffffe"},
    };
    for (const Case& c : cases) {
        JnObj* pObj = NewObj(c.pszName);
        ASSERT_TRUE(pObj);
        cb().messages.clear();
        // The message quotes the old display name, so it has to be copied before AdjustName
        // changes it.
        std::string strOld = pObj->pszName(nullptr, 9, nullptr);
        pObj->AdjustName();
        EXPECT_STREQ(pObj->pszGetName(), c.pszExpected);
        // The renaming is recorded as a change by the system.
        EXPECT_TRUE(pObj->IsSysModified());
        ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgRenamed});
        EXPECT_EQ(cb().messages[0].strText, "W-GRP-1016:The object '" + strOld + "' was renamed to '" +
                                                std::string(c.pszExpected) + "' to avoid a name clash");
        JnContainer<JnObj> found;
        // The new name must be in the name map at once, or a later clash with it would go unseen.
        EXPECT_EQ(JnObj::MapLookupByName(c.pszExpected, found), 1);
    }
}

TEST_F(ObjectTest, AdjustNameTakesAnotherNumberWhileTheNameIsTaken)
{
    JnObj* pFirst = NewObj("Item");                       // -1
    ASSERT_TRUE(NewObj("Item ffffffff", pk_TYPE_Entity)); // -2 holds the name -1 would take
    pFirst->AdjustName();
    // ffffffff is taken, and -2 belongs to the second object, so the name gets fffffffd, which is
    // -3, the next number down.
    EXPECT_STREQ(pFirst->pszGetName(), "Item fffffffd");
    // Constants are never renamed.
    JnObj* pNumber = NewObj("7", pk_TYPE_Number);
    pNumber->AdjustName();
    EXPECT_STREQ(pNumber->pszGetName(), "7");
}

// Blanks at the ends go, runs of blanks shrink to one, and blanks on either side of the separating
// dot vanish. This needs no model, hence the plain TEST.
TEST(ObjectNames, TidySpaces)
{
    struct Case {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {
        {"  Order   Line . Amount ", "Order Line.Amount"},
        {"Order.Line", "Order.Line"},
        {"", ""},
        {"A  B", "A B"},
        {"A .B", "A.B"},
        {"A. B", "A.B"},
    };
    for (const Case& c : cases) {
        char szBuf[64];
        // The function works in place and cannot be given a literal, so the input is copied to a
        // writable buffer. A new case must fit in 64 characters with its terminator.
        std::strcpy(szBuf, c.pszIn);
        EXPECT_STREQ(pszJnTidySpacesInObjectName(szBuf), c.pszOut) << c.pszIn;
    }
    EXPECT_EQ(pszJnTidySpacesInObjectName(nullptr), nullptr);
}

// A name may break several rules, but one message is reported, so the order of the checks matters.
// Tabs and line ends are invalid characters even at the ends of a name; just the space counts as a
// blank there.
TEST_F(ObjectTest, ValidObjectNameChecksInOrder)
{
    struct Case {
        std::string strName;
        // With the numeric flag the whole text must be a number without leading zeros. "12 " is
        // therefore reported as not numeric, not as having a trailing blank.
        int fNumeric;
        int iMsg;
    } cases[] = {
        {"", 0, kMsgNameBlank},
        {" Lead", 0, kMsgNameLeadingBlank},
        {"Trail ", 0, kMsgNameTrailingBlank},
        {std::string(33, 'x'), 0, kMsgNameTooLong},
        {std::string(32, 'x'), 0, 0},
        {"Two  blanks", 0, kMsgNameMultipleBlanks},
        {"Dot.ted", 0, kMsgNameSeparator},
        {"Sla/sh", 0, kMsgNameInvalidChar},
        {"Tab\there", 0, kMsgNameInvalidChar},
        {"\tLeading tab", 0, kMsgNameInvalidChar},
        {"Line\n", 0, kMsgNameInvalidChar},
        {"Return\rx", 0, kMsgNameInvalidChar},
        {"\x01", 0, kMsgNameInvalidChar},
        {"Unit\x1F", 0, kMsgNameInvalidChar},
        {"Del\x7F", 0, 0},
        {"-12", 1, 0},
        {"0", 1, 0},
        {"012", 1, kMsgNameNotNumeric},
        {"-", 1, kMsgNameNotNumeric},
        {"12a", 1, kMsgNameNotNumeric},
        {"12 ", 1, kMsgNameNotNumeric},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        // Starting from -1 shows that the function writes the message id itself, including 0 for a
        // valid name.
        int iMsg = -1;
        int fValid = ValidObjectName(c.strName.c_str(), &iMsg, c.fNumeric, 0);
        EXPECT_EQ(iMsg, c.iMsg) << c.strName;
        EXPECT_EQ(fValid, c.iMsg == 0) << c.strName;
        EXPECT_EQ(cb().messages.size(), c.iMsg ? 1u : 0u) << c.strName;
        // Quiet: the same answer, nothing reported.
        cb().messages.clear();
        EXPECT_EQ(ValidObjectName(c.strName.c_str(), &iMsg, c.fNumeric, 1), c.iMsg == 0);
        EXPECT_TRUE(cb().messages.empty());
    }
}

// Whether an object belongs to a library follows from the model number in its surrogate. Sur(7, 3)
// names model 7, while the temporary surrogate of pOwn counts as the own model.
TEST_F(ObjectTest, LibraryObjectsAreNeverMarkedAndTemporaryOnesAreOwn)
{
    JnObj* pOwn = NewObj("Own");
    EXPECT_FALSE(pOwn->fIsFromLibrary());
    EXPECT_EQ(pOwn->iGetGrpMdlId(), kOwn);

    mdl().AddModel(7, "LIB", 1);
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.SetName("Shared");
    record.surSetSurrogate(Sur(7, 3));
    record.SetStored(1);
    JnObj* pLib = mdl().LoadObj(pk_TYPE_Entity, record);
    pLib->Connect();
    EXPECT_TRUE(pLib->fIsFromLibrary());
    EXPECT_EQ(pLib->iGetGrpMdlId(), 7);
    EXPECT_STREQ(pLib->pszName(nullptr, JN_NAME_LIB_MODEL, nullptr), "LIB/Shared");

    int iChanges = mdl().ChangeCount();
    // Both calls are ignored for a library object: neither its flags nor the model's change count
    // move.
    pLib->SetModified();
    pLib->SetSysModified();
    EXPECT_FALSE(pLib->fIsModified());
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    pOwn->ClearLocalFlags();
    pOwn->SetSysModified();
    EXPECT_TRUE(pOwn->IsSysModified());
    // The own object raises the count by one, which shows that the count would have moved for the
    // library object too.
    EXPECT_EQ(mdl().ChangeCount(), iChanges + 1);

    // A library object is stored only while its library is attached.
    EXPECT_TRUE(pLib->fIsStored());
    mdl().ClearModel(7);
    // The record's stored flag was not touched; detaching model 7 alone changes the answer.
    EXPECT_FALSE(pLib->fIsStored());
}

// The first argument of fCanEdit decides whether a refusal is reported: with 0 the constant is
// refused silently, with 1 a message follows. A constant within a scope may be edited, one without
// a scope may not.
TEST_F(ObjectTest, EditingCheck)
{
    JnObj* pOwn = NewObj("Own");
    JnObj* pConstant = NewObj("Yes", pk_TYPE_System);
    JnObj* pScopedConstant = NewObj("Yes", pk_TYPE_System, pOwn);
    ASSERT_TRUE(pOwn && pConstant && pScopedConstant);
    cb().messages.clear();
    EXPECT_EQ(pOwn->fCanEdit(1, 1), 1);
    EXPECT_EQ(pConstant->fCanEdit(0, 1), 0);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(pConstant->fCanEdit(1, 1), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgConstantReadOnly});
    EXPECT_EQ(pScopedConstant->fCanEdit(1, 1), 1);

    // Only the owner may edit an object that only the owner may update.
    pOwn->SetPermission(1, 0, 0);
    auto* pOther = new JnUser("ALEX", "", Sur(kOwn, 6), -1);
    meta().Users().Add(pOther, pOther->iGetId());
    // The object was made by m_pUser, so switching to ALEX makes the current user someone other
    // than the owner.
    mdl().SetCurrentUser(pOther->iGetId());
    cb().messages.clear();
    EXPECT_EQ(pOwn->fCanEdit(1, 1), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
    // Everybody's permission lets anyone edit.
    pOwn->SetPermission(0, 0, 1);
    // SetPermission went through although ALEX does not own the object; it makes no check.
    // fSetPermission below is the checked way and refuses the same user.
    EXPECT_EQ(pOwn->fCanEdit(1, 1), 1);
    // A user who is not the owner nor the administrator may not change the permissions.
    cb().messages.clear();
    EXPECT_EQ(pOwn->fSetPermission(1, 1, 1), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
}

TEST_F(ObjectTest, ObjectsComeFromTheirPool)
{
    // An object of a type without a class of its own.
    LONG lBefore = JnObj::s_pAllocator ? JnObj::s_pAllocator->lGetLiveCount() : 0;
    ASSERT_TRUE(NewObj("Plain", pk_TYPE_HTML));
    ASSERT_NE(JnObj::s_pAllocator, nullptr);
    EXPECT_EQ(JnObj::s_pAllocator->lGetLiveCount(), lBefore + 1);
    JnObj* pObj = NewObj("Pooled");
    JnObj* pScoped = NewObj("Inner", pk_TYPE_Table, pObj);
    ASSERT_TRUE(pScoped);
    ASSERT_NE(JnObjectChain::s_pAllocator, nullptr);
    LONG lNodes = JnObjectChain::s_pAllocator->lGetLiveCount();
    // Scoping the table under pObj took a node of its own from the second pool.
    EXPECT_GE(lNodes, 1);
    // The metamodel deletes the objects of a new model; the chain nodes go with them.
    NewModel();
    // pObj and pScoped are gone by now and must not be used. Both counts fall back, the nodes by
    // exactly the one that held the scoping.
    EXPECT_EQ(JnObj::s_pAllocator->lGetLiveCount(), lBefore);
    EXPECT_EQ(JnObjectChain::s_pAllocator->lGetLiveCount(), lNodes - 1);
}

// An object made in memory counts as extracted although both of its file addresses are -1.
// SetUpdate, in the next test, turns the extracted state off.
TEST_F(ObjectTest, PlainObjectDefaults)
{
    JnObj* pObj = NewObj("Plain", pk_TYPE_HTML);
    ASSERT_TRUE(pObj);
    EXPECT_STREQ(pObj->GetDependencyDescription(0), "<unknown>");
    EXPECT_EQ(pObj->GetNextLevelDependencyFlag(0), 0x4000u);
    EXPECT_FALSE(pObj->bHasDependencies(0xFFFF));
    EXPECT_EQ(pObj->GetRootSourceObj(), pObj);
    EXPECT_EQ(pObj->fUpgrade(), 1);
    EXPECT_EQ(pObj->fNeedsUpgrade(), 0);
    EXPECT_EQ(pObj->iCanEditDiagram(), 0);
    EXPECT_TRUE(pObj->fIsConnected());
    EXPECT_TRUE(pObj->fIsObjectExtracted());
    EXPECT_TRUE(pObj->fIsLargePropExtracted());
    EXPECT_EQ(pObj->rlAddr(), -1);
    EXPECT_EQ(pObj->GetGrpMdlAddr(), -1);
}

TEST_F(ObjectTest, SetUpdateMarksTheObjectWritten)
{
    JnObj* pObj = NewObj("Updated");
    pObj->rsurGetChangeNumber() = Sur(9, 4); // names another model
    pObj->SetUpdate(Sur(kOwn, 30));
    // The accessor returns a reference, which is how the foreign number was put in above.
    // SetUpdate replaces it and gives the create number the same value, then clears the local
    // flags.
    EXPECT_EQ(pObj->rsurGetChangeNumber(), Sur(kOwn, 30));
    EXPECT_EQ(pObj->rsurGetCreateNumber(), Sur(kOwn, 30));
    EXPECT_EQ(pObj->GetLocalFlags(), 0);
    EXPECT_FALSE(pObj->fIsObjectExtracted());
    EXPECT_FALSE(pObj->fIsLargePropExtracted());
}

// The name field starts at byte 37 and is 33 bytes long, room for 32 characters and a terminator.
// Filling all of it removes the terminator, so the reader has to end the name itself.
TEST_F(ObjectTest, NamesReadFromAFileEndWithinTheirField)
{
    TempDir dir;
    // Two records whose name fields hold 33 letters and no terminator: one of a known
    // type, one of a type the metamodel does not have.
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.surSetSurrogate(-9);
    record.SetStored(1);
    uint8_t ab[2][JnObjRecord::kRecordLen];
    record.ToBytes(ab[0]);
    // This must follow ToBytes, which would otherwise write the proper name over the letters.
    std::memset(ab[0] + 37, 'Q', 33);
    record.SetTypeId(99);
    record.ToBytes(ab[1]);
    std::memset(ab[1] + 37, 'R', 33);
    std::string strPath = dir.File("records.bin");
    WriteFileBytes(strPath, std::string(reinterpret_cast<char*>(ab), sizeof ab));

    JnFileDesc file;
    ASSERT_TRUE(file.fOpen(strPath.c_str(), "rb"));
    LONG lTriples = 0;
    EXPECT_EQ(mdl().LoadObject(file, lTriples), 1);
    JnObj* pObj = pk_TYPE_Entity->FindObject(-9);
    ASSERT_TRUE(pObj);
    EXPECT_EQ(std::string(pObj->pszGetName()), std::string(32, 'Q'));
    // The key is computed from the name after it was cut, so lookups by name still reach the
    // object.
    EXPECT_EQ(pObj->lGetHashKey(), JnObj::JnHashKey(std::string(32, 'Q').c_str()));
    cb().messages.clear();
    // Each call reads one record, so this one meets type 99. It returns 0, and the message also
    // quotes the name cut to 32 letters.
    EXPECT_EQ(mdl().LoadObject(file, lTriples), 0);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownType});
    EXPECT_EQ(cb().messages[0].strText, "E-GNL-1159:Object type 'Type id: 99' not found, for object '" +
                                            std::string(32, 'R') +
                                            "'. Ensure your verb table is current for this model.");

    // A display name copied into a buffer is cut to the buffer's size.
    char szSmall[8];
    // The returned string is the full name, not the buffer. The buffer of 8 holds 7 letters and
    // the terminator.
    EXPECT_EQ(std::string(pObj->pszName(szSmall, 0, nullptr, sizeof szSmall)), std::string(32, 'Q'));
    EXPECT_STREQ(szSmall, "QQQQQQQ");
}
