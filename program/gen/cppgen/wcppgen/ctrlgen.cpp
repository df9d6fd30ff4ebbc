// The controls of a generated panel: member declarations, bindings with their value pairs,
// and the resource tables the run-time panel class creates its controls from (the control
// table, one table per control, the panel's window style and one column table per grid).
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/base/jnadusage.h"
#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/rcgen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Ctrl_gen";

// Heads the control table, every control row and data table, and every column table and column
// row. With the %8.8lX formats it comes out as 0xABCD1234L. The window style table of the panel
// has none.
constexpr unsigned long kCheckWord = 0xABCD1234UL;
// Keeps two RCDATA tables of one control apart: a grid with id 12 has its column table under 12
// and its data table under 5012. A control id that is another one's plus 5000 would therefore
// clash.
constexpr int kTableOffset = 5000;
constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeRadio = 11;
constexpr PElemType kTypeLeftLabel = 39;
constexpr PElemType kTypeTopLabel = 40;
constexpr PElemType kTypeRightLabel = 41;

std::string RCFmt(const std::string& str)
{
    // pszRCFmt works on a RyString, so the text goes through a local one; the std::string returned
    // is built before that local is destroyed.
    RyString s = str.c_str();
    return pszRCFmt(s);
}

// The element and every enclosing one up to (not including) the stop exist.
bool Exists(JnPnlElem* pElem, JnPnlElem* pStop)
{
    // An element without the property counts as existing, because lExist is preset to 1 for each
    // step. With a null stop the walk goes up to the root, so one enclosing element whose property
    // is 0 hides everything beneath it.
    for (JnPnlElem* p = pElem; p && p != pStop; p = p->pkGetParent()) {
        LONG lExist = 1;
        if (p->fCopyPropertyValue(kPropPresent, &lExist) && lExist == 0) return false;
    }
    return true;
}

// The elements under the grid, depth first, in column order.
std::vector<JnPnlElem*> Columns(JnPnlElem* pGrid)
{
    JnPnlFilter filter;
    JnContainer<JnPnlElem> all;
    pGrid->iGetCtElementDeep(all, &filter);
    std::vector<JnPnlElem*> columns(all.begin(), all.end());
    // The stable sort leaves columns that SortColumns ranks equal in their depth-first order, so
    // repeated runs over the same grid give the same column order.
    std::stable_sort(columns.begin(), columns.end(), [](JnPnlElem* a, JnPnlElem* b) { return SortColumns(a, b) < 0; });
    return columns;
}
} // namespace

// ---- The walk

JnGenPnlElem* JnWinCPPGenerator::pkGridOfColumn(JnGenPnlElem* pView)
{
    RY_ASSERT(pView, return nullptr);
    // A column is tied to its grid only through an enclosing element of the region type. Without
    // one the answer is null, and GenControl then binds the column with the parent "NULL".
    JnPnlElem* pRegion = pView->pGetParentOfType(kTypeRegion);
    return pRegion ? pkGetGenPnlElem(pRegion) : nullptr;
}

// Walks the controls once per kind of output: mode 0 writes the member declarations, 3 the
// bindings, and GenControlTable passes 2 for the table rows. Only in mode 3 are grid columns taken
// out of the list order, so that they follow their own grid.
void JnWinCPPGenerator::GenControls(int iMode)
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (!pGenPnl) return;
    for (JnPnlElem* pElem : pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView) continue;
        if (iMode == 3) {
            // The grid must come first: the binding of each column passes the grid's member as its
            // parent, and that member has to be assigned by the time the generated code reaches
            // the column.
            if (pView->fIsSubfile()) {
                GenControl(pView, 3);
                GenGridColumnControls(pView);
            } else if (!pView->fSubFileElement()) {
                GenControl(pView, 3);
            }
        } else {
            GenControl(pView, iMode);
        }
    }
    Write("\n");
}

// Binds the columns in sorted order. The grid is the stop for Exists, so only the column and the
// elements between it and the grid are tested, not the grid or what encloses it.
void JnWinCPPGenerator::GenGridColumnControls(JnGenPnlElem* pGrid)
{
    RY_ASSERT(pGrid, return);
    JnPnlElem* pGridElem = pGrid->pGetElement();
    for (JnPnlElem* pElem : Columns(pGridElem)) {
        if (!Exists(pElem, pGridElem)) continue;
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pElem)) GenControl(pView, 3);
    }
}

// Writes one control in the form the mode asks for; any mode other than 0 and 3 gives a table row.
// A control of kind CT_NONE, or one inside a subfile that is no subfile element, gives nothing in
// any mode. GenControlTable repeats this test for its count and its data tables, so the places
// must change together.
void JnWinCPPGenerator::GenControl(JnGenPnlElem* pView, int iMode)
{
    RY_ASSERT(pView, return);
    if (pView->eGetCtrlType() == JnGenPnlElem::CT_NONE) return;
    if (pView->fInSubfile() && !pView->fSubFileElement()) return;
    // Goes between the "p" and the class name in both the declaration and the cast of the binding,
    // so the two modes must build the type the same way.
    const char* pszKind = pView->fSubFileElement() ? "gr" : "";
    if (iMode == 0) {
        // Counts the declared members. GenControlTable later writes this number ahead of the rows,
        // so each control declared here must also get a row in mode 2.
        ++m_iBoundControls;
        PrintfAt(4, "p%s%s %s; /* %s */\n", pszKind, pView->pszGetClass(), pView->pszGetImplName(),
                 pView->pszGetCommentText());
    } else if (iMode == 3) {
        // Stays "NULL" for a control outside a grid and for a column whose grid has no view;
        // otherwise it is the grid's member name.
        std::string strParent = "NULL";
        if (pView->fSubFileElement())
            if (JnGenPnlElem* pGrid = pkGridOfColumn(pView)) strParent = pGrid->pszGetImplName();
        PrintfAt(4, "%s = (p%s%s)pBindControl(%d, %d /*%s*/, %s); /* %s */\n", pView->pszGetImplName(), pszKind,
                 pView->pszGetClass(), pView->iGetId(), pkGetGenPnl()->iGetControlStateId(pView, 1),
                 RyResText(kTxtRcDefaultState), strParent.c_str(), pView->pszGetCommentText());
        // The value pairs and the LoadFields call go through the member, so they have to follow
        // the assignment written just above.
        GenValuePairs(pView);
        if (pView->eGetCtrlType() == JnGenPnlElem::CT_GRID)
            PrintfAt(4, "%s -> LoadFields(%d);\n", pView->pszGetImplName(), pView->iGetId());
        GenControlEvents(pView);
    } else {
        GenControlRow(pView);
    }
}

// The field-value elements under the control and the control itself, each with a value of
// its own.
void JnWinCPPGenerator::GenValuePairs(JnGenPnlElem* pView)
{
    RY_ASSERT(pView, return);
    // Edit controls, and controls without data or without a field, get no pairs.
    // ReserveValueStrings applies the same condition and must be kept in step with it.
    if (!pView->fIsDataElement() || pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT || !pView->pobjGetField()) return;
    for (JnPnlElem* pCandidate : ValueCandidates(pView)) {
        JnGenPnlElem* pCand = pkGetGenPnlElem(pCandidate);
        // pValue is null whenever pCand is, so the one test below covers a candidate without a
        // view as well as one without a value.
        JnObj* pValue = pCand ? ValueOf(pCandidate) : nullptr;
        if (!pValue) continue;
        // The class in the generated pair comes from the object the value is scoped to, not from
        // the field of the control.
        JnObj* pField = pValue->pobjGetScope();
        RY_ASSERT(pField, return);
        JnGenCppFld* pFld = pkGetGenCppFld(pField);
        RY_ASSERT(pFld, return);
        RyString strText;
        pCand->pszGetRCFmtString(strText, kPropText);
        // The text already went through pszGetRCFmtString, so it is added directly; iTextId would
        // format it a second time. It would also answer 0 for an empty text, where this call is
        // still made.
        const int iId = iAddResourceString(strText.c_str());
        RyString strValue;
        pszGetValueExpr(pValue, strValue, 0);
        PrintfAt(4,
                 "%s -> AddValuePair(%s(), /*%s*/ pszGetResourceString( %d, pnl ), /*%s*/(LPCSTR)%s.strGetText());\n",
                 pView->pszGetImplName(), pFld->pszFieldClass(), RyResText(kTxtRcDisplayed), iId,
                 RyResText(kTxtRcStored), strValue.c_str());
    }
}

// Lists the field values nested at any depth, then the control's own element last; this is also
// the order of the generated pairs. The entries need not have a value: the callers drop those for
// which ValueOf answers null. An element-less view gives an empty list.
std::vector<JnPnlElem*> JnWinCPPGenerator::ValueCandidates(JnGenPnlElem* pView)
{
    std::vector<JnPnlElem*> out;
    JnPnlElem* pElem = pView->pGetElement();
    if (!pElem) return out;
    JnPnlFilterAll filter;
    JnContainer<JnPnlElem> all;
    pElem->iGetCtElementDeep(all, &filter);
    for (JnPnlElem* p : all)
        if (p->eGetType() == kTypeFieldValue) out.push_back(p);
    out.push_back(pElem);
    return out;
}

// The value object of an element whose existence property is 1.
JnObj* JnWinCPPGenerator::ValueOf(JnPnlElem* pElem)
{
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    // Only the element's own property is read, and it must be exactly 1. Unlike Exists, this does
    // not look at the enclosing elements.
    if (!pView || pView->lGetEnumProp(kPropPresent) != 1) return nullptr;
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropValue);
    // The store value is freed on return while the caller goes on using the object, so the
    // object's lifetime must not depend on the store value.
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

// ---- The tables

int JnWinCPPGenerator::iTextId(const std::string& strText)
{
    // 0 stands for "no text" in the tables, and an empty text takes up no string resource. Any
    // other text is put into resource format before it is added.
    if (strText.empty()) return 0;
    return iAddResourceString(RCFmt(strText).c_str());
}

// Registers the displayed texts of the value pairs without writing any code. It goes through the
// same controls, candidates and texts as GenValuePairs; if the conditions drift apart, the
// bindings refer to strings that were not reserved here.
void JnWinCPPGenerator::ReserveValueStrings()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (!pGenPnl) return;
    for (JnPnlElem* pElem : pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || pView->eGetCtrlType() == JnGenPnlElem::CT_NONE) continue;
        if (!pView->fIsDataElement() || pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT || !pView->pobjGetField())
            continue;
        for (JnPnlElem* pCandidate : ValueCandidates(pView)) {
            if (!ValueOf(pCandidate)) continue;
            RyString strText;
            // ValueOf has already found a view for this element, otherwise it would have answered
            // null, hence no further test of the view.
            pkGetGenPnlElem(pCandidate)->pszGetRCFmtString(strText, kPropText);
            iAddResourceString(strText.c_str());
        }
    }
}

// Writes the IDT_CONTROLS table with its count and rows, then a separate data table for each
// control, then the window style of the root. The data tables wait until END because one RCDATA
// block cannot hold another.
void JnWinCPPGenerator::GenControlTable()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl, return);
    // The count is that of the member declarations, which the panel class declares.
    if (m_iBoundControls == 0) {
        // Applies the filter of GenControl without writing anything, so the count equals the
        // number of rows that GenControls(2) produces. A panel without controls also comes through
        // here and keeps the count 0.
        for (JnPnlElem* pElem : pGenPnl->rkGetControls()) {
            JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
            if (pView && pView->eGetCtrlType() != JnGenPnlElem::CT_NONE &&
                !(pView->fInSubfile() && !pView->fSubFileElement()))
                ++m_iBoundControls;
        }
    }
    WriteAt(0, "IDT_CONTROLS RCDATA\nBEGIN\n");
    PrintfAt(4, "0x%8.8lXL, /* %s */", kCheckWord, RyResText(kTxtRcTableCheck));
    PrintfAt(4, "%d, /* %s */", m_iBoundControls, RyResText(kTxtRcControlCount));
    PrintfAt(4, "0, 0, 0, 0, /* %s */\n", RyResText(kTxtRcSpare));
    GenControls(2);
    // Each row ends in a comma, so these closing zeros, the last without one, finish the list
    // properly even when there are no rows at all.
    PrintfAt(4, "0, 0, 0, 0 /* %s */\n", RyResText(kTxtRcSpare));
    WriteAt(0, "END\n");
    for (JnPnlElem* pElem : pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || pView->eGetCtrlType() == JnGenPnlElem::CT_NONE) continue;
        // The same filter as for the rows, so that every row of the control table has its data
        // table.
        if (pView->fInSubfile() && !pView->fSubFileElement()) continue;
        GenControlDataTable(pView);
    }
    JnGenPnlElem* pRoot = pGenPnl->pkGetRootView();
    if (!pRoot) return;
    // The root uses the same offset as the controls' data tables, so its id must differ from all
    // of theirs.
    PrintfAt(0, "%d RCDATA\nBEGIN\n", pRoot->iGetId() + kTableOffset);
    const std::string strStyle = pRoot->pszGetWindowStyle();
    PrintfAt(4, "%s /* %s */", strStyle.c_str(), RyResText(kTxtRcWindowStyle));
    WriteAt(0, "END\n");
}

// A label element shows its field's label of its side; the parent's edit mask may be a
// label too.
void JnWinCPPGenerator::NoteUsedLabels(JnGenPnlElem* pView, JnPnlElem* pParent, JnObj* pParentField)
{
    // Only the three label element types set this, and only when the parent has a field. The edit
    // mask further down is looked at regardless of the element type or the field.
    JnObj* pLabel = nullptr;
    if (pParentField) {
        switch (pView->eGetType()) {
        case kTypeLeftLabel: pLabel = JnPanel::pobjGetLeftLabel(pParentField); break;
        case kTypeTopLabel: pLabel = JnPanel::pobjGetTopLabel(pParentField); break;
        case kTypeRightLabel: pLabel = JnPanel::pobjGetRightLabel(pParentField); break;
        default: break;
        }
    }
    if (pLabel && pLabel->pkGetObjType() == pk_TYPE_Label) rkUsedLabels().Add(pLabel);
    if (!pParent) return;
    // The edit mask property may hold an object of another type or none at all, so both the cast
    // and the object type are checked before it counts as a used label.
    std::unique_ptr<JnStoreValue> pMask = pParent->ReadValue(kPropEditMask);
    auto* pObj = dynamic_cast<JnSvJnObj*>(pMask.get());
    JnObj* pMaskLabel = pObj ? pObj->pobjGetObj() : nullptr;
    if (pMaskLabel && pMaskLabel->pkGetObjType() == pk_TYPE_Label) rkUsedLabels().Add(pMaskLabel);
}

// Stores the labels collected by NoteUsedLabels, with a verb that depends on whether a panel or a
// report is generated; for anything else nothing is updated. Labels are noted while the control
// data tables are written, so this has to run after GenControlTable.
void JnWinCPPGenerator::UpdateLabelTriples()
{
    JnVerb* pVerb = fIsPanel() ? pk_VERB_PnlUsesLbl : fIsReport() ? pk_VERB_RptUsesLbl : nullptr;
    if (pVerb) UpdateUsageTriplesOf(m_pPanel, pVerb, rkUsedLabels(), GenObj().pkGetQueryStore());
}

// Topics are recorded for panels only. The set is the one NoteUsedTopic fills, so the update
// belongs after the last call of that method.
void JnWinCPPGenerator::UpdateTopicTriples()
{
    if (fIsPanel()) UpdateUsageTriplesOf(m_pPanel, pk_VERB_PnlUsesTpc, rkUsedTopics(), GenObj().pkGetQueryStore());
}

// A help key of 0 means no topic. A key that finds no topic object is passed over silently, and
// nothing is collected unless usage triples are being generated.
void JnWinCPPGenerator::NoteUsedTopic(JnGenPnlElem* pView)
{
    const LONG lKey = pView ? pView->lGetHelpKey() : 0;
    if (!fGenUsageTriples() || !lKey || !pk_TYPE_Topic) return;
    if (JnObj* pTopic = pk_TYPE_Topic->FindObject(lKey)) rkUsedTopics().Add(pTopic);
}

// Writes the values that do not fit the control's row. They are told apart by position alone, so a
// value inserted in the middle would shift all that follow; the spare places keep the length
// constant.
void JnWinCPPGenerator::GenControlDataTable(JnGenPnlElem* pView)
{
    JnPnlElem* pElem = pView->pGetElement();
    JnPnlElem* pParent = pElem->pkGetParent();
    JnObj* pParentField = nullptr;
    if (pParent) {
        // The parent's object serves twice: as the field whose labels a label element may show,
        // and as the name in the comment when the control has no comment text.
        std::unique_ptr<JnStoreValue> p = pParent->ReadValue(kPropObject);
        if (auto* pObj = dynamic_cast<JnSvJnObj*>(p.get())) pParentField = pObj->pobjGetObj();
    }
    if (fGenUsageTriples()) NoteUsedLabels(pView, pParent, pParentField);
    std::string strComment = pView->pszGetCommentText();
    if (strComment.empty() && pParentField) strComment = pParentField->pszGetName();
    PrintfAt(0, "/* %s: %s */\n", RyResText(kTxtRcControl), strComment.c_str());
    PrintfAt(0, "%d RCDATA\nBEGIN\n", pView->iGetId() + kTableOffset);
    PrintfAt(4, "0x%8.8lXL, /* %s */", kCheckWord, RyResText(kTxtRcCheck));
    PrintfAt(4, "%d,\n", iRyGetBldNo());
    PrintfAt(4, "%ld, /*TabSeq*/\n", static_cast<long>(pView->lGetEnumProp(kPropTabSequence)));
    // A field value's context menus are those of its field.
    JnPnlElem* pMenuOwner = pView->eGetType() == kTypeFieldValue && pParent ? pParent : pElem;
    // The order of the two ids is the order of the two places in the table: 289 is the left menu,
    // 290 the right one. -1 is written when there is no menu or the menu has no view.
    for (int iPropId : {289, 290}) {
        int iMenu = -1;
        if (JnPnlElem* pMenu = pMenuOwner->pkGetIdProperty(iPropId)) {
            if (JnGenPnlElem* pMenuView = pkGetGenPnlElem(pMenu)) iMenu = iAddPopup(pMenuView);
        }
        PrintfAt(4, iPropId == 289 ? "%d, /*LeftMenuId*/\n" : "%d, /*RightMenuId*/\n", iMenu);
    }
    // Stays 0 for every kind but edit and combo box, and for those two when they have no field.
    int iLength = 0;
    const int eCtrl = pView->eGetCtrlType();
    if ((eCtrl == JnGenPnlElem::CT_EDIT || eCtrl == JnGenPnlElem::CT_COMBOBOX) && pView->pobjGetField()) {
        JnGenFld fld(pView->pobjGetField(), nullptr, 0, 0);
        iLength = fld.iGetLength();
    }
    PrintfAt(4, "%d, /*Text Length*/\n", iLength);
    // The rows stand in table order, not in order of property id. Each value is written as the
    // number of a string resource: a minimum of "0" is a text and gets a number, while a 0 in the
    // table means that no minimum is set.
    static const struct {
        int iPropId;
        const char* pszText;
    } kRanges[] = {{136, "Minimum Value"}, {135, "Maximum Value"}, {138, "Increment Value"}};
    for (const auto& range : kRanges) {
        RyString str;
        pView->pszGetString(str, range.iPropId);
        PrintfAt(4, "%d, /* %s */", iTextId(str.c_str()), range.pszText);
    }
    if (eCtrl == JnGenPnlElem::CT_GRID && pView->lGetEnumProp(kPropSortable) == 1)
        PrintfAt(4, "%ld, /*Sortable*/\n", 1L);
    else
        PrintfAt(4, "%d, /*Sortable*/\n", 0);
    PrintfAt(4, "%d, /* Spare */\n", 0);
    // A radio button takes its character case from its parent, so all buttons under one parent
    // agree. If the property is missing, the 0 set beforehand is written.
    JnPnlElem* pCaseOwner = eCtrl == JnGenPnlElem::CT_RADIO && pParent ? pParent : pElem;
    LONG lCase = 0;
    pCaseOwner->fCopyPropertyValue(kPropCharacterCase, &lCase);
    PrintfAt(4, "%d, /*Upper, Lower or Mixed Cases*/\n", static_cast<int>(lCase));
    // One place with two meanings, told apart by the control type. Three radio buttons under a
    // parent with sequence number 7 each write 7, which marks them as one group; a static control
    // writes 1 if its flag is set.
    int iExtra = 0;
    if (eCtrl == JnGenPnlElem::CT_RADIO && pParent)
        iExtra = pParent->wGetSeqNo();
    else if (eCtrl == JnGenPnlElem::CT_STATIC && pView->fGetFlag(kPropStaticFlag))
        iExtra = 1;
    PrintfAt(4, "%d, /*Radio buttons parent sequence or Static no prefix property*/\n", iExtra);
    // Eleven spare places, 9 to 19; the twentieth is written separately because the last value
    // must not end in a comma.
    for (int i = 9; i <= 19; ++i) PrintfAt(4, "%d, /*Spare%d*/\n", 0, i);
    PrintfAt(4, "%d /*Spare20*/\n", 0);
    WriteAt(0, "END\n");
}

// Works out type, texts and styles first and then writes the row in a fixed order of places. As in
// the data table, only the position says what a value is, so an absent one is written as 0 and
// never left out.
void JnWinCPPGenerator::GenControlRow(JnGenPnlElem* pView)
{
    RY_ASSERT(pView, return);
    const int eCtrl = pView->eGetCtrlType();
    if (eCtrl == JnGenPnlElem::CT_NONE || (pView->fInSubfile() && !pView->fSubFileElement())) return;
    JnPnlElem* pElem = pView->pGetElement();
    JnPnlElem* pParent = pElem->pkGetParent();
    JnObj* pField = pView->pobjGetFieldFromCtrl();
    std::unique_ptr<JnGenFld> pFld = pField ? std::make_unique<JnGenFld>(pField, nullptr, 0, 0) : nullptr;
    const int ePCType = pFld ? pFld->eGetFieldPCType() : 0;
    const char* pszType = "0";
    const bool fColumn = pView->fSubFileElement();
    if (fColumn) {
        switch (eCtrl) {
        case JnGenPnlElem::CT_EDIT:
            // Only edit controls distinguish the fixed-decimal type 'f'; a column of a kind not
            // listed here raises the assertion and leaves the type "0".
            pszType = ePCType == 'f' ? "RY_CTRL_TYPE_GRID_EDIT_FIXEDDEC" : "RY_CTRL_TYPE_GRID_EDIT";
            break;
        case JnGenPnlElem::CT_COMBOBOX: pszType = "RY_CTRL_TYPE_GRID_LIST"; break;
        case JnGenPnlElem::CT_CHECKBOX: pszType = "RY_CTRL_TYPE_GRID_CHECK"; break;
        default: RY_ASSERT(!"a grid column of this kind"); break;
        }
    } else {
        switch (eCtrl) {
        case JnGenPnlElem::CT_EDIT:
            // Multi-line is tested first and wins over the other two properties. A spin field of
            // type 'f' becomes SPINEDIT_FIXEDDEC, but the same field set to multi-line becomes
            // MULTIEDIT.
            if (pView->lGetEnumProp(kPropMultiLine) == 1)
                pszType = "RY_CTRL_TYPE_MULTIEDIT";
            else if (ePCType == 'f')
                pszType = pView->lGetEnumProp(kPropSpin) == 1 ? "RY_CTRL_TYPE_SPINEDIT_FIXEDDEC"
                                                              : "RY_CTRL_TYPE_EDIT_FIXEDDEC";
            else
                pszType = pView->lGetEnumProp(kPropSpin) == 1 ? "RY_CTRL_TYPE_SPIN" : "RY_CTRL_TYPE_EDIT";
            break;
        case JnGenPnlElem::CT_BUTTON: pszType = "RY_CTRL_TYPE_PUSHBUTTON"; break;
        case JnGenPnlElem::CT_STATIC: pszType = "RY_CTRL_TYPE_STATIC"; break;
        case JnGenPnlElem::CT_LISTBOX: pszType = "RY_CTRL_TYPE_LIST"; break;
        case JnGenPnlElem::CT_COMBOBOX: pszType = "RY_CTRL_TYPE_COMB"; break;
        case JnGenPnlElem::CT_GRID: pszType = "RY_CTRL_TYPE_GRID"; break;
        case JnGenPnlElem::CT_RADIO: pszType = "RY_CTRL_TYPE_RADIO"; break;
        case JnGenPnlElem::CT_CHECKBOX: pszType = "RY_CTRL_TYPE_CHECK"; break;
        case JnGenPnlElem::CT_ACTIVEX: pszType = "RY_CTRL_TYPE_ACTIVEX"; break;
        case JnGenPnlElem::CT_SITE: pszType = "RY_CTRL_TYPE_SITE"; break;
        default: RY_ASSERT(!"a control of this kind"); break;
        }
    }
    const JnPnlPoint pt = pView->ptGetPosition();
    const JnPnlPoint size = pView->dimGetSize();
    const std::string strStyle = pView->pszGetWindowStyle();
    RyString strPanelStyle;
    pView->pszGetPanelStyle(strPanelStyle, 0, 0, 0);
    RyString strText;
    pView->pszGetWindowText(strText, 0);
    std::string strWindowText = strText.c_str();
    // Text and image file share one string resource, with a semicolon between them: "Yes" with the
    // image yes.bmp becomes "Yes;yes.bmp", and without a text it is ";yes.bmp".
    if (eCtrl == JnGenPnlElem::CT_RADIO || eCtrl == JnGenPnlElem::CT_CHECKBOX) {
        RyString strImage;
        if (pView->pszGetWidgetsFileName(strImage, kPropElementName) && !strImage.IsEmpty())
            strWindowText += std::string(";") + strImage.c_str();
    }
    // Added directly and not through iTextId, so an empty window text does not turn into the 0
    // that means "no text" elsewhere in the row.
    const int iWindowText = iAddResourceString(RCFmt(strWindowText).c_str());
    RyString strHint;
    // The range test works on the numeric values of the control kinds, so renumbering that
    // enumeration would change which kinds take their hint from pszGetFlyOverHint.
    if (eCtrl == JnGenPnlElem::CT_BUTTON || eCtrl == JnGenPnlElem::CT_STATIC || eCtrl == JnGenPnlElem::CT_GRID ||
        eCtrl < 1 || eCtrl > 8)
        pView->pszGetFlyOverHint(strHint);
    else
        pView->pszGetString(strHint, kPropFlyOverHint);

    PrintfAt(0, "/* %s: %s */\n", RyResText(kTxtRcControl), pView->pszGetCommentText());
    PrintfAt(4, "0x%8.8lXL, /* %s */", kCheckWord, RyResText(kTxtRcCheck));
    PrintfAt(4, "%d, /* %s */", pView->iGetId(), RyResText(kTxtRcId));
    PrintfAt(4, "%s, /* %s */", pszType, RyResText(kTxtRcControlType));
    PrintfAt(4, "%d, %d, /* %s */", static_cast<int>(pt.x), static_cast<int>(pt.y), RyResText(kTxtRcPosition));
    PrintfAt(4, "%d, %d, /* %s */", static_cast<int>(size.x), static_cast<int>(size.y), RyResText(kTxtRcSize));
    // The "0" for an empty style keeps the place filled; a bare comma would break the list.
    PrintfAt(4, "%s, /* %s */", strStyle.empty() ? "0" : strStyle.c_str(), RyResText(kTxtRcWindowStyle));
    PrintfAt(4, "%s, /* %s */", strPanelStyle.IsEmpty() ? "0" : strPanelStyle.c_str(), RyResText(kTxtRcControlStyle));
    PrintfAt(4, "%d, /* %s */", iWindowText, RyResText(kTxtRcWindowText));
    PrintfAt(4, "%d, /* %s */", iTextId(strHint.c_str()), RyResText(kTxtRcFlyOverHint));
    PrintfAt(4, "%d, /* %s */", static_cast<int>(pView->lGetEnumProp(kPropInputMethod)), RyResText(kTxtRcImeMode));
    PrintfAt(4, "%d, /* %s */", pView->iGetDBCSValue(), RyResText(kTxtRcDbcsFlag));
    PrintfAt(4, "%d, /* %s */\n", pView->iGetEBCDICValue(), RyResText(kTxtRcEbcdicFlag));
    // The column name.
    RyString strColumn;
    // A grid column takes the control name of its data element, a site the name of the element
    // itself, and any other control its own control name. When none is found the text stays empty
    // and 0 is written.
    if (fColumn) {
        if (JnPnlElem* pData = pView->pGetDataElement()) {
            JnGenPnlElem* pDataView = pkGetGenPnlElem(pData);
            if (pDataView) pDataView->pszGetString(strColumn, kPropControlName);
        }
    } else if (eCtrl == JnGenPnlElem::CT_SITE) {
        strColumn = pElem->rkGetName().c_str();
    } else {
        pView->pszGetString(strColumn, kPropControlName);
    }
    PrintfAt(4, "%d,", iTextId(strColumn.c_str()));
    PrintfAt(4, "%d,", iTextId(pField ? pField->pszGetName() : ""));
    // The type letter is written as its character code, so 'f' appears as 102; a control without a
    // field has 0.
    PrintfAt(4, "%d,", ePCType);
    int iBorder = 0;
    int iExtra2 = 0;
    int iExtra3 = 0;
    int iExtra4 = 0;
    // The last four places change their meaning with the kind of control. For a grid, a negative
    // row height falls back to the border value and a negative extra border to 0: border 2 with
    // height -1 gives 2 and 2, while a height of 0 stays 0.
    if (pView->fIsSubfile()) {
        iBorder = static_cast<int>(pView->lGetEnumProp(kPropGridBorder));
        const LONG l98 = pView->lGetEnumProp(kPropRowHeight);
        iExtra2 = l98 < 0 ? iBorder : static_cast<int>(l98);
        const LONG l284 = pView->lGetEnumProp(kPropExtraBorder);
        iExtra4 = l284 < 0 ? 0 : static_cast<int>(l284);
    } else if (eCtrl == JnGenPnlElem::CT_ACTIVEX) {
        // For an ActiveX control the border place holds a string resource number instead, as do
        // the next two; the fourth only says whether the control has an ActiveX class.
        RyString s310, s318, s319;
        iBorder = iTextId(pView->pszGetString(s310, kPropClassId));
        iExtra2 = iTextId(pView->pszGetString(s318, kPropActiveXProperties));
        iExtra3 = iTextId(pView->pszGetString(s319, kPropEventMappings));
        iExtra4 = pView->rkGetActiveXClass().IsEmpty() ? 0 : 1;
    } else {
        // The border of a radio button is that of its parent, and 0 when the parent has no such
        // property.
        if (eCtrl == JnGenPnlElem::CT_RADIO && pParent) {
            LONG l = 0;
            pParent->fCopyPropertyValue(kPropBorder, &l);
            iBorder = static_cast<int>(l);
        } else if (std::string(pszType) == "RY_CTRL_TYPE_MULTIEDIT") {
            iBorder = static_cast<int>(pView->lGetEnumProp(kPropMultiEditBorder));
        } else {
            iBorder = static_cast<int>(pView->lGetEnumProp(kPropBorder));
        }
    }
    // Replaces the 0 in the second place for a combo box that has a field and stands outside a
    // grid. A factor outside 1 to 65535 becomes 4, so 0 gives 4 while 6 stays 6.
    const bool fComboField = eCtrl == JnGenPnlElem::CT_COMBOBOX && pField && !fColumn;
    if (fComboField) {
        const LONG lFactor = pView->lGetListBoxHeightFactor();
        iExtra2 = lFactor < 1 || lFactor > 65535 ? 4 : static_cast<int>(lFactor);
    }
    PrintfAt(4, "%d, /* Enumerated border value except for ActiveX and Grid controls. */\n", iBorder);
    if (fComboField)
        PrintfAt(4, "%d, /* NVR: 09691724: Increase combo box's list box height by this factor. */\n", iExtra2);
    else
        PrintfAt(4, "%d, /* iExtraInfo2 */\n", iExtra2);
    PrintfAt(4, "%d, /* iExtraInfo3 */\n", iExtra3);
    PrintfAt(4, "%d, /* iExtraInfo4 */", iExtra4);
}

void JnWinCPPGenerator::GenColumnTables()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl, return);
    for (JnPnlElem* pElem : pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (pView && pView->eGetCtrlType() == JnGenPnlElem::CT_GRID) GenColumnTable(pView);
    }
}

// Collects the columns before writing, because their number precedes the rows and the last row has
// to be known. The grid's own ancestors are checked too, so a grid that does not exist gets a
// table with the count 0.
void JnWinCPPGenerator::GenColumnTable(JnGenPnlElem* pGrid)
{
    RY_ASSERT(pGrid, return);
    JnPnlElem* pGridElem = pGrid->pGetElement();
    std::vector<JnGenPnlElem*> columns;
    for (JnPnlElem* pElem : Columns(pGridElem)) {
        if (!Exists(pElem, nullptr)) continue;
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        // GenColumnRow returns without output under the opposite of this condition. A column let
        // through here but refused there would make the count too high.
        if (pView && pView->eGetCtrlType() != JnGenPnlElem::CT_NONE && pView->pobjGetFieldFromCtrl())
            columns.push_back(pView);
    }
    // The grid's plain id, without the offset, since the id plus 5000 belongs to its data table.
    PrintfAt(0, "%d RCDATA\nBEGIN\n", pGrid->iGetId());
    PrintfAt(4, "/* %s: %s */\n", RyResText(kTxtRcColumnControl), pGrid->pszGetCommentText());
    PrintfAt(4, "0x%8.8lXL, /* %s */\n", kCheckWord, RyResText(kTxtRcColumnCheck));
    PrintfAt(4, "%d,\n", static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) GenColumnRow(pGrid, columns[i], i + 1 == columns.size());
    WriteAt(0, "END\n");
}

// Starts from the field's class, type and length and adjusts them to the kind of column before the
// format is chosen, so that choice sees the adjusted class and not the field's.
void JnWinCPPGenerator::GenColumnRow(JnGenPnlElem* pGrid, JnGenPnlElem* pColumn, int fLast)
{
    RY_ASSERT(pGrid && pColumn, return);
    JnObj* pField = pColumn->pobjGetFieldFromCtrl();
    if (pColumn->eGetCtrlType() == JnGenPnlElem::CT_NONE || !pField) return;
    JnGenFld fld(pField, nullptr, 0, 0);
    int iClass = fld.eGetFieldType();
    int iType = fld.eGetFieldPCType();
    int iLength = fld.iGetLength();
    const LONG lKind = pColumn->lGetEnumProp(kPropCheckKind);
    // The kind is written as a character code: 1 gives 'd' (100), 2 gives 'k' (107) and any other
    // value 'e' (101).
    const char cKind = lKind == 1 ? 'd' : (lKind == 2 ? 'k' : 'e');
    if (cKind == 'k') {
        iClass = 110;
        iType = 105;
        iLength = 0;
    } else if (cKind == 'd') {
        // With mapped values the column holds the displayed texts, so class, type and length no
        // longer follow the field. An unmapped column of this kind keeps all three as the field
        // has them.
        if (pColumn->fIsValueMapped()) {
            iClass = 99;
            iType = 99;
            iLength = 256;
        }
    } else {
        // A varying field gets 256 even if it is shorter, and a longer one is cut to it: 1000
        // becomes 256. The class 110 rules come afterwards, so type 102 ends with 56 whatever its
        // length was; type 76 stays as it is and other types become 100.
        if (fld.fIsVarying() || iLength > 256) iLength = 256;
        if (iClass == 110) {
            if (iType == 102)
                iLength = 56;
            else if (iType != 76)
                iType = 100;
        }
    }
    // Two independent marks in one number: 1 for an invisible column and 4 for the usage flag. An
    // invisible column with the flag has 5, written as 0x0005.
    int iState = pColumn->fIsVisible() ? 0 : 1;
    if (pColumn->fGetFlag(kPropUsage)) iState += 4;
    RyString strFormat;
    // Tests the class as adjusted above, so a numeric field with mapped values takes its format
    // from the window text and not from an edit mask.
    if (iClass == 99) {
        pColumn->pszGetWindowText(strFormat, 1);
    } else {
        RyString strTypeFormat;
        pColumn->pszGetWidgetsEditMask(strFormat, strTypeFormat, "", &fld, 0);
    }
    RyString strHeading;
    pColumn->pszGetString(strHeading, kPropText);
    const std::string strStyle = pColumn->pszGetWindowStyle();
    PrintfAt(4, "/* %s: %s */\n", RyResText(kTxtRcColumnControl), pColumn->pszGetCommentText());
    PrintfAt(4, "0x%8.8lXL, /* %s */\n", kCheckWord, RyResText(kTxtRcColumnCheck));
    PrintfAt(4, "0x%4.4lX/*%s*/,\n", static_cast<unsigned long>(iState), RyResText(kTxtRcColumnState));
    PrintfAt(4, "%d/* %s */,\n", pColumn->iGetWidth(), RyResText(kTxtRcColumnWidth));
    PrintfAt(4, "%d/* %s */,\n", 132, RyResText(kTxtRcDropHeight));
    PrintfAt(4, "%d/* %s */,\n", iClass, RyResText(kTxtRcDataClass));
    PrintfAt(4, "%d/* %s */,\n", iType, RyResText(kTxtRcDataType));
    PrintfAt(4, "%d/* %s */,\n", iLength, RyResText(kTxtRcFieldLength));
    PrintfAt(4, "%d/* %s */,\n", static_cast<int>(cKind), RyResText(kTxtRcColumnKind));
    PrintfAt(4, "%s /* %s */,\n", strStyle.empty() ? "0" : strStyle.c_str(), RyResText(kTxtRcColumnStyle));
    PrintfAt(4, "%d/* %s */,\n", iTextId(strFormat.c_str()), RyResText(kTxtRcFormat));
    // The last row leaves out the comma because END follows it directly.
    PrintfAt(4, fLast ? "%d/* %s */\n" : "%d/* %s */,\n", iTextId(strHeading.c_str()), RyResText(kTxtRcColumnHeadings));
}
