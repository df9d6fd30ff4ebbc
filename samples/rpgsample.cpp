// The sample's RPG function "Price Check".
#include "samples/rpgsample.h"

#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace {
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

class RpgMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* pObj = Find(pType, pszName);
        return pObj ? pObj : Obj(pszName, pType);
    }
    // The sample's field of the name, else a new one of the type, length and decimals.
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszDecimals)
    {
        if (JnObj* pField = Find(pk_TYPE_Field, pszName)) return pField;
        JnObj* pField = Obj(pszName, pk_TYPE_Field);
        Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, pszLength));
        if (pszDecimals) Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, pszDecimals));
        return pField;
    }
    // A variable of the function holding the fields through the verb, of the occurrences when
    // given.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  const char* pszOccurs = nullptr)
    {
        JnObj* pVar = Named(pk_TYPE_Variable, pszVariable);
        for (JnObj* pField : fields) {
            JnTriple* t = Trp(pFunction, pVerb, pField);
            if (t && pVar) Trp(t, pk_VERB_TrpForPflVar, pVar);
            if (t && pszOccurs) Trp(t, pk_VERB_TrpOccursNbr, Named(pk_TYPE_Number, pszOccurs));
        }
    }
    // A value of the field with its literal.
    void Value(JnObj* pField, const char* pszName, const char* pszLiteral, LONG lDate)
    {
        JnObj* pValue = Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
        if (!pText || !pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1))) {
            Fail("value", pszName);
            return;
        }
        pText->GetLoadProp().lModDate = lDate;
        Trp(pField, pk_VERB_FldValueVal, pValue);
    }
};
// One parameter of an instruction: a variable's field, or the for-update option.
struct InstructionParm {
    const char* pszVariable;
    JnObj* pField;
};

// An instruction of the operation with its parameters; null (reported) when a variable is
// missing.
JnADBlock* Instruction(SampleDiagram& d, JnObj* pFunction, JnADBlock* pParent, int iCode,
                       std::initializer_list<InstructionParm> parms)
{
    JnADBlock* pBlock = d.Add(BLK_INSTRUCTION, pParent);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
    pOperation->SetCode(iCode);
    for (const InstructionParm& parm : parms) {
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(pFunction, pBlock, nullptr);
        pOperation->AddParameter(pParameter);
        if (!parm.pszVariable) {
            pParameter->SetPreference(kADPreferenceForUpdate);
            continue;
        }
        RyVariable* pVar = pkVariable(pFunction, parm.pszVariable);
        if (!pVar) {
            std::fprintf(stderr, "tarn_sample: the variable %s of Price Check is missing\n", parm.pszVariable);
            return nullptr;
        }
        pParameter->SetToken(&pVar->rKey(), parm.pField, nullptr, nullptr);
    }
    return pBlock;
}

// Price Check's product: fetched by its code for update, its price cast from the code's
// digits, the status taken from the code, the product updated and committed; then the
// program ends. 0 when a statement was not made.
int fAddPriceCheckViewStatements(SampleDiagram& d, JnObj* pFunction, JnADBlock* pParent)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    JnObj* pPrice = Find(pk_TYPE_Field, "Unit Price");
    JnObj* pStatus = Find(pk_TYPE_Field, "Price Status");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pFree = Find(pk_TYPE_Field, "Free Quantity");
    if (!pCode || !pPrice || !pStatus || !pQuantity || !pFree) return 0;
    d.Comment(pParent, "The product, read for update, priced and written back");
    constexpr int kFetchEQ = 1412, kUpdate = 1407, kCommit = 1503, kTerminate = 1505, kCast = 1602, kSubstring = 1603;
    const JnADBlock* statements[] = {
        Instruction(d, pFunction, pParent, kFetchEQ, {{"Product Code", nullptr}, {nullptr, nullptr}}),
        Instruction(d, pFunction, pParent, kCast, {{"Price Work", pPrice}, {"Product Code", pCode}}),
        Instruction(
            d, pFunction, pParent, kSubstring,
            {{"Price Status", pStatus}, {"Product Code", pCode}, {"Quantity", pQuantity}, {"Price Work", pFree}}),
        Instruction(d, pFunction, pParent, kUpdate, {}),
        Instruction(d, pFunction, pParent, kCommit, {}),
        Instruction(d, pFunction, pParent, kTerminate, {}),
    };
    for (const JnADBlock* p : statements)
        if (!p) return 0;
    return 1;
}
} // namespace

namespace {
// Price Check's empty inputs set empty again: a meta loop over the fields of its input
// variable "Product Code", each field found empty cleared. 0 when a statement was not made.
int fAddPriceCheckMetaLoop(SampleDiagram& d, JnObj* pFunction, JnADBlock* pParent)
{
    constexpr int kForEachField = 1102, kIfEmpty = 1101, kSetEmpty = 1116;
    d.Comment(pParent, "Each empty field of the product code cleared");
    JnADBlock* pLoop = Instruction(d, pFunction, pParent, kForEachField, {{"Product Code", nullptr}});
    JnADBlock* pEmpty = pLoop ? Instruction(d, pFunction, pLoop, kIfEmpty, {}) : nullptr;
    return pEmpty && Instruction(d, pFunction, pEmpty, kSetEmpty, {});
}
} // namespace

namespace {
// The functions "Price Check" calls: "Price Rule", internal, generated only into the member of
// a function that calls it, so not in the list; "Price History", external, a member of its
// own, whose dual "History Price" comes back. Answers "Price Rule", null when one is not made.
JnObj* pkAddPriceCallees(RpgMaker& m, JnObj* pList, JnObj* pFree, JnObj* pUnitPrice, JnObj** ppHistory)
{
    JnObj* pRule = m.Obj("Price Rule", pk_TYPE_Function);
    m.Trp(pRule, pk_VERB_FncTypeSys, m.Named(pk_TYPE_System, "Internal"));
    m.Trp(pRule, pk_VERB_FncLanguageSys, m.Named(pk_TYPE_System, "RPG400"));
    m.Variable(pRule, pk_VERB_FncInputFld, "Quantity", {m.Field("Quantity", "Numeric", "6", "0")});
    m.Variable(pRule, pk_VERB_FncLocalFld, "Rule Work", {pFree});
    JnObj* pHistory = m.Obj("Price History", pk_TYPE_Function);
    m.Trp(pHistory, pk_VERB_FncTypeSys, m.Named(pk_TYPE_System, "External"));
    m.Trp(pHistory, pk_VERB_FncLanguageSys, m.Named(pk_TYPE_System, "RPG400"));
    m.Trp(pHistory, pk_VERB_FncFileNme, m.Named(pk_TYPE_Name, "PRCHST"));
    m.Trp(pHistory, pk_VERB_FncImplNme, m.Named(pk_TYPE_Name, "PRCHST"));
    if (JnTriple* pMember = m.Trp(pList, pk_VERB_LstContainsFnc, pHistory)) pMember->SetSelectedforRemoteGen(1);
    m.Variable(pHistory, pk_VERB_FncInputFld, "Product Code", {m.Field("Product Code", "Character", "10", nullptr)});
    m.Variable(pHistory, pk_VERB_FncDualFld, "History Price", {pUnitPrice});
    *ppHistory = pHistory;
    return m.fFailed() ? nullptr : pRule;
}

// Price Rule's and Price History's calls: the quantity passed in, the unit price passed to
// the history and back.
void AddPriceCalls(SampleDiagram& d, JnADBlock* pParent, JnObj* pRule, JnObj* pHistory, JnObj* pQuantity,
                   JnObj* pProductCode, JnObj* pUnitPrice)
{
    d.Comment(pParent, "The price rule of the quantity, then the product's last price");
    d.Call(pParent, pRule, {{"Quantity", pQuantity, "Quantity", pQuantity}});
    d.Call(pParent, pHistory,
           {{"History Price", pUnitPrice, "Price Work", pUnitPrice},
            {"Product Code", pProductCode, "Product Code", pProductCode}});
}

// Price History's own diagram.
int fAddPriceHistoryDiagram(JnObj* pHistory, LONG lDate)
{
    SampleDiagram d(pHistory);
    d.Comment(d.pkRoot(), "The product's last price, kept as it came");
    d.Statement(BLK_ASSIGNMENT, d.pkRoot(), "History Price<Unit Price> = History Price<Unit Price>");
    return d.fSave(lDate);
}
} // namespace

namespace {
// Price Check's variables, given to the function: its inputs, outputs, work area, the
// occurring local, the product view and its commitment. 0 when one was not made (reported).
int fAddPriceCheckVariables(RpgMaker& m, JnObj* pFunction)
{
    JnObj* pStatus = m.Field("Price Status", "Character", "1", nullptr);
    m.Variable(pFunction, pk_VERB_FncInputFld, "Product Code", {m.Field("Product Code", "Character", "10", nullptr)});
    m.Variable(pFunction, pk_VERB_FncInputFld, "Quantity", {m.Field("Quantity", "Numeric", "6", "0")});
    m.Variable(pFunction, pk_VERB_FncOutputFld, "Line Amount", {m.Field("Line Amount", "Numeric", "11", "2")});
    m.Variable(pFunction, pk_VERB_FncOutputFld, "Price Status", {pStatus});
    // The work area: a price, the status returned, Price Line's structure and array fields.
    JnObj* pDetail = Find(pk_TYPE_Field, "Price Detail");
    JnObj* pSteps = Find(pk_TYPE_Field, "Price Steps");
    JnObj* pBreak = Find(pk_TYPE_Field, "Break Quantity");
    JnObj* pProducts = Find(pk_TYPE_View, "Product File View");
    if (!pDetail || !pSteps || !pBreak || !pProducts)
        return std::fprintf(stderr, "tarn_sample: the fields or the view of Price Check are missing\n"), 0;
    JnObj* pFree = m.Field("Free Quantity", "Numeric", "6", "0");
    JnObj* pUnitPrice = m.Field("Unit Price", "Numeric", "9", "2");
    m.Variable(pFunction, pk_VERB_FncLocalFld, "Price Work",
               {pUnitPrice, m.Field("*Returning status", "Character", "1", nullptr), pDetail, pSteps, pFree});
    m.Variable(pFunction, pk_VERB_FncLocalFld, "Check Breaks", {pBreak}, "5");
    // The product file, read through its logical file.
    m.Trp(pFunction, pk_VERB_FncUsesVw, pProducts);
    // It commits what it changes.
    m.Trp(pFunction, pk_VERB_FncCommitSys, m.Named(pk_TYPE_System, "Parent"));
    return !m.fFailed();
}

// More statements at the end of Price Check's sequence; 0 when one was not made.
using MoreStatements = int (*)(SampleDiagram& d, JnObj* pFunction, JnADBlock* pSequence);

// Price Check's diagram, given to the function: it prices a line, calls the rule and the
// history, tests and loops, pfnMore's statements, and it reads, updates and commits the
// product and ends. 0 when something was not made.
int fAddPriceCheckDiagram(RpgMaker& m, JnObj* pFunction, JnObj* pRule, JnObj* pHistory, LONG lDate,
                          MoreStatements pfnMore)
{
    JnObj* pUnitPrice = m.Field("Unit Price", "Numeric", "9", "2");
    // The table of statements and tokens the texts are read with, unless the caller's stands.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    SampleDiagram d(pFunction);
    JnADBlock* pRoot = d.pkRoot();
    d.Comment(pRoot, "Prices one order line at the product's price");
    JnADBlock* pSequence = d.Add(BLK_SEQUENCE, pRoot);
    if (!fAddPriceCheckMetaLoop(d, pFunction, pSequence)) return 0;
    d.Statement(BLK_ASSIGNMENT, pSequence, "Price Status<Price Status> = <Price Status.Priced>");
    AddPriceCalls(d, pSequence, pRule, pHistory, m.Field("Quantity", "Numeric", "6", "0"),
                  m.Field("Product Code", "Character", "10", nullptr), pUnitPrice);
    d.Statement(BLK_ASSIGNMENT, pSequence,
                "Line Amount<Line Amount> ROUND= (Quantity<Quantity> + Price Work<Free Quantity>) * "
                "Price Work<Unit Price>");
    JnADBlock* pIf = d.Statement(BLK_CONDITION, pSequence, "Line Amount<Line Amount> == <Line Amount.Least Amount>");
    d.Comment(pIf, "The least amount: no price of the product's own");
    d.Statement(BLK_ASSIGNMENT, pIf, "Price Status<Price Status> = <Price Status.No Price>");
    JnADBlock* pBoth = d.Statement(BLK_CONDITION, pSequence,
                                   "Quantity<Quantity> >> Price Work<Free Quantity> AND "
                                   "Price Status<Price Status> == <Price Status.Priced>");
    d.Comment(pBoth, "More ordered than given free, at a price of its own");
    d.Statement(BLK_ASSIGNMENT, pBoth, "Price Work<Free Quantity> = Quantity<Quantity> - Price Work<Free Quantity>");
    JnADBlock* pLarge = d.Statement(BLK_CONDITION, pSequence, "Quantity<Quantity> IS <Quantity.Large Order>");
    d.Comment(pLarge, "A large order: its status says so");
    d.Statement(BLK_ASSIGNMENT, pLarge,
                "Price Status<Price Status> = Price Work<*Returning status> & Price Status<Price Status>");
    JnADBlock* pCase = d.Add(BLK_CASE, pSequence);
    for (const char* pszValue : {"Priced", "Discounted", "No Price"}) {
        const std::string strWhen = std::string("Price Status<Price Status> == <Price Status.") + pszValue + ">";
        JnADBlock* pWhen = d.Statement(BLK_CONDITION, pCase, strWhen.c_str());
        d.Comment(pWhen, (std::string("The line is ") + pszValue).c_str());
    }
    JnADBlock* pOther = d.Add(BLK_OTHERWISE, pCase);
    d.Comment(pOther, "A status of no value");
    JnADBlock* pLoop = d.Statement(BLK_WHILE, pSequence,
                                   "Price Work<Price Steps>, Price Work<Free Quantity> >> Price Work<Unit Price>");
    d.Comment(pLoop, "The price steps above the unit price");
    d.Statement(BLK_ASSIGNMENT, pLoop, "Price Work<Free Quantity> = Price Work<Free Quantity> + Quantity<Quantity>");
    if (pfnMore && !pfnMore(d, pFunction, pSequence)) return 0;
    if (!fAddPriceCheckViewStatements(d, pFunction, pSequence)) return 0;
    return d.fSave(lDate);
}
} // namespace

int fAddRpgViewStatus(JnLocalMdl& mdl, LONG lDate)
{
    RpgMaker m(mdl);
    JnObj* pStatus = Find(pk_TYPE_Field, "*View status");
    if (!pStatus) return std::fprintf(stderr, "tarn_sample: the field *View status is missing\n"), 0;
    const char* const values[][2] = {
        {"*Successful", "OK"},         {"*Error", "ER"},           {"*End of view", "EV"}, {"*Beginning of view", "BV"},
        {"*Instance not found", "NF"}, {"*Instance locked", "LK"},
    };
    for (const auto& v : values) m.Value(pStatus, v[0], v[1], lDate);
    return !m.fFailed();
}

int fAddRpgSample(JnLocalMdl& mdl, LONG lDate)
{
    RpgMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    // The least amount of a line, a value of Price Line's.
    if (!pList || !Find(pk_TYPE_Value, "Least Amount"))
        return std::fprintf(stderr, "tarn_sample: the list or the least amount of Price Check is missing\n"), 0;
    JnObj* pFunction = m.Obj("Price Check", pk_TYPE_Function);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.Named(pk_TYPE_System, "External"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.Named(pk_TYPE_System, "RPG400"));
    m.Trp(pFunction, pk_VERB_FncFileNme, m.Named(pk_TYPE_Name, "PRCCHK"));
    m.Trp(pFunction, pk_VERB_FncImplNme, m.Named(pk_TYPE_Name, "PRCCHK"));
    // An AS/400 member: the batch generates it and leaves its build to the host.
    if (JnTriple* pMember = m.Trp(pList, pk_VERB_LstContainsFnc, pFunction)) pMember->SetSelectedforRemoteGen(1);

    JnObj* pStatus = m.Field("Price Status", "Character", "1", nullptr);
    m.Value(pStatus, "Priced", "P", lDate);
    m.Value(pStatus, "Discounted", "D", lDate);
    m.Value(pStatus, "No Price", "N", lDate);
    if (!fAddPriceCheckVariables(m, pFunction)) return 0;
    JnObj* pHistory = nullptr;
    JnObj* pRule = pkAddPriceCallees(m, pList, m.Field("Free Quantity", "Numeric", "6", "0"),
                                     m.Field("Unit Price", "Numeric", "9", "2"), &pHistory);
    if (!pRule) return 0;

    // The table of statements and tokens the texts are read with, for the three diagrams.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    if (!fAddPriceCheckDiagram(m, pFunction, pRule, pHistory, lDate, nullptr)) return 0;
    if (!fAddPriceHistoryDiagram(pHistory, lDate)) return 0;

    // "Price Rule": an internal function of two subroutines.
    SampleDiagram rule(pRule);
    rule.Comment(rule.pkRoot(), "The price rule of a quantity");
    struct Subroutine {
        const char* pszName;
        const char* pszSet;
    };
    for (const Subroutine& sub : {Subroutine{"Round Price", "Rule Work<Free Quantity> ROUND= Quantity<Quantity> / "
                                                            "Quantity<Quantity>"},
                                  Subroutine{"Break Price", "Rule Work<Free Quantity> = Quantity<Quantity> - "
                                                            "Rule Work<Free Quantity>"}}) {
        JnADBlock* pSub = rule.Add(BLK_SUBROUTINE, rule.pkRoot());
        static_cast<JnADExitPoint*>(pSub)->rstrName() = sub.pszName;
        rule.Comment(pSub, sub.pszName);
        rule.Statement(BLK_ASSIGNMENT, pSub, sub.pszSet);
    }
    return rule.fSave(lDate);
}

namespace {
constexpr int kStartPrinter = 2527, kEndPrinter = 2528, kSkipToHeader = 2521, kPrintHeaders = 2519, kPrint = 1301,
              kIfOverflow = 2523, kFetchNext = 1404, kLogMessage = 1604, kDialogMessage = 1607, kSourceCode = 1605;

// A message or source code statement naming the object, its arguments bound in order to the
// object's "Input" fields.
JnADBlock* TextInstruction(SampleDiagram& d, JnObj* pFunction, JnADBlock* pParent, int iCode, JnObj* pObj,
                           std::initializer_list<InstructionParm> args)
{
    JnADBlock* pBlock = Instruction(d, pFunction, pParent, iCode, {});
    if (!pBlock) return nullptr;
    JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
    auto* pFirst = new JnADParameter;
    pFirst->SetOwner(pFunction, pBlock, nullptr);
    pFirst->SetToken(nullptr, pObj, nullptr, nullptr);
    pOperation->AddParameter(pFirst);
    if (args.size() == 0) return pBlock;
    RyVariable* pInput = pkVariable(pObj, "Input");
    JnContainer<JnADBind> bindings;
    for (const InstructionParm& arg : args) {
        RyVariable* pArg = pkVariable(pFunction, arg.pszVariable);
        if (!pInput || !pArg) return nullptr;
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pInput->rKey(), arg.pField, &pArg->rKey(), arg.pField);
        pBind->SetOwner(pObj, pObj, nullptr, pFunction, pBlock, nullptr);
        bindings.AddToTail(pBind);
    }
    static_cast<JnADInstruction*>(pBlock)->SetBinding(bindings);
    return pBlock;
}
} // namespace

int fAddHostReportStatements(JnLocalMdl& mdl, LONG lDate)
{
    RpgMaker m(mdl);
    JnObj* pLister = Find(pk_TYPE_Function, "List Products");
    JnObj* pMaintain = Find(pk_TYPE_Function, "Maintain Products");
    JnObj* pProducts = Find(pk_TYPE_View, "Product File View");
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    JnObj* pNoProduct = Find(pk_TYPE_Message, "Product not found");
    JnObj* pBrowsing = Find(pk_TYPE_Message, "Browsing orders");
    if (!pLister || !pMaintain || !pProducts || !pCode || !pNoProduct || !pBrowsing)
        return std::fprintf(stderr, "tarn_sample: the objects of the host's report statements are missing\n"), 0;
    // The listing reads the products through their logical file, up to the last code.
    m.Trp(pLister, pk_VERB_FncUsesVw, pProducts);
    m.Variable(pLister, pk_VERB_FncLocalFld, "Last Product", {pCode});
    // The source code Maintain Products inserts: a file, a calculation and compile-time data.
    JnObj* pSource = m.Obj("Product Audit", pk_TYPE_SourceCode);
    JnLargeProperty* pText = pSource ? pSource->pkGetLargeProperty(LP_MESSAGE) : nullptr;
    static const char kAudit[] = "     FPRDAUD  O   E                    DISK\r\n"
                                 "     C                     WRITEPRDAUDR\r\n"
                                 "**\r\n"
                                 "Product audit";
    if (!pText || !pText->fSetText(kAudit, static_cast<LONG>(sizeof kAudit)))
        return std::fprintf(stderr, "tarn_sample: the text of Product Audit was not set\n"), 0;
    pText->GetLoadProp().lModDate = lDate;
    m.Trp(pMaintain, pk_VERB_FncMessageMsg, pNoProduct);
    m.Trp(pMaintain, pk_VERB_FncMessageMsg, pBrowsing);
    if (m.fFailed()) return 0;

    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    {
        // "Product Listing": the heading, then each product read, a new page past overflow.
        SampleDiagram d(pLister);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Prints the products");
        const int fHead =
            Instruction(d, pLister, pRoot, kStartPrinter, {}) && Instruction(d, pLister, pRoot, kSkipToHeader, {}) &&
            Instruction(d, pLister, pRoot, kPrintHeaders, {}) && Instruction(d, pLister, pRoot, kFetchNext, {});
        JnADBlock* pLoop = d.Statement(BLK_WHILE, pRoot, "Products<Product Code> != Last Product<Product Code>");
        const int fLoop = pLoop && Instruction(d, pLister, pLoop, kPrint, {{"Products", pCode}});
        JnADBlock* pOverflow = fLoop ? Instruction(d, pLister, pLoop, kIfOverflow, {}) : nullptr;
        const int fBody = pOverflow && Instruction(d, pLister, pOverflow, kSkipToHeader, {}) &&
                          Instruction(d, pLister, pOverflow, kPrintHeaders, {}) &&
                          Instruction(d, pLister, pLoop, kFetchNext, {}) &&
                          Instruction(d, pLister, pRoot, kEndPrinter, {});
        if (!fHead || !fBody || !d.fSave(lDate)) return 0;
    }
    return 1;
}

int fAddMaintainTextStatements(SampleDiagram& d, JnObj* pMaintain, JnADBlock* pParent)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    JnObj* pNoProduct = Find(pk_TYPE_Message, "Product not found");
    JnObj* pBrowsing = Find(pk_TYPE_Message, "Browsing orders");
    JnObj* pSource = Find(pk_TYPE_SourceCode, "Product Audit");
    if (!pCode || !pNoProduct || !pBrowsing || !pSource)
        return std::fprintf(stderr, "tarn_sample: the objects of Maintain Products' messages are missing\n"), 0;
    d.Comment(pParent, "Tells about the product and audits it");
    return TextInstruction(d, pMaintain, pParent, kDialogMessage, pNoProduct, {{"Products", pCode}}) &&
           TextInstruction(d, pMaintain, pParent, kLogMessage, pBrowsing, {}) &&
           TextInstruction(d, pMaintain, pParent, kSourceCode, pSource, {});
}

namespace {
// The source code Price Check IV inserts, in the RPG IV columns: the control option a
// procedure needs, a counter's definition, a free-form block that counts, a procedure with a
// definition and a calculation of its own.
constexpr char kPriceCount[] = "     H DFTACTGRP(*NO)\r\n"
                               "     DPRCCOUNT         S              5P 0\r\n"
                               "      /FREE\r\n"
                               "        PRCCOUNT = PRCCOUNT + 1;\r\n"
                               "      /END-FREE\r\n"
                               "     PPRCAUDIT         B\r\n"
                               "     DAUDITED          S              1A\r\n"
                               "     C                   MOVE      'Y'           AUDITED\r\n"
                               "     PPRCAUDIT         E";

// Price Check IV's UCS-2 statements: the title joined twice, then a part of it cut out; then
// "Price Count" inserted.
int fAddTitleStatements(SampleDiagram& d, JnObj* pFunction, JnADBlock* pSequence)
{
    JnObj* pTitle = Find(pk_TYPE_Field, "Wide Title");
    JnObj* pPart = Find(pk_TYPE_Field, "Wide Part");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    JnObj* pFree = Find(pk_TYPE_Field, "Free Quantity");
    JnObj* pCount = Find(pk_TYPE_SourceCode, "Price Count");
    if (!pTitle || !pPart || !pQuantity || !pFree || !pCount) return 0;
    d.Comment(pSequence, "The product's wide title, joined and cut");
    d.Statement(BLK_ASSIGNMENT, pSequence, "Title Work<Wide Title> = Title Work<Wide Part> & Title Work<Wide Part>");
    d.Statement(BLK_ASSIGNMENT, pSequence, "Title Work<Wide Title> = Title Work<Wide Title> & Title Work<Wide Part>");
    constexpr int kSubstring = 1603;
    if (!Instruction(d, pFunction, pSequence, kSubstring,
                     {{"Title Work", pPart}, {"Title Work", pTitle}, {"Quantity", pQuantity}, {"Price Work", pFree}}))
        return 0;
    d.Comment(pSequence, "The checks counted");
    return TextInstruction(d, pFunction, pSequence, kSourceCode, pCount, {}) != nullptr;
}
} // namespace

int fAddRpgIVSample(JnLocalMdl& mdl, LONG lDate)
{
    RpgMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pRule = Find(pk_TYPE_Function, "Price Rule");
    JnObj* pHistory = Find(pk_TYPE_Function, "Price History");
    if (!pList || !pRule || !pHistory)
        return std::fprintf(stderr, "tarn_sample: the list or the functions Price Check IV calls are missing\n"), 0;
    JnObj* pFunction = m.Obj("Price Check IV", pk_TYPE_Function);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.Named(pk_TYPE_System, "External"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.Named(pk_TYPE_System, "RPGIV"));
    m.Trp(pFunction, pk_VERB_FncFileNme, m.Named(pk_TYPE_Name, "PRCCHK4"));
    m.Trp(pFunction, pk_VERB_FncImplNme, m.Named(pk_TYPE_Name, "PRCCHK4"));
    if (JnTriple* pMember = m.Trp(pList, pk_VERB_LstContainsFnc, pFunction)) pMember->SetSelectedforRemoteGen(1);
    if (!fAddPriceCheckVariables(m, pFunction)) return 0;
    // A UCS-2 title of 20 characters and a part of 8.
    JnObj* pUnicode = m.Named(pk_TYPE_System, "Unicode");
    JnObj* pTitle = m.Field("Wide Title", "Character", "20", nullptr);
    JnObj* pPart = m.Field("Wide Part", "Character", "8", nullptr);
    m.Trp(pTitle, pk_VERB_FldAs400Sys, pUnicode);
    m.Trp(pPart, pk_VERB_FldAs400Sys, pUnicode);
    m.Variable(pFunction, pk_VERB_FncLocalFld, "Title Work", {pTitle, pPart});
    JnObj* pCount = m.Obj("Price Count", pk_TYPE_SourceCode);
    JnLargeProperty* pText = pCount ? pCount->pkGetLargeProperty(LP_MESSAGE) : nullptr;
    if (!pText || !pText->fSetText(kPriceCount, static_cast<LONG>(sizeof kPriceCount)))
        return std::fprintf(stderr, "tarn_sample: the text of Price Count was not set\n"), 0;
    pText->GetLoadProp().lModDate = lDate;
    if (m.fFailed()) return 0;
    return fAddPriceCheckDiagram(m, pFunction, pRule, pHistory, lDate, fAddTitleStatements);
}
