// The wrapper class names of an imported COM package's components and interfaces.
#include "program/gen/comgen/rywraptarget.h"

#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include <set>
#include <string>

// Derives the C++ names under which the components and interfaces of an imported COM package are
// wrapped. The static methods work from a repository object alone, while the const ones pick the
// object out of the component or interface the target holds and pass it on. Repository names go
// through sIdentifier before they become part of a result. A missing object, or one outside a
// package where the package is needed, gives an empty string and no error.
RyWrapTarget::~RyWrapTarget()
{
    // The interface wrapper belongs to the target only when a component is set beside it; without
    // a component it is left undeleted.
    if (pComponent) delete pInterface;
}

JnObj* RyWrapTarget::pobjGetPackage(JnObj* pObj)
{
    // The walk starts at the object's scope, so a package passed in yields the package around it,
    // never itself.
    JnObj* pPackage = pObj ? pObj->pobjGetScope() : nullptr;
    while (pPackage && pPackage->pkGetObjType() != pk_TYPE_Package) pPackage = pPackage->pobjGetScope();
    return pPackage;
}

RyString RyWrapTarget::sIdentifier(const RyString& strName)
{
    // The keywords and alternative tokens of C++20, which no declarator may be named.
    static const std::set<std::string> kKeywords = {
        "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
        "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
        "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
        "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
        "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
        "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
        "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
        "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
        "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
        "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
        "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
        "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
        "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
        "xor_eq"};
    std::string str = strName.str();
    // Works byte by byte, so a character of several bytes becomes as many underscores.
    for (char& c : str)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) c = '_';
    // "2nd-Item" has become "2nd_Item" by now and ends as "_2nd_Item"; "class" ends as "class_",
    // while "Class" stays, since the lookup is case-sensitive.
    if (!str.empty() && str[0] >= '0' && str[0] <= '9') str.insert(0, "_");
    if (kKeywords.count(str)) str += '_';
    return RyString(str.c_str());
}

RyString RyWrapTarget::sCppName(JnObj* pObj)
{
    return pObj ? sIdentifier(RyComponentManager::GetOriginalName(pObj)) : RyString();
}

RyString RyWrapTarget::sGetWrapperName(JnObj* pObj)
{
    if (!pObj) return RyString();
    const int fComponent = pObj->pkGetObjType() == pk_TYPE_Component;
    if (!fComponent && pObj->pkGetObjType() != pk_TYPE_Interface) return RyString();
    JnObj* pPackage = pobjGetPackage(pObj);
    if (!pPackage) return RyString();
    JnObjType* pOther = fComponent ? pk_TYPE_Interface : pk_TYPE_Component;
    std::string strClass = "RyWrap";
    // When the package also holds an object of the other type under this name, both would get the
    // same class name, so the type's own IDName goes in after the prefix.
    if (pOther->FindObject(pObj->pszGetName(), pPackage, nullptr, -1, 0, 0)) strClass += pObj->pkGetObjType()->IDName();
    // Package and object name are made identifiers separately: "2D" in package "Bank" gives
    // "RyWrapBank_2D".
    strClass += std::string(sIdentifier(RyString(pPackage->pszGetName())).c_str()) +
                sIdentifier(RyString(pObj->pszGetName())).c_str();
    return RyString(strClass.c_str());
}

RyString RyWrapTarget::sGetWrapperName() const
{
    // A component takes precedence; the interface names the wrapper only when it stands alone.
    if (pComponent) return sGetWrapperName(pComponent->GetBaseObj());
    return pInterface ? sGetWrapperName(pInterface->GetBaseObj()) : RyString();
}

RyString RyWrapTarget::sGetComponentName() const
{
    return pComponent ? sCppName(pComponent->GetBaseObj()) : RyString();
}

RyString RyWrapTarget::sGetInterfaceName() const
{
    return pInterface ? sCppName(pInterface->GetBaseObj()) : RyString();
}
