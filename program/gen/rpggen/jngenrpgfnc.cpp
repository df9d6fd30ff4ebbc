// The RPG function generation object: its number, names, kind, diagram and check.
#include "program/gen/rpggen/jngenrpgfnc.h"

#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/jnrpggenbase.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ryresids.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgfnc";

// The RPG languages a function may name.
constexpr int kRPGLanguages[] = {kTxtRPG400, kTxtRPGIV, kTxtSQLRPG400, kTxtSQLRPGIV};

void Copy(char* pszBuf, const RyString& str) { std::snprintf(pszBuf, 256, "%s", str.c_str()); }
} // namespace

JnGenRPGFnc::JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnADMemStr* pDiagram, JnObj* pFunction)
    : JnGenObj(pFunction, nullptr, 0), m_pGenerator(pGenerator), m_fTopFunction(1)
{
    Construct(pDiagram);
}

JnGenRPGFnc::JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnObj* pFunction)
    : JnGenObj(pFunction, nullptr, 0), m_pGenerator(pGenerator), m_fTopFunction(0)
{
    Construct(nullptr);
}

void JnGenRPGFnc::Construct(JnADMemStr* pDiagram)
{
    Init();
    if (!fLoadActionDiagram(pDiagram) || !fCheckObject()) {
        m_fFailed = 1;
        return;
    }
    if (m_fTopFunction || fIsInternal()) {
        // The panel or report the function shows; its device file comes with the screen code.
        if (HasProperty(pk_VERB_FncPanelPnl) || HasProperty(pk_VERB_FncReportRpt)) m_fHasPanel = 1;
        m_fEntriesCollected = 1;
    }
}

void JnGenRPGFnc::Init()
{
    m_fFailed = 0;
    m_pDevFile = nullptr;
    m_fHasPanel = 0;
    m_fInSubroutines = 0;
    m_fGenerated = 0;
    m_fEntriesCollected = 0;
    m_fHasEventHandler = 0;
    m_iNextEntry = m_iNextField = m_iNextVarName = m_iNextScreenName = 1;
    RY_ASSERT(m_pGenerator, return);
    m_iNumber = m_pGenerator->iNextFncNo();
    char sz[256] = "";
    if (fIsExternal() || fIsApi()) {
        JnGenObj::pszGetImplName(sz, nullptr);
        if (!*sz) pszGetSgtName(sz, 36);
        m_strImplName = sz;
        m_strImplName.MakeUpper();
        sz[0] = '\0';
        JnGenObj::pszGetFileName(sz, nullptr);
        if (!*sz) pszGetSgtName(sz, 36);
        m_strFileName = sz;
    } else {
        m_strImplName = pszMakeRPGName(sz, 0, m_iNumber, 0);
        m_strFileName.Empty();
    }
    if (fIsCommitParent() && (m_fTopFunction || fIsInternal())) m_pGenerator->SetUsesCommitment(1);
}

JnGenRPGFnc::~JnGenRPGFnc() { FreeActionDiagram(); }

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
    m_pStoreView = std::make_unique<RyVariableStoreView>(pFunction);
    RyVariableStore* pStore = m_pStoreView->pkGetStore();
    RY_ASSERT(pStore, return 0);
    pStore->LookUp(0);
    pStore->GetValidVariables(m_variables);
    return 1;
}

int JnGenRPGFnc::FreeActionDiagram()
{
    if (m_fOwnsDiagram) delete m_pDiagram;
    if (m_fOwnsDiagram || !m_fTopFunction) m_pDiagram = nullptr;
    m_fOwnsDiagram = 0;
    return 1;
}

int JnGenRPGFnc::fSysValueIs(JnVerb* pVerb, int iResId)
{
    char sz[256] = "";
    pszGetSysValue(pVerb, sz);
    return strcasecmp(sz, RyResText(iResId)) == 0;
}

int JnGenRPGFnc::fIsExternal() { return m_fTopFunction || fSysValueIs(pk_VERB_FncTypeSys, kTxtFunctionTypeExternal); }

int JnGenRPGFnc::fIsInternal()
{
    if (m_fTopFunction) return 0;
    char sz[256] = "";
    pszGetSysValue(pk_VERB_FncTypeSys, sz);
    return !*sz || strcasecmp(sz, RyResText(kTxtFunctionTypeInternal)) == 0;
}

int JnGenRPGFnc::fIsApi() { return fSysValueIs(pk_VERB_FncTypeSys, kTxtApiFunctionType); }

int JnGenRPGFnc::fIsCommitParent() { return fSysValueIs(pk_VERB_FncCommitSys, kTxtCommitParent); }

int JnGenRPGFnc::fIsCommitChild() { return fSysValueIs(pk_VERB_FncCommitSys, kTxtCommitChild); }

int JnGenRPGFnc::fCheckObject()
{
    char szName[256] = "";
    pszGetRealName(szName);
    char szType[256] = "";
    pszGetSysValue(pk_VERB_FncTypeSys, szType);
    if (m_fTopFunction && strcasecmp(szType, RyResText(kTxtFunctionTypeInternal)) == 0) {
        m_pGenerator->ReportError(kMsgRpgInternalTopFunction, szName);
        return 0;
    }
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

char* JnGenRPGFnc::pszGetFNEZName(char* pszBuf)
{
    JnRPGNamedEntry* pEntry = m_pGenerator->pkGetCurSubr();
    if (m_fInSubroutines) return pszMakeRPGName(pszBuf, 5, m_iNumber, pEntry ? pEntry->iNumber : 0);
    return pszMakeRPGName(pszBuf, 1, m_iNumber, 0);
}

char* JnGenRPGFnc::pszGetPZName(char* pszBuf) { return pszMakeRPGName(pszBuf, 2, m_iNumber, 0); }

char* JnGenRPGFnc::pszGetPName(char* pszBuf) { return pszMakeRPGName(pszBuf, 3, m_iNumber, 0); }

char* JnGenRPGFnc::pszGetEFNZName(char* pszBuf) { return pszMakeRPGName(pszBuf, 32, m_iNumber, 0); }
