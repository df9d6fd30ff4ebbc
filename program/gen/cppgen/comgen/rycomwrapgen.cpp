// The COM wrapper generator's frame: the names wrapped in the operation, the two files and
// their sections, the #import block of the type library, and each class's head.
#include "program/gen/cppgen/comgen/rycomwrapgen.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/rywraptarget.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/comgen.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "SRC\\GEN\\ComGen\\COMWrapGenerator";

// The set is built on the first call, so it needs no static initialisation order. The reset, add
// and lookup functions below share it through this reference. Names compare exactly, case
// included, and a name added twice is held once.
std::set<std::string>& WrapperNames()
{
    static std::set<std::string> names;
    return names;
}

// Arguments are consumed from left to right: "%s: no %s" with the single argument "A" gives "A: no
// ", since a place without an argument becomes empty text. Surplus arguments are dropped, and a
// message that is not found gives an empty string.
std::string Formatted(int iMsgId, const std::vector<std::string>& args)
{
    // The message's own text with its "%s" places filled in order.
    const char* pszText = pszJnGetResStr(iMsgId);
    std::string strOut;
    size_t iArg = 0;
    for (const char* p = pszText ? pszText : ""; *p; ++p) {
        // Reading p[1] stays inside the text even for a final "%", because the terminating zero is
        // then what is compared. Such a "%", like one before another letter, is copied as it
        // stands.
        if (p[0] == '%' && p[1] == 's') {
            if (iArg < args.size()) strOut += args[iArg++];
            ++p;
        } else {
            strOut += *p;
        }
    }
    return strOut;
}

// The include guard's name: the header's file name in upper case, every character that no
// identifier holds made "_".
std::string GuardName(const std::string& strFile)
{
    // The caller passes the name without its extension and adds the "__" and "_H" itself:
    // "my-lib2" becomes "MY_LIB2" here and "__MY_LIB2_H" in the file. The characters are read as
    // unsigned because isalnum is undefined for negative values, and the test against 0x80 keeps
    // out letters that only a locale knows.
    std::string str;
    for (unsigned char c : strFile) str += std::isalnum(c) && c < 0x80 ? static_cast<char>(std::toupper(c)) : '_';
    return str;
}

// A null object and an object without a name both give an empty string, so callers can append or
// print the result unchecked.
std::string ObjName(JnObj* pObj) { return pObj && pObj->pszGetName() ? pObj->pszGetName() : ""; }

// The #import renames of the package's names that the wrapper writes otherwise (C++ keywords,
// names no identifier spells), so that the header #import makes and the wrapper agree: one
// "rename" attribute a line, in name order.
std::string ImportRenames(JnObj* pPackage)
{
    // The map gives the name order and holds one entry per original name. When a field and a
    // function share a name, the second emplace changes nothing, so no rename attribute is written
    // twice.
    std::map<std::string, std::string> renames;
    for (JnObjType* pType : {pk_TYPE_Component, pk_TYPE_Interface, pk_TYPE_Function, pk_TYPE_Field, pk_TYPE_Value})
        for (JnObj* p : pType->Objects().Elements()) {
            // The lists hold the objects of every package, so each object is kept only when this
            // package owns it.
            if (RyWrapTarget::pobjGetPackage(p) != pPackage) continue;
            const std::string strOriginal = RyComponentManager::GetOriginalName(p).c_str();
            const std::string strCpp = RyWrapTarget::sIdentifier(RyString(strOriginal.c_str())).c_str();
            if (!strOriginal.empty() && strCpp != strOriginal) renames.emplace(strOriginal, strCpp);
        }
    std::string str;
    // Every attribute ends in a backslash, a line break and two tabs, so the directive goes on
    // after the last one too. The caller must therefore append more text or a line break. With
    // nothing to rename the result is empty and the directive is unaffected.
    for (const auto& [strFrom, strTo] : renames) str += "rename( \"" + strFrom + "\", \"" + strTo + "\" ) \\\n\t\t";
    return str;
}
} // namespace

void ResetCOMWrapperNames() { WrapperNames().clear(); }
void AddCOMWrapperName(const RyString& strName) { WrapperNames().insert(strName.str()); }
int fIsCOMWrapperName(const RyString& strName) { return WrapperNames().count(strName.str()) ? 1 : 0; }

// The two sub-generators are not made here but in fGenerate. They are of this same class, so
// making them in the constructor would recurse without end.
RyCOMWrapperGenerator::RyCOMWrapperGenerator(JnObj* pPackage) : JnGnr(pPackage, nullptr, 255), m_pPackageObj(pPackage)
{
}

RyCOMWrapperGenerator::~RyCOMWrapperGenerator() = default;

void RyCOMWrapperGenerator::WriteCommentPrefix() { WriteAt(0, "// "); }

void RyCOMWrapperGenerator::WriteRuleLine()
{
    WriteAt(0, "// ***************************************************************************\n");
}

// Both sub-generators must exist by now, as neither pointer is tested. WriteClass does not use
// this method for its changes of section: it moves the key of the header alone.
void RyCOMWrapperGenerator::SetKey(int32_t lKey)
{
    m_pHeaderGnr->SetSequenceKey(lKey);
    m_pSourceGnr->SetSequenceKey(lKey);
}

// The steps depend on their order: check the package, open both outputs, write them, sort them,
// close them, commit. Each failure on the way discards the file set and returns 0, so one file is
// never committed without the other.
int RyCOMWrapperGenerator::fGenerate()
{
    if (!pobjGetRealObject()) {
        RyAssertFailed(kSource, 105, "pobjGetRealObject()");
        return 0;
    }
    RyComponentManagerClient client;
    std::unique_ptr<RyCMObjectBase> pObj(RyComponentManager::GetComponentObject(m_pPackageObj));
    // The cast gives null both for a null object and for an object that is not a package, so the
    // single test of pPackage below covers the two cases.
    auto* pPackage = dynamic_cast<RyPackage*>(pObj.get());
    if (!pPackage || !RyComponentManager::IsComPkg(m_pPackageObj)) return 0;
    if (!m_pHeaderGnr) m_pHeaderGnr = std::make_unique<RyCOMWrapperGenerator>(m_pPackageObj);
    if (!m_pSourceGnr) m_pSourceGnr = std::make_unique<RyCOMWrapperGenerator>(m_pPackageObj);
    const RyString strRaw = pPackage->get_RawInterfacesFileName();
    // A package reached again in the same operation counts as a success although nothing is
    // written this time. The comparison is by file name, so two package objects with the same
    // raw-interfaces file share one wrapper.
    if (fIsCOMWrapperName(strRaw)) return 1;
    AddCOMWrapperName(strRaw);
    // This deletes the package object, so pPackage must not be used below. fWriteWrapperFiles
    // fetches an object of its own.
    pObj.reset();
    JnGnrFileSet files(GetFileSystem());
    m_pHeaderGnr->SetFileSet(&files);
    m_pSourceGnr->SetFileSet(&files);
    // The header may already be open when the source fails to open, so the output of both is
    // discarded before the file set.
    if (!fOpenWrapperFiles()) {
        m_pHeaderGnr->DiscardOutput();
        m_pSourceGnr->DiscardOutput();
        files.Discard();
        return 0;
    }
    if (!fWriteWrapperFiles()) {
        m_pHeaderGnr->DiscardOutput();
        m_pSourceGnr->DiscardOutput();
        files.Discard();
        return 0;
    }
    WriteEndOfFile();
    // Both outputs have been through CloseOutput by now, whatever it returned, so only the file
    // set is left to discard.
    if (!fCloseWrapperFiles()) {
        files.Discard();
        return 0;
    }
    return files.fCommit();
}

// The language read here serves twice: as the key for opening both files and later as the
// @FNCLNGSYS value in the source. This method must therefore run before fWriteWrapperFiles. The
// source is not opened when the header fails.
int RyCOMWrapperGenerator::fOpenWrapperFiles()
{
    JnGenObj gen(m_pPackageObj, nullptr, 0);
    // Cleared first, so that the language is an empty string when the verb is not known and
    // nothing is left from an earlier call.
    m_szLanguage[0] = '\0';
    if (pk_VERB_PkgLanguageSys) gen.pszGetSysValue(pk_VERB_PkgLanguageSys, m_szLanguage);
    return m_pHeaderGnr->fOpenWrapperFile("h", m_szLanguage, 0) &&
           m_pSourceGnr->fOpenWrapperFile("cpp", m_szLanguage, 0);
}

int RyCOMWrapperGenerator::fOpenWrapperFile(const char* pszExt, const char* pszImplKey, int fAppend)
{
    // With file output switched off nothing is opened, and that counts as success, so the caller
    // goes on.
    if (fGetNoFile()) return 1;
    // The base shows the path, reports a file name with blanks (7832) and makes them "_", with
    // the characters no file name may hold.
    return fOpenOutput(pszExt, pszImplKey, fAppend);
}

int RyCOMWrapperGenerator::fCloseWrapperFiles()
{
    // Each result is stored before the two are combined. Writing both calls around one "&&" would
    // leave the source open whenever the header failed to close.
    const int fHeader = m_pHeaderGnr->CloseOutput();
    const int fSource = m_pSourceGnr->CloseOutput();
    return fHeader && fSource;
}

// The closing line takes the key that is current, which is kKeyEnd after fWriteWrapperFiles, so it
// sorts behind everything else. It has to be written before SortLines puts the text in section
// order.
void RyCOMWrapperGenerator::WriteEndOfFile()
{
    for (RyCOMWrapperGenerator* pGen : {m_pHeaderGnr.get(), m_pSourceGnr.get()}) {
        pGen->WriteAt(0, "/**********************************EOF*****************************************/\n");
        pGen->SortLines();
    }
}

// Sections are opened in ascending key order, but text need not arrive in that order: WriteClass
// returns to earlier sections for each class, and the sort at the end of the file puts the lines
// in place. Both sub-generators must exist and be open.
int RyCOMWrapperGenerator::fWriteWrapperFiles()
{
    if (!pobjGetRealObject()) {
        RyAssertFailed(kSource, 149, "pobjGetRealObject()");
        return 0;
    }
    RyComponentManagerClient client;
    if (!RyComponentManager::IsComPkg(m_pPackageObj) || !m_pHeaderGnr || !m_pSourceGnr) return 0;
    std::unique_ptr<RyCMObjectBase> pObj(RyComponentManager::GetComponentObject(m_pPackageObj));
    auto* pPackage = dynamic_cast<RyPackage*>(pObj.get());
    if (!pPackage) return 0;
    RyCOMWrapperGenerator& h = *m_pHeaderGnr;
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    // The names are taken from the paths really opened, as opening may have replaced characters.
    // The guard, the #include in the source and the @FUNCTION line thus match the files on disk.
    const std::string strHeaderFile = std::filesystem::path(h.pszGetOutputPath()).filename().string();
    const std::string strSourceBase = std::filesystem::path(c.pszGetOutputPath()).stem().string();

    SetKey(kKeyHeader);
    h.WriteHeader();
    c.WriteHeader();

    SetKey(kKeyGuard);
    const std::string strGuard = GuardName(std::filesystem::path(strHeaderFile).stem().string());
    h.PrintfAt(0, "#ifndef __%s_H\n", strGuard.c_str());
    h.PrintfAt(0, "#define __%s_H\n\n", strGuard.c_str());
    for (RyCOMWrapperGenerator* pGen : {&h, &c})
        pGen->WriteAt(0, "#pragma warning( disable: 4146 4192 4278 4996 4700)\n");

    SetKey(kKeyIncludes);
    h.WriteAt(0, "#include \"RyComFld.h\"\n");
    h.WriteAt(0, "#include \"RyVariantFld.h\"\n");
    c.WriteAt(0, "#include \"rywafx.h\"\n");
    // The ATL header goes ahead of the generated one because every wrapper class there derives
    // from CComPtr.
    c.WriteAt(0, "#include <atlbase.h>\n");
    c.PrintfAt(0, "#include \"%s\"\n\n", strHeaderFile.c_str());
    WriteImports(pPackage);

    c.WriteAt(0, "// Make Processing Support:\n");
    c.WriteAt(0, "/*\n");
    // The lines stand inside a C comment, so the compiler passes over them. The surrogate is
    // printed with eight hexadecimal digits: 42 becomes 0x0000002A.
    c.PrintfAt(0, "@OBJ_SURROGATE=0x%8.8X\n", static_cast<uint32_t>(m_pPackageObj->surGetSurrogate()));
    c.PrintfAt(0, "@FUNCTION=%s\n", strSourceBase.c_str());
    c.PrintfAt(0, "@FNCLNGSYS=%s\n", m_szLanguage);
    c.PrintfAt(0, "@TYPE=%s\n", "INTERNAL");
    c.PrintfAt(0, "@PANEL=%s\n", "NO");
    c.PrintfAt(0, "@REPORT=%s\n", "NO");
    const char* pszVersion = szGetVersionNumber();
    c.PrintfAt(0, "@GENVRL=%s\n", pszVersion ? pszVersion : "");
    c.WriteAt(0, "*/\n\n");

    SetKey(kKeyNamespace);
    const std::string strNamespace = RyWrapTarget::sIdentifier(RyString(ObjName(m_pPackageObj).c_str())).c_str();
    // The brace opened here is closed after the last class, under kKeyBodies. The class lines and
    // typedefs have keys between these two, so they land inside the namespace and before the first
    // class body.
    h.PrintfAt(0, "namespace %s\n{\n\n", strNamespace.c_str());
    c.PrintfAt(0, "using namespace %s;\n\n", strNamespace.c_str());

    SetKey(kKeyBodies);
    // The index belongs to one package and is filled on first need, so map and flag are reset
    // together; clearing the map alone would leave the flag claiming an index that is gone.
    m_implementers.clear();
    m_fImplementersIndexed = 0;
    const int32_t lComponents = pPackage->get_ComponentCount();
    for (int32_t i = 0; i < lComponents; ++i) {
        RyComponent* pComponent = pPackage->get_Component(i);
        if (!pComponent) continue;
        // Takes ownership of the component. It is declared before the target, which borrows the
        // pointer, and so is destroyed after it.
        std::unique_ptr<RyComponent> pOwned(pComponent);
        RyWrapTarget target(pComponent, pComponent->get_DefaultInterface(0));
        WriteClass(target, pPackage);
    }
    const int32_t lInterfaces = pPackage->get_InterfaceCount();
    for (int32_t i = 0; i < lInterfaces; ++i) {
        std::unique_ptr<RyInterface> pInterface(pPackage->get_Interface(i));
        if (!pInterface) continue;
        // A null component marks an interface wrapped for its own sake; WriteClass then looks for
        // a component that implements it.
        RyWrapTarget target(nullptr, pInterface.get());
        WriteClass(target, pPackage);
    }
    h.WriteAt(0, "}");
    SetKey(kKeyEnd);
    h.WriteAt(0, "\n#endif\n");
    return 1;
}

// All of this goes into the header: the wrapper headers of the imported packages, last import
// first, then any message about the library, then the #import itself. A library that is not found
// does not stop generation; it is logged and noted as a comment in the header.
void RyCOMWrapperGenerator::WriteImports(RyPackage* pPackage)
{
    RyCOMWrapperGenerator& h = *m_pHeaderGnr;
    const int32_t lImports = pPackage->get_ImportPkgCount();
    for (int32_t i = lImports - 1; i >= 0; --i) {
        std::unique_ptr<RyPackage> pImport(pPackage->get_ImportPkg(i));
        if (pImport)
            h.PrintfAt(0, "#include \"%s.h\"\n", RyComponentManager::GetOriginalName(pImport->GetBaseObj()).c_str());
    }
    const RyString strPath = RyComponentManager::GetPathOfPkg(pPackage);
    if (strPath.IsEmpty()) {
        GUID guid{};
        RyCOMImport::FormatRyNameAsGUID(pPackage->get_UUID().c_str(), guid);
        const RyString strGuid =
            RyCOMImport::FormatGUIDAsString(guid, RyString("{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}"));
        unsigned long ulMajor = 0, ulMinor = 0;
        pPackage->get_Version(ulMajor, ulMinor);
        // Used for the message only: major 2 and minor 1 give "2.1". A package with a narrative is
        // shown as its name followed by the narrative in parentheses.
        const std::string strVersion = std::to_string(ulMajor) + "." + std::to_string(ulMinor);
        std::string strPackage = ObjName(m_pPackageObj);
        const RyString strNarrative = RyCMObjectBase::get_Narrative(m_pPackageObj);
        if (!strNarrative.IsEmpty()) strPackage += std::string(" (") + strNarrative.c_str() + ")";
        ErrorLog(kMsgComWrapLibraryNotFound, strPackage.c_str(), strGuid.c_str(), strVersion.c_str());
        h.PrintfAt(0, "// %s\n",
                   Formatted(kMsgComWrapLibraryNotFound, {strPackage, strGuid.c_str(), strVersion}).c_str());
    } else {
        // The overload with an error code does not throw. A path that cannot be examined gives
        // false and is reported like a missing file.
        std::error_code ec;
        if (!std::filesystem::exists(strPath.c_str(), ec)) {
            ErrorLog(kMsgComWrapFileMissing, strPath.c_str());
            h.PrintfAt(0, "// %s\n", Formatted(kMsgComWrapFileMissing, {strPath.c_str()}).c_str());
        }
    }
    // The directive is one logical line carried over several by backslashes. It is written with
    // WriteAt and not PrintfAt, so a "%" in the path or the attributes is not read as a format.
    // With raw_dispinterfaces the imported dispinterface calls return an HRESULT, which the
    // generated accessors store in m_hresult.
    std::string strBlock = std::string("#import <") + strPath.c_str() + "> " + " \\\n\t\traw_dispinterfaces " +
                           " \\\n\t\trename_namespace( " + "\"" +
                           RyWrapTarget::sIdentifier(pPackage->get_PackageName()).c_str() + "\"" + " ) \\\n\t\t" +
                           ImportRenames(m_pPackageObj);
    // The name of the label is the attribute text itself and is added unchanged behind the
    // renames.
    JnObj* pAttributes = RyCMObjectBase::GetTripleTarget(m_pPackageObj, pk_VERB_PkgWrapperImportAttributesLbl);
    if (pAttributes) strBlock += ObjName(pAttributes);
    strBlock += "\n";
    h.WriteAt(0, strBlock.c_str());
}

void RyCOMWrapperGenerator::WriteClass(RyWrapTarget& target, RyPackage* pPackage)
{
    RyCOMWrapperGenerator& h = *m_pHeaderGnr;
    RyInterface* pInterface = target.pInterface;
    if (!pInterface) {
        // A component without an interface has no class: its head would name none.
        if (target.pComponent)
            ErrorLog(kMsgComWrapNoInterface, ObjName(target.pComponent->GetBaseObj()).c_str(),
                     ObjName(m_pPackageObj).c_str());
        return;
    }
    // An interface that extends nothing gets no class, and no message either; IUnknown is the one
    // exception.
    if (pInterface->get_ExtendsIntCount() == 0 && ObjName(pInterface->GetBaseObj()) != "IUnknown") return;
    const RyString strW = target.sGetWrapperName();
    if (pInterface->get_IfTypedefed()) {
        std::unique_ptr<RyInterface> pOf(pInterface->get_TypedefInt());
        RyWrapTarget of(nullptr, pOf.get());
        // An alias gets a single typedef instead of a class. The key must go back to kKeyBodies
        // before returning, since the next class and the closing brace of the namespace are
        // written under whatever key is current.
        h.SetSequenceKey(kKeyTypedefs);
        h.PrintfAt(0, "typedef class %s %s;\n", of.sGetWrapperName().c_str(), strW.c_str());
        h.SetSequenceKey(kKeyBodies);
        return;
    }
    h.SetSequenceKey(kKeyClassLines);
    h.PrintfAt(0, "CLASS(%s)\n", strW.c_str());
    h.SetSequenceKey(kKeyBodies);

    const std::string strIn = target.sGetInterfaceName().c_str();
    const std::string strPackageName =
        RyWrapTarget::sIdentifier(target.pComponent ? target.pComponent->get_PackageName()
                                                    : pInterface->get_PackageName())
            .c_str();
    // The two system interfaces are named without a package, any other as "Package::Interface".
    // This text serves as the template argument of CComPtr and in __uuidof.
    const std::string strQ = strIn == "IDispatch" || strIn == "IUnknown" ? strIn : strPackageName + "::" + strIn;
    const char* pszW = strW.c_str();
    h.PrintfAt(0, "class %s : public CComPtr<%s>, public RyComFld\n", pszW, strQ.c_str());
    std::string strComponent = target.sGetComponentName().c_str();
    if (!target.pComponent) {
        // The first component of the package that implements an interface of this name, from
        // an index made once for the package.
        if (!m_fImplementersIndexed) {
            // The flag, not an empty map, tells that the scan was done, so a package whose
            // components implement nothing is scanned only once. As emplace keeps an existing
            // entry, an interface implemented by components A and B, in that order, maps to A.
            m_fImplementersIndexed = 1;
            const int32_t lComponents = pPackage->get_ComponentCount();
            for (int32_t i = 0; i < lComponents; ++i) {
                std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(i));
                if (!pComponent) continue;
                const std::string strName = RyWrapTarget::sCppName(pComponent->GetBaseObj()).c_str();
                const int32_t lImplemented = pComponent->get_InterfaceCount();
                for (int32_t j = 0; j < lImplemented; ++j) {
                    std::unique_ptr<RyInterface> pImplemented(pComponent->get_Interface(j));
                    if (pImplemented)
                        m_implementers.emplace(RyWrapTarget::sCppName(pImplemented->GetBaseObj()).str(), strName);
                }
            }
        }
        const auto it = m_implementers.find(strIn);
        if (it != m_implementers.end()) strComponent = it->second;
    }
    // With a component known, the generated constructor also passes the class's identifier and
    // initialises COM. Without one it passes the interface's identifier alone and leaves COM as it
    // is.
    if (!strComponent.empty())
        h.Printf("{\n\npublic:\n\t%s()\n\t\t:RyComFld(__uuidof(%s), __uuidof(%s)){::CoInitialize(NULL);}\n", pszW,
                 strQ.c_str(), (strPackageName + "::" + strComponent).c_str());
    else
        h.Printf("{\n\npublic:\n\t%s()\n\t\t:RyComFld(__uuidof(%s)){}\n", pszW, strQ.c_str());
    h.Printf("\t~%s()\n\t{\n\t\tRelease();\n\t\tCleanUp();\n\t}\n", pszW);
    // The generated Release gives up the reference only when the object is neither connected to a
    // control nor cast from another, and it swallows exceptions from that call. It clears p in
    // every case, so the CComPtr destructor that runs afterwards finds nothing to release.
    h.Write("\tvoid Release() { if(!isConnectedToControl() && !isCastFromObject() && p ) { try{ "
            "ClearCreationDetails();p->Release(); } catch(...){} } ClearInterface(); } \n\tvoid AddRef(){}\n\tvoid "
            "**\tGetInterfaceAddress()\t\t{ return (void**)&p; }\n\t::IUnknown*\tGetInterface()\t\t\t{ return "
            "(::IUnknown*)(*GetInterfaceAddress());}\n\tvoid ClearInterface()\t\t\t\t{ p = NULL; }\n");
    h.Printf("\t%s& operator=(%s &fld)\n", pszW, pszW);
    h.Write("\t{\n\t\tp = fld.p;\n");
    h.Write("\t\tif(p) p->AddRef();\n");
    h.Write("\t\tSetCastFrom( TRUE );\n");
    h.Write("\t\tm_pFnc = fld.pGetFunction();\n\t\treturn *this;\n\t}\n");
    h.Printf("\t%s& operator=(%s &fld)\n", pszW, strIn.c_str());
    h.Write("\t{\n\t\tp= &fld;\n");
    h.Write("\t\tSetCastFrom( TRUE );\n");
    h.Write("\t\treturn *this;\n\t}\n");
    h.Printf("\t%s& operator=(%s* fld)\n", pszW, strIn.c_str());
    h.Write("\t{\n\t\tp= fld;\n");
    h.Write("\t\tSetCastFrom( TRUE );\n");
    h.Write("\t\treturn *this;\n\t}\n");
    // Both calls add declarations to the class body still open in the header and write the
    // matching bodies to the source, so they must come before the closing brace.
    fWritePropertyAccess(target);
    fWriteMethods(target);
    h.WriteAt(0, "\n};");
}

// The generator is declared last and so is destroyed first, while the profile session on the build
// file is still open.
int fGenerateComWrapper(JnObj* pPackage)
{
    const RyString strBuildFile = JnBuildFilePath();
    RyProfileSession buildFile(strBuildFile.c_str());
    RyCOMWrapperGenerator generator(pPackage);
    return generator.fGenerate();
}
