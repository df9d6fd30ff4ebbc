// The C++ import headers of packages; the walk for referenced libraries is the import's.
#include "repository/cmpmgr/rycomtlh.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/comimport-tlh.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rypump.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {
// The lines of a text file without their line ends; false when it cannot be opened.
bool ReadLines(const std::string& strPath, std::vector<std::string>& lines)
{
    // Binary mode leaves the line ends as they are in the file on every platform; the loop then
    // takes off the carriage return itself.
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return false;
    std::string strLine;
    // A last line without a line end still counts, and a line end at the very end adds no empty
    // line. The lines are appended to what the vector already holds.
    while (std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        lines.push_back(strLine);
    }
    return true;
}

bool Contains(const std::string& str, const char* pszPart) { return str.find(pszPart) != std::string::npos; }

// The part after the last folder separator; both "\" and "/" separate.
size_t FileNameStart(const std::string& strPath)
{
    size_t iSep = strPath.find_last_of("\\/");
    return iSep == std::string::npos ? 0 : iSep + 1;
}

// The package of that library: named so, or so followed by its version's digits, as the
// import names a package.
bool IsNamed(RyPackage* pPackage, const char* pszName)
{
    JnObj* pObj = pPackage ? pPackage->GetBaseObj() : nullptr;
    if (!pObj) return false;
    std::string strName = pObj->pszGetName();
    // "stdole2" and "STDOLE" both match "stdole". A name of digits alone has no other character to
    // find and matches nothing.
    size_t iEnd = strName.find_last_not_of("0123456789");
    return iEnd != std::string::npos && RyString(strName.substr(0, iEnd + 1)).CompareNoCase(pszName) == 0;
}

// A rename attribute of one name into stdole's namespace.
std::string Rename(const char* pszName)
{
    // For "GUID" this gives rename("GUID", "stdole::GUID").
    return std::string("rename(\"") + pszName + "\", \"stdole::" + pszName + "\")";
}

std::string RenameDefault(std::initializer_list<const char*> names)
{
    std::string str;
    for (const char* pszName : names) {
        if (!str.empty()) str += ' ';
        str += Rename(pszName);
    }
    return str;
}

// The three rename values of the user's profile, each written back; the values that are
// not empty, joined by blanks.
std::string ProfileRenames()
{
    const std::string defaults[] = {
        RenameDefault({"IFontDisp", "IPictureDisp", "IFontEventsDisp", "GUID", "DISPPARAMS"}),
        RenameDefault({"EXCEPINFO", "OLE_HANDLE"}),
        "",
    };
    // Keys and defaults are paired by position, so another key needs another default at the same
    // place.
    const char* const keys[] = {"Rename1", "Rename2", "Rename3"};
    std::string strRenames;
    for (size_t i = 0; i < std::size(keys); ++i) {
        std::vector<char> buf(4096);
        GetDefault("TLHImport", keys[i], defaults[i].c_str(), buf.data(), static_cast<int>(buf.size()));
        SetDefault("TLHImport", keys[i], buf.data());
        // Skipping an empty value also keeps a doubled or trailing blank out of the joined text.
        if (!buf[0]) continue;
        if (!strRenames.empty()) strRenames += ' ';
        strRenames += buf.data();
    }
    return strRenames;
}

std::string ImportLine(const std::string& strTypeLib, RyPackage* pPackage, int fRawInterfacesOnly,
                       const std::string& strRenames)
{
    // The base object is used without a test; WriteHeaderFile lets only packages that have one
    // come this far.
    std::string strLine = "#import \"" + strTypeLib + "\" rename_namespace(\"" + pPackage->GetBaseObj()->pszGetName() +
                          "\") raw_dispinterfaces";
    if (fRawInterfacesOnly) strLine += " raw_interfaces_only";
    // The renames point into the stdole namespace, so the line that imports that library itself
    // goes without them, as does the one for stdtype.
    if (!strRenames.empty() && !IsNamed(pPackage, "stdole") && !IsNamed(pPackage, "stdtype"))
        strLine += " " + strRenames;
    return strLine + "\n";
}
} // namespace

// A null package gives 0. Otherwise the imported packages are handled first, from the last in the
// list to the first, and the package itself comes at the end and supplies the result.
int ImportTLHFileWithImports(RyPackage* pPackage, RyCOMImport* pImport)
{
    if (!pPackage) return 0;
    JnContainer<RyPackage> imports;
    pPackage->get_AllImpPackageList(imports);
    std::vector<RyPackage*> order(imports.begin(), imports.end());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it) ImportTLHFile(*it, pImport);
        PumpMsgs(64);
    }
    int fResult = ImportTLHFile(pPackage, pImport);
    // The list is shared by the whole route: after this, MergeAllTLHFiles and RemoveAllImpFiles
    // find nothing to work on until new names are added.
    GetGeneratedTLHFiles().clear();
    // The vector above holds only copies of the container's pointers, so the flush waits until the
    // last of them has been used.
    imports.FlushData();
    return fResult;
}

int ImportTLHFile(RyPackage* pPackage, RyCOMImport*)
{
    JnObj* pObj = pPackage ? pPackage->GetBaseObj() : nullptr;
    if (!pObj) return 1;
    pPackage->put_FileName();
    // The inner call supplies the raw-interfaces source object, named after the package, and the
    // outer call then gives that object its file name.
    pPackage->put_RawInterfacesFileName(pPackage->put_RawInterfaces(pObj->pszGetName()));
    return 1;
}

RyString GetExternalTLHFileName(RyPackage* pPackage, RyTypeLibStore& store)
{
    std::string strPath = RyCOMImport::GetTypeLibName(pPackage, store).str();
    // The folder goes first, so that a dot in a folder name cannot be taken for the extension.
    // Only the last dot counts: "C:\libs\my.lib.tlb" becomes "my.lib", then "my.lib.tlh".
    std::string strName = strPath.substr(FileNameStart(strPath));
    size_t iDot = strName.rfind('.');
    if (iDot != std::string::npos) strName.erase(iDot);
    return RyString(strName + ".tlh");
}

int CreateTLHImportBatchFile(RyString& strBatchFile, RyString& strCompilerDir, RyString& strBaseName)
{
    // No compiler's installation key exists here: the folder stays empty.
    strCompilerDir.Empty();
    std::ofstream out(strBatchFile.str(), std::ios::binary | std::ios::trunc);
    if (out) {
        out << "Call \"" << strCompilerDir.str() << "\\bin\\vcvars32.bat\"\n"
            << "\"" << strCompilerDir.str() << "\\bin\\cl\" /c " << strBaseName.str() << ".cpp\n";
        // Closing writes out what is still buffered and marks the stream when that fails, so the
        // single test below covers opening, writing and closing.
        out.close();
    }
    if (!out) {
        RyComponentManager::IncrementMessageCount();
        pkRepoCallbacks()->RaiseError(kMsgComImportFileNotCreated, 0, strBatchFile.c_str());
        return 0;
    }
    return 1;
}

// The exit code is not written, so a caller must not read it after the 0.
int ExecuteTLHCompile(RyString&, DWORD*)
{
    // The compiler runs only on the platforms it was made for; nothing is started here.
    return 0;
}

void WriteHeaderFile(RyString& strBaseName, RyString& strTypeLibPath, RyPackage* pPackage, int fRawInterfacesOnly,
                     RyTypeLibStore& store)
{
    // Tested before the file is opened, because opening empties a header that is already there.
    if (!pPackage || !pPackage->GetBaseObj()) return;
    std::ofstream out(strBaseName.str() + ".h", std::ios::binary | std::ios::trunc);
    if (!out) return;
    std::string strRenames = ProfileRenames();
    JnContainer<RyPackage> imports;
    pPackage->get_ImpPackageList(imports);
    std::vector<RyPackage*> order;
    // Entries without a base object are left out here, since both IsNamed and ImportLine work from
    // its name.
    for (RyPackage* p : imports)
        if (p && p->GetBaseObj()) order.push_back(p);
    // One import of stdtype takes the renames from every line, that of the package itself
    // included.
    if (std::any_of(order.begin(), order.end(), [](RyPackage* p) { return IsNamed(p, "stdtype"); })) strRenames.clear();
    // Imports A and B give the lines B, A and then the package, whose own types may refer to those
    // of the libraries before it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        out << ImportLine(RyCOMImport::GetTypeLibName(*it, store).str(), *it, fRawInterfacesOnly, strRenames);
    }
    out << ImportLine(strTypeLibPath.str(), pPackage, fRawInterfacesOnly, strRenames);
    imports.FlushData();
}

int MergeAllTLHFiles(JnContainer<RyPackage>& packages, RyTypeLibStore& store)
{
    for (RyPackage* pPackage : packages) {
        if (!pPackage) continue;
        std::string strName = GetExternalTLHFileName(pPackage, store).str();
        // A header belongs to the package when its path contains the package's header name. The
        // first match is merged and the search ends, so a package takes at most one header; the
        // result of the merge does not change the 1 returned.
        for (const RyString& strFile : GetGeneratedTLHFiles()) {
            if (!Contains(strFile.str(), strName.c_str())) continue;
            MergeTLHFile(strFile, pPackage);
            break;
        }
    }
    return 1;
}

int MergeTLHFile(const RyString& strHeaderPath, RyPackage* pPackage)
{
    JnObj* pSource =
        pPackage ? RyCMObjectBase::GetTripleTarget(pPackage->GetBaseObj(), pk_VERB_PkgRawInterfacesSrc) : nullptr;
    // A package without a raw-interfaces source, or with one that cannot be edited, is left as it
    // is and still counts as done; 0 means only that the header could not be opened.
    if (!pSource || !pSource->fCanEdit(0, 1)) return 1;
    std::string strTLI = strHeaderPath.str();
    // The implementation file differs from the header in its last letter: "foo.tlh" becomes
    // "foo.tli".
    if (!strTLI.empty()) strTLI.back() = 'i';
    std::vector<std::string> lines;
    if (!ReadLines(strHeaderPath.str(), lines)) return 0;
    RyString strText;
    bool fSkipping = false;
    for (const std::string& strLine : lines) {
        // The marker lines are not copied themselves. The include of the .tli and the start of a
        // map region are each replaced by the text of the implementation file; after a start, the
        // header's own lines are dropped until the stop. An implementation file that cannot be
        // opened adds nothing, and the merge goes on.
        if (Contains(strLine, "#include") && Contains(strLine, ".tli")) {
            MergeTLIFile(RyString(strTLI), strText);
        } else if (Contains(strLine, "#pragma start_map_region")) {
            MergeTLIFile(RyString(strTLI), strText);
            fSkipping = true;
        } else if (Contains(strLine, "#pragma stop_map_region")) {
            fSkipping = false;
        } else if (!fSkipping) {
            strText += strLine.empty() ? " " : (strLine + "\r\n").c_str();
        }
    }
    // The saved length counts the closing null as well.
    pSource->SaveFromBuf(LP_MESSAGE, strText.c_str(), strText.GetLength() + 1);
    return 1;
}

int MergeTLIFile(const RyString& strPath, RyString& strText)
{
    std::vector<std::string> lines;
    if (!ReadLines(strPath.str(), lines)) return 0;
    for (const std::string& strLine : lines) {
        if (!Contains(strLine, "pragma once")) strText += strLine.empty() ? " " : strLine.c_str();
        strText += "\r\n";
    }
    return 1;
}

int RemoveAllImpFiles()
{
    // Only the files go; the names stay in the list, and a second call simply finds no files to
    // delete.
    for (const RyString& strFile : GetGeneratedTLHFiles()) RemoveTLHRelatedFiles(strFile);
    return 1;
}

int RemoveTLHRelatedFiles(const RyString& strPath)
{
    // Only a dot of the file's own name starts its extension.
    std::string strBase = strPath.str();
    size_t iDot = strBase.rfind('.');
    // In "C:\a.b\foo" the last dot is at 4 and the name starts at 7, so nothing is cut and the
    // files are "foo.tlh" and "foo.tli" in that folder.
    if (iDot != std::string::npos && iDot >= FileNameStart(strBase)) strBase.erase(iDot);
    for (const char* pszExt : {".tlh", ".tli"}) {
        JnOSFile file((strBase + pszExt).c_str());
        if (file.Exists()) file.Delete();
    }
    return 1;
}

// One list for the whole program, made at the first call. It is given by reference, so a change by
// one caller is seen by all the others.
std::vector<RyString>& GetGeneratedTLHFiles()
{
    static std::vector<RyString> files;
    return files;
}
