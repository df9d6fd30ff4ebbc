// Tokens: their reset state, tests, display names, matching, copying and the check, and the
// statement table's answers to them.
#include "actiondiagram/tests/adfixture.h"

#include "repository/object/jntypedobj.h"
#include "resources/ids/actiondiagram.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using TokenTest = ADTest;

TEST_F(TokenTest, AResetTokenIsNoTokenShowsNoneAndIsValid)
{
    JnADToken token;
    token.rstrTyped() = "Amount";
    token.SetTo(AD_OPERAND, NewObj("Amount", pk_TYPE_Field), nullptr);
    // Reset clears the kind and the object but leaves the typed text, so what the user typed is
    // still there afterwards. A token without a kind also passes the check, as the last line of
    // the test shows.
    token.Reset();
    EXPECT_EQ(token.iGetKind(), AD_NOTOKEN);
    EXPECT_EQ(token.pobjGetObject(), nullptr);
    EXPECT_STREQ(token.rstrTyped(), "Amount");
    EXPECT_STREQ(token.pszGetName(0), "<none>");
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    EXPECT_EQ(token.fCheck(m_pFunction, pSet.get()), 1);
}

TEST_F(TokenTest, ATypeTokenShowsItsSystemType)
{
    JnObj* pBoolean = NewObj("Boolean", pk_TYPE_System);
    EXPECT_STREQ(NewToken(AD_TYPE, nullptr)->pszGetName(0), "<none>");
    auto pToken = NewToken(AD_TYPE);
    // A type token keeps its type in rpobjType, not as its object.
    pToken->rpobjType() = pBoolean;
    EXPECT_STREQ(pToken->pszGetName(0), "Tmp: Boolean");
    EXPECT_STREQ(pToken->pszGetAlternateName(), "Tmp: Boolean");
}

TEST_F(TokenTest, AFieldTokenShowsTheTypeOfItsField)
{
    JnObj* pNumeric = NewObj("Numeric", pk_TYPE_System);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    // The field gets its type through this triple; the token is given nothing but the field.
    NewTrp(pAmount, pk_VERB_FldTypeSys, pNumeric);
    auto pToken = NewToken(AD_OPERAND, pAmount);
    EXPECT_EQ(pToken->pobjGetFieldType(), pNumeric);
    // Read after pobjGetFieldType, the token's own type slot holds the same type.
    EXPECT_EQ(pToken->rpobjType(), pNumeric);
}

TEST_F(TokenTest, AnOperatorShowsItsKindsFirstTextOrNothing)
{
    // The kind has two texts, "ADD" added first and "+" second, and the display name is "+". Kind
    // 210 is not in the table and so gives an empty name.
    auto* pPlus = m_table.AddToken(new JnADTabToken("PLUS", 203));
    pPlus->AddValue("ADD");
    pPlus->AddValue("+");
    EXPECT_STREQ(NewToken(203)->pszGetName(0), "+");
    EXPECT_STREQ(NewToken(210)->pszGetName(0), "");
    // Operator names are looked up through the global table pointer. With no table the name is
    // empty, even for the kind that had one a moment ago.
    myTABLE = nullptr;
    EXPECT_STREQ(NewToken(203)->pszGetName(0), "");
}

TEST_F(TokenTest, OperandNamesShowWhatIsMissingOrUnstored)
{
    JnObj* pCustomer = NewObj("Customer", pk_TYPE_Field);
    JnObj* pName = NewObj("Name", pk_TYPE_Attribute, pCustomer);
    JnObj* pValue = NewObj("Gold", pk_TYPE_Value, pCustomer);
    JnObj* pFunction = NewObj("Price Check", pk_TYPE_Function);

    auto pMissing = NewToken(AD_OPERAND);
    pMissing->rstrTyped() = "Amout";
    pMissing->SetKind(AD_OPERAND);
    // Without object or text the token is no field; the typed text makes it one by its
    // deleted-object type only, so a plain typed name is shown as it was typed.
    EXPECT_STREQ(pMissing->pszGetName(0), "???Amout");

    auto pField = NewToken(AD_OPERAND, pCustomer);
    // Argument 1 asks for angle brackets around a field and 0 leaves them off. The value further
    // down shows its brackets even with 0.
    EXPECT_STREQ(pField->pszGetName(1), "<Customer>");
    EXPECT_STREQ(pField->pszGetName(0), "Customer");
    auto pAttribute = NewToken(AD_OPERAND, pName);
    // An attribute shows its own name first and its owner after the bar, while a value puts the
    // owner in front with a dot.
    EXPECT_STREQ(pAttribute->pszGetName(1), "<Name | Customer>");
    auto pGold = NewToken(AD_OPERAND, pValue);
    EXPECT_STREQ(pGold->pszGetName(0), "<Customer.Gold>");
    auto pObject = NewToken(AD_OBJECT, pFunction);
    // "Price Check" has 11 characters, so finding it at size minus 11 means the name ends with it.
    // What stands before it is left open.
    EXPECT_EQ(std::string(pObject->pszGetName(0)).find("Price Check"), std::string(pObject->pszGetName(0)).size() - 11);
}

TEST_F(TokenTest, AFieldTokenWithoutItsObjectShowsItsTypedTextInBrackets)
{
    // A field token whose field is gone: its kept type says Field.
    const std::string strBytes = [&] {
        std::string s;
        // Writes the low byte first, so 201 becomes the bytes C9 00.
        auto u16 = [&](int v) {
            s += static_cast<char>(v & 0xFF);
            s += static_cast<char>((v >> 8) & 0xFF);
        };
        u16(201);
        s.append(20, '\0');
        s += std::string("\x01\0\0\0\0", 5);
        u16(15);
        s += std::string("\x67\x12\0\0", 4);
        return s;
    }();
    JnADToken token;
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    token.SetOwner(m_pFunction, pSet.get(), m_pProp.get());
    // The kept type can come only from loaded data here, as no object is ever set; if loading
    // fails, the checks below mean nothing.
    ASSERT_EQ(token.Load(&ReadFrom(strBytes)), 1);
    token.rstrTyped() = "Amount";
    EXPECT_STREQ(token.pszGetName(1), "<???Amount>");
    EXPECT_STREQ(token.pszGetName(0), "???Amount");
}

TEST_F(TokenTest, AQualifiedTokenPutsItsQualifierInFront)
{
    JnObj* pCustomer = NewObj("Customer", pk_TYPE_Field);
    JnObj* pName = NewObj("Name", pk_TYPE_Field);
    auto pToken = NewToken(AD_QUALIFIED, pName);
    // release() passes the qualifier on to the token, and the test no longer deletes it.
    pToken->SetQualifier(NewToken(AD_OPERAND, pCustomer).release());
    // The brackets go around the qualifier alone; the name after the dot stays bare.
    EXPECT_STREQ(pToken->pszGetName(1), "<Customer>.Name");
}

TEST_F(TokenTest, MatchingComparesKindObjectQualifierAndCall)
{
    JnObj* pA = NewObj("A", pk_TYPE_Field);
    JnObj* pB = NewObj("B", pk_TYPE_Field);
    auto pToken = NewToken(AD_OPERAND, pA);
    // Two separate tokens match when kind and object agree; the next two checks change the object
    // and then the kind.
    EXPECT_TRUE(pToken->fMatch(NewToken(AD_OPERAND, pA).get()));
    EXPECT_FALSE(pToken->fMatch(NewToken(AD_OPERAND, pB).get()));
    EXPECT_FALSE(pToken->fMatch(NewToken(AD_OBJECT, pA).get()));
    auto pQualified = NewToken(AD_QUALIFIED, pA);
    pQualified->SetQualifier(NewToken(AD_OPERAND, pB).release());
    auto pOther = NewToken(AD_QUALIFIED, pA);
    // Both tokens have the same kind and object, but one still lacks a qualifier, which is enough
    // to fail.
    EXPECT_FALSE(pQualified->fMatch(pOther.get()));
    pOther->SetQualifier(NewToken(AD_OPERAND, pB).release());
    EXPECT_TRUE(pQualified->fMatch(pOther.get()));
    EXPECT_TRUE(pQualified->fCanMatch(pOther.get()));
    // The recorder has to exist before the null calls, since both of them assert besides answering
    // false; the count of 2 covers one for each call.
    AssertRecorder asserts;
    EXPECT_FALSE(pToken->fMatch(nullptr));
    EXPECT_FALSE(pToken->fCanMatch(nullptr));
    EXPECT_EQ(asserts.failures().size(), 2u);
}

TEST_F(TokenTest, CanMatchComparesAPlainQualifierWithTheQualifierOfACall)
{
    JnObj* pA = NewObj("A", pk_TYPE_Field);
    JnObj* pB = NewObj("B", pk_TYPE_Field);
    auto pViaCall = NewToken(AD_QUALIFIED, pA);
    // Builds a qualifier that is a call, where B sits one level deeper as the qualifier in the
    // call's record. The plain token has B directly as its qualifier, and fCanMatch has to see the
    // two as equal.
    auto* pCallToken = NewToken(AD_CALL).release();
    auto* pCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    static_cast<JnADGenFunctionCallData*>(pCall->pkGetCurrentRecord())
        ->SetQualifierToken(NewToken(AD_OPERAND, pB).release());
    pCallToken->SetCall(pCall);
    pViaCall->SetQualifier(pCallToken);
    auto pPlain = NewToken(AD_QUALIFIED, pA);
    pPlain->SetQualifier(NewToken(AD_OPERAND, pB).release());
    pPlain->rpobjWritten() = pA;
    EXPECT_TRUE(pViaCall->fCanMatch(pPlain.get()));
    // Changing the plain qualifier from B to A is the one difference from the check before, so the
    // mismatch must come from comparing the qualifiers.
    pPlain->pkGetQualifier()->SetObject(pA);
    EXPECT_FALSE(pViaCall->fCanMatch(pPlain.get()));
}

TEST_F(TokenTest, ACopyClonesTheCallWithANewNumber)
{
    auto pToken = NewToken(AD_CALL);
    auto* pCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    pCall->rsurLocalSur() = 4;
    pToken->SetCall(pCall);
    // The number is counted up before it is given out, so with 40 set here the cloned call gets
    // 41. It must not keep the 4 of the source, as both calls would then share a local number.
    m_pFunction->SetNextSurrogate(40);
    JnADToken copy;
    copy.Copy(pToken.get());
    ASSERT_NE(copy.pkGetCall(), nullptr);
    EXPECT_NE(copy.pkGetCall(), pCall);
    EXPECT_EQ(copy.pkGetCall()->eGetKind(), BLK_FUNCTIONCALL);
    EXPECT_EQ(copy.pkGetCall()->rsurLocalSur(), 41);
    // The copy starts as not valid and has to be checked before it counts as valid.
    EXPECT_EQ(copy.fIsValid(), 0);
}

TEST_F(TokenTest, TheCheckWantsAStoredObject)
{
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    auto pToken = NewToken(AD_OPERAND, pAmount);
    EXPECT_EQ(pToken->fCheck(m_pFunction, pSet.get()), 1);
    // The check also records the block it was given as the token's statement.
    EXPECT_EQ(pToken->pkGetStatement(), pSet.get());
    auto pNoObject = NewToken(AD_OBJECT);
    EXPECT_EQ(pNoObject->fCheck(m_pFunction, pSet.get()), 0);
    EXPECT_TRUE(HasMessage(kMsgTokenNotValid));
    // Clears the message of the first check, so that the empty list below speaks for the second
    // check alone.
    cb().messages.clear();
    // With this bind role the missing object still fails the check, but no message is given.
    pNoObject->SetBindRole(0, 1);
    EXPECT_EQ(pNoObject->fCheck(m_pFunction, pSet.get()), 0);
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(TokenTest, AQualifierMustBeAReferenceFieldThatReachesTheToken)
{
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    JnObj* pCustomer = NewObj("Customer", pk_TYPE_Field);
    JnObj* pName = NewObj("Name", pk_TYPE_Field);
    auto pToken = NewToken(AD_QUALIFIED, pName);
    pToken->SetQualifier(NewToken(AD_OPERAND, pCustomer).release());
    // Both fields exist, but no reference triple leads from Customer to Name, so the qualifier
    // cannot reach it.
    EXPECT_EQ(pToken->fCheck(m_pFunction, pSet.get()), 0);
    EXPECT_TRUE(HasMessage(kMsgNotAccessibleVia));
}

TEST_F(TokenTest, AFieldReferenceReachesTheFieldAndWhatItIncludes)
{
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    JnObj* pCustomer = NewObj("Customer", pk_TYPE_Field);
    JnObj* pAddress = NewObj("Address", pk_TYPE_Field);
    JnObj* pStreet = NewObj("Street", pk_TYPE_Attribute, pAddress);
    JnObj* pTown = NewObj("Town", pk_TYPE_Field);
    // Customer refers to Address alone. Street is reached because Address owns it, and its name
    // then shows the whole path, "<Customer>.Address.Street". Town has no link to either and
    // fails.
    NewTrp(pCustomer, pk_VERB_FldReferenceFld, pAddress);
    struct Case {
        JnObj* pObject;
        int iValid;
        const char* pszName;
    };
    for (const Case& c : {Case{pAddress, 1, "<Customer>.Address"}, Case{pStreet, 1, "<Customer>.Address.Street"},
                          Case{pTown, 0, "<Customer>.Town"}}) {
        SCOPED_TRACE(c.pszName);
        // Messages pile up across the cases, so without this a message from one case could be
        // found in the next.
        cb().messages.clear();
        auto pToken = NewToken(AD_QUALIFIED, c.pObject);
        pToken->SetQualifier(NewToken(AD_OPERAND, pCustomer).release());
        EXPECT_EQ(pToken->fCheck(m_pFunction, pSet.get()), c.iValid);
        EXPECT_EQ(HasMessage(kMsgNotAccessibleVia), !c.iValid);
        EXPECT_STREQ(pToken->pszGetName(1), c.pszName);
    }
}

TEST_F(TokenTest, TheTableFindsSystemTypesByName)
{
    JnObj* pBoolean = NewObj("Boolean", pk_TYPE_System);
    EXPECT_EQ(JnADTable::pkFindTableSystem("Boolean"), pBoolean);
    EXPECT_EQ(JnADTable::pkFindTableSystem("Bolean"), nullptr);
    // The whole list is compared, so the lookup that succeeded must have given no message and the
    // misspelt name exactly one.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownSystemType});
}
} // namespace
