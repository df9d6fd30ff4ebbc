// The RPG function generation object: its number, names, kind, diagram and check, its field
// objects, work fields, variable records and subroutines.
#include "program/gen/rpggen/jngenrpgfnc.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/jnrpggenbase.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/query/jnqryobj.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/dependency.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/rpggen.h"
#include "resources/ids/variables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgfnc";

// The RPG languages a function may name.
constexpr int kRPGLanguages[] = {kTxtRPG400, kTxtRPGIV, kTxtSQLRPG400, kTxtSQLRPGIV};

// Cuts the text at 255 characters and always ends it with a null, so pszBuf must have room for 256
// bytes. The name getters below pass their caller's buffer straight in.
void Copy(char* pszBuf, const RyString& str) { std::snprintf(pszBuf, 256, "%s", str.c_str()); }
} // namespace

// Makes the function that is being generated. m_fTopFunction set to 1 makes fIsExternal answer 1
// and fIsInternal 0 whatever the model's type says. A diagram passed in is borrowed, and with a
// null one fLoadActionDiagram builds its own.
JnGenRPGFnc::JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnADMemStr* pDiagram, JnObj* pFunction)
    : JnGenObj(pFunction, nullptr, 0), m_pGenerator(pGenerator), m_fTopFunction(1)
{
    Construct(pDiagram);
}

// Makes a function that another one calls. Its model type then decides how much is prepared: an
// internal one gets a diagram, view, device file and subroutines, any other only its names and
// variables.
JnGenRPGFnc::JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnObj* pFunction)
    : JnGenObj(pFunction, nullptr, 0), m_pGenerator(pGenerator), m_fTopFunction(0)
{
    Construct(nullptr);
}

// Runs the steps in the order they depend on each other: number and names, then diagram and
// variables, then checks, then the objects built from the variables. A failure doesn't throw. It
// sets m_fFailed and returns, leaving the later parts unmade.
void JnGenRPGFnc::Construct(JnADMemStr* pDiagram)
{
    Init();
    if (!fLoadActionDiagram(pDiagram) || !fCheckObject()) {
        m_fFailed = 1;
        return;
    }
    // The code of these functions goes into the generated member, so they need their view, device
    // file and subroutines. Any other called function skips all of this.
    if (m_fTopFunction || fIsInternal()) {
        // Must come before CheckVariableSizes. That check asks pkGetGenFld for every field, and
        // the fields of a View variable go to the view's owner only once m_pGenView is set. In the
        // other order they would be made here as separate objects.
        TakeViewObject();
        CheckVariableSizes();
        TakeDeviceFile();
        if (!m_fEntriesCollected) {
            JnADBlock* pRoot = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr;
            // The function generated may have no diagram yet: its member has no code. A called
            // internal function without one cannot be written into it.
            if (!pRoot && !m_fTopFunction) {
                char szName[256] = "";
                m_pGenerator->SetStatus(kMsgCppNoDiagram);
                fJnErrorLog(pobjGetRealObject(), nullptr, kMsgCppNoDiagram, pszGetRealName(szName));
                m_fFailed = 1;
                return;
            }
            if (pRoot) CollectSubroutines(pRoot);
        }
        // Also set when there was no diagram root. From here on CollectSubroutines returns at
        // once, so the entries can't be listed and numbered twice.
        m_fEntriesCollected = 1;
    }
}

// Looks no further than the first View variable and the first view in it. m_pGenView may belong to
// another function, which is why pkGetGenFld and pkGetGenVar ask it for its function and variable.
void JnGenRPGFnc::TakeViewObject()
{
    for (RyVariable* pVar : m_variables) {
        if (pVar->eClass() != VC_View) continue;
        JnObj* pView = pVar->rViews().PeekHead();
        RY_ASSERT(pView, return);
        m_pGenView = m_pGenerator->pkGetGenVw(this, pVar, pView);
        if (!m_pGenView) return;
        m_iViewUsers = m_pGenView->iGetUsers();
        // Either side of a commitment marks the shared view object. The mark is only ever set
        // here, so a later user without commitment doesn't take it back.
        if (fIsCommitParent() || fIsCommitChild()) m_pGenView->SetCommit(1);
        return;
    }
}

// Finds the first Panel or Report variable and the function's panel, or its report when it has no
// panel. The device file needs both the variable and the object.
void JnGenRPGFnc::TakeDeviceFile()
{
    // fIsExternal also answers 1 for the top function, so the second test is what lets that
    // function through.
    if (fIsExternal() && !m_fTopFunction) return;
    RyVariable* pDevVar = nullptr;
    for (RyVariable* pVar : m_variables)
        if (pVar->eClass() == VC_Panel || pVar->eClass() == VC_Report) {
            pDevVar = pVar;
            break;
        }
    JnQryObj* pTarget = pkGetPropertyTarget(pk_VERB_FncPanelPnl);
    if (!pTarget) pTarget = pkGetPropertyTarget(pk_VERB_FncReportRpt);
    if (!pTarget) return;
    // Set as soon as the function names a panel or report, before the object is known to exist or
    // a variable to use it. It can therefore be 1 while m_pDevFile is still null.
    m_fHasPanel = 1;
    JnObj* pObj = pTarget->pobjGetBaseReal();
    if (!pObj) {
        char szName[256] = "";
        fJnErrorLog(pobjGetRealObject(), nullptr, kMsgCannotInstantiate, pTarget->pszGetCompName(szName, 1, 1, 0));
        m_pGenerator->CountError();
        return;
    }
    // Only a Panel or Report variable takes the device file.
    if (pDevVar) m_pDevFile = m_pGenerator->pkGetDevFile(this, pObj, pDevVar);
}

// Walks the diagram depth first, each block before its children, and lists the subroutines it can
// generate. Entry numbers follow that order, and so do the generated names. A commented-out
// subroutine gets no entry, but its children are still visited.
void JnGenRPGFnc::CollectSubroutines(JnADBlock* pBlock)
{
    if (m_fEntriesCollected || !pBlock) return;
    if (pBlock->fIsOk() && pBlock->eGetKind() == BLK_SUBROUTINE) {
        if (pBlock->fIsGeneratable()) {
            auto* pEntry = new JnRPGNamedEntry;
            pEntry->pBlock = pBlock;
            pEntry->iNumber = m_iNextEntry++;
            pEntry->strName = static_cast<JnADExitPoint*>(pBlock)->rstrName();
            char sz[256];
            // Name kind 4 takes the function's number and the entry's number. pszGetFNEZName
            // builds kind 5 from the same pair while subroutines are written, so changing the
            // numbering here changes both names.
            pEntry->strGenName = pszMakeRPGName(sz, 4, m_iNumber, pEntry->iNumber);
            m_lstNamedEntries.AddToTail(pEntry);
        } else if (!pBlock->fIsRem()) {
            // Neither generated nor commented out: nothing under it is looked at.
            return;
        }
    }
    for (JnADBlock* pChild : pBlock->rkGetChildren()) CollectSubroutines(pChild);
}

// Gives the object its starting state, its number and its names. Each call draws a new number from
// the generator, and every generated name of this function contains that number, so it has to run
// once and before any name is made.
void JnGenRPGFnc::Init()
{
    m_fFailed = 0;
    m_pDevFile = nullptr;
    m_fHasPanel = 0;
    m_fInSubroutines = 0;
    m_fGenerated = 0;
    m_fEntriesCollected = 0;
    m_fHasEventHandler = 0;
    // Each counter starts at 1 and is separate from the others. Zero is free to mean "no entry",
    // as pszGetFNEZName uses it.
    m_iNextEntry = m_iNextField = m_iNextVarName = m_iNextScreenName = 1;
    RY_ASSERT(m_pGenerator, return);
    m_iNumber = m_pGenerator->iNextFncNo();
    char sz[256] = "";
    // Functions called as programs take their names from the model, falling back on pszGetSgtName
    // when the model gives none. The top function lands here too, because fIsExternal answers 1
    // for it.
    if (fIsExternal() || fIsApi()) {
        JnGenObj::pszGetImplName(sz, nullptr);
        if (!*sz) pszGetSgtName(sz, 36);
        m_strImplName = sz;
        m_strImplName.MakeUpper();
        // The program is called by its object's name, which the host cuts as the member's.
        m_strImplName = m_strImplName.Left(JnImplDir::kOS400NameLen);
        // The buffer still holds the implementation name. Emptying it keeps that name from being
        // taken as the file name if the next call writes nothing.
        sz[0] = '\0';
        JnGenObj::pszGetFileName(sz, nullptr);
        if (!*sz) pszGetSgtName(sz, 36);
        m_strFileName = sz;
    } else {
        // A function written into another's member has a generated name of kind 0 and no file of
        // its own.
        m_strImplName = pszMakeRPGName(sz, 0, m_iNumber, 0);
        m_strFileName.Empty();
    }
    // A called external function doesn't count, even as a commit parent, since its code isn't
    // written here.
    if (fIsCommitParent() && (m_fTopFunction || fIsInternal())) m_pGenerator->SetUsesCommitment(1);
}

// The slots and the two index maps hold plain pointers to the objects in m_tblFields and
// m_tblTmpFields. They are emptied before the tables are flushed, so no index outlives what it
// points to.
JnGenRPGFnc::~JnGenRPGFnc()
{
    FreeActionDiagram();
    m_lstNamedEntries.FlushData();
    m_lstGenVars.FlushData();
    m_fieldSlots.clear();
    m_tmpIndex.clear();
    m_kindIndex.clear();
    m_tblFields.Flush(1);
    m_tblTmpFields.Flush(1);
}

// There are three cases. A top function given a diagram borrows it and copies the generator's
// variables. A top function without one, or an internal function, builds and owns its diagram. Any
// other function gets no diagram. The last two cases read their variables from the function's own
// store.
int JnGenRPGFnc::fLoadActionDiagram(JnADMemStr* pDiagram)
{
    if (m_fTopFunction && pDiagram) {
        m_pDiagram = pDiagram;
        m_fOwnsDiagram = 0;
        m_variables.CopyContainer(m_pGenerator->pkGetValidVariables());
        return 1;
    }
    JnObj* pFunction = pobjGetRealObject();
    RY_ASSERT(pFunction, return 0);
    if (m_fTopFunction || fIsInternal()) {
        m_pDiagram = new JnADMemStr();
        m_fOwnsDiagram = 1;
        m_pDiagram->Init(pFunction, nullptr, nullptr, nullptr);
        m_pDiagram->BuildStructure(1);
    }
    // Kept in a member rather than a local, so the store view is still there after this method
    // while m_variables is in use.
    m_pStoreView = std::make_unique<RyVariableStoreView>(pFunction);
    RyVariableStore* pStore = m_pStoreView->pkGetStore();
    RY_ASSERT(pStore, return 0);
    pStore->LookUp(0);
    pStore->GetValidVariables(m_variables);
    return 1;
}

// Deletes only a diagram made here. A borrowed one stays with its owner, and the top function
// keeps its pointer to it. Clearing m_fOwnsDiagram makes a second call harmless, so calling this
// before the destructor is allowed.
int JnGenRPGFnc::FreeActionDiagram()
{
    if (m_fOwnsDiagram) delete m_pDiagram;
    if (m_fOwnsDiagram || !m_fTopFunction) m_pDiagram = nullptr;
    m_fOwnsDiagram = 0;
    return 1;
}

// Compares without regard to case. A missing value leaves the buffer empty, so it matches none of
// the type or commitment texts. fIsInternal needs its own test for that case.
int JnGenRPGFnc::fSysValueIs(JnVerb* pVerb, int iResId)
{
    char sz[256] = "";
    pszGetSysValue(pVerb, sz);
    return strcasecmp(sz, RyResText(iResId)) == 0;
}

int JnGenRPGFnc::fIsExternal() { return m_fTopFunction || fSysValueIs(pk_VERB_FncTypeSys, kTxtFunctionTypeExternal); }

// A called function with no type counts as internal, as well as one that says so. The top function
// never does.
int JnGenRPGFnc::fIsInternal()
{
    if (m_fTopFunction) return 0;
    char sz[256] = "";
    pszGetSysValue(pk_VERB_FncTypeSys, sz);
    return !*sz || strcasecmp(sz, RyResText(kTxtFunctionTypeInternal)) == 0;
}

// Unlike the two tests above, this one ignores m_fTopFunction, so a top function of this type is
// both external and API.
int JnGenRPGFnc::fIsApi() { return fSysValueIs(pk_VERB_FncTypeSys, kTxtApiFunctionType); }

int JnGenRPGFnc::fIsCommitParent() { return fSysValueIs(pk_VERB_FncCommitSys, kTxtCommitParent); }

int JnGenRPGFnc::fIsCommitChild() { return fSysValueIs(pk_VERB_FncCommitSys, kTxtCommitChild); }

// Returns 0, which fails the whole object, in one case only: a top function whose type is
// internal. A missing type or a language that isn't RPG gives a warning, and generation goes on.
int JnGenRPGFnc::fCheckObject()
{
    char szName[256] = "";
    pszGetRealName(szName);
    char szType[256] = "";
    pszGetSysValue(pk_VERB_FncTypeSys, szType);
    // fIsInternal can't be used here, because it answers 0 for every top function. The type text
    // has to be compared directly.
    if (m_fTopFunction && strcasecmp(szType, RyResText(kTxtFunctionTypeInternal)) == 0) {
        m_pGenerator->ReportError(kMsgRpgInternalTopFunction, szName);
        return 0;
    }
    // The missing type is settled by role: the top function goes on as external, a called one as
    // internal. The message tells the user which function was affected.
    if (!*szType) {
        if (m_fTopFunction)
            m_pGenerator->ReportWarning(kMsgRpgRootFunctionNoType, szName);
        else
            fJnErrorLog(pobjGetRealObject(), nullptr, kMsgRpgFunctionNoType, RyResText(kTxtCppWarningLetter), szName);
    }
    char szLanguage[256] = "";
    pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    if (!*szLanguage || fIsApi()) return 1;
    for (int iId : kRPGLanguages)
        if (strcasecmp(szLanguage, RyResText(iId)) == 0) return 1;
    // The language of the function being written, when it is one of the two dialects.
    const char* pszDefault = RyResText(kTxtRPG400);
    // There may be no function being written yet, and then the message names the RPG/400 default.
    if (JnGenRPGFnc* pCur = m_pGenerator->pkGetCurFnc()) {
        char szCur[256] = "";
        pCur->pszGetSysValue(pk_VERB_FncLanguageSys, szCur);
        if (strcasecmp(szCur, RyResText(kTxtRPGIV)) == 0) pszDefault = RyResText(kTxtRPGIV);
    }
    m_pGenerator->ReportWarning(kMsgRpgLanguageNotRpg, szName, pszDefault);
    return 1;
}

char* JnGenRPGFnc::pszGetImplName(char* pszBuffer)
{
    Copy(pszBuffer, m_strImplName);
    return pszBuffer;
}

char* JnGenRPGFnc::pszGetFileName(char* pszBuffer)
{
    Copy(pszBuffer, m_strFileName);
    return pszBuffer;
}

// The name depends on where the generator is. While subroutines are written it is kind 5 with the
// current subroutine's number, or 0 when there is none. Otherwise it is kind 1 of the function.
// m_fInSubroutines must therefore be right before the name is asked for.
char* JnGenRPGFnc::pszGetFNEZName(char* pszBuf)
{
    JnRPGNamedEntry* pEntry = m_pGenerator->pkGetCurSubr();
    if (m_fInSubroutines) return pszMakeRPGName(pszBuf, 5, m_iNumber, pEntry ? pEntry->iNumber : 0);
    return pszMakeRPGName(pszBuf, 1, m_iNumber, 0);
}

char* JnGenRPGFnc::pszGetPZName(char* pszBuf) { return pszMakeRPGName(pszBuf, 2, m_iNumber, 0); }

char* JnGenRPGFnc::pszGetPName(char* pszBuf) { return pszMakeRPGName(pszBuf, 3, m_iNumber, 0); }

char* JnGenRPGFnc::pszGetEFNZName(char* pszBuf) { return pszMakeRPGName(pszBuf, 32, m_iNumber, 0); }

// ---- Variable records. ----

JnRPGGenVar::JnRPGGenVar(JnGenRPGFnc* pFnc, RyVariable* pVar) : m_pFnc(pFnc), m_pVar(pVar)
{
    char sz[256];
    // All the names of a variable draw on one counter of the function. A variable with multiple
    // occurrences takes three numbers, any other two: if the first variable is multiple it uses 1,
    // 2 and 3, and the next one starts at 4.
    m_strName = pszMakeRPGName(sz, 6, pFnc->iGetNumber(), pFnc->iNextVarName());
    m_strName2 = pszMakeRPGName(sz, 6, pFnc->iGetNumber(), pFnc->iNextVarName());
    if (pVar && pVar->fIsMulti())
        m_strOccursName = pszMakeRPGName(sz, 11, pFnc->iGetNumber(), pFnc->iNextVarName());
    else
        m_strOccursName = RyResText(kTxtRpgNoName);
}

// Only 1 selects the second name. Every other value gives the first.
char* JnRPGGenVar::pszCopyName(char* pszBuf, int iWhich)
{
    Copy(pszBuf, iWhich == 1 ? m_strName2 : m_strName);
    return pszBuf;
}

char* JnRPGGenVar::pszCopyOccursName(char* pszBuf)
{
    Copy(pszBuf, m_strOccursName);
    return pszBuf;
}

// Adds up the fields and multiplies by the variable's occurrences. An array of 3 elements of 4
// bytes plus a single field of 8 makes 3 * 4 + 8 = 20 bytes, and with 10 occurrences 200. Fields
// not met before are made on the way. A missing variable or field gives 0.
int JnRPGGenVar::iGetByteLength()
{
    RY_ASSERT(m_pVar, return 0);
    const int fUnicode = m_pFnc->pkGetGenerator()->rDialect().fUnicode;
    int iBytes = 0;
    for (JnObj* pField : m_pVar->rFields()) {
        JnGenRPGFld* pFld = m_pFnc->pkGetGenFld(m_pVar, pField, nullptr);
        RY_ASSERT(pFld, return 0);
        const int iOccurs = pFld->iGetOccurs();
        // A field that isn't an array may report 0 occurrences. It still takes up its own length
        // once.
        int iField = (iOccurs > 0 ? iOccurs : 1) * pFld->iGetByteLength(1);
        // In a dialect with Unicode support the length of such a field is doubled to two bytes per
        // character.
        if (fUnicode && pFld->eGetFieldAS400Type(0) == AS_UNICODE) iField *= 2;
        iBytes += iField;
    }
    return iBytes * m_pVar->iGetMultiOccurrence();
}

int JnRPGGenVar::fHasDateTimeField()
{
    RY_ASSERT(m_pVar, return 0);
    for (JnObj* pField : m_pVar->rFields())
        if (JnGenRPGFld* pFld = m_pFnc->pkGetGenFld(m_pVar, pField, nullptr); pFld && pFld->fHasDateTimeField())
            return 1;
    return 0;
}

// ---- Field objects. ----

size_t JnGenRPGFnc::FieldKeyHash::operator()(const FieldKey& k) const
{
    // Mixed so that the low bits, which pick the slot, depend on every part.
    uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(k.lSur)) << 32) ^ static_cast<uint32_t>(k.lAlias);
    // The odd multipliers spread aligned pointers, whose low bits are nearly always the same, over
    // the whole word.
    h ^= reinterpret_cast<uintptr_t>(k.pType) * 0x9E3779B97F4A7C15ull;
    // Adding 1 turns the class -1 of a key without variable into 0, so such a key adds nothing
    // here.
    h ^= (reinterpret_cast<uintptr_t>(k.pVariable) + static_cast<uint64_t>(k.iClass + 1)) * 0xC2B2AE3D27D4EB4Full;
    h *= 0x9E3779B97F4A7C15ull;
    // The slot is taken from the low bits by a mask, so the high bits are folded down into them.
    return static_cast<size_t>(h ^ (h >> 29));
}

// Probes slot by slot from the key's hash until it meets a match or an empty slot. The loop has no
// other end, so it relies on IndexFld keeping at least half the slots empty.
JnGenRPGFld* JnGenRPGFnc::pkFindIndexedFld(const FieldKey& key, RyVariable* pVar, JnObj* pAlias)
{
    if (m_fieldSlots.empty()) return nullptr;
    const size_t uMask = m_fieldSlots.size() - 1;
    for (size_t i = FieldKeyHash()(key) & uMask;; i = (i + 1) & uMask) {
        const FieldSlot& slot = m_fieldSlots[i];
        if (!slot.pFld) return nullptr;
        // The key holds only the surrogate of the alias, so the alias object itself is compared as
        // well.
        if (slot.pAlias != pAlias || !(slot.key == key)) continue;
        RyVariable* pHas = slot.pVariable;
        if (!pVar && !pHas) return slot.pFld;
        // Variables are compared by their full key, not by pointer, so two variable objects with
        // matching keys share a field. The slot's key carries only the class and object of the
        // variable, too little to decide this. A field with a variable never matches a request
        // without one.
        if (pVar && pHas && pHas->rKey().fMatch(pVar->rKey())) return slot.pFld;
    }
}

// Puts the field in the first free slot from its hash. It doesn't look for an equal entry, so the
// caller must have searched first, as pkGetLocalGenFld does.
void JnGenRPGFnc::IndexFld(const FieldKey& key, JnGenRPGFld* pFld)
{
    // Keeps the table at most half full. The first field makes 64 slots, which hold 32 fields. For
    // the 33rd, 2 * 33 = 66 passes 64 and the table grows to 128.
    if (2 * (m_nIndexedFields + 1) > m_fieldSlots.size()) {
        // Twice the slots; the objects go back in the order they were made, so that equal keys
        // keep their order along the probe.
        std::vector<FieldSlot> old;
        // The sorted pointers below point into this vector, so it must live until the last slot
        // has been copied.
        old.swap(m_fieldSlots);
        std::vector<FieldSlot*> order;
        order.reserve(m_nIndexedFields);
        for (FieldSlot& slot : old)
            if (slot.pFld) order.push_back(&slot);
        std::sort(order.begin(), order.end(), [](const FieldSlot* a, const FieldSlot* b) { return a->uSeq < b->uSeq; });
        // The size starts at 64 and doubles, so it is always a power of two. The masks here and in
        // pkFindIndexedFld depend on that.
        m_fieldSlots.resize(std::max<size_t>(64, 2 * old.size()));
        const size_t uMask = m_fieldSlots.size() - 1;
        for (const FieldSlot* p : order) {
            size_t i = FieldKeyHash()(p->key) & uMask;
            while (m_fieldSlots[i].pFld) i = (i + 1) & uMask;
            m_fieldSlots[i] = *p;
        }
    }
    const size_t uMask = m_fieldSlots.size() - 1;
    size_t i = FieldKeyHash()(key) & uMask;
    while (m_fieldSlots[i].pFld) i = (i + 1) & uMask;
    FieldSlot& slot = m_fieldSlots[i];
    slot.key = key;
    slot.pAlias = pFld->pobjGetAlias();
    slot.pVariable = pFld->pkGetVariable();
    slot.pFld = pFld;
    // The count serves twice, as the measure of how full the table is and as the field's place in
    // the order of making. Rebuilding copies the slots with their numbers and leaves the count
    // alone.
    slot.uSeq = static_cast<uint32_t>(m_nIndexedFields++);
}

// Chooses the function that holds the field, then has it find or make the object. Values and
// fields without variable belong to the top function, so all functions share them. Fields of a
// View variable belong to the function that owns the view. All others belong to this function.
JnGenRPGFld* JnGenRPGFnc::pkGetGenFld(RyVariable* pVar, JnObj* pObj, JnObj* pAlias)
{
    RY_ASSERT(pObj, return nullptr);
    if (!pAlias) pAlias = pObj;
    JnGenRPGFld* pFld = nullptr;
    JnGenRPGFnc* pTop = m_pGenerator->pkGetTopFnc();
    // No top function may be known yet, and then this one stands in for it.
    if (!pTop) pTop = this;
    if (pObj->pkGetObjType() == pk_TYPE_Value || !pVar) {
        pFld = pTop->pkGetLocalGenFld(nullptr, pObj, pAlias);
    } else if (pVar->eClass() == VC_View && m_pGenView) {
        JnGenRPGFnc* pOwner = m_pGenView->pkGetFnc();
        RyVariable* pViewVar = m_pGenView->pkGetVariable();
        RY_ASSERT(pOwner && pViewVar, return nullptr);
        // The owner's own View variable replaces the caller's, so functions using the same view
        // object reach the same field objects.
        pFld = pOwner->pkGetLocalGenFld(pViewVar, pObj, pAlias);
    } else {
        pFld = pkGetLocalGenFld(pVar, pObj, pAlias);
    }
    RY_ASSERT(pFld);
    return pFld;
}

// Looks a field up without making it, and returns null when it isn't there. The choice of owner
// must stay the same as in pkGetGenFld, or existing fields are missed. The object serves as its
// own alias, so a field made under another alias isn't found.
JnGenRPGFld* JnGenRPGFnc::pkFindGenFld(RyVariable* pVar, JnObj* pObj)
{
    RY_ASSERT(pObj, return nullptr);
    JnGenRPGFnc* pOwner = m_pGenerator->pkGetTopFnc();
    if (!pOwner) pOwner = this;
    if (pVar && pObj->pkGetObjType() != pk_TYPE_Value) {
        pOwner = this;
        if (pVar->eClass() == VC_View && m_pGenView) {
            pOwner = m_pGenView->pkGetFnc();
            pVar = m_pGenView->pkGetVariable();
            RY_ASSERT(pOwner && pVar, return nullptr);
        }
    } else {
        pVar = nullptr;
    }
    // A variable whose key isn't set is treated in the key as no variable, with class -1 and a
    // null object. pkGetLocalGenFld builds its key in the same way, and the two must agree.
    RyVariableKey* pKey = pVar && pVar->rKey().fIsSet() ? &pVar->rKey() : nullptr;
    const FieldKey key{static_cast<int32_t>(pObj->surGetSurrogate()), static_cast<int32_t>(pObj->surGetSurrogate()),
                       pKey ? static_cast<int>(pKey->eClass()) : -1, pObj->pkGetObjType(),
                       pKey ? pKey->pobjVariable() : nullptr};
    return pOwner->pkFindIndexedFld(key, pVar, pObj);
}

// Keeps one object for each combination of object, alias and variable key within this function.
// The caller has already chosen the function, and coming here directly would bypass the sharing
// done in pkGetGenFld.
JnGenRPGFld* JnGenRPGFnc::pkGetLocalGenFld(RyVariable* pVar, JnObj* pObj, JnObj* pAlias)
{
    RY_ASSERT(pObj, return nullptr);
    if (!pAlias) pAlias = pObj;
    RyVariableKey* pKey = pVar && pVar->rKey().fIsSet() ? &pVar->rKey() : nullptr;
    const FieldKey key{static_cast<int32_t>(pObj->surGetSurrogate()), static_cast<int32_t>(pAlias->surGetSurrogate()),
                       pKey ? static_cast<int>(pKey->eClass()) : -1, pObj->pkGetObjType(),
                       pKey ? pKey->pobjVariable() : nullptr};
    if (JnGenRPGFld* pFound = pkFindIndexedFld(key, pVar, pAlias)) return pFound;
    // Listed before its parts are made, so that a structure that meets itself finds itself.
    auto* pFld = new JnGenRPGFld(this, pVar, pObj, pAlias, 0);
    // The table holds the object for the life of the function, while the index only points to it
    // for the search.
    m_tblFields.Add(pFld, static_cast<LONG>(pObj->surGetSurrogate()));
    IndexFld(key, pFld);
    pFld->Complete();
    return pFld;
}

// Finds or makes the work field for an expression's result. The type comes from the name of the
// token's type: for example "Numeric" gives a packed field with 9 decimals, "Binary" a binary one
// with none. A field is reused only for the same node, type and decimals.
JnRPGTmpFld* JnGenRPGFnc::pkGetTmpFld(JnADExprNode* pNode, int iLength)
{
    RY_ASSERT(pNode && pNode->pkGetToken(), return nullptr);
    JnObj* pType = pNode->pkGetToken()->rpobjType();
    const char* pszType = pType && pType->pszGetName() ? pType->pszGetName() : "";
    int eType = 0;
    int iDecimals = -1;
    if (std::strcmp(pszType, "Character") == 0) {
        eType = AS_CHARACTER;
    } else if (std::strcmp(pszType, "Numeric") == 0) {
        eType = AS_PACKED;
        iDecimals = 9;
        // The remainder of a division is a whole number.
        JnADExprNode* pFirst = pNode->rkGetChildren().PeekHead();
        // The modulo token is looked for in the node's first child, not in the node itself. Its
        // operand's field must already be obtainable, or no work field is made.
        if (pFirst && pFirst->pkGetToken() && pFirst->pkGetToken()->iGetKind() == AD_MODULO) {
            RY_ASSERT(m_pGenerator->pkGetExprGenFld(pFirst), return nullptr);
            iDecimals = 0;
        }
    } else if (std::strcmp(pszType, "Binary") == 0) {
        eType = AS_BINARY;
        iDecimals = 0;
    } else if (std::strcmp(pszType, "Boolean") == 0) {
        eType = kRPGBooleanType;
    }
    auto& candidates = m_tmpIndex[pNode];
    for (JnRPGTmpFld* p : candidates) {
        if (p->eGetFieldAS400Type(0) != eType || p->iGetDecimalsLength() != iDecimals) continue;
        // A character request with a length always gets a new field. Reusing one would leave an
        // earlier user with a field of another length.
        if (eType == AS_CHARACTER && iLength) continue;
        return p;
    }
    auto* pFld = new JnRPGTmpFld(this, pNode, iDecimals);
    // The table key is the low 31 bits of the node's address, which keeps it non-negative. Two
    // nodes may share it, but the search goes through m_tmpIndex, which uses the whole pointer.
    m_tblTmpFields.Add(pFld, static_cast<LONG>(reinterpret_cast<uintptr_t>(pNode) & 0x7FFFFFFF));
    candidates.push_back(pFld);
    // Length 0 means the caller asks for none, and the length set by the constructor stays.
    if (iLength) pFld->SetLength(iLength);
    return pFld;
}

// Despite the name it also makes the field on the first request. Each kind has one field per
// function, so every caller asking for that kind shares the same work field and its contents.
JnRPGTmpFld* JnGenRPGFnc::pkFindFldByKind(int iKind)
{
    if (auto it = m_kindIndex.find(iKind); it != m_kindIndex.end()) return it->second;
    auto* pFld = new JnRPGTmpFld(iKind, this);
    m_tblTmpFields.Add(pFld, 0);
    m_kindIndex.emplace(iKind, pFld);
    return pFld;
}

// Returns the variable's record, matched by key, and makes it on the first request. A later
// request counts a use. A View variable's record is kept by the function that owns the view.
JnRPGGenVar* JnGenRPGFnc::pkGetGenVar(RyVariable* pVar)
{
    RY_ASSERT(pVar, return nullptr);
    if (pVar->eClass() == VC_View && m_pGenView) {
        JnGenRPGFnc* pOwner = m_pGenView->pkGetFnc();
        // When this function owns the view, the search goes on below. Without the test against
        // this, the call would repeat itself without end.
        if (pOwner && pOwner != this) return pOwner->pkGetGenVar(m_pGenView->pkGetVariable());
    }
    for (JnRPGGenVar* p : m_lstGenVars)
        if (p->pkGetVariable()->rKey().fMatch(pVar->rKey())) {
            p->CountUse();
            return p;
        }
    auto* pGenVar = new JnRPGGenVar(this, pVar);
    m_lstGenVars.AddToTail(pGenVar);
    return pGenVar;
}

// The name must match exactly, including case. If two subroutines have the same name, the one
// first in the diagram is returned.
JnRPGNamedEntry* JnGenRPGFnc::pkFindNamedEntry(const char* pszName)
{
    RY_ASSERT(pszName, return nullptr);
    for (JnRPGNamedEntry* p : m_lstNamedEntries)
        if (std::strcmp(p->strName.c_str(), pszName) == 0) return p;
    return nullptr;
}

// Searches only the Environment variables and stops at the first field of that name. A missing
// field gives a warning and null, so callers must be ready for null.
JnGenRPGFld* JnGenRPGFnc::pkFindEnvironmentFld(const char* pszName)
{
    RY_ASSERT(pszName, return nullptr);
    for (RyVariable* pVar : m_variables) {
        if (pVar->eClass() != VC_Environment) continue;
        for (JnObj* pField : pVar->rFields())
            if (pField->pszGetName() && std::strcmp(pField->pszGetName(), pszName) == 0)
                return pkGetGenFld(pVar, pField, nullptr);
    }
    m_pGenerator->ReportWarning(kMsgRpgEnvironmentFieldNotFound, pszName);
    return nullptr;
}

// Takes the store's System variable when it has one. Otherwise it builds the key from the variable
// object and this function and looks that up. The function must have a store.
RyVariable* JnGenRPGFnc::pkGetSystemVariable()
{
    JnObj* pFunction = pobjGetRealObject();
    RyVariableStore* pStore = pFunction ? pkRyGetVariableStore(pFunction) : nullptr;
    RY_ASSERT(pStore, return nullptr);
    if (RyVariable* pVar = pStore->pkGetSystemVariable()) return pVar;
    JnObj* pObject = pobjRyHasOrCreateVariable(RyResText(kTxtVarSystem));
    RY_ASSERT(pObject, return nullptr);
    RyVariableKey key;
    key.Init(pObject, VC_System, pFunction, pFunction, nullptr, nullptr);
    RyVariable* pVar = pStore->pkFindVariable(key);
    RY_ASSERT(pVar, return nullptr);
    return pVar;
}

// A function without a view has no key list, and null says so.
JnRPGKeyList* JnGenRPGFnc::pkGetKeyList(RyVariable* pVar)
{
    if (!m_pGenView) return nullptr;
    return m_pGenView->pkGetKeyList(this, pVar);
}

// Has each view field that needs an implementation write its store step, in the order of the
// view's fields. Fields without one are skipped. It must not be called before a view has been
// taken. GenLoadWorkFields walks the same fields for the load step.
void JnGenRPGFnc::GenStoreWorkFields()
{
    RY_ASSERT(m_pGenView, return);
    RyVariable* pVar = m_pGenView->pkGetVariable();
    RY_ASSERT(pVar, return);
    for (JnObj* pField : pVar->rFields()) {
        JnGenRPGFld* pFld = pkGetGenFld(pVar, pField, nullptr);
        RY_ASSERT(pFld, return);
        if (JnRPGFldImpl* pImpl = pFld->pkGetImpl()) pImpl->GenStoreWork();
    }
}

void JnGenRPGFnc::GenLoadWorkFields()
{
    RY_ASSERT(m_pGenView, return);
    RyVariable* pVar = m_pGenView->pkGetVariable();
    RY_ASSERT(pVar, return);
    for (JnObj* pField : pVar->rFields()) {
        JnGenRPGFld* pFld = pkGetGenFld(pVar, pField, nullptr);
        RY_ASSERT(pFld, return);
        if (JnRPGFldImpl* pImpl = pFld->pkGetImpl()) pImpl->GenLoadWork();
    }
}

// ---- Sizes. ----

int JnGenRPGFnc::iParameterLimit() const { return m_pGenerator->rDialect().iParameterLimit; }

int JnGenRPGFnc::iVariableLimit() const { return m_pGenerator->rDialect().iVariableLimit; }

int JnGenRPGFnc::iDigitLimit() const { return m_pGenerator->rDialect().iDigitLimit; }

// Checks the numeric leaf fields; a structure or array is checked through its parts. Errors are
// logged and put in the generator's status, but nothing is returned, so the caller goes on to
// report the other fields too.
void JnGenRPGFnc::CheckDigits(RyVariable* pVar, JnGenRPGFld* pFld)
{
    if (JnContainer<JnGenRPGFld>* pParts = pFld->plstIncluded(); pParts && pParts->iGetLength() > 0) {
        for (JnGenRPGFld* pPart : *pParts) CheckDigits(pVar, pPart);
        return;
    }
    const int cType = pFld->eGetFieldAS400Type(1);
    if (cType != AS_PACKED && cType != AS_ZONED && cType != AS_BINARY) return;
    char szName[256] = "";
    pFld->pszGetRealName(szName);
    const int iLength = pFld->iGetLength();
    const int iDecimals = pFld->iGetDecimalsLength();
    // A field of length 5 with 7 decimals is reported here. The return keeps an invalid length out
    // of the digit count below.
    if (iLength <= 0 || iDecimals > iLength) {
        m_pGenerator->SetStatus(kMsgRpgNumericLengthInvalid);
        fJnErrorLog(pobjGetRealObject(), nullptr, kMsgRpgNumericLengthInvalid, RyResText(kTxtCppErrorLetter), szName,
                    pVar->pszName(), iLength, iDecimals);
        return;
    }
    // RPG declares a packed field as a subfield of whole bytes, which the host reads as 2n-1
    // digits: an even length gains one.
    const int iHostDigits =
        cType == AS_PACKED && !m_pGenerator->rDialect().fPackedByDigits ? 2 * pFld->iGetByteLength(1) - 1 : iLength;
    // With a limit of 30, a packed field of length 30 takes 16 bytes and counts as 2 * 16 - 1 = 31
    // digits, so it is reported. Length 29 takes 15 bytes, counts as 29 and passes.
    if (iHostDigits > iDigitLimit()) {
        m_pGenerator->SetStatus(kMsgRpgTooManyDigits);
        fJnErrorLog(pobjGetRealObject(), nullptr, kMsgRpgTooManyDigits, RyResText(kTxtCppErrorLetter), szName,
                    pVar->pszName(), iHostDigits, m_pGenerator->rDialect().pszLanguage, iDigitLimit());
    }
}

// Checks every variable of the function and reports all problems instead of stopping at the first.
// As pkGetGenFld makes missing fields, this is also where most field objects first come into
// being, in the order of the variables.
void JnGenRPGFnc::CheckVariableSizes()
{
    for (RyVariable* pVar : m_variables) {
        long lSize = 0;
        for (JnObj* pField : pVar->rFields()) {
            JnGenRPGFld* pFld = pkGetGenFld(pVar, pField, nullptr);
            RY_ASSERT(pFld, return);
            CheckDigits(pVar, pFld);
            if (pFld->fIsMultiDim()) {
                char szName[256] = "";
                m_pGenerator->SetStatus(kMsgRpgMultiDimensionalArray);
                fJnErrorLog(pobjGetRealObject(), nullptr, kMsgRpgMultiDimensionalArray, RyResText(kTxtCppErrorLetter),
                            pFld->pszGetRealName(szName));
            }
            const int iOccurs = pFld->iGetOccurs();
            lSize += static_cast<long>(iOccurs > 0 ? iOccurs : 1) * pFld->iGetByteLength(1);
        }
        // A parameter passes the host's call only below its own limit.
        const RyVarClass eClass = pVar->eClass();
        // Input, Output and Returns variables are passed on the call, so the parameter limit
        // applies to them, and the variable limit to all others.
        const int fParameter = eClass == VC_Input || eClass == VC_Output || eClass == VC_Returns;
        const long lLimit = fParameter ? iParameterLimit() : iVariableLimit();
        // A size equal to the limit passes. The size is that of one occurrence of the variable.
        if (lSize > lLimit) {
            m_pGenerator->SetStatus(kMsgRpgVariableTooLarge);
            fJnErrorLog(pobjGetRealObject(), nullptr, kMsgRpgVariableTooLarge, RyResText(kTxtCppErrorLetter),
                        pVar->pszName(), lSize, static_cast<long>(iParameterLimit()),
                        static_cast<long>(iVariableLimit()));
        }
    }
}
