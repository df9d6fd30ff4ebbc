// The sample's calling functions "Check Order" and "Ship Order".
#include "samples/checksample.h"

#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The operations of the instructions written here.
enum {
    kFetchNext = 1404,
    kUpdate = 1407,
    kFetchEQ = 1412,
    kSelectWhere = 1417,
    kCommit = 1503,
    kLogMessage = 1604,
    kSourceCode = 1605,
    kExecSql = 2564,
};

class CheckMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* Shared(const char* pszName, JnObjType* pType)
    {
        JnObj* pObj = Find(pType, pszName);
        return pObj ? pObj : Obj(pszName, pType);
    }
    // The sample's field of the name, else a new one of the type, length, decimals and C type.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals, const char* pszCType)
    {
        if (JnObj* pField = Find(pk_TYPE_Field, pszName)) return pField;
        JnObj* pField = Obj(pszName, pk_TYPE_Field);
        Trp(pField, pk_VERB_FldTypeSys, Shared(pszType, pk_TYPE_System));
        Trp(pField, pk_VERB_FldLengthNbr, Shared(std::to_string(iLength).c_str(), pk_TYPE_Number));
        if (iDecimals >= 0)
            Trp(pField, pk_VERB_FldDecimalNbr, Shared(std::to_string(iDecimals).c_str(), pk_TYPE_Number));
        if (pszCType) Trp(pField, pk_VERB_FldCSys, Shared(pszCType, pk_TYPE_System));
        return pField;
    }
    // A variable of the object holding the fields through the verb; multi-occurrence with
    // iOccurs above 1.
    void Variable(JnObj* pOwner, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  int iOccurs = 1)
    {
        JnObj* pVar = Shared(pszVariable, pk_TYPE_Variable);
        for (JnObj* pField : fields) {
            JnTriple* t = Trp(pOwner, pVerb, pField);
            if (t && pVar) Trp(t, pk_VERB_TrpForPflVar, pVar);
            if (t && iOccurs > 1) Trp(t, pk_VERB_TrpOccursNbr, Shared(std::to_string(iOccurs).c_str(), pk_TYPE_Number));
        }
    }
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pFunction = Obj(pszName, pk_TYPE_Function);
        Trp(pFunction, pk_VERB_FncTypeSys, Shared(pszType, pk_TYPE_System));
        Trp(pFunction, pk_VERB_FncLanguageSys, Shared(pszLanguage, pk_TYPE_System));
        Trp(pFunction, pk_VERB_FncFileNme, Obj(pszFile, pk_TYPE_Name));
        return pFunction;
    }
    // A message with its text and its parameter fields, in order.
    JnObj* Message(const char* pszName, const char* pszText, std::initializer_list<JnObj*> parameters, LONG lDate)
    {
        JnObj* pMessage = Obj(pszName, pk_TYPE_Message);
        if (!pMessage) return nullptr;
        Variable(pMessage, pk_VERB_MsgParameterFld, "Input", parameters);
        JnLargeProperty* pText = pMessage->pkGetLargeProperty(LP_MESSAGE);
        if (!pText || !pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)))
            Fail("text of", pszName);
        else
            pText->GetLoadProp().lModDate = lDate;
        return pMessage;
    }
    // A source code object with its text and its parameter fields, in order.
    JnObj* SourceCode(const char* pszName, const char* pszText, std::initializer_list<JnObj*> parameters, LONG lDate)
    {
        JnObj* pSource = Obj(pszName, pk_TYPE_SourceCode);
        if (!pSource) return nullptr;
        Variable(pSource, pk_VERB_SrcParameterFld, "Input", parameters);
        JnLargeProperty* pText = pSource->pkGetLargeProperty(LP_MESSAGE);
        if (!pText || !pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)))
            Fail("text of", pszName);
        else
            pText->GetLoadProp().lModDate = lDate;
        return pSource;
    }
};

// A sample diagram with calls, instructions and subroutines.
class Diagram : public SampleDiagram {
public:
    using SampleDiagram::SampleDiagram;
    // An instruction naming the object, with the result variable when named, and the
    // arguments bound to the object's parameters.
    void Instruction(JnADBlock* pParent, int iCode, JnObj* pObject, const char* pszResult,
                     const std::vector<Binding>& bindings)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        auto* pInstruction = static_cast<JnADInstruction*>(pBlock);
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        auto* pFirst = new JnADParameter;
        pFirst->SetOwner(m_pFunction, pBlock, nullptr);
        pFirst->SetToken(nullptr, pObject, nullptr, nullptr);
        pOperation->AddParameter(pFirst);
        if (pszResult) {
            RyVariable* pResult = pkVariable(m_pFunction, pszResult);
            if (!pResult) return Fail(pszResult);
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, pBlock, nullptr);
            pParameter->SetToken(&pResult->rKey(), nullptr, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        JnContainer<JnADBind> list;
        if (Bind(pObject, bindings, list)) pInstruction->SetBinding(list);
    }
    // A view access instruction; its parameter the variable (and its field) when named.
    void Access(JnADBlock* pParent, int iCode, const char* pszVariable = nullptr, JnObj* pField = nullptr)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        if (!pszVariable) return;
        RyVariable* pVar = pkVariable(m_pFunction, pszVariable);
        if (!pVar) return Fail(pszVariable);
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(m_pFunction, pBlock, nullptr);
        pParameter->SetToken(&pVar->rKey(), pField, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
};

// The HP-UX functions: Ship Order calls Ship Line and Ship Note, Ship Line calls Ship Note.
int fAddShipping(CheckMaker& m, LONG lDate)
{
    JnObj* pOrder = m.Function("Ship Order", "External", "HPUXC", "ShipOrd");
    JnObj* pLine = m.Function("Ship Line", "Internal", "HPUXC", "ShipLine");
    JnObj* pNote = m.Function("Ship Note", "Internal", "HPUXC", "ShipNote");
    if (m.fFailed()) return 0;
    struct Caller {
        JnObj* pFunction;
        const char* pszComment;
        std::vector<JnObj*> called;
    };
    const Caller callers[] = {
        {pOrder, "Ships each line, then the order's note", {pLine, pNote}},
        {pLine, "Ships one line and notes it", {pNote}},
        {pNote, "Notes what was shipped", {}},
    };
    for (const Caller& c : callers) {
        Diagram d(c.pFunction);
        d.Comment(d.pkRoot(), c.pszComment);
        for (JnObj* pCalled : c.called) d.Call(d.pkRoot(), pCalled, {});
        if (!d.fSave(lDate)) return 0;
    }
    return 1;
}
} // namespace

int fAddCheckSample(JnLocalMdl& mdl, LONG lDate)
{
    CheckMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pPrice = Find(pk_TYPE_Function, "Price Line");
    JnObj* pOrders = Find(pk_TYPE_View, "Order Details");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pUnitPrice = Find(pk_TYPE_Field, "Unit Price");
    JnObj* pAmount = Find(pk_TYPE_Field, "Line Amount");
    JnObj* pBreak = Find(pk_TYPE_Field, "Break Quantity");
    if (!pList || !pPrice || !pOrders || !pOrderNumber || !pQuantity || !pUnitPrice || !pAmount || !pBreak)
        return std::fprintf(stderr, "tarn_sample: the list, Price Line, the view or the fields of Check Order are "
                                    "missing\n"),
               0;
    JnObj* pTotal = m.Field("Order Total", "Numeric", 13, 2, "Fixed_decimal");
    JnObj* pCount = m.Field("Line Count", "Numeric", 9, 0, nullptr);
    // Price Line takes a table of ten price breaks and adds its amount to a running total.
    m.Variable(pPrice, pk_VERB_FncInputFld, "Break Table", {pBreak}, 10);
    m.Variable(pPrice, pk_VERB_FncDualFld, "Running Total", {pTotal});

    JnObj* pCheck = m.Function("Check Order", "Internal", "WinC", "ChkOrder");
    m.Trp(pCheck, pk_VERB_FncUsesVw, pOrders);
    m.Variable(pCheck, pk_VERB_FncInputFld, "Checked Order", {pOrderNumber});
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Line", {pQuantity, pUnitPrice, pAmount});
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Breaks", {pBreak}, 4);
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Total", {pTotal});
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Counted", {pCount});
    m.Trp(pList, pk_VERB_LstContainsFnc, pCheck);
    JnObj* pLog = m.SourceCode("Log Line",
                               "#include <cstdio>\nstd::printf(\"order %%s: %%s lines\\n\", &(1).GetText(), "
                               "&(2).GetText());\n",
                               {pOrderNumber, pCount}, lDate);
    JnObj* pSql =
        m.SourceCode("Count Lines", "SELECT COUNT(*) FROM LINEVW WHERE ORDER_NUMBER = &(1)", {pOrderNumber}, lDate);
    if (m.fFailed()) return 0;

    // The table of statements and tokens the texts are read with.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    {
        Diagram d(pCheck);
        d.Comment(d.pkRoot(), "The order's lines counted, one line priced and added to the total");
        d.Instruction(d.pkRoot(), kExecSql, pSql, "Counted", {{"Input", pOrderNumber, "Checked Order", pOrderNumber}});
        // The count's row, read into Counted by the fetch's status test.
        d.Access(d.pkRoot(), kFetchNext);
        d.Instruction(d.pkRoot(), kSourceCode, pLog, nullptr,
                      {{"Input", pOrderNumber, "Checked Order", pOrderNumber}, {"Input", pCount, "Counted", pCount}});
        // The bindings in Price Line's variable order, as the call dialog lists them and a
        // check of the call orders them: the dual Running Total's triple stands before the
        // input Break Table's.
        d.Call(d.pkRoot(), pPrice,
               {{"Quantity", pQuantity, "Line", pQuantity},
                {"Unit Price", pUnitPrice, "Line", pUnitPrice},
                {"Running Total", pTotal, "Total", pTotal},
                {"Break Table", pBreak, "Breaks", pBreak}});
        d.GoSub(d.pkRoot(), "Add To Total");
        JnADBlock* pAdd = d.Subroutine("Add To Total");
        d.Comment(pAdd, "The line's amount added to the order's total");
        d.Statement(BLK_ASSIGNMENT, pAdd, "Total<Order Total> = Total<Order Total> + Line<Line Amount>");
        if (!d.fSave(lDate)) return 0;
    }
    return fAddShipping(m, lDate);
}

int fAddJavaCalls(JnLocalMdl& mdl, LONG lDate)
{
    CheckMaker m(mdl);
    JnObj* pCheck = Find(pk_TYPE_Function, "Check Stock");
    JnObj* pClient = Find(pk_TYPE_Package, "Client");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pUnitPrice = Find(pk_TYPE_Field, "Unit Price");
    JnObj* pTotal = Find(pk_TYPE_Field, "Order Total");
    JnObj* pPrice = Find(pk_TYPE_Function, "Price Line");
    if (!pCheck || !pClient || !pQuantity || !pUnitPrice || !pTotal || !pPrice)
        return std::fprintf(stderr, "tarn_sample: Check Stock, Client, Price Line or their fields are missing\n"), 0;
    // Stock Line tells the quantity on hand of the quantity wanted.
    JnObj* pLine = m.Function("Stock Line", "Internal", "Java", "StockLine");
    m.Trp(pClient, pk_TYPE_Function->pkGetPackageVerb(), pLine);
    // Listed, unmarked, so that its classes can be built for the EJB connector's function archive,
    // which names them by the implementation name.
    m.Trp(pLine, pk_VERB_FncImplNme, Find(pk_TYPE_Name, "StockLine"));
    if (JnObj* pList = Find(pk_TYPE_List, "Order Entry")) m.Trp(pList, pk_VERB_LstContainsFnc, pLine);
    m.Variable(pLine, pk_VERB_FncInputFld, "Wanted", {pQuantity});
    m.Variable(pLine, pk_VERB_FncOutputFld, "On Hand", {pQuantity});
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Stock Total", {pTotal});
    JnObj* pFormat = m.SourceCode("Stock Format", "import java.text.*;\nNumberFormat.getInstance();\n", {}, lDate);
    if (m.fFailed()) return 0;

    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    {
        Diagram d(pLine);
        d.Comment(d.pkRoot(), "The quantity on hand of the quantity wanted");
        if (!d.fSave(lDate)) return 0;
    }
    (void)pFormat;
    return 1;
}

int fAddJavaStatements(JnLocalMdl& mdl, LONG lDate)
{
    CheckMaker m(mdl);
    JnObj* pCheck = Find(pk_TYPE_Function, "Check Stock");
    JnObj* pLine = Find(pk_TYPE_Function, "Stock Line");
    JnObj* pPrice = Find(pk_TYPE_Function, "Price Line");
    JnObj* pFormat = Find(pk_TYPE_SourceCode, "Stock Format");
    JnObj* pEntity = Find(pk_TYPE_Entity, "Order Line");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pUnitPrice = Find(pk_TYPE_Field, "Unit Price");
    JnObj* pTotal = Find(pk_TYPE_Field, "Order Total");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    JnObj* pLineNumber = Find(pk_TYPE_Field, "Line Number");
    JnObj* pBreak = Find(pk_TYPE_Field, "Break Quantity");
    if (!pCheck || !pLine || !pPrice || !pFormat || !pEntity || !pQuantity || !pUnitPrice || !pTotal || !pOrderNumber ||
        !pLineNumber || !pBreak)
        return std::fprintf(stderr, "tarn_sample: the objects of Check Stock's statements are missing\n"), 0;
    // The order lines as the Java client reads them: a JDBC view of the line's own columns,
    // keyed by order and line.
    JnObj* pView = m.Obj("Stock Lines", pk_TYPE_View, pEntity);
    m.Trp(pEntity, pk_VERB_EntViewVw, pView);
    m.Trp(pView, pk_VERB_VwTypeSys, m.Shared("Real", pk_TYPE_System));
    m.Trp(pView, pk_VERB_VwLanguageSys, m.Shared("JDBC", pk_TYPE_System));
    m.Trp(pView, pk_VERB_VwOrderedSys, m.Shared("Selected", pk_TYPE_System));
    m.Trp(pView, pk_VERB_VwContainsSys, m.Shared("Real", pk_TYPE_System));
    int iPrecedence = 0;
    for (JnObj* pKey : {pOrderNumber, pLineNumber})
        m.Trp(m.Trp(pView, pk_VERB_VwKeyFld, pKey), pk_VERB_TrpPrecedenceNbr,
              m.Shared(std::to_string(++iPrecedence).c_str(), pk_TYPE_Number));
    m.Trp(pView, pk_VERB_VwFileNme, m.Shared("STOCKVW", pk_TYPE_Name));
    m.Trp(pView, pk_VERB_VwImplNme, m.Shared("STOCKVW", pk_TYPE_Name));
    m.Trp(pCheck, pk_VERB_FncUsesVw, pView);
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Stock Key", {pOrderNumber, pLineNumber});
    JnObj* pCondition = m.Field("Stock Condition", "Character", 60, -1, nullptr);
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Stock Where", {pCondition});
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Stock Count", {m.Field("Line Count", "Numeric", 9, 0, nullptr)});
    // The price breaks, as many as Price Line's table holds.
    m.Variable(pCheck, pk_VERB_FncLocalFld, "Stock Breaks", {pBreak}, 10);
    // The order's lines counted by a prepared statement, the order's number bound.
    JnObj* pSql = m.SourceCode("Count Stock Lines", "SELECT COUNT(*) FROM STOCKVW WHERE ORDER_NUMBER = &(1:)",
                               {pOrderNumber}, lDate);
    m.Trp(pSql, pk_VERB_SrcSQLStatementTypeSys, m.Shared("Prepared", pk_TYPE_System));
    // The message a short stock logs; its braces and apostrophe are the text's own.
    JnObj* pShort = m.Message("Stock Short", "Order &(1:) is short of stock: it's {0} lines", {pOrderNumber}, lDate);
    // Its host message name, as the sample's other messages have theirs.
    m.Trp(pShort, pk_VERB_MsgImplNme, m.Shared("ORD0007", pk_TYPE_Name));
    if (m.fFailed()) return 0;

    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    Diagram d(pCheck);
    d.Comment(d.pkRoot(), "Checks the stock of an order line before it is quoted");
    JnADBlock* pSequence = d.Add(BLK_SEQUENCE, d.pkRoot());
    d.Comment(pSequence, "The quantity on hand");
    d.Comment(pSequence, "The quantity the line asks for");
    d.Call(pSequence, pLine, {{"Wanted", pQuantity, "Quantity", pQuantity}});
    // The line priced by the C++ function, whose Java parameter classes the caller writes; the
    // stock's total is its running total. Every parameter is bound: a batch warns of none.
    d.Call(pSequence, pPrice,
           {{"Quantity", pQuantity, "Quantity", pQuantity},
            {"Unit Price", pUnitPrice, "Unit Price", pUnitPrice},
            {"Running Total", pTotal, "Stock Total", pTotal},
            {"Break Table", pBreak, "Stock Breaks", pBreak}});
    d.Instruction(pSequence, kSourceCode, pFormat, nullptr, {});
    // The line read by its key, written back, and the lines the condition selects.
    d.Access(pSequence, kFetchEQ, "Stock Key");
    d.Access(pSequence, kUpdate);
    d.Access(pSequence, kSelectWhere, "Stock Where", pCondition);
    d.Access(pSequence, kCommit);
    d.Instruction(pSequence, kExecSql, pSql, "Stock Count", {{"Input", pOrderNumber, "Stock Key", pOrderNumber}});
    d.Instruction(pSequence, kLogMessage, pShort, nullptr, {{"Input", pOrderNumber, "Stock Key", pOrderNumber}});
    d.GoSub(pSequence, "Add Line");
    JnADBlock* pAdd = d.Subroutine("Add Line");
    d.Comment(pAdd, "The line's amount added to the stock's total");
    d.Statement(BLK_ASSIGNMENT, pAdd, "Stock Total<Order Total> = Stock Total<Order Total> + Line Amount<Line Amount>");
    return d.fSave(lDate);
}
