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
        if (!pLiteral || !pLiteral->fSetText(v.pszLiteral, 1)) return 0;
        pLiteral->GetLoadProp().lModDate = lDate;
        b.Trp(pStatus, pk_VERB_FldValueVal, pValue);
    }
    return !b.fFailed();
}
