// The Windows NT and Java build events.
#include "program/gen/base/build/buildevt.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"

#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryjavaconv.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/gen/base/build/ryjavamake.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rysecret.h"
#include "platform/ryutil/rytext.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/generate.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ntbuild.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
const char* const kSource = "Buildevt";
const char* const kNTSection = "WINNT build";

// A missing implementation or system value gives an empty string, so the strcmp calls and
// std::string copies made from the result need no null check for either case.
const char* SysValue(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }

// A key of the system's build section, else of the platform's section when that is given.
std::string Setting(RyConversation& conv, const char* pszKey, const char* pszFallback, const char* pszDefault = "")
{
    RyRemoteCfgInfo* pInfo = conv.pkGetRemoteInfo();
    // The first lookup passes an empty default so that an empty answer means "not set here" and
    // the fallback section gets its turn. pszDefault takes part only in the last step: through the
    // fallback lookup when a section is given, directly when pszFallback is null. A key configured
    // as empty therefore counts as not set.
    std::string str = pInfo ? pszGetBuildOption(pInfo->sGetBuildSection(), pszKey, "").str() : std::string();
    if (str.empty() && pszFallback) str = pszGetBuildOption(pszFallback, pszKey, pszDefault).str();
    if (str.empty() && !pszFallback) str = pszDefault;
    return str;
}

// A stored password in clear: a sealed one opened, an older clear one as it stands.
std::string Clear(const std::string& strStored)
{
    RyString strClear;
    fRyRevealSecret(strStored.c_str(), strClear);
    return strClear.str();
}

// The resource text is itself the format and must take exactly one string argument. The result is
// cut to 511 characters.
std::string Formatted(int idText, const char* pszArg)
{
    char sz[512];
    std::snprintf(sz, sizeof sz, RyResText(idText), pszArg);
    return sz;
}

void MainStatus(const char* pszText) { SetGenMainStatusText(pszText); }

// Both separators count, so a path mixing them still works: "C:\gen/Ord.java" gives "Ord.java". A
// path without a separator comes back whole, one ending in a separator gives an empty name.
std::string FileNameOf(const std::string& strPath)
{
    const size_t i = strPath.find_last_of("/\\");
    return i == std::string::npos ? strPath : strPath.substr(i + 1);
}

// Digits come out lowest first and are inserted at the front: 35 gives "Z", 36 gives "10". The
// loop tests at its end so that 0 gives "0" instead of an empty string.
std::string Base36(uint32_t u)
{
    std::string str;
    do {
        const uint32_t d = u % 36;
        str.insert(str.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
        u /= 36;
    } while (u);
    return str;
}

// The share of the implementation's source folder: its share name, else the folder's own
// path on this computer (the server reads "\\COMPUTER\dir\file" as this computer's file).
std::string ShareOf(JnImplObj* pImpl, const std::string& strFolder)
{
    std::string strShare = pImpl ? pImpl->GetSourceShareName().str() : std::string();
    if (strShare.empty()) {
        // The folder is made absolute first because the server cannot resolve a path relative to
        // this process. "/home/gen/src/" ends up as "home\gen\src".
        strShare = fs::absolute(strFolder).lexically_normal().string();
        while (!strShare.empty() && strShare.back() == '/') strShare.pop_back();
        std::replace(strShare.begin(), strShare.end(), '/', '\\');
        // UncPath puts its own backslash between computer and share, so a leading one here would
        // double it.
        if (!strShare.empty() && strShare.front() == '\\') strShare.erase(0, 1);
    }
    return strShare;
}

std::string ComputerName()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    return pManager ? pManager->sGetComputerName().str() : std::string();
}

// dynamic_cast passes null through, so the result of pkConnect() can go straight in; null comes
// back for no conversation as well as for one of another kind.
RyRPCConversation* NTConversation(RyConversation* pConv) { return dynamic_cast<RyRPCConversation*>(pConv); }

// The file name the generators give the object's files.
std::string FileStem(JnObj* pObj) { return sFunctionClassBaseName(pObj).str(); }

// Overwrites part of a fixed-length record without changing its length: as many characters are
// replaced as are put in. Longer text is cut to iLen and shorter text leaves the record's blanks
// after it, so "AB" in a field of 5 keeps three blanks. iOffset must lie within the record.
void Place(std::string& strRecord, size_t iOffset, size_t iLen, const std::string& str)
{
    strRecord.replace(iOffset, std::min(iLen, str.size()), str.substr(0, std::min(iLen, str.size())));
}
} // namespace

// The script is read whole into memory and changed there before anything is written. The name is
// found by a plain case-sensitive search and replaced once: with "ORDERS" and the request name
// "ORDERS A7", "CREATE TABLE ORDERS (" becomes "CREATE TABLE ORDERS A7 (". A script that does not
// hold the name still gets its line ends normalised; an empty name leaves the file untouched and
// counts as done.
int fRewriteName(const std::string& strPath, const std::string& strName, const std::string& strRequest,
                 const std::string& strTemporary)
{
    if (strName.empty()) return 1;
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return 0;
    // The temporary lies in the script's own folder so that the later rename stays within one file
    // system; a rename across file systems fails.
    const fs::path temp = fs::path(strPath).parent_path() / strTemporary;
    std::string strText, strLine;
    int fDone = 0;
    while (std::getline(in, strLine)) {
        // The file is read in binary, so a CR LF script leaves the CR on each line; without this
        // the output would hold CR CR LF.
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        if (!fDone) {
            const size_t i = strLine.find(strName);
            if (i != std::string::npos) {
                strLine.replace(i, strName.size(), strRequest);
                fDone = 1;
            }
        }
        // A last line without a line end gains one here.
        strText += strLine + "\r\n";
    }
    // getline stops the same way at the end of the file and on a read error. Only bad() tells them
    // apart, and a half-read text must not replace the script.
    if (in.bad()) return 0;
    in.close();
    std::error_code ec;
    {
        // The block closes the stream before the rename. The explicit flush brings out write
        // errors, such as a full disk, while the temporary can still be dropped and the script is
        // untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(strText.data(), static_cast<std::streamsize>(strText.size())) || !out.flush()) {
            out.close();
            fs::remove(temp, ec);
            return 0;
        }
    }
    fs::rename(temp, strPath, ec);
    if (ec) fs::remove(temp, ec);
    return ec ? 0 : 1;
}

int fRewriteRequestName(const JnBuild& event, const std::string& strPath)
{
    const std::string strRequest = event.rkGetRequestName().str();
    const std::string strTag = event.rkGetIdentityTag().str();
    // Only a request name that ends in the tag and has at least two characters before it is worked
    // on. With the tag "A7", "ORDERS A7" goes on, while "A7" and " A7" return 1 with nothing to
    // do. The length test must stay first: it keeps the unsigned subtraction in the compare from
    // wrapping.
    if (strTag.empty() || strRequest.size() <= strTag.size() + 1 ||
        strRequest.compare(strRequest.size() - strTag.size(), strTag.size(), strTag) != 0)
        return 1;
    // The object's own name gives way to the request name, which carries the tag.
    JnObj* pObj = event.pobjGetObject();
    // An event without an object, or with an unnamed one, yields an empty name, which makes
    // fRewriteName return 1 without opening the script.
    const std::string strName = pObj && pObj->pszGetName() ? pObj->pszGetName() : "";
    const std::string strExt = event.pkGetImplObj() ? event.pkGetImplObj()->GetSrcFileExt() : "";
    // The temporary's name comes from the object's surrogate in base 36, which keeps it short:
    // surrogate 36 with the extension "sql" gives "X10.sql".
    return fRewriteName(strPath, strName, strRequest,
                        "X" + Base36(pObj ? static_cast<uint32_t>(pObj->surGetSurrogate()) : 0) + "." + strExt);
}

// ---- the Windows NT event ----

std::string JnBuildNT::DatabaseSpec(const char* pszSysValue, const std::string& strSource)
{
    // A null system value is treated as not ODBC. The source "SALES" gives "1SALES" for ODBC and
    // "2SALES" otherwise. The cut to 99 characters counts the leading digit and leaves one
    // position of the 100-byte field for a terminating zero.
    const std::string str = (std::strcmp(pszSysValue ? pszSysValue : "", "ODBCWinNT") == 0 ? "1" : "2") + strSource;
    return str.substr(0, kDatabaseLen - 1);
}

std::string JnBuildNT::UncPath(const std::string& strComputer, const std::string& strShare, const std::string& strFile)
{
    // "PC1", "src" and "ORD.h" give "\\PC1\src\ORD.h". A computer name that already starts with
    // two backslashes is not given two more.
    std::string str = strComputer;
    if (str.rfind("\\\\", 0) != 0) str = "\\\\" + str;
    return str + "\\" + strShare + "\\" + strFile;
}

// The server fetches the file itself by the share path; pszLocalPath serves only the status
// display. Batch events leave the status window alone.
int JnBuildNT::fCopyFileToServer(const char* pszUncPath, const char* pszServerPath, const char* pszLocalPath)
{
    RyRPCConversation* pConv = NTConversation(pkConnect());
    if (!pConv) return 0;
    if (!fIsBatch()) {
        const std::string strText = Formatted(kTxtTransferringSourceTo, pConv->szName());
        MainStatus(strText.c_str());
        SetGenStatusText(strText.c_str());
        SetGenStatusFile(pszLocalPath);
    }
    if (pConv->iCopyFileToServer(pszUncPath, pszServerPath) != 0) {
        ErrorLog(kMsgNtSourceTransferError, pszGetText());
        return 0;
    }
    // A cancel noticed here does not undo the copy: only the count and the closing text are left
    // out, and the result is still 1.
    if (!fIsBatch() && !fGenStatusCancelled()) {
        CountGenStatusLine();
        MainStatus(RyResText(kTxtTransferringSourceDone));
    }
    return 1;
}

// One file name, the member's name with the extension, is placed in three folders: the local
// source folder, the same folder seen through the share, and the server's "srvsrcdir". Member
// "ORD", extension "h" and the server folder "D:\src" give "D:\src\ORD.h" as the target.
int JnBuildNT::fCopyNamed(const char* pszExt, int fOptional)
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    const std::string strFolder = fs::path(rkGetSourceFile().Path()).parent_path().string();
    const std::string strFile = std::string(pszGetMemberName()) + "." + pszExt;
    const std::string strLocal = (fs::path(strFolder) / strFile).string();
    std::error_code ec;
    // Only an optional file is looked for locally. A required one goes straight to the copy, whose
    // failure is then reported.
    if (fOptional && !fs::exists(strLocal, ec)) return 1;
    const std::string strServer = Setting(*pConv, "srvsrcdir", kNTSection) + "\\" + strFile;
    const std::string strUnc = UncPath(ComputerName(), ShareOf(pkGetImplObj(), strFolder), strFile);
    return fCopyFileToServer(strUnc.c_str(), strServer.c_str(), strLocal.c_str());
}

// What is sent depends on the object: a table, view or database function is one script, while a
// function or package in the platform's own language brings its header and resource files too. The
// first failed copy ends the transfer with 0. The event must have an implementation object, whose
// file extension is used unchecked.
int JnBuildNT::TransferSource()
{
    ResetGenStatusLines();
    RyConversation* pConv = pkConnect();
    if (!NTConversation(pConv)) return 0;
    char szPath[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szPath);
    RY_ASSERT(pkGetBuildOptions(), return 0);
    JnObj* pObj = pobjGetObject();
    JnObjType* pType = pkGetObjType();
    const char* pszExt = pkGetImplObj()->GetSrcFileExt();
    const std::string strSys = SysValue(pkGetImplObj());
    if (pType == pk_TYPE_Table || pType == pk_TYPE_View) {
        // The rewrite must come before the copy, because the server reads the script from this
        // computer's folder as it stands at that moment.
        if (!fRewriteRequestName(*this, rkGetSourceFile().Path())) return 0;
        return fCopyNamed(pszExt, 0);
    }
    // ODBC and Oracle implementations of a function are left out here: they exist on the server as
    // database objects and need only their script.
    const int fFunction = pType == pk_TYPE_Function && strSys != "ODBCWinNT" && strSys != "OracleWinNT";
    const int fPackage = pType == pk_TYPE_Package && strSys == sGenPlaceLanguage(kGenGroupWindowsNT);
    if (!fFunction && !fPackage) return fCopyNamed(pszExt, 0);
    // The main source and the header are required; "str" and "rc" are sent only when they were
    // generated.
    if (!fCopyNamed(pszExt, 0) || !fCopyNamed("h", 0) || !fCopyNamed("str", 1) || !fCopyNamed("rc", 1)) return 0;
    if (fFunction) return 1;
    // The component object belongs to this method and is freed on every return. Plain functions
    // have already left, so from here on the event is a package.
    const std::unique_ptr<RyCMObjectBase> pComponent(pObj ? RyComponentManager::GetComponentObject(pObj) : nullptr);
    if (!pComponent) return 0;
    if (RyComponentManager::IsComPkg(pObj))
        if (auto* pPackage = dynamic_cast<RyPackage*>(pComponent.get())) {
            std::string strRaw = pPackage->get_RawInterfacesFileName().str();
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char above 127 can have.
            for (char& c : strRaw) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!strRaw.empty()) {
                const std::string strFolder = fs::path(rkGetSourceFile().Path()).parent_path().string();
                const std::string strFile = strRaw + ".TLH";
                std::error_code ec;
                // The type library header is sent only if it is in the source folder; a raw
                // interfaces name "orders" is looked for as "ORDERS.TLH". Its absence does not
                // fail the transfer.
                if (fs::exists(fs::path(strFolder) / strFile, ec)) {
                    const std::string strServer = Setting(*pConv, "srvsrcdir", kNTSection) + "\\" + strFile;
                    const std::string strUnc = UncPath(ComputerName(), ShareOf(pkGetImplObj(), strFolder), strFile);
                    if (!fCopyFileToServer(strUnc.c_str(), strServer.c_str(), (fs::path(strFolder) / strFile).c_str()))
                        return 0;
                }
            }
        }
    // Here "rc" is required, although it was optional above, so it is copied without first
    // checking that it exists.
    if (RyComponentManager::IsComConnPkg(pObj))
        for (const char* psz : {"idl", "def", "rgs", "rc"})
            if (!fCopyNamed(psz, 0)) return 0;
    return 1;
}

namespace {
// Holds the database logon for one server call. The destructor overwrites this member's password
// characters while the string still owns them; explicit_bzero is used because an ordinary memset
// on memory about to be freed may be optimised away.
struct NTDatabase {
    std::string strSpec;
    std::string strUser;
    std::string strPassword;
    ~NTDatabase() { explicit_bzero(strPassword.data(), strPassword.size()); }
};

// The system value picks one of two sets of keys, so ODBC and Oracle settings can stand side by
// side in one section. User and password are cut to 31 characters, one less than their field.
void ReadDatabase(RyConversation& conv, JnImplObj* pImpl, NTDatabase& db)
{
    const int fOdbc = std::strcmp(SysValue(pImpl), "ODBCWinNT") == 0;
    db.strSpec =
        JnBuildNT::DatabaseSpec(SysValue(pImpl), Setting(conv, fOdbc ? "datasource" : "oradbname", kNTSection));
    db.strUser = Setting(conv, fOdbc ? "dbuser" : "oradbuser", kNTSection).substr(0, JnBuildNT::kDbUserLen - 1);
    // The stored value is opened first and cut afterwards; cutting a sealed value could make it
    // impossible to open.
    db.strPassword =
        Clear(Setting(conv, fOdbc ? "dbpassword" : "oradbpassword", kNTSection)).substr(0, JnBuildNT::kDbUserLen - 1);
}
} // namespace

// The job refers to files by their server paths, for example "D:\src\ORD.sql" and
// "D:\src\ORD.bld". These must be formed as in fCopyNamed and fCopyBuildFileToServer, which put
// the files there, so a change to the naming has to be made in all of them.
int JnBuildNT::SubmitCompile()
{
    RyRPCConversation* pConv = NTConversation(pkConnect());
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    NTDatabase db;
    ReadDatabase(*pConv, pkGetImplObj(), db);
    const std::string strDir = Setting(*pConv, "srvsrcdir", kNTSection);
    // The null fallback limits the priority to the system's own build section. When it is not set
    // there, atoi of the empty string gives 0.
    const int iPriority = std::atoi(Setting(*pConv, "ODBCBldPriority", nullptr).c_str());
    const std::string strServer = strDir + "\\" + pszGetMemberName() + "." + pkGetImplObj()->GetSrcFileExt();
    const std::string strBuildFile = strDir + "\\" + pszGetMemberName() + ".bld";
    if (!fIsBatch()) SetGenStatusText(Formatted(kTxtSubmittingRemoteCompile, pConv->szName()).c_str());
    if (pConv->iSubmitBuildJob(db.strSpec.c_str(), strServer.c_str(), strBuildFile.c_str(), db.strUser.c_str(),
                               db.strPassword.c_str(), iPriority) == 0)
        return 1;
    ErrorLog(kMsgRemoteSubmitError, pszGetText());
    return 0;
}

// Sends the same source path and logon as SubmitCompile. A result of 0 means that there was no RPC
// conversation or no build options, not that the drop was refused.
int JnBuildNT::DeleteObject()
{
    RyRPCConversation* pConv = NTConversation(pkConnect());
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    NTDatabase db;
    ReadDatabase(*pConv, pkGetImplObj(), db);
    const std::string strServer =
        Setting(*pConv, "srvsrcdir", kNTSection) + "\\" + pszGetMemberName() + "." + pkGetImplObj()->GetSrcFileExt();
    if (pConv->iDeleteDatabaseObject(db.strSpec.c_str(), strServer.c_str(), db.strUser.c_str(),
                                     db.strPassword.c_str()) != 0)
        ErrorLog(kMsgNtDeleteDbObjectError, pszGetText());
    return 1;
}

int JnBuildNT::fCopyBuildFileToServer()
{
    RyRPCConversation* pConv = NTConversation(pkConnect());
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strDir = Setting(*pConv, "srvsrcdir", kNTSection);
    char szPath[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szPath);
    const std::string strFolder = fs::path(rkGetSourceFile().Path()).parent_path().string();
    const std::string strFile = std::string(pszGetMemberName()) + ".bld";
    // The build file is first copied beside the sources because the server reads through the share
    // of that folder. It takes the member's name so that the name matches the one SubmitCompile
    // passes.
    const fs::path local = fs::path(strFolder) / strFile;
    std::error_code ec;
    fs::copy_file(szPath, local, fs::copy_options::overwrite_existing, ec);
    if (ec) ErrorLog(kMsgBuildExpansion, RyResText(kTxtBuildFileCopyFailed));
    const std::string strUnc = UncPath(ComputerName(), ShareOf(pkGetImplObj(), strFolder), strFile);
    if (pConv->iCopyFileToServer(strUnc.c_str(), (strDir + "\\" + strFile).c_str()) != 0) return 0;
    if (!fIsBatch()) CountGenStatusLine();
    // The local copy may go only after the server has fetched it. A failed removal is ignored,
    // since the next copy overwrites the file.
    fs::remove(local, ec);
    return 1;
}

// ---- the Java event ----

int RyBuildJava::iBlockSize(int iBufferSize) { return std::clamp(iBufferSize, 50, 16384); }

// Walks the table in order, so the codes keep a fixed sequence whatever the settings. With nothing
// configured the result is "PK FK DF CK "; with "ForeignKey" 0 and "Triggers" 1 it is "PK DF CK TR
// ". All six codes take 18 characters and fit the 30 that BuildRecord gives them.
std::string RyBuildJava::sGetConstraintOptions(const char* pszSection)
{
    static const struct {
        const char* pszKey;
        const char* pszDefault;
        const char* pszCode;
    } kOptions[] = {{"PrimaryKey", "1", "PK "},       {"ForeignKey", "1", "FK "},       {"DefaultValues", "1", "DF "},
                    {"CheckConstraints", "1", "CK "}, {"NamedConstraints", "0", "CN "}, {"Triggers", "0", "TR "}};
    std::string str;
    for (const auto& o : kOptions)
        if (std::atoi(pszGetBuildOption(pszSection ? pszSection : "", o.pszKey, o.pszDefault).c_str()) != 0)
            str += o.pszCode;
    return str;
}

// Two blank-filled fields of 64 characters without terminating zeros; a longer file name or folder
// is cut.
std::string RyBuildJava::TranStartRecord(const std::string& strFile, const std::string& strServerDir)
{
    std::string strRecord(kTranStartLen, ' ');
    Place(strRecord, 0, 64, strFile);
    Place(strRecord, 64, 64, strServerDir);
    return strRecord;
}

// The fields adjoin, each starting where the one before ends: 65 + 101 + 65 + 30 + 1 = 262, which
// is kBuildRecordLen. Changing one width moves the offsets after it and the total.
std::string RyBuildJava::BuildRecord(const std::string& strFile, const std::string& strObject,
                                     const std::string& strServerDir, const std::string& strConstraints,
                                     const std::string& strDebug)
{
    std::string strRecord(kBuildRecordLen, ' ');
    Place(strRecord, 0, 65, strFile);
    Place(strRecord, 65, 101, strObject);
    Place(strRecord, 166, 65, strServerDir);
    Place(strRecord, 231, 30, strConstraints);
    Place(strRecord, 261, 1, strDebug);
    return strRecord;
}

std::string RyBuildJava::sBuildObjectName() const
{
    std::string strName = pszGetObjectName();
    JnObj* pObj = pobjGetObject();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pList = pobjGetListObject();
    const std::string strTag = rkGetIdentityTag().str();
    // The tag is added only for an object built as a member of a list, and only when the local
    // model is set to update from generation and build; otherwise the plain object name is sent.
    if (pMdl && pMdl->GetUpdateFromGenAndBuild() && pObj && pList && pList->pkGetObjType() == pk_TYPE_List &&
        !strTag.empty()) {
        // A tag of 10 characters leaves 89 for the name, and the blank between makes 100. A tag of
        // 99 or more leaves no name at all; the test avoids an unsigned subtraction that would
        // wrap.
        const size_t nKeep = strTag.size() + 1 >= 100 ? 0 : 100 - strTag.size() - 1;
        strName = strName.substr(0, nKeep) + " " + strTag;
    }
    return strName.substr(0, 100);
}

int RyBuildJava::fIsJdbcEvent() const { return std::strcmp(SysValue(pkGetImplObj()), "JDBC") == 0; }

// Sends one file as a "TranStart" record, any number of "Tran" blocks and a "TranEnd" record. The
// program names are blank-filled to 11 characters, as is the language name in fBuildFile.
int RyBuildJava::fTransferFile(const char* pszPath)
{
    char szPath[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szPath);
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    const std::string strDir = Setting(*pConv, "srvsrcdir", sGenBuildSection(kGenGroupJava).c_str());
    std::string strRecord = TranStartRecord(FileNameOf(pszPath), strDir);
    if (!RyRemoteProgramCall(pConv, "TranStart  ").fCall(strRecord.data(), kTranStartLen, 1, 0)) {
        ErrorLog(kMsgSourceTransferError, pszPath);
        return 0;
    }
    std::ifstream in(pszPath, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    // The size divides in the percentage below, so an empty file counts as 1 byte. long long keeps
    // the multiplication by 100 from overflowing for large files.
    const long long llSize = std::max<long long>(1, static_cast<long long>(in.tellg()));
    in.seekg(0);
    const int fShow = !fIsBatch();
    if (fShow) {
        MainStatus(RyResText(kTxtTransferringSourceStart));
        ResetGenStatusLines();
        SetGenStatusText(Formatted(kTxtTransferringSourceTo, pConv->szName()).c_str());
        SetGenStatusFile(pszPath);
    }
    auto* pJava = dynamic_cast<RyJavaTcpipConversation*>(pConv);
    // A conversation that is not the Java TCP/IP one has no buffer size to ask for, so 512 is
    // used.
    const int iBlock = iBlockSize(pJava ? pJava->pkJavaInfo()->iGetBufferSize() : 512);
    std::string strBlock(static_cast<size_t>(iBlock), '\0');
    long long llSent = 0;
    int fCancelled = 0;
    int fFailed = 0;
    for (;;) {
        // A cancel is looked for between blocks, and only when the status is shown. It ends the
        // loop without an error message, but the result is still 0.
        if (fShow && fGenStatusCancelled()) {
            fCancelled = 1;
            break;
        }
        in.read(strBlock.data(), iBlock);
        const auto n = static_cast<int>(in.gcount());
        // Reached when the size is an exact multiple of the block, and at once for an empty file,
        // which sends no block at all.
        if (n <= 0) break;
        char szLen[16];
        // Each block starts with its length, left-aligned in five positions: 512 goes as "512  ".
        // The largest block, 16384, just fills them, so a higher limit in iBlockSize would need a
        // wider prefix.
        std::snprintf(szLen, sizeof szLen, "%-5d", n);
        std::string strData = std::string(szLen, 5) + strBlock.substr(0, static_cast<size_t>(n));
        if (!RyRemoteProgramCall(pConv, "Tran       ")
                 .fCallNoReply(strData.data(), static_cast<int>(strData.size()), 1)) {
            ErrorLog(kMsgSourceTransferError, pszPath);
            fFailed = 1;
            break;
        }
        llSent += n;
        if (fShow) {
            // Only the first n bytes are counted, since after a short read the rest of the buffer
            // still holds the previous block.
            AddGenStatusCount(static_cast<int>(std::count(strBlock.begin(), strBlock.begin() + n, '\n')));
            char sz[128];
            std::snprintf(sz, sizeof sz, RyResText(kTxtTransferringSourcePercent),
                          Round(static_cast<int>(llSent * 100 / llSize), 10));
            MainStatus(sz);
        }
        // A short block can only be the last one, so no further read is needed.
        if (n < iBlock) break;
    }
    if (fShow && !fCancelled && !fFailed) MainStatus(RyResText(kTxtTransferringSourceDone));
    // The end record closes the server's file also after a failed block; the transfer fails.
    char szEnd[] = "Finished";
    // The length 8 covers "Finished" without its zero byte.
    if (!RyRemoteProgramCall(pConv, "TranEnd    ").fCall(szEnd, 8, 3, 0)) {
        ErrorLog(kMsgSourceTransferError, pszPath);
        return 0;
    }
    return fCancelled || fFailed ? 0 : 1;
}

// Asks the server to compile a file that fTransferFile has already put into the same "srvsrcdir";
// only the bare file name goes into the record. The constraint codes come from the system's
// database section, or from an empty section name when there is no remote configuration.
int RyBuildJava::fBuildFile(const char* pszPath)
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strDir = Setting(*pConv, "srvsrcdir", sGenBuildSection(kGenGroupJava).c_str());
    const std::string strDebug = Setting(*pConv, "Debug", sGenBuildSection(kGenGroupJava).c_str());
    RyRemoteCfgInfo* pInfo = pConv->pkGetRemoteInfo();
    const std::string strConstraints = sGetConstraintOptions(pInfo ? pInfo->sGetDatabaseSection().c_str() : "");
    std::string strFile = pszPath ? pszPath : "";
    const size_t iSlash = strFile.find_last_of("\\/");
    if (iSlash != std::string::npos) strFile.erase(0, iSlash + 1);
    std::string strRecord = BuildRecord(strFile, sBuildObjectName(), strDir, strConstraints, strDebug);
    // The program called is named after the group's language, filled with blanks or cut to exactly
    // 11 characters.
    if (RyRemoteProgramCall(pConv, (sGenPlaceLanguage(kGenGroupJava) + std::string(11, ' ')).substr(0, 11).c_str())
            .fCall(strRecord.data(), kBuildRecordLen, 1, 0))
        return 1;
    ErrorLog(kMsgRemoteSubmitError, pszPath);
    return 0;
}

// Appends to the caller's list but returns only the number found by this call, which is why the
// search fills a vector of its own. The underscore is part of the searched prefix. An event
// without an object finds nothing and returns 0.
int RyBuildJava::iGetFunctionSources(std::vector<std::string>& files)
{
    RyJavaMake make(RyJavaMake::kPlain);
    std::vector<std::string> found;
    if (JnObj* pObj = pobjGetObject())
        make.iFindGeneratedFiles(pObj, RyString((FileStem(pObj) + "_").c_str()), found, RyString("java"));
    files.insert(files.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

int RyBuildJava::fTransferFunctionFiles()
{
    std::vector<std::string> files;
    iGetFunctionSources(files);
    const fs::path folder = fs::path(rkGetSourceFile().Path()).parent_path();
    // These files are sent only if they exist, and they are not compiled: fBuildFunctionFiles asks
    // for the Java sources alone. Without an object the member name stands in for the generated
    // stem.
    for (const char* pszExt : {"panelresource", "resource", "html"}) {
        const fs::path path =
            folder / ((pobjGetObject() ? FileStem(pobjGetObject()) : pszGetMemberName()) + "." + pszExt);
        std::error_code ec;
        if (fs::exists(path, ec)) files.push_back(path.string());
    }
    for (const std::string& str : files)
        if (!fTransferFile(str.c_str())) return 0;
    return 1;
}

// Stops at the first file that fails, leaving the later ones uncompiled. When no source is found
// there is nothing to do and the result is 1.
int RyBuildJava::fBuildFunctionFiles()
{
    std::vector<std::string> files;
    iGetFunctionSources(files);
    for (const std::string& str : files)
        if (!fBuildFile(str.c_str())) return 0;
    return 1;
}

// For each called function, the files starting with its stem and "_RyIn" or "_RyOut" are gathered,
// for example "Ord_RyIn" for the stem "Ord".
int RyBuildJava::fBuildCalledInterfaces()
{
    RyJavaMake make(RyJavaMake::kPlain);
    std::vector<JnObj*> called;
    if (JnObj* pObj = pobjGetObject()) make.iGetCalledFunctions(pObj, called);
    std::vector<std::string> files;
    for (JnObj* pCalled : called) {
        for (const char* pszSuffix : {"_RyIn", "_RyOut"})
            make.iFindGeneratedFiles(pCalled, RyString((FileStem(pCalled) + pszSuffix).c_str()), files,
                                     RyString("java"));
    }
    // Every file is transferred before the first is compiled, so a source that refers to another
    // in the set finds it on the server.
    for (const std::string& str : files)
        if (!fTransferFile(str.c_str())) return 0;
    for (const std::string& str : files)
        if (!fBuildFile(str.c_str())) return 0;
    return 1;
}

// A function is a set of generated files unless its implementation is "JDBC"; that one, like every
// other object type, is the single source file. SubmitCompile must make the same distinction, or
// it would compile files that were not sent.
int RyBuildJava::TransferSource()
{
    if (pkGetObjType() == pk_TYPE_Function && !fIsJdbcEvent()) return fTransferFunctionFiles();
    return fTransferFile(rkGetSourceFile().Path());
}

int RyBuildJava::SubmitCompile()
{
    if (pkGetObjType() == pk_TYPE_Function && !fIsJdbcEvent()) {
        // The interfaces of the called functions go first because the function's own sources may
        // use them. The result is not looked at, so a failure there does not keep the function
        // itself from being compiled.
        if (!fCompilesSelectedOnly()) fBuildCalledInterfaces();
        return fBuildFunctionFiles();
    }
    return fBuildFile(rkGetSourceFile().Path());
}

// The buffer must hold the whole path with its zero byte; callers use RY_MAX_PATH. For other
// object types, or without an object, it is left untouched and null is returned.
char* RyBuildJava::pszGetJavaSourcePath(char* pszBuf)
{
    JnObjType* pType = pkGetObjType();
    if (!pobjGetObject() || (pType != pk_TYPE_Function && pType != pk_TYPE_Package)) return nullptr;
    std::strcpy(pszBuf, rkGetSourceFile().Path());
    return pszBuf;
}

int RyBuildJava::fJavaSourceExists()
{
    char sz[RY_MAX_PATH];
    // The path itself is not used: a non-null answer only shows that the event has a Java source,
    // and the file is then checked through the source file object.
    return pszGetJavaSourcePath(sz) && rkGetSourceFile().Exists();
}
