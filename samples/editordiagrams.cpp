// The sample's diagrams that its editor shows first: "Edit Order" with a dozen statements of
// every common kind on its Input and Local variables, among them a call of "Edit Customer";
// "Edit Customer" with its input
// variable and the edit points "Validate" and "Totals" between a pre and a post point; and
// "Edit Company Customer", which inherits "Edit Customer" and adds a statement in "Validate".
#include "samples/editordiagrams.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Compares names exactly, case included, and returns the first match in the type's order, or null
// when the type has no object of that name.
JnObj* pkNamed(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Builds one function's diagram in memory, starting from an empty root. The methods append under a
// given parent and return the new block, so it can be the parent of further ones. A text that
// can't be read or a call that can't be bound sets m_fFailed, but building goes on, so one run
// reports each such failure. Nothing is stored before fSave.
class DiagramBuilder {
public:
    explicit DiagramBuilder(JnObj* pFunction)
        : m_pFunction(pFunction),
          m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
    {
        // Statement and Call find "Local" and "Input" through this store, so the triples that give
        // the function its variables have to exist before the builder is constructed.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    // A copy would hold the same root, and both destructors would delete it.
    DiagramBuilder(const DiagramBuilder&) = delete;
    DiagramBuilder& operator=(const DiagramBuilder&) = delete;
    // The builder keeps the root even after fSave, so blocks got from it must not be used once it
    // is gone.
    ~DiagramBuilder() { delete m_pRoot; }

    JnADBlock* pkRoot() const { return m_pRoot; }

    // Children are appended, so the order of the calls is the order of the statements in the
    // diagram.
    JnADBlock* Add(int eKind, JnADBlock* pParent)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        // Each block takes the next surrogate of its own function. The cast is unchecked:
        // m_pFunction must be a JnADFunction.
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    }
    // A statement whose expression is read from the text, its fields through the
    // function's variables.
    JnADBlock* Statement(int eKind, JnADBlock* pParent, const char* pszText)
    {
        // The block is made first because Tokenize needs it. It stays in the tree when the text
        // fails, so callers can still add children to the result without a test.
        JnADBlock* pBlock = Add(eKind, pParent);
        JnADStream stream;
        stream.Tokenize(pszText, m_pFunction, pBlock);
        // A text that gives no tokens counts as a failure too, not as an empty statement.
        if (!stream.fIsOk() || !stream.iCopyTokens(pBlock->pkGetTokens())) {
            std::fprintf(stderr, "tarn_sample: '%s' of %s was not made\n", pszText, m_pFunction->pszGetName());
            m_fFailed = 1;
        }
        return pBlock;
    }
    JnADBlock* Comment(JnADBlock* pParent, const char* pszText)
    {
        JnADBlock* pBlock = Add(BLK_COMMENT, pParent);
        static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
        return pBlock;
    }
    JnADBlock* Point(int eKind, JnADBlock* pParent, const char* pszName)
    {
        // The cast is unchecked, so eKind must be a kind whose block is a JnADExitPoint. The
        // callers pass the pre, exit, post and subroutine kinds.
        auto* pPoint = static_cast<JnADExitPoint*>(Add(eKind, pParent));
        pPoint->rstrName() = pszName;
        pPoint->rpobjOriginFunction() = m_pFunction;
        return pPoint;
    }
    // A call whose parameter, the field of the called function's Input, takes the same field
    // of the caller's variable.
    JnADBlock* Call(JnADBlock* pParent, JnObj* pCalled, JnObj* pField, const char* pszArgument)
    {
        // Made directly instead of through Add, so that the called function is set before the
        // block joins its parent. The surrogate and AddChild steps of Add are therefore repeated
        // here.
        auto* pCall = new JnADFunctionCall(1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        pCall->SetBaseCalled(pCalled);
        pCall->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pParent->AddChild(pCall);
        RyVariableStore* pCalledStore = pkRyGetVariableStore(pCalled);
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        if (pCalledStore) pCalledStore->LookUp(0);
        RyVariable* pInput = pCalledStore ? pCalledStore->pkFindVariableByName("Input") : nullptr;
        RyVariable* pArgument = pStore ? pStore->pkFindVariableByName(pszArgument) : nullptr;
        // An unbound call stays in the tree and is returned, but m_fFailed keeps the diagram from
        // being stored.
        if (!pInput || !pArgument) {
            std::fprintf(stderr, "tarn_sample: the call of %s was not bound\n", pCalled->pszGetName());
            m_fFailed = 1;
            return pCall;
        }
        JnContainer<JnADBind> bindings;
        auto* pBind = new JnADBind;
        // The parameter comes first, then the argument. For the call in "Edit Order", "Customer
        // Number" of the called function's Input takes "Customer Number" of the caller's Local.
        pBind->SetVariables(&pInput->rKey(), pField, &pArgument->rKey(), pField);
        bindings.AddToTail(pBind);
        static_cast<JnADFunctionCall*>(pCall)->SetBinding(1, pCalled, &bindings);
        return pCall;
    }
    int fSave(int32_t lDate)
    {
        DateSampleDiagram(m_pRoot, lDate);
        JnADSaveRequest request;
        // The flag is tested first, so a diagram with a failed statement or call never reaches the
        // request.
        return !m_fFailed && request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store();
    }

private:
    JnObj* m_pFunction;
    JnADBlock* m_pRoot;
    int m_fFailed = 0;
};

// A null source or target gives 0, so callers can pass a lookup's result untested. The verb is not
// tested.
int fTriple(JnLocalMdl& mdl, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    return pSource && pTarget && mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1) != nullptr;
}

int fFail(const char* pszWhat)
{
    std::fprintf(stderr, "tarn_sample: %s\n", pszWhat);
    return 0;
}
} // namespace

// The order matters: the variables come first, as statements and calls look them up by name, and
// "Edit Customer" is stored before "Edit Company Customer" inherits and reads it.
int fSampleEditorDiagrams(JnLocalMdl& mdl, int32_t lDate)
{
    JnObj* pEditOrder = pkNamed(pk_TYPE_Function, "Edit Order");
    JnObj* pEditCustomer = pkNamed(pk_TYPE_Function, "Edit Customer");
    JnObj* pOrderView = pkNamed(pk_TYPE_View, "Order Details");
    JnObj* pCustomerNumber = pkNamed(pk_TYPE_Field, "Customer Number");
    JnObj* pOrderNumber = pkNamed(pk_TYPE_Field, "Order Number");
    if (!pEditOrder || !pEditCustomer || !pOrderView || !pCustomerNumber || !pOrderNumber)
        return fFail("the functions and fields of the diagrams are missing");
    // "Edit Order" takes the order's number as its input; its Local variable holds the keys
    // of the order's view and the number of the order's customer, which its call of "Edit
    // Customer" passes to that function's Input.
    JnObj* pKeys = pkNamed(pk_TYPE_System, "Keys");
    if (!pKeys) pKeys = mdl.NewObject("Keys", pk_TYPE_System, nullptr);
    // Kept in a variable because this triple is itself the source of the next one, which ties the
    // view's use in the Local variable to "Keys".
    JnTriple* pLocalView = mdl.NewTriple(pEditOrder, pk_VERB_FncLocalVw->Alias(), pOrderView, nullptr, 1, 1);
    if (!pKeys || !pLocalView || !fTriple(mdl, pLocalView, pk_VERB_TrpContainsSys, pKeys) ||
        !fTriple(mdl, pEditOrder, pk_VERB_FncLocalFld, pCustomerNumber) ||
        !fTriple(mdl, pEditOrder, pk_VERB_FncInputFld, pOrderNumber) ||
        !fTriple(mdl, pEditCustomer, pk_VERB_FncInputFld, pCustomerNumber))
        return fFail("the variables of the diagrams were not made");

    // "Edit Customer": its edit points, each between a pre and a post point.
    {
        DiagramBuilder d(pEditCustomer);
        JnADBlock* pRoot = d.pkRoot();
        d.Comment(pRoot, "Checks and totals of a customer");
        // Gives six points in a row: pre, exit and post of "Validate", then the same of "Totals".
        for (const char* pszPoint : {"Validate", "Totals"}) {
            d.Point(BLK_PREPOINT, pRoot, pszPoint);
            d.Point(BLK_EXITPOINT, pRoot, pszPoint);
            d.Point(BLK_POSTPOINT, pRoot, pszPoint);
        }
        if (!d.fSave(lDate)) return fFail("the diagram of Edit Customer was not saved");
    }

    // "Edit Order": a dozen statements, read with the statement tables.
    {
        // A table is made only when myTABLE has none, and is freed at the end of this block.
        // Declared before the builder, it is destroyed after it.
        std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
        DiagramBuilder d(pEditOrder);
        JnADBlock* pRoot = d.pkRoot();
        JnADBlock* pRead = d.Add(BLK_SEQUENCE, pRoot);
        pRead->SetNarrative("Reads the order and its customer.");
        d.Comment(pRead, "The order's customer");
        d.Call(pRead, pEditCustomer, pCustomerNumber, "Local");
        JnADBlock* pIf = d.Statement(BLK_CONDITION, pRoot, "Local<Order Number> == Input<Order Number>");
        d.Statement(BLK_ASSIGNMENT, pIf, "Local<Customer Number> = Local<Customer Number>");
        // An otherwise hangs from the same parent as its condition and directly follows it: here
        // from the root, in the case below from pCase.
        JnADBlock* pElse = d.Add(BLK_OTHERWISE, pRoot);
        d.Comment(pElse, "Another order");
        JnADBlock* pCase = d.Add(BLK_CASE, pRoot);
        JnADBlock* pWhen = d.Statement(BLK_CONDITION, pCase, "Local<Customer Number> == Local<Customer Number>");
        d.Comment(pWhen, "The same customer");
        JnADBlock* pOtherwise = d.Add(BLK_OTHERWISE, pCase);
        d.Comment(pOtherwise, "Any other customer");
        JnADBlock* pWhile = d.Statement(BLK_WHILE, pRoot, "Local<Order Number> == Input<Order Number>");
        d.Comment(pWhile, "Each line of the order");
        JnADBlock* pSub = d.Point(BLK_SUBROUTINE, pRoot, "Totals");
        d.Statement(BLK_ASSIGNMENT, pSub, "Local<Customer Number> = Local<Customer Number>");
        if (!d.fSave(lDate)) return fFail("the diagram of Edit Order was not saved");
    }

    // "Edit Company Customer" inherits "Edit Customer" and adds a comment in "Validate".
    JnObj* pCompanyView = pkNamed(pk_TYPE_View, "Customer Details");
    JnObj* pCompany = mdl.NewObject("Edit Company Customer", pk_TYPE_Function, pCompanyView);
    // The inheritance triple has to be there before the diagram is read below, as the "Validate"
    // point comes from "Edit Customer".
    if (!pCompany || !fTriple(mdl, pCompanyView, pk_VERB_VwFunctionFnc, pCompany) ||
        !fTriple(mdl, pCompany, pk_VERB_FncIsFnc, pEditCustomer))
        return fFail("Edit Company Customer was not made");
    {
        // Read instead of built with DiagramBuilder, which would start from an empty root without
        // the inherited points.
        JnADMemStr diagram;
        diagram.Init(pCompany, nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        JnADBlock* pRoot = diagram.pkGetRootBlock();
        if (!pRoot) return fFail("the diagram of Edit Company Customer was not read");
        // Looks at direct children of the root only. The kind is tested before the cast, and it
        // also passes over the pre and post points that share the name "Validate".
        for (JnADBlock* p : pRoot->rkGetChildren())
            if (p->eGetKind() == BLK_EXITPOINT &&
                std::strcmp(static_cast<JnADExitPoint*>(p)->rstrName(), "Validate") == 0) {
                // Function and surrogate are those of pCompany, not of "Edit Customer", so the
                // comment belongs to the inheriting function although its parent is an inherited
                // point.
                JnADBlock* pComment = JnADBlock::pkNewBlock(BLK_COMMENT, 1, p, pCompany, nullptr, 0, pCompany);
                static_cast<JnADComment*>(pComment)->fSetComment("A company needs its registration");
                pComment->rsurLocalSur() = static_cast<JnADFunction*>(pCompany)->surNextSurrogate();
                p->AddChild(pComment);
            }
        DateSampleDiagram(pRoot, lDate);
        JnADSaveRequest request;
        // The added trees and overrides go along here. DiagramBuilder passes null for both, as its
        // diagrams inherit nothing.
        if (!request.fInit(pCompany, pRoot, &diagram.rkGetAddedTrees(), &diagram.rkGetOverrides()) || !request.Store())
            return fFail("the diagram of Edit Company Customer was not saved");
    }
    // The property has a date of its own besides those of the statements. It is set after the last
    // Store, so no later save here can change it.
    for (JnObj* pFunction : {pEditOrder, pEditCustomer, pCompany})
        if (JnLargeProperty* pProp = pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1))
            pProp->GetLoadProp().lModDate = lDate;
    return 1;
}
