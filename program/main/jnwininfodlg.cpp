// The information dialogs of objects and triples.
#include "program/main/jnwininfodlg.h"

#include "program/gen/base/ryfncpackage.h"

#include "repository/genobj/jngenobj.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlstats.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/information.h"
#include "resources/ids/metadata.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/modeleditor.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>

// Fills a grid of property, value and comment rows about an object, a triple, the local model or a
// group model, and shows it in a dialog. Each use runs in the same order: make the dialog, add the
// rows, then call ShowModal, which updates the grid. Object rows go through a sink, so that the
// same lines can serve another display. The group model's figures come from its table files:
// ObjectPass sorts the object records into own and others, and the triple and large property
// passes rely on those two sets.
std::string strInfoName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszName(sz, 0, nullptr);
    return sz;
}

// Gives the text for an unknown record when there is no metadata or no such user, so the result
// can go straight into a row.
std::string strInfoUser(LONG surUser)
{
    JnMetaData* pMeta = JnAppMetaData();
    JnUser* pUser = pMeta ? pMeta->Users().Find(surUser) : nullptr;
    return pUser ? pUser->pszGetSimpleName() : RyResText(kTxtUnknownRecord);
}

namespace {
constexpr int kGridId = 10;

const char* YesNo(bool f) { return RyResText(f ? kTxtComYes : kTxtComNo); }

// The object must not be null. Without a local model, or for a group model it has no name for, the
// result is empty.
std::string strModel(JnObj* pObj)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const char* psz = pMdl ? pMdl->GetModelName(pObj->iGetGrpMdlId()) : nullptr;
    return psz ? psz : "";
}

// The property must exist; callers test it first and leave the comment blank without one.
std::string strBytes(JnLargeProperty* pProp)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%ld Bytes", static_cast<long>(pProp->iGetLength()));
    return sz;
}

// The first target of the object's triple of the first of the verbs its type is the source of.
JnObj* pobjTargetOf(JnObj* pObj, std::initializer_list<JnVerb* const*> verbs, bool& rfTypeHasVerb)
{
    rfTypeHasVerb = false;
    for (JnVerb* const* ppVerb : verbs) {
        JnVerb* pVerb = *ppVerb;
        // The verbs come as addresses of global pointers, so their values are read at the time of
        // the call; one that isn't set is passed over.
        if (!pVerb || pVerb->pkGetSourceType() != pObj->pkGetObjType()) continue;
        rfTypeHasVerb = true;
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) return p->pobjGetTarget();
        // The first verb that fits the type decides and later ones aren't tried. Null with the
        // flag set means that the type can have such a target but this object shows none.
        return nullptr;
    }
    return nullptr;
}

// The word of the kind row and the property type it counts, by the object's type.
bool KindOf(JnObjType* pType, const char*& rpszWord, PropType& reType)
{
    // Holds the addresses of the type pointers, for the same reason as the verbs above.
    const struct {
        JnObjType* const* ppType;
        const char* pszWord;
        PropType eType;
    } kinds[] = {
        {&pk_TYPE_Value, "Value", static_cast<PropType>(8)},
        {&pk_TYPE_Label, "Label", static_cast<PropType>(4)},
        {&pk_TYPE_Diagram, "Diagram", static_cast<PropType>(2)},
        {&pk_TYPE_Function, "Action Diagram", LP_ACTIONDIAGRAM},
        {&pk_TYPE_List, "Date", LP_EXPIRYDATE},
        {&pk_TYPE_Message, "Message", static_cast<PropType>(9)},
        {&pk_TYPE_Panel, "Panel", static_cast<PropType>(6)},
        {&pk_TYPE_Report, "Report", static_cast<PropType>(7)},
        {&pk_TYPE_Page, "Page", static_cast<PropType>(17)},
        {&pk_TYPE_SourceCode, "Source code", static_cast<PropType>(9)},
        {&pk_TYPE_Topic, "Topic ", static_cast<PropType>(10)},
    };
    // An unset type is skipped, so a null pType can't match it. Without a match the two results
    // are left as the caller set them.
    for (const auto& k : kinds)
        if (*k.ppType && *k.ppType == pType) {
            rpszWord = k.pszWord;
            reType = k.eType;
            return true;
        }
    return false;
}

// The surrogate in base 36, lower-case digits.
std::string strBase36(LONG sur)
{
    const bool fNegative = sur < 0;
    // Widened to 64 bits before the sign is turned, as the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    uint64_t u = fNegative ? static_cast<uint64_t>(-static_cast<int64_t>(sur)) : static_cast<uint64_t>(sur);
    std::string s;
    // Digits come out lowest first and are put in front: 71 gives 35, "z", then 1, so "1z". The
    // test stands at the end so that 0 still gives "0".
    do {
        const int d = static_cast<int>(u % 36);
        s.insert(s.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
        u /= 36;
    } while (u);
    return fNegative ? "-" + s : s;
}

// The owner's lines of the details: a group in square brackets, a user with the group's name.
void AddOwnerLines(JnObj* pObj, const InfoLineSink& add)
{
    JnMetaData* pMeta = JnAppMetaData();
    const LONG surOwner = pObj->rsurGetUserSur();
    JnUser* pOwner = pMeta && surOwner ? pMeta->Users().Find(surOwner) : nullptr;
    // No row at all when the owner is 0 or isn't found, unlike the dialog, which shows the unknown
    // text.
    if (!pOwner) return;
    const std::string strName = pOwner->pszGetSimpleName();
    // The group id decides the form: -1 gives the bare name, 0 the name in brackets, anything else
    // the name and a second row. A user USER1 in the group DEV gives "Owner" USER1 and "Group"
    // [DEV].
    if (pOwner->IsGroup()) {
        add("Owner", ("[" + strName + "]").c_str(), "Group");
    } else if (pOwner->GroupId() == -1) {
        add("Owner", strName.c_str(), "");
    } else if (pOwner->GroupId() == 0) {
        add("Owner", ("[" + strName + "]").c_str(), "");
    } else {
        add("Owner", strName.c_str(), "");
        add("Group", ("[" + strInfoUser(pOwner->GroupId()) + "]").c_str(), "");
    }
}

// The rows an object and a triple share: owner, model, new, modified, read-only.
void AddRecordRows(JnWinInfoDialog& dialog, JnObj* pObj)
{
    // The read-only row is left to the caller.
    dialog.AddRow("Owner", strInfoUser(pObj->rsurGetUserSur()).c_str(), "");
    dialog.AddRow("Owning Group Model", strModel(pObj).c_str(), pObj->fIsReferenced() ? "Library Reference" : "");
    dialog.AddRow("Newly Created", YesNo(pObj->fIsNewObject()), "");
    // A new object counts as new, not as modified, so these two rows don't both say "Yes".
    dialog.AddRow("Modified", YesNo(!pObj->fIsNewObject() && pObj->fIsModified()), "");
}

std::string strConfigName(JnBasicObject* pRecord) { return pRecord ? pRecord->pszGetSimpleName() : ""; }

// Zero takes the plural: "0 Objects", "1 Object".
const char* Plural(DWORD n, const char* pszOne, const char* pszMany) { return n == 1 ? pszOne : pszMany; }

// Types the counts by type leave out: system values, triples and the generated text kinds.
bool fCountedByType(JnObjType* pType)
{
    if (!pType || pType->SysValue()) return false;
    // The global types may be unset, so each is tested before it is compared.
    for (JnObjType* pLeftOut : {pk_TYPE_Triple, pk_TYPE_HTML, pk_TYPE_WML, pk_TYPE_XML, pk_TYPE_ZEncrypted})
        if (pLeftOut && pType == pLeftOut) return false;
    return true;
}
} // namespace

// The object is null for dialogs about something else, and the help button is then hidden. The
// pointer is kept for Pressed, so the object has to outlive the dialog.
JnWinInfoDialog::JnWinInfoDialog(Window* pParent, JnObj* pObj)
    : JnWinDialog(pParent, kDlgInformation), m_grid(this, "G_INFO", kGridId, 0, false),
      m_objectHelp(this, kCtlObjectHelp), m_pObj(pObj)
{
    if (!pObj) m_objectHelp.Hide();
}

void JnWinInfoDialog::AddRow(const char* pszProperty, const char* pszValue, const char* pszComment)
{
    char szRow[1072];
    // The grid takes one string with tabs between the columns. The name is padded or cut to 32
    // characters and the value to 127, which with the two tabs makes 161; the comment gets what is
    // left of the buffer and is cut beyond that. Null counts as empty.
    std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-127.127s\t%s", pszProperty ? pszProperty : "",
                  pszValue ? pszValue : "", pszComment ? pszComment : "");
    m_grid.Add(nullptr, szRow, 1);
}

// Call it after the last AddRow, since the grid is updated here.
void JnWinInfoDialog::ShowModal(const char* pszCaption)
{
    SetCaption(pszCaption);
    m_grid.Update();
    m_grid.Show();
    Show();
}

void JnWinInfoDialog::Pressed(int iControlId)
{
    // Other buttons, and the help button without an object, go to the base class.
    if (iControlId == kCtlObjectHelp && m_pObj) {
        m_pObj->fShowHelp();
        return;
    }
    JnWinDialog::Pressed(iControlId);
}

RyString GrpMdlChangeText(JnGrpMdl& grpMdl, LONG lNumber, std::string& rstrUser)
{
    LONG surUser = 0;
    // The top byte of a number names the model it belongs to, so it is replaced by this model's
    // id: number 0x00000123 in model 5 becomes 0x05000123. The work is done unsigned to keep the
    // shift clear of the sign bit.
    const LONG lChange = static_cast<LONG>((static_cast<uint32_t>(lNumber) & 0x00FFFFFFu) |
                                           (static_cast<uint32_t>(grpMdl.iGetId()) << 24));
    // Must run before the user's name is made, as it also supplies the user of the change; a user
    // still 0 gives the unknown text.
    RyString strDate = grpMdl.sGetChange(lChange, surUser);
    // The user's top byte is the model's alias id, not the id used for the change: user 7 under
    // alias 2 is looked up as 0x02000007.
    rstrUser = surUser ? strInfoUser(static_cast<LONG>((static_cast<uint32_t>(surUser) & 0x00FFFFFFu) |
                                                       (static_cast<uint32_t>(grpMdl.GetAliasID()) << 24)))
                       : RyResText(kTxtUnknownRecord);
    return strDate;
}

// Hands the lines to the sink one by one. The strings are often temporaries or the shared buffer,
// so a sink must copy what it wants to keep. fDetails chooses between the fuller lines and those
// of the dialog, which differ in the package, the owner, the help topic and the large property
// row.
void AddObjectInfoLines(JnObj* pObj, const InfoLineSink& add, int fDetails)
{
    if (!pObj) return;
    char sz[256];
    JnObjType* pType = pObj->pkGetObjType();
    add("Full Name", strInfoName(pObj).c_str(), "");
    add("Type", pType ? pType->pszGetSimpleName() : "", "");
    if (fDetails && pType && pType == pk_TYPE_Function) {
        RyString strPackage;
        add("Package", RyFncPackage(pObj).GetPackageName(strPackage).c_str(), "");
    }
    int nTriples = 0;
    // Triples that aren't stored are left out of the count.
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored()) ++nTriples;
    std::snprintf(sz, sizeof sz, "%d", nTriples);
    add("Number of Triples", sz, "");
    int nReferences = 0;
    // The chain is counted link by link, with no test of whether a link is stored.
    for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) ++nReferences;
    std::snprintf(sz, sizeof sz, "%d", nReferences);
    add("Number of References", sz, "");
    if (fDetails)
        AddOwnerLines(pObj, add);
    else
        add("Owner", strInfoUser(pObj->rsurGetUserSur()).c_str(), "");
    add("Owning Group Model", strModel(pObj).c_str(), pObj->fIsReferenced() ? "Library Reference" : "");
    add("Newly Created", YesNo(pObj->fIsNewObject()), "");
    add("Modified", YesNo(!pObj->fIsNewObject() && pObj->fIsModified()), "");
    add("Last triple\\LP change", pObj->pszLastModDate(sz, sizeof sz), "");
    add("(Read-Only)", YesNo(!pObj->fCanEdit(0, fDetails ? 1 : 0)), "");
    // For a new object both extraction rows say "No" without asking it.
    add("Triples Extracted", YesNo(!pObj->fIsNewObject() && pObj->fIsObjectExtracted()), "");
    add("Large Property Extracted", YesNo(!pObj->fIsNewObject() && pObj->fIsLargePropExtracted()), "");
    JnGenObj gen(pObj, nullptr, 0);
    for (const auto& [pszRow, eType] :
         {std::pair{"Narrative", LP_NARRATIVE}, std::pair{"Original Name", LP_ORIGINALNAME}}) {
        // Null means that the object has no such property: the row says "No" and its comment stays
        // blank.
        JnLargeProperty* pProp = gen.pkGetLargeProperty(eType);
        add(pszRow, YesNo(pProp != nullptr), pProp ? strBytes(pProp).c_str() : "");
    }
    bool fTopicVerb = false;
    JnObj* pTopic = pobjTargetOf(pObj,
                                 {&pk_VERB_EntTopicTpc, &pk_VERB_SbjTopicTpc, &pk_VERB_ValTopicTpc,
                                  &pk_VERB_PnlTopicTpc, &pk_VERB_MsgTopicTpc, &pk_VERB_FldTopicTpc},
                                 fTopicVerb);
    // The details say "Yes" only for a topic named; the dialog also for a type that names none.
    add("Help Topic", YesNo(fDetails ? pTopic != nullptr : !fTopicVerb || pTopic), "");
    const char* pszKind = nullptr;
    PropType eKind = LP_NARRATIVE;
    // The details ask the type itself for its large property, where -1 stands for none; the dialog
    // goes by the table in KindOf. A type without one gets no such row.
    if (fDetails && pType && pType->eGetLPType() != static_cast<PropType>(-1)) {
        JnLargeProperty* pProp = gen.pkGetLargeProperty(pType->eGetLPType());
        const std::string strRow = std::string(pType->pszGetSimpleName()) + " " + RyResText(kTxtLargePropertyWord);
        add(strRow.c_str(), YesNo(pProp != nullptr), pProp ? strBytes(pProp).c_str() : "");
    } else if (!fDetails && KindOf(pType, pszKind, eKind)) {
        JnLargeProperty* pProp = gen.pkGetLargeProperty(eKind);
        const std::string strRow = std::string(pszKind) + " " + RyResText(kTxtLargePropertyWord);
        add(strRow.c_str(), YesNo(pProp != nullptr), pProp ? strBytes(pProp).c_str() : "");
    }
    // Who made and last changed it, from the change log of its group model when that is loaded.
    JnGrpMdl* pGrpMdl = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    // The change log belongs to one group model, so the rows appear only if the object comes from
    // the one that is loaded. A new object is left out.
    if (pGrpMdl && !pObj->fIsNewObject() && pGrpMdl->iGetId() == pObj->iGetGrpMdlId()) {
        const struct {
            const char* pszBy;
            const char* pszOn;
            LONG lNumber;
        } changes[] = {{"Created By", "Created On", pObj->rsurGetCreateNumber()},
                       {"Last Changed By", "Last Changed On", pObj->rsurGetChangeNumber()}};
        // Creation and last change are looked up the same way and give two rows each: who, then
        // when.
        for (const auto& c : changes) {
            std::string strBy;
            const RyString strDate = GrpMdlChangeText(*pGrpMdl, c.lNumber, strBy);
            add(c.pszBy, strBy.c_str(), "");
            add(c.pszOn, strDate.c_str(), "");
        }
    }
    bool fImplVerb = false;
    // The same search as for the topic, over the verbs for implementation names. A type without
    // such a verb and an object without a name both give a blank value.
    JnObj* pImpl = pobjTargetOf(pObj,
                                {&pk_VERB_FldImplNme, &pk_VERB_FncImplNme, &pk_VERB_TblImplNme, &pk_VERB_VwImplNme,
                                 &pk_VERB_AtrImplNme, &pk_VERB_PnlImplNme, &pk_VERB_RptImplNme, &pk_VERB_TpcImplNme,
                                 &pk_VERB_SrcImplNme, &pk_VERB_MsgImplNme},
                                fImplVerb);
    add("Implementation name", pImpl ? strInfoName(pImpl).c_str() : "", "");
    std::snprintf(sz, sizeof sz, "%ld", static_cast<long>(pObj->surGetSurrogate()));
    add("Surrogate", sz, "");
    // The same number in base 36 behind an "S": 71 gives "S1z".
    add("Surrogate Name", ("S" + strBase36(pObj->surGetSurrogate())).c_str(), "");
}

void ShowObjectInfo(JnObj* pObj, Window* pOwner)
{
    if (!pObj) return;
    JnWinInfoDialog dialog(pOwner ? pOwner : JnAppMainFrame(), pObj);
    AddObjectInfoLines(
        pObj,
        [&dialog](const char* pszProperty, const char* pszValue, const char* pszComment) {
            dialog.AddRow(pszProperty, pszValue, pszComment);
        },
        0);
    dialog.ShowModal("Object Information");
}

void ShowTripleInfo(JnTriple* pTriple)
{
    if (!pTriple) return;
    // No object is passed, so the dialog has no help button.
    JnWinInfoDialog dialog(JnAppMainFrame(), nullptr);
    dialog.AddRow("Source", strInfoName(pTriple->pobjGetSource()).c_str(), "");
    dialog.AddRow("Verb", pTriple->pkGetVerb() ? pTriple->pkGetVerb()->pszGetSimpleName() : "", "");
    dialog.AddRow("Target", strInfoName(pTriple->pobjGetTarget()).c_str(), "");
    JnMetaData* pMeta = JnAppMetaData();
    JnBasicObject* pLevel = pMeta ? pMeta->Levels().Find(pTriple->surGetLevelSur()) : nullptr;
    // A level that isn't found leaves the row blank, while a variant or language that isn't found
    // says not applicable.
    dialog.AddRow("Level", strConfigName(pLevel).c_str(), pLevel ? pLevel->pszGetDescription() : "");
    JnBasicObject* pVariant = pMeta ? pMeta->Flavors().Find(pTriple->surGetVarientSur()) : nullptr;
    dialog.AddRow("Variant", pVariant ? strConfigName(pVariant).c_str() : RyResText(kTxtNotApplicable),
                  pVariant ? pVariant->pszGetDescription() : "");
    JnBasicObject* pLanguage = pMeta ? pMeta->Languages().Find(pTriple->surGetLanguageSur()) : nullptr;
    dialog.AddRow("National Language", pLanguage ? strConfigName(pLanguage).c_str() : RyResText(kTxtNotApplicable),
                  pLanguage ? pLanguage->pszGetDescription() : "");
    AddRecordRows(dialog, pTriple);
    dialog.AddRow("(Read-Only)", YesNo(!pTriple->fCanEdit(0, 0)), "");
    const int iDisplay = JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES);
    // 1 shows the sequence number in decimal and 2 in hexadecimal; any other setting leaves the
    // row out. 255 gives "255" or "x000000FF".
    if (iDisplay == 1 || iDisplay == 2) {
        char sz[32];
        if (iDisplay == 1)
            std::snprintf(sz, sizeof sz, "%d", static_cast<int>(pTriple->lGetSeqNo()));
        else
            std::snprintf(sz, sizeof sz, "x%08lX",
                          static_cast<unsigned long>(static_cast<uint32_t>(pTriple->lGetSeqNo())));
        dialog.AddRow("Sequence", sz, "");
    }
    dialog.ShowModal("Triple Information");
}

JnWinLclMdlInfoDlg::JnWinLclMdlInfoDlg(Window* pParent) : JnWinInfoDialog(pParent, nullptr)
{
    constexpr const char* kSource = "Src\\Main\\Users\\Lminfdlg";
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Fill uses the model without a test of its own, so this check has to come before it. Without
    // a model the constructor leaves and no dialog is shown.
    RY_ASSERT_AT(pMdl, 32, return);
    Fill();
    // Written after Fill, just before the caption is used. The constructor also shows the dialog,
    // so making one is all a caller has to do.
    std::snprintf(m_szWork, sizeof m_szWork, "%s - %s", "Local Model Information", pMdl->Title());
    ShowModal(m_szWork);
}

void JnWinLclMdlInfoDlg::Fill()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnMetaData* pMeta = JnAppMetaData();
    char szComment[512];
    const char* pszPath = pMdl->ModelPath();
    struct stat st {};
    // A model with no path or no file on disk shows 0 Bytes and no time of saving.
    const bool fFile = pszPath && stat(pszPath, &st) == 0;
    std::snprintf(szComment, sizeof szComment, "%ld Bytes", fFile ? static_cast<long>(st.st_size) : 0L);
    AddRow("File", pszPath ? pszPath : "", szComment);
    const RyCTime saved(fFile ? static_cast<int32_t>(st.st_mtime) : 0);
    std::snprintf(szComment, sizeof szComment, "Last saved: %s - %s", saved.GetLongDate(), saved.GetTime(0));
    // The value tells of changes in memory, the comment of the file on disk.
    AddRow("Modified", YesNo(pMdl->fHasBeenChanged()), fFile ? szComment : "");
    JnUser* pUser = pMeta ? pMeta->Users().Find(pMdl->rsurGetUserSur()) : nullptr;
    AddRow("User", pMdl->UserName(), pUser ? pUser->pszGetDescription() : RyResText(kTxtUnknownRecord));
    AddRow("Group Model", pMdl->JNModelPath(), pk_APP && pk_APP->pkGrpMdlWin ? "Logged in" : "Not logged in");
    JnBasicObject* pVersion = pMeta ? pMeta->Versions().Find(pMdl->CurrentVersionId()) : nullptr;
    JnBasicObject* pLevel = pMeta ? pMeta->Levels().Find(pMdl->CurrentLevelId()) : nullptr;
    JnBasicObject* pVariant = pMeta ? pMeta->Flavors().Find(pMdl->CurrentFlavorId()) : nullptr;
    JnBasicObject* pLanguage = pMeta ? pMeta->Languages().Find(pMdl->CurrentLanguageId()) : nullptr;
    // A record that isn't found gives a row with blank value and comment, so the four rows are
    // there in any case.
    for (const auto& [pszRow, pRecord] : {std::pair{"Version", pVersion}, std::pair{"Level", pLevel},
                                          std::pair{"Variant", pVariant}, std::pair{"National Language", pLanguage}})
        AddRow(pszRow, strConfigName(pRecord).c_str(), pRecord ? pRecord->pszGetDescription() : "");

    // Every triple loaded first, so that the counts cover the whole model.
    JNPostLoadTriples();
    LocalMdlStats stats;
    // Counts a type only under its own id, so a slot that gives a type with another id is passed
    // over. The loop for the rows by type has the same test.
    for (int i = 0; pMeta && i < LocalMdlStats::kTypeIds; ++i)
        if (JnObjType* pType = pMeta->pkGetType(i); pType && pType->iGetId() == i) stats.CountType(pType, 1);
    auto counter = [&](int i) { return static_cast<long>(stats.dwCounter(i)); };
    char szValue[256];
    const DWORD nObjects = stats.dwCounter(LocalMdlStats::kStored);
    // The counters are cast to long to match the "%ld" of the format.
    std::snprintf(szValue, sizeof szValue, "%ld %s", static_cast<long>(nObjects),
                  Plural(nObjects, "Object", "Objects"));
    std::snprintf(szComment, sizeof szComment, "%ld new, %ld modified, %ld deleted",
                  counter(LocalMdlStats::kModifiedNew), counter(LocalMdlStats::kModifiedOld),
                  counter(LocalMdlStats::kModifiedDeleted));
    AddRow("Statistics", szValue, szComment);
    // The leading blanks indent the rows that break down the total above them.
    std::snprintf(szValue, sizeof szValue, "    %ld %s", counter(LocalMdlStats::kFromLibrary), "Library object(s)");
    std::snprintf(szComment, sizeof szComment, "    %ld %s", counter(LocalMdlStats::kFromLibraryReferenced),
                  "referenced");
    AddRow("", szValue, szComment);
    std::snprintf(szValue, sizeof szValue, "    %ld %s", counter(LocalMdlStats::kExtracted), "extracted");
    AddRow("", szValue, "");
    const DWORD nTriples = stats.dwCounter(LocalMdlStats::kStoredTriples);
    std::snprintf(szValue, sizeof szValue, "%ld %s", static_cast<long>(nTriples),
                  Plural(nTriples, "Triple", "Triples"));
    std::snprintf(szComment, sizeof szComment, "%ld new, %ld modified, %ld deleted",
                  counter(LocalMdlStats::kNewTriples), counter(LocalMdlStats::kModifiedTriples),
                  counter(LocalMdlStats::kTriplesToDelete));
    AddRow("", szValue, szComment);
    const DWORD nProps = stats.dwCounter(LocalMdlStats::kPropsWithContent);
    std::snprintf(szValue, sizeof szValue, "%ld %s", static_cast<long>(nProps),
                  Plural(nProps, "Large Property", "Large Properties"));
    std::snprintf(szComment, sizeof szComment, "%ld new, %ld modified", counter(LocalMdlStats::kPropsNeverUpdated),
                  counter(LocalMdlStats::kPropsUpdated));
    AddRow("", szValue, szComment);
    std::snprintf(szComment, sizeof szComment, "%ld Major LP(s)", counter(LocalMdlStats::kPropsNotNarrative));
    AddRow("", "", szComment);

    bool fFirst = true;
    for (int i = 0; pMeta && i < LocalMdlStats::kTypeIds; ++i) {
        JnObjType* pType = pMeta->pkGetType(i);
        // This filter holds for the rows by type alone; the counting above took in the left-out
        // types too.
        if (!pType || pType->iGetId() != i || !fCountedByType(pType)) continue;
        const DWORD nAll = stats.dwOfType(i);
        std::snprintf(szValue, sizeof szValue, "%u %s%s", static_cast<unsigned>(nAll), pType->pszGetSimpleName(),
                      "(s)");
        // What isn't the model's own is from a library: with 12 of a type and 9 own ones the
        // comment says "3 from Library".
        std::snprintf(szComment, sizeof szComment, "%u %s", static_cast<unsigned>(nAll - stats.dwOwnOfType(i)),
                      "from Library");
        // The heading stands in the first row that is shown, which need not be that of the first
        // type.
        AddRow(fFirst ? "By type:-" : "", szValue, szComment);
        fFirst = false;
    }
}

JnWinGrpMdlInfoDlg::JnWinGrpMdlInfoDlg(Window* pParent, JnGrpMdl* pGrpMdl)
    : JnWinInfoDialog(pParent, nullptr), m_pGrpMdl(pGrpMdl)
{
    constexpr const char* kSource = "Src\\Main\\Users\\Gminfdlg";
    // As for the local model, checked before Fill, which uses the group model freely.
    RY_ASSERT_AT(pGrpMdl, 32, return);
    Fill();
    std::snprintf(m_szWork, sizeof m_szWork, "%s - %s",
                  pGrpMdl->IsLibrary() ? "Library Information" : "Group Model Information",
                  pGrpMdl->sMdlPath().c_str());
    ShowModal(m_szWork);
}

void JnWinGrpMdlInfoDlg::Fill()
{
    char szComment[512];
    // The creation id is read as a time.
    const RyCTime created(static_cast<int32_t>(m_pGrpMdl->GetCreateID()));
    std::snprintf(szComment, sizeof szComment, "%s: %s %s", "Created", created.GetTime(), created.GetLongDate());
    AddRow("Path", m_pGrpMdl->sMdlPath().c_str(), szComment);
    LONG lTime = 0, surUser = 0;
    const LONG lHigh = m_pGrpMdl->surGetHiChange(lTime);
    const RyString strLast = m_pGrpMdl->sGetChange(lHigh, surUser);
    const std::string strBy =
        surUser ? strInfoUser(static_cast<LONG>((static_cast<uint32_t>(surUser) & 0x00FFFFFFu) |
                                                (static_cast<uint32_t>(m_pGrpMdl->GetAliasID()) << 24)))
                : RyResText(kTxtUnknownRecord);
    std::snprintf(szComment, sizeof szComment, "%s: %s", "By", strBy.c_str());
    AddRow("Last Updated", strLast.c_str(), szComment);
    // The read lock files in the locks folder; the one the caller holds for this dialog is not
    // another's.
    int nReadLocks = 0;
    char szLock[RY_MAX_PATH];
    if (m_pGrpMdl->GetReadLockFile(szLock)) {
        std::error_code ec;
        // With the error code a folder that can't be opened gives no entries instead of an
        // exception, and the count stays 0.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(szLock).parent_path(), ec)) {
            const std::string strName = entry.path().filename().string();
            // The length must exceed 4, so a file named just ".rlk" doesn't count; the ending
            // matches in any case.
            if (strName.size() > 4 && RyStrCmpI(strName.c_str() + strName.size() - 4, ".rlk") == 0) ++nReadLocks;
        }
    }
    // One is taken off for the caller's own lock, and the result stops at 0: three files show 2,
    // none shows 0.
    std::snprintf(m_szWork, sizeof m_szWork, "%d", nReadLocks > 0 ? nReadLocks - 1 : 0);
    AddRow("Read Locks, besides me", m_szWork, "");
    // The later passes need the sets made here, so if it fails the dialog ends without statistics.
    if (!ObjectPass()) return;
    std::snprintf(m_szWork, sizeof m_szWork, "%ld %s", m_nObjects, m_nObjects == 1 ? "Object" : "Objects");
    std::snprintf(szComment, sizeof szComment, "%ld %s", m_nLibObjects, "Library object(s)");
    AddRow("Statistics", m_szWork, szComment);
    TriplePass();
    LargePropertyPass();
}

// Reads the object table from start to end and adds to the members, which nothing here resets, so
// it is meant to run once per dialog. False means that a file or the metadata was not available or
// that a record was cut short.
bool JnWinGrpMdlInfoDlg::ObjectPass()
{
    JnMetaData* pMeta = JnAppMetaData();
    char szPath[RY_MAX_PATH];
    JnFileDesc file;
    if (!pMeta || !file.fOpen(m_pGrpMdl->ObjectTableFile(szPath), "rb")) return false;
    for (;;) {
        uint8_t ab[JnObjRecord::kRecordLen];
        // The end is tested before each read, so that a short read can only mean an incomplete
        // record.
        if (file.Where() >= file.iGetLength()) break;
        if (!file.fRead(ab, JnObjRecord::kRecordLen)) return false;
        JnObjRecord record;
        record.FromBytes(ab);
        const int iTypeId = record.iGetTypeId();
        // The id comes from the file and is checked against 0 to 255 before it is used for a
        // lookup.
        JnObjType* pType = iTypeId >= 0 && iTypeId < 256 ? pMeta->pkGetType(iTypeId) : nullptr;
        if (pType && pType->iGetId() == iTypeId && record.fIsStored()) {
            // A constant without a scope is in none of the counts, and not among the others
            // either, so a triple that points to it can still count.
            if (pType->fIsConstant() && record.surGetScopeSur() == 0) continue;
            // The top byte of the surrogate is the id of the model the object belongs to:
            // 0x05000123 belongs to 5.
            const int iHigh = static_cast<int>((static_cast<uint32_t>(record.surGetSurrogate()) >> 24) & 0xFF);
            if (iHigh == m_pGrpMdl->iGetId()) {
                // Kept in full, since TriplePass needs the place and the number of the object's
                // triples.
                m_own.push_back(record);
                ++m_nObjects;
                continue;
            }
            // Objects of a connected model count in the total and as library objects, but aren't
            // kept, so their triples aren't walked.
            if (m_pGrpMdl->fChkDisCon(iHigh)) {
                ++m_nLibObjects;
                ++m_nObjects;
                continue;
            }
        }
        // What is left has an unknown type, isn't stored or belongs to a model that isn't
        // connected. The later passes leave out triples that point to these and large properties
        // they own.
        m_others.insert(record.surGetSurrogate());
    }
    return true;
}

void JnWinGrpMdlInfoDlg::TriplePass()
{
    char szPath[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(m_pGrpMdl->PropertyFile(szPath), "rb")) return;
    // Reads a run of records and the runs of their own, depth first; false at a short read.
    auto run = [&](auto& self, int nRecords, LONG surSource, bool fCounted) -> bool {
        for (int i = 0; i < nRecords; ++i) {
            uint8_t ab[JnObjRecord::kRecordLen];
            if (!file.fRead(ab, JnObjRecord::kRecordLen)) return false;
            JnObjRecord record;
            record.FromBytes(ab);
            // At the top level a record must be stored, have this object as its source and not
            // point to one of the others. Nested records come with source 0 and count just when
            // their parent did.
            const bool fCount = fCounted || (surSource && record.fIsStored() && record.surGetSourceSur() == surSource &&
                                             !m_others.count(record.surGetTargetSur()));
            if (fCount) ++m_nTriples;
            if (record.riGetPropertyCount() > 0 && !self(self, record.riGetPropertyCount(), 0, fCount)) return false;
        }
        return true;
    };
    for (JnObjRecord& object : m_own) {
        // An address of -1 or a count of 0 means that there is nothing to read.
        if (object.lGetPropertyDiskAddress() == -1 || object.riGetPropertyCount() <= 0) continue;
        if (!file.fSeek(object.lGetPropertyDiskAddress())) {
            pkRepoCallbacks()->ErrorLog(kMsgTriplesNotFound, object.pszGetName());
            // A place that can't be reached costs this object alone; the others are still read.
            continue;
        }
        if (!run(run, object.riGetPropertyCount(), object.surGetSurrogate(), false)) {
            pkRepoCallbacks()->ErrorLog(kMsgTriplesMissing, object.pszGetName());
            // A short read ends the whole pass, and the row then shows what was counted up to
            // there.
            break;
        }
    }
    std::snprintf(m_szWork, sizeof m_szWork, "%ld %s", m_nTriples, m_nTriples == 1 ? "Triple" : "Triples");
    AddRow("", m_szWork, "");
}

// Walks the headers and skips the bodies. A clean end of the file gives the row; a short header or
// a bad length leaves without one.
void JnWinGrpMdlInfoDlg::LargePropertyPass()
{
    char szPath[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(m_pGrpMdl->LongPropertyFile(szPath), "rb")) return;
    for (;;) {
        uint8_t ab[LoadProp::kLen];
        if (file.Where() >= file.iGetLength()) break;
        if (!file.fRead(ab, LoadProp::kLen)) return;
        LoadProp header;
        header.FromBytes(ab);
        // A body that passes the end of the file is a read failure too.
        if (header.lLength < 0 || header.lLength > file.iGetLength() - file.Where() ||
            !file.fSeek(header.lLength, SEEK_CUR))
            return;
        // By now the body has been skipped, so passing over a property leaves the file at the next
        // header. A deleted one is left out only when its version number is above 500.
        if (!header.iLive || m_others.count(header.surOwner) || (header.iDeleted && header.iVersionNumber() > 500))
            continue;
        ++m_nProps;
        // Whatever isn't a narrative counts as major, so this figure is part of the total, not
        // added to it.
        if (!LPIsNarrative(header)) ++m_nMajorProps;
    }
    char szComment[64];
    std::snprintf(m_szWork, sizeof m_szWork, "%ld %s", m_nProps, m_nProps == 1 ? "Large Property" : "Large Properties");
    std::snprintf(szComment, sizeof szComment, "%ld Major LP(s)", m_nMajorProps);
    AddRow("", m_szWork, szComment);
}
