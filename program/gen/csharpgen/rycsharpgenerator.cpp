// The C# generator object: construction, messages, generation objects, member names, the
// name and value members, and the usage triples of meta calls.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/genimplobj.h"
#include "program/gen/base/dbfile/jnsqlvw.h"

#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenvw.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpgen.h"
#include "resources/ids/genobj.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Sets up the generator for one model function and gives variables, values and pictures names that
// stay stable. Construction reads the build options, makes the function's generation object, then
// looks for its layout. Lookups work through caches filled on first use: generation objects by
// surrogate, member names by variable and prefix, namesakes by function. Member identifiers also
// go into a map shared by the whole process, chosen by the dialect, so the naming code asks that
// map before it builds a name. Messages and meta call triples are handled beside this, without
// touching the naming state.
constexpr const char* kSource = "SRC\\GEN\\CSharpGen\\CSharpGEN";

// The WPF system brushes by Windows system colour index.
constexpr const char* kSysBrushes[] = {
    "ScrollBarBrush",
    "DesktopBrush",
    "ActiveCaptionBrush",
    "InactiveCaptionBrush",
    "MenuBarBrush",
    "WindowBrush",
    "WindowFrameBrush",
    "MenuTextBrush",
    "WindowTextBrush",
    "ActiveCaptionTextBrush",
    "ActiveBorderBrush",
    "InactiveBorderBrush",
    "AppWorkspaceBrush",
    "HighlightBrush",
    "HighlightTextBrush",
    "ControlBrush",
    "ControlDarkBrush",
    "GrayTextBrush",
    "ControlTextBrush",
    "InactiveCaptionTextBrush",
    "ControlLightLightBrush",
    "ControlDarkDarkBrush",
    "ControlLightBrush",
    "InfoTextBrush",
    "InfoBrush",
};

// Null counts as the empty name. The namesake index is filled and searched through this one
// function, which is what makes the search ignore case.
std::string Folded(const char* psz) { return RyStrUpper(psz ? psz : ""); }
} // namespace

std::unordered_map<std::string, std::string>& CSharpNameMap()
{
    // Made on the first call and kept until the program ends, so its entries outlive each
    // generator that adds to them.
    static std::unordered_map<std::string, std::string> map;
    return map;
}

void ClearCSharpNameMap() { CSharpNameMap().clear(); }

std::unordered_map<std::string, std::string>& JavaNameMap()
{
    static std::unordered_map<std::string, std::string> map;
    return map;
}

void ClearJavaNameMap() { JavaNameMap().clear(); }

// ---- Construction. ----

RyCSharpGenerator::RyCSharpGenerator(JnObj* pFunction, char fInterfaceMode)
    : JnADGenerator(pFunction, fInterfaceMode ? 1 : 0), m_pkDialect(&kCSharpDialect)
{
    SetRightMargin(10000);
    SetCLiterals(1);
    m_strImxName = "imx_0";
    // Text that is no number gives 0 through atoi, so the option is then off.
    m_iUseSQLNameWithoutConv = std::atoi(pszGetBuildOption("Options", "UseSQLNameWithoutConv", "0").c_str());
    m_iGenParmInterfaces = std::atoi(pszGetBuildOption("CSharp build", "GenParmInterfaces", "0").c_str());
    m_fFieldImplNames = std::atoi(pszGetBuildOption("Options", "CSharpFieldImplementationNames", "1").c_str()) > 0;
    // Must run before InitLayout, whose message about a panel beside a report prints the function
    // name set here.
    InitFunction();
    if (!fInterfaceMode) InitViewIO();
    InitLayout(1);
    m_iFieldValueCounter = 0;
    m_sysBrushes.assign(std::begin(kSysBrushes), std::end(kSysBrushes));
}

// Leaves out the function, view and layout steps on purpose: while this constructor runs, a
// virtual call to MakeGenFnc would reach the version of this class and not that of the derived
// one. The brush table stays empty here too, so pszGetSysBrush returns null until something fills
// it, and the options not read keep their member defaults.
RyCSharpGenerator::RyCSharpGenerator(JnObj* pFunction, char fInterfaceMode, const RyCSharpDialect& kDialect)
    : JnADGenerator(pFunction, fInterfaceMode ? 1 : 0), m_pkDialect(&kDialect)
{
    SetRightMargin(10000);
    SetCLiterals(1);
    m_strImxName = "imx_0";
    m_iUseSQLNameWithoutConv = std::atoi(pszGetBuildOption("Options", "UseSQLNameWithoutConv", "0").c_str());
}

RyCSharpGenerator::~RyCSharpGenerator() = default;

std::unordered_map<std::string, std::string>& RyCSharpGenerator::rkNameMap() { return Dialect().pfnNameMap(); }

const char* RyCSharpGenerator::pszNameConstDecl() const { return Dialect().pszNameConstDecl; }

std::string RyCSharpGenerator::EscapeLiteral(const char* psz) const
{
    return CSharpEscapeLiteral(psz, Dialect().fOctalEscapes);
}

void RyCSharpGenerator::InitFunction()
{
    // The function's own object comes first: the objects made after it compare with it.
    JnObj* pReal = pobjGetRealObject();
    // Without a real object the names stay empty and m_pGenFnc stays null.
    if (!pReal) return;
    auto p = MakeGenFnc(pReal);
    m_pGenFnc = p.get();
    // The cache takes ownership while m_pGenFnc keeps the plain pointer, so a later pkGetGenFnc
    // for this function returns the same object instead of making a second one.
    m_genFncs[pReal->surGetSurrogate()] = std::move(p);
    m_strImplName = m_pGenFnc->pszImplName();
    m_strFileName = m_pGenFnc->pszFileName();
    m_strFunctionName = m_pGenFnc->pszQuotedName();
    m_fInternal = !m_pGenFnc->fIsExternal();
}

void RyCSharpGenerator::InitLayout(int fWithPage)
{
    // The layout: a panel before a report before a page.
    JnGenObj& gen = GenObj();
    // Each verb is tested before use, and a verb that is not set counts as a layout that does not
    // exist.
    JnQryObj* pPanel = pk_VERB_FncPanelPnl ? gen.pkGetPropertyTarget(pk_VERB_FncPanelPnl) : nullptr;
    JnQryObj* pReport = pk_VERB_FncReportRpt ? gen.pkGetPropertyTarget(pk_VERB_FncReportRpt) : nullptr;
    JnQryObj* pPage = fWithPage && pk_VERB_FncPagePge ? gen.pkGetPropertyTarget(pk_VERB_FncPagePge) : nullptr;
    JnQryObj* pTarget = pPanel ? pPanel : pReport ? pReport : pPage;
    if (pPanel && pReport) GnrMessagef(this, kMsgCppPanelAndReport, m_strFunctionName.c_str());
    if (!pTarget) return;
    m_pLayout = pTarget->pobjMakeReal(nullptr);
    if (!m_pLayout) {
        char szName[JnGnr::kNameBufLen] = "";
        GnrMessagef(this, kMsgCannotInstantiate, pTarget->pszGetCompName(szName, 1, 1, 0));
        CountError();
    }
    // pTarget is not null here, so a kind that was not found cannot compare equal. The flags are
    // set even when the layout object could not be made, which is why fHasPanel and fHasPage test
    // m_pLayout as well.
    m_fPanel = pTarget == pPanel;
    m_fReport = pTarget == pReport;
    m_fPage = pTarget == pPage;
}

std::unique_ptr<RyGenCSharpFld> RyCSharpGenerator::MakeGenFld(JnObj* pField)
{
    return std::make_unique<RyGenCSharpFld>(pField, this);
}

std::unique_ptr<RyGenCSharpFnc> RyCSharpGenerator::MakeGenFnc(JnObj* pFunction)
{
    return std::make_unique<RyGenCSharpFnc>(pFunction, this);
}

const char* RyCSharpGenerator::pszGetSysBrush(int iIndex) const
{
    return iIndex >= 0 && iIndex < static_cast<int>(m_sysBrushes.size())
               ? m_sysBrushes[static_cast<size_t>(iIndex)].c_str()
               : nullptr;
}

// ---- Slots of the base. ----

char* RyCSharpGenerator::pszGetFileName()
{
    // The file being written; before any, the function's file base name.
    std::snprintf(m_szFileNameBuf, sizeof m_szFileNameBuf, "%s",
                  m_strOutputBase.IsEmpty() ? m_strFileName.c_str() : m_strOutputBase.c_str());
    // The buffer belongs to the generator and the next call overwrites it. A name longer than the
    // buffer is cut.
    return m_szFileNameBuf;
}

char* RyCSharpGenerator::pszGetImplName(char* pszBuffer)
{
    // The caller's buffer must hold at least JnGnr::kNameBufLen bytes, as that is the limit used
    // for the write.
    RY_ASSERT(pszBuffer, return nullptr);
    std::snprintf(pszBuffer, JnGnr::kNameBufLen, "%s", m_strImplName.c_str());
    return pszBuffer;
}

void RyCSharpGenerator::WriteCommentPrefix() { WriteAt(0, "// "); }

void RyCSharpGenerator::WriteRuleLine()
{
    WriteAt(0, "// ");
    // Comment mode covers the 75 asterisks alone and has to be switched off again before anything
    // else is written.
    SetCommentMode(1);
    Write(std::string(75, '*').c_str());
    SetCommentMode(0);
    Write("\n");
}

void RyCSharpGenerator::UpdateMetaCallTriples()
{
    JnObj* pFunction = pobjGetRealObject();
    // Nothing is recorded when usage triples are switched off, when there is no real function
    // object or when the verb is not set.
    if (!fGenUsageTriples() || !pFunction || !pk_VERB_FncMetaCallsFnc) return;
    if (pFunction->fIsFromLibrary()) {
        // A library function keeps its triples; the call graph will not show what it lacks.
        for (JnObj* pCalled : rkMetaCalledFunctions().Objects()) {
            // Walks the function's list of triples and stops at the first one with both this verb
            // and this target. A call that is already recorded gives no message.
            int fHas = 0;
            for (JnTriple* p = pFunction->pkGetTriples(); p && !fHas; p = p->pkNext())
                fHas = p->pkGetVerb() == pk_VERB_FncMetaCallsFnc && p->pobjGetTarget() == pCalled;
            if (!fHas) {
                // Two buffers, because both names are passed in the same call and must exist side
                // by side.
                char szOwn[JnObj::kNameBufLen] = "";
                char szCalled[JnObj::kNameBufLen] = "";
                fJnErrorLog(pFunction, nullptr, kMsgCSharpLibraryMetaCall, pFunction->pszName(szOwn, 0, nullptr),
                            pCalled->pszName(szCalled, 0, nullptr));
            }
        }
        return;
    }
    UpdateTriplesOf(pk_VERB_FncMetaCallsFnc, rkMetaCalledFunctions());
}

// ---- Messages. ----

void RyCSharpGenerator::WriteReportComment(const std::string& strText)
{
    // The XML form is used only while a XAML file is open; otherwise the base writes the comment
    // in its own form.
    if (!fIsOutputOpen() || !m_fXamlOutput) {
        JnGnr::WriteReportComment(strText);
        return;
    }
    // An XML comment, whose text may hold no "--".
    std::string strLine = strText;
    // One pass is not enough for an odd run: going on behind each replacement, "---" first becomes
    // "- --", and the second pass makes it "- - -".
    CSharpReplaceAll(strLine, "--", "- -");
    CSharpReplaceAll(strLine, "--", "- -");
    if (!strLine.empty() && strLine.back() == '-') strLine += ' ';
    WriteAt(0, "<!-- ");
    Write(strLine.c_str());
    Write(" -->\n");
}

// The variable arguments are not checked against the message text by the compiler, so a caller
// must pass plain C types, such as c_str() of a RyString.
int RyCSharpGenerator::GnrMessagef(JnGnr* pGnr, int iMsgId, ...)
{
    (void)pGnr;
    va_list args;
    va_start(args, iMsgId);
    fReportV({.pszPrefix = RyResText(kTxtCppErrorPrefix)}, iMsgId, args);
    va_end(args);
    return 0;
}

int RyCSharpGenerator::GnrObjMessagef(JnGnr* pGnr, JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...)
{
    (void)pGnr;
    va_list args;
    va_start(args, iMsgId);
    fReportV({.pObj = pObj, .pStatement = pBlock, .pszPrefix = RyResText(kTxtCppErrorPrefix)}, iMsgId, args);
    va_end(args);
    return 0;
}

// ---- Generation objects. ----

RyGenCSharpFld* RyCSharpGenerator::pkGetGenFld(JnObj* pField)
{
    RY_ASSERT(pField, return nullptr);
    // One surrogate can stand for objects of several types, so each surrogate has a short list and
    // the type decides within it. A field seen for the first time is appended.
    auto& entries = m_genFlds[pField->surGetSurrogate()];
    for (auto& p : entries)
        if (p->pobjGetField() && p->pobjGetField()->pkGetObjType() == pField->pkGetObjType()) return p.get();
    entries.push_back(MakeGenFld(pField));
    return entries.back().get();
}

RyGenCSharpFnc* RyCSharpGenerator::pkGetGenFnc(JnObj* pFunction)
{
    RY_ASSERT(pFunction, return nullptr);
    // The index operator adds an empty entry for an unknown function, and the null test then fills
    // it. Later calls return that same object, which the cache owns.
    auto& p = m_genFncs[pFunction->surGetSurrogate()];
    if (!p) p = MakeGenFnc(pFunction);
    return p.get();
}

// When several variables have the class, the first in the order of the valid variables is
// returned; null when none has it.
RyVariable* RyCSharpGenerator::pkFindVariableByClass(int eVarClass)
{
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == eVarClass) return pVar;
    return nullptr;
}

// ---- Member names of variables. ----

void RyCSharpGenerator::LookupNameMap(const RyString& strKey, RyString& strOut)
{
    // The identifier form of the key; a class suffix ("#2") stays as it is.
    std::string strText = strKey.str();
    std::string strSuffix;
    // Only a "#" followed by nothing but digits up to the end counts as a suffix: "AbcName#2"
    // splits into "AbcName" and "#2", while "Abc#" and "Abc#x" stay whole. The suffix is kept away
    // from pszMakeIdentifier and put back for the search, matching the way RyCSharpVarName stores
    // its keys.
    if (const size_t i = strText.rfind('#'); i != std::string::npos && i + 1 < strText.size() &&
                                             strText.find_first_not_of("0123456789", i + 1) == std::string::npos) {
        strSuffix = strText.substr(i);
        strText.resize(i);
    }
    RyString str = strText;
    pszMakeIdentifier(str);
    auto& map = rkNameMap();
    auto it = map.find(str.str() + strSuffix);
    // An empty result means that the key is unknown; callers test for that.
    strOut = it == map.end() ? RyString() : RyString(it->second);
}

namespace {
// The variable's prefix flags and occurrence, put back as they were when it goes.
class SavedFlags {
public:
    // Takes the values at construction, so it must be made before the first flag is changed. The
    // destructor then restores them on each way out of the block.
    explicit SavedFlags(RyVariable* pVar)
        : m_pVar(pVar), m_fClass(pVar->fGetClassPrefix()), m_fOwner(pVar->fGetOwnerPrefix()),
          m_fSub(pVar->fGetSubPrefix()), m_fLibrary(pVar->fGetLibraryPrefix()), m_iOcc(pVar->iGetOccurence())
    {
    }
    ~SavedFlags()
    {
        m_pVar->SetClassPrefix(m_fClass);
        m_pVar->SetOwnerPrefix(m_fOwner);
        m_pVar->SetSubPrefix(m_fSub);
        m_pVar->SetLibraryPrefix(m_fLibrary);
        m_pVar->SetOccurence(m_iOcc);
    }
    // A copy would write the old flags back a second time, at the end of its own life.
    SavedFlags(const SavedFlags&) = delete;
    SavedFlags& operator=(const SavedFlags&) = delete;

private:
    RyVariable* m_pVar;
    int m_fClass, m_fOwner, m_fSub, m_fLibrary, m_iOcc;
};

// Tells whether two classes compete for the same name. Output and Returns do, and so do the two
// call result classes, while an input and an output of one name do not. For a class not listed the
// answer is 0 even against itself, so such a variable finds no namesakes and gets the short name.
int fNamesakeClass(int eOwn, int eOther)
{
    switch (eOwn) {
    case VC_Input: return eOther == VC_Input;
    case VC_Output:
    case VC_Returns: return eOther == VC_Output || eOther == VC_Returns;
    case VC_Local: return eOther == VC_Local;
    case VC_CallOutput:
    case VC_CallReturns: return eOther == VC_CallOutput || eOther == VC_CallReturns;
    default: return 0;
    }
}

} // namespace

// Returns a reference into the index, or to a shared empty list when there is no subject or no
// such name. The index is not rebuilt, so variables added to the store after the first call do not
// appear in it.
const std::vector<RyVariable*>& RyCSharpGenerator::rkNamesakes(JnObj* pSubject, const char* pszName)
{
    static const std::vector<RyVariable*> none;
    if (!pSubject) return none;
    auto& pIndex = m_namesakes[pSubject];
    if (!pIndex) {
        // Made once for each function: a namesake is found through it, never by a walk.
        pIndex = std::make_unique<NamesakeIndex>();
        // The view is kept in the index next to the pointers taken from its store. Without a store
        // the index stays empty, and it is still not built again.
        pIndex->pView = std::make_unique<RyVariableStoreView>(pSubject);
        JnContainer<RyVariable> valid;
        if (RyVariableStore* pStore = pIndex->pView->pkGetStore()) pStore->GetValidVariables(valid);
        for (RyVariable* pVar : valid) {
            JnObj* pObj = pVar->pobjVariable();
            // A variable without an object is filed under the empty name, the same name the
            // constructor below asks for in that case.
            pIndex->byName[Folded(pObj ? pObj->pszGetName() : "")].push_back(pVar);
        }
    }
    auto it = pIndex->byName.find(Folded(pszName));
    return it == pIndex->byName.end() ? none : it->second;
}

// Reuses the identifier in the name map if there is one. Otherwise it builds prefix, underscore
// and name, adding a class or library part only when namesakes exist, and stores the result for
// later generators. It changes the variable's prefix flags on the way, so the caller has to save
// and restore them.
RyCSharpVarName::RyCSharpVarName(RyCSharpGenerator& gen, const RyString& strPrefix, RyVariable* pVar)
    : JnGenVarName(pVar, -1), m_strPrefix(strPrefix)
{
    const std::string strPrefixText = strPrefix.str();
    const std::string strFull = pVar->pszFullName(0, 0, 0, 0);
    // The class is part of the key: namesakes of two classes (Output and Returns) share
    // prefix and full name, and would otherwise meet in one identifier.
    const RyString strKey = strPrefixText + strFull;
    // For a class whose number is 2 this gives "#2", the form LookupNameMap recognises as a
    // suffix.
    const std::string strClass = "#" + std::to_string(static_cast<int>(pVar->eClass()));
    RyString strFound;
    gen.LookupNameMap(RyString(strKey.str() + strClass), strFound);
    if (!strFound.IsEmpty()) {
        // The object is itself the string, so the base's assignment is named explicitly to set the
        // text and leave the prefix member alone.
        RyString::operator=(strFound);
        return;
    }
    JnObj* pObj = pVar->pobjVariable();
    const char* pszObjName = pObj && pObj->pszGetName() ? pObj->pszGetName() : "";
    std::vector<RyVariable*> namesakes;
    for (RyVariable* p : gen.rkNamesakes(pVar->pobjSubject(), pszObjName)) {
        if (!fNamesakeClass(pVar->eClass(), p->eClass())) continue;
        // Results of calls compete only when they come from the same called function.
        if ((pVar->eClass() == VC_CallOutput || pVar->eClass() == VC_CallReturns) &&
            p->pobjCalled() != pVar->pobjCalled())
            continue;
        namesakes.push_back(p);
    }
    std::string strName;
    // The list normally holds the variable itself, so a real clash needs at least two entries.
    if (namesakes.size() > 1) {
        pVar->SetClassPrefix(0);
        pVar->SetOwnerPrefix(0);
        pVar->SetSubPrefix(0);
        pVar->SetLibraryPrefix(0);
        for (RyVariable* p : namesakes) {
            if (p == pVar) continue;
            // Namesakes on the same object can differ only by class, so the class goes into the
            // name. Namesakes on another object need the library part. With both kinds present,
            // both flags are set.
            if (p->pobjVariable() == pVar->pobjVariable())
                pVar->SetClassPrefix(1);
            else
                pVar->SetLibraryPrefix(1);
        }
        std::string strN = pVar->pszFullName(pVar->fGetClassPrefix(), 0, 0, pVar->fGetLibraryPrefix());
        JnLocalMdl* pMdl = JnAppLocalMdl();
        // An object that is not from a library is told apart by the local model's name, provided
        // the model has one.
        if (pVar->fGetLibraryPrefix() && pObj && !pObj->fIsFromLibrary() && pMdl && pMdl->ModelName()) {
            const std::string strModel = pMdl->ModelName();
            // The model name goes right before the last part: with model M, "A/B" becomes "A/M_B",
            // and replacing the slashes then gives "A_M_B". Without a class prefix or a slash, M
            // comes first.
            const size_t iSlash = strN.rfind('/');
            if (pVar->fGetClassPrefix() && iSlash != std::string::npos)
                strN = strN.substr(0, iSlash + 1) + strModel + "_" + strN.substr(iSlash + 1);
            else
                strN = strModel + "_" + strN;
        }
        std::replace(strN.begin(), strN.end(), '/', '_');
        strName = strPrefixText + "_" + strN;
    } else {
        strName = strPrefixText + "_" + pszObjName;
    }
    RyString strId = strName;
    pszMakeIdentifier(strId);
    RyString::operator=(strId);
    RyString strKeyId = strKey;
    pszMakeIdentifier(strKeyId);
    // The key must be built exactly as LookupNameMap builds it, identifier form first and class
    // suffix after, or the entry would not be found again.
    gen.rkNameMap()[strKeyId.str() + strClass] = strId.str();
}

// Returns the variable's member name for a prefix, deriving the prefix from the function when none
// is given. The text stays valid as long as the generator's cache holds it.
const char* RyCSharpGenerator::pszGetVarMemberName(RyVariable* pVar, const RyString& strPrefix, int fUseFncName)
{
    RY_ASSERT(pVar, return "");
    auto& entries = m_varNames[pVar];
    auto Find = [&](const RyString& str) -> const char* {
        for (auto& p : entries)
            if (p->rkGetPrefix().str() == str.str()) return p->c_str();
        return nullptr;
    };
    // A given prefix can be looked up at once. An empty one has to be derived first and is looked
    // up further down.
    if (!strPrefix.IsEmpty())
        if (const char* psz = Find(strPrefix)) return psz;
    // Must stand before the setters below, and lives until the name is made, because the
    // RyCSharpVarName constructor changes the same flags.
    SavedFlags saved(pVar);
    pVar->SetOwnerPrefix(1);
    pVar->SetClassPrefix(0);
    pVar->SetLibraryPrefix(1);
    pVar->SetSubPrefix(0);
    pVar->SetOccurence(2);
    RyString strOwn = strPrefix;
    if (strOwn.IsEmpty()) {
        const int eClass = pVar->eClass();
        const int fCallClass = eClass == VC_CallOutput || eClass == VC_CallReturns || eClass == VC_QualifiedCallReturns;
        // Three sources for the prefix: this function's own name for its own variables, the called
        // function's for the results of its calls, and the subject's name when the variable
        // belongs elsewhere or fUseFncName asks for it.
        if (pVar->pobjSubject() == pobjGetRealObject() && !fUseFncName && !fCallClass) {
            std::string str = m_strImplName.str();
            JnObj* pOwner = pVar->GetOwner();
            // An owner that is not a function adds its type's name, so implementation name "Abc"
            // and an owner type named "Xyz" give the prefix "AbcXyz".
            if (pOwner && pOwner->pkGetObjType() != pk_TYPE_Function && pOwner->pkGetObjType())
                str += pOwner->pkGetObjType()->pszGetName();
            strOwn = str;
        } else if (pVar->pobjSubject() == pobjGetRealObject() && !fUseFncName && fCallClass) {
            RyGenCSharpFnc* pCalled = pVar->pobjCalled() ? pkGetGenFnc(pVar->pobjCalled()) : nullptr;
            strOwn = pCalled ? pCalled->pszImplName() : "";
        } else {
            RyGenCSharpFnc* pSubject = pVar->pobjSubject() ? pkGetGenFnc(pVar->pobjSubject()) : nullptr;
            strOwn = pSubject ? pSubject->pszImplName() : "";
        }
        // The derived prefix may have been used before, either derived or given directly, and then
        // its name is returned instead of a second entry.
        if (const char* psz = Find(strOwn)) return psz;
    }
    // Each name is a heap object of its own, so pointers handed out earlier survive the growth of
    // the list.
    entries.push_back(std::make_unique<RyCSharpVarName>(*this, strOwn, pVar));
    return entries.back()->c_str();
}

// ---- Members of values and names. ----

RyString RyCSharpGenerator::strGetFieldValueMember(const RyString& strValueExpr)
{
    const std::string strExpr = strValueExpr.str();
    // A current-time value is returned as the expression itself and gets no shared member. The
    // search runs on upper-case text, so "*now" is found too.
    if (RyStrUpper(strExpr).find("(\"*NOW\")") != std::string::npos) return strValueExpr;
    auto it = m_fieldValues.find(strExpr);
    if (it != m_fieldValues.end()) return RyString(it->second);
    // The first new expression gets "m_ryvalfld_0", the next different one "m_ryvalfld_1"; asking
    // for the first again returns "m_ryvalfld_0" and leaves the counter alone.
    const std::string strName = "m_ryvalfld_" + std::to_string(m_iFieldValueCounter++);
    m_fieldValues[strExpr] = strName;
    return RyString(strName);
}

RyString RyCSharpGenerator::strAddNameConstant(const RyString& strKey, const RyString& strDecl)
{
    // The first declaration for a key wins: emplace ignores a later one, and the key is returned
    // either way.
    m_nameConstants.emplace(strKey.str(), strDecl.str());
    return strKey;
}

// Registers a picture once by kind and name, ignoring case: "a.bmp" and "A.BMP" both give the key
// "1:A.BMP" and share one record, which keeps the spelling and id of the first call. Null or an
// empty name gives null.
RyCSharpResFile* RyCSharpGenerator::pkAddResFile(const char* pszFile, int iId)
{
    if (!pszFile || !*pszFile) return nullptr;
    const std::string str = pszFile;
    const size_t iDot = str.find_last_of('.');
    const std::string strExt = iDot == std::string::npos ? "" : str.substr(iDot);
    const int iKind = RyStrCmpI(strExt.c_str(), ".BMP") == 0 ? 1 : RyStrCmpI(strExt.c_str(), ".ICO") == 0 ? 2 : 0;
    std::string strKey = std::to_string(iKind) + ":" + str;
    std::transform(strKey.begin(), strKey.end(), strKey.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A reference to the index's slot, null for a new key. Filling it below records the new entry
    // in the index without a second search.
    RyCSharpResFile*& rpFound = m_resFileIndex[strKey];
    if (rpFound) return rpFound;
    m_resFiles.push_back(std::make_unique<RyCSharpResFile>());
    rpFound = m_resFiles.back().get();
    m_resFiles.back()->iKind = iKind;
    m_resFiles.back()->strFile = pszFile;
    m_resFiles.back()->iId = iId;
    return m_resFiles.back().get();
}
