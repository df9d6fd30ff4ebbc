// The sample's Windows C++ function "Price Line".
#include "samples/cppsample.h"

#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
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

namespace {
// Gives the first object of the type with exactly this name, or nullptr. The scope is not looked
// at, so an object made under another one can be the answer.
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Adds lookups by name to the builder: an object the model has is taken, and a new one is made
// only when there is none. So fAddCppSample can ask for "Quantity" wherever it needs it and gets
// the same field.
class CppMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* System(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_System, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_System);
    }
    JnObj* Number(int i)
    {
        const std::string str = std::to_string(i);
        JnObj* pObj = Find(pk_TYPE_Number, str.c_str());
        return pObj ? pObj : Obj(str.c_str(), pk_TYPE_Number);
    }
    // The sample's field of the name, else a new one of the type, length, decimals and C type.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals, const char* pszCType)
    {
        // A field the model has comes back as it is, and the type, length, decimals and C type
        // passed here are then ignored. Changing them in a call takes effect only where the field
        // is new; fAddCppSample therefore gives Unit Price its C type by a separate triple.
        if (JnObj* pField = Find(pk_TYPE_Field, pszName)) return pField;
        JnObj* pField = Obj(pszName, pk_TYPE_Field);
        if (pszType) Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) Trp(pField, pk_VERB_FldLengthNbr, Number(iLength));
        // Here 0 is a real number of decimals and is stored, while -1 stores none; for the length
        // above it is 0 that stores nothing.
        if (iDecimals >= 0) Trp(pField, pk_VERB_FldDecimalNbr, Number(iDecimals));
        if (pszCType) Trp(pField, pk_VERB_FldCSys, System(pszCType));
        return pField;
    }
    // A variable of the function holding the fields through the verb; multi-occurrence
    // with iOccurs above 1.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  int iOccurs)
    {
        JnObj* pVar = Find(pk_TYPE_Variable, pszVariable);
        if (!pVar) pVar = Obj(pszVariable, pk_TYPE_Variable);
        for (JnObj* pField : fields) {
            // Variable and occurrence count hang on the triple between function and field, not on
            // the field, so Price Detail can stand in both Price Work and Last Price. With iOccurs
            // 4 each triple gets the number 4; with 1 no count is stored.
            JnTriple* t = Trp(pFunction, pVerb, pField);
            if (t && pVar) Trp(t, pk_VERB_TrpForPflVar, pVar);
            if (t && iOccurs > 1) Trp(t, pk_VERB_TrpOccursNbr, Number(iOccurs));
        }
    }
};
} // namespace

// Works in two stages: first the objects and triples of the model, then the diagram, whose texts
// name those fields, values and states and so are read afterwards. A failure in the first stage
// ends the function before any block is made; one in the second does not take the objects out
// again.
int fAddCppSample(JnLocalMdl& mdl, LONG lDate)
{
    CppMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    if (!pList) return std::fprintf(stderr, "tarn_sample: the list of Price Line is missing\n"), 0;
    JnObj* pFunction = m.Obj("Price Line", pk_TYPE_Function);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.System("Internal"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("WinC"));
    m.Trp(pFunction, pk_VERB_FncFileNme, m.Obj("PriceLine", pk_TYPE_Name));
    m.Trp(pList, pk_VERB_LstContainsFnc, pFunction);

    JnObj* pDetail = m.Field("Price Detail", nullptr, 0, -1, nullptr);
    for (const char* pszPart : {"Price Code", "Price Text"})
        m.Trp(pDetail, pk_VERB_FldIncludesFld, m.Field(pszPart, "Character", 12, -1, nullptr));
    JnObj* pSteps = m.Field("Price Steps", "Numeric", 7, 2, "Fixed_decimal");
    // Made under Price Steps instead of taken from Number(), since the element fields are made
    // beneath it and belong to this array alone.
    JnObj* pStepCount = m.Obj("3", pk_TYPE_Number, pSteps);
    m.Trp(pSteps, pk_VERB_FldOccursNbr, pStepCount);
    // The elements, as the model makes them: fields named by their number under the
    // occurrence count, their type and length the array's.
    for (const char* pszElement : {"1", "2", "3"}) m.Obj(pszElement, pk_TYPE_Field, pStepCount);
    m.Variable(pFunction, pk_VERB_FncInputFld, "Quantity", {m.Field("Quantity", "Numeric", 6, 0, nullptr)}, 1);
    m.Variable(pFunction, pk_VERB_FncInputFld, "Unit Price", {m.Field("Unit Price", "Numeric", 9, 2, nullptr)}, 1);
    // The order model's unit price is a fixed decimal of 2 decimals in C++, as the amount it makes.
    m.Trp(m.Field("Unit Price", "Numeric", 9, 2, nullptr), pk_VERB_FldCSys, m.System("Fixed_decimal"));
    m.Variable(pFunction, pk_VERB_FncOutputFld, "Line Amount",
               {m.Field("Line Amount", "Numeric", 11, 2, "Fixed_decimal")}, 1);
    // A price kind of two allowed values, a state that allows them, a large order's range.
    JnObj* pKind = m.Field("Price Kind", "Character", 1, -1, nullptr);
    // Makes a value under the field and writes its literal with the ending zero counted: "N" is
    // passed with length 2, "-12.5" with 6. Tying the value to the field or to a state is left to
    // the caller.
    auto value = [&](JnObj* pField, const char* pszName, const char* pszLiteral) {
        JnObj* pValue = m.Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
        if (pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)))
            pText->GetLoadProp().lModDate = lDate;
        return pValue;
    };
    m.Trp(pKind, pk_VERB_FldValueVal, value(pKind, "Normal", "N"));
    m.Trp(pKind, pk_VERB_FldValueVal, value(pKind, "Special", "S"));
    m.Trp(m.Obj("Known Kind", pk_TYPE_State, pKind), pk_VERB_SteMaySys, m.System("*ALL"));
    JnObj* pQuantity = m.Field("Quantity", "Numeric", 6, 0, nullptr);
    // Both bounds belong to the range: 100 and 9999 are large orders, 99 and 10000 are not.
    JnObj* pLarge = m.Obj("Large Order", pk_TYPE_State, pQuantity);
    m.Trp(pLarge, pk_VERB_SteIsGEVal, value(pQuantity, "Large Minimum", "100"));
    m.Trp(pLarge, pk_VERB_SteIsLEVal, value(pQuantity, "Large Maximum", "9999"));
    value(m.Field("Line Amount", "Numeric", 11, 2, "Fixed_decimal"), "Least Amount", "-12.5");
    m.Variable(pFunction, pk_VERB_FncLocalFld, "Price Work", {pDetail, pSteps, pKind}, 1);
    m.Variable(pFunction, pk_VERB_FncLocalFld, "Last Price", {pDetail, pSteps}, 1);
    m.Variable(pFunction, pk_VERB_FncLocalFld, "Price Breaks", {m.Field("Break Quantity", "Numeric", 6, 0, "Integer")},
               4);
    if (m.fFailed()) return 0;

    // The table of statements and tokens the texts are read with.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    // Frees the root on every way out. Being declared after pTable, it goes first, while a table
    // made above is still there.
    std::unique_ptr<JnADBlock> owner(pRoot);
    auto add = [&](int eKind, JnADBlock* pParent) {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        // Surrogates come from the function's counter in the order of the calls, so an inserted
        // statement shifts the numbers of those after it. In comment(text, statement(...)) the
        // inner call runs first, so a statement is numbered before its comment.
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    };
    auto comment = [&](const char* pszText, JnADBlock* pParent) {
        static_cast<JnADComment*>(add(BLK_COMMENT, pParent))->fSetComment(pszText);
    };
    // Cleared by a text that cannot be read. Reading goes on after that, so one run reports each
    // such text, and the diagram is then not saved.
    int fRead = 1;
    // A statement of the kind whose expression is the text.
    auto statement = [&](int eKind, JnADBlock* pParent, const char* pszText) {
        // The block comes first because Tokenize takes it; the tokens are then copied from the
        // local stream into it. Copying no token counts as a failure, and the block is returned
        // even then, so that a comment still has its parent.
        JnADBlock* pBlock = add(eKind, pParent);
        JnADStream stream;
        stream.Tokenize(pszText, pFunction, pBlock);
        if (!stream.fIsOk() || !stream.iCopyTokens(pBlock->pkGetTokens())) {
            std::fprintf(stderr, "tarn_sample: the statement '%s' of Price Line was not read\n", pszText);
            fRead = 0;
        }
        return pBlock;
    };
    comment("The amount of one order line", pRoot);
    JnADBlock* pSequence = add(BLK_SEQUENCE, pRoot);
    JnADBlock* pCase = add(BLK_CASE, pSequence);
    comment("The quantity of a price break",
            statement(BLK_CONDITION, pCase, "Quantity<Quantity> == Quantity<Quantity>"));
    comment("The unit price as the quantity",
            statement(BLK_CONDITION, pCase, "Unit Price<Unit Price> == Unit Price<Unit Price>"));
    comment("Any other quantity", add(BLK_OTHERWISE, pCase));
    // A text names a field as Variable<Field> and a value or state as <Field.Name>: Price
    // Work<Price Kind> is the field in the local Price Work, <Price Kind.Known Kind> the state
    // made under that field.
    comment("One step of the price breaks",
            statement(BLK_WHILE, pSequence,
                      "Quantity<Quantity> IS <Quantity.Large Order> AND Price Work<Price Kind> IS "
                      "<Price Kind.Known Kind>"));
    // The amount: fields, structures, arrays and values assigned, rounded and tested.
    statement(BLK_ASSIGNMENT, pSequence, "Line Amount<Line Amount> = Unit Price<Unit Price> * Quantity<Quantity>");
    statement(BLK_ASSIGNMENT, pSequence, "Line Amount<Line Amount> ROUND= Unit Price<Unit Price> * Quantity<Quantity>");
    statement(BLK_ASSIGNMENT, pSequence,
              "Line Amount<Line Amount> ROUND= Line Amount<Line Amount> * (Quantity<Quantity> + Quantity<Quantity>)");
    statement(BLK_ASSIGNMENT, pSequence, "Price Work<Price Detail> = Last Price<Price Detail>");
    statement(BLK_ASSIGNMENT, pSequence, "Price Work<Price Steps> = Last Price<Price Steps>");
    statement(BLK_ASSIGNMENT, pSequence, "Price Work<Price Kind> = <Price Kind.Normal>");
    comment("A large order", statement(BLK_CONDITION, pSequence, "Quantity<Quantity> IS <Quantity.Large Order>"));
    comment("A kind that is allowed",
            statement(BLK_CONDITION, pSequence, "Price Work<Price Kind> IS <Price Kind.Known Kind>"));
    comment("Below the least amount",
            statement(BLK_CONDITION, pSequence, "Line Amount<Line Amount> == <Line Amount.Least Amount>"));
    JnADBlock* pKinds = add(BLK_CASE, pSequence);
    comment("The normal price", statement(BLK_CONDITION, pKinds, "Price Work<Price Kind> == <Price Kind.Normal>"));
    comment("The special price", statement(BLK_CONDITION, pKinds, "Price Work<Price Kind> == <Price Kind.Special>"));
    // The amount rounded by a subroutine.
    JnADBlock* pGoSub = add(BLK_INSTRUCTION, pSequence);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(pGoSub)->pkGetOperation(1, 0);
    pOperation->SetCode(1506);
    auto* pParameter = new JnADParameter;
    pParameter->SetOwner(pFunction, pGoSub, nullptr);
    // The call refers to its subroutine by this name, so it has to equal the name given to the
    // block below, which does not exist yet at this point.
    pParameter->SetBlockReference("Round Amount", pFunction, 0);
    pOperation->AddParameter(pParameter);
    JnADBlock* pRound = add(BLK_SUBROUTINE, pRoot);
    static_cast<JnADExitPoint*>(pRound)->rstrName() = "Round Amount";
    comment("Rounds the amount", pRound);
    statement(BLK_ASSIGNMENT, pRound, "Line Amount<Line Amount> ROUND= Line Amount<Line Amount>");
    // Comes after the last block is added, so that the whole tree is there to be dated.
    DateSampleDiagram(pRoot, lDate);
    JnADSaveRequest request;
    // The order matters: a text that was not read stops here before anything is saved, and Store
    // runs only when fInit has succeeded.
    if (!fRead || !request.fInit(pFunction, pRoot, nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "tarn_sample: the diagram of Price Line was not saved\n"), 0;
    // Looked up only after Store, when the diagram has been written, to give it the sample's date.
    if (JnLargeProperty* pProp = pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1))
        pProp->GetLoadProp().lModDate = lDate;
    return 1;
}
