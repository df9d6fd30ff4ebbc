// Set semantics: a set's definition read into fields and states, the checks of its fields,
// states, values and comparisons, and the literal of a field value read as a number.
#include "repository/tests/entity_fixture.h"

#include "repository/property/jnlargeprop.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnfldval.h"

#include "resources/ids/tableset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Puts sets, states and values on an entity Order, works out the set semantics and checks the
// messages and error flags that result. The helpers make the objects, and T links them with
// triples that can themselves be continued. Build clears the recorded messages before it makes the
// set semantics, and Texts and Groups then read the outcome, so messages must be read before the
// next Build. The tests of literals read field values directly, without a set.
class SetTest : public EntityModelTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the helpers used below work on the model it sets up.
        EntityModelTest::SetUp();
        m_pOrder = Ent("Order");
        m_pOrderNo = TypedFld("OrderNo", "Character", "10");
        // Status and Code have the same type and length, so they can be compared with each other
        // without a message, while Amount differs from both.
        m_pStatus = TypedFld("Status", "Character", "2");
        m_pCode = TypedFld("Code", "Character", "2");
        // Length 5 with 2 decimals leaves 3 digits before the point; the value checks below rest
        // on these numbers.
        m_pAmount = TypedFld("Amount", "Numeric", "5", "2");
        m_pShipped = TypedFld("Shipped", "Date");
        T(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo);
        for (JnObj* p : {m_pStatus, m_pCode, m_pAmount, m_pShipped}) T(m_pOrder, pk_VERB_EntHasFld, p);
    }
    JnObj* Set(const std::string& strName, JnObj* pScope)
    {
        JnObj* p = NewObj(strName.c_str(), pk_TYPE_Set, pScope);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. On
        // failure the caller gets the null pointer.
        EXPECT_TRUE(p) << strName;
        return p;
    }
    // A value of the field with a literal, or without one when the text is null.
    JnObj* Value(JnObj* pField, const std::string& strName, const char* pszLiteral)
    {
        JnObj* p = NewObj(strName.c_str(), pk_TYPE_Value, pField);
        EXPECT_TRUE(p) << strName;
        if (p && pszLiteral) {
            // The length counts the closing zero byte: "ABC" is passed as 4.
            LONG lLength = static_cast<LONG>(std::strlen(pszLiteral)) + 1;
            EXPECT_TRUE(p->pkGetLargeProperty(LP_VALUE)->fSetText(pszLiteral, lLength));
        }
        return p;
    }
    JnObj* State(JnObj* pField, const std::string& strName)
    {
        JnObj* p = NewObj(strName.c_str(), pk_TYPE_State, pField);
        EXPECT_TRUE(p) << strName;
        T(p, pk_VERB_SteNameNme, NewObj((strName + "Name").c_str(), pk_TYPE_Name));
        return p;
    }
    // The set semantics of a stored set, reporting; the messages are those of this build.
    std::unique_ptr<JnEntSet> Build(JnObj* pSet)
    {
        JnQryObj* pQry = Q(pSet);
        // Cleared before the entity's semantics are fetched, so messages from that step would be
        // seen by the test as well as those of the set.
        cb().messages.clear();
        return std::make_unique<JnEntSet>(JnEntSto::pkAddEntity(pQry->pkGetScope(), 0), pQry, 1);
    }
    // Gives the texts of one message in the order they were reported; an empty result means that
    // it was not reported.
    std::vector<std::string> Texts(int iMsgId)
    {
        std::vector<std::string> out;
        for (const RecordedMessage& m : cb().messages)
            if (m.iId == iMsgId) out.push_back(m.strText);
        return out;
    }
    // The flags in the order of their enumerators. As the tests show, the five places stand for
    // definition, attributes, fields, states and comparisons.
    static std::vector<int> Groups(JnEntSet& s)
    {
        std::vector<int> out;
        for (int e = 0; e < kSetErrGroups; ++e) out.push_back(s.fGetErrorGroupFlag(static_cast<SetErr_Group>(e)));
        return out;
    }

    JnObj* m_pOrder = nullptr;
    JnObj* m_pOrderNo = nullptr;
    JnObj* m_pStatus = nullptr;
    JnObj* m_pCode = nullptr;
    JnObj* m_pAmount = nullptr;
    JnObj* m_pShipped = nullptr;
};

TEST_F(SetTest, ASetWithoutTriplesHasNoDefinitionOnce)
{
    auto pSet = Build(Set("Empty", m_pOrder));
    // The whole list of messages is compared, so a second report or a message of any other kind
    // would fail here.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgSetNoDefinition}));
    EXPECT_EQ(Texts(kMsgSetNoDefinition),
              (std::vector<std::string>{"E-VW-1214:Entity set 'Order.Empty' has no definition"}));
    EXPECT_EQ(Groups(*pSet), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(pSet->rkGetSetFields().iGetLength(), 0);
    EXPECT_EQ(pSet->rkGetStates().iGetLength(), 0);
    EXPECT_EQ(pSet->rkGetAttributes().iGetLength(), 0);
    EXPECT_TRUE(pSet->fHasErrors());
    // The set's own error must not be taken for one of its entity, so the two are asked for
    // separately.
    EXPECT_FALSE(pSet->fEntityHasErrors());
}

TEST_F(SetTest, ComparisonsGiveSetFieldsTheirAttributesAndCompareTypes)
{
    JnObj* pQ = Qlf("Prior");
    JnObj* pS = Set("Compare", m_pOrder);
    // T returns the triple it made, which lets the next call continue it: the qualifier hangs on
    // this triple and not on the set.
    JnTriple* pOnlyQualifier = T(pS, pk_VERB_SetIsFld, m_pShipped);
    T(pOnlyQualifier, pk_VERB_TrpForSetQlf, pQ);
    // One triple with two continuations gives two comparisons, Status with Code and Status with
    // Amount.
    JnTriple* pSame = T(pS, pk_VERB_SetMayFld, m_pStatus);
    T(pSame, pk_VERB_TrpEqFld, m_pCode);
    T(pSame, pk_VERB_TrpNeFld, m_pAmount);
    auto pSet = Build(pS);
    // The qualifier alone is no comparison target; the field still counts, under it.
    EXPECT_EQ(Mark(pOnlyQualifier), kMsgSetNoComparisonTarget);
    ASSERT_TRUE(pSet->pkFindSetField(Q(m_pShipped), Q(pQ)));
    // A set field is found by its field and qualifier together, so Shipped without the qualifier
    // is unknown to the set.
    EXPECT_EQ(pSet->pkFindSetField(Q(m_pShipped), nullptr), nullptr);
    // Order has Shipped only without a qualifier, so the qualified set field stays without an
    // attribute.
    EXPECT_EQ(pSet->pkFindSetField(Q(m_pShipped), Q(pQ))->pkGetAttribute(), nullptr);
    for (JnObj* p : {m_pStatus, m_pCode, m_pAmount}) {
        JnEntSetFld* pFld = pSet->pkFindSetField(Q(p), nullptr);
        ASSERT_TRUE(pFld) << p->pszGetName();
        ASSERT_TRUE(pFld->pkGetAttribute()) << p->pszGetName();
        EXPECT_EQ(pFld->pkGetAttribute()->pobjGetAtrObject(), p);
    }
    // Four set fields but three attributes, because the qualified Shipped has none.
    EXPECT_EQ(pSet->rkGetAttributes().iGetLength(), 3);
    // Only the pair with Amount is reported, Character against Numeric; Status and Code agree.
    EXPECT_EQ(Texts(kMsgSetComparesTypes),
              (std::vector<std::string>{
                  "E-VW-1225:Set 'Order.Compare' compares fields 'Status' and 'Amount' which have different types"}));
    EXPECT_EQ(
        Texts(kMsgSetNotAttribute),
        (std::vector<std::string>{
            "E-ATR-1216:Entity set 'Order.Compare' uses 'Prior | Shipped' which is not an attribute of the entity"}));
    // The first flag comes from the missing comparison target, the second from the qualified
    // Shipped and the last from the differing types.
    EXPECT_EQ(Groups(*pSet), (std::vector<int>{1, 1, 0, 0, 1}));
}

TEST_F(SetTest, FieldChecksNameTheSetFirstAndTheFieldSecond)
{
    // A Boolean with a length of 2, which the set has to report as a field with property errors.
    JnObj* pFlag = TypedFld("Flag", "Boolean", "2");
    // Address has no type of its own but includes two other fields, which makes it decomposable.
    JnObj* pAddress = Fld("Address");
    T(pAddress, pk_VERB_FldIncludesFld, TypedFld("Street", "Character", "20"));
    T(pAddress, pk_VERB_FldIncludesFld, TypedFld("Town", "Character", "20"));
    // Both are made attributes of Order, so that the attribute check passes and the field checks
    // alone are left to report.
    T(m_pOrder, pk_VERB_EntHasFld, pFlag);
    T(m_pOrder, pk_VERB_EntHasFld, pAddress);
    JnObj* pS = Set("Checked", m_pOrder);
    T(T(pS, pk_VERB_SetIsFld, pFlag), pk_VERB_TrpEqFld, pAddress);
    auto pSet = Build(pS);
    EXPECT_EQ(
        Texts(kMsgSetFieldErrors),
        (std::vector<std::string>{"E-VW-1218:Entity set 'Order.Checked' uses field 'Flag' which has property errors"}));
    EXPECT_EQ(Texts(kMsgSetFieldDecomposable),
              (std::vector<std::string>{"E-VW-1217:Entity set 'Order.Checked' uses 'Address' which is decomposable"}));
    // A field with errors is left out of the checked fields; here that applies to both.
    EXPECT_EQ(pSet->rkGetCheckedFields().iGetLength(), 0);
    // Neither field passed, so the two are not compared.
    EXPECT_EQ(Groups(*pSet), (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(SetTest, StatesWithoutDefinitionOrValuesAreReported)
{
    JnObj* pS = Set("Stated", m_pOrder);
    // This state gets no triple for its values, whereas the next one asks for all values of a
    // field that has none. That gives two different messages.
    JnObj* pBare = State(m_pStatus, "Bare");
    JnObj* pAny = State(m_pCode, "Any");
    T(pAny, pk_VERB_SteMaySys, Sys("*ALL"));
    T(pS, pk_VERB_SetIsSte, pBare);
    JnTriple* pAnyTriple = T(pS, pk_VERB_SetMaySte, pAny);
    JnObj* pQ = Qlf("Q1");
    T(pAnyTriple, pk_VERB_TrpForSteQlf, pQ);
    auto pSet = Build(pS);
    EXPECT_EQ(Texts(kMsgStateNoDefinition),
              (std::vector<std::string>{"E-GNL-1222:Field state 'Status.Bare' has no definition"}));
    EXPECT_EQ(Texts(kMsgStateNoValues), (std::vector<std::string>{"E-GNL-1223:Field state 'Code.Any' has no values"}));
    // Two states have errors, but the set sums them up in a single message.
    EXPECT_EQ(Texts(kMsgSetStateErrors).size(), 1u);
    // The state's qualifier qualifies its set field, which the entity has only unqualified.
    EXPECT_TRUE(pSet->pkFindSetField(Q(m_pCode), Q(pQ)));
    // States with errors are still kept in the set's list.
    EXPECT_EQ(pSet->rkGetStates().iGetLength(), 2);
    // The attribute flag comes from Code, which is used here with a qualifier; the state flag
    // comes from the two states.
    EXPECT_EQ(Groups(*pSet), (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(SetTest, StateValuesAreCheckedAgainstTheirField)
{
    // The value has no literal but is the low value of its field. It is used only after the loop,
    // where it must pass.
    JnObj* pLow = Value(m_pAmount, "Lowest", nullptr);
    T(m_pAmount, pk_VERB_FldLowVal, pLow);
    // The texts contain the row's number, as in Amount.V2, so a row put in the middle changes the
    // names in those after it. Amount takes 3 digits before the point and 2 after: 1234.5 has 4
    // before it, and 1234.567 breaks both limits, with the decimals reported first. Shipped was
    // given no length but takes 10 characters, so the date passes and the same date with an X, 11
    // long, does not.
    struct Case {
        JnObj* pField;
        const char* pszLiteral; // null: no literal
        // Holds only the messages about the value itself; the one about the set is added in the
        // loop.
        std::vector<int> ids;
        const char* pszText = nullptr; // of the first message, when given
    } aCases[] = {
        {m_pAmount, "123.45", {}},
        {m_pAmount,
         "1234.5",
         {kMsgValueIntegerTooLong},
         "E-GNL-1234:Field value 'Amount.V2' has value '1234.5' whose integer length 4 exceeds the maximum field "
         "integer length of 3"},
        {m_pAmount,
         "1.234",
         {kMsgValueDecimalsTooLong},
         "E-GNL-1233:Field value 'Amount.V3' has value '1.234' whose decimal length 3 exceeds the maximum field "
         "decimal length of 2"},
        {m_pAmount, "1234.567", {kMsgValueDecimalsTooLong, kMsgValueIntegerTooLong}},
        {m_pAmount,
         "12a",
         {kMsgValueNotNumeric},
         "E-GNL-1230:Field value 'Amount.V5' has value '12a' which is not numeric"},
        {m_pShipped,
         "2026-12-27X",
         {kMsgValueTooLong},
         "E-GNL-1231:Field value 'Shipped.V6' has value '2026-12-27X' whose length 11 exceeds the maximum field length "
         "of 10"},
        {m_pShipped, "2026-12-27", {}},
        {m_pStatus, "ABC", {kMsgValueTooLong}},
        {m_pAmount, nullptr, {kMsgValueUndefined}, "E-GNL-1229:Field value 'Amount.V9' has not been defined"},
    };
    int n = 0;
    for (const Case& c : aCases) {
        std::string strN = std::to_string(++n);
        // Each row gets its own set, state and value, so that no message of an earlier row can
        // come up again.
        JnObj* pS = Set("S" + strN, m_pOrder);
        JnObj* pState = State(c.pField, "State" + strN);
        T(pState, pk_VERB_SteIsEQVal, Value(c.pField, "V" + strN, c.pszLiteral));
        T(pS, pk_VERB_SetIsSte, pState);
        auto pSet = Build(pS);
        std::vector<int> expected = c.ids;
        // A faulty value also makes the set report its states, after the value's own messages. For
        // 1234.567 that makes three: decimals, integer, set.
        if (!expected.empty()) expected.push_back(kMsgSetStateErrors);
        EXPECT_EQ(cb().MessageIds(), expected) << strN;
        if (c.pszText) {
            ASSERT_FALSE(cb().messages.empty()) << strN;
            EXPECT_EQ(cb().messages.front().strText, c.pszText) << strN;
        }
        EXPECT_EQ(pSet->fGetErrorGroupFlag(SetErr_States), !c.ids.empty()) << strN;
    }
    // The field's low value passes without a literal; a value of another field is reported.
    JnObj* pS = Set("Special", m_pOrder);
    JnObj* pState = State(m_pAmount, "Low");
    T(pState, pk_VERB_SteIsGEVal, pLow);
    // The value belongs to Status but is used in a state of Amount, which is reported whatever its
    // literal is.
    T(pState, pk_VERB_SteIsLEVal, Value(m_pStatus, "Elsewhere", "A"));
    T(pS, pk_VERB_SetIsSte, pState);
    // The returned set is dropped at once; the recorded messages stay and are all that is checked.
    Build(pS);
    // Nothing is reported for the low value, although a plain value without a literal gave a
    // message in the last row above.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgStateOtherFieldValue, kMsgSetStateErrors}));
    EXPECT_EQ(Texts(kMsgStateOtherFieldValue),
              (std::vector<std::string>{
                  "E-GNL-1224:Field state 'Amount.Low' uses value 'Status.Elsewhere' which is for a different field"}));
}

TEST_F(SetTest, AllValuesOfAFieldAreItsActivelyScopedOnes)
{
    JnObj* pOpen = Value(m_pStatus, "Open", "O");
    JnObj* pLong = Value(m_pStatus, "Long", "LONG");
    // Being in the scope of the field is not enough: these triples make the two values count as
    // values of Status.
    T(m_pStatus, pk_VERB_FldValueVal, pOpen);
    T(m_pStatus, pk_VERB_FldValueVal, pLong);
    // Also longer than the 2 characters of Status, but without a triple from the field. If it were
    // counted, a second message would show up below.
    Value(m_pStatus, "Unlisted", "UNLISTED");
    JnObj* pState = State(m_pStatus, "Every");
    T(pState, pk_VERB_SteMaySys, Sys("*ALL"));
    JnObj* pS = Set("Every", m_pOrder);
    T(pS, pk_VERB_SetIsSte, pState);
    Build(pS);
    EXPECT_EQ(
        Texts(kMsgValueTooLong),
        (std::vector<std::string>{"E-GNL-1231:Field value 'Status.Long' has value 'LONG' whose length 4 exceeds the "
                                  "maximum field length of 2"}));
}

TEST_F(SetTest, ASetOutsideAnEntityHasNoAttributes)
{
    // A set is made only under its entity: this one is taken out of it in memory.
    JnObj* pHolder = Ent("Holder");
    JnObj* pS = Set("Loose", pHolder);
    ASSERT_TRUE(pS);
    // Both ends of the scope have to be undone: the holder's chain and the pointer in the set
    // itself.
    pHolder->RmvFromScopedChain(pS);
    pS->SetScopingObj(nullptr);
    T(T(pS, pk_VERB_SetIsFld, m_pStatus), pk_VERB_TrpEqFld, m_pCode);
    // Build cannot be used without a scope, so the messages are cleared by hand.
    cb().messages.clear();
    JnEntSet set(pS, 1);
    EXPECT_EQ(set.pkGetEntity(), nullptr);
    EXPECT_EQ(set.pkGetSetQueryObject()->pobjGetReal(), pS);
    // Status and its comparison target Code each count as a set field, and each gives one message
    // for not being an attribute.
    EXPECT_EQ(set.rkGetSetFields().iGetLength(), 2);
    EXPECT_EQ(set.rkGetAttributes().iGetLength(), 0);
    EXPECT_EQ(Texts(kMsgSetNotAttribute).size(), 2u);
    EXPECT_EQ(Groups(set), (std::vector<int>{0, 1, 0, 0, 0}));
    // A set of another entity finds none of this entity's attributes.
    JnObj* pOther = Ent("Other");
    T(pOther, pk_VERB_EntKnownFld, TypedFld("OtherNo", "Character", "4"));
    JnObj* pForeign = Set("Foreign", pOther);
    T(T(pForeign, pk_VERB_SetIsFld, m_pStatus), pk_VERB_TrpEqFld, m_pCode);
    JnEntSet foreign(Q(pForeign), 1, 0);
    EXPECT_EQ(foreign.pkGetEntity()->pkGetQueryObject()->pobjGetReal(), pOther);
    // The same result as without an entity: Status and Code belong to Order, and having some
    // entity with attributes does not help.
    EXPECT_EQ(Groups(foreign), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(SetTest, LiteralsAreReadAsSignDigitsPointDigits)
{
    // Leading zeros are dropped from the integer part but zeros at the end of the decimals are
    // kept: -0012.50 reads as negative, 12 and 50. For the same reason 0 is numeric with an empty
    // integer part. A sign or a point alone is not numeric, for want of a digit. Reading stops at
    // the first character that does not fit, and the digits before it are kept, as with 12 from
    // 12a.
    struct Case {
        const char* pszLiteral;
        int fNumeric;
        const char* pszInteger;
        const char* pszDecimals;
        int fNegative;
    } aCases[] = {
        {"-0012.50", 1, "12", "50", 1},
        {"0", 1, "", "", 0},
        {".5", 1, "", "5", 0},
        {"5.", 1, "5", "", 0},
        {"+7", 1, "7", "", 0},
        {".", 0, "", "", 0},
        {"+", 0, "", "", 0},
        {"12a", 0, "12", "", 0},
        {"", 0, "", "", 0},
        {"1.2.3", 0, "1", "2", 0},
    };
    int n = 0;
    for (const Case& c : aCases) {
        JnObj* pValue = Value(m_pAmount, "L" + std::to_string(++n), c.pszLiteral);
        JnFldVal literal(Q(pValue));
        // Defined means only that there is a literal; one that is not numeric counts too, and its
        // text is given back unchanged.
        EXPECT_TRUE(literal.fIsDefined()) << c.pszLiteral;
        EXPECT_STREQ(literal.pszGetValue(), c.pszLiteral);
        EXPECT_EQ(literal.fIsNumeric(), c.fNumeric) << c.pszLiteral;
        EXPECT_STREQ(literal.pszGetInteger(), c.pszInteger) << c.pszLiteral;
        EXPECT_STREQ(literal.pszGetDecimals(), c.pszDecimals) << c.pszLiteral;
        EXPECT_EQ(literal.fIsNegative(), c.fNegative) << c.pszLiteral;
        EXPECT_EQ(literal.pkGetField(), Q(m_pAmount));
    }
}

TEST_F(SetTest, AValueIsDefinedWithItsOwnOrAnInheritedLiteral)
{
    JnObj* pNone = Value(m_pAmount, "None", nullptr);
    JnObj* pDerived = TypedFld("Refund", "Numeric", "5", "2");
    // Refund is defined as Amount, which is how it comes to have Amount's values without any of
    // its own.
    T(pDerived, pk_VERB_FldIsFld, m_pAmount);
    Value(m_pAmount, "Base", "-12.50");
    JnFldVal none(Q(pNone));
    EXPECT_FALSE(none.fIsDefined());
    EXPECT_EQ(none.pszGetValue(), nullptr);
    // A null query object is accepted and gives an undefined value without a field.
    EXPECT_FALSE(JnFldVal(nullptr).fIsDefined());
    EXPECT_EQ(JnFldVal(nullptr).pkGetField(), nullptr);
    // The derived field's value of that name is virtual and takes its literal from the base.
    JnContainer<JnQryObj> values;
    // Refund was given no value itself, so the one found under this name is the value Base of
    // Amount.
    ASSERT_EQ(Q(pDerived)->iQueryObjects(values, pk_TYPE_Value, "Base", 0), 1);
    ASSERT_TRUE(values.PeekHead()->fIsVirtual());
    JnFldVal heir(values.PeekHead());
    EXPECT_TRUE(heir.fIsDefined());
    EXPECT_TRUE(heir.fIsNegative());
    EXPECT_STREQ(heir.pszGetDecimals(), "50");
    // The literal comes from Amount, but the field of the value is the one it was asked of.
    EXPECT_EQ(heir.pkGetField(), Q(pDerived));
    // Assigning replaces the undefined state completely: the text and what was read from it must
    // both come over.
    none = heir;
    EXPECT_STREQ(none.pszGetValue(), "-12.50");
    EXPECT_TRUE(none.fIsNumeric());
}
