// The connector's file base: the options and names, the templates and their placeholders,
// the output files and their make comment.
#include "program/gen/genjavapkg/ryjavaconnfile.h"

#include "program/gen/base/gensub.h"
#include "program/gen/base/ryfncpackage.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/javapkg.h"
#include "winbase/error/errreport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {
constexpr const char* kSource = "RyJavaConnectorFileGnr";
constexpr const char* kSection = "Java Connector Generation";
// The connector's files keep their lines whole, as every generated Java file does.
constexpr int kMargin = 10000;

RyString Option(const char* pszKey, const char* pszDefault) { return pszGetBuildOption(kSection, pszKey, pszDefault); }

// Copies the name out of the local buffer before returning, so callers may keep the result. A null
// object or a null name gives an empty string.
std::string OwnName(JnObj* pObj)
{
    if (!pObj) return "";
    char szName[JnObj::kNameBufLen] = "";
    const char* psz = pObj->pszName(szName, JN_NAME_NO_SCOPE, nullptr);
    return psz ? psz : "";
}

// The search resumes behind the inserted text, so a replacement that itself contains strFrom is
// not expanded again and the loop ends. strFrom must not be empty, since an empty string is found
// at every position.
std::string ReplaceText(std::string str, const std::string& strFrom, const std::string& strTo)
{
    size_t at = 0;
    while ((at = str.find(strFrom, at)) != std::string::npos) {
        str.replace(at, strFrom.size(), strTo);
        at += strTo.size();
    }
    return str;
}
} // namespace

RyJavaConnectorFileGnr::RyJavaConnectorFileGnr(JnObj* pComponent) : JnGnr(pComponent, nullptr, kMargin)
{
    m_strEJBVersion = Option("EJB version", "2.0");
    m_strJNDIPath = Option("JNDI path", "");
    // Any value other than "0" selects the remote annotation; an unset option falls back to "0"
    // and so to "@Local".
    m_strInterfaceType = pszGetBuildOption("Options", "EJB Remote Interface", "0").str() != "0" ? "@Remote" : "@Local";
    m_fUseObjectNames = Option("Use object names", "Y").str() == "Y";
    m_strBeanType = Option("Bean type", "Stateful");
    // The component wrapper comes first: the package and the implementation name below are read
    // from it. When the object is not a component both pointers stay null, and the methods that
    // use them test for that.
    m_pComponent = pkMakeComponent(pComponent);
    if (m_pComponent) m_pPackage = m_pComponent->get_Package();
    m_strTemplateFolder = std::string(RyGetProgramDir()) + "/LIB/templates/java/";
    // With object names the class is named after the component itself. Otherwise its file name is
    // used, and when that is empty, the file name the general generator derives from the object,
    // which also serves when no component wrapper exists.
    if (m_fUseObjectNames) {
        m_strImplName = m_pComponent ? sMakeJavaIdentifier(RyString(m_pComponent->pszName())) : RyString();
    } else {
        m_strImplName = m_pComponent ? m_pComponent->get_FileName() : RyString();
        if (m_strImplName.IsEmpty()) {
            char szFile[JnObj::kNameBufLen] = "";
            JnGenObj gen(pComponent, nullptr, 0);
            m_strImplName = sMakeJavaIdentifier(RyString(gen.pszGetFileName(szFile)));
        }
    }
}

// The two wrappers deleted here belong to this generator. The current interface, method and
// function are only borrowed, so they are cleared and not deleted.
RyJavaConnectorFileGnr::~RyJavaConnectorFileGnr()
{
    ClearCurrent();
    delete m_pComponent;
    delete m_pPackage;
}

// The caller owns the result. A wrapper of another kind is deleted here, because after the failed
// cast nobody else would hold it; the answer is then null.
RyComponent* RyJavaConnectorFileGnr::pkMakeComponent(JnObj* pComponent)
{
    RyCMObjectBase* pObj = RyComponentManager::GetComponentObject(pComponent);
    RyComponent* p = dynamic_cast<RyComponent*>(pObj);
    if (!p) delete pObj;
    return p;
}

// Answers a pointer into m_strFileName, so it holds only until the next call or the end of this
// object. The name carries no extension.
char* RyJavaConnectorFileGnr::pszGetFileName()
{
    m_strFileName = m_strImplName.str();
    return m_strFileName.data();
}

void RyJavaConnectorFileGnr::WriteCommentPrefix() { WriteAt(0, "// "); }

void RyJavaConnectorFileGnr::WriteRuleLine()
{
    WriteAt(0, "//***************************************************************************\n");
}

void RyJavaConnectorFileGnr::FilterText(RyString& text)
{
    if (m_eText == TextKind::Java && text.str().find("\\u") != std::string::npos)
        text = RyString(sBreakJavaUnicodeEscapes(text.str()));
}

void RyJavaConnectorFileGnr::WriteTitleLine()
{
    char szImpl[JnObj::kNameBufLen] = "";
    JnGenObj gen(pobjGetRealObject(), nullptr, 0);
    PrintfComment("%s : %s", OwnName(pobjGetRealObject()).c_str(), gen.pszGetImplName(szImpl));
}

// Column 0 means the last line is already ended, so repeated calls add no blank lines.
void RyJavaConnectorFileGnr::EndOpenLine()
{
    if (iGetColumn() > 0) Write("\n");
}

// Sets the context that the method names and placeholders read. m_pFunction is the function that
// implements the method, and stays null when the method has none.
void RyJavaConnectorFileGnr::SetCurrent(RyInterface* pInterface, RyIntMethod* pMethod)
{
    m_pInterface = pInterface;
    m_pMethod = pMethod;
    m_pFunction =
        pMethod ? RyCMObjectBase::GetTripleTarget(pMethod->GetBaseObj(), pk_VERB_FncImplementedByFnc) : nullptr;
}

void RyJavaConnectorFileGnr::ClearCurrent()
{
    m_pInterface = nullptr;
    m_pMethod = nullptr;
    m_pFunction = nullptr;
}

// ---- Names. ----

RyString RyJavaConnectorFileGnr::sPackageName()
{
    if (!m_pPackage) return RyString();
    if (!m_fUseObjectNames) return sMakeJavaIdentifier(m_pPackage->get_ImplName());
    std::string str = sMakeJavaIdentifier(RyString(OwnName(m_pPackage->GetBaseObj()))).str();
    int n = 0;
    for (JnObj* p = m_pPackage->GetBaseObj()->pobjGetScope(); p && n < 64; p = p->pobjGetScope(), ++n)
        str = sMakeJavaIdentifier(RyString(OwnName(p))).str() + "." + str;
    return RyString(str);
}

RyString RyJavaConnectorFileGnr::sComponentName()
{
    if (!m_pComponent) return RyString();
    return sMakeJavaIdentifier(m_fUseObjectNames ? RyString(m_pComponent->pszName()) : m_pComponent->get_ImplName());
}

// The two modes depend on different context: object names need only the current method, the other
// mode needs its implementing function. Each gives an empty name when its object is missing.
RyString RyJavaConnectorFileGnr::sMethodName()
{
    if (m_fUseObjectNames) return m_pMethod ? sMakeJavaIdentifier(RyString(m_pMethod->pszName())) : RyString();
    if (!m_pFunction) return RyString();
    return sMakeJavaIdentifier(sFunctionClassBaseName(m_pFunction));
}

// Unlike sPackageName, this gives one identifier without the enclosing scopes, or the package's
// file name when object names are off.
RyString RyJavaConnectorFileGnr::sDescriptorPackageName()
{
    if (!m_pPackage) return RyString();
    return sMakeJavaIdentifier(m_fUseObjectNames ? RyString(OwnName(m_pPackage->GetBaseObj()))
                                                 : m_pPackage->get_FileName());
}

// Fills rName and answers the same reference. With object names it starts from the method's
// original name, where sMethodName takes its present one.
RyString& RyJavaConnectorFileGnr::pszGetMethodBaseName(RyString& rName)
{
    if (m_fUseObjectNames) {
        rName = sMakeJavaIdentifier(RyComponentManager::GetOriginalName(m_pMethod ? m_pMethod->GetBaseObj() : nullptr));
    } else {
        rName = m_pFunction ? sMakeJavaIdentifier(sFunctionClassBaseName(m_pFunction)) : RyString();
    }
    return rName;
}

// ---- Values as each kind of text takes them. ----

RyString RyJavaConnectorFileGnr::sXmlText(const RyString& str) const
{
    std::string out;
    for (char c : str.str()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // A page reads expressions in its text.
        case '$': out += m_eText == TextKind::Jsp ? "&#36;" : "$"; break;
        case '#': out += m_eText == TextKind::Jsp ? "&#35;" : "#"; break;
        default: out += c;
        }
    }
    return RyString(out);
}

RyString RyJavaConnectorFileGnr::sNarrative(const RyString& str) const
{
    if (m_eText != TextKind::Java) return sXmlText(str);
    // Inside a comment: nothing closes it, and no Unicode escape is read.
    std::string out = ReplaceText(str.str(), "*/", "* /");
    out = ReplaceText(out, "\\u", "\\ u");
    return RyString(out);
}

// Escapes the content only and adds no surrounding quotes. XML has no backslash escapes, so it
// takes entities instead. For the others a"b becomes a\"b and a line break becomes the two
// characters \n, which keeps the literal on one line.
RyString RyJavaConnectorFileGnr::sLiteral(const RyString& str) const
{
    if (m_eText == TextKind::Xml) return sXmlText(str);
    std::string out;
    // The "%>" replacement has to follow this loop: the backslash it inserts would otherwise be
    // doubled here.
    for (char c : str.str()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    // A scriptlet of a page ends at "%>".
    if (m_eText == TextKind::Jsp) out = ReplaceText(out, "%>", "%\\>");
    return RyString(out);
}

// ---- Templates. ----

int RyJavaConnectorFileGnr::fLoadTemplate(const RyString& strName)
{
    const std::string strPath = m_strTemplateFolder.str() + strName.str();
    std::ifstream in(strPath, std::ios::binary);
    if (!in) {
        ErrorLog(kMsgJavaConnTemplateMissing, strPath.c_str());
        CountError();
        return 0;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        ErrorLog(kMsgJavaConnTemplateUnreadable, strPath.c_str(), std::strerror(errno));
        CountError();
        return 0;
    }
    m_strTemplate = RyString(text.str());
    return 1;
}

// Works in two ways. While fGenTemplate gathers, it only records the pair; at other times it
// replaces every occurrence in the loaded template at once. Inserted values are not searched again
// in either case.
void RyJavaConnectorFileGnr::ReplaceAll(const RyString& strPlaceholder, const RyString& strValue)
{
    const std::string& strFrom = strPlaceholder.str();
    if (strFrom.empty()) return;
    if (m_fGather) {
        // The first value recorded for a placeholder wins; a later call with the same key changes
        // nothing.
        for (const auto& [strKey, strOld] : m_replacements)
            if (strKey == strFrom) return;
        m_replacements.emplace_back(strFrom, strValue.str());
        return;
    }
    const std::string& str = m_strTemplate.str();
    if (str.find(strFrom) == std::string::npos) return;
    std::string out;
    out.reserve(str.size());
    size_t from = 0;
    for (size_t at; (at = str.find(strFrom, from)) != std::string::npos; from = at + strFrom.size()) {
        out.append(str, from, at - from);
        out += strValue.str();
    }
    out.append(str, from, std::string::npos);
    m_strTemplate = RyString(out);
}

// A placeholder is registered only when its object exists; without a package, for instance,
// "%_package_name%" stays in the output as written. Descriptions pass through sNarrative because
// they are free text that could break the surrounding comment or markup.
void RyJavaConnectorFileGnr::SubstitutePlaceholders()
{
    if (m_pPackage) {
        ReplaceAll("%_package_name%", sPackageName());
        ReplaceAll("%_package_description%", sNarrative(RyCMObjectBase::get_Narrative(m_pPackage->GetBaseObj())));
    }
    if (m_pComponent) {
        ReplaceAll("%_bean_type%", m_eText == TextKind::Java ? m_strBeanType : sXmlText(m_strBeanType));
        ReplaceAll("%_component_name%", sComponentName());
        ReplaceAll("%_component_description%", sNarrative(RyCMObjectBase::get_Narrative(m_pComponent->GetBaseObj())));
    }
    if (m_pMethod) {
        ReplaceAll("%_method_name%", sMethodName());
        // Both stay empty when the method has no function, but are still registered, so their
        // placeholders vanish from the text instead of remaining.
        RyString strImpl;
        RyString strFncPackage;
        if (m_pFunction) {
            // The classes the Java generator wrote for the function, by the name it gave them.
            strImpl = sMakeJavaIdentifier(sFunctionClassBaseName(m_pFunction));
            RyFncPackage(m_pFunction).GetPackageName(strFncPackage);
        }
        ReplaceAll("%_tarn_function_name%", strImpl);
        ReplaceAll("%_tarn_function_package_name%", strFncPackage);
        ReplaceAll("%_method_description%", sNarrative(RyCMObjectBase::get_Narrative(m_pMethod->GetBaseObj())));
    }
    ReplaceAll("%_JNDI_path%", sLiteral(m_strJNDIPath));
    ReplaceAll("%_interface_type%", m_strInterfaceType);
}

// Replaces all gathered pairs in one pass from left to right. A description that happens to
// contain "%_method_name%" is therefore copied as it is, which separate passes for each key would
// expand. Only keys that begin with "%_" can match.
void RyJavaConnectorFileGnr::ApplyReplacements()
{
    const std::string& str = m_strTemplate.str();
    std::string out;
    out.reserve(str.size());
    size_t from = 0;
    for (size_t at; (at = str.find("%_", from)) != std::string::npos;) {
        // With "class %_component_name% {" and the value "Cart", the match is at 6: "class " and
        // "Cart" are written and the scan goes on at 6 + 17 = 23, giving "class Cart {".
        out.append(str, from, at - from);
        const std::pair<std::string, std::string>* pFound = nullptr;
        for (const auto& r : m_replacements)
            if (str.compare(at, r.first.size(), r.first) == 0) {
                pFound = &r;
                break;
            }
        if (pFound) {
            out += pFound->second;
            from = at + pFound->first.size();
        } else {
            // No key matches here, so the two characters are kept and the scan moves past them;
            // without that step the same position would be found forever.
            out += "%_";
            from = at + 2;
        }
    }
    out.append(str, from, std::string::npos);
    m_strTemplate = RyString(out);
    m_replacements.clear();
}

// Loads, substitutes, then writes the template line by line at the current indent. The split comes
// after the substitution, so a value with line breaks is indented on each of its lines too. The
// last line is left open, and the next template or Generate ends it.
int RyJavaConnectorFileGnr::fGenTemplate(const RyString& strName)
{
    if (!fLoadTemplate(strName)) return 0;
    m_replacements.clear();
    m_fGather = 1;
    SubstitutePlaceholders();
    m_fGather = 0;
    ApplyReplacements();
    const std::string& str = m_strTemplate.str();
    size_t from = 0;
    while (from < str.size()) {
        // "a\n\nb" gives the pieces "a", "" and "b", of which two are written. A last line without
        // a line break runs to the end of the text, and from then passes the size and ends the
        // loop.
        size_t end = str.find('\n', from);
        if (end == std::string::npos) end = str.size();
        // Empty pieces add no lines; every other one starts a line of its own.
        if (end > from) {
            EndOpenLine();
            WriteAt(m_iIndent, str.substr(from, end - from).c_str());
        }
        from = end + 1;
    }
    return 1;
}

// The template is loaded anew for each method, because the substitution for the one before has
// used up its placeholders.
int RyJavaConnectorFileGnr::fGenForEachMethod(const RyString& strName)
{
    return fForEachMethod([&] { return fGenTemplate(strName); });
}

// Runs the step for each method that has an implementing function and stops at the first failure.
// The answer is 0 both when a step fails and when no step ran at all, so a component without
// implemented methods counts as unsuccessful.
int RyJavaConnectorFileGnr::fForEachMethod(const std::function<int()>& step)
{
    if (!m_pComponent) return 0;
    int iResult = 0;
    RyWrapperList<RyInterface> interfaces;
    m_pComponent->get_Interfaces(interfaces.items);
    for (RyInterface* pInterface : interfaces.items) {
        RyWrapperList<RyIntMethod> methods;
        pInterface->get_Methods(methods.items, 0);
        for (RyIntMethod* pMethod : methods.items) {
            SetCurrent(pInterface, pMethod);
            if (m_pFunction) {
                iResult = step();
                if (!iResult) {
                    ClearCurrent();
                    return 0;
                }
            }
            // The wrappers come from lists local to this method, so the current pointers must not
            // outlive the turn of the loop; the failure path above clears them as well.
            ClearCurrent();
        }
    }
    return iResult;
}

// ---- Files. ----

std::string RyJavaConnectorFileGnr::sPackageFolder()
{
    // The package's scopes, outermost first, each a folder named as Java names it.
    if (!m_pPackage) return "";
    std::string str = sMakeJavaIdentifier(RyString(OwnName(m_pPackage->GetBaseObj()))).str();
    int n = 0;
    for (JnObj* p = m_pPackage->GetBaseObj()->pobjGetScope(); p && n < 64; p = p->pobjGetScope(), ++n)
        str = sMakeJavaIdentifier(RyString(OwnName(p))).str() + "/" + str;
    return str;
}

// Computes the path without opening anything. The sub folder is switched only for the base call
// and then put back, so asking for a path does not move the output. Java files go below the
// package's folders, others directly into "Src".
char* RyJavaConnectorFileGnr::pszMakeOutputPath(char* pszPath, const char* pszExt)
{
    const std::string strOldSub = rkGetOutputSubFolder();
    const std::string strFolder = sPackageFolder();
    if (std::strcmp(pszExt, "java") == 0)
        SetOutputSubFolder(strFolder.empty() ? "Src" : "Src/" + strFolder);
    else
        SetOutputSubFolder("Src");
    JnGnr::pszMakeOutputPath(pszPath, pszExt, "Java");
    SetOutputSubFolder(strOldSub);
    return pszPath;
}

// Chooses the folder by the same rule as pszMakeOutputPath, so the two must be changed together.
// Here the sub folder stays set after the call.
int RyJavaConnectorFileGnr::fOpenOutput(const RyString& strExt)
{
    RY_ASSERT(pobjGetRealObject(), return 0);
    const std::string strFolder = sPackageFolder();
    if (strExt.str() == "java")
        SetOutputSubFolder(strFolder.empty() ? "Src" : "Src/" + strFolder);
    else
        SetOutputSubFolder("Src");
    // The base reports a name with blanks (7832) and writes them "_".
    return JnGnr::fOpenOutput(strExt.c_str(), "Java", 0);
}

void RyJavaConnectorFileGnr::GenMakeHeader(const char* pszType)
{
    WriteAt(0, "// Make Processing Support:\n");
    WriteAt(0, "/*\n");
    JnObj* pReal = pobjGetRealObject();
    // Padded to eight hexadecimal digits: a surrogate of 42 is written 0x0000002A, and a missing
    // object gives 0x00000000.
    PrintfAt(0, "@OBJ_SURROGATE=0x%8.8X\n", static_cast<uint32_t>(pReal ? pReal->surGetSurrogate() : 0));
    PrintfAt(0, "@FUNCTION=%s\n", sNarrative(RyString(m_pComponent ? m_pComponent->pszName() : "")).c_str());
    WriteAt(0, "@FNCLNGSYS=Java\n");
    PrintfAt(0, "@IMPLEMENTATION_NAME=%s\n", sNarrative(m_strImplName).c_str());
    PrintfAt(0, "@TYPE=%s\n", pszType);
    WriteAt(0, "@PANEL=NO\n");
    WriteAt(0, "@REPORT=NO\n");
    PrintfAt(0, "@GENVRL=%s\n", szGetVersionNumber());
    WriteAt(0, "*/\n");
    WriteAt(0, "\n");
}

int RyJavaConnectorFileGnr::Generate()
{
    if (!fOpenOutput("java")) return 0;
    WriteHeader();
    GenMakeHeader();
    if (!fGenBody()) return 0;
    // fGenTemplate leaves its last line open, so this ends the file with a complete line.
    EndOpenLine();
    return CloseOutput();
}
