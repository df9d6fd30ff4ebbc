// The package name of a model function.
#include "program/gen/base/ryfncpackage.h"

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"

#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"

#include <algorithm>
#include <string>
#include <vector>

RyString sFunctionClassBaseName(JnGenObj& gen)
{
    // The buffer starts empty and serves both attempts: if it is still empty after the file name
    // call, the surrogate name is fetched into it.
    char sz[JnGnr::kNameBufLen] = "";
    gen.pszGetFileName(sz, nullptr);
    RyString str = *sz ? RyString(sz) : RyString(gen.pszGetSgtName(sz, 36));
    pszFormatCPPImplName(str);
    return str;
}

RyString sFunctionClassBaseName(JnObj* pFunction)
{
    if (!pFunction) return RyString();
    JnGenObj gen(pFunction, nullptr, 0);
    return sFunctionClassBaseName(gen);
}

namespace {
std::string TargetName(JnTriple* pTriple)
{
    // A missing triple, target or name all give an empty string, so callers can compare the result
    // without null tests.
    JnObj* pTarget = pTriple ? pTriple->pobjGetTarget() : nullptr;
    return pTarget && pTarget->pszGetName() ? pTarget->pszGetName() : "";
}

std::string WithoutBlanks(std::string str)
{
    str.erase(std::remove(str.begin(), str.end(), ' '), str.end());
    return str;
}

std::string LocalModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}
} // namespace

JnObj* RyFncPackage::pobjGetOwningPackage(JnObj* pObj)
{
    // The test on the target keeps only triples that point at pObj, not those that start from it.
    // The first visible one whose source is a package decides, so an object listed by two packages
    // belongs to the one met first in the chain.
    if (!pObj) return nullptr;
    for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        JnObj* pSource = pTriple ? pTriple->pobjGetSource() : nullptr;
        if (pSource && pTriple->pobjGetTarget() == pObj && pTriple->fIsVisible(0, nullptr) &&
            pSource->pkGetObjType() == pk_TYPE_Package)
            return pSource;
    }
    return nullptr;
}

JnTriple* RyFncPackage::pkGetTripleOfVerb(JnVerb* pVerb)
{
    // A function that is not stored gives null before any query runs, so it counts as having no
    // panel, page or type.
    if (!m_pFunction || !pVerb || !m_pFunction->fIsStored()) return nullptr;
    // The effective triples, inherited ones among them, first by rank; the stored triple
    // behind the first.
    JnGenObj gen(m_pFunction, nullptr, 0);
    JnQryObj* pQry = gen.pkGetQueryObject();
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> triples;
    // The loop below returns the first match, so the order by rank decides which triple counts. A
    // single result needs no sort.
    if (pQry->iQueryTriples(triples, pVerb, 0, 0) > 1) SortContainer(triples, iJnSortRelTrpsByRank);
    for (JnQryTrp* p : triples) {
        JnObj* pBase = p->pobjGetBaseReal();
        // The cast is valid only after fIsTriple; an entry whose base object is null or not a
        // triple is passed over.
        if (p->pkGetVerb() == pVerb && pBase && pBase->fIsTriple()) return static_cast<JnTriple*>(pBase);
    }
    return nullptr;
}

int RyFncPackage::fHasViewVariables()
{
    if (!m_pFunction) return 0;
    RyVariableStoreView view(m_pFunction);
    RyVariableStore* pStore = view.pkGetStore();
    if (!pStore) return 0;
    pStore->LookUp(0);
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* pVar : valid)
        if (pVar->eClass() == VC_View && pVar->rViews().iGetLength() > 0) return 1;
    return 0;
}

RyString& RyFncPackage::GetPackageName(RyString& rName)
{
    // Both flags matter only where MakePackageName picks a Java build option, yet they are worked
    // out on each call, the second by a fresh look-up of the variable store. A caller that already
    // knows them can call MakePackageName itself.
    const int fPanel = pkGetTripleOfVerb(pk_VERB_FncPanelPnl) || pkGetTripleOfVerb(pk_VERB_FncPagePge);
    return MakePackageName(rName, fPanel, fHasViewVariables());
}

// Each outer package goes in at the front: a function in Entry, which lies in Sales, gives Sales,
// Entry. The chain should arrive empty, since a package already in it ends the walk.
void RyFncPackage::CollectPackageChain(JnObj* pPackage, std::vector<JnObj*>& chain)
{
    // A cycle of packages ends at the first one met twice.
    for (JnObj* p = pPackage; p && std::find(chain.begin(), chain.end(), p) == chain.end(); p = pobjGetOwningPackage(p))
        chain.insert(chain.begin(), p);
}

RyString& RyFncPackage::JoinPackageNames(RyString& rName, const std::vector<JnObj*>& chain)
{
    std::string str;
    for (JnObj* p : chain) {
        JnGenObj gen(p, nullptr, 0);
        // An implementation name attached to the package takes the place of its own name, for that
        // one link of the chain.
        JnQryObj* pImpl = gen.pkGetPropertyTarget(pk_VERB_PkgImplNme);
        char szName[JnObj::kNameBufLen] = "";
        const char* pszName = pImpl ? pImpl->pszGetName(szName) : p->pszGetName();
        if (!str.empty()) str += ".";
        str += pszName ? pszName : "";
    }
    // Blanks go after joining, so packages "Sales Order" and "Entry" give "SalesOrder.Entry".
    rName = WithoutBlanks(str);
    return rName;
}

JnObj* RyFncPackage::pobjGetHoldingPackage()
{
    // Three searches run in turn, and a later one starts only while pPackage is still null: the
    // function itself, its scopes from the innermost outward, then the subject areas that list it.
    if (!m_pFunction) return nullptr;
    JnObj* pPackage = pobjGetOwningPackage(m_pFunction);
    for (JnObj* pScope = m_pFunction->pobjGetScope(); !pPackage && pScope; pScope = pScope->pobjGetScope())
        pPackage = pobjGetOwningPackage(pScope);
    for (JnTripleChain* p = m_pFunction->pkGetTripleChain(); p && !pPackage; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        JnObj* pSource = pTriple ? pTriple->pobjGetSource() : nullptr;
        // This is the test of pobjGetOwningPackage with subject areas as the source. An area that
        // no package holds leaves pPackage null, and the loop goes on to the next area.
        if (pSource && pTriple->pobjGetTarget() == m_pFunction && pTriple->fIsVisible(0, nullptr) &&
            pSource->pkGetObjType() == pk_TYPE_SubjectArea)
            pPackage = pobjGetOwningPackage(pSource);
    }
    return pPackage;
}

RyString& RyFncPackage::MakePackageName(RyString& rName, int fPanel, int fServer)
{
    // The name is emptied first because the two returns that follow hand it back as the result "no
    // package".
    rName.Empty();
    if (!m_pFunction) return rName;
    JnTriple* pType = pkGetTripleOfVerb(pk_VERB_FncTypeSys);
    // This comes before the package search, so a function of type Meta has an empty name even
    // inside a package.
    if (pType && RyStrCmpI(TargetName(pType).c_str(), "Meta") == 0) return rName;
    JnObj* pPackage = pobjGetHoldingPackage();
    if (pPackage) {
        std::vector<JnObj*> chain;
        CollectPackageChain(pPackage, chain);
        return JoinPackageNames(rName, chain);
    }
    char szLanguage[256] = "";
    JnGenObj gen(m_pFunction, nullptr, 0);
    gen.pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    const std::string strModel = LocalModelName();
    const std::string strCSharpBuild = sGenBuildSection(kGenGroupCSharp);
    // RPG functions read the C# section of the build file. This branch returns the option as it is
    // read, without the blank removal and the fallback to the model name at the end of the method.
    if (fIsGenRPGLanguage(szLanguage)) {
        if (pType && RyStrCmpI(TargetName(pType).c_str(), "API") == 0)
            rName = "AS400API";
        else
            rName = pszGetBuildOption(strCSharpBuild.c_str(), "DefaultPackage", strModel.c_str());
        return rName;
    }
    std::string str;
    // For Java the panel flag outranks the server flag: a function with both a panel and view
    // variables takes DefaultPanelPackage, and one with neither takes Package.
    if (fIsGenPlaceLanguage(szLanguage, kGenGroupCSharp))
        str = pszGetBuildOption(strCSharpBuild.c_str(), "DefaultPackage", strModel.c_str()).str();
    else
        str = pszGetBuildOption(sGenBuildSection(kGenGroupJava).c_str(),
                                fPanel    ? "DefaultPanelPackage"
                                : fServer ? "DefaultServerPackage"
                                          : "Package",
                                strModel.c_str())
                  .str();
    // The model name is the default handed to the look-up and also replaces an empty result. A
    // model "Order Entry" gives "OrderEntry".
    if (str.empty()) str = strModel;
    rName = WithoutBlanks(str);
    return rName;
}

std::string sPackageFolders(const std::string& strPackage)
{
    std::string strOut;
    size_t iFrom = 0;
    // The bound includes the size so that the text after the last dot is taken too; iFrom then
    // becomes size + 1 and ends the loop. "a..b" gives "a/b", and an empty package gives an empty
    // string.
    while (iFrom <= strPackage.size()) {
        size_t iDot = strPackage.find('.', iFrom);
        if (iDot == std::string::npos) iDot = strPackage.size();
        const std::string strPart = strPackage.substr(iFrom, iDot - iFrom);
        if (!strPart.empty()) {
            if (!strOut.empty()) strOut += '/';
            // On disk in UTF-8, so that the compilers open it; the package inside the files
            // stays Windows-1252.
            strOut += RyCp1252ToUtf8(JnCleanFileName(strPart.c_str()));
        }
        iFrom = iDot + 1;
    }
    return strOut;
}

RyString sMakeIdentifier(const char* pszText)
{
    std::string str = pszText ? pszText : "";
    // The ranges are spelled out so that the locale has no say in what counts as a letter. The
    // length stays the same: "Order-No 1" becomes "Order_No_1", and null gives an empty string.
    for (char& c : str)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) c = '_';
    return RyString(str);
}
