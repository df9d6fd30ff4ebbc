/*
 * Adds a status field with three one-letter values and a function, Review Order, whose parameters
 * are two views and an amount. The field stands alone, while the function builds on views and a
 * customer field that have to be in the model before. Smaller shared objects, such as system
 * values and numbers, are looked up first and made only when absent.
 */
#include "samples/detailssample.h"
#include "samples/samplebuilder.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnlargeprop.h"

#include <cstring>

namespace {
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}
} // namespace

int fAddDetailsSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pCharacter = Find(pk_TYPE_System, "Character");
    JnObj* pOne = Find(pk_TYPE_Number, "1");
    JnObj* pStatus = b.Obj("Order Status", pk_TYPE_Field);
    b.Trp(pStatus, pk_VERB_FldTypeSys, pCharacter ? pCharacter : b.Obj("Character", pk_TYPE_System));
    b.Trp(pStatus, pk_VERB_FldLengthNbr, pOne ? pOne : b.Obj("1", pk_TYPE_Number));
    const struct {
        const char* pszName;
        const char* pszLiteral;
    } values[] = {{"Open", "O"}, {"Shipped", "S"}, {"Closed", "C"}};
    for (const auto& v : values) {
        JnObj* pValue = b.Obj(v.pszName, pk_TYPE_Value, pStatus);
        JnLargeProperty* pLiteral = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
        // The length 1 leaves out the ending zero and suits literals of one character, as "O"; a
        // longer one needs its own length.
        if (!pLiteral || !pLiteral->fSetText(v.pszLiteral, 1)) return 0;
        pLiteral->GetLoadProp().lModDate = lDate;
        b.Trp(pStatus, pk_VERB_FldValueVal, pValue);
    }
    // A function with a view parameter of both kinds that brings the order's keys, one of
    // the customer's fields, its other omitted, and an output field in the variable "Total".
    JnObj* pOrderView = Find(pk_TYPE_View, "Order Details");
    JnObj* pCustomerView = Find(pk_TYPE_View, "Customer Details");
    JnObj* pCustomerName = Find(pk_TYPE_Field, "Customer Name");
    // Order Status is made by now, so a missing view or field leaves it in the model without
    // Review Order.
    if (!pOrderView || !pCustomerView || !pCustomerName) return 0;
    auto system = [&](const char* pszName) {
        JnObj* pValue = Find(pk_TYPE_System, pszName);
        return pValue ? pValue : b.Obj(pszName, pk_TYPE_System);
    };
    JnObj* pReview = b.Obj("Review Order", pk_TYPE_Function);
    b.Trp(pReview, pk_VERB_FncTypeSys, system("Internal"));
    // The inner Trp ties the view to the function and returns that triple, which the outer one
    // takes as its source. So "Keys" qualifies this function's use of the view, not the view
    // itself.
    b.Trp(b.Trp(pReview, pk_VERB_FncDualVw, pOrderView), pk_VERB_TrpContainsSys, system("Keys"));
    b.Trp(b.Trp(pReview, pk_VERB_FncInputVw, pCustomerView), pk_VERB_TrpOmitsFld, pCustomerName);
    JnObj* pTotal = Find(pk_TYPE_Variable, "Total");
    JnObj* pAmount = Find(pk_TYPE_Field, "Order Amount");
    // An Order Amount already there is used as it is; Numeric and 11 go only to a new one.
    if (!pAmount) {
        pAmount = b.Obj("Order Amount", pk_TYPE_Field);
        b.Trp(pAmount, pk_VERB_FldTypeSys, system("Numeric"));
        JnObj* pEleven = Find(pk_TYPE_Number, "11");
        b.Trp(pAmount, pk_VERB_FldLengthNbr, pEleven ? pEleven : b.Obj("11", pk_TYPE_Number));
    }
    b.Trp(b.Trp(pReview, pk_VERB_FncOutputFld, pAmount), pk_VERB_TrpForPflVar,
          pTotal ? pTotal : b.Obj("Total", pk_TYPE_Variable));
    return !b.fFailed();
}
