// What each statement shows: its keyword, its display lines with their coloured parts, its
// one-line text, its line shape and counts, the change date part, the call's display name,
// and the walk that builds the display lines of a tree.
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adtext.h"

#include <algorithm>
#include <cstring>

namespace {
// Turns a tree of blocks into display lines and gives each statement its text, shape and colours.
// BuildDisplayLines walks the tree and has each block fill its line through FormatLine and, when
// expanded, a closing line through FormatEndLine; both get their coloured parts from pkMakePart.
// The pszGetStatementText methods write the statement as plain text into the caller's buffer
// instead. Expression texts and call names are stored in the block and must be rebuilt just before
// they are read, by RebuildText and BuildName. Most keywords come from myTABLE, with an error text
// when there is no table.
constexpr const char* kSource = "Src\\Block\\Text";

int fIsPointKind(int eKind) { return eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }

const char* pszTableKeyword(int eKind, int iVariant)
{
    return myTABLE ? myTABLE->pszGetInstructionName(eKind, iVariant) : RyResText(kTxtError);
}

// The part's class and its colour element before the block's state is looked at.
struct PartStyle {
    // The class matters again for inherited blocks, where keyword parts are coloured by other
    // rules than the rest.
    int iClass;
    ElementType eElement;
};

PartStyle StyleOf(int iStyle)
{
    switch (iStyle) {
    case AD_STYLE_STATEMENT: return {AD_PART_STATEMENT, ET_AD_USER_INPUT};
    case AD_STYLE_NARRATIVE: return {AD_PART_ANNOTATION, ET_AD_NARRATIVE};
    case AD_STYLE_COMMENT: return {AD_PART_ANNOTATION, ET_AD_COMMENT};
    case AD_STYLE_DATE: return {AD_PART_STATEMENT, ET_AD_DATE};
    case AD_STYLE_HIGHLIGHTED_DATE: return {AD_PART_STATEMENT, ET_AD_PREVIOUS_DATE};
    // Covers the keyword style along with values that have no case of their own.
    default: return {AD_PART_KEYWORD, ET_AD_KEYWORD};
    }
}

RyVariableStore* pkStoreOf(JnObj* pFunction)
{
    return VAR_TABLES && pFunction ? VAR_TABLES->pkFind(pFunction) : nullptr;
}

// The meta flag of the function's store; 0 without one.
int fIsMetaFunction(JnObj* pFunction)
{
    RyVariableStore* pStore = pkStoreOf(pFunction);
    return pStore && pStore->fIsMeta();
}

// The parent is an instruction whose first parameter names an object the user may edit and
// whose diagram can be edited: an inherited block under it is the user's input.
int fParentNamesEditableObject(JnADBlock* pBlock)
{
    // A block without a parent, or under anything but an instruction, ends up with a null object
    // and the answer 0.
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pBlock->rpkParent());
    JnObj* pObj = pInstruction ? pInstruction->pobjGetOperationObject() : nullptr;
    return pObj && pObj->fCanEdit(0, 1) && pObj->iCanEditDiagram();
}

int fHasLiveOwnChild(JnADBlock* pBlock)
{
    // Inherited children do not count: the question is whether something was added at this place.
    for (JnADBlock* pChild : pBlock->rkGetChildren())
        if (pChild->fIsOk() && !pChild->fIsInherited()) return 1;
    return 0;
}

int fNamesObjectFirst(JnADBlock* pBlock)
{
    return pBlock->eGetKind() == BLK_INSTRUCTION && myTABLE && myTABLE->iTabOperationColumn1(pBlock->iGetOpCode());
}

// The colour element of an inherited block's part.
ElementType eInheritedElement(JnADBlock* pBlock, int iClass)
{
    // Parts other than the keyword depend on the parent alone.
    if (iClass != AD_PART_KEYWORD) return fParentNamesEditableObject(pBlock) ? ET_AD_USER_INPUT : ET_AD_INHERITED;
    const int eKind = pBlock->eGetKind();
    // A point that can be changed shows as an edit point while it is empty and turns to the
    // keyword colour once it has a live child of its own.
    if (fIsPointKind(eKind) && pBlock->fIsModifiable())
        return fHasLiveOwnChild(pBlock) ? ET_AD_KEYWORD : ET_AD_EDIT_POINT;
    const int fOwnFunction = pBlock->rpobjFunction() == pBlock->pkGetGenDataList()->rpobjFunction();
    // An inherited call goes straight on to the override test when it has no live children and its
    // records belong to another function. Other blocks get there only as instructions whose
    // operation names an object first. What passes shows as an edit point until it has a local
    // override.
    if (eKind != BLK_FUNCTIONCALL || pBlock->fHasLiveChildren() || fOwnFunction) {
        if (!fNamesObjectFirst(pBlock)) return ET_AD_INHERITED;
    }
    return pBlock->fHasLocalOverride() ? ET_AD_KEYWORD : ET_AD_EDIT_POINT;
}

char* pszCleared(char* pszBuffer, int iSize)
{
    if (pszBuffer && iSize > 0) pszBuffer[0] = 0;
    return pszBuffer;
}

// The keyword, and a blank and the text when there is one.
char* pszKeywordAndText(char* pszBuffer, int iSize, const char* pszKeyword, const char* pszText)
{
    // The parts are appended below, so the buffer has to start as an empty string. A null buffer
    // or a size of 0 is handed back untouched.
    if (!pszCleared(pszBuffer, iSize) || iSize <= 0) return pszBuffer;
    fJnSafeCat(pszBuffer, pszKeyword, iSize);
    if (pszText && *pszText) {
        fJnSafeCat(pszBuffer, " ", iSize);
        fJnSafeCat(pszBuffer, pszText, iSize);
    }
    return pszBuffer;
}

// Shapes: 2 for a block with a body in the full view; in the collapsed view 1 collapsed and
// the expanded shape otherwise.
int iBodyShape(JnADBlock* pBlock, int fCollapsedView, int iExpanded)
{
    // In the full view the shape is 2 even for a collapsed block.
    if (!fCollapsedView) return 2;
    return pBlock->fIsExpanded() ? iExpanded : 1;
}
} // namespace

// ---- parts and lines ----

std::unique_ptr<JnADTextPart> JnADBlock::pkMakePart(int iStyle, const char* pszText)
{
    const int fDate = iStyle == AD_STYLE_DATE || iStyle == AD_STYLE_HIGHLIGHTED_DATE;
    // Empty text gives no part, and callers pass that null straight on to AddPart. A date part is
    // made even when empty, so a block without a change time still has one.
    if (!fDate && (!pszText || !*pszText)) return nullptr;
    const PartStyle style = StyleOf(iStyle);
    auto pPart = std::make_unique<JnADTextPart>();
    pPart->rstrText() = pszText ? pszText : "";
    pPart->riClass() = style.iClass;
    pPart->riStyle() = iStyle;
    ElementType eElement = style.eElement;
    // The later test wins: an inherited block that is commented out gets its inherited colour, and
    // an invalid one shows as an error whatever else holds. Dates keep the colour of their style.
    if (!fDate) {
        if (fIsRemEffective()) eElement = ET_AD_REM;
        if (m_fInherited) eElement = eInheritedElement(this, style.iClass);
        if (!m_fValid) eElement = ET_AD_ERROR;
    }
    pPart->SetElement(eElement);
    return pPart;
}

void JnADBlock::AddChangeDateText(JnADTextItem* pLine, int fHighlight)
{
    RY_ASSERT(pLine, return);
    JnADBlock* pOverride = pkGetOverride(0);
    // When an override is in effect, its change time is shown and not that of the inherited block.
    JnADGenBlockData* pRecord = pOverride ? pOverride->pkGetCurrentRecord() : pkGetCurrentRecord();
    const int32_t tChange = pRecord ? pRecord->rtChange() : 0;
    RyString strDate;
    if (tChange > 0) strDate = RyCTime(tChange).GetLongDate();
    // Today is taken at each call, so that a session that runs past midnight still marks
    // yesterday's changes.
    const RyString strToday = RyCTime().GetLongDate();
    // The dates are compared as text, so the calendar day decides: a change at 23:50 is
    // highlighted when shown at 00:10, twenty minutes later.
    const int fHighlighted = fHighlight && strDate.Compare(strToday) != 0;
    pLine->AddPart(pkMakePart(fHighlighted ? AD_STYLE_HIGHLIGHTED_DATE : AD_STYLE_DATE, strDate));
}

void JnADBlock::RebuildText(int iVariant)
{
    JnContainer<JnADToken>* pTokens = pkGetTokens();
    // Without a token list the old text stays; an empty list clears it.
    if (!pTokens) return;
    SetText(pTokens->iGetLength() ? JnADExpressionText(*pTokens, iVariant) : RyString());
}

void JnADBlock::BuildDisplayLines(int fNarrative, int fDates, int fHighlight, int& iDepth, JnADTextItem* pParentLine,
                                  JnADTextItemList& lines)
{
    // iDepth is shared by the whole walk, so a block that raises it has to lower it again before
    // returning. A block that is not live drops out here together with its subtree.
    if (!fIsOk()) return;
    JnADTextItem* pLine = nullptr;
    // A hidden block makes no line and does not raise the depth, so its children appear under the
    // line of its parent. The top block gets a line even when hidden.
    if (!pParentLine || !m_fHidden) {
        ++iDepth;
        pLine = new JnADTextItem(pParentLine, this, iDepth, 0);
        // The order of the calls is the order on screen: date, the dots of a commented-out block,
        // the statement, the narrative.
        if (fDates) AddChangeDateText(pLine, fHighlight);
        if (fIsRem()) pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, "..."));
        FormatLine(pLine);
        if (fNarrative) pLine->AddPart(pkMakePart(AD_STYLE_NARRATIVE, pszGetNarrative()));
        lines.AddToTail(pLine);
        if (pParentLine) {
            const int eKind = eGetKind();
            // Read before the new line is added, so this is the line of the sibling above.
            JnADTextItem* pLast = pParentLine->rkGetChildLines().PeekTail();
            auto* pPoint = dynamic_cast<JnADExitPoint*>(this);
            auto* pLastPoint = pLast ? dynamic_cast<JnADExitPoint*>(pLast->pkGetBlock()) : nullptr;
            // A point that stands for the point just above it shows its name once.
            if (m_fInherited && (eKind == BLK_EXITPOINT || eKind == BLK_POSTPOINT) && pLastPoint &&
                !pLast->fIsClosing() && !pLast->rkGetChildLines().iGetLength() &&
                pLastPoint->rpobjOriginFunction() == pPoint->rpobjOriginFunction() &&
                pLastPoint->rsurOrigin() == pPoint->rsurOrigin()) {
                const int eLast = pLastPoint->eGetKind();
                // If the lines for the point before, the point itself and the point after follow
                // each other directly, the first loses the text of its last part here, and the
                // third loses its own in the other branch. The text then stays on the middle line.
                if (eKind == BLK_EXITPOINT && eLast == BLK_PREPOINT) {
                    if (JnADTextPart* pPart = pLast->pkGetLastPart()) pPart->rstrText().Empty();
                } else if (eKind == BLK_POSTPOINT && (eLast == BLK_EXITPOINT || eLast == BLK_PREPOINT)) {
                    if (JnADTextPart* pPart = pLine->pkGetLastPart()) pPart->rstrText().Empty();
                }
            }
            pParentLine->AddChildLine(pLine);
        }
    }
    if (fIsExpanded())
        for (JnADBlock* pChild : m_children)
            if (pChild->fIsOk())
                pChild->BuildDisplayLines(fNarrative, fDates, fHighlight, iDepth, pLine ? pLine : pParentLine, lines);
    // A hidden block has no line to close and no depth to take back.
    if (!pLine) return;
    if (fIsExpanded()) {
        // Held by the unique_ptr until it is known whether FormatEndLine added a part; if not, the
        // line is discarded.
        auto pEnd = std::make_unique<JnADTextItem>(pParentLine, this, iDepth, 1);
        FormatEndLine(pEnd.get());
        if (pEnd->rkGetParts().size()) {
            JnADTextItem* pClosing = pEnd.release();
            lines.AddToTail(pClosing);
            // The top line has no parent line to hang the closing line on, so this way out lowers
            // the depth itself.
            if (!pParentLine) {
                --iDepth;
                return;
            }
            pParentLine->AddChildLine(pClosing);
        }
    }
    --iDepth;
}

// ---- the defaults ----

void JnADBlock::FormatLine(JnADTextItem* pLine)
{
    pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszGetKeyword(fIsWhen() || fIsOtherwise())));
}

// The blank is needed: empty text would give no part, and BuildDisplayLines would then drop the
// closing line.
void JnADBlock::FormatEndLine(JnADTextItem* pLine) { pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, " ")); }

char* JnADBlock::pszGetStatementText(char* pszBuffer, int iSize)
{
    return pszKeywordAndText(pszBuffer, iSize, pszGetKeyword(fIsWhen() || fIsOtherwise()), nullptr);
}

// ---- keywords and shapes ----

#define JN_AD_TABLE_KEYWORD(Class, iVariant)                                                                           \
    const char* Class::pszGetKeyword(int fAlternative)                                                                 \
    {                                                                                                                  \
        (void)fAlternative;                                                                                            \
        return pszTableKeyword(eGetKind(), iVariant);                                                                  \
    }

// The second argument is pasted into the method body and can therefore use fAlternative.
// JnADOtherwise and JnADCondition ask the table for name 1 when it is set, the other classes for
// name 0 in both cases.
JN_AD_TABLE_KEYWORD(JnADSequence, 0)
JN_AD_TABLE_KEYWORD(JnADCase, 0)
JN_AD_TABLE_KEYWORD(JnADOtherwise, fAlternative ? 1 : 0)
JN_AD_TABLE_KEYWORD(JnADFunctionBlock, 0)
JN_AD_TABLE_KEYWORD(PanelHandler, 0)
JN_AD_TABLE_KEYWORD(JnADAssignment, 0)
JN_AD_TABLE_KEYWORD(JnADCondition, fAlternative ? 1 : 0)
JN_AD_TABLE_KEYWORD(JnADWhile, 0)
JN_AD_TABLE_KEYWORD(JnADComment, 0)
JN_AD_TABLE_KEYWORD(JnADFunctionCall, 0)
JN_AD_TABLE_KEYWORD(JnADExitPoint, 0)
JN_AD_TABLE_KEYWORD(JnADSubroutine, 0)
JN_AD_TABLE_KEYWORD(JnADPrePoint, 0)
JN_AD_TABLE_KEYWORD(JnADPostPoint, 0)

const char* JnADInstruction::pszGetKeyword(int) { return RyResText(kTxtOperation); }

// Assignments, comments and calls have the same shape in both views.
int JnADAssignment::iGetLineShape(int) { return 1; }
int JnADComment::iGetLineShape(int) { return 1; }
int JnADFunctionCall::iGetLineShape(int) { return 1; }
// An expanded case has shape 4 in the collapsed view, where the other blocks with a body have 2.
int JnADCase::iGetLineShape(int fCollapsedView) { return iBodyShape(this, fCollapsedView, 4); }

int JnADInstruction::iGetLineShape(int fCollapsedView)
{
    // Being collapsed counts in the collapsed view alone; otherwise the operation table decides
    // whether there is a body. Without a table the shape is 1.
    if (fCollapsedView && !fIsExpanded()) return 1;
    const int iCode = iGetOpCode();
    const int fBody = myTABLE && (myTABLE->iTabOperationColumn1(iCode) || myTABLE->fTabOperationHasBody(iCode));
    return fBody ? 2 : 1;
}

#define JN_AD_BODY_SHAPE(Class)                                                                                        \
    int Class::iGetLineShape(int fCollapsedView) { return iBodyShape(this, fCollapsedView, 2); }

JN_AD_BODY_SHAPE(JnADSequence)
JN_AD_BODY_SHAPE(JnADOtherwise)
JN_AD_BODY_SHAPE(JnADFunctionBlock)
JN_AD_BODY_SHAPE(PanelHandler)
JN_AD_BODY_SHAPE(JnADCondition)
JN_AD_BODY_SHAPE(JnADWhile)
JN_AD_BODY_SHAPE(JnADExitPoint)
JN_AD_BODY_SHAPE(JnADSubroutine)
JN_AD_BODY_SHAPE(JnADPrePoint)
JN_AD_BODY_SHAPE(JnADPostPoint)

// A block with a body shows collapsed when it is collapsed, whether it has children or not.
int JnADSequence::fShowsCollapsed() { return !fIsExpanded(); }
int JnADCase::fShowsCollapsed() { return !fIsExpanded(); }
int JnADOtherwise::fShowsCollapsed() { return !fIsExpanded(); }
int JnADFunctionBlock::fShowsCollapsed() { return !fIsExpanded(); }
int PanelHandler::fShowsCollapsed() { return !fIsExpanded(); }
int JnADCondition::fShowsCollapsed() { return !fIsExpanded(); }
int JnADExitPoint::fShowsCollapsed() { return !fIsExpanded(); }

// The default FormatLine and pszGetStatementText pass this on as the choice of keyword: name 1 of
// the table when it holds, and name 0 for an If unless fIsWhen() holds.
int JnADOtherwise::fIsOtherwise() { return !fIsIf(); }

// ---- per class ----

void JnADSequence::FormatLine(JnADTextItem* pLine) { pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, pszGetKeyword(0))); }

void JnADAssignment::FormatLine(JnADTextItem* pLine)
{
    // The stored text may be older than the tokens, so it is built again before pszGetText reads
    // it.
    RebuildText(1);
    pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszGetKeyword(0)));
    pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, pszGetText()));
}

// Adding no part means that BuildDisplayLines leaves out the closing line.
void JnADAssignment::FormatEndLine(JnADTextItem*) {}

char* JnADAssignment::pszGetStatementText(char* pszBuffer, int iSize)
{
    RebuildText(1);
    return pszKeywordAndText(pszBuffer, iSize, pszGetKeyword(0), pszGetText());
}

void JnADCondition::FormatLine(JnADTextItem* pLine)
{
    RebuildText(1);
    // A When branch uses the other keyword of the same table entry.
    pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszGetKeyword(fIsWhen())));
    pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, pszGetText()));
}

char* JnADCondition::pszGetStatementText(char* pszBuffer, int iSize)
{
    RebuildText(1);
    return pszKeywordAndText(pszBuffer, iSize, pszGetKeyword(fIsWhen()), pszGetText());
}

void JnADComment::GetDisplayText(RyString& strText)
{
    const char* pszComment = pszGetComment();
    strText = pszGetKeyword(0);
    // An empty comment leaves the keyword alone, with no blank behind it.
    if (*pszComment) strText += RyString(" ") + pszComment;
}

void JnADComment::FormatLine(JnADTextItem* pLine)
{
    const char* pszComment = pszGetComment();
    // The line shows the comment without its keyword; the keyword appears only for an empty
    // comment, so that the line is not blank.
    pLine->AddPart(pkMakePart(AD_STYLE_COMMENT, *pszComment ? pszComment : pszGetKeyword(0)));
}

void JnADComment::FormatEndLine(JnADTextItem*) {}

char* JnADComment::pszGetStatementText(char* pszBuffer, int iSize)
{
    return pszKeywordAndText(pszBuffer, iSize, pszGetKeyword(0), pszGetComment());
}

int JnADComment::iGetLineCount()
{
    const char* pszComment = pszGetComment();
    // Counts line breaks, so an empty comment has one line, a text with one break has two, and a
    // break at the very end adds a line as well.
    return 1 + static_cast<int>(std::count(pszComment, pszComment + std::strlen(pszComment), '\n'));
}

int JnADComment::fIsMultiLine() { return std::strchr(pszGetComment(), '\n') != nullptr; }

void JnADExitPoint::FormatLine(JnADTextItem* pLine)
{
    pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszGetKeyword(0)));
    pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, m_strName));
}

char* JnADExitPoint::pszGetStatementText(char* pszBuffer, int iSize)
{
    return pszKeywordAndText(pszBuffer, iSize, pszGetKeyword(0), m_strName);
}

void JnADFunctionBlock::FormatLine(JnADTextItem* pLine)
{
    JnObj* pFunction = rpobjFunction();
    if (fIsMetaFunction(pFunction)) pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, RyResText(kTxtMetaPrefix)));
    pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszGetKeyword(0)));
    const char* pszName = pFunction ? pFunction->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr) : nullptr;
    // The name may be null when there is no function or it has no name; pkMakePart then gives no
    // part.
    pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, pszName));
}

// The function's heading has no statement text, but the buffer still comes back as an empty
// string.
char* JnADFunctionBlock::pszGetStatementText(char* pszBuffer, int iSize) { return pszCleared(pszBuffer, iSize); }

// Builds m_strName, the name shown for the call, and m_strQualifier, the second name that
// FormatLine puts in brackets. Both are cleared first, so the second stays empty when the branches
// below find no reason to show it.
void JnADFunctionCall::BuildName()
{
    m_strName.Empty();
    m_strQualifier.Empty();
    JnADToken* pQualifier = pkGetCurrentRecord() ? pGetQualifierToken() : nullptr;
    int fComponentField = 0;
    if (pQualifier) {
        JnObj* pQualObj = pQualifier->pobjGetObject();
        JnObjType* pType = pQualObj ? pQualObj->pkGetObjType() : nullptr;
        fComponentField = pQualObj && pQualObj->fIsStored() && (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute) &&
                          ADFieldReference(pQualObj).pComponent;
    }
    JnObj* pCalled = pkGetCurrentRecord() ? pobjGetCalled() : nullptr;
    JnObj* pBase = pkGetCurrentRecord() ? pobjGetBaseCalled() : nullptr;
    JnObj* pObj = pCalled ? pCalled : pBase;
    RyString strName, strQualifier;
    if (pQualifier) {
        // Both texts begin with the qualifier and a dot, one with its name and the other with its
        // alternate name.
        strName = RyString(pQualifier->pszGetName(1)) + ".";
        strQualifier = RyString(pQualifier->pszGetAlternateName()) + ".";
    }
    auto fnScoped = [](JnObj* p) {
        // A missing name becomes an empty string, as a null pointer cannot go into the text.
        const char* psz = p->pszName(nullptr, JN_NAME_LIB_MODEL, nullptr);
        return RyString(psz ? psz : "");
    };
    if (!pObj) {
        JnADGenBlockData* pRecord = pkGetCurrentRecord();
        const char* pszUnresolved =
            pRecord ? static_cast<JnADGenFunctionCallData*>(pRecord)->rstrUnresolved().c_str() : "";
        if (*pszUnresolved) strName += RyString("???") + pszUnresolved;
        m_strName = strName;
        return;
    }
    RyString strCalled;
    if (!pQualifier) {
        strCalled = fnScoped(pObj);
    } else if (fComponentField) {
        // The nearest interface or component around the function goes in front of its name:
        // function F within component C gives C.F.
        for (JnObj* p = pObj; p; p = p->pobjGetScope())
            if (p->pkGetObjType() == pk_TYPE_Interface || p->pkGetObjType() == pk_TYPE_Component) {
                strCalled = RyString(p->pszGetName()) + "." + pObj->pszGetName();
                break;
            }
    } else {
        strCalled = pObj->pszGetName();
    }
    // The call goes to another function than its base, so both are shown. With qualifier A,
    // alternate name B, called F and base G the texts are A.F and B.G, and the line reads A.F
    // [B.G].
    if (pBase && pBase != pObj) {
        strName += strCalled;
        strQualifier += pQualifier ? RyString(pBase->pszGetName()) : fnScoped(pBase);
    } else if (pCalled) {
        // Compares the two prefixes, so it has to run before the called name is added to strName.
        // With prefixes A. and B. the second text becomes B.F; if they differ in case alone it is
        // dropped as a repetition.
        if (strName.CompareNoCase(strQualifier) != 0)
            strQualifier += strCalled;
        else
            strQualifier.Empty();
        strName += strCalled;
    } else if (strName.CompareNoCase(strQualifier) != 0) {
        strQualifier += strCalled;
        strName += strCalled;
    } else {
        strQualifier.Empty();
    }
    m_strName = strName;
    m_strQualifier = strQualifier;
}

void JnADFunctionCall::FormatLine(JnADTextItem* pLine)
{
    pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszGetKeyword(0)));
    // Needed before m_strName and m_strQualifier are read, since the called function may have
    // changed since the last time.
    BuildName();
    pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, m_strName));
    if (!m_strQualifier.IsEmpty()) {
        std::unique_ptr<JnADTextPart> pBase = pkMakePart(AD_STYLE_STATEMENT, RyString(" [") + m_strQualifier + "]");
        // The bracketed text is there for display and is marked as not belonging to the
        // statement's text. The part cannot be null here because its text is not empty.
        pBase->rfInText() = 0;
        pLine->AddPart(std::move(pBase));
    }
}

void JnADFunctionCall::FormatEndLine(JnADTextItem* pLine)
{
    JnObj* pCalled = pkGetCurrentRecord() ? (pobjGetCalled() ? pobjGetCalled() : pobjGetBaseCalled()) : nullptr;
    // A closing line is added only for a call of a meta function. Without a called or base
    // function the test gives 0.
    if (fIsMetaFunction(pCalled)) JnADBlock::FormatEndLine(pLine);
}

char* JnADFunctionCall::pszGetStatementText(char* pszBuffer, int iSize)
{
    if (!pszCleared(pszBuffer, iSize) || iSize <= 0) return pszBuffer;
    BuildName();
    fJnSafeCat(pszBuffer, pszGetKeyword(0), iSize);
    fJnSafeCat(pszBuffer, " ", iSize);
    // The second name is left out here; it belongs to the display line alone.
    fJnSafeCat(pszBuffer, m_strName, iSize);
    return pszBuffer;
}

int JnADFunctionCall::iGetLineCount()
{
    // Takes the bindings of the effective override when there is one. Bindings for a whole
    // variable take no line: three bindings with one of that sort give 1 + 2 = 3 lines.
    JnContainer<JnADBind>* pBindings = pkGetCurrentRecord() ? pkGetBinding(0, 0) : nullptr;
    int n = 1;
    if (pBindings)
        for (JnADBind* pBind : *pBindings)
            if (!pBind->rfWholeVariable()) ++n;
    return n;
}

int JnADFunctionCall::fShowsCollapsed()
{
    JnObj* pCalled = pkGetCurrentRecord() ? (pobjGetCalled() ? pobjGetCalled() : pobjGetBaseCalled()) : nullptr;
    if (!pCalled) return JnADBlock::fShowsCollapsed();
    RyVariableStore* pStore = pkStoreOf(pCalled);
    RY_ASSERT(pStore, return 0);
    // A call of a meta function behaves like a block with a body and shows collapsed even without
    // children; for other calls the base rule applies.
    return pStore->fIsMeta() ? !fIsExpanded() : JnADBlock::fShowsCollapsed();
}

void JnADInstruction::FormatLine(JnADTextItem* pLine)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    JnADOperation* pOperation = pRecord ? &static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation() : nullptr;
    const char* pszName = pOperation ? pOperation->pszGetText(0) : "";
    // An operation without a name shows the general keyword, and in the statement style instead of
    // the keyword style.
    if (*pszName)
        pLine->AddPart(pkMakePart(AD_STYLE_KEYWORD, pszName));
    else
        pLine->AddPart(pkMakePart(AD_STYLE_STATEMENT, pszGetKeyword(0)));
    pLine->AddPart(
        pkMakePart(AD_STYLE_STATEMENT, pOperation ? pOperation->pszGetParameterObjectText() : RyResText(kTxtError)));
}

void JnADInstruction::FormatEndLine(JnADTextItem* pLine)
{
    const int iCode = iGetOpCode();
    // Besides operations with a body, call instructions get a closing line too.
    if ((myTABLE && myTABLE->fTabOperationHasBody(iCode)) || fIsCallInstruction()) JnADBlock::FormatEndLine(pLine);
}

char* JnADInstruction::pszGetStatementText(char* pszBuffer, int iSize)
{
    // Uses name variant 1, where the display line uses variant 0.
    const char* pszName = pszGetOperationName(1);
    return pszKeywordAndText(pszBuffer, iSize, *pszName ? pszName : pszGetKeyword(0), pszGetOperationText());
}

int JnADInstruction::fShowsCollapsed()
{
    if (myTABLE && myTABLE->fTabOperationHasBody(iGetOpCode())) return !fIsExpanded();
    return JnADBlock::fShowsCollapsed();
}

JnObj* JnADInstruction::pobjGetOperationObject()
{
    // The first parameter is an object of this kind only when the table says so for the operation;
    // for other operations the result is null even if a parameter exists.
    if (!fIsOk() || !myTABLE || !myTABLE->iTabOperationColumn1(iGetOpCode())) return nullptr;
    // Reads the block's own operation, so pkGetLocalOverride can compare the objects of the
    // inherited block and of its override.
    JnADOperation* pOperation = pkGetOperation(1, 0);
    RY_ASSERT(pOperation, return nullptr);
    JnADParameter* pFirst = pOperation->rkGetParameters().PeekHead();
    return pFirst ? pFirst->pobjGetObject() : nullptr;
}

JnObj* JnADInstruction::pobjGetBoundObject()
{
    // Widens pobjGetOperationObject: a call instruction for which that gives null still returns
    // the object of its first parameter.
    if (JnObj* pObj = pobjGetOperationObject()) return pObj;
    if (!fIsOk() || !fIsCallInstruction()) return nullptr;
    JnADOperation* pOperation = pkGetOperation(1, 0);
    JnADParameter* pFirst = pOperation ? pOperation->rkGetParameters().PeekHead() : nullptr;
    return pFirst ? pFirst->pobjGetObject() : nullptr;
}
