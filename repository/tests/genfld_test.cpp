// The generation field: its type codes, lengths, values, arrays, references and checks.
#include "testsupport/model_fixture.h"

#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/genobj.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
// One triple to put on a field under test: the verb and the name of the object it points at.
// Numbers are given as text too, such as "12" for a length, because GenFldTest::Target finds or
// makes the target by its name.
struct Prop {
    JnVerb* pVerb;
    const char* pszTarget;
};
} // namespace

// Lets a test describe a field as a short list of verbs and target names. Field makes the object,
// passes each pair to Target and links what comes back, and the test then reads the finished
// object through JnGenFld or JnGenDbfFld.
class GenFldTest : public QueryModelTest {
protected:
    // A field with system values, numbers and other targets by name; the target's type is the
    // verb's (a system value for a system-value verb).
    JnObj* Field(const char* pszName, std::vector<Prop> props, JnObj* pScope = nullptr)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field, pScope);
        if (!pField) return nullptr;
        // Triples are added in list order and the first one that fails ends the work with null.
        // Callers therefore assert on the result before they build a JnGenFld over it.
        for (const Prop& p : props) {
            JnObj* pTarget = Target(p.pVerb, p.pszTarget);
            if (!pTarget || !ForceTrp(pField, p.pVerb, pTarget)) return nullptr;
        }
        return pField;
    }
    // Looks the name up first and makes the object only when there is none. Two fields of one test
    // that both have the length "5" or the system value "Character" thus share one target, and no
    // second object of the same name and type is attempted.
    JnObj* Target(JnVerb* pVerb, const char* pszName)
    {
        JnObjType* pType = pVerb->pkGetTargetType();
        // A verb such as pk_VERB_FldTypeSys targets a type for its own system values. Both the
        // look-up and the creation use the general system type instead, so one "Character" object
        // serves the field type verb and the others alike.
        if (pType->SysValue()) pType = pk_TYPE_System;
        JnObj* pFound = pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
        return pFound ? pFound : NewObj(pszName, pType);
    }
};

// Gives each row a field of its own, F1 to F12, and compares the one-letter code. There are two
// different fallbacks: a type name that is not known, "xyz", reads as numeric 'n', while a field
// with no type triple at all reads as character 'c'.
TEST_F(GenFldTest, TheFieldTypeIsReadFromItsSystemValueElseCharacter)
{
    struct Case {
        const char* pszType;
        int eType;
    } aCases[] = {
        {"Boolean", 'o'}, {"Blob", 'b'},      {"Character", 'c'}, {"Date", 'd'},      {"Object", 'j'}, {"Numeric", 'n'},
        {"Time", 't'},    {"Timestamp", 'z'}, {"Varchar", 'v'},   {"structure", 's'}, {"xyz", 'n'},    {nullptr, 'c'},
    };
    int n = 0;
    for (const Case& c : aCases) {
        std::string strName = "F" + std::to_string(++n);
        std::vector<Prop> props;
        // A null name means that the triple is left out, which is not the same as a triple with an
        // unknown name. The last row depends on this difference.
        if (c.pszType) props.push_back({pk_VERB_FldTypeSys, c.pszType});
        JnObj* pField = Field(strName.c_str(), props);
        ASSERT_TRUE(pField) << strName;
        JnGenFld fld(pField, nullptr, 0, 0);
        EXPECT_EQ(fld.eGetFieldType(), c.eType) << (c.pszType ? c.pszType : "none");
        // The two predicates must agree with the code for each row, so the "xyz" field has to
        // answer as numeric as well, and "Object" is the one row that may answer as a reference
        // field.
        EXPECT_EQ(fld.fIsNumeric(), c.eType == 'n');
        EXPECT_EQ(fld.fIsReferenceField(), c.eType == 'j');
    }
}

TEST_F(GenFldTest, AReferenceFieldReferencesAComponentElseAnInterfaceElseAField)
{
    JnObj* pInt = NewObj("IOrder", pk_TYPE_Interface);
    JnObj* pOther = Field("Other", {});
    ASSERT_TRUE(pInt && pOther);
    JnObj* pRefInt = Field("RefInt", {{pk_VERB_FldTypeSys, "Object"}});
    JnObj* pRefFld = Field("RefFld", {{pk_VERB_FldTypeSys, "Object"}});
    JnObj* pPlain = Field("Plain", {{pk_VERB_FldTypeSys, "Character"}});
    ASSERT_TRUE(pRefInt && pRefFld && pPlain);
    ASSERT_TRUE(ForceTrp(pRefInt, pk_VERB_FldReferenceInt, pInt));
    ASSERT_TRUE(ForceTrp(pRefFld, pk_VERB_FldReferenceFld, pOther));
    // Plain gets the same reference triple as RefFld and differs from it in its type, Character
    // instead of Object. The null answers at the end of the test therefore come from the type and
    // not from a missing triple.
    ASSERT_TRUE(ForceTrp(pPlain, pk_VERB_FldReferenceFld, pOther));
    JnGenFld refInt(pRefInt, nullptr, 0, 0);
    EXPECT_FALSE(refInt.fIscoField());
    EXPECT_TRUE(refInt.fIsiField());
    EXPECT_FALSE(refInt.fReferencesFld());
    EXPECT_EQ(refInt.pobjGetReferencedInterface(), pInt);
    EXPECT_EQ(refInt.pobjGetReferencedField(), nullptr);
    JnGenFld refFld(pRefFld, nullptr, 0, 0);
    EXPECT_TRUE(refFld.fReferencesFld());
    EXPECT_EQ(refFld.pobjGetReferencedField(), pOther);
    EXPECT_EQ(refFld.pobjGetReferencedInterface(), nullptr);
    // A field that is no reference field references nothing.
    JnGenFld plain(pPlain, nullptr, 0, 0);
    EXPECT_FALSE(plain.fReferencesFld());
    EXPECT_EQ(plain.pobjGetReferencedField(), nullptr);
    EXPECT_EQ(plain.pobjGetReferencedComponent(), nullptr);
}

// Without a length triple a date has 8, a time 6 and a timestamp 20, and a character field has 0.
// A length that is given is taken as it is, 12 for "12", except that a negative one such as "-3"
// counts as 0.
TEST_F(GenFldTest, LengthsDefaultByTypeAndNegativeNumbersReadAsZero)
{
    struct Case {
        const char* pszType;
        const char* pszLength;
        int iLength;
    } aCases[] = {{"Date", nullptr, 8},      {"Time", nullptr, 6}, {"Timestamp", nullptr, 20},
                  {"Character", nullptr, 0}, {"Numeric", "-3", 0}, {"Numeric", "12", 12}};
    int n = 0;
    for (const Case& c : aCases) {
        std::vector<Prop> props{{pk_VERB_FldTypeSys, c.pszType}};
        // A row with a null length adds no triple, so that iGetLength has to supply the default of
        // the type.
        if (c.pszLength) props.push_back({pk_VERB_FldLengthNbr, c.pszLength});
        JnObj* pField = Field(("L" + std::to_string(++n)).c_str(), props);
        ASSERT_TRUE(pField);
        EXPECT_EQ(JnGenFld(pField, nullptr, 0, 0).iGetLength(), c.iLength) << c.pszType;
    }
}

TEST_F(GenFldTest, ArrayElementsComeInNumericOrderUpToTheOccurrences)
{
    // The occurrence number of an array is scoped by the array and scopes its elements.
    JnObj* pArray = Field("Lines", {{pk_VERB_FldTypeSys, "Character"}});
    ASSERT_TRUE(pArray);
    // The number "3" is made in the scope of the array before the triple points at it. The
    // elements are then scoped by this number, so the path from an element to its array goes
    // through the number object.
    JnObj* pNumber = NewObj("3", pk_TYPE_Number, pArray);
    ASSERT_TRUE(pNumber && ForceTrp(pArray, pk_VERB_FldOccursNbr, pNumber));
    std::vector<JnObj*> elements;
    // The elements are made in the order 3, 1, 4, 2, so a result in creation order would be
    // noticed, and there is one more of them than the array has occurrences.
    for (const char* pszName : {"3", "1", "4", "2"}) elements.push_back(NewObj(pszName, pk_TYPE_Field, pNumber));
    for (JnObj* p : elements) ASSERT_TRUE(p);
    JnGenFld array(pArray, nullptr, 0, 0);
    EXPECT_TRUE(array.fIsArray());
    EXPECT_EQ(array.iGetOccurs(), 3);
    JnContainer<JnObj> out;
    EXPECT_EQ(array.iGetArrayElements(out), 3);
    // The vector holds the elements by creation, so index 1 is "1", index 3 is "2" and index 0 is
    // "3". The element "4" at index 2 lies beyond the three occurrences and is left out, which is
    // also why the count above is 3 and not 4.
    EXPECT_EQ(std::vector<JnObj*>(out.begin(), out.end()),
              (std::vector<JnObj*>{elements[1], elements[3], elements[0]}));
    // An element knows its array.
    EXPECT_EQ(JnGenFld(elements[1], nullptr, 0, 0).pobjGetArrayFieldFromElement(), pArray);
    EXPECT_EQ(array.pobjGetArrayFieldFromElement(), nullptr);
}

TEST_F(GenFldTest, AFixedCharacterFieldCutsALongerLiteralWithOneWarning)
{
    struct Case {
        const char* pszCType;
        const char* pszValue;
        int fWarned;
    } aCases[] = {{"Character", "ABCDE", 1}, {"Varying", "ABCDEFG", 0}};
    int n = 0;
    for (const Case& c : aCases) {
        JnObj* pField =
            Field(("C" + std::to_string(++n)).c_str(),
                  {{pk_VERB_FldTypeSys, "Character"}, {pk_VERB_FldCSys, c.pszCType}, {pk_VERB_FldLengthNbr, "5"}});
        ASSERT_TRUE(pField);
        JnObj* pValue = NewObj("Seven", pk_TYPE_Value, pField);
        ASSERT_TRUE(pValue);
        // The length passed to fSetText counts the terminating zero: seven letters and the zero
        // make 8.
        ASSERT_TRUE(pValue->pkGetLargeProperty(LP_VALUE)->fSetText("ABCDEFG", 8));
        // Whatever making the field and its value reported is dropped here, so the count below
        // covers the call of GetValue alone.
        cb().messages.clear();
        JnGenFld fld(pField, nullptr, 0, 0);
        RyString str;
        EXPECT_STREQ(fld.GetValue(pValue, str, nullptr), c.pszValue) << c.pszCType;
        // An assertion rather than an expectation, because the next step reads the first message.
        // The warning has to quote the literal as it was cut, 'ABCDE', and a varying field keeps
        // all seven letters and says nothing.
        ASSERT_EQ(cb().messages.size(), static_cast<size_t>(c.fWarned)) << c.pszCType;
        if (c.fWarned) {
            EXPECT_NE(cb().messages[0].strText.find("'ABCDE'"), std::string::npos);
        }
    }
}

// Reads four kinds of type code from fields that set few of them. A numeric field without a C type
// gets one by its length: 9 digits give 'l', 12 give 'd' and 16 give 'e'. A C type that is present
// decides instead, as "Longlong" does with 'L' although the length is 8.
TEST_F(GenFldTest, TypeCodesAreDerivedWhereTheFieldHasNone)
{
    struct Case {
        std::vector<Prop> props;
        // The expected letters of a row in order: the C type, the AS/400 type for the arguments 0
        // and 1, and the SQL type for the arguments 0 and 1. The argument matters in some rows: a
        // timestamp is 's' and then 'z', and a "Fixed" number is 'm' and then 'n' in SQL.
        int ePC, eAS0, eAS1, eSQL0, eSQL1;
    } aCases[] = {
        {{{pk_VERB_FldTypeSys, "Character"}, {pk_VERB_FldCSys, "Long"}}, 'l', 'c', 'c', 'c', 'c'},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldCSys, "Longlong"}, {pk_VERB_FldLengthNbr, "8"}},
         'L',
         'p',
         'p',
         'B',
         'B'},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldCSys, "Longdouble"}}, 'e', 'p', 'p', 'n', 'n'},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldLengthNbr, "12"}}, 'd', 'p', 'p', 'n', 'n'},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldLengthNbr, "16"}}, 'e', 'p', 'p', 'n', 'n'},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldLengthNbr, "9"}}, 'l', 'p', 'p', 'n', 'n'},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldCSys, "Fixed"}}, 'f', 'p', 'p', 'm', 'n'},
        {{{pk_VERB_FldTypeSys, "Timestamp"}}, 'p', 's', 'z', 'p', 'p'},
        {{{pk_VERB_FldTypeSys, "Date"}, {pk_VERB_FldCSys, "Integer"}}, 'a', 'd', 'z', 'd', 'd'},
        {{{pk_VERB_FldTypeSys, "Boolean"}}, 'b', 'c', 'c', 's', 's'},
        {{{pk_VERB_FldTypeSys, "Blob"}, {pk_VERB_FldSqlSys, "blob"}}, 'B', 'h', 'h', 'b', 'b'},
        {{{pk_VERB_FldTypeSys, "Character"}, {pk_VERB_FldSqlSys, "nchar"}, {pk_VERB_FldAs400Sys, "Unicode"}},
         'c',
         'g',
         'g',
         'C',
         'C'},
    };
    int n = 0;
    for (const Case& c : aCases) {
        JnObj* pField = Field(("T" + std::to_string(++n)).c_str(), c.props);
        ASSERT_TRUE(pField) << n;
        JnGenFld fld(pField, nullptr, 0, 0);
        EXPECT_EQ(fld.eGetFieldPCType(), c.ePC) << n;
        EXPECT_EQ(fld.eGetFieldAS400Type(0), c.eAS0) << n;
        EXPECT_EQ(fld.eGetFieldAS400Type(1), c.eAS1) << n;
        EXPECT_EQ(fld.eGetFieldSQLType(0), c.eSQL0) << n;
        EXPECT_EQ(fld.eGetFieldSQLType(1), c.eSQL1) << n;
    }
    JnObj* pCom = Field("Com", {{pk_VERB_FldComTypeSys, "unsigned_long"}});
    JnObj* pOdd = Field("Odd", {{pk_VERB_FldComTypeSys, "Currency"}});
    ASSERT_TRUE(pCom && pOdd);
    // COM types have a table of their own: "unsigned_long" gives 'g' and "Currency" gives 'V'.
    // Neither field has a field type, so the code comes from the COM triple alone.
    EXPECT_EQ(JnGenFld(pCom, nullptr, 0, 0).eGetFieldCOMType(), 'g');
    EXPECT_EQ(JnGenFld(pOdd, nullptr, 0, 0).eGetFieldCOMType(), 'V');
    // The text of an SQL type depends on the type and on the second argument: a varchar has one
    // resource for 0 and another for 1, and a time has its own for 5. A type code that is not in
    // the table, here 'x', gets the resource of a plain character.
    EXPECT_EQ(iJnGetFieldSQLFlavorTypeStringResId(SQL_VARCHAR, 0, 0), kTxtSqlVarchar);
    EXPECT_EQ(iJnGetFieldSQLFlavorTypeStringResId(SQL_VARCHAR, 1, 0), kTxtSqlVarchar2);
    EXPECT_EQ(iJnGetFieldSQLFlavorTypeStringResId(SQL_TIME, 5, 0), kTxtSqlTimeOther);
    EXPECT_EQ(iJnGetFieldSQLFlavorTypeStringResId(static_cast<FldSQLType>('x'), 3, 0), kTxtSqlChar);
}

TEST_F(GenFldTest, CompatibilityFollowsTheTypeTables)
{
    struct Case {
        std::vector<Prop> props;
        // The expected answers of the four checks in the order in which they are called below: C
        // type, SQL type, AS/400 type, and C type against SQL type.
        int fPC, fSQL, fAS, fPC2SQL;
    } aCases[] = {
        {{{pk_VERB_FldTypeSys, "Character"}, {pk_VERB_FldLengthNbr, "5"}}, 1, 1, 1, 1},
        {{{pk_VERB_FldTypeSys, "Character"}, {pk_VERB_FldCSys, "Double"}}, 0, 1, 1, 0},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldCSys, "Integer"}, {pk_VERB_FldDecimalNbr, "2"}}, 0, 1, 1, 1},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldSqlSys, "smallint"}, {pk_VERB_FldDecimalNbr, "2"}}, 1, 0, 1, 0},
        {{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldAs400Sys, "Hex"}}, 1, 1, 0, 1},
        {{{pk_VERB_FldTypeSys, "Boolean"}, {pk_VERB_FldSqlSys, "integer"}}, 1, 1, 1, 1},
        {{{pk_VERB_FldTypeSys, "Time"}, {pk_VERB_FldAs400Sys, "Char"}}, 1, 1, 0, 1},
    };
    int n = 0;
    // The checks are independent of each other. Row 3 has 2 decimals in an integer C type and
    // fails the C check alone, while row 4 has them in a smallint and fails both the SQL check and
    // the check of C against SQL. Row 2, a character held in a double, fails the C check and again
    // the one against SQL.
    for (const Case& c : aCases) {
        JnObj* pField = Field(("K" + std::to_string(++n)).c_str(), c.props);
        ASSERT_TRUE(pField) << n;
        JnGenFld fld(pField, nullptr, 0, 0);
        EXPECT_EQ(fld.fCheckPCType(), c.fPC) << n;
        EXPECT_EQ(fld.fCheckSQLType(), c.fSQL) << n;
        EXPECT_EQ(fld.fCheckAS400Type(), c.fAS) << n;
        EXPECT_EQ(fld.fCheckPC2SQLType(), c.fPC2SQL) << n;
    }
}

TEST_F(GenFldTest, TheAtomicCheckReportsEveryProblemAndWarningsNeverPassAFailedField)
{
    JnObj* pDate = Field("Shipped", {{pk_VERB_FldTypeSys, "Date"}, {pk_VERB_FldLengthNbr, "10"}});
    // Seven decimals in a number of five digits, so the decimals alone exceed the whole length.
    JnObj* pDec =
        Field("Rate", {{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldLengthNbr, "5"}, {pk_VERB_FldDecimalNbr, "7"}});
    // Decimals that a long cannot hold, then a long at its 10-digit limit.
    JnObj* pLimit = Field("Count", {{pk_VERB_FldTypeSys, "Numeric"},
                                    {pk_VERB_FldCSys, "Long"},
                                    {pk_VERB_FldLengthNbr, "10"},
                                    {pk_VERB_FldDecimalNbr, "2"}});
    JnObj* pGood = Field("Name", {{pk_VERB_FldTypeSys, "Character"}, {pk_VERB_FldLengthNbr, "30"}});
    ASSERT_TRUE(pDate && pDec && pLimit && pGood);

    cb().messages.clear();
    // The last constructor argument switches reporting on. With 1 the failed check also gives its
    // messages, and with 0, as near the end of the test, the same field fails without one.
    EXPECT_FALSE(JnGenFld(pDate, nullptr, 0, 1).fCheckAtomicField());
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgWrongLength}));
    EXPECT_NE(cb().messages[0].strText.find("length 10, type Date, which should have length 8"), std::string::npos);

    cb().messages.clear();
    EXPECT_FALSE(JnGenFld(pDec, nullptr, 0, 1).fCheckAtomicField());
    ASSERT_FALSE(cb().messages.empty());
    // For this field only the first message is pinned down, since further ones may follow it. Its
    // text has to begin with the message code and the offending 7.
    EXPECT_EQ(cb().messages[0].iId, kMsgDecimalsExceedLength);
    EXPECT_EQ(cb().messages[0].strText.find("E-GNL-1232:The decimal length '7'"), 0u);

    // A field that reports a limit warning of its C type after an error still fails.
    class LimitField : public JnGenFld {
    public:
        using JnGenFld::JnGenFld;
        // Makes the length check of the C type fail whenever there is a message for it, the limit
        // warning included. The field Count, a long with 10 digits, therefore has something to
        // report after its decimals have already failed.
        int fCheckPCTypeLen() override { return iGetPCTypeLenErrResId() == 0; }
    };
    cb().messages.clear();
    LimitField limit(pLimit, nullptr, 0, 1);
    EXPECT_EQ(limit.iGetPCTypeLenErrResId(), kMsgLongAtLimit);
    EXPECT_FALSE(limit.fCheckAtomicField());
    // Both messages come, the error first and the warning after it, and the result above is still
    // a failure. A later step that wrote its own result over the earlier one would break this.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgDecimalsPCType, kMsgLongAtLimit}));

    // Unreported, a bad field fails silently.
    cb().messages.clear();
    EXPECT_FALSE(JnGenFld(pDate, nullptr, 0, 0).fCheckAtomicField());
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_TRUE(JnGenFld(pGood, nullptr, 0, 1).fCheckAtomicField());
    EXPECT_TRUE(JnGenFld(pGood, nullptr, 0, 1).fCheckObject());
    EXPECT_TRUE(cb().messages.empty());
}

// A numeric field without a length passes only where its COM type fixes its size and its C
// type holds that size: a type library's integers, doubles and floats.
TEST_F(GenFldTest, ANumericFieldWithoutALengthPassesOnlyWhereItsComTypeFixesItsSize)
{
    const struct {
        const char* pszCType;
        const char* pszCOMType; // "" for none
        bool fPasses;
    } cases[] = {
        {"Long", "Long", true},
        {"Integer", "Short", true},
        {"Byte", "Boolean", true},
        {"Long", "unsigned_long", true},
        {"Long", "hyper", true},
        {"Long", "SCODE", true},
        {"Double", "Double", true},
        {"Single", "Float", true},
        {"Long", "", false},
        {"Double", "Long", false},
        {"Fixed_decimal", "CURRENCY", false},
        {"Long", "BSTR", false},
        {"Integer", "Variant", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszCType) + "/" + c.pszCOMType);
        std::vector<Prop> props{{pk_VERB_FldTypeSys, "Numeric"}, {pk_VERB_FldCSys, c.pszCType}};
        // An empty string in the table stands for no COM type, and the triple is then left out.
        if (*c.pszCOMType) props.push_back({pk_VERB_FldComTypeSys, c.pszCOMType});
        JnObj* pField = Field(("Member " + std::to_string(++i)).c_str(), props);
        ASSERT_TRUE(pField);
        cb().messages.clear();
        EXPECT_EQ(JnGenFld(pField, nullptr, 0, 1).fCheckAtomicField() != 0, c.fPasses);
        // The message about the missing length has to come exactly where the check fails. A row
        // that failed for some other reason would be caught here, and the ids that did come are
        // printed.
        EXPECT_EQ(cb().HasMessage(kMsgNoLength), !c.fPasses) << ::testing::PrintToString(cb().MessageIds());
    }
}

TEST_F(GenFldTest, FieldsInsideArrayElementsFindTheirNamingParentAndModelDefinition)
{
    JnObj* pArray = Field("Lines", {{pk_VERB_FldTypeSys, "Character"}});
    ASSERT_TRUE(pArray);
    JnObj* pNumber = NewObj("2", pk_TYPE_Number, pArray);
    ASSERT_TRUE(pNumber && ForceTrp(pArray, pk_VERB_FldOccursNbr, pNumber));
    JnObj* pElement = NewObj("1", pk_TYPE_Field, pNumber);
    ASSERT_TRUE(pElement);
    // Two fields named "Qty": one inside the element, at Lines, 2, 1, Qty, and one directly below
    // the array, at Lines, Qty. The second is the definition that the first has to lead back to.
    JnObj* pInElement = NewObj("Qty", pk_TYPE_Field, pElement);
    JnObj* pDefinition = NewObj("Qty", pk_TYPE_Field, pArray);
    ASSERT_TRUE(pInElement && pDefinition);
    // The naming parent of an element is the number that scopes it and not the array itself. A
    // field that is in no array element is its own definition, and one without a scope has no
    // naming parent, as the array shows below.
    EXPECT_EQ(JnGenFld(pElement, nullptr, 0, 0).GetNamingParentField(), pNumber);
    EXPECT_EQ(JnGenFld(pInElement, nullptr, 0, 0).pobjGetModelDefnFieldFromArrayComponent(), pDefinition);
    EXPECT_EQ(JnGenFld(pArray, nullptr, 0, 0).pobjGetModelDefnFieldFromArrayComponent(), pArray);
    EXPECT_EQ(JnGenFld(pArray, nullptr, 0, 0).GetNamingParentField(), nullptr);
    // The database field reports its errors; an occurring field has an array and no components.
    JnGenDbfFld dbf(pArray, nullptr);
    EXPECT_TRUE(dbf.fReportErrors());
    EXPECT_EQ(dbf.fIncludesFields(), 0);
    EXPECT_EQ(dbf.fIsArray(), 1);
    // An attribute scoped by a field counts as the same field, although the two are different
    // objects of different types.
    EXPECT_TRUE(JnGenFld::SameField(NewObj("Part", pk_TYPE_Attribute, pArray), pArray));
}
