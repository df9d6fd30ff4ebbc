// The sample's view functions "List Customers" and "Add Order".
#include "samples/viewsample.h"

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
// The object of the type and name scoped by the object.
JnObj* FindIn(JnObjType* pType, const char* pszName, JnObj* pScope)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pobjGetScope() == pScope && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The operations of the view access instructions.
enum {
    kFetchNext = 1404,
    kInsert = 1406,
    kUpdate = 1407,
    kDelete = 1408,
    kFetchEQ = 1412,
    kFetchGE = 1413,
    kCommit = 1503,
    kSourceCode = 1605,
};

class ViewMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* Shared(const char* pszName, JnObjType* pType)
    {
        JnObj* pObj = Find(pType, pszName);
        return pObj ? pObj : Obj(pszName, pType);
    }
    // The view in the language, keyed by the fields in the order given, its file named.
    void KeyedView(JnObj* pView, const char* pszLanguage, std::initializer_list<JnObj*> keys, const char* pszFile)
    {
        Trp(pView, pk_VERB_VwLanguageSys, Shared(pszLanguage, pk_TYPE_System));
        Trp(pView, pk_VERB_VwOrderedSys, Shared("Selected", pk_TYPE_System));
        int iPrecedence = 0;
        for (JnObj* pKey : keys)
            Trp(Trp(pView, pk_VERB_VwKeyFld, pKey), pk_VERB_TrpPrecedenceNbr,
                Shared(std::to_string(++iPrecedence).c_str(), pk_TYPE_Number));
        Trp(pView, pk_VERB_VwFileNme, Shared(pszFile, pk_TYPE_Name));
        Trp(pView, pk_VERB_VwImplNme, Shared(pszFile, pk_TYPE_Name));
    }
    // A source code object with its text and its "Input" parameter fields, in order.
    JnObj* SourceCode(const char* pszName, const char* pszText, std::initializer_list<JnObj*> parameters, LONG lDate)
    {
        JnObj* pSource = Obj(pszName, pk_TYPE_SourceCode);
        if (!pSource) return nullptr;
        JnObj* pInput = Shared("Input", pk_TYPE_Variable);
        for (JnObj* pField : parameters)
            if (JnTriple* t = Trp(pSource, pk_VERB_SrcParameterFld, pField)) Trp(t, pk_VERB_TrpForPflVar, pInput);
        JnLargeProperty* pText = pSource->pkGetLargeProperty(LP_MESSAGE);
        if (!pText || !pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)))
            Fail("text of", pszName);
        else
            pText->GetLoadProp().lModDate = lDate;
        return pSource;
    }
    // An Internal WinC function without panel using the view, with the local variable Key
    // holding the view's key.
    JnObj* Function(JnObj* pList, const char* pszName, const char* pszFile, JnObj* pView, JnObj* pKey)
    {
        JnObj* pFunction = Obj(pszName, pk_TYPE_Function);
        Trp(pFunction, pk_VERB_FncTypeSys, Shared("Internal", pk_TYPE_System));
        Trp(pFunction, pk_VERB_FncLanguageSys, Shared("WinC", pk_TYPE_System));
        Trp(pFunction, pk_VERB_FncFileNme, Obj(pszFile, pk_TYPE_Name));
        Trp(pFunction, pk_VERB_FncUsesVw, pView);
        JnTriple* pLocal = Trp(pFunction, pk_VERB_FncLocalFld, pKey);
        if (pLocal) Trp(pLocal, pk_VERB_TrpForPflVar, Shared("Key", pk_TYPE_Variable));
        Trp(pList, pk_VERB_LstContainsFnc, pFunction);
        return pFunction;
    }
};

// A sample diagram with the view access instructions.
class Diagram : public SampleDiagram {
public:
    using SampleDiagram::SampleDiagram;
    // A call of the source code object, each of its "Input" fields bound to the same field of
    // the function's variable.
    void SourceCall(JnADBlock* pParent, JnObj* pSource, const char* pszVariable, const std::vector<JnObj*>& fields)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        auto* pInstruction = static_cast<JnADInstruction*>(pBlock);
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        pOperation->SetCode(kSourceCode);
        auto* pFirst = new JnADParameter;
        pFirst->SetOwner(m_pFunction, pBlock, nullptr);
        pFirst->SetToken(nullptr, pSource, nullptr, nullptr);
        pOperation->AddParameter(pFirst);
        RyVariable* pParameter = pkVariable(pSource, "Input");
        RyVariable* pArgument = pkVariable(m_pFunction, pszVariable);
        if (!pParameter || !pArgument) return Fail(pszVariable);
        JnContainer<JnADBind> list;
        for (JnObj* pField : fields) {
            auto* pBind = new JnADBind;
            pBind->SetVariables(&pParameter->rKey(), pField, &pArgument->rKey(), pField);
            list.AddToTail(pBind);
        }
        pInstruction->SetBinding(list);
    }
    // A view access instruction of the operation; its parameter the variable when named.
    JnADBlock* Access(JnADBlock* pParent, int iOperation, const char* pszVariable = nullptr)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(iOperation);
        if (pszVariable) {
            RyVariable* pVar = nullptr;
            if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction))
                for (RyVariable* p : pStore->rVariables())
                    if (std::strcmp(p->pszName(), pszVariable) == 0) pVar = p;
            if (!pVar) {
                Fail(pszVariable);
                return pBlock;
            }
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, pBlock, nullptr);
            pParameter->SetToken(&pVar->rKey(), nullptr, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return pBlock;
    }
};
} // namespace

int fAddViewSample(JnLocalMdl& mdl, LONG lDate)
{
    ViewMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pCustomers = Find(pk_TYPE_View, "Customer Details");
    JnObj* pOrders = Find(pk_TYPE_View, "Order Details");
    JnObj* pCustomerNumber = Find(pk_TYPE_Field, "Customer Number");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    JnObj* pLines = Find(pk_TYPE_View, "Order Lines");
    JnObj* pProducts = Find(pk_TYPE_View, "Product Details");
    JnObj* pLineNumber = Find(pk_TYPE_Field, "Line Number");
    JnObj* pProductCode = Find(pk_TYPE_Field, "Product Code");
    if (!pList || !pCustomers || !pOrders || !pLines || !pProducts || !pCustomerNumber || !pOrderNumber ||
        !pLineNumber || !pProductCode)
        return std::fprintf(stderr, "tarn_sample: the list, views or keys of the view functions are missing\n"), 0;
    m.KeyedView(pCustomers, "ODBC", {pCustomerNumber}, "CUSTVW");
    m.KeyedView(pOrders, "ODBC", {pOrderNumber}, "ORDERVW");
    // The order's lines with their product's name and price.
    m.KeyedView(pLines, "ODBC", {pOrderNumber, pLineNumber}, "LINEVW");
    // The lines' own columns.
    m.Trp(pLines, pk_VERB_VwContainsSys, m.Shared("Real", pk_TYPE_System));
    m.KeyedView(pProducts, "ODBC", {pProductCode}, "PRODVW");
    // The products as a logical file over the product's physical file.
    JnObj* pProduct = Find(pk_TYPE_Entity, "Product");
    JnObj* pFileView = m.Obj("Product File View", pk_TYPE_View, pProduct);
    m.Trp(pProduct, pk_VERB_EntViewVw, pFileView);
    m.Trp(pFileView, pk_VERB_VwTypeSys, m.Shared("Real", pk_TYPE_System));
    m.KeyedView(pFileView, "DDS", {pProductCode}, "PRODLF");
    // In the list after the physical file it is built over, so that the list's Generate and
    // Build sends and builds it; unmarked for the batch, as the physical file is.
    m.Trp(pList, pk_VERB_LstContainsVw, pFileView);
    // The orders still to ship: a view selecting the orders not closed and omitting those
    // shipped, through the order's status.
    JnObj* pOrder = Find(pk_TYPE_Entity, "Order");
    JnObj* pStatus = Find(pk_TYPE_Field, "Order Status");
    JnObj* pClosed = FindIn(pk_TYPE_Value, "Closed", pStatus);
    JnObj* pShipped = FindIn(pk_TYPE_Value, "Shipped", pStatus);
    if (!pOrder || !pStatus || !pClosed || !pShipped)
        return std::fprintf(stderr, "tarn_sample: the order's status values are missing\n"), 0;
    m.Trp(pOrder, pk_VERB_EntHasFld, pStatus);
    JnObj* pNotClosed = m.Obj("Not Closed", pk_TYPE_State, pStatus);
    m.Trp(pNotClosed, pk_VERB_SteIsNEVal, pClosed);
    JnObj* pIsShipped = m.Obj("Is Shipped", pk_TYPE_State, pStatus);
    m.Trp(pIsShipped, pk_VERB_SteIsEQVal, pShipped);
    JnObj* pOpenSet = m.Obj("Open Orders", pk_TYPE_Set, pOrder);
    m.Trp(pOpenSet, pk_VERB_SetIsSte, pNotClosed);
    JnObj* pShippedSet = m.Obj("Shipped Orders", pk_TYPE_Set, pOrder);
    m.Trp(pShippedSet, pk_VERB_SetIsSte, pIsShipped);
    JnObj* pToShip = m.Obj("Orders To Ship", pk_TYPE_View, pOrder);
    m.Trp(pOrder, pk_VERB_EntViewVw, pToShip);
    m.Trp(pToShip, pk_VERB_VwTypeSys, m.Shared("Real", pk_TYPE_System));
    m.KeyedView(pToShip, "ODBC", {pOrderNumber}, "SHIPVW");
    m.Trp(pToShip, pk_VERB_VwSelectsSet, pOpenSet);
    m.Trp(pToShip, pk_VERB_VwOmitsSet, pShippedSet);
    // The order lines by their product: a view of three keys.
    JnObj* pLine = Find(pk_TYPE_Entity, "Order Line");
    JnObj* pOrderedProduct = Find(pk_TYPE_Field, "Ordered Product");
    if (!pLine || !pOrderedProduct)
        return std::fprintf(stderr, "tarn_sample: the order line or its product is missing\n"), 0;
    JnObj* pByProduct = m.Obj("Lines By Product", pk_TYPE_View, pLine);
    m.Trp(pLine, pk_VERB_EntViewVw, pByProduct);
    m.Trp(pByProduct, pk_VERB_VwTypeSys, m.Shared("Real", pk_TYPE_System));
    // Its columns are the line's own: the product's name and price would name Product, whose
    // two tables (ODBC and DDS) the view check refuses.
    m.Trp(pByProduct, pk_VERB_VwContainsSys, m.Shared("Real", pk_TYPE_System));
    m.KeyedView(pByProduct, "ODBC", {pOrderedProduct, pOrderNumber, pLineNumber}, "PRODLNVW");
    // The "ODBC" views stand in the list, so that the batch creates them after the tables.
    for (JnObj* pView : {pCustomers, pOrders, pLines, pProducts, pToShip, pByProduct})
        m.Trp(pList, pk_VERB_LstContainsVw, pView);
    JnObj* pFind = m.Function(pList, "Find Order Line", "FindLine", pByProduct, pOrderedProduct);
    for (JnObj* pKey : {pOrderNumber, pLineNumber})
        if (JnTriple* pLocal = m.Trp(pFind, pk_VERB_FncLocalFld, pKey))
            m.Trp(pLocal, pk_VERB_TrpForPflVar, m.Shared("Key", pk_TYPE_Variable));
    // The order whose lines it shows.
    if (JnTriple* pInput = m.Trp(pFind, pk_VERB_FncInputFld, pOrderNumber))
        m.Trp(pInput, pk_VERB_TrpForPflVar, m.Shared("Wanted", pk_TYPE_Variable));
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pShow = pQuantity ? m.SourceCode("Show Line",
                                            "#include <cstdio>\nstd::printf(\"order %%s line %%s: %%s x %%s\\n\", "
                                            "&(1).GetText(), &(2).GetText(), &(3).GetText(), &(4).GetText());\n",
                                            {pOrderNumber, pLineNumber, pOrderedProduct, pQuantity}, lDate)
                             : nullptr;
    if (!pShow) return std::fprintf(stderr, "tarn_sample: Show Line was not made\n"), 0;
    // A line number that no line has.
    JnObj* pNoLine = m.Obj("No Line", pk_TYPE_Value, pLineNumber);
    JnLargeProperty* pLiteral = pNoLine ? pNoLine->pkGetLargeProperty(LP_VALUE) : nullptr;
    if (!pLiteral || !pLiteral->fSetText("0", 1)) return std::fprintf(stderr, "tarn_sample: No Line was not made\n"), 0;
    pLiteral->GetLoadProp().lModDate = lDate;
    m.Trp(pLineNumber, pk_VERB_FldValueVal, pNoLine);
    // A customer number that no customer has.
    JnObj* pNoCustomer = m.Obj("No Customer", pk_TYPE_Value, pCustomerNumber);
    JnLargeProperty* pNone = pNoCustomer ? pNoCustomer->pkGetLargeProperty(LP_VALUE) : nullptr;
    if (!pNone || !pNone->fSetText("0", 1)) return std::fprintf(stderr, "tarn_sample: No Customer was not made\n"), 0;
    pNone->GetLoadProp().lModDate = lDate;
    m.Trp(pCustomerNumber, pk_VERB_FldValueVal, pNoCustomer);
    JnObj* pList1 = m.Function(pList, "List Customers", "ListCust", pCustomers, pCustomerNumber);
    JnObj* pAdd = m.Function(pList, "Add Order", "AddOrder", pOrders, pOrderNumber);
    if (m.fFailed()) return 0;

    // The table of statements and tokens the texts are read with.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    {
        Diagram d(pList1);
        d.Comment(d.pkRoot(), "The customers from the key on, in key order");
        d.Access(d.pkRoot(), kFetchGE, "Key");
        // As in Find Order Line: the number cleared before each Fetch Next ends the loop after
        // the last customer, whose fetch leaves the view as it was.
        JnADBlock* pLoop = d.Statement(BLK_WHILE, d.pkRoot(), "View<Customer Number> != <Customer Number.No Customer>");
        d.Comment(pLoop, "The next customer");
        d.Statement(BLK_ASSIGNMENT, pLoop, "View<Customer Number> = <Customer Number.No Customer>");
        d.Access(pLoop, kFetchNext);
        if (!d.fSave(lDate)) return 0;
    }
    {
        Diagram d(pAdd);
        d.Comment(d.pkRoot(), "An order written, changed, taken back by its key and committed");
        d.Access(d.pkRoot(), kInsert);
        d.Access(d.pkRoot(), kUpdate);
        d.Access(d.pkRoot(), kDelete, "Key");
        d.Access(d.pkRoot(), kCommit);
        if (!d.fSave(lDate)) return 0;
    }
    {
        Diagram d(pFind);
        d.Comment(d.pkRoot(), "The line of the full key, then the lines from it on in key order");
        d.Access(d.pkRoot(), kFetchEQ, "Key");
        d.Access(d.pkRoot(), kFetchGE, "Key");
        // A fetch that finds no row leaves the view as it was: the line number cleared before
        // each Fetch Next ends the loop after the last line.
        JnADBlock* pLoop = d.Statement(BLK_WHILE, d.pkRoot(), "View<Line Number> != <Line Number.No Line>");
        d.Comment(pLoop, "The wanted order's lines shown, in the view's key order");
        JnADBlock* pWanted = d.Statement(BLK_CONDITION, pLoop, "View<Order Number> == Wanted<Order Number>");
        d.SourceCall(pWanted, pShow, "View", {pOrderNumber, pLineNumber, pOrderedProduct, pQuantity});
        d.Statement(BLK_ASSIGNMENT, pLoop, "View<Line Number> = <Line Number.No Line>");
        d.Access(pLoop, kFetchNext);
        if (!d.fSave(lDate)) return 0;
    }
    return 1;
}
