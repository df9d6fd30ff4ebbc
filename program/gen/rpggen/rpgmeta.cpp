// The RPG writes of the meta statements of a function's diagram, which the base's dispatch
// calls while the member is written (loops, cases, conditions and meta variables are its,
// through the meta context): calls, and the statements over the current field of a loop:
// tests decided here or written as run-time IF groups, assignments, clearing, names, texts,
// casts and occurrences.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/base/jnadmetactx.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/rpgframeutil.h"
#include "program/gen/base/dbfile/jngensym.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/rpggen.h"
#include "resources/ids/winbase.h"
#include "tables/ryopids.h"

#include <string>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_meta";
// The one-character flag the empty tests set.
constexpr char kEmptyFlag[] = "YZEMTY";
// The longest text a meta statement assigns.
constexpr size_t kMetaTextLen = 255;

// A std::string must not be built from a null pointer, so null becomes empty text.
const char* psz(const char* p) { return p ? p : ""; }
const char* pszNameOf(JnObj* p) { return p && p->pszGetName() ? p->pszGetName() : ""; }

// The compare operation of a field test.
int iFieldTestOp(int iOp)
{
    // The default serves the test for empty as well as that for equal. The empty tests compare the
    // flag with ON, so "not empty" is NE. For "starts with" and "contains" the result goes unused,
    // as those compare the scan result instead.
    switch (iOp) {
    case kOpMeta2IfGT: return kTxtRpgOpIFGT;
    case kOpMeta2IfGE: return kTxtRpgOpIFGE;
    case kOpMeta2IfLT: return kTxtRpgOpIFLT;
    case kOpMeta2IfLE: return kTxtRpgOpIFLE;
    case kOpMeta2IfNotEmpty:
    case kOpMeta2IfNE: return kTxtRpgOpIFNE;
    default: return kTxtRpgOpIFEQ;
    }
}

// A statement that follows pBlock and is of the operation, valid; null.
JnADBlock* pkFollowing(JnADBlock* pBlock, int iOp)
{
    // Looks at the immediate next sibling alone: an Else separated from its block by another
    // statement is not found.
    JnADBlock* pNext = pBlock ? pBlock->pkGetNextSibling() : nullptr;
    return pNext && pNext->fIsOk() && pNext->iGetOpCode() == iOp ? pNext : nullptr;
}

// The variable of the statement's first variable token; null.
RyVariable* pkFirstTokenVariable(JnADBlock* pBlock)
{
    JnADParameter* p = pkGetInstructionToken(1, pBlock);
    return p && p->fHasVariable() ? p->pkGetVar() : nullptr;
}

// The loads a field needs before it stands in the position (a long field's scratch field).
void Load(JnGenRPGFld* pField, int iOperand)
{
    // The position must match the one for which the operand is then used; the calls in these meta
    // statements load position 0, factor 1. A null field or one without an implementation needs no
    // load.
    if (JnRPGFldImpl* pImpl = pField ? pField->pkGetImpl() : nullptr) pImpl->GenOperandAccess(iOperand, 0, nullptr);
}

// The name of a field as a variable's: "variable.field".
std::string DottedName(RyVariable* pVar, JnObj* pField)
{
    // Serves the comments in the generated source, not the operands, so it uses the model's names.
    return std::string(pVar ? pVar->pszName() : "") + "." + pszNameOf(pField);
}
} // namespace

// While a called function is being written, its own object is the one whose meta statements count;
// the base's answer stands in when there is no current function or it has no object.
JnObj* JnRPGGeneratorBase::pobjGetMetaFunction()
{
    JnObj* pFunction = m_pkCurFnc ? m_pkCurFnc->pobjGetRealObject() : nullptr;
    return pFunction ? pFunction : JnADGenerator::pobjGetMetaFunction();
}

// Runs the children back through GenBlock, so nested meta statements come to the methods here
// again. A null block is an empty body and also returns 1.
int JnRPGGeneratorBase::GenMetaChildren(JnADBlock* pBlock)
{
    if (!pBlock) return 1;
    for (JnADBlock* pChild : pBlock->rkGetChildren()) GenBlock(pChild);
    return 1;
}

void JnRPGGeneratorBase::GenMetaBody(int, JnADBlock* pBlock) { GenMetaChildren(pBlock); }

void JnRPGGeneratorBase::GenMetaLoopHead(int, JnADBlock* pBlock)
{
    GenStatementText(pBlock);
    GenNarrative(pBlock);
}

// The binding of the call is worked out by the meta context for the present state of the loops, so
// one statement inside a loop can give a call on each pass.
void JnRPGGeneratorBase::GenMetaCall(int, JnADBlock* pBlock)
{
    auto* pFunction = static_cast<JnADFunction*>(pobjGetMetaFunction());
    JnADFunctionCall* pCall = m_metaContext.pkMakeMetaCall(pFunction, pBlock);
    if (!pCall) return;
    // Noted before the call is written, since UpdateMetaCallTriples later compares or stores the
    // triples from this set.
    if (JnObj* pCalled = pCall->pobjGetCalled()) rkMetaCalledFunctions().Add(pCalled);
    GenCall(pCall);
}

void JnRPGGeneratorBase::GenMetaIfInputCapable(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    if (!pBlock || pBlock->iGetOpCode() != kOpMeta2IfInputCapable || !ctx.fIsPanelMetaLoop(pBlock)) return;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fGetLoopVarField(&pVar, &pField, &pItem) || !pItem) return;
    // The test writes its own IF line. When it returns 0 there is no group to fill or close, so
    // the children and the ENDIF are left out together.
    if (!fGenMetaInputCapableTest(pVar, pItem)) return;
    GenMetaChildren(pBlock);
    // Only an Else with statements of its own makes an ELSE.
    if (JnADBlock* pElse = pkFollowing(pBlock, kOpMeta2Else); pElse && pElse->rkGetChildren().iGetLength() > 0) {
        GenElseLine();
        GenMetaChildren(pElse);
    }
    GenEndIfLine();
}

void JnRPGGeneratorBase::GenMetaCast(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pLoopVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pBlock || !ctx.fGetLoopVarField(&pLoopVar, &pField, &pItem) || !pItem) return;
    RyVariable* pVar = pkFirstTokenVariable(pBlock);
    JnObj* pTokenField = ctx.pobjGetMetaTokenField(pBlock);
    if (!pVar || !pTokenField) return;
    // The two branches differ only in the order of the pairs: for CastTo the statement's own
    // variable and field come first, otherwise those of the loop. Swapping them reverses the cast.
    if (pBlock->iGetOpCode() == kOpMeta2CastTo)
        GenCast(pVar, pTokenField, pLoopVar, pItem);
    else
        GenCast(pLoopVar, pItem, pVar, pTokenField);
}

namespace {
// The fields a statement over the current field works on: the field's atoms when the loop
// item is the field itself and fAtoms, else the item alone.
std::vector<JnObj*> MetaFieldSet(JnADMetaContext& ctx, JnObj* pField, JnObj* pItem, int fAtoms)
{
    std::vector<JnObj*> set;
    // An item other than the field itself is already a single part, so fAtoms makes no difference
    // to it.
    if (pItem != pField) {
        if (pItem) set.push_back(pItem);
        return set;
    }
    JnContainer<JnObj> atoms;
    ctx.iGetMetaFieldAtoms(atoms);
    if (!fAtoms) {
        // The whole field stands as one entry, but only if it has at least one atom. For a field
        // of three atoms the result is one entry here and three with fAtoms; without atoms both
        // are empty, which callers take as nothing to write.
        if (atoms.iGetLength() > 0) set.push_back(pField);
        return set;
    }
    for (JnObj* p : atoms) set.push_back(p);
    return set;
}
} // namespace

// Writes a run-time IF around the children. An empty test first works out a flag over the field's
// parts and then tests the flag; the other operations test the field itself. Either way exactly
// one IF is open when the children are written, and the single ENDIF at the end closes it.
void JnRPGGeneratorBase::GenMetaFieldTest(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fTestMetaField(pBlock) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem) || !pItem) return;
    const int iOp = pBlock->iGetOpCode();
    const int fEmptyTest = iOp == kOpMeta2IfEmpty || iOp == kOpMeta2IfNotEmpty;
    // Atoms are asked for by the empty tests alone. For a comparison the set holds at most one
    // entry, which keeps the loop from opening more than one IF.
    const std::vector<JnObj*> set = MetaFieldSet(ctx, pField, pItem, fEmptyTest);
    if (set.empty()) return;
    RyVariable* pOther = nullptr;
    if (!fEmptyTest) {
        pOther = pkFirstTokenVariable(pBlock);
        // A comparison needs a second variable. This is checked before any line is written.
        RY_ASSERT(pOther, return);
    }
    const int iCompare = iFieldTestOp(iOp);
    char sz[256] = "", szValue[256] = "";
    // The flag starts ON and the parts can only turn it OFF. With a blank text and a number
    // holding 5, the first part leaves it ON and the second turns it OFF, so "is empty" fails and
    // "is not empty" holds. Without this line a value from an earlier test would remain.
    if (fEmptyTest) GenMoveLeft(RyResText(kTxtRpgON), kEmptyFlag, 1, -1, nullptr, 1);
    for (JnObj* pObj : set) {
        JnGenRPGFld* pFld = pkGetGenFld(pVar, pObj, nullptr);
        RY_ASSERT(pFld, return);
        if (fEmptyTest) {
            // Any part that is not empty turns the flag off.
            JnObj* pEmpty = pFld->pGetSpecialValue(SFV_EMPTY);
            // A field's own empty value takes precedence over the general ones below, zeros for
            // numbers, dates and times and blanks for text. A blob is compared with the lowest
            // value whether or not it has one.
            JnGenRPGFld* pEmptyFld = pEmpty ? pkGetGenFld(nullptr, pEmpty, nullptr) : nullptr;
            const char* pszEmpty = pEmptyFld ? pEmptyFld->pszGetName(szValue, 1) : nullptr;
            // The load has to be written before the IF that uses the field as factor 1.
            Load(pFld, 0);
            if (pFld->eGetFieldType() == FLD_NUMERIC || pFld->fIsDateTimeType())
                GenCalcFieldText(pFld, kTxtRpgOpIFNE, pszEmpty ? pszEmpty : RyResText(kTxtRpgZEROS));
            else if (pFld->eGetFieldType() == FLD_BLOB)
                GenCalcFieldText(pFld, kTxtRpgOpIFNE, RyResText(kTxtRpgLOVAL));
            else
                GenCalcFieldText(pFld, kTxtRpgOpIFNE, pszEmpty ? pszEmpty : RyResText(kTxtRpgBLANKS));
            GenMoveLeft(RyResText(kTxtRpgOFF), kEmptyFlag, 0, -1, nullptr, 1);
            // This IF is closed within the pass, so the parts do not nest and each one is tested
            // regardless of the others.
            GenEndIfLine();
            continue;
        }
        // The other operand is the same field taken from the statement's variable, so the two
        // sides differ by variable, not by field.
        JnGenRPGFld* pOtherFld = pkGetGenFld(pOther, pObj, nullptr);
        RY_ASSERT(pOtherFld, return);
        const std::string strLeft = DottedName(pVar, pObj);
        const std::string strRight = DottedName(pOther, pObj);
        if (iOp == kOpMeta2IfST || iOp == kOpMeta2IfCT) {
            PrintfComment(iOp == kOpMeta2IfST ? "Meta %s Starts with %s" : "Meta %s Contains %s", strLeft.c_str(),
                          strRight.c_str());
            // The loop's field is searched for the other's value.
            GenScanCall(pFld, pOtherFld, pBlock);
            // Fetched after the scan call has been written, as it holds the position found. With
            // "AB" sought in "XAB" the position is 2: "contains" holds because 2 is above 0,
            // "starts with" does not because 2 is not 1.
            JnRPGTmpFld* pResult = pkGetFncGenObj('s');
            RY_ASSERT(pResult, return);
            if (iOp == kOpMeta2IfST)
                GenCalcFieldText(pResult, kTxtRpgOpIFEQ, "1");
            else
                GenCalcFieldText(pResult, kTxtRpgOpIFGT, "0");
            continue;
        }
        PrintfComment("Meta If %s %s %s", strLeft.c_str(), RyResText(iCompare), strRight.c_str());
        // Leaves its IF open for the children, unlike the empty test's part IFs.
        GenCalcTwoFields(pFld, iCompare, pOtherFld);
    }
    if (fEmptyTest) {
        JnGenRPGFld* pItemFld = pkGetGenFld(pVar, pItem, nullptr);
        RY_ASSERT(pItemFld, return);
        PrintfComment(iOp == kOpMeta2IfEmpty ? "Meta If %s is Empty" : "Meta If %s is Not Empty",
                      pItemFld->pszGetImplName(sz));
        // The operation is EQ for "is empty" and NE for "is not empty", both against ON. This is
        // the IF that encloses the children.
        GenCalcText(kEmptyFlag, iCompare, RyResText(kTxtRpgON), nullptr);
    }
    GenMetaChildren(pBlock);
    if (JnADBlock* pElse = pkFollowing(pBlock, kOpMeta2Else); pElse && pElse->fIsGeneratable()) {
        GenElseLine();
        GenMetaChildren(pElse);
    }
    GenEndIfLine();
}

// Writes an equality test of the current field against a fixed value or another field. Nothing is
// written unless the field comes down to one elementary field, since one compare cannot cover a
// structure.
void JnRPGGeneratorBase::GenMetaIfValue(int, JnADBlock* pBlock)
{
    RY_ASSERT(pBlock && pBlock->iGetOpCode() == kOpMeta2IfValue, return);
    JnADMetaContext& ctx = m_metaContext;
    JnObj* pValue = ctx.pobjGetMetaFieldValue(pBlock);
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    // The return value is passed over because the outputs are tested directly. A missing item is
    // acceptable here: the field then takes its place.
    ctx.fGetLoopVarField(&pVar, &pField, &pItem);
    if (!pValue || !pVar || !pField) return;
    const std::vector<JnObj*> set = MetaFieldSet(ctx, pField, pItem ? pItem : pField, 1);
    // Both an empty set and one of two or more atoms end the statement without output.
    if (set.size() != 1) return;
    JnObj* pTested = set.front();
    JnGenRPGFld* pFld = pkGetGenFld(pVar, pTested, nullptr);
    RY_ASSERT(pFld, return);
    if (pFld->fIncludesFields()) return;
    std::string strRight = MetaValueOperand(pFld, pVar, pValue);
    // The operand is built before the first line is written, so an operand that cannot be made
    // leaves no open IF.
    if (strRight.empty()) return;
    PrintfComment("   Meta If %s is value %s", pszNameOf(pTested), pszNameOf(pValue));
    Load(pFld, 0);
    GenCalcFieldText(pFld, kTxtRpgOpIFEQ, strRight.c_str());
    GenMetaChildren(pBlock);
    if (JnADBlock* pElse = pkFollowing(pBlock, kOpMeta2Else)) {
        if (pElse->fIsGeneratable()) {
            GenElseLine();
            GenMetaChildren(pElse);
        } else if (!pElse->fIsRem()) {
            // An Else that cannot be generated counts as an error unless it is a remark; the IF is
            // closed in either case.
            CountError();
        }
    }
    GenEndIfLine();
}

// Gives the text of a value as a compare operand, or an empty string if its field cannot be found.
// Callers must treat an empty result as no operand.
std::string JnRPGGeneratorBase::MetaValueOperand(JnGenRPGFld* pTarget, RyVariable* pVar, JnObj* pValue)
{
    RY_ASSERT(pTarget && pValue, return "");
    char sz[256] = "";
    JnObjType* pType = pValue->pkGetObjType();
    if (pType == pk_TYPE_Number) {
        // A number stands as its literal, quoted for a field of text.
        const int fNumber = pTarget->eGetFieldType() == FLD_NUMERIC;
        // The number 5 becomes 5 for a numeric field and '5' for other fields, because RPG does
        // not compare a character field with a numeric literal.
        std::string str = fNumber ? "" : "'";
        str += pszNameOf(pValue);
        if (!fNumber) str += "'";
        return str;
    }
    // A value object belongs to no variable, so it is looked up with null. Anything else is taken
    // as a field of the loop's variable.
    JnGenRPGFld* pValueFld =
        pType == pk_TYPE_Value ? pkGetGenFld(nullptr, pValue, nullptr) : pkGetGenFld(pVar, pValue, nullptr);
    RY_ASSERT(pValueFld, return "");
    return pValueFld->pszGetName(sz, 1);
}

// Assigns to the loop item as a whole. The atoms are gathered just to decide whether the
// assignment makes sense, and are not assigned one by one.
void JnRPGGeneratorBase::GenMetaSetValue(int, JnADBlock* pBlock)
{
    RY_ASSERT(pBlock && pBlock->iGetOpCode() == kOpMeta2SetValue, return);
    JnADMetaContext& ctx = m_metaContext;
    JnObj* pValue = ctx.pobjGetMetaValueObject(pBlock);
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    ctx.fGetLoopVarField(&pVar, &pField, &pItem);
    if (!pValue || !pVar || !pField) return;
    if (!pItem) pItem = pField;
    const std::vector<JnObj*> set = MetaFieldSet(ctx, pField, pItem, 1);
    // A field without atoms has nothing to receive the value. This comes before the comment line,
    // so the statement leaves no trace in the member.
    if (pItem == pField && set.empty()) return;
    JnGenRPGFld* pTarget = pkGetGenFld(pVar, pItem, nullptr);
    RY_ASSERT(pTarget, return);
    JnObjType* pType = pValue->pkGetObjType();
    // A value or a number has no meaning for a structure.
    if (pItem == pField && (set.size() > 1 || pTarget->fIncludesFields()) &&
        (pType == pk_TYPE_Value || pType == pk_TYPE_Number))
        return;
    char sz[256] = "";
    PrintfComment("Meta Set %s to %s", pTarget->pszGetImplName(sz), pszNameOf(pValue));
    if (pType == pk_TYPE_Number) {
        const std::string strLiteral = MetaValueOperand(pTarget, pVar, pValue);
        // A numeric target takes the unquoted literal with a zero-and-add. A text target is given
        // the bare name instead of strLiteral, which would already carry its quotes.
        if (pTarget->eGetFieldType() == FLD_NUMERIC)
            GenZeroAdd(strLiteral.c_str(), pTarget->pszGetOperandName(sz, 2, 0), 0, -1, nullptr);
        else
            GenMoveToField(pTarget, pszNameOf(pValue), 1);
        return;
    }
    // The same choice as in MetaValueOperand: a value object is looked up without a variable,
    // another object as a field of the loop's variable. A structure can be the target here, as
    // values and numbers for one were turned away above.
    JnGenRPGFld* pSource =
        pType == pk_TYPE_Value ? pkGetGenFld(nullptr, pValue, nullptr) : pkGetGenFld(pVar, pValue, nullptr);
    RY_ASSERT(pSource, return);
    GenAssignField(pTarget, pSource, 1, 0);
}

void JnRPGGeneratorBase::GenMetaSetEmpty(int, JnADBlock* pBlock)
{
    RY_ASSERT(pBlock && pBlock->iGetOpCode() == kOpMeta2SetEmpty, return);
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    // Each atom is initialised by itself, so every part gets the start value of its own type. An
    // empty set writes nothing.
    for (JnObj* pObj : MetaFieldSet(ctx, pField, pItem ? pItem : pField, 1)) {
        JnGenRPGFld* pFld = pkGetGenFld(pVar, pObj, nullptr);
        RY_ASSERT(pFld, return);
        GenInitField(pFld);
    }
}

// The name is known while the member is written, so the program receives it as constant text and
// nothing is looked up at run time.
void JnRPGGeneratorBase::GenMetaSetName(int, JnADBlock* pBlock)
{
    const std::string strName = psz(m_metaContext.pszGetMetaName(pBlock));
    JnADParameter* pTarget = pkGetInstructionToken(2, pBlock);
    // Token 2 is the target. An empty name leaves the target with its former value; it does not
    // clear it.
    if (strName.empty() || !pTarget || !pTarget->pobjGetObject()) return;
    JnGenRPGFld* pFld = pkGetTokenGenFld(pTarget);
    RY_ASSERT(pFld, return);
    PrintfComment("Meta Set %s to %s", pszNameOf(pTarget->pobjGetObject()), strName.c_str());
    GenMoveTextToField(pFld, strName.c_str());
}

void JnRPGGeneratorBase::GenMetaSetText(int, JnADBlock* pBlock)
{
    JnObj* pObj = m_metaContext.pobjGetMetaValueObject(pBlock);
    JnADParameter* pTarget = pkGetInstructionToken(2, pBlock);
    if (!pObj || !pTarget || !pTarget->pobjGetObject()) return;
    JnGenRPGFld* pFld = pkGetTokenGenFld(pTarget);
    RY_ASSERT(pFld, return);
    int fNarrative = 0;
    // The preference may stand in token 3 or token 4, and the first of them that carries one
    // decides. With none, the plain text is taken.
    for (int n : {3, 4}) {
        JnADParameter* pKind = pkGetInstructionToken(n, pBlock);
        JnADTabOperation* pOp = pKind ? pKind->pkGetTabOperation(kOpTextPreference) : nullptr;
        if (!pOp) continue;
        const std::string strKind = pOp->strKeyword.IsEmpty() ? psz(pKind->pszGetName(0)) : pOp->strKeyword.c_str();
        // The choice is recognised by its id or, failing that, by the narrative caption anywhere
        // in its keyword, in upper or lower case. A choice without a keyword is judged by the
        // token's own name.
        fNarrative = pOp->iId == kOpTextPreferenceNarrative ||
                     RyStrUpper(strKind).find(RyStrUpper(RyResText(kTxtNarrativeCaption))) != std::string::npos;
        break;
    }
    // Only a label, a value, a message and a source code object have a text of their own.
    JnObjType* pType = pObj->pkGetObjType();
    // A narrative may be asked of an object of any type, so this restriction holds for the plain
    // text alone.
    if (!fNarrative && pType != pk_TYPE_Label && pType != pk_TYPE_Value && pType != pk_TYPE_Message &&
        pType != pk_TYPE_SourceCode)
        return;
    std::string strText = sGetTextOfObject(pObj, fNarrative);
    if (strText.empty()) return;
    PrintfComment("Meta Set %s to %s of %s", pszNameOf(pTarget->pobjGetObject()),
                  fNarrative ? RyResText(kTxtNarrativeCaption) : "Text", pszNameOf(pObj));
    WriteEmptyCommentLine();
    // A text of 300 characters is cut to its first 255; the comment above names the object, not
    // the text, and is not affected.
    if (strText.size() > kMetaTextLen) strText.resize(kMetaTextLen);
    GenMoveTextToField(pFld, strText.c_str());
}

// Puts the name of the loop's current field, or of its variable when there is no item, into the
// target as constant text. It either replaces what the target holds or is appended to it.
void JnRPGGeneratorBase::GenMetaNameOf(int, JnADBlock* pBlock)
{
    const int iOp = pBlock ? pBlock->iGetOpCode() : 0;
    RY_ASSERT(iOp == kOpMeta2SymbolicName || iOp == kOpMeta2ExternalName, return);
    JnADParameter* pTarget = pkGetInstructionToken(1, pBlock);
    RyVariable* pLoopVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    m_metaContext.fGetLoopVarField(&pLoopVar, &pField, &pItem);
    if (!pTarget || !pTarget->pobjGetObject() || !pLoopVar || !pField) return;
    JnGenRPGFld* pTargetFld = pkGetTokenGenFld(pTarget);
    RY_ASSERT(pTargetFld, return);
    JnADParameter* pMode = pkGetInstructionToken(2, pBlock);
    JnADTabOperation* pModeOp = pMode ? pMode->pkGetTabOperation(kOpUpdatePreference) : nullptr;
    // A statement without a mode replaces, and so does the explicit Set; another mode appends.
    const int fAppend = pModeOp && pModeOp->iId != kOpUpdatePreferenceSet;
    char sz[256] = "";
    std::string strText;
    // 2591 names the field as the program does; 2590 as the model or the view's file does.
    if (iOp == kOpMeta2ExternalName) {
        JnGenRPGFld* pItemFld = pkGetGenFld(pLoopVar, pItem ? pItem : pField, nullptr);
        RY_ASSERT(pItemFld, return);
        strText = pItemFld->pszGetImplName(sz);
    } else if (!pItem) {
        // Without an item the loop stands on the variable, so the name of the variable's object is
        // used.
        strText = pszNameOf(pLoopVar->pobjVariable());
    } else {
        // The model's name is the starting point and stays in force when the view lookup below
        // finds no symbol.
        strText = pszNameOf(pItem);
        // A plain field of a View variable: the name the view's file gives it.
        JnGenRPGFld* pItemFld = pLoopVar->eClass() == VC_View ? pkGetGenFld(pLoopVar, pItem, nullptr) : nullptr;
        JnGenRPGVw* pView = pItemFld ? pItemFld->pkGetFnc()->pkGetGenView() : nullptr;
        // Arrays and structures keep the model's name. Otherwise the first named symbol standing
        // for this item supplies the text.
        if (pView && !pItemFld->fIsArray() && !pItemFld->fIncludesFields())
            for (JnGenSym* pSym : pView->rkGetFieldSymbols())
                if (pSym && pSym->pobjGetReal() == pItem && pSym->pszGetName()) {
                    strText = pSym->pszGetName();
                    break;
                }
    }
    PrintfComment(iOp == kOpMeta2SymbolicName ? "Set %s<%s> %s= EXTERNAL_NAME of %s%s%s%s"
                                              : "Set %s<%s> %s= SYMBOLIC_NAME of %s%s%s%s",
                  pTarget->fHasVariable() ? pTarget->pkGetVar()->pszName() : "", pszNameOf(pTarget->pobjGetObject()),
                  fAppend ? "+" : "", pLoopVar->pszName(), pItem ? "<" : "", pItem ? pszNameOf(pItem) : "",
                  pItem ? ">" : "");
    if (!fAppend) {
        GenMoveTextToField(pTargetFld, strText.c_str());
        return;
    }
    char szConst[256] = "";
    // If no constant can be made for the text, the statement ends here with only its comment
    // written.
    if (!pszGetConstName(szConst, strText.c_str(), 0, AS_CHARACTER, 0, nullptr, nullptr)) return;
    // In a CAT operation the figure after the colon is the number of blanks between the operands,
    // counted after factor 1's trailing blanks are dropped. With 0, a target holding "AB" and
    // three blanks joined with "CD" gives "ABCD".
    const std::string strFactor2 = std::string(szConst) + ":0";
    // The joined text is built in a work field modelled on the target and then assigned back. The
    // object is local, so its name must not be used after this method returns.
    JnRPGTmpFld work(pTargetFld->pkGetFnc(), pTargetFld);
    Load(pTargetFld, 0);
    char szTarget[256] = "", szWork[256] = "";
    GenCalcSpec(pTargetFld->pszGetOperandName(szTarget, 0, 0), RyResText(kTxtRpgOpCAT), strFactor2.c_str(),
                work.pszGetName(szWork, 1), work.iGetLength(), work.iGetDecimalsLength(), 0, 0, 0, 0, "", 1);
    // The assignment goes through the target's field object, so a target that cannot be a direct
    // result field is still stored properly by its own rules.
    GenAssignField(pTargetFld, &work, 1, 0);
}

// Decides while the member is written, not at run time: the children or the Else branch are
// written without an IF around them. The comments in the member record which way it went.
void JnRPGGeneratorBase::GenMetaStateTest(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fIsPanelMetaLoop(pBlock) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    JnADParameter* pToken = pkGetInstructionToken(1, pBlock);
    JnControlState* pState = pToken ? pToken->pkGetSysCtrlState() : nullptr;
    RY_ASSERT(pState, return);
    JnGenRPGFld* pFld = pkGetGenFld(pVar, pItem ? pItem : pField, nullptr);
    RY_ASSERT(pFld && pFld->pkGetVariable(), return);
    // The answer has three values: above 0 capable, 0 not capable, below 0 undecided. An undecided
    // field gets neither branch and no comment.
    const int iCapable = iIsMetaFieldInputCapable(pFld, pState->iGetID());
    if (iCapable < 0) return;
    const std::string strField = DottedName(pFld->pkGetVariable(), pItem ? pItem : pField);
    PrintfComment("%s in state %d", strField.c_str(), pState->iGetID());
    // This statement pairs with kOpMetaElse, while the run-time tests here pair with kOpMeta2Else.
    JnADBlock* pElse = pkFollowing(pBlock, kOpMetaElse);
    if (iCapable) {
        PrintfComment("%s is input capable. Generating child blocks", strField.c_str());
        GenMetaChildren(pBlock);
    } else if (pElse && pElse->pkGetCurrentRecord()) {
        PrintfComment("%s is not input capable. Generating 'else' child blocks", strField.c_str());
        GenMetaChildren(pElse);
    } else {
        PrintfComment("%s is not input capable. No generation of child blocks", strField.c_str());
    }
    WriteEmptyCommentLine();
}

void JnRPGGeneratorBase::GenMetaIfFocus(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fIsPanelMetaLoop(pBlock) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    // Written ahead of the test, so the comment stays in the member even if no test can be made
    // for the item.
    PrintfComment("If focus %s<%s>", pVar->pszName(), pItem ? pszNameOf(pItem) : "");
    // The result is the number of IF groups left open. Zero or less means there is no group, so
    // the children are left out.
    const int nIf = iGenMetaFocusTest(pVar, pItem);
    if (nIf <= 0) return;
    GenMetaChildren(pBlock);
    if (JnADBlock* pElse = pkFollowing(pBlock, kOpMeta2Else); pElse && pElse->pkGetCurrentRecord()) {
        GenElseLine();
        GenMetaChildren(pElse);
    }
    // Closes as many groups as the focus test opened: with a result of 2, two ENDIF lines follow.
    // A fixed single ENDIF would leave the member's nesting unbalanced.
    for (int i = 0; i < nIf; ++i) GenEndIfLine();
}

void JnRPGGeneratorBase::GenMetaSetFocus(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pVar = nullptr;
    JnObj* pItem = nullptr;
    // The loop field is not asked for, as the cursor is set from the variable and the item alone.
    // The item may be null, and is passed on as it is.
    if (!ctx.fIsPanelMetaLoop(pBlock) || !ctx.fGetLoopVarField(&pVar, nullptr, &pItem)) return;
    PrintfComment("Set focus %s<%s>", pVar->pszName(), pItem ? pszNameOf(pItem) : "");
    GenMetaCursor(pVar, pItem);
}

void JnRPGGeneratorBase::GenMetaSetState(int, JnADBlock* pBlock)
{
    JnADMetaContext& ctx = m_metaContext;
    RyVariable* pVar = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fIsPanelMetaLoop(pBlock) || !ctx.fGetLoopVarField(&pVar, nullptr, &pItem)) return;
    JnADParameter* pToken = pkGetInstructionToken(1, pBlock);
    JnControlState* pState = pToken ? pToken->pkGetSysCtrlState() : nullptr;
    // The -1 appears in the comment alone: without a state the method returns before writing any
    // calculation.
    const int iState = pState ? pState->iGetID() : -1;
    PrintfComment("Set %s<%s> to state (%d)", pVar->pszName(), pItem ? pszNameOf(pItem) : "", iState);
    if (!pState) return;
    // The state's number goes into XXSID, five digits without decimals, ahead of the lines that
    // set the region's state.
    GenZeroAddNumber(iState, "XXSID", 5, 0, nullptr);
    GenMetaRegionState(pState, pVar, pItem);
}

void JnRPGGeneratorBase::GenMetaSetOccurrence(int, JnADBlock* pBlock)
{
    RY_ASSERT(pBlock && pBlock->iGetOpCode() == kOpMeta2Use, return);
    JnADMetaLoop* pLoop = m_metaContext.pkGetInnermostLoop();
    // The loop variable is asked for only when a loop is open. Outside a loop it stays null and
    // the check below ends the statement.
    RyVariable* pLoopVar = pLoop ? m_metaContext.pkGetLoopVariable(1) : nullptr;
    JnADParameter* pIndex = pkGetInstructionToken(1, pBlock);
    // An occurrence makes sense for a variable with several of them only, and the index must be a
    // field of a variable. Otherwise the statement writes nothing and reports nothing.
    if (!pLoopVar || !pLoopVar->fIsMulti() || !pIndex || !pIndex->fHasVariable() || !pIndex->pobjGetObject()) return;
    GenOccurrence(pLoopVar, pIndex->pkGetVar(), pIndex->pobjGetObject(), 1);
}
