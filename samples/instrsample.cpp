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
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace {
// The operations the diagrams use.
enum : int {
    kReturn = 1501,
    kBreak = 1502,
    kTerminate = 1505,
    kGoSub = 1506,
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
};

JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

RyVariable* pkVariable(JnObj* pOwner, const char* pszName)
{
    RyVariableStore* pStore = pkRyGetVariableStore(pOwner);
    if (!pStore) return nullptr;
    pStore->LookUp(0);
    for (RyVariable* p : pStore->rVariables())
        if (std::strcmp(p->pszName(), pszName) == 0) return p;
    return nullptr;
}

class InstrMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* System(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_System, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_System);
    }
    JnObj* Number(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_Number, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_Number);
    }
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszDecimals)
    {
        if (JnObj* pField = Find(pk_TYPE_Field, pszName)) return pField;
        JnObj* pField = Obj(pszName, pk_TYPE_Field);
        Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        Trp(pField, pk_VERB_FldLengthNbr, Number(pszLength));
        if (pszDecimals) Trp(pField, pk_VERB_FldDecimalNbr, Number(pszDecimals));
        return pField;
    }
    // A variable of the function holding the fields through the verb, of the occurrences when
    // given.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  const char* pszOccurs = nullptr)
    {
        JnObj* pVar = Find(pk_TYPE_Variable, pszVariable);
        if (!pVar) pVar = Obj(pszVariable, pk_TYPE_Variable);
        for (JnObj* pField : fields) {
            JnTriple* t = Trp(pFunction, pVerb, pField);
            if (t && pVar) Trp(t, pk_VERB_TrpForPflVar, pVar);
            if (t && pszOccurs) Trp(t, pk_VERB_TrpOccursNbr, Number(pszOccurs));
        }
    }
    void ViewVariable(JnObj* pFunction, JnVerb* pVerb, JnObj* pView, const char* pszVariable)
    {
        JnTriple* pTriple = Trp(pFunction, pVerb, pView);
        JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
        Trp(pTriple, pk_VERB_TrpForPvwVar, pVariable ? pVariable : Obj(pszVariable, pk_TYPE_Variable));
    }
    // An External WinC function of the list with its file name.
    JnObj* Function(JnObj* pList, const char* pszName, const char* pszFile)
    {
        JnObj* pFunction = Obj(pszName, pk_TYPE_Function);
        Trp(pFunction, pk_VERB_FncTypeSys, System("External"));
        Trp(pFunction, pk_VERB_FncLanguageSys, System("WinC"));
        Trp(pFunction, pk_VERB_FncFileNme, Obj(pszFile, pk_TYPE_Name));
        Trp(pList, pk_VERB_LstContainsFnc, pFunction);
        return pFunction;
    }
};

// A parameter of an instruction: a field of a variable, a whole variable (no field), or an
// object without variable.
struct Param {
    const char* pszVariable;
    JnObj* pObject;
};

class InstrDiagram : public SampleDiagram {
public:
    using SampleDiagram::SampleDiagram;

    JnADBlock* Instruction(JnADBlock* pParent, int iCode, std::initializer_list<Param> params)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        if (!pOperation) {
            Fail(std::to_string(iCode).c_str());
            return pBlock;
        }
        pOperation->SetCode(iCode);
        for (const Param& a : params) {
            RyVariable* pVar = a.pszVariable ? pkVariable(m_pFunction, a.pszVariable) : nullptr;
            if (a.pszVariable && !pVar) {
                Fail(a.pszVariable);
                continue;
            }
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, pBlock, nullptr);
            pParameter->SetToken(pVar ? &pVar->rKey() : nullptr, a.pObject, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return pBlock;
    }
    void GoSub(JnADBlock* pParent, const char* pszSubroutine)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(kGoSub);
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(m_pFunction, pBlock, nullptr);
        pParameter->SetBlockReference(pszSubroutine, m_pFunction, 0);
        pOperation->AddParameter(pParameter);
    }
    JnADBlock* Subroutine(const char* pszName)
    {
        JnADBlock* pBlock = Add(BLK_SUBROUTINE, m_pRoot);
        static_cast<JnADExitPoint*>(pBlock)->rstrName() = pszName;
        return pBlock;
    }
};

void Text(JnObj* pObj, PropType eProp, const char* pszText, LONG lDate)
{
    JnLargeProperty* pProp = pObj ? pObj->pkGetLargeProperty(eProp) : nullptr;
    if (pProp && pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)))
        pProp->GetLoadProp().lModDate = lDate;
}
} // namespace

int fAddInstructionSample(JnLocalMdl& mdl, LONG lDate)
{
    InstrMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pView = Find(pk_TYPE_View, "Order Details");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    if (!pList || !pView || !pOrderNumber)
        return std::fprintf(stderr, "tarn_sample: the list, view or field of the instructions is missing\n"), 0;
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));

    // "Use Instructions": the order, a work area of texts and numbers, four slots.
    JnObj* pUse = m.Function(pList, "Use Instructions", "UseInstructions");
    JnObj* pNote = m.Field("Note Text", "Character", "32", nullptr);
    JnObj* pPart = m.Field("Note Part", "Character", "8", nullptr);
    JnObj* pStart = m.Field("Note Start", "Numeric", "4", "0");
    JnObj* pLength = m.Field("Note Length", "Numeric", "4", "0");
    JnObj* pAmount = m.Field("Note Amount", "Numeric", "11", "2");
    JnObj* pSlot = m.Field("Slot Amount", "Numeric", "11", "2");
    m.ViewVariable(pUse, pk_VERB_FncInputVw, pView, "Order");
    m.Variable(pUse, pk_VERB_FncLocalFld, "Note", {pNote, pPart, pStart, pLength, pAmount});
    m.Variable(pUse, pk_VERB_FncLocalFld, "Slots", {pSlot}, "4");
    m.Variable(pUse, pk_VERB_FncLocalFld, "Limit", {pStart});
    JnObj* pShown = m.Obj("Order shown", pk_TYPE_Message);
    m.Trp(pUse, pk_VERB_FncMessageMsg, pShown);
    Text(pShown, static_cast<PropType>(9), "The order is shown.", lDate);
    Text(pNote, LP_NARRATIVE, "A note on the order.", lDate);

    // "Show Fields": a meta loop over the order's fields.
    JnObj* pShow = m.Function(pList, "Show Fields", "ShowFields");
    JnObj* pFieldName = m.Field("Shown Name", "Character", "32", nullptr);
    JnObj* pFieldText = m.Field("Shown Text", "Character", "32", nullptr);
    m.ViewVariable(pShow, pk_VERB_FncInputVw, pView, "Order");
    m.Variable(pShow, pk_VERB_FncLocalFld, "Shown", {pFieldName, pFieldText});
    JnObj* pZero = m.Number("0");
    JnObj* pCurrent = m.Number("1");
    if (m.fFailed()) return 0;

    {
        InstrDiagram d(pUse);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Every instruction of a function without panel or report");
        d.Instruction(pRoot, kName, {{nullptr, pView}, {"Note", pNote}});
        d.Instruction(pRoot, kText, {{nullptr, pShown}, {"Note", pNote}});
        d.Instruction(pRoot, kCast, {{"Note", pAmount}, {"Order", pOrderNumber}});
        d.Instruction(pRoot, kSubstring, {{"Note", pPart}, {"Note", pNote}, {"Note", pLength}, {"Note", pStart}});
        d.Instruction(pRoot, kUse, {{"Slots", nullptr}, {"Note", pStart}});
        d.Instruction(pRoot, kFormatMessage, {{nullptr, pShown}, {"Note", pNote}});
        d.Instruction(pRoot, kLogMessage, {{nullptr, pShown}});
        d.Instruction(pRoot, kNotifyParent, {{"Note", pNote}});
        d.Instruction(pRoot, kSetupPrinter, {});
        JnADBlock* pOverflow = d.Instruction(pRoot, kIfOverflow, {});
        d.Instruction(pOverflow, kSkipToOverflow, {});
        JnADBlock* pNewPage = d.Instruction(pRoot, kIfNewPage, {});
        d.Instruction(pNewPage, kSkipToHeader, {});
        d.Instruction(pRoot, kEndPrinter, {});
        JnADBlock* pLoop = d.Statement(BLK_WHILE, pRoot, "Note<Note Start> != Limit<Note Start>");
        d.Instruction(pLoop, kBreak, {});
        d.GoSub(pRoot, "Check Note");
        JnADBlock* pEmpty = d.Statement(BLK_CONDITION, pRoot, "Limit<Note Start> == Note<Note Start>");
        d.Instruction(pEmpty, kTerminate, {});
        d.Instruction(pRoot, kReturn, {});
        JnADBlock* pCheck = d.Subroutine("Check Note");
        d.Comment(pCheck, "Leaves at once");
        d.Instruction(pCheck, kExitSub, {});
        if (!d.fSave(lDate)) return 0;
    }
    {
        InstrDiagram d(pShow);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Shows each field of the order");
        d.Instruction(pRoot, kDefine, {{nullptr, pCurrent}});
        d.Instruction(pRoot, kDefine, {{nullptr, pZero}});
        JnADBlock* pLoop = d.Instruction(pRoot, kForEachField, {{"Order", nullptr}});
        d.Instruction(pLoop, kSetToCurrent, {{nullptr, pCurrent}});
        d.Instruction(pLoop, kNameDefined, {{nullptr, pCurrent}, {"Shown", pFieldName}});
        JnADBlock* pFilled = d.Instruction(pLoop, kIfNotEmpty, {});
        d.Instruction(pFilled, kCastTo, {{"Shown", pFieldText}});
        JnADBlock* pElse = d.Instruction(pLoop, kMetaElse, {});
        d.Instruction(pElse, kSetValue, {{nullptr, pZero}});
        if (!d.fSave(lDate)) return 0;
    }
    return 1;
}
