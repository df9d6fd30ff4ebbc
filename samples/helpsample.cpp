// The sample's help topics.
#include "samples/helpsample.h"

#include "samples/samplebuilder.h"

#include "panel/prop/jnpropset.h"
#include "program/help_top/top_gen/jngentpc.h"
#include "program/main/jnstructlp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "platform/ryutil/jnfiledesc.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// A reference as a topic stores it: the marker, "<", the surrogate and type id, ">", the marker.
std::string Ref(char cMarker, JnObj* pObj)
{
    char sz[48];
    std::snprintf(sz, sizeof sz, "%ld\v%d", static_cast<long>(pObj->surGetSurrogate()),
                  static_cast<int>(pObj->pkGetObjType()->iGetId()));
    return std::string(1, cMarker) + "<" + sz + ">" + cMarker;
}

// Writes the topic's text set (body in stored form, title, keywords) into its topic property.
int fSetTopicText(JnObj* pTopic, const std::string& strBody, const char* pszTitle, const char* pszKeywords, LONG lDate)
{
    JnLargeProperty* pProp = pTopic->pkGetLargeProperty(LP_TOPIC);
    if (!pProp) return 0;
    JnPropSet set(pTopic, 0);
    for (int iProp : {kTopicBodyProp, kTopicTitleProp, kTopicKeywordsProp})
        if (!set.fAddProperty(iProp, PVT_TEXT, 0)) return 0;
    if (!set.fSetPropertyValue(kTopicBodyProp, strBody.c_str()) || !set.fSetPropertyValue(kTopicTitleProp, pszTitle) ||
        !set.fSetPropertyValue(kTopicKeywordsProp, pszKeywords))
        return 0;
    int fOk = 0;
    {
        // Closing the file dates the property: the sample's date is set after.
        JnFileDesc file;
        if (!pProp->fOpen(file, IO_WRITE)) return 0;
        const LONG lStart = file.Where();
        fOk = set.fSave(file, 0);
        pProp->iGetLength() = file.Where() - lStart;
    }
    JnLargeProperty::ReSetLPhdrVer(pProp->GetLoadProp());
    pProp->SetModified();
    pProp->GetLoadProp().lModDate = lDate;
    return fOk;
}
} // namespace

int fAddHelpSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pCustomer = Find(pk_TYPE_Entity, "Customer");
    JnObj* pOrder = Find(pk_TYPE_Entity, "Order");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    JnObj* pCustomerNumber = Find(pk_TYPE_Field, "Customer Number");
    if (!pCustomer || !pOrder || !pOrderNumber || !pCustomerNumber) {
        std::fprintf(stderr, "tarn_sample: the help topics' objects are missing\n");
        return 0;
    }
    JnObj* pOrdering = b.Obj("Ordering", pk_TYPE_Topic);
    JnObj* pCustomers = b.Obj("Customers", pk_TYPE_Topic);
    if (!pOrdering || !pCustomers) return 0;
    const std::string strOrdering = ".H1 Entering an order\r\n"
                                    ".N " +
                                    Ref('$', pOrder) +
                                    "\r\n"
                                    ".N Each order is known by its " +
                                    Ref('@', pOrderNumber) +
                                    " and belongs to one customer.\r\n"
                                    ".B Enter the customer's number first.\r\n"
                                    ".B Add at least one line.\r\n"
                                    ".N " +
                                    Ref('#', pCustomers) + "\r\n";
    const std::string strCustomers = ".H1 Customers\r\n"
                                     ".N " +
                                     Ref('$', pCustomer) +
                                     "\r\n"
                                     ".N A customer is found by its " +
                                     Ref('@', pCustomerNumber) +
                                     ".\r\n"
                                     ".B A company customer keeps the customer's details.\r\n"
                                     ".N See {\\uldb " +
                                     Ref('@', pOrdering) + "}" + Ref('^', pOrdering) +
                                     " for the customer's orders.\r\n";
    if (!fSetTopicText(pOrdering, strOrdering, "Ordering", "order\vorder line\v", lDate) ||
        !fSetTopicText(pCustomers, strCustomers, "Customers", "customer\v", lDate)) {
        std::fprintf(stderr, "tarn_sample: the help topics' texts were not written\n");
        return 0;
    }
    b.Trp(pOrdering, pk_VERB_TpcReferencesTpc, pCustomers);
    b.Trp(pCustomers, pk_VERB_TpcReferencesTpc, pOrdering);

    return b.fFailed() ? 0 : 1;
}
