// The sample's help topics.
#include "samples/helpsample.h"

#include "samples/samplebuilder.h"

#include "panel/prop/jnpropset.h"
#include "program/help_top/top_edit/jnwintoptype.h"
#include "program/gen/base/jngentpc.h"
#include "program/main/jnstructlp.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "platform/ryutil/jnfiledesc.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Compares names exactly, case included, and returns the first match in the type's own order.
// Objects without a name are passed over, since strcmp can't take a null. Null means no object of
// that type has the name; the callers decide whether that is an error.
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// A reference as a topic stores it: the marker, "<", the surrogate and type id, ">", the marker.
std::string Ref(char cMarker, JnObj* pObj)
{
    // With marker '$', surrogate 12 and type id 3 the result is "$<12\v3>$". The surrogate is
    // written into the text as digits, so the object has to exist before a text mentioning it is
    // put together. Two numbers, the separator and the terminator fit well within 48 characters.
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
    // The set is filled completely in memory first: each property is added as text, then given its
    // value. A failure up to here returns before the topic's property is opened for writing.
    JnPropSet set(pTopic, 0);
    for (int iProp : {kTopicBodyProp, kTopicTitleProp, kTopicKeywordsProp})
        if (!set.fAddProperty(iProp, PVT_TEXT, 0)) return 0;
    if (!set.fSetPropertyValue(kTopicBodyProp, strBody.c_str()) || !set.fSetPropertyValue(kTopicTitleProp, pszTitle) ||
        !set.fSetPropertyValue(kTopicKeywordsProp, pszKeywords))
        return 0;
    // Declared outside the block so that the save's result outlives the file object, whose end
    // closes the property.
    int fOk = 0;
    {
        // Closing the file dates the property: the sample's date is set after.
        JnFileDesc file;
        if (!pProp->fOpen(file, IO_WRITE)) return 0;
        // The length is the distance written, not the end position: a save that starts at 100 and
        // ends at 340 gives 240. iGetLength is assigned through the reference it returns.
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

// Makes two topics that refer to each other. The entities and fields they mention must already be
// in the model, and the topics must be there before fAddHostHelpSample, which looks them up by
// name.
int fAddHelpSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pCustomer = Find(pk_TYPE_Entity, "Customer");
    JnObj* pOrder = Find(pk_TYPE_Entity, "Order");
    JnObj* pOrderNumber = Find(pk_TYPE_Field, "Order Number");
    JnObj* pCustomerNumber = Find(pk_TYPE_Field, "Customer Number");
    // Checked before the first Obj call, so a missing object leaves no half-made topic behind.
    if (!pCustomer || !pOrder || !pOrderNumber || !pCustomerNumber) {
        std::fprintf(stderr, "tarn_sample: the help topics' objects are missing\n");
        return 0;
    }
    // Both topics are made before either text, because each text holds the other's surrogate.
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
    // Each keyword ends with "\v", the last one too: "order\vorder line\v" is two keywords, the
    // second with a space in it.
    if (!fSetTopicText(pOrdering, strOrdering, "Ordering", "order\vorder line\v", lDate) ||
        !fSetTopicText(pCustomers, strCustomers, "Customers", "customer\v", lDate)) {
        std::fprintf(stderr, "tarn_sample: the help topics' texts were not written\n");
        return 0;
    }
    // The references between the topics stand in the texts and also as triples, one in each
    // direction. Nothing derives one from the other, so a topic reference changed in a text needs
    // its triple changed here.
    b.Trp(pOrdering, pk_VERB_TpcReferencesTpc, pCustomers);
    b.Trp(pCustomers, pk_VERB_TpcReferencesTpc, pOrdering);

    // The results of the Trp calls are not looked at one by one; the builder's failure flag
    // reports them together.
    return b.fFailed() ? 0 : 1;
}

// Takes a number from the group model, builds a topic type with the default styles and enters it
// in the application's metadata under that number.
int fAddHelpTopicType(JnGrpMdl& admin)
{
    JnMetaData* pMeta = JnAppMetaData();
    LONG id = -1;
    // Without metadata the test stops early and no number is drawn. The comma makes the return
    // value 0, whatever fprintf gives.
    if (!pMeta || !admin.GetNextNum(id, NUM_TOPIC))
        return std::fprintf(stderr, "tarn_sample: the topic type has no number\n"), 0;
    auto* pType = new JnTopicType("Order Help", "The order entry help", id);
    // Styles come before the type is entered in the metadata: until then only this function holds
    // the pointer, so it can delete the type on failure.
    if (!fMakeDefaultTopicStyles(&admin, pType)) {
        delete pType;
        return std::fprintf(stderr, "tarn_sample: the topic type's styles were not made\n"), 0;
    }
    pMeta->TopicTypes().Add(pType, id);
    return 1;
}

namespace {
// Lets several triples share one object. "ORDHLPPN" is asked for twice below, as file name and as
// implementation name, and the second call finds what the first made.
JnObj* FindOrMake(SampleBuilder& b, JnObjType* pType, const char* pszName)
{
    JnObj* p = Find(pType, pszName);
    return p ? p : b.Obj(pszName, pType);
}
} // namespace

int fAddHostHelpSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pOrdering = Find(pk_TYPE_Topic, "Ordering");
    JnObj* pCustomers = Find(pk_TYPE_Topic, "Customers");
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    if (!pOrdering || !pCustomers || !pList) {
        std::fprintf(stderr, "tarn_sample: the help topics or the list Order Entry are missing\n");
        return 0;
    }
    // Ordering is generated as RTF help; Customers, which it embeds, comes with it.
    b.Trp(pOrdering, pk_VERB_TpcLanguageSys, FindOrMake(b, pk_TYPE_System, "RTF"));
    b.Trp(pOrdering, pk_VERB_TpcFileNme, FindOrMake(b, pk_TYPE_Name, "ORDERING"));
    b.Trp(pOrdering, pk_VERB_TpcImplNme, FindOrMake(b, pk_TYPE_Name, "Ordering_Help"));
    b.Trp(pCustomers, pk_VERB_TpcFileNme, FindOrMake(b, pk_TYPE_Name, "CUSTOMRS"));
    b.Trp(pCustomers, pk_VERB_TpcImplNme, FindOrMake(b, pk_TYPE_Name, "Customers_Help"));
    // The mark goes on the list's membership triple, not on the topic; the messages and values
    // below are marked on the objects themselves.
    if (JnTriple* pMember = b.Trp(pList, pk_VERB_LstContainsTpc, pOrdering)) pMember->SetSelectedforRemoteGen(1);

    // A null topic means the message gets a host name but no help topic, as with "Order shown".
    const struct {
        const char* pszMessage;
        const char* pszHostName;
        JnObj* pTopic;
    } messages[] = {{"Customer not found", "ORD0001", pCustomers}, {"Product not found", "ORD0002", pOrdering},
                    {"Order has no lines", "ORD0003", pOrdering},  {"Order shown", "ORD0004", nullptr},
                    {"Browsing orders", "ORD0005", nullptr},       {"Undo the changes", "ORD0006", nullptr}};
    for (const auto& m : messages) {
        JnObj* pMessage = Find(pk_TYPE_Message, m.pszMessage);
        // A message missing from the model is skipped and does not make the function fail.
        if (!pMessage) continue;
        b.Trp(pMessage, pk_VERB_MsgImplNme, FindOrMake(b, pk_TYPE_Name, m.pszHostName));
        if (m.pTopic) b.Trp(pMessage, pk_VERB_MsgTopicTpc, m.pTopic);
        pMessage->SetSelectedforRemoteGen(1);
    }
    // The one message without a text yet: a parameter and an apostrophe.
    if (JnObj* pNoProduct = Find(pk_TYPE_Message, "Product not found")) {
        static const char kText[] = "Product %s isn't in the catalogue";
        JnLargeProperty* pText = pNoProduct->pkGetLargeProperty(LP_MESSAGE);
        char* psz = pNoProduct->LoadToBuf(LP_MESSAGE, 0);
        // LoadToBuf's buffer belongs to this code and may be null, so the answer is taken before
        // the buffer is freed.
        const int fHasText = psz && *psz;
        delete[] psz;
        // A text already there is kept. Otherwise kText is stored with its terminator, as sizeof
        // counts it: 33 characters and the null make 34.
        if (!pText || (!fHasText && !pText->fSetText(kText, static_cast<LONG>(sizeof kText))))
            return std::fprintf(stderr, "tarn_sample: the message Product not found has no text\n"), 0;
        // Set in both cases, so the text carries the sample's date even when it was not written
        // here.
        pText->GetLoadProp().lModDate = lDate;
    }
    for (JnObj* pValue : pk_TYPE_Value->Objects().Elements())
        if (pValue->fIsStored()) pValue->SetSelectedforRemoteGen(1);

    // Order Help Panel is generated as a UIM panel group for the host's panels.
    JnObj* pPanelHelp = b.Obj("Order Help Panel", pk_TYPE_Topic);
    if (!pPanelHelp) return 0;
    const std::string strPanelHelp = ".H1 Order help panel\r\n"
                                     ".N The order panel shows an order and its lines.\r\n"
                                     ".B Press F4 to choose the customer.\r\n"
                                     ".B Press F12 to leave the order as it was.\r\n";
    if (!fSetTopicText(pPanelHelp, strPanelHelp, "Order Help Panel", "order panel\v", lDate))
        return std::fprintf(stderr, "tarn_sample: the topic Order Help Panel has no text\n"), 0;
    // Same three triples as for Ordering, but with "UIM" as the language and one name serving as
    // both file and implementation name.
    b.Trp(pPanelHelp, pk_VERB_TpcLanguageSys, FindOrMake(b, pk_TYPE_System, "UIM"));
    b.Trp(pPanelHelp, pk_VERB_TpcFileNme, FindOrMake(b, pk_TYPE_Name, "ORDHLPPN"));
    b.Trp(pPanelHelp, pk_VERB_TpcImplNme, FindOrMake(b, pk_TYPE_Name, "ORDHLPPN"));
    if (JnTriple* pMember = b.Trp(pList, pk_VERB_LstContainsTpc, pPanelHelp)) pMember->SetSelectedforRemoteGen(1);
    return b.fFailed() ? 0 : 1;
}

// Settings are grouped by the first argument, and each of the four kinds gets a description, a
// relative source folder and an extension of its own.
void WriteHelpBuildOptions()
{
    SetBuildOption("RTFTopic", "desc", "RTF help topic");
    SetBuildOption("RPG400Message", "desc", "RPG/400 message");
    SetBuildOption("RPG400Value", "desc", "RPG/400 value");
    SetBuildOption("UIMTopic", "desc", "UIM help topic");
    SetBuildOption("RTFTopic", "sourcedir", "src/rtftopic");
    SetBuildOption("RTFTopic", "sourceext", "RTF");
    SetBuildOption("RPG400Message", "sourcedir", "src/rpg400msg");
    SetBuildOption("RPG400Message", "sourceext", "msg");
    // Messages and values share the object and source libraries and differ in the source file,
    // QMSGSRC against QVALSRC. The two topic kinds are given no such settings.
    SetBuildOption("RPG400Message", "objectlib", "ORDLIB");
    SetBuildOption("RPG400Message", "sourcelib", "ORDSRC");
    SetBuildOption("RPG400Message", "sourcefile", "QMSGSRC");
    SetBuildOption("RPG400Value", "sourcedir", "src/rpg400val");
    SetBuildOption("RPG400Value", "sourceext", "val");
    SetBuildOption("RPG400Value", "objectlib", "ORDLIB");
    SetBuildOption("RPG400Value", "sourcelib", "ORDSRC");
    SetBuildOption("RPG400Value", "sourcefile", "QVALSRC");
    SetBuildOption("RPG400Msg", "desc", "Order entry messages");
    SetBuildOption("UIMTopic", "sourcedir", "src/uimtopic");
    SetBuildOption("UIMTopic", "sourceext", "UIM");
}
