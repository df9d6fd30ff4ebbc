// The C# field operations: assignments and comparisons of two field operands as method calls
// of the run time's field classes, arrays unrolled or looped and structures field by field,
// the assignment of one variable's field to another's, and the setting of fields to empty.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// These names all become the same .assign( call. Being in this list also decides that a call ends
// as a statement and that arrays may use a loop, so a new assignment method has to be added here.
constexpr const char* kAssignFamily[] = {
    "RyAssign",      "RyRound",         "RyAssignTo400",      "RyAssignFrom400",
    "RyAssignToRmt", "RyAssignFromRmt", "RyAssignToRmtWinNT", "RyAssignFromRmtWinNT"};

int fIsAssignFamily(const char* pszMethod)
{
    for (const char* psz : kAssignFamily)
        if (pszMethod && std::strcmp(pszMethod, psz) == 0) return 1;
    return 0;
}

// Rounding belongs to the assignments but needs its own test: numeric targets get .round( and
// arrays are written out element by element.
int fIsRound(const char* pszMethod) { return pszMethod && std::strcmp(pszMethod, "RyRound") == 0; }

// What joins one element's or field's comparison to the next.
const char* pszJoiner(const char* pszMethod)
{
    // Structures and arrays are equal if all their parts are equal, and unequal as soon as one
    // part differs. Hence "and" for the first case, "or" for the second, and nothing between
    // assignments.
    if (!pszMethod) return "";
    if (std::strcmp(pszMethod, ".isEqual(") == 0 || std::strcmp(pszMethod, "RyCompare") == 0) return " && ";
    if (std::strcmp(pszMethod, ".isNotEqual(") == 0) return " || ";
    return "";
}

// A name inside a block comment: no "*/" ends it early.
std::string InComment(std::string str)
{
    for (size_t i = 0; (i = str.find("*/", i)) != std::string::npos; i += 3) str.replace(i, 2, "* /");
    return str;
}
} // namespace

// With pOut the text is collected for the caller and the column is ignored; without it the text
// goes straight to the output.
void RyCSharpGenerator::EmitAt(int iCol, const std::string& str, RyString* pOut)
{
    if (pOut)
        *pOut = pOut->str() + str;
    else
        WriteAt(iCol, str.c_str());
}

void RyCSharpGenerator::EmitHere(const std::string& str, RyString* pOut)
{
    if (pOut)
        *pOut = pOut->str() + str;
    else if (!str.empty())
        Write(str.c_str());
}

void RyCSharpGenerator::GenFieldMethodCall(int iCol, const char* pszMethod, RyString& strLeft, RyString& strRight,
                                           JnGenFld* pLeft, JnGenFld* pRight, RyString* pOut)
{
    // The method name becomes the C# call. RyAssign with v.A and v.B gives "v.A.assign(v.B);",
    // while RyCompare collected in pOut gives "v.A.isEqual(v.B)". A name that is not translated is
    // used as the call text itself.
    const int fAssign = fIsAssignFamily(pszMethod);
    std::string strCall = fAssign ? ".assign("
                          : std::strcmp(pszMethod ? pszMethod : "", "RyCompare") == 0 ? ".isEqual("
                                                                                      : (pszMethod ? pszMethod : "");
    // ROUND= rounds into every numeric kind, an integer target too (2.50 gives 3), as the C++
    // writer's does.
    if (fIsRound(pszMethod) && pLeft && pLeft->eGetFieldType() == FLD_NUMERIC) strCall = ".round(";
    const std::string strA = strLeft.str();
    const std::string strB = strRight.str();
    if (pOut) {
        *pOut = pOut->str() + strA + strCall + strB;
    } else {
        WriteAt(iCol, (strA + strCall).c_str());
        // A division or modulus gets the target's design size.
        std::string strRest = strB;
        int fSized = 0;
        for (;;) {
            // A failed find gives npos, the largest value, so the minimum is the nearer of the two
            // calls, or npos if there is neither.
            const size_t iDivide = strRest.find(".divide(");
            const size_t iModulus = strRest.find(".modulus(");
            const size_t iAt = std::min(iDivide, iModulus);
            if (iAt == std::string::npos) break;
            fSized = 1;
            // Counting the depth finds the parenthesis that closes this call and not one inside
            // its arguments. In "x.divide(f(y))" the scan passes the first ")" and stops at the
            // second.
            size_t i = strRest.find('(', iAt) + 1;
            for (int iDepth = 1; i < strRest.size(); ++i) {
                if (strRest[i] == '(') ++iDepth;
                if (strRest[i] == ')' && --iDepth == 0) break;
            }
            // The sizes go in before the closing parenthesis as two further arguments, both built
            // from the target's expression. The following parentheses are copied along, and the
            // search continues in the shorter rest, so the loop comes to an end.
            std::string strOut = strRest.substr(0, i) + ", " + strA + Dialect().pszDesignLength + ", " + strA +
                                 Dialect().pszDesignDecimals;
            while (i < strRest.size() && strRest[i] == ')') strOut += strRest[i++];
            Write(strOut.c_str());
            strRest = strRest.substr(i);
        }
        // A component property passes its name as the first argument of the call. The left field
        // decides, and the right one is asked only if the left has no object.
        if (!fSized && Dialect().fComProperties) {
            JnObj* pProperty = pLeft ? pLeft->pobjGetRealObject() : nullptr;
            if (!pProperty) pProperty = pRight ? pRight->pobjGetRealObject() : nullptr;
            if (pProperty && RyComponentManager::IsProperty(pProperty))
                Write(("\"" + CSharpEscapeLiteral(pProperty->pszGetName()) + "\", ").c_str());
        }
        if (!strRest.empty()) Write(strRest.c_str());
    }
    // An assignment is a complete statement, so its end is added in both forms, also when the text
    // is collected.
    if (fAssign) EmitHere(");\n", pOut);
    if (pOut && (strCall == ".isEqual(" || strCall == ".isNotEqual(")) *pOut = pOut->str() + ")";
}

void RyCSharpGenerator::GenIncludedFieldsOp(int iCol, RyString& strLeft, JnGenFld* pLeft, RyString& strRight,
                                            JnGenFld* pRight, const char* pszMethod, RyString* pOut, int)
{
    if (!pLeft || !pRight) return;
    JnContainer<JnObj> lefts, rights;
    pLeft->iGetIncludedFields(lefts);
    pRight->iGetIncludedFields(rights);
    // The joiner is written before each matched pair except the first, so fields without a partner
    // leave no stray operator. Left A, B, C against right A, C gives a comparison of A and C with
    // one " && " between them.
    int fFirst = 1;
    for (JnObj* pL : lefts) {
        JnObj* pLeftField = JnGenFld::SkipAttribute(pL);
        const char* pszLeft = pLeftField ? pLeftField->pszGetName() : nullptr;
        JnObj* pMatch = nullptr;
        for (JnObj* pR : rights) {
            JnObj* pRightField = JnGenFld::SkipAttribute(pR);
            const char* pszRight = pRightField ? pRightField->pszGetName() : nullptr;
            // Fields pair up by exact name, not by position. The left structure sets the order,
            // and fields found on one side only are left out.
            if (pszLeft && pszRight && std::strcmp(pszLeft, pszRight) == 0) {
                pMatch = pR;
                break;
            }
        }
        if (!pMatch) continue;
        if (!fFirst) EmitHere(pszJoiner(pszMethod), pOut);
        fFirst = 0;
        // Both expressions go in by reference and are extended there. They come back as they were
        // once the pair is written, so the next pair starts from the same owner.
        GenFieldPairOp(iCol, strLeft, pL, strRight, pMatch, pszMethod, pOut, 0, 0, 0);
    }
}

void RyCSharpGenerator::GenFieldPairOp(int iCol, RyString& strLeft, JnObj* pLeftField, RyString& strRight,
                                       JnObj* pRight, const char* pszMethod, RyString* pOut, int fLeftDone,
                                       int fRightDone, int)
{
    if (!pLeftField) return;
    RyGenCSharpFld* pLG = pkGetGenFld(pLeftField);
    const int fValue = pRight && pRight->pkGetObjType() == pk_TYPE_Value;
    RyGenCSharpFld* pRG = pRight && !fValue ? pkGetGenFld(pRight) : nullptr;
    // On entry the two texts address the owners. They are kept here because the code below appends
    // the field names to the caller's own strings.
    const RyString strLeftIn = strLeft;
    const RyString strRightIn = strRight;
    if (!fLeftDone) {
        strLeft = strLeft.str() + ".";
        AppendFieldExpr(strLeft, pLeftField, pLeftField);
    }
    // A value has no owner, so its literal replaces the right text instead of being appended to
    // it.
    if (fValue) {
        pszGetValueLiteral(pRight, strRight, 0);
    } else if (pRG && !fRightDone) {
        strRight = strRight.str() + ".";
        AppendFieldExpr(strRight, pRight, pRight);
    }
    auto Element = [&](int iAt) {
        if (pLG->fIncludesFields())
            GenIncludedFieldsOp(iAt, strLeft, pLG, strRight, pRG, pszMethod, pOut, 0);
        else
            GenFieldMethodCall(iAt, pszMethod, strLeft, strRight, pLG, pRG, pOut);
    };
    int fWritten = 0;
    if (pLG && pLG->fIsArray() && !fLeftDone) {
        const RyString strLeftKept = strLeft;
        const RyString strRightKept = strRight;
        const int fRightArray = pRG && pRG->fIsArray() && !fRightDone;
        // Arrays of different length are handled up to the shorter one: 12 and 10 elements give
        // 10. A right side that is no array is used unchanged for each element.
        int n = pLG->iGetOccurs();
        if (fRightArray) n = std::min(n, pRG->iGetOccurs());
        // A comparison must stay a single expression, so it cannot use a loop and is written out
        // per element, as rounding is. Two elements under .isNotEqual( are joined by " || ".
        if (fIsAssignFamily(pszMethod) && !fIsRound(pszMethod)) {
            // The counter gives each loop variable its own number, since C# refuses an inner loop
            // variable with the name of an enclosing one. GenSetEmpty draws from the same counter.
            const std::string strX = "ix" + std::to_string(m_iTempCounter++);
            // This line opens an outer brace in front of the loop and the next one the body, which
            // is why the end is written as a double brace.
            EmitAt(iCol, "{for(int " + strX + " = 0; " + strX + " < " + std::to_string(n) + "; " + strX + "++)\n",
                   pOut);
            EmitAt(iCol, "{\n", pOut);
            strLeft = strLeft.str() + "[" + strX + "]";
            if (fRightArray) strRight = strRight.str() + "[" + strX + "]";
            if (pLG->fIncludesFields())
                GenIncludedFieldsOp(iCol + 4, strLeft, pLG, strRight, pRG, pszMethod, pOut, 0);
            else
                GenFieldMethodCall(iCol + 4, pszMethod, strLeft, strRight, pLG, pRG, pOut);
            EmitAt(iCol, "}}\n", pOut);
            strLeft = strLeftKept;
            strRight = strRightKept;
        } else {
            for (int i = 0; i < n; ++i) {
                strLeft = strLeft.str() + "[" + std::to_string(i) + "]";
                if (fRightArray) strRight = strRight.str() + "[" + std::to_string(i) + "]";
                if (i > 0) EmitHere(pszJoiner(pszMethod), pOut);
                Element(pLG->fIncludesFields() ? iCol + 4 : iCol);
                // Without this reset the next index would be added behind the old one, giving
                // [0][1] instead of [1].
                strLeft = strLeftKept;
                strRight = strRightKept;
            }
        }
        fWritten = 1;
    } else if (pRG) {
        Element(iCol);
        fWritten = 1;
    }
    // If nothing was written, as for a value against a field that is no array, the texts built so
    // far stay in strLeft and strRight for the caller.
    if (fWritten) {
        strLeft = strLeftIn;
        strRight = strRightIn;
    }
}

void RyCSharpGenerator::GenVarFieldAssign(int iCol, RyVariable* pLeftVar, JnObj* pLeftField, RyVariable* pRightVar,
                                          JnObj* pRightField, RyString* pOut, int fLeftGroupForm, int fRightGroupForm)
{
    RyString strA, strB;
    // These calls give just the owner part of each side; GenFieldPairOp adds the field names and
    // handles arrays and structures.
    pszGetOwnerExpr(strA, pLeftVar, pLeftField, nullptr, fLeftGroupForm);
    pszGetOwnerExpr(strB, pRightVar, pRightField, nullptr, fRightGroupForm);
    GenFieldPairOp(iCol, strA, pLeftField, strB, pRightField, "RyAssign", pOut, 0, 0, 0);
}

void RyCSharpGenerator::GenSetEmpty(int iCol, RyVariable* pVar, JnObj* pField, int fGroupForm)
{
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpdata";
    RY_ASSERT_AT(pVar && pField, 808, return);
    RyGenCSharpFld* pGen = pkGetGenFld(pField);
    if (!pGen) return;
    RyString strComment;
    pszFormatVarField(strComment, pVar, pField);
    RyString strExpr;
    if (pGen->fIsArray()) {
        const std::string strX = "ix" + std::to_string(m_iTempCounter++);
        PrintfAt(iCol, "for(int %s = 0; %s < %d; %s++)\n", strX.c_str(), strX.c_str(), pGen->iGetOccurs(),
                 strX.c_str());
        WriteAt(iCol, "{\n");
        if (pGen->fIncludesFields()) {
            JnContainer<JnObj> included;
            pGen->iGetIncludedFields(included);
            for (JnObj* pPart : included) {
                pszGetVarFieldExpr(strExpr, pVar, pPart, nullptr, fGroupForm);
                std::string str = strExpr.str();
                // The expression of a part comes with the fixed index [0], which is changed to the
                // loop variable: with ix3, "v.A[0].B" becomes "v.A[ix3].B". The step is the length
                // of the new index, here 5, so the search goes on behind it.
                for (size_t i = 0; (i = str.find("[0]", i)) != std::string::npos; i += strX.size() + 2)
                    str.replace(i, 3, "[" + strX + "]");
                RyString strPart;
                pszFormatVarField(strPart, pVar, pPart);
                PrintfAt(iCol + 4, "%s.setEmpty(); /* Set %s to Empty */\n", str.c_str(),
                         InComment(strPart.str()).c_str());
            }
        } else {
            // A simple array's expression has no index yet, so the loop variable is appended and
            // not exchanged.
            pszGetVarFieldExpr(strExpr, pVar, pField, nullptr, fGroupForm);
            PrintfAt(iCol + 4, "%s[%s].setEmpty(); /* Set %s to Empty */\n", strExpr.c_str(), strX.c_str(),
                     InComment(strComment.str()).c_str());
        }
        WriteAt(iCol, "}\n");
        return;
    }
    if (pGen->fIncludesFields()) {
        JnContainer<JnObj> included;
        pGen->iGetIncludedFields(included);
        // The recursion lets each part take its own way, so an array inside a structure gets its
        // loop and a nested structure is taken apart again.
        for (JnObj* pPart : included) GenSetEmpty(iCol, pVar, pPart, fGroupForm);
        return;
    }
    pszGetVarFieldExpr(strExpr, pVar, pField, nullptr, fGroupForm);
    PrintfAt(iCol, "%s.setEmpty(); /* Set %s to Empty */\n", strExpr.c_str(), InComment(strComment.str()).c_str());
}
