// C# Set statements and the conditions of If and While: the statement's expression tree
// becomes method calls of the run time's field classes (a + b as a.add(b), a == b as
// a.isEqual(b)), with parentheses by precedence, subscripts counted from 0, state tests
// expanded into value comparisons, and structures, arrays and whole variables handed to the
// field operations field by field. A refused assignment or comparison is logged against the
// statement and counted.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/cppgen.h"
#include "winbase/error/errreport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpasgn";

// A null node gives an empty list, so callers test the size before they use front() or back(). The
// pointers are copied and the nodes stay with the tree.
std::vector<JnADExprNode*> Children(JnADExprNode* p)
{
    std::vector<JnADExprNode*> out;
    if (p)
        for (JnADExprNode* pChild : p->rkGetChildren()) out.push_back(pChild);
    return out;
}

// Null stands both for a missing node and for a node without a token. The expression writer takes
// a child without a token for a nested expression and puts parentheses around it.
JnADToken* Tok(JnADExprNode* p) { return p ? p->pkGetToken() : nullptr; }

int iKindOf(JnADExprNode* p) { return Tok(p) ? Tok(p)->iGetKind() : 0; }

void Append(RyString& str, const std::string& strMore) { str = str.str() + strMore; }

// The text written after the left operand of an operator, and whether a ")" closes it.
const char* pszMethodText(int iKind, int* pfClosed)
{
    // The flag separates the two families of text. AD_PLUS gives ".add(" with 1, so the caller
    // owes a ")" after the right operand; AD_AND_OP gives " && " with 0. A kind in neither switch,
    // such as AD_SUBSCRIPT, gives null with 0, so the result has to be tested before it is
    // appended.
    if (pfClosed) *pfClosed = 1;
    switch (iKind) {
    case AD_PLUS:
    case AD_CONCAT: return ".add(";
    case AD_MINUS: return ".subtract(";
    case AD_TIMES: return ".multiply(";
    case AD_DIVIDE: return ".divide(";
    case AD_MODULO: return ".modulus(";
    case AD_LT: return ".isLessThan(";
    case AD_LE: return ".isLessThanOrEqual(";
    case AD_EQ: return ".isEqual(";
    case AD_NE: return ".isNotEqual(";
    case AD_GE: return ".isGreaterThanOrEqual(";
    case AD_GT: return ".isGreaterThan(";
    default: break;
    }
    if (pfClosed) *pfClosed = 0;
    switch (iKind) {
    case AD_NEGATE: return " -";
    case AD_AND_OP: return " && ";
    case AD_OR_OP: return " || ";
    case AD_NOT: return "!";
    case AD_DOT: return ".";
    default: return nullptr;
    }
}

// The comparison method of a state's verb.
const char* pszCompareMethod(JnVerb* pVerb)
{
    // The Is and the May form of a verb share one method; they differ only in how AppendStateTest
    // joins them. Other verbs give an empty string rather than null, so callers may look at the
    // first character at once.
    if (pVerb == pk_VERB_SteIsEQVal || pVerb == pk_VERB_SteMayEQVal) return ".isEqual(";
    if (pVerb == pk_VERB_SteIsGEVal || pVerb == pk_VERB_SteMayGEVal) return ".isGreaterThanOrEqual(";
    if (pVerb == pk_VERB_SteIsGTVal || pVerb == pk_VERB_SteMayGTVal) return ".isGreaterThan(";
    if (pVerb == pk_VERB_SteIsLEVal || pVerb == pk_VERB_SteMayLEVal) return ".isLessThanOrEqual(";
    if (pVerb == pk_VERB_SteIsLTVal || pVerb == pk_VERB_SteMayLTVal) return ".isLessThan(";
    if (pVerb == pk_VERB_SteIsNEVal || pVerb == pk_VERB_SteMayNEVal) return ".isNotEqual(";
    return "";
}

// A May verb opens a new alternative in a state's condition, while the other comparison verbs
// narrow the alternative already open.
int fIsMayVerb(JnVerb* pVerb)
{
    return pVerb == pk_VERB_SteMayEQVal || pVerb == pk_VERB_SteMayGEVal || pVerb == pk_VERB_SteMayGTVal ||
           pVerb == pk_VERB_SteMayLEVal || pVerb == pk_VERB_SteMayLTVal || pVerb == pk_VERB_SteMayNEVal;
}

int fIsValueTarget(JnQryTrp* pTrp)
{
    JnQryObj* pTarget = pTrp ? pTrp->pkGetTarget() : nullptr;
    return pTarget && (pTarget->pkGetType() == pk_TYPE_Value || pTarget->pkGetType() == pk_TYPE_System);
}

int fIsFieldToken(JnADToken* p) { return p && (p->fIsVariable() || p->fIsField()); }
} // namespace

// A binary node holds left operand, operator, right operand, so the operator is looked for at
// index 1. The answer also tells whole arrays from single elements: an array field whose node is
// not a subscript node is handled as a whole.
int RyCSharpGenerator::fIsSubscriptNode(JnADExprNode* pNode)
{
    RY_ASSERT_AT(pNode, 35, return 0);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    return ch.size() >= 2 && iKindOf(ch[1]) == AD_SUBSCRIPT;
}

// Serves as test and accessor in one: the left operand when the node is a dot, null for anything
// else.
JnADExprNode* RyCSharpGenerator::pkGetQualifiedNode(JnADExprNode* pNode)
{
    RY_ASSERT_AT(pNode, 57, return nullptr);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    return ch.size() >= 2 && iKindOf(ch[1]) == AD_DOT ? ch[0] : nullptr;
}

JnObj* RyCSharpGenerator::pobjEntityAttribute(JnObj* pEntity, JnObj* pField)
{
    // An attribute is found by field and by the entity's surrogate written in decimal, so
    // surrogate 1234 looks for the name "1234". A missing one is created when there is a local
    // model, which means that writing an expression can add objects to it. If neither works the
    // plain field comes back, so the result is null only for a null field.
    if (!pEntity || !pField || pField->pkGetObjType() != pk_TYPE_Field || !pk_TYPE_Attribute) return pField;
    const std::string strName = std::to_string(static_cast<long>(pEntity->surGetSurrogate()));
    JnObj* pAttr = pk_TYPE_Attribute->FindObject(strName.c_str(), pField, nullptr, -1, 0, 0);
    if (!pAttr)
        if (JnLocalMdl* pMdl = JnAppLocalMdl()) pAttr = pMdl->NewObject(strName.c_str(), pk_TYPE_Attribute, pField);
    return pAttr ? pAttr : pField;
}

void RyCSharpGenerator::Refuse(JnADBaseBlock* pBlock, int iMsgId)
{
    // Only logs and counts. It neither stops the generation nor writes any text, so each caller
    // has to leave, or write a replacement, by itself.
    fJnErrorLog(pobjGetRealObject(), pBlock, iMsgId);
    CountError();
}

// ---- The expression writer. ----

void RyCSharpGenerator::AppendExpr(RyString& str, JnADExprNode* pNode, JnADToken* pParentOp, int iCol,
                                   JnObj* pQualifier, JnObj* pEntity, std::vector<JnADBlock*>* pCalls)
{
    // Recursive: a leaf appends the text of its token, an inner node appends left operand,
    // operator text, right operand and the closing parentheses. The parent's operator decides on
    // parentheses and on how a name below a dot is written. Text goes to the string only, but
    // calls met on the way may be written straight to the output and are collected in pCalls when
    // it is given.
    RY_ASSERT_AT(pNode, 120, return);
    JnADToken* pTok = Tok(pNode);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    if (ch.empty()) {
        if (!pTok) return;
        const int iKind = pTok->iGetKind();
        if (iKind == AD_OPERAND) {
            JnObj* pObj = pTok->pobjGetObject();
            if (pTok->fIsValue()) {
                if (!pObj) return;
                RyString strLiteral;
                const std::string strSoFar = str.str();
                // An index of a subscript takes the bare number.
                if (strSoFar.size() >= 13 && strSoFar[strSoFar.size() - 13] == '[') {
                    pszGetValueLiteral(pObj, strLiteral, 1);
                    Append(str, "new RyIntFld(" + strLiteral.str() + ")");
                } else {
                    pszGetValueLiteral(pObj, strLiteral, 0);
                    Append(str, strLiteral.str());
                }
                return;
            }
            if (pObj && (pTok->fIsVariable() || pTok->fIsField() || pTok->fIsContext())) {
                // Below an entity the field gives way to its attribute for that entity, so the
                // name comes from the attribute. This has to happen before pStop is chosen,
                // because pStop may be this same object.
                if (pEntity && pObj->pkGetObjType() == pk_TYPE_Field) pObj = pobjEntityAttribute(pEntity, pObj);
                JnObj* pStop = nullptr;
                if (pParentOp && pParentOp->iGetKind() == AD_DOT) pStop = pQualifier ? pQualifier : pObj;
                RyString strExpr;
                pszGetVarFieldExprBuf(&strExpr, pTok->pkGetVar(), pTok->fIsContext() ? nullptr : pObj, pStop, 0, 0);
                Append(str, strExpr.str());
            }
            return;
        }
        // In a dialect with this flag, a call whose result is used is written as a statement of
        // its own before the expression. Other dialects go on below and name the qualifying
        // operand in place.
        if (iKind == AD_QUALIFIED && Dialect().fResultCallsAhead) {
            AppendJavaQualified(str, pTok, iCol, pCalls);
            return;
        }
        if (iKind == AD_QUALIFIED) {
            JnADToken* pSub = pTok->pkGetQualifier();
            if (pSub && pSub->iGetKind() == AD_OPERAND && pSub->pobjGetObject() && pSub->pkGetVar()) {
                RyString strExpr;
                pszGetVarFieldExpr(strExpr, pSub->pkGetVar(), pSub->pobjGetObject(), nullptr, 0);
                Append(str, strExpr.str());
            }
            return;
        }
        if (const char* psz = pszMethodText(iKind, nullptr)) Append(str, psz);
        return;
    }

    // With three or more children the operator is in the middle. With fewer it comes first,
    // followed by its operand.
    JnADExprNode* pOpNode = ch.size() >= 3 ? ch[1] : ch[0];
    JnADToken* pOp = Tok(pOpNode);
    const int iOp = pOp ? pOp->iGetKind() : 0;
    JnADExprNode* pFirst = ch.front();
    JnADExprNode* pLast = ch.back();

    // A dot: the right operand is named below the left one.
    JnObj* pNewQualifier = pQualifier;
    if (iOp == AD_DOT) {
        JnObj* pLeftObj = Tok(pFirst) ? Tok(pFirst)->pobjGetObject() : nullptr;
        JnObj* pRightObj = Tok(pLast) ? Tok(pLast)->pobjGetObject() : nullptr;
        // The reverse of pobjEntityAttribute: the left object's name stands for an entity, so that
        // entity is carried on to the operands, and the object's scope takes its place in the
        // search below.
        if (pLeftObj && pLeftObj->fHasQualifierAsName()) {
            pEntity = pLeftObj->pobjGetQualifierAsName();
            pLeftObj = pLeftObj->pobjGetScope();
        }
        JnObj* pBelow = nullptr;
        // Climbs from the right object to the ancestor that lies directly below the left one. With
        // F in G and G in S, the expression S.F stops at G, which becomes the qualifier. With F
        // directly in S the ancestor is F itself, pBelow stays null and the incoming qualifier is
        // kept.
        for (JnObj* p = pRightObj; p && p->pobjGetScope(); p = p->pobjGetScope())
            if (p->pobjGetScope() == pLeftObj) {
                if (p != pRightObj) pBelow = p;
                break;
            }
        if (pBelow) pNewQualifier = pEntity ? pobjEntityAttribute(pEntity, pBelow) : pBelow;
    }

    const int fBinary = ch.size() >= 3;
    // A binary expression gets parentheses when the parent's operator has the higher precedence,
    // as a sum below a product does. A negation gets them below any parent but a subscript. Below
    // a subscript none are needed, since the brackets already delimit the index.
    const int fWrapped =
        pParentOp && pParentOp->iGetKind() != AD_SUBSCRIPT &&
        (iOp == AD_NOT || (fBinary && iGetKindPrecedence(pParentOp->iGetKind()) > iGetKindPrecedence(iOp)));
    if (fWrapped) Append(str, "(");
    // Every way out after this point has to call Close once, or the parenthesis opened above stays
    // open in the generated condition.
    auto Close = [&] {
        if (fWrapped) Append(str, ")");
    };

    if (iOp == AD_SYMBOLIC_NAME || iOp == AD_EXTERNAL_NAME) {
        AppendNameOf(str, pLast, iOp, iCol, pEntity);
        Close();
        return;
    }
    // Structures, arrays and whole variables can't be compared by one method call, so
    // fAppendCompare is tried first. When it answers 0 it has appended nothing, and the general
    // writer below can carry on from a clean position.
    if ((iOp == AD_EQ || iOp == AD_NE) && fBinary && Tok(pFirst) && Tok(pLast) &&
        (Tok(pFirst)->iGetKind() == AD_OPERAND || Tok(pLast)->iGetKind() == AD_OPERAND) &&
        fAppendCompare(iCol, &str, pFirst, pLast, iOp == AD_NE, pCalls)) {
        Close();
        return;
    }
    if (iOp == AD_IS || iOp == AD_ISNOT) {
        // The test expands into several comparisons joined by && and ||. The parentheses make the
        // "!" of AD_ISNOT apply to all of them and not just to the first.
        Append(str, iOp == AD_IS ? "(" : "!(");
        AppendStateTest(str, pNode, iKindOf(pFirst) == AD_TYPE, pOp, iCol);
        Append(str, ")");
        Close();
        return;
    }

    if (!fBinary) {
        // A unary operator before its operand.
        if (iOp == AD_NOT) {
            Append(str, "!(");
            AppendExpr(str, pLast, pOp, iCol, nullptr, nullptr, pCalls);
            Append(str, ")");
        } else {
            if (const char* psz = pszMethodText(iOp, nullptr)) Append(str, psz);
            // An operand without a token, or with one of kind AD_TYPE, is a nested expression and
            // not a name, so it needs parentheses of its own after the operator.
            const int fWrap = !Tok(pLast) || Tok(pLast)->iGetKind() == AD_TYPE;
            if (fWrap) Append(str, "(");
            AppendExpr(str, pLast, pOp, iCol, nullptr, pEntity, pCalls);
            if (fWrap) Append(str, ")");
        }
        Close();
        return;
    }
    // The method text is attached to whatever stands before it, so a nested left operand has to be
    // closed first; otherwise ".add(" would bind to its last part only.
    const int fLeftWrap = !Tok(pFirst) || Tok(pFirst)->iGetKind() == AD_TYPE;
    if (fLeftWrap) Append(str, "(");
    AppendExpr(str, pFirst, pOp, iCol, pNewQualifier, pEntity, pCalls);
    if (fLeftWrap) Append(str, ")");
    int fClosed = 0;
    if (const char* psz = pszMethodText(iOp, &fClosed)) Append(str, psz);
    const int fSubscript = iOp == AD_SUBSCRIPT;
    if (fSubscript) Append(str, "[");
    const int fRightWrap = !fSubscript && (!Tok(pLast) || Tok(pLast)->iGetKind() == AD_TYPE);
    if (fRightWrap) Append(str, "(");
    // The entity reaches the right operand only through a dot. In a sum or a comparison the right
    // side is a name of its own and must not take over the entity of the left.
    AppendExpr(str, pLast, pOp, iCol, pNewQualifier, iOp == AD_DOT ? pEntity : nullptr, pCalls);
    // Converts the index to an integer and takes 1 off, as the model counts elements from 1 and
    // the generated arrays from 0: index 1 reads element 0. The index may be any expression, hence
    // the conversion before the subtraction.
    if (fSubscript) Append(str, (std::string(".toRyIntFld()") + Dialect().pszIntValue + "-1]").c_str());
    if (fRightWrap) Append(str, ")");
    Close();
    // Closes the method call opened by pszMethodText, as the last ")" of a.add(b). Infix operators
    // such as && leave fClosed at 0 and get none.
    if (fClosed) Append(str, ")");
}

void RyCSharpGenerator::AppendNameOf(RyString& str, JnADExprNode* pOperand, int iOp, int iCol, JnObj* pEntity)
{
    JnADToken* pTok = Tok(pOperand);
    if (!pTok) return;
    // The symbolic name is the generated expression itself put between quotes, so the run time
    // sees the text of the name and not the value behind it.
    if (iOp == AD_SYMBOLIC_NAME) {
        RyString strText;
        if (pTok->fIsVariable() || (pTok->fIsField() && pkGetQualifiedNode(pOperand)))
            AppendExpr(strText, pOperand, nullptr, iCol, nullptr, nullptr, nullptr);
        else
            pszGetVarFieldExprBuf(&strText, pTok->pkGetVar(), nullptr, nullptr, 0, 0);
        Append(str, "new RyCharFld(\"" + strText.str() + "\")");
        return;
    }
    // The external name: the column of a view the variable reads, else the object's name.
    JnADExprNode* pBase = pOperand;
    JnObj* pRemembered = nullptr;
    // Each pass strips one subscript or one dot, moving to the left child, until the variable at
    // the base is reached. The object of the outermost dotted node is kept as the one to name; the
    // dots further in don't replace it.
    for (;;) {
        if (fIsSubscriptNode(pBase)) {
            pBase = Children(pBase).front();
        } else if (JnADExprNode* pHead = pkGetQualifiedNode(pBase)) {
            if (!pRemembered && Tok(pBase)) pRemembered = pobjEntityAttribute(pEntity, Tok(pBase)->pobjGetObject());
            pBase = pHead;
        } else {
            break;
        }
    }
    JnADToken* pBaseTok = Tok(pBase);
    std::string strText;
    if (pBaseTok && pBaseTok->fIsVariable() && pBaseTok->pkGetVar()) {
        // A field the accessed view reads is named by its column.
        JnObj* pField = pTok->pobjGetObject();
        // Here the name is not a literal: the field's expression gets a dialect suffix that yields
        // the column name in the running program. Inside a table access the correlated form is
        // used.
        if (pField && pkFindViewColumn(pField)) {
            RyString strExpr;
            AppendExpr(strExpr, pOperand, nullptr, iCol, nullptr, nullptr, nullptr);
            strText = strExpr.str() + (m_fTableAccess ? Dialect().pszCorrelatedName : Dialect().pszColumnName);
        } else {
            JnObj* pNamed = pRemembered ? pRemembered : pTok->pobjGetObject();
            strText = "\"" + CSharpEscapeLiteral(pNamed && pNamed->pszGetName() ? pNamed->pszGetName() : "") + "\"";
        }
    } else {
        RyVariable* pVar = pTok->pkGetVar();
        JnObj* pVarObj = pVar ? pVar->pobjVariable() : nullptr;
        strText = "\"" + CSharpEscapeLiteral(pVarObj && pVarObj->pszGetName() ? pVarObj->pszGetName() : "") + "\"";
    }
    Append(str, "new RyCharFld(" + strText + ")");
}

void RyCSharpGenerator::GenJavaResultCall(JnADToken* pTok, int iCol, std::vector<JnADBlock*>* pCalls)
{
    // May be called with any token, null included. Only a qualified token whose variable holds the
    // output or the return value of a call gets past the class test; for the rest nothing is
    // written or collected.
    JnADToken* pQualifier = pTok && pTok->iGetKind() == AD_QUALIFIED ? pTok->pkGetQualifier() : nullptr;
    RyVariable* pVar = pQualifier ? pTok->pkGetVar() : nullptr;
    const int eClass = pVar ? pVar->eClass() : 0;
    if (eClass != VC_CallOutput && eClass != VC_CallReturns) return;
    // The call is written first, at the statement's column, and a While's body writes it again
    // at its end.
    JnADBlock* pCall = pQualifier->pkGetCall();
    RY_ASSERT_AT(pCall && pCall->eGetKind() == BLK_FUNCTIONCALL, 1010, return);
    GenBlock(iCol, pCall, -1);
    if (pCalls) pCalls->push_back(pCall);
}

void RyCSharpGenerator::AppendJavaQualified(RyString& str, JnADToken* pTok, int iCol, std::vector<JnADBlock*>* pCalls)
{
    JnADToken* pQualifier = pTok->pkGetQualifier();
    if (!pQualifier) return;
    RyVariable* pVar = pTok->pkGetVar();
    const int eClass = pVar ? pVar->eClass() : 0;
    // The call is written even when no text follows; the expression then takes the value from the
    // variable that the call has filled.
    if (eClass == VC_CallOutput || eClass == VC_CallReturns) {
        GenJavaResultCall(pTok, iCol, pCalls);
        if (pTok->fIsVariable() && pTok->pobjGetObject()) {
            RyString strExpr;
            pszGetVarFieldExpr(strExpr, pVar, pTok->pobjGetObject(), nullptr, 0);
            Append(str, strExpr.str());
        }
        return;
    }
    // For these classes no call is written here, only the field is named. Fields of type
    // FLD_OBJECT and FLD_VTYPE add nothing to the expression.
    if (eClass == VC_QualifiedCallOutput || eClass == VC_QualifiedCallReturns) {
        JnObj* pObj = pTok->pobjGetObject();
        RyGenCSharpFld* pFld = pObj && pObj->pkGetObjType() == pk_TYPE_Field ? pkGetGenFld(pObj) : nullptr;
        if (pFld && pFld->eGetFieldType() != FLD_OBJECT && pFld->eGetFieldType() != FLD_VTYPE) {
            RyString strExpr;
            pszGetVarFieldExpr(strExpr, pVar, pObj, nullptr, 0);
            Append(str, strExpr.str());
        }
        return;
    }
    if (pVar) return;
    JnObj* pQualObj = pQualifier->pobjGetObject();
    if (pQualifier->iGetKind() != AD_OPERAND || !pQualObj || !pQualifier->pkGetVar()) return;
    if (pQualObj->pkGetObjType() != pk_TYPE_Field) return;
    JnGenFld fld(pQualObj, GenObj().pkGetQueryStore(), 1, 0);
    if (!fld.fReferencesFld()) return;
    RyString strExpr;
    pszGetVarFieldExpr(strExpr, pQualifier->pkGetVar(), pQualObj, nullptr, 0);
    Append(str, strExpr.str());
}

// ---- Comparisons. ----

std::string RyCSharpGenerator::OperandOwnerText(JnADExprNode* pNode, int iCol, int* pfSubscripted)
{
    *pfSubscripted = 0;
    // Gives the text that leads to the operand's owner and leaves the field out, because
    // GenFieldPairOp receives the field object separately. A subscripted operand is the exception:
    // it is written in full, index included, and reported through pfSubscripted.
    JnADToken* pTok = Tok(pNode);
    RyString str;
    if (fIsSubscriptNode(pNode)) {
        *pfSubscripted = 1;
        AppendExpr(str, pNode, nullptr, iCol, nullptr, nullptr, nullptr);
        return str.str();
    }
    if (JnADExprNode* pHead = pkGetQualifiedNode(pNode)) {
        AppendExpr(str, pHead, nullptr, iCol, nullptr, nullptr, nullptr);
        // The scopes between the qualifying object and the field, outermost first.
        JnObj* pTop = Tok(pHead) ? Tok(pHead)->pobjGetObject() : nullptr;
        JnObj* pField = pTok ? pTok->pobjGetObject() : nullptr;
        std::vector<JnObj*> scopes;
        // Walks upwards from the field, so inserting at the front turns the order round. For S.G.F
        // the head writes S, the walk finds G, and the result is S.G without F. Scopes that are
        // not fields are skipped.
        for (JnObj* p = pField ? pField->pobjGetScope() : nullptr; p && p != pTop; p = p->pobjGetScope())
            if (p->pkGetObjType() == pk_TYPE_Field) scopes.insert(scopes.begin(), p);
        for (JnObj* p : scopes) {
            Append(str, ".");
            AppendFieldExpr(str, p, p);
        }
        return str.str();
    }
    pszGetVarFieldExprBuf(&str, pTok ? pTok->pkGetVar() : nullptr, nullptr, nullptr, 0, 0);
    return str.str();
}

int RyCSharpGenerator::fAppendCompare(int iCol, RyString* pStr, JnADExprNode* pLeft, JnADExprNode* pRight,
                                      int fNotEqual, std::vector<JnADBlock*>* pCalls)
{
    // Answers 1 when the comparison has been dealt with, which includes a refused one, and 0 when
    // the general writer should do it. Every 0 is returned before any text or call is written;
    // keep it so, or the caller would write the operand twice. With a null pStr the text goes
    // straight to the output.
    JnADToken* pL = Tok(pLeft);
    JnADToken* pR = Tok(pRight);
    RY_ASSERT_AT(pL && pR, 480, return 0);
    const char* pszMethod = fNotEqual ? ".isNotEqual(" : ".isEqual(";
    // A context operand stands for a whole variable, which is compared by the fields both sides
    // share. An operand that is not a context limits its side to its one object.
    if (pL->fIsContext() || pR->fIsContext()) {
        GenCommonFields(iCol, pL->pkGetVar(), pR->pkGetVar(), pszMethod, pStr,
                        pL->fIsContext() ? nullptr : pL->pobjGetObject(),
                        pR->fIsContext() ? nullptr : pR->pobjGetObject());
        return 1;
    }
    if ((pL->fHasVariable() && !pL->pobjGetObject()) || (pR->fHasVariable() && !pR->pobjGetObject())) return 0;
    auto FieldOf = [&](JnADToken* p) -> RyGenCSharpFld* {
        JnObj* pObj = p->pobjGetObject();
        return pObj && !p->fIsValue() && fIsFieldToken(p) ? pkGetGenFld(pObj) : nullptr;
    };
    RyGenCSharpFld* pLF = FieldOf(pL);
    RyGenCSharpFld* pRF = FieldOf(pR);
    const int fLeftStructure = pLF && pLF->fIncludesFields();
    const int fRightStructure = pRF && pRF->fIncludesFields();
    const int fLeftWhole = pLF && pLF->fIsArray() && !fIsSubscriptNode(pLeft);
    const int fRightWhole = pRF && pRF->fIsArray() && !fIsSubscriptNode(pRight);
    int fFailed = 0;
    auto Fail = [&](int iMsgId) {
        Refuse(pL->pkGetStatement() ? pL->pkGetStatement() : m_pCurrentStatement, iMsgId);
        fFailed = 1;
    };
    // These checks don't exclude each other, so one comparison can log and count more than one
    // error. A whole array on the left with a single value on the right is accepted; only the
    // opposite is refused.
    if ((pR->fIsValue() && fLeftStructure) || (pL->fIsValue() && fRightStructure)) Fail(kMsgCppCompareValueStructure);
    if ((fLeftStructure && !pR->pobjGetObject()) || (fRightStructure && !pL->pobjGetObject()))
        Fail(kMsgCppCompareExprStructure);
    if (fRightWhole && !fLeftWhole) Fail(kMsgCppCompareArrayRight);
    if (fFailed) {
        // A refused comparison still has to leave an operand behind, or the surrounding condition
        // would not be complete C#. The word true fills the place and the comment after it carries
        // the reason.
        const std::string strText = std::string("true /* ") + RyResText(kTxtCppConditionError) + " */";
        if (pStr)
            Append(*pStr, strText);
        else
            Printf("%s", strText.c_str());
        return 1;
    }
    if (!pLF) return 0;
    if (!pRF && !fLeftWhole) return 0;
    // A compared result of a call written ahead, as in any other expression.
    if (Dialect().fResultCallsAhead)
        for (JnADToken* p : {pL, pR}) GenJavaResultCall(p, iCol, pCalls);
    int fLeftSub = 0;
    int fRightSub = 0;
    RyString strLeft(OperandOwnerText(pLeft, iCol, &fLeftSub).c_str());
    RyString strRight;
    if (pRF) strRight = OperandOwnerText(pRight, iCol, &fRightSub).c_str();
    GenFieldPairOp(iCol, strLeft, pL->pobjGetObject(), strRight, pR->pobjGetObject(), pszMethod, pStr, fLeftSub,
                   fRightSub, 0);
    return 1;
}

void RyCSharpGenerator::GenCommonFields(int iCol, RyVariable* pLeft, RyVariable* pRight, const char* pszMethod,
                                        RyString* pStr, JnObj* pLeftObj, JnObj* pRightObj)
{
    if (!pLeft || !pRight) return;
    std::vector<JnObj*> lefts, rights;
    if (pLeftObj)
        lefts.push_back(pLeftObj);
    else
        for (JnObj* p : pLeft->rFields()) lefts.push_back(p);
    if (pRightObj)
        rights.push_back(pRightObj);
    else
        for (JnObj* p : pRight->rFields()) rights.push_back(p);
    // The first character tells the two uses apart: ".isEqual(" and ".isNotEqual(" are comparisons
    // that build a condition, "RyAssign" and "RyRound" are assignments that need no joiner.
    const int fCompare = pszMethod && pszMethod[0] == '.';
    // Two variables are equal when all common fields are equal, but differ as soon as one field
    // differs. With common fields A and B, ".isEqual(" joins the two tests by && and
    // ".isNotEqual(" by ||.
    const char* pszJoiner = !fCompare ? "" : std::strcmp(pszMethod, ".isEqual(") == 0 ? " && " : " || ";
    int fAny = 0;
    for (JnObj* pL : lefts) {
        JnObj* pMatch = nullptr;
        for (JnObj* pR : rights)
            if (pR == pL) pMatch = pR;
        if (!pMatch) continue;
        if (fAny && pStr) Append(*pStr, pszJoiner);
        fAny = 1;
        RyString strLeft, strRight;
        pszGetVarFieldExprBuf(&strLeft, pLeft, nullptr, nullptr, 0, 0);
        pszGetVarFieldExprBuf(&strRight, pRight, nullptr, nullptr, 0, 0);
        GenFieldPairOp(iCol, strLeft, pL, strRight, pMatch, pszMethod, pStr, 0, 0, 0);
    }
    // An assignment without common fields simply writes nothing. A comparison can't, since a
    // condition needs an operand, so it falls through to the placeholder.
    if (fAny || !fCompare) return;
    const std::string strText = std::string("true /* ") + RyResText(kTxtCppNoCommonFields) + " */";
    if (pStr)
        Append(*pStr, strText);
    else
        Printf("%s", strText.c_str());
}

// ---- State tests. ----

void RyCSharpGenerator::AppendStateTest(RyString& str, JnADExprNode* pNode, int fWrap, JnADToken* pOp, int iCol)
{
    const std::vector<JnADExprNode*> ch = Children(pNode);
    JnADToken* pState = ch.empty() ? nullptr : Tok(ch.back());
    RY_ASSERT_AT(pState && pState->fIsState() && pState->pobjGetObject(), 1508, return);
    JnGenObj state(pState->pobjGetObject(), nullptr, 0);
    JnQryObj* pQry = state.pkGetQryPropObject();
    RY_ASSERT_AT(pQry, 1521, return);
    if (pQry->fHasCircularity(0)) return;
    JnContainer<JnQryTrp> all;
    pQry->iQueryTriples(all, nullptr, 0, 0);
    std::vector<JnQryTrp*> triples(all.begin(), all.end());
    int fAnyValue = 0;
    // A single SteMaySys triple on a value target is enough to switch the whole test: the field is
    // then compared with each of its own values, and the other triples are not used.
    for (JnQryTrp* p : triples)
        if (p->pkGetVerb() == pk_VERB_SteMaySys && fIsValueTarget(p)) fAnyValue = 1;
    RyString strField;
    if (fWrap) Append(strField, "(");
    // The field's text is built once and repeated before each comparison, with the element's index
    // added for an array.
    AppendExpr(strField, ch.front(), pOp, iCol, nullptr, nullptr, nullptr);
    if (fWrap) Append(strField, ")");
    JnADToken* pFieldTok = Tok(ch.front());
    JnObj* pField = pFieldTok ? pFieldTok->pobjGetField(0) : nullptr;
    RyGenCSharpFld* pFld = pField ? pkGetGenFld(pField) : nullptr;
    const int fArray = pFld && pFld->fIsArray() && !fIsSubscriptNode(ch.front());
    // A whole array is in the state only if every element is, so the condition is repeated per
    // element and joined by &&. For two elements and one value v the text is, apart from spacing,
    // ((F[0].isEqual(v))) && ((F[1].isEqual(v))) without the outermost pair.
    const int nPasses = fArray ? pFld->iGetOccurs() : 1;
    int fFirst = 1;
    for (int i = 0; i < nPasses; ++i) {
        if (fArray) {
            if (i == nPasses - 1) AppendIndent(str, iCol, 4, 1);
            Append(str, " ( ");
            fFirst = 1;
        }
        // The loop counter already starts at 0, so no 1 is taken off here, unlike the subscripts
        // in AppendExpr.
        const std::string strSide = strField.str() + (fArray ? "[" + std::to_string(i) + "]" : "");
        if (fAnyValue) {
            JnContainer<JnObj> values;
            if (pFld) pFld->iGetValues(values);
            for (JnObj* pValue : values) {
                // Each value closes the group before it and opens its own, giving (F.isEqual(v1))
                // || (F.isEqual(v2)). The last group is closed after the loop.
                if (!fFirst) {
                    Append(str, ") || ");
                    AppendIndent(str, iCol, 8, 1);
                }
                Append(str, "(");
                fFirst = 0;
                RyString strLiteral;
                pszGetValueLiteral(pValue, strLiteral, 0);
                Append(str, strSide + ".isEqual(" + strLiteral.str() + ")");
            }
        } else {
            for (JnQryTrp* pTrp : triples) {
                JnVerb* pVerb = pTrp->pkGetVerb();
                if (!fIsValueTarget(pTrp) || pVerb == pk_VERB_SteMaySys) continue;
                JnObj* pValue = pTrp->pkGetTarget() ? pTrp->pkGetTarget()->pobjMakeReal(nullptr) : nullptr;
                // Triples without a real value or a comparison method are dropped before any
                // joiner is written, so no && or || is left without an operand.
                if (!pValue || !*pszCompareMethod(pVerb)) continue;
                // Is GE v1, Is LE v2, May EQ v3 become (F.isGreaterThanOrEqual(v1) &&
                // F.isLessThanOrEqual(v2)) || (F.isEqual(v3)). The order of the triples matters:
                // an Is verb joins whichever group is open at that moment.
                if (fFirst) {
                    Append(str, "(");
                } else if (fIsMayVerb(pVerb)) {
                    Append(str, ") || ");
                    AppendIndent(str, iCol, 8, 1);
                    Append(str, "(");
                } else {
                    Append(str, " && ");
                    AppendIndent(str, iCol, 8, 1);
                }
                fFirst = 0;
                RyString strLiteral;
                pszGetValueLiteral(pValue, strLiteral, 0);
                Append(str, strSide + pszCompareMethod(pVerb) + strLiteral.str() + ")");
            }
        }
        if (fArray) {
            Append(str, ")");
            // The passes stay in the condition's text: written ahead, they would stand
            // before the keyword.
            if (i + 1 < nPasses) Append(str, " ) && ");
        }
    }
    if (fArray) AppendIndent(str, iCol, 4, 1);
    if (fFirst)
        Append(str, std::string(" true /* ") + RyResText(kTxtCppUndefinedState) + " */ ");
    else
        Append(str, ")");
}

// ---- The statements. ----

int RyCSharpGenerator::fGenConditionStatement(int iCol, JnADBlock* pBlock, const char* pszKeyword,
                                              std::vector<JnADBlock*>* pCalls)
{
    // Answers 0 with nothing written when there are no tokens, no function or no expression, and 1
    // once the keyword and its condition are out.
    RY_ASSERT_AT(pBlock, 640, return 0);
    JnContainer<JnADToken>* pTokens = pBlock->pkGetTokens();
    JnObj* pFunction = pobjGetRealObject();
    if (!pTokens || !pFunction) return 0;
    JnADLex lex(pBlock, pFunction, pTokens, pBlock->eGetKind());
    JnADExprNode* pRoot = lex.pkGetRoot();
    if (!pRoot) return 0;
    RyString str;
    // The condition is built in a string before the keyword is printed, because calls it depends
    // on may be written to the output meanwhile. Printing the keyword first would put those calls
    // inside its parentheses.
    AppendExpr(str, pRoot, nullptr, iCol, nullptr, nullptr, pCalls);
    PrintfAt(iCol, "%s( ", pszKeyword);
    // The condition is passed as an argument and not as the format, so a percent sign in a literal
    // comes out unchanged.
    Printf("%s )\n", str.c_str());
    return 1;
}

void RyCSharpGenerator::GenSetStatement(int iCol, JnADBlock* pSet)
{
    RY_ASSERT_AT(pSet, 700, return);
    JnContainer<JnADToken>* pTokens = pSet->pkGetTokens();
    JnObj* pFunction = pobjGetRealObject();
    if (!pTokens || !pFunction) return;
    JnADLex lex(pSet, pFunction, pTokens, pSet->eGetKind());
    const std::vector<JnADExprNode*> ch = Children(lex.pkGetRoot());
    // An assignment needs left side, operator and right side; anything shorter is left without
    // output.
    if (ch.size() < 3) return;
    JnADExprNode* pLeftNode = ch.front();
    JnADExprNode* pRightNode = ch.back();
    JnADToken* pLeft = Tok(pLeftNode);
    JnADToken* pRight = Tok(pRightNode);
    JnADToken* pOp = Tok(ch[1]);
    if (!pLeft || !pRight || !pOp) return;
    if (pOp->iGetKind() != AD_ASSIGN && pOp->iGetKind() != AD_ROUND_ASSIGN) return;
    // Neither name starts with a dot, which is how GenCommonFields knows that it is to assign and
    // not to compare.
    const char* pszMethod = pOp->iGetKind() == AD_ROUND_ASSIGN ? "RyRound" : "RyAssign";
    if (pLeft->fIsContext() || pRight->fIsContext()) {
        GenCommonFields(iCol, pLeft->pkGetVar(), pRight->pkGetVar(), pszMethod, nullptr,
                        pLeft->fIsContext() ? nullptr : pLeft->pobjGetObject(),
                        pRight->fIsContext() ? nullptr : pRight->pobjGetObject());
        Write("\n");
        return;
    }
    if (!fIsFieldToken(pLeft)) {
        Write("\n");
        return;
    }
    JnObj* pLeftObj = pLeft->pobjGetObject();
    if (!pLeftObj) return;
    RyGenCSharpFld* pLF = pkGetGenFld(pLeftObj);
    JnObj* pRightObj = pRight->pobjGetObject();
    RyGenCSharpFld* pRF = pRightObj && !pRight->fIsValue() && fIsFieldToken(pRight) ? pkGetGenFld(pRightObj) : nullptr;
    const int fLeftStructure = pLF && pLF->fIncludesFields();
    const int fLeftWhole = pLF && pLF->fIsArray() && !fIsSubscriptNode(pLeftNode);
    const int fRightWhole = pRF && pRF->fIsArray() && !fIsSubscriptNode(pRightNode);
    // The refusals come before the operands are written, so a refused Set leaves neither a call
    // nor a line end in the output. Unlike in a comparison, the first one that applies ends the
    // statement, and only that one is counted.
    if (pRight->fIsValue() && fLeftStructure) return Refuse(pSet, kMsgCppValueToStructure);
    if (!pRightObj && fLeftStructure) return Refuse(pSet, kMsgCppExprToStructure);
    if (fRightWhole && !fLeftWhole) return Refuse(pSet, kMsgCppArrayToNonArray);
    RyString strLeft, strRight;
    AppendExpr(strLeft, pLeftNode, nullptr, iCol, nullptr, nullptr, nullptr);
    // Calls found in the operands go to the output at this point, ahead of the assignment. No list
    // is passed, since a Set is written once and has no later place where they would be repeated.
    AppendExpr(strRight, pRightNode, nullptr, iCol, nullptr, nullptr, nullptr);
    // Structures and whole arrays are assigned through GenFieldPairOp, which takes owner texts
    // plus the field objects. A literal or an expression on the right has no owner, so its full
    // text is passed instead.
    if (fLeftWhole || (pLF && pLF->eGetFieldType() == FLD_STRUCTURE) || fLeftStructure) {
        int fLeftSub = 0;
        int fRightSub = 0;
        RyString strLeftOwner(OperandOwnerText(pLeftNode, iCol, &fLeftSub).c_str());
        RyString strRightOwner = strRight;
        if (pRightObj && !pRight->fIsValue()) strRightOwner = OperandOwnerText(pRightNode, iCol, &fRightSub).c_str();
        GenFieldPairOp(iCol, strLeftOwner, pLeftObj, strRightOwner, pRightObj, pszMethod, nullptr, fLeftSub, fRightSub,
                       0);
    } else if (pLF) {
        switch (pLF->eGetFieldType()) {
        case FLD_BLOB:
        case FLD_CHARACTER:
        case FLD_DATE:
        case FLD_OBJECT:
        case FLD_NUMERIC:
        case FLD_TIME:
        // An elementary field needs one method call on the two complete texts. pRF is null when
        // the right side is a literal or an expression.
        case FLD_TIMESTAMP: GenFieldMethodCall(iCol, pszMethod, strLeft, strRight, pLF, pRF, nullptr); break;
        // A Set of a field of another type writes its line end only.
        default: break;
        }
    }
    Write("\n");
}
