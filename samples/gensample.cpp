// What the sample holds for generation: the build file's source folders, one for each
// implementation key beside the model, usage triples on, the database object function
// "Customer Totals" (file "CustomerTotals"), whose source code object's SQL makes a table,
// fills it and reads it, and two Windows C++ functions whose diagrams are parsed from their
// statements' texts.
#include "samples/gensample.h"
#include "samples/checksample.h"
#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace {
// The SQL of "Customer Totals", with the line ends the source code editor keeps.
// The SQL of "Customer Totals", with the line ends the source code editor keeps: one
// statement between each "#BEGIN" and "#END", as the ODBC build runs a script; the table is
// made afresh on each build.
constexpr char kCustomerTotalsSql[] = "#BEGIN TABLE CUSTOMER_TOTALS\r\n"
                                      "DROP TABLE IF EXISTS CUSTOMER_TOTALS;\r\n"
                                      "#END\r\n"
                                      "#BEGIN TABLE CUSTOMER_TOTALS\r\n"
                                      "CREATE TABLE CUSTOMER_TOTALS (\r\n"
                                      "    CUSTOMER_NUMBER INTEGER NOT NULL PRIMARY KEY,\r\n"
                                      "    ORDER_COUNT INTEGER NOT NULL,\r\n"
                                      "    ORDER_TOTAL DECIMAL(11, 2) NOT NULL);\r\n"
                                      "#END\r\n"
                                      "#BEGIN TABLE CUSTOMER_TOTALS\r\n"
                                      "INSERT INTO CUSTOMER_TOTALS VALUES (1001, 3, 250.75);\r\n"
                                      "#END\r\n"
                                      "#BEGIN TABLE CUSTOMER_TOTALS\r\n"
                                      "INSERT INTO CUSTOMER_TOTALS VALUES (1002, 1, 19.90);\r\n"
                                      "#END\r\n"
                                      "#BEGIN TABLE CUSTOMER_TOTALS\r\n"
                                      "INSERT INTO CUSTOMER_TOTALS VALUES (1003, 2, 108.00);\r\n"
                                      "#END\r\n"
                                      "#BEGIN TABLE CUSTOMER_TOTALS\r\n"
                                      "SELECT CUSTOMER_NUMBER, ORDER_COUNT, ORDER_TOTAL\r\n"
                                      "    FROM CUSTOMER_TOTALS\r\n"
                                      "    ORDER BY CUSTOMER_NUMBER;\r\n"
                                      "#END\r\n";

// An implementation key of a type: the key's source folder below "src" and its extension.
struct ImplKey {
    const char* pszKey;
    const char* pszExt;
};
// The statement table's meta loop over the fields of a variable.
constexpr int kForEachField = 1102;

constexpr ImplKey kFunctionKeys[] = {
    {"RPG400", "rpg"},      {"SQLRPG400", "rpg"}, {"RPGIV", "rpg"},     {"SQLRPGIV", "rpg"}, {"WinC", "cpp"},
    {"HPUXC", "cpp"},       {"WinNTC", "cpp"},    {"Java", "jav"},      {"C#", "cs"},        {"Oracle", "sql"},
    {"OracleWinNT", "sql"}, {"ODBC", "sql"},      {"ODBCWinNT", "sql"}, {"JDBC", "sql"},     {"JDBCOracle", "sql"},
};
constexpr ImplKey kDatabaseKeys[] = {
    {"DDS", "dds"},         {"ODBC", "sql"}, {"ODBCWinNT", "sql"},  {"Oracle", "sql"},
    {"OracleWinNT", "sql"}, {"JDBC", "sql"}, {"JDBCOracle", "sql"},
};

std::string Folder(const char* pszKey)
{
    std::string str = "src/";
    for (const char* p = pszKey; *p; ++p)
        str += *p == '#' ? std::string("sharp") : std::string(1, static_cast<char>(std::tolower(*p)));
    return str;
}

// What the build directories show for a key's objects: the platform's name and the type.
std::string Description(const char* pszKey, const char* pszType)
{
    static const std::map<std::string, const char*> kPlatforms = {
        {"RPG400", "RPG/400"},
        {"SQLRPG400", "SQL RPG/400"},
        {"RPGIV", "RPG IV"},
        {"SQLRPGIV", "SQL RPG IV"},
        {"WinC", "Windows C++"},
        {"HPUXC", "HP-UX C++"},
        {"WinNTC", "Windows NT C++"},
        {"Java", "Java"},
        {"C#", "C#"},
        {"Oracle", "Oracle"},
        {"OracleWinNT", "Windows NT Oracle"},
        {"ODBC", "ODBC"},
        {"ODBCWinNT", "Windows NT ODBC"},
        {"JDBC", "JDBC"},
        {"JDBCOracle", "JDBC Oracle"},
        {"DDS", "DDS"},
    };
    const auto it = kPlatforms.find(pszKey);
    return std::string(it == kPlatforms.end() ? pszKey : it->second) + " " + pszType;
}

void Section(const char* pszKey, const char* pszType, const char* pszExt)
{
    const std::string strSection = std::string(pszKey) + pszType;
    SetBuildOption(strSection.c_str(), "desc", Description(pszKey, pszType).c_str());
    SetBuildOption(strSection.c_str(), "sourcedir", Folder(pszKey).c_str());
    SetBuildOption(strSection.c_str(), "sourceext", pszExt);
    // Where the key's objects are built: the host keys are never built on this computer.
    const std::string strKey = pszKey;
    if (strKey == "DDS" || strKey.find("RPG") != std::string::npos) {
        SetBuildOption(strSection.c_str(), "os400obj", "1");
        // The members' library and source file on the System i, and the objects' library.
        SetBuildOption(strSection.c_str(), "sourcelib", "ORDSRC");
        SetBuildOption(strSection.c_str(), "sourcefile", std::string(pszExt) == "rpg" ? "QRPGSRC" : "QDDSSRC");
        SetBuildOption(strSection.c_str(), "objectlib", "ORDLIB");
    }
    if (strKey == "HPUXC") SetBuildOption(strSection.c_str(), "HPUXobj", "1");
    if (strKey.find("WinNT") != std::string::npos) SetBuildOption(strSection.c_str(), "WINNTobj", "1");
    if (strKey == "Java") SetBuildOption(strSection.c_str(), "Javaobj", "1");
    if (strKey == "C#") SetBuildOption(strSection.c_str(), "CSharpobj", "1");
}

JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

class Maker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* System(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_System, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_System);
    }
    void Text(JnObj* pObj, PropType eType, const char* pszText, LONG lDate)
    {
        JnLargeProperty* pProp = pObj ? pObj->pkGetLargeProperty(eType) : nullptr;
        if (!pProp || !pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText)))) {
            Fail("text of", pObj ? pObj->pszGetName() : "");
            return;
        }
        pProp->GetLoadProp().lModDate = lDate;
    }
    // A view variable of the function: the triple of the verb to the view, named by the
    // variable.
    void ViewVariable(JnObj* pFunction, JnVerb* pVerb, JnObj* pView, const char* pszVariable)
    {
        JnTriple* pTriple = Trp(pFunction, pVerb, pView);
        JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
        Trp(pTriple, pk_VERB_TrpForPvwVar, pVariable ? pVariable : Obj(pszVariable, pk_TYPE_Variable));
    }
};

// A diagram whose statements are read from their texts by the statement library's token
// stream, as an imported diagram's text is.
class ParsedDiagram {
public:
    explicit ParsedDiagram(JnObj* pFunction)
        : m_pFunction(pFunction),
          m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    ParsedDiagram(const ParsedDiagram&) = delete;
    ParsedDiagram& operator=(const ParsedDiagram&) = delete;
    ~ParsedDiagram() { delete m_pRoot; }

    JnADBlock* pkRoot() const { return m_pRoot; }

    JnADBlock* Add(int eKind, JnADBlock* pParent)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    }
    JnADBlock* Comment(JnADBlock* pParent, const char* pszText)
    {
        JnADBlock* pBlock = Add(BLK_COMMENT, pParent);
        static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
        return pBlock;
    }
    // A statement of the kind whose expression is the text.
    JnADBlock* Statement(int eKind, JnADBlock* pParent, const char* pszText)
    {
        JnADBlock* pBlock = Add(eKind, pParent);
        JnADStream stream;
        stream.Tokenize(pszText, m_pFunction, pBlock);
        if (!stream.fIsOk() || !stream.iCopyTokens(pBlock->pkGetTokens())) Fail(pszText);
        return pBlock;
    }
    // An instruction of the statement table's operation, each parameter read from its text.
    JnADBlock* Instruction(JnADBlock* pParent, int iOperation, std::initializer_list<const char*> parameters)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation operation;
        operation.SetCode(iOperation);
        for (const char* pszText : parameters) {
            JnADStream stream;
            stream.Tokenize(pszText, m_pFunction, pBlock);
            if (!stream.fIsOk() || stream.iGetTokenCount() != 1) {
                Fail(pszText);
                continue;
            }
            JnADToken* pToken = stream.pkGetToken(1);
            auto* pParameter = new JnADParameter;
            pParameter->SetToken(pToken->pkGetVariableKey(), pToken->pobjGetObject(), nullptr, nullptr);
            pParameter->SetOwner(m_pFunction, pBlock, nullptr);
            operation.AddParameter(pParameter);
        }
        static_cast<JnADInstruction*>(pBlock)->SetOperation(1, &operation, nullptr);
        return pBlock;
    }
    // Saves the diagram into the function's large property; 0 when a statement was not read
    // or the diagram not saved.
    int fSave(LONG lDate)
    {
        DateSampleDiagram(m_pRoot, lDate);
        JnADSaveRequest request;
        if (m_fFailed || !request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) || !request.Store()) return 0;
        if (JnLargeProperty* pProp = m_pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1))
            pProp->GetLoadProp().lModDate = lDate;
        return 1;
    }

private:
    void Fail(const char* pszText)
    {
        std::fprintf(stderr, "tarn_sample: the statement '%s' of %s was not read\n", pszText,
                     m_pFunction->pszGetName());
        m_fFailed = 1;
    }

    JnObj* m_pFunction;
    JnADBlock* m_pRoot;
    int m_fFailed = 0;
};

// The variables of an order line over the fields of "Price Line", given to the function;
// with fLastQuote also the Local "Last Quote" of the structure "Price Detail".
int fAddOrderLineVariables(JnLocalMdl& mdl, const char* pszFunctionName, int fLastQuote)
{
    Maker m(mdl);
    JnObj* pFunction = Find(pk_TYPE_Function, pszFunctionName);
    if (!pFunction) return std::fprintf(stderr, "tarn_sample: the function %s is missing\n", pszFunctionName), 0;
    struct Item {
        JnVerb* pVerb;
        const char* pszVariable;
        const char* pszField;
        const char* pszOccurs;
    };
    const Item items[] = {
        {pk_VERB_FncInputFld, "Quantity", "Quantity", nullptr},
        {pk_VERB_FncInputFld, "Unit Price", "Unit Price", nullptr},
        {pk_VERB_FncOutputFld, "Line Amount", "Line Amount", nullptr},
        {pk_VERB_FncLocalFld, "Quote Work", "Price Detail", nullptr},
        {pk_VERB_FncLocalFld, "Quote Work", "Price Steps", nullptr},
        {pk_VERB_FncLocalFld, "Quote Work", "Price Kind", nullptr},
        {pk_VERB_FncLocalFld, "Quote Breaks", "Break Quantity", "4"},
        {pk_VERB_FncLocalFld, "Last Quote", "Price Detail", nullptr},
    };
    for (const Item& item : items) {
        if (!fLastQuote && std::strcmp(item.pszVariable, "Last Quote") == 0) continue;
        JnObj* pField = Find(pk_TYPE_Field, item.pszField);
        if (!pField) return std::fprintf(stderr, "tarn_sample: the field %s is missing\n", item.pszField), 0;
        JnObj* pVariable = Find(pk_TYPE_Variable, item.pszVariable);
        if (!pVariable) pVariable = m.Obj(item.pszVariable, pk_TYPE_Variable);
        JnTriple* pTriple = m.Trp(pFunction, item.pVerb, pField);
        if (pTriple && pVariable) m.Trp(pTriple, pk_VERB_TrpForPflVar, pVariable);
        if (pTriple && item.pszOccurs) {
            JnObj* pNumber = Find(pk_TYPE_Number, item.pszOccurs);
            m.Trp(pTriple, pk_VERB_TrpOccursNbr, pNumber ? pNumber : m.Obj(item.pszOccurs, pk_TYPE_Number));
        }
    }
    // The look-up makes the function's triples to its variables, as the editor's does.
    if (RyVariableStore* pStore = m.fFailed() ? nullptr : pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    return !m.fFailed();
}

// The objects of "Quote Order"'s view, SQL, message and source code statements.
struct QuoteViews {
    JnObj* pOrderNumber;
    JnObj* pCondition;
    JnObj* pTotalsSql;
    JnObj* pNoLines;
    JnObj* pNote;
    JnObj* pTotal;
    JnObj* pBreak;
};

// The operations of the view, SQL, message and source code statements.
enum : int {
    kQuoteUpdate = 1407,
    kQuoteFetchEQ = 1412,
    kQuoteSelectWhere = 1417,
    kQuoteCommit = 1503,
    kQuoteLogMessage = 1604,
    kQuoteSourceCode = 1605,
    kQuoteExecSql = 2564,
};

// "Quote Order"'s diagram with its instructions.
class QuoteDiagram : public SampleDiagram {
public:
    using SampleDiagram::SampleDiagram;

    // An instruction whose parameter is the field of the variable, or the variable when no
    // field, or none without variable.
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
    // An instruction naming the object, with the result variable when named, and the
    // arguments bound to the object's parameters.
    void Called(JnADBlock* pParent, int iCode, JnObj* pObject, const char* pszResult,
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
};

// The order read by its number, its lines selected, the order updated and committed, its
// totals counted by embedded SQL, a log when it has no lines and a note made by C# code.
void AddViewStatements(QuoteDiagram& d, JnADBlock* pRoot, const QuoteViews& v)
{
    JnADBlock* pSequence = d.Add(BLK_SEQUENCE, pRoot);
    d.Comment(pSequence, "The order as it is stored, updated with the quote");
    d.Access(pSequence, kQuoteFetchEQ, "Order Number");
    d.Statement(BLK_ASSIGNMENT, pSequence, "Order Filter<Order Condition> = <Order Condition.Open Orders>");
    d.Access(pSequence, kQuoteSelectWhere, "Order Filter", v.pCondition);
    d.Access(pSequence, kQuoteUpdate);
    d.Access(pSequence, kQuoteCommit);
    const Binding number = {"Input", v.pOrderNumber, "Order Number", v.pOrderNumber};
    d.Called(pSequence, kQuoteExecSql, v.pTotalsSql, "Order Totals", {number});
    JnADBlock* pNone = d.Statement(BLK_CONDITION, pSequence, "Order Totals<Line Count> == <Line Count.No Lines>");
    d.Called(pNone, kQuoteLogMessage, v.pNoLines, nullptr, {number});
    d.Called(pSequence, kQuoteSourceCode, v.pNote, nullptr, {number});
}

// Saves "Quote Order"'s diagram: the statements of "Price Line" over its own variables, the
// calls, and with the objects of the views its view, SQL, message and source code statements.
int fSaveQuoteOrder(LONG lDate, const QuoteViews* pViews)
{
    JnObj* pQuote = Find(pk_TYPE_Function, "Quote Order");
    JnObj* pPriceLine = Find(pk_TYPE_Function, "Price Line");
    JnObj* pLine = Find(pk_TYPE_Function, "Quote Line");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pUnitPrice = Find(pk_TYPE_Field, "Unit Price");
    JnObj* pLineAmount = Find(pk_TYPE_Field, "Line Amount");
    JnObj* pKind = Find(pk_TYPE_Field, "Price Kind");
    JnObj* pNormal = nullptr;
    for (JnObj* p : pk_TYPE_Value->Objects().Elements())
        if (p->pobjGetScope() == pKind && p->pszGetName() && std::strcmp(p->pszGetName(), "Normal") == 0) pNormal = p;
    if (!pQuote || !pPriceLine || !pLine || !pQuantity || !pUnitPrice || !pLineAmount || !pNormal)
        return std::fprintf(stderr, "tarn_sample: the objects of Quote Order's diagram are missing\n"), 0;
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    // "Quote Order": the statements of "Price Line" over its own variables, then the calls.
    QuoteDiagram d(pQuote);
    JnADBlock* pRoot = d.pkRoot();
    d.Comment(pRoot, "Quotes an order to its client before it is placed");
    JnADBlock* pSequence = d.Add(BLK_SEQUENCE, pRoot);
    d.Comment(pSequence, "The lines at today's prices");
    JnADBlock* pCase = d.Add(BLK_CASE, pSequence);
    d.Comment(d.Statement(BLK_CONDITION, pCase, "Quantity<Quantity> == Quantity<Quantity>"),
              "The quantity of a price break");
    d.Comment(d.Statement(BLK_CONDITION, pCase, "Unit Price<Unit Price> == Unit Price<Unit Price>"),
              "The unit price as the quantity");
    d.Comment(d.Add(BLK_OTHERWISE, pCase), "Any other quantity");
    d.Comment(d.Statement(BLK_WHILE, pSequence,
                          "Quantity<Quantity> IS <Quantity.Large Order> AND Quote Work<Price Kind> IS "
                          "<Price Kind.Known Kind>"),
              "One step of the price breaks");
    d.Statement(BLK_ASSIGNMENT, pSequence, "Line Amount<Line Amount> = Unit Price<Unit Price> * Quantity<Quantity>");
    d.Statement(BLK_ASSIGNMENT, pSequence,
                "Line Amount<Line Amount> ROUND= Line Amount<Line Amount> * (Quantity<Quantity> + Quantity<Quantity>)");
    d.Statement(BLK_ASSIGNMENT, pSequence, "Quote Work<Price Detail> = Last Quote<Price Detail>");
    d.Statement(BLK_ASSIGNMENT, pSequence, "Quote Work<Price Kind> = <Price Kind.Normal>");
    d.Comment(d.Statement(BLK_CONDITION, pSequence, "Quantity<Quantity> IS <Quantity.Large Order>"), "A large order");
    d.GoSub(pSequence, "Round Amount");
    d.Comment(pSequence, "The total with the client's discount");
    // The line priced by the C# function: the amount passed in and back, the quantity bound,
    // the kind a literal; in the order a check of the call gives them, Quote Line's variables
    // as its saved triples list them (the dual Line Amount's before the inputs').
    d.Call(pSequence, pLine,
           {{"Line Amount", pLineAmount, "Line Amount", pLineAmount},
            {"Quantity", pQuantity, "Quantity", pQuantity},
            {"Quote Kind", pKind, nullptr, pNormal}});
    // And by the Windows C++ function, whose C# parameter classes the caller writes. With the
    // views, Price Line has its running total and price break table: every parameter is bound,
    // the total to the order's and the table to one as large.
    std::vector<Binding> priceLine = {{"Quantity", pQuantity, "Quantity", pQuantity},
                                      {"Unit Price", pUnitPrice, "Unit Price", pUnitPrice}};
    if (pViews)
        priceLine.insert(priceLine.end(), {{"Running Total", pViews->pTotal, "Order Totals", pViews->pTotal},
                                           {"Break Table", pViews->pBreak, "Quote Table", pViews->pBreak}});
    d.Call(pSequence, pPriceLine, priceLine);
    if (pViews) AddViewStatements(d, pRoot, *pViews);
    JnADBlock* pRound = d.Subroutine("Round Amount");
    d.Comment(pRound, "Rounds the amount");
    d.Statement(BLK_ASSIGNMENT, pRound, "Line Amount<Line Amount> ROUND= Line Amount<Line Amount>");
    return d.fSave(lDate);
}
} // namespace

const char* pszCustomerTotalsSql() { return kCustomerTotalsSql; }

int fAddGenerationSample(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pFunction = m.Obj("Customer Totals", pk_TYPE_Function);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.System("Database"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("ODBC"));
    m.Trp(pFunction, pk_VERB_FncFileNme, m.Obj("CustomerTotals", pk_TYPE_Name));
    JnObj* pSource = m.Obj("Customer Totals SQL", pk_TYPE_SourceCode, pFunction);
    m.Trp(pFunction, pk_VERB_FncSourceSrc, pSource);
    m.Text(pSource, LP_MESSAGE, kCustomerTotalsSql, lDate);
    m.Trp(pList, pk_VERB_LstContainsFnc, pFunction);
    return !m.fFailed();
}

int fAddCSharpSample(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    if (!pList) return std::fprintf(stderr, "tarn_sample: the list of the C# function is missing\n"), 0;
    JnObj* pOrders = m.Obj("Orders", pk_TYPE_Package);
    JnObj* pClient = m.Obj("Client", pk_TYPE_Package);
    m.Trp(pOrders, pk_TYPE_Package->pkGetPackageVerb(), pClient);
    JnObj* pFunction = m.Obj("Quote Order", pk_TYPE_Function);
    m.Trp(pClient, pk_TYPE_Function->pkGetPackageVerb(), pFunction);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.System("External"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("C#"));
    m.Trp(pFunction, pk_VERB_FncFileNme, m.Obj("QuoteOrder", pk_TYPE_Name));
    // Marked, as the list's other members are: a batch builds it into the model's code library.
    if (JnTriple* pMember = m.Trp(pList, pk_VERB_LstContainsFnc, pFunction)) pMember->SetSelectedforRemoteGen(1);
    // Its diagram comes with its variables' statements.
    (void)lDate;
    return !m.fFailed();
}

int fAddJavaSample(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pClient = Find(pk_TYPE_Package, "Client");
    if (!pList || !pClient)
        return std::fprintf(stderr, "tarn_sample: the list or package of the Java function is missing\n"), 0;
    JnObj* pFunction = m.Obj("Check Stock", pk_TYPE_Function);
    m.Trp(pClient, pk_TYPE_Function->pkGetPackageVerb(), pFunction);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.System("External"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("Java"));
    JnObj* pName = m.Obj("CheckStock", pk_TYPE_Name);
    m.Trp(pFunction, pk_VERB_FncFileNme, pName);
    // The EJB connector's beans name the function's class by its implementation name.
    m.Trp(pFunction, pk_VERB_FncImplNme, pName);
    // Marked, as the list's other members are: a batch builds it into the model's jar.
    if (JnTriple* pMember = m.Trp(pList, pk_VERB_LstContainsFnc, pFunction)) pMember->SetSelectedforRemoteGen(1);
    return !m.fFailed() && fAddOrderLineVariables(mdl, "Check Stock", 0) && fAddJavaCalls(mdl, lDate);
}

int fAddCSharpVariables(JnLocalMdl& mdl) { return fAddOrderLineVariables(mdl, "Quote Order", 1); }

int fAddCSharpStatements(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pQuote = Find(pk_TYPE_Function, "Quote Order");
    JnObj* pPriceLine = Find(pk_TYPE_Function, "Price Line");
    JnObj* pClient = Find(pk_TYPE_Package, "Client");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pUnitPrice = Find(pk_TYPE_Field, "Unit Price");
    JnObj* pLineAmount = Find(pk_TYPE_Field, "Line Amount");
    JnObj* pKind = Find(pk_TYPE_Field, "Price Kind");
    JnObj* pNormal = nullptr;
    for (JnObj* p : pk_TYPE_Value->Objects().Elements())
        if (p->pobjGetScope() == pKind && p->pszGetName() && std::strcmp(p->pszGetName(), "Normal") == 0) pNormal = p;
    if (!pQuote || !pPriceLine || !pClient || !pQuantity || !pUnitPrice || !pLineAmount || !pNormal)
        return std::fprintf(stderr, "tarn_sample: the objects of the C# statements are missing\n"), 0;

    // "Quote Line": the price of one line, its amount passed in and back.
    JnObj* pLine = m.Obj("Quote Line", pk_TYPE_Function);
    m.Trp(pClient, pk_TYPE_Function->pkGetPackageVerb(), pLine);
    m.Trp(pLine, pk_VERB_FncTypeSys, m.System("Internal"));
    m.Trp(pLine, pk_VERB_FncLanguageSys, m.System("C#"));
    m.Trp(pLine, pk_VERB_FncFileNme, m.Obj("QuoteLine", pk_TYPE_Name));
    const struct {
        JnVerb* pVerb;
        const char* pszVariable;
        JnObj* pField;
    } parameters[] = {
        {pk_VERB_FncInputFld, "Quantity", pQuantity},
        {pk_VERB_FncInputFld, "Quote Kind", pKind},
        {pk_VERB_FncDualFld, "Line Amount", pLineAmount},
    };
    for (const auto& parameter : parameters) {
        JnObj* pVariable = Find(pk_TYPE_Variable, parameter.pszVariable);
        if (!pVariable) pVariable = m.Obj(parameter.pszVariable, pk_TYPE_Variable);
        if (JnTriple* pTriple = m.Trp(pLine, parameter.pVerb, parameter.pField))
            m.Trp(pTriple, pk_VERB_TrpForPflVar, pVariable);
    }
    if (m.fFailed()) return 0;
    // The table of statements and tokens the texts are read with.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    {
        SampleDiagram d(pLine);
        d.Comment(d.pkRoot(), "Prices one line of a quote");
        JnADBlock* pNormalKind =
            d.Statement(BLK_CONDITION, d.pkRoot(), "Quote Kind<Price Kind> == <Price Kind.Normal>");
        d.Statement(BLK_ASSIGNMENT, pNormalKind,
                    "Line Amount<Line Amount> ROUND= Line Amount<Line Amount> * Quantity<Quantity>");
        if (!d.fSave(lDate)) return 0;
    }
    return fSaveQuoteOrder(lDate, nullptr);
}

int fAddCSharpViewStatements(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pQuote = Find(pk_TYPE_Function, "Quote Order");
    JnObj* pView = Find(pk_TYPE_View, "Order Details");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    JnObj* pCount = Find(pk_TYPE_Field, "Line Count");
    JnObj* pTotal = Find(pk_TYPE_Field, "Order Total");
    JnObj* pNoLines = Find(pk_TYPE_Message, "Order has no lines");
    JnObj* pBreak = Find(pk_TYPE_Field, "Break Quantity");
    if (!pQuote || !pView || !pOrderNumber || !pCount || !pTotal || !pNoLines || !pBreak)
        return std::fprintf(stderr, "tarn_sample: the objects of Quote Order's view statements are missing\n"), 0;
    // The status of the last view access, which the run time sets as a text.
    JnObj* pStatus = m.Obj("*View status", pk_TYPE_Field);
    m.Trp(pStatus, pk_VERB_FldTypeSys, m.System("Character"));
    JnObj* pTwo = Find(pk_TYPE_Number, "2");
    m.Trp(pStatus, pk_VERB_FldLengthNbr, pTwo ? pTwo : m.Obj("2", pk_TYPE_Number));
    m.Trp(pQuote, pk_VERB_FncUsesVw, pView);
    // The condition of the orders selected, put after the view's statement.
    JnObj* pCondition = m.Obj("Order Condition", pk_TYPE_Field);
    m.Trp(pCondition, pk_VERB_FldTypeSys, m.System("Character"));
    JnObj* pLength = Find(pk_TYPE_Number, "64");
    m.Trp(pCondition, pk_VERB_FldLengthNbr, pLength ? pLength : m.Obj("64", pk_TYPE_Number));
    JnObj* pOpen = m.Obj("Open Orders", pk_TYPE_Value, pCondition);
    m.Text(pOpen, LP_VALUE, "WHERE ORDER_STATUS <> 'C'", lDate);
    m.Trp(pCondition, pk_VERB_FldValueVal, pOpen);
    const struct {
        const char* pszVariable;
        JnVerb* pVerb;
        JnObj* pField;
    } variables[] = {
        {"Order Number", pk_VERB_FncInputFld, pOrderNumber},
        {"Order Filter", pk_VERB_FncLocalFld, pCondition},
        {"Order Totals", pk_VERB_FncLocalFld, pCount},
        {"Order Totals", pk_VERB_FncLocalFld, pTotal},
    };
    for (const auto& v : variables) {
        JnObj* pVariable = Find(pk_TYPE_Variable, v.pszVariable);
        if (!pVariable) pVariable = m.Obj(v.pszVariable, pk_TYPE_Variable);
        if (JnTriple* pTriple = m.Trp(pQuote, v.pVerb, v.pField)) m.Trp(pTriple, pk_VERB_TrpForPflVar, pVariable);
    }
    // The price breaks passed to Price Line, as many as its table holds.
    {
        JnObj* pVariable = Find(pk_TYPE_Variable, "Quote Table");
        if (!pVariable) pVariable = m.Obj("Quote Table", pk_TYPE_Variable);
        JnObj* pTen = Find(pk_TYPE_Number, "10");
        if (JnTriple* pTriple = m.Trp(pQuote, pk_VERB_FncLocalFld, pBreak)) {
            m.Trp(pTriple, pk_VERB_TrpForPflVar, pVariable);
            m.Trp(pTriple, pk_VERB_TrpOccursNbr, pTen ? pTen : m.Obj("10", pk_TYPE_Number));
        }
    }
    m.Trp(pQuote, pk_VERB_FncMessageMsg, pNoLines);
    // The count of an order without lines.
    JnObj* pNone = m.Obj("No Lines", pk_TYPE_Value, pCount);
    m.Text(pNone, LP_VALUE, "0", lDate);
    m.Trp(pCount, pk_VERB_FldValueVal, pNone);
    // The order's line count and quantity, prepared with the order number bound.
    JnObj* pSql = m.Obj("Order Totals SQL", pk_TYPE_SourceCode);
    m.Text(pSql, LP_MESSAGE, "SELECT COUNT(*), SUM(QUANTITY)\r\n    FROM ORDERLINE\r\n    WHERE ORDER_NUMBER = &(1:)",
           lDate);
    m.Trp(pSql, pk_VERB_SrcSQLStatementTypeSys, m.System("Prepared"));
    // A note on the quote, made with a class of the using line's namespace.
    JnObj* pNote = m.Obj("Quote Note", pk_TYPE_SourceCode);
    m.Text(pNote, LP_MESSAGE,
           "using System.Text;\r\nStringBuilder quoteNote = new StringBuilder(\"Quoted order \");\r\n"
           "quoteNote.Append(&(1:).ToString());",
           lDate);
    JnObj* pInput = Find(pk_TYPE_Variable, "Input");
    for (JnObj* pSource : {pSql, pNote})
        if (JnTriple* pTriple = m.Trp(pSource, pk_VERB_SrcParameterFld, pOrderNumber))
            m.Trp(pTriple, pk_VERB_TrpForPflVar, pInput ? pInput : m.Obj("Input", pk_TYPE_Variable));
    if (m.fFailed()) return 0;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pQuote)) pStore->LookUp(0);
    const QuoteViews views = {pOrderNumber, pCondition, pSql, pNoLines, pNote, pTotal, pBreak};
    return fSaveQuoteOrder(lDate, &views);
}

int fAddGenerationDiagrams(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pView = Find(pk_TYPE_View, "Order Details");
    if (!pList || !pView)
        return std::fprintf(stderr, "tarn_sample: the list or the view of the diagrams is missing\n"), 0;
    // The table of statements and tokens the texts are read with.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    JnObj* apFunctions[2] = {m.Obj("Order Summary", pk_TYPE_Function), m.Obj("List Order Fields", pk_TYPE_Function)};
    const char* const apszFiles[2] = {"OrderSummary", "ListOrderFields"};
    const char* const apszTypes[2] = {"External", "Internal"};
    for (int i = 0; i < 2; ++i) {
        JnObj* pFunction = apFunctions[i];
        m.Trp(pFunction, pk_VERB_FncTypeSys, m.System(apszTypes[i]));
        m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("WinC"));
        m.Trp(pFunction, pk_VERB_FncFileNme, m.Obj(apszFiles[i], pk_TYPE_Name));
        m.ViewVariable(pFunction, pk_VERB_FncInputVw, pView, "Order");
        m.Trp(pList, pk_VERB_LstContainsFnc, pFunction);
    }
    m.ViewVariable(apFunctions[0], pk_VERB_FncLocalVw, pView, "Previous Order");
    if (m.fFailed()) return 0;

    // "Order Summary": the order last seen becomes the input order, in a sequence of a case
    // and a loop, with a subroutine.
    {
        ParsedDiagram d(apFunctions[0]);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Keeps the order last seen");
        JnADBlock* pSequence = d.Add(BLK_SEQUENCE, pRoot);
        JnADBlock* pCase = d.Add(BLK_CASE, pSequence);
        JnADBlock* pSame = d.Statement(BLK_CONDITION, pCase, "Order<Order Number> == Previous Order<Order Number>");
        d.Comment(pSame, "The same order again");
        JnADBlock* pOther = d.Add(BLK_OTHERWISE, pCase);
        d.Statement(BLK_ASSIGNMENT, pOther, "Previous Order<Order Number> = Order<Order Number>");
        JnADBlock* pLoop = d.Statement(BLK_WHILE, pSequence, "Order<Order Number> != Previous Order<Order Number>");
        d.Comment(pLoop, "Until the orders agree");
        d.Statement(BLK_ASSIGNMENT, pLoop, "Previous Order<Order Number> = Order<Order Number>");
        JnADBlock* pShow = d.Add(BLK_SUBROUTINE, pRoot);
        static_cast<JnADExitPoint*>(pShow)->rstrName() = "Show Summary";
        d.Comment(pShow, "Shows the summary");
        if (!d.fSave(lDate))
            return std::fprintf(stderr, "tarn_sample: the diagram of Order Summary was not saved\n"), 0;
    }
    // "List Order Fields": a meta loop over the fields of its view variable.
    {
        ParsedDiagram d(apFunctions[1]);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "One line for each field of the order");
        JnADBlock* pLoop = d.Instruction(pRoot, kForEachField, {"Order"});
        d.Comment(pLoop, "A field of the order");
        if (!d.fSave(lDate))
            return std::fprintf(stderr, "tarn_sample: the diagram of List Order Fields was not saved\n"), 0;
    }
    return 1;
}

int fAddWindowsPanelFunction(JnLocalMdl& mdl, LONG lDate)
{
    struct Spec {
        const char* pszFunction;
        const char* pszFile;
        const char* pszComment;
    };
    static const Spec kSpecs[] = {
        {"Edit Order Lines", "EditOrderLines", "Shows the lines of an order"},
        {"Edit Product", "EditProduct", "Shows a product"},
        // Keeps the diagram the editor shows first.
        {"Edit Order", "EditOrder", nullptr},
        {"Edit Customer", "EditCustomer", nullptr},
    };
    Maker m(mdl);
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    for (const Spec& spec : kSpecs) {
        JnObj* pFunction = Find(pk_TYPE_Function, spec.pszFunction);
        if (!pFunction) return std::fprintf(stderr, "tarn_sample: the function %s is missing\n", spec.pszFunction), 0;
        m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("WinC"));
        m.Trp(pFunction, pk_VERB_FncFileNme, m.Obj(spec.pszFile, pk_TYPE_Name));
        if (m.fFailed()) return 0;
        if (!spec.pszComment) continue;
        // A diagram of one comment.
        ParsedDiagram d(pFunction);
        d.Comment(d.pkRoot(), spec.pszComment);
        if (!d.fSave(lDate))
            return std::fprintf(stderr, "tarn_sample: the diagram of %s was not saved\n", spec.pszFunction), 0;
    }
    // Edit Company Customer inherits Edit Customer's language, diagram and panel, but its files
    // have a name of their own: one name would make the two functions write one file.
    JnObj* pCompany = Find(pk_TYPE_Function, "Edit Company Customer");
    if (!pCompany) return std::fprintf(stderr, "tarn_sample: the function Edit Company Customer is missing\n"), 0;
    m.Trp(pCompany, pk_VERB_FncFileNme, m.Obj("EditCompanyCustomer", pk_TYPE_Name));
    return !m.fFailed();
}

void WriteGenerationBuildOptions(const char* pszPictures)
{
    for (const ImplKey& key : kFunctionKeys) Section(key.pszKey, "Function", key.pszExt);
    // The display and printer files of the RPG functions, each in a folder of its own.
    Section("RPG400", "Panel", "dspf");
    SetBuildOption("RPG400Panel", "sourcedir", "src/rpg400dsp");
    Section("RPGIV", "Panel", "dspf");
    SetBuildOption("RPGIVPanel", "sourcedir", "src/rpgivdsp");
    Section("RPG400", "Report", "prtf");
    SetBuildOption("RPG400Report", "sourcedir", "src/rpg400prt");
    for (const char* pszType : {"Table", "View"})
        for (const ImplKey& key : kDatabaseKeys) Section(key.pszKey, pszType, key.pszExt);
    SetBuildOption("Options", "Generate Usage Triples", "1");
    // The sample names its files itself: it has no name allocator.
    SetBuildOption("Name allocation", "Enabled", "0");
    // A panel's control ids stay what the first generation gave them.
    SetBuildOption("Options", "Allocate Fixed Control IDs", "1");
    // Every target of the sample builds in one workspace.
    SetBuildOption("32-bit Options", "Workspace Size", "40");
    // The functions of other languages get C# parameter classes, so C# code can call them.
    SetBuildOption("Service generation options", "Create C# interface classes", "1");
    // And Java parameter classes, so Java code can call them.
    SetBuildOption("Service generation options", "Create Java interface classes", "1");
    // The Java compiler alias the Java build page gives a JDK from 1.7 on: a build file
    // without one is reported at every Java build.
    SetBuildOption("Java build", "CompilerAlias", "javac1.7");
    // The EJB connector "Order Services" packs its archives with the JDK's jar, and its beans
    // compile against the EJB interfaces setup installs.
    SetBuildOption("Java Connector Generation", "J2EE Path", TARN_SAMPLE_JDK);
    SetBuildOption("Java build", "UserClasses", "/usr/share/java/geronimo-ejb-3.2-spec.jar");
    // A C# caller writes the parameter classes of the C# functions it calls too, so that it
    // compiles on its own.
    SetBuildOption("CSharp build", "GenParmInterfaces", "1");
    // A C# panel's styles go into a resource dictionary of their own as well.
    SetBuildOption("CSharp build", "GenerateResourceDictionary", "1");
    SetBuildOption("CSharp build", "ResourceDictionaryExtension", "US1");
    SetBuildPathOption("Environment", "Resource Directory", pszPictures);
    // A Java panel function gets the page that starts it in a browser.
    SetBuildOption("Generate HTML", "Enable", "1");
}
