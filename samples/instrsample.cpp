// The sample's Windows C++ functions "Use Instructions" and "Show Fields".
#include "samples/instrsample.h"

#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "platform/ryutil/jncontainer.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace {
// The operations the diagrams use.
enum : int {
    // The numbers go unchanged to SetCode, so they are the instruction's identity; the names
    // matter only here. Lines may be reordered freely, but a changed number selects another
    // instruction.
    kReturn = 1501,
    kBreak = 1502,
    kTerminate = 1505,
    kName = 1601,
    kCast = 1602,
    kSubstring = 1603,
    kLogMessage = 1604,
    kFormatMessage = 1606,
    kUse = 1612,
    kText = 1613,
    kExitSub = 2504,
    kSkipToHeader = 2521,
    kSkipToOverflow = 2522,
    kIfOverflow = 2523,
    kIfNewPage = 2524,
    kEndPrinter = 2528,
    kSetupPrinter = 2529,
    kNotifyParent = 2567,
    // Meta statements.
    kForEachField = 1102,
    kSetValue = 1115,
    kIfNotEmpty = 2512,
    kMetaElse = 2543,
    kDefine = 2547,
    kSetToCurrent = 2558,
    kNameDefined = 2556,
    kCastTo = 2577,
    // The panel's instructions.
    kGet = 1202,
    kPut = 1203,
    kAppend = 1211,
    kRemove = 1212,
    kClear = 1213,
    kSetModified = 1214,
    kForEachRow = 2500,
    kForEachModified = 2501,
    kForEachSelected = 2502,
    kRefresh = 2503,
    kExitPanel = 2505,
    kSetUnmodified = 2506,
    kLocate = 2507,
    kForPage = 2508,
    kIfFocus = 2511,
    kRequestHelp = 2554,
    kSetGridEndOn = 2575,
    kSetGridEndOff = 2580,
    // The view's and the messages' instructions.
    kPositionEQ = 1401,
    kPositionGT = 1402,
    kPositionGE = 1403,
    kFetchPrev = 1405,
    kOpen = 1409,
    kClose = 1410,
    kReleaseLock = 1411,
    kFetchGT = 1414,
    kFetchLE = 1415,
    kFetchLT = 1416,
    kSelectWhere = 1417,
    kDeleteWhere = 1418,
    kUpdateWhere = 1419,
    kRollback = 1504,
    kStatusMessage = 1608,
    kEnquiryMessage = 1609,
};

// Scans the type's objects in order and returns the first with exactly this name, or nullptr. The
// entry points use it to test what they need, the maker to avoid making an object twice.
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Makes the model objects a diagram will refer to. The maker keeps no list of its own: what one
// entry point made is found by the next through Find, by type and name.
class InstrMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    // Nearly each function and field names a system such as "WinC" or "Numeric"; the first request
    // makes it, later ones get the same object.
    JnObj* System(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_System, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_System);
    }
    // A number is an object named by its digits. "4" is therefore one object, used as the length
    // of "Note Start" and as the occurrences of "Slots".
    JnObj* Number(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_Number, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_Number);
    }
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszDecimals)
    {
        // A field found by name is returned as it is; the type, length and decimals passed in are
        // then ignored, not compared.
        if (JnObj* pField = Find(pk_TYPE_Field, pszName)) return pField;
        JnObj* pField = Obj(pszName, pk_TYPE_Field);
        Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        Trp(pField, pk_VERB_FldLengthNbr, Number(pszLength));
        // Null and "0" differ: "Note Text" passes null and gets no decimals triple, while "Note
        // Start" passes "0" and gets one to the number "0".
        if (pszDecimals) Trp(pField, pk_VERB_FldDecimalNbr, Number(pszDecimals));
        return pField;
    }
    // A variable of the function holding the fields through the verb, of the occurrences when
    // given.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  const char* pszOccurs = nullptr)
    {
        // Variables are looked up in the whole model, not per function, so two functions naming
        // the same variable share one object.
        JnObj* pVar = Find(pk_TYPE_Variable, pszVariable);
        if (!pVar) pVar = Obj(pszVariable, pk_TYPE_Variable);
        for (JnObj* pField : fields) {
            JnTriple* t = Trp(pFunction, pVerb, pField);
            // The variable and the occurrences hang on the triple between function and field, not
            // on the field. This lets "Note Start" belong to both "Note" and "Limit" of one
            // function: two triples, each with its own variable.
            if (t && pVar) Trp(t, pk_VERB_TrpForPflVar, pVar);
            if (t && pszOccurs) Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
        }
    }
    // The counterpart of Variable for a whole view: one triple to the view, tied to its variable
    // by pk_VERB_TrpForPvwVar instead of the verb for fields. "Use Instructions" and "Show Fields"
    // both name "Order" here and so share that variable.
    void ViewVariable(JnObj* pFunction, JnVerb* pVerb, JnObj* pView, const char* pszVariable)
    {
        JnTriple* pTriple = Trp(pFunction, pVerb, pView);
        JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
        Trp(pTriple, pk_VERB_TrpForPvwVar, pVariable ? pVariable : Obj(pszVariable, pk_TYPE_Variable));
    }
    // A WinC function of the list with its file name, External unless given its type.
    JnObj* Function(JnObj* pList, const char* pszName, const char* pszFile, const char* pszType = "External")
    {
        JnObj* pFunction = Obj(pszName, pk_TYPE_Function);
        Trp(pFunction, pk_VERB_FncTypeSys, System(pszType));
        Trp(pFunction, pk_VERB_FncLanguageSys, System("WinC"));
        Trp(pFunction, pk_VERB_FncFileNme, Obj(pszFile, pk_TYPE_Name));
        Trp(pList, pk_VERB_LstContainsFnc, pFunction);
        return pFunction;
    }
};

// A parameter of an instruction: a field of a variable, a whole variable (no field), or an
// object without variable.
struct Param {
    // Examples of the three forms: {"Note", pNote} is a field of a variable, {"Slots", nullptr}
    // the whole variable, {nullptr, pView} an object alone.
    const char* pszVariable;
    JnObj* pObject;
};

// Extends the diagram with instructions given by code and parameters. The variables they name must
// already be attached to the function, because they are resolved while the block is built.
class InstrDiagram : public SampleDiagram {
public:
    using SampleDiagram::SampleDiagram;

    // Adds the block under the parent, sets the code on its operation and appends the parameters
    // in the order listed. The block is returned even after a failure, so callers can nest further
    // blocks without a test; they look only at the result of fSave.
    JnADBlock* Instruction(JnADBlock* pParent, int iCode, std::initializer_list<Param> params)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        // The cast is unchecked and rests on the block type asked for just above: BLK_INSTRUCTION
        // has to give a JnADInstruction.
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        if (!pOperation) {
            Fail(std::to_string(iCode).c_str());
            return pBlock;
        }
        pOperation->SetCode(iCode);
        for (const Param& a : params) {
            // The name is resolved within the diagram's own function. A parameter with no variable
            // name skips the lookup, and its null result is not an error.
            RyVariable* pVar = a.pszVariable ? pkVariable(m_pFunction, a.pszVariable) : nullptr;
            // An unknown variable is noted by name and its parameter left out; the loop goes on,
            // so several wrong names in one instruction are all noted.
            if (a.pszVariable && !pVar) {
                Fail(a.pszVariable);
                continue;
            }
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, pBlock, nullptr);
            // The token carries the variable's key, the object or both, which gives the three
            // forms of Param. With {"Slots", nullptr} only the key is set, with {nullptr, pView}
            // only the object.
            pParameter->SetToken(pVar ? &pVar->rKey() : nullptr, a.pObject, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return pBlock;
    }
};

// Stores a text and stamps it with the given date. A null object or a missing property is passed
// over without a message, as the function returns nothing.
void Text(JnObj* pObj, PropType eProp, const char* pszText, LONG lDate)
{
    JnLargeProperty* pProp = pObj ? pObj->pkGetLargeProperty(eProp) : nullptr;
    // The length counts the terminating zero: "The order is shown." has 19 characters and is
    // stored with 20. The date is set only after the text was taken.
    if (pProp && pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)))
        pProp->GetLoadProp().lModDate = lDate;
}
} // namespace

int fAddInstructionSample(JnLocalMdl& mdl, LONG lDate)
{
    InstrMaker m(mdl);
    // The list, the view and the field must exist beforehand. They are looked up first, so that a
    // missing one ends the function before anything is made.
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pView = Find(pk_TYPE_View, "Order Details");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    if (!pList || !pView || !pOrderNumber)
        return std::fprintf(stderr, "tarn_sample: the list, view or field of the instructions is missing\n"), 0;
    // Declared outside the two diagram blocks, so that one table serves both and outlives them.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));

    // "Use Instructions": the order, a work area of texts and numbers, four slots.
    JnObj* pUse = m.Function(pList, "Use Instructions", "UseInstructions");
    JnObj* pNote = m.Field("Note Text", "Character", "32", nullptr);
    JnObj* pPart = m.Field("Note Part", "Character", "8", nullptr);
    // Used in two variables below: "Note" holds it as a working value and "Limit" as the value it
    // is compared with.
    JnObj* pStart = m.Field("Note Start", "Numeric", "4", "0");
    JnObj* pLength = m.Field("Note Length", "Numeric", "4", "0");
    JnObj* pAmount = m.Field("Note Amount", "Numeric", "11", "2");
    JnObj* pSlot = m.Field("Slot Amount", "Numeric", "11", "2");
    m.ViewVariable(pUse, pk_VERB_FncInputVw, pView, "Order");
    m.Variable(pUse, pk_VERB_FncLocalFld, "Note", {pNote, pPart, pStart, pLength, pAmount});
    // The only variable here with occurrences: "Slot Amount" repeats 4 times.
    m.Variable(pUse, pk_VERB_FncLocalFld, "Slots", {pSlot}, "4");
    m.Variable(pUse, pk_VERB_FncLocalFld, "Limit", {pStart});
    JnObj* pShown = m.Obj("Order shown", pk_TYPE_Message);
    // The message is tied to the function before the diagram refers to it in the text, format and
    // log instructions.
    m.Trp(pUse, pk_VERB_FncMessageMsg, pShown);
    Text(pShown, static_cast<PropType>(9), "The order is shown.", lDate);
    Text(pNote, LP_NARRATIVE, "A note on the order.", lDate);

    // "Show Fields": a meta loop over the order's fields.
    JnObj* pShow = m.Function(pList, "Show Fields", "ShowFields");
    JnObj* pFieldName = m.Field("Shown Name", "Character", "32", nullptr);
    JnObj* pFieldText = m.Field("Shown Text", "Character", "32", nullptr);
    m.ViewVariable(pShow, pk_VERB_FncInputVw, pView, "Order");
    m.Variable(pShow, pk_VERB_FncLocalFld, "Shown", {pFieldName, pFieldText});
    // Numbers serve as meta variables in the diagram of "Show Fields", so they are fetched as
    // objects. Made before the check below, they are covered by it.
    JnObj* pZero = m.Number("0");
    JnObj* pCurrent = m.Number("1");
    // One check for the objects of both functions: if any was not made, neither diagram is begun.
    if (m.fFailed()) return 0;

    {
        // The inner scope ends this diagram before the one for "Show Fields" begins.
        InstrDiagram d(pUse);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Every instruction of a function without panel or report");
        // Parameters are positional, in the order written. This one has the view first, then the
        // field "Note Text".
        d.Instruction(pRoot, kName, {{nullptr, pView}, {"Note", pNote}});
        d.Instruction(pRoot, kText, {{nullptr, pShown}, {"Note", pNote}});
        d.Instruction(pRoot, kCast, {{"Note", pAmount}, {"Order", pOrderNumber}});
        // Four places, all in "Note": the part, the text, the length and then the start. The
        // length stands before the start, which is easily swapped when editing.
        d.Instruction(pRoot, kSubstring, {{"Note", pPart}, {"Note", pNote}, {"Note", pLength}, {"Note", pStart}});
        // Takes "Slots" as a whole, without a field, followed by a number from "Note".
        d.Instruction(pRoot, kUse, {{"Slots", nullptr}, {"Note", pStart}});
        d.Instruction(pRoot, kFormatMessage, {{nullptr, pShown}, {"Note", pNote}});
        d.Instruction(pRoot, kLogMessage, {{nullptr, pShown}});
        d.Instruction(pRoot, kNotifyParent, {{"Note", pNote}});
        d.Instruction(pRoot, kSetupPrinter, {});
        // The returned block becomes the parent of the skip, which places the skip inside the
        // condition. The new page test below is nested the same way.
        JnADBlock* pOverflow = d.Instruction(pRoot, kIfOverflow, {});
        d.Instruction(pOverflow, kSkipToOverflow, {});
        JnADBlock* pNewPage = d.Instruction(pRoot, kIfNewPage, {});
        d.Instruction(pNewPage, kSkipToHeader, {});
        d.Instruction(pRoot, kEndPrinter, {});
        // Compares the same field in two variables. The variable name before the brackets is what
        // tells them apart.
        JnADBlock* pLoop = d.Statement(BLK_WHILE, pRoot, "Note<Note Start> != Limit<Note Start>");
        d.Instruction(pLoop, kBreak, {});
        // The call is written before the subroutine exists in the diagram. The two are linked by
        // the name alone, so both texts must stay the same.
        d.GoSub(pRoot, "Check Note");
        JnADBlock* pEmpty = d.Statement(BLK_CONDITION, pRoot, "Limit<Note Start> == Note<Note Start>");
        d.Instruction(pEmpty, kTerminate, {});
        d.Instruction(pRoot, kReturn, {});
        // Added without a parent block, as a part of its own beside the root, after the root's
        // last instruction.
        JnADBlock* pCheck = d.Subroutine("Check Note");
        d.Comment(pCheck, "Leaves at once");
        d.Instruction(pCheck, kExitSub, {});
        // A failed save ends the function here, so "Show Fields" then has its objects but no
        // diagram.
        if (!d.fSave(lDate)) return 0;
    }
    {
        InstrDiagram d(pShow);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Shows each field of the order");
        // Both meta variables are defined before the loop, since the statements inside it refer to
        // them.
        d.Instruction(pRoot, kDefine, {{nullptr, pCurrent}});
        d.Instruction(pRoot, kDefine, {{nullptr, pZero}});
        // The loop takes the variable "Order" without a field, as it runs over all the fields of
        // the view held there.
        JnADBlock* pLoop = d.Instruction(pRoot, kForEachField, {{"Order", nullptr}});
        // Comes before the name is read: the meta variable "1" is first set to the loop's current
        // field, then the next instruction puts that field's name into "Shown Name".
        d.Instruction(pLoop, kSetToCurrent, {{nullptr, pCurrent}});
        d.Instruction(pLoop, kNameDefined, {{nullptr, pCurrent}, {"Shown", pFieldName}});
        JnADBlock* pFilled = d.Instruction(pLoop, kIfNotEmpty, {});
        d.Instruction(pFilled, kCastTo, {{"Shown", pFieldText}});
        // The else is a child of the loop, next to the condition and right after it, not inside
        // it. Placing another block between the two would part them.
        JnADBlock* pElse = d.Instruction(pLoop, kMetaElse, {});
        d.Instruction(pElse, kSetValue, {{nullptr, pZero}});
        if (!d.fSave(lDate)) return 0;
    }
    return 1;
}

namespace {
// The layout of "Review Lines Panel": one grid of the order's lines, showing the product and
// the quantity; saved in format 6, dated.
int fStoreReviewLayout(JnObj* pPanelObj, JnObj* pVariable, JnObj* pView, LONG lDate)
{
    JnPanel panel(pPanelObj);
    if (!pPanelObj || panel.iGetStatus() != 0) return 0;
    JnPnlElem* pGrid = panel.pkCreateElement(3);
    if (!pGrid) return 0;
    pGrid->SetName("Order Lines");
    if (!panel.fAddPanelElement(pGrid)) return 0;
    // The property values are wrapped in local objects that stay alive through the calls which
    // receive their addresses.
    JnSvJnObj variable;
    variable.SetObj(pVariable);
    JnSvJnObj view;
    view.SetObj(pView);
    // The three settings run from left to right and stop at the first that fails. LONG{1} passes
    // the kind as a LONG and not as a plain int.
    if (!pGrid->fSetPropertyValue(kPropVariable, &variable, nullptr) ||
        !pGrid->fSetPropertyValue(kPropRegionKind, LONG{1}) ||
        !pGrid->fSetPropertyValue(kPropRegionView, &view, nullptr))
        return 0;
    for (const char* pszField : {"Ordered Product", "Quantity"}) {
        // A fresh container for each field, so its length counts only what this field added.
        // Exactly one element is expected; none or two would both end in 0.
        JnContainer<JnPnlElem> made;
        JnObj* pField = Find(pk_TYPE_Field, pszField);
        if (!pField || !pGrid->fAddObj(nullptr, pField, made) || made.iGetLength() != 1) return 0;
    }
    if (!panel.fSave(6)) return 0;
    // The date is set after the save, on the property that now holds the layout.
    JnLargeProperty* pLayout = panel.pkGetLayoutProperty();
    if (!pLayout) return 0;
    pLayout->GetLoadProp().lModDate = lDate;
    return 1;
}
} // namespace

int fAddPanelInstructionSample(JnLocalMdl& mdl, LONG lDate)
{
    InstrMaker m(mdl);
    // The view and the variable are both called "Order Lines"; the type given to Find keeps them
    // apart. All four objects must exist already.
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pView = Find(pk_TYPE_View, "Order Lines");
    JnObj* pLines = Find(pk_TYPE_Variable, "Order Lines");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    if (!pList || !pView || !pLines || !pQuantity)
        return std::fprintf(stderr, "tarn_sample: the list, view or variable of the panel instructions is missing\n"),
               0;

    // "Review Order Lines": a grid of the order's lines in the variable "Order Lines".
    JnObj* pReview = m.Function(pList, "Review Order Lines", "ReviewOrderLines", "Internal");
    JnObj* pPanel = m.Obj("Review Lines Panel", pk_TYPE_Panel, pReview);
    m.Trp(pReview, pk_VERB_FncPanelPnl, pPanel);
    // The inner call ties the panel to the view and returns that triple; the outer one attaches
    // the variable to the triple, not to the panel.
    m.Trp(m.Trp(pPanel, pk_VERB_PnlDisplaysVw, pView), pk_VERB_TrpForAvwVar, pLines);
    // The same variable is also tied to the panel itself, as the variable of its region. The
    // function gets no variable directly, so "Order Lines" is reachable only by way of its panel.
    m.Trp(pPanel, pk_VERB_PnlRegionVar, pLines);
    // Checked before the layout is built, because the layout needs the panel object and its
    // triples.
    if (m.fFailed()) return 0;
    // The result is kept and tested only after the two resets, so that the panel devices and the
    // object store are reset after a failed layout as well.
    const int fLayout = fStoreReviewLayout(pPanel, pLines, pView, lDate);
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    if (!fLayout) return std::fprintf(stderr, "tarn_sample: the layout of \"Review Lines Panel\" was not stored\n"), 0;

    // Made after the resets and before the diagram, and only when no table is there yet.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    InstrDiagram d(pReview);
    JnADBlock* pRoot = d.pkRoot();
    d.Comment(pRoot, "Reviews the lines of an order");
    // The grid is named by a field it shows, the quantity.
    d.Instruction(pRoot, kGet, {});
    // The lines changed by the user are marked, the quantity's line where the focus is.
    JnADBlock* pRows = d.Instruction(pRoot, kForEachRow, {{"Order Lines", pQuantity}});
    // Nested in the loop over the rows, so the focus is asked for row by row, and only a row that
    // has it is marked as modified.
    JnADBlock* pFocus = d.Instruction(pRows, kIfFocus, {{"Order Lines", pQuantity}});
    d.Instruction(pFocus, kSetModified, {{"Order Lines", pQuantity}});
    // Follows the marking above: the rows set to modified there are met here and set back to
    // unmodified.
    JnADBlock* pModified = d.Instruction(pRoot, kForEachModified, {{"Order Lines", pQuantity}});
    d.Instruction(pModified, kSetUnmodified, {{"Order Lines", pQuantity}});
    // Removes rows from within the loop that visits the selected ones.
    JnADBlock* pSelected = d.Instruction(pRoot, kForEachSelected, {{"Order Lines", pQuantity}});
    d.Instruction(pSelected, kRemove, {{"Order Lines", pQuantity}});
    JnADBlock* pPage = d.Instruction(pRoot, kForPage, {{"Order Lines", pQuantity}});
    d.Instruction(pPage, kAppend, {{"Order Lines", pQuantity}});
    d.Instruction(pRoot, kLocate, {{"Order Lines", pQuantity}});
    d.Instruction(pRoot, kRefresh, {{"Order Lines", pQuantity}});
    // The same instruction as the first get, now with a parameter: this one is for the grid, the
    // other for the panel as a whole.
    d.Instruction(pRoot, kGet, {{"Order Lines", pQuantity}});
    // A full grid is cleared and shown without its end mark.
    d.Instruction(pRoot, kSetGridEndOn, {{"Order Lines", pQuantity}});
    // Stands between switching the end mark on and off, and before the put, so the grid is already
    // empty and without the mark when it is shown.
    d.Instruction(pRoot, kClear, {{"Order Lines", pQuantity}});
    d.Instruction(pRoot, kSetGridEndOff, {{"Order Lines", pQuantity}});
    d.Instruction(pRoot, kPut, {{"Order Lines", pQuantity}});
    // The grid was put just before; without a parameter the instruction is for the whole panel.
    d.Instruction(pRoot, kPut, {});
    d.Instruction(pRoot, kRequestHelp, {});
    // Last in the root, after everything that still needs the panel.
    d.Instruction(pRoot, kExitPanel, {});
    return d.fSave(lDate);
}

int fAddViewInstructionSample(JnLocalMdl& mdl, LONG lDate)
{
    InstrMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pView = Find(pk_TYPE_View, "Order Details");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    // "Key" is not made here but must come from an earlier part of the sample; without it nothing
    // is added.
    JnObj* pKey = Find(pk_TYPE_Variable, "Key");
    if (!pList || !pView || !pOrderNumber || !pKey)
        return std::fprintf(stderr, "tarn_sample: the list, view or key of the view instructions is missing\n"), 0;

    // "Browse Orders": the orders' view, the key of an order in the variable "Key", the
    // answer of a question in "Answer".
    JnObj* pBrowse = m.Function(pList, "Browse Orders", "BrowseOrders", "Internal");
    m.Trp(pBrowse, pk_VERB_FncUsesVw, pView);
    // Has the effect of Variable for one field, using the variable already found: "Order Number"
    // becomes a local field and its triple is tied to "Key".
    m.Trp(m.Trp(pBrowse, pk_VERB_FncLocalFld, pOrderNumber), pk_VERB_TrpForPflVar, pKey);
    JnObj* pReply = m.Field("Reply", "Numeric", "4", "0");
    // The answer has a variable of its own, apart from "Key", so that the question cannot
    // overwrite the key.
    m.Variable(pBrowse, pk_VERB_FncLocalFld, "Answer", {pReply});
    // The answer Yes of a question box.
    JnObj* pYes = m.Obj("Yes", pk_TYPE_Value, pReply);
    JnLargeProperty* pLiteral = pYes ? pYes->pkGetLargeProperty(LP_VALUE) : nullptr;
    // The length 1 covers the digit alone, without the terminating zero that Text counts in. A
    // failure returns 0 here, before the value is tied to its field.
    if (!pLiteral || !pLiteral->fSetText("6", 1)) return 0;
    pLiteral->GetLoadProp().lModDate = lDate;
    m.Trp(pReply, pk_VERB_FldValueVal, pYes);
    JnObj* pBrowsing = m.Obj("Browsing orders", pk_TYPE_Message);
    JnObj* pUndo = m.Obj("Undo the changes", pk_TYPE_Message);
    m.Trp(pBrowse, pk_VERB_FncMessageMsg, pBrowsing);
    m.Trp(pBrowse, pk_VERB_FncMessageMsg, pUndo);
    Text(pBrowsing, static_cast<PropType>(9), "Browsing the orders.", lDate);
    Text(pUndo, static_cast<PropType>(9), "Undo the changes to the orders?", lDate);
    // Covers the triples and messages above; the diagram refers to them and is begun only when all
    // were made.
    if (m.fFailed()) return 0;

    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    InstrDiagram d(pBrowse);
    JnADBlock* pRoot = d.pkRoot();
    d.Comment(pRoot, "Browses the orders around a key");
    d.Instruction(pRoot, kStatusMessage, {{nullptr, pBrowsing}});
    // Opens the view before any position or read below; the matching close is the last instruction
    // of the root.
    d.Instruction(pRoot, kOpen, {});
    // The positions and reads before, at and after the key.
    for (int iCode : {kPositionEQ, kPositionGT, kPositionGE, kFetchGT, kFetchLE, kFetchLT, kFetchPrev})
        d.Instruction(pRoot, iCode, {{"Key", nullptr}});
    // Placed after the last read and before the set instructions, which take only the field "Order
    // Number" of "Key" and not the whole variable.
    d.Instruction(pRoot, kReleaseLock, {});
    // The orders of the key's number selected, changed and removed as a set.
    for (int iCode : {kSelectWhere, kUpdateWhere, kDeleteWhere}) d.Instruction(pRoot, iCode, {{"Key", pOrderNumber}});
    // Must precede the condition, which tests the field filled here. The message comes first, then
    // the place for the answer.
    d.Instruction(pRoot, kEnquiryMessage, {{nullptr, pUndo}, {"Answer", pReply}});
    // True when the answer equals the literal of "Yes": a reply of 6 leads to the rollback, while
    // any other number skips it.
    JnADBlock* pUndone = d.Statement(BLK_CONDITION, pRoot, "Answer<Reply> == <Reply.Yes>");
    d.Instruction(pUndone, kRollback, {});
    // A child of the root and not of the condition, so the view is closed whether or not the
    // changes were undone.
    d.Instruction(pRoot, kClose, {});
    return d.fSave(lDate);
}
