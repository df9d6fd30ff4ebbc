// The HP-UX build event: transfer records to "libryxfrsrc", create and delete records to
// "libryschbld".
#include "program/gen/base/build/buildevt.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "resources/ids/genrun.h"
#include "resources/ids/hpuxbuild.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {
namespace fs = std::filesystem;

const char* const kSource = "Buildevt";
// Transfers and compile submissions fall back to this section when the remote system's own section
// lacks a value; DeleteObject falls back to the one below.
const char* const kConfigSection = "HPUX Configuration";
const char* const kBuildSection = "HPUX build";

// A missing implementation object or system value gives an empty string, so the result can go
// straight to strcmp; a function without a system value therefore counts as not Oracle.
const char* SysValueUX(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }

// The resource text itself is the printf format, so it must not ask for more than the one string.
// A result over 511 characters is cut.
std::string FormattedUX(int idText, const char* pszArg)
{
    char sz[512];
    std::snprintf(sz, sizeof sz, RyResText(idText), pszArg);
    return sz;
}

void MainStatusUX(const std::string& strText) { SetGenMainStatusText(strText.c_str()); }

// The text at the offset, cut to the field's width less the zero byte that ends it.
void PutZeroEnded(std::string& strRecord, size_t iOffset, size_t iWidth, const std::string& strText)
{
    // The width must be at least 1, since 0 would wrap round, and the field must lie inside the
    // record. "CREATE" at offset 2 with width 10 fills bytes 2 to 7 and puts the zero at 8; byte 9
    // onwards keeps the record's fill.
    const size_t n = std::min(strText.size(), iWidth - 1);
    std::memcpy(strRecord.data() + iOffset, strText.data(), n);
    strRecord[iOffset + n] = '\0';
}

// The return code of an answer's first two bytes; text that is no number is no success.
int iCodeOf(const std::string& strRecord)
{
    // The added zero byte stops strtol after two characters, so the record must hold at least two.
    // "12" gives 12, "0" followed by a zero byte gives 0, and two blanks give -1.
    char sz[3] = {strRecord[0], strRecord[1], '\0'};
    char* pEnd = nullptr;
    const long l = std::strtol(sz, &pEnd, 10);
    return pEnd == sz ? -1 : static_cast<int>(l);
}

// The answer comes back in the same buffer, where iCodeOf reads it. The request is overwritten, so
// a record has to be built anew for each call.
int fCallUX(RyRemoteProgramCall& call, std::string& strRecord, int iMode)
{
    return call.fCall(strRecord.data(), static_cast<int>(strRecord.size()), iMode, 0);
}

std::string WithExtension(const std::string& strPath, const char* pszExt)
{
    const size_t iSlash = strPath.find_last_of('/');
    const size_t iDot = strPath.rfind('.');
    // A dot before the last slash belongs to a directory: "/a.b/c" with "h" becomes "/a.b/c.h",
    // while "/a/c.sql" with "lst" becomes "/a/c.lst".
    if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return strPath + "." + pszExt;
    return strPath.substr(0, iDot + 1) + pszExt;
}

std::string Base36(uint32_t u)
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string str;
    // The body runs once even for 0, which gives "0" and not an empty string. Digits come out
    // lowest first and are put in front: 36 gives "10", 1295 gives "ZZ".
    do {
        str.insert(str.begin(), kDigits[u % 36]);
        u /= 36;
    } while (u);
    return str;
}
} // namespace

std::string JnBuildUX::ProgramName(const char* pszStem)
{
    // The three numbers follow the stem with no separator: version 1, release 2, level 3 turn
    // "libryschbld" into "libryschbld123". The program on the host has to carry exactly this name.
    return std::string(pszStem) + std::to_string(iRyGetVersionNo()) + std::to_string(iRyGetReleaseNo()) +
           std::to_string(iRyGetLevelNo());
}

std::string JnBuildUX::Setting(RyConversation& conv, const char* pszFallback, const char* pszKey,
                               const char* pszDefault)
{
    RyRemoteCfgInfo* pInfo = conv.pkGetRemoteInfo();
    // The remote system's own section wins. An empty value there counts as not set, so it cannot
    // be used to blank out a value of the fallback section.
    std::string str = pInfo ? pszGetBuildOption(pInfo->sGetBuildSection().c_str(), pszKey, "").str() : "";
    if (str.empty()) str = pszGetBuildOption(pszFallback, pszKey, pszDefault).str();
    return str;
}

std::string JnBuildUX::Record(const char* pszCommand, const std::string& strFile, const std::string& strApplDir,
                              const std::string& strUser, const std::string& strPassword)
{
    // The fields lie at fixed offsets, and a change to one shifts what the host reads. The
    // password sits at 176, an offset fSendSchemaRecord repeats when it wipes the record.
    std::string strRecord(kRecordLen, ' ');
    PutZeroEnded(strRecord, 0, 2, "0");
    PutZeroEnded(strRecord, 2, 10, pszCommand);
    PutZeroEnded(strRecord, 12, 32, strFile);
    PutZeroEnded(strRecord, 44, 100, strApplDir);
    PutZeroEnded(strRecord, 144, 32, strUser);
    PutZeroEnded(strRecord, 176, 32, strPassword);
    return strRecord;
}

std::string JnBuildUX::TransferRecord(const char* pszCommand, const std::string& strHostName, const char* pszKind,
                                      const std::string& strApplDir, const std::vector<std::string>& lines)
{
    // The zero fill does real work: lines are copied without an end mark, and the untouched byte
    // after each one ends it. "AB" and "C" give A, B, 0, C, 0, and then the end mark.
    std::string strRecord(kTransferLen, '\0');
    PutZeroEnded(strRecord, 0, 2, "0");
    PutZeroEnded(strRecord, 2, 20, pszCommand);
    PutZeroEnded(strRecord, 22, 32, strHostName);
    PutZeroEnded(strRecord, 54, 10, pszKind);
    PutZeroEnded(strRecord, 64, 100, strApplDir);
    size_t iUsed = 0;
    for (const std::string& strLine : lines) {
        // PackLines and fSendFile make this same test before they add a line, so the three must
        // change together. Otherwise lines would be dropped here while the count still includes
        // them. The strict limit also leaves a byte for the end mark.
        if (iUsed + strLine.size() + 1 >= static_cast<size_t>(kDataLen)) break;
        std::memcpy(strRecord.data() + kDataAt + iUsed, strLine.data(), strLine.size());
        iUsed += strLine.size() + 1;
    }
    const int fTransfer = std::strcmp(pszCommand, "FILETRANSFER") == 0;
    if (fTransfer) strRecord[kDataAt + iUsed] = '\x04';
    char szCount[8];
    // The count is two digits with no zero byte after it, as in "02"; the cap of 99 keeps it at
    // that width. Commands other than FILETRANSFER carry "00".
    std::snprintf(szCount, sizeof szCount, "%02d",
                  fTransfer ? static_cast<int>(std::min<size_t>(lines.size(), 99)) : 0);
    std::memcpy(strRecord.data() + kCountAt, szCount, 2);
    return strRecord;
}

std::string JnBuildUX::TransferLine(std::string strLine)
{
    // The line feed has to go first, because only then is a carriage return before it the last
    // character.
    if (!strLine.empty() && strLine.back() == '\n') strLine.pop_back();
    // A host line ends at its line feed alone.
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    // The DOS end-of-file character cuts this line only; the lines after it are still sent.
    const size_t iEnd = strLine.find('\x1A');
    if (iEnd != std::string::npos) strLine.erase(iEnd);
    // The line keeps its first 511 characters; the rest of it is no line of its own.
    if (strLine.size() > static_cast<size_t>(kMaxLine)) strLine.resize(kMaxLine);
    // A zero byte would end the line early on the host.
    const size_t iZero = strLine.find('\0');
    if (iZero != std::string::npos) strLine.erase(iZero);
    return strLine;
}

std::vector<std::vector<std::string>> JnBuildUX::PackLines(std::istream& in)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> lines;
    size_t iUsed = 0;
    std::string strLine;
    while (std::getline(in, strLine)) {
        strLine = TransferLine(strLine);
        // A blank line still takes one byte for its zero, which is why the size test adds 1. A
        // full record is closed before the line is added, so a line is not split across records.
        if (iUsed + strLine.size() + 1 >= static_cast<size_t>(kDataLen) || lines.size() == kMaxLines) {
            records.push_back(std::move(lines));
            // A moved-from vector has no promised content, so it is cleared before reuse.
            lines.clear();
            iUsed = 0;
        }
        iUsed += strLine.size() + 1;
        lines.push_back(strLine);
    }
    // The last, partly filled record. An empty stream gives no records at all.
    if (!lines.empty()) records.push_back(std::move(lines));
    return records;
}

// Replaces the first occurrence of the name in the whole script and leaves later ones alone. The
// text goes to a temporary file that then takes the script's place, so a failed write leaves the
// script as it was. Returns 0 on failure.
int JnBuildUX::fRewriteName(const std::string& strScript, const std::string& strTemporary, const std::string& strName,
                            const std::string& strRequestName)
{
    std::ifstream in(strScript, std::ios::binary);
    if (!in) return 0;
    std::string strText;
    {
        std::ofstream out(strTemporary, std::ios::binary | std::ios::trunc);
        if (!out) return 0;
        // An empty name would be found at position 0 of the first line, so the search counts as
        // done from the start and only the line ends are rewritten.
        int fDone = strName.empty();
        std::string strLine;
        while (std::getline(in, strLine)) {
            // Every line is written back with both end characters; a carriage return kept here
            // would be doubled.
            if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
            if (!fDone) {
                const size_t i = strLine.find(strName);
                if (i != std::string::npos) {
                    // A script rewritten before keeps its request name.
                    if (strLine.compare(i, strRequestName.size(), strRequestName) != 0)
                        strLine.replace(i, strName.size(), strRequestName);
                    fDone = 1;
                }
            }
            out << strLine << "\r\n";
        }
        // Buffered text may fail only when it is written out, so the flush comes before the state
        // is tested.
        out.flush();
        if (!out || in.bad()) {
            // The file is closed before removal because some platforms refuse to delete an open
            // one.
            out.close();
            std::error_code ec;
            fs::remove(strTemporary, ec);
            return 0;
        }
    }
    std::error_code ec;
    fs::rename(strTemporary, strScript, ec);
    if (ec) {
        fs::remove(strTemporary, ec);
        return 0;
    }
    return 1;
}

// Returns 1 both when the script was rewritten and when there was nothing to rewrite; 0 means the
// rewrite itself failed, which makes fSendFile stop.
int JnBuildUX::fRewriteIfRenamed(const char* pszLocalPath)
{
    // The request name differs from the object's by the identity tag.
    const std::string strRequest = rkGetRequestName().c_str();
    const std::string strTag = std::string(" ") + rkGetIdentityTag().c_str();
    // With the tag "T1", "Order T1" goes on and plain "Order" leaves here. The length test also
    // keeps the subtraction below from wrapping round.
    if (rkGetIdentityTag().IsEmpty() || strRequest.size() <= strTag.size() ||
        strRequest.compare(strRequest.size() - strTag.size(), strTag.size(), strTag) != 0)
        return 1;
    // The object's own name gives way to the request name, which carries the tag.
    JnObj* pObj = pobjGetObject();
    const std::string strName = pObj && pObj->pszGetName() ? pObj->pszGetName() : "";
    if (strName.empty()) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::string strFolder = ".";
    if (pMdl && pMdl->JNModelPath() && *pMdl->JNModelPath())
        strFolder = fs::path(pMdl->JNModelPath()).parent_path().string();
    if (strFolder.empty()) strFolder = ".";
    // The surrogate in base 36 keeps the name short: 36 gives "X10" plus the source extension.
    const std::string strTemporary = strFolder + "/X" +
                                     Base36(static_cast<uint32_t>(pObj ? pObj->surGetSurrogate() : 0)) + "." +
                                     pkGetImplObj()->GetSrcFileExt();
    return fRewriteName(pszLocalPath, strTemporary, strName, strRequest);
}

int JnBuildUX::fTransferFile(RyRemoteProgramCall* pCall, const char* pszApplDir, const char* pszKind,
                             const char* pszHostName, const char* pszLocalPath)
{
    RyConversation* pConv = pkConnect();
    if (!pConv || !pCall) return 0;
    return fSendFile(*pConv, *pCall, pszApplDir, pszKind, pszHostName, pszLocalPath, fIsBatch(),
                     [&]() { return fRewriteIfRenamed(pszLocalPath); });
}

// Sends one file as FILEOPEN, then as many FILETRANSFER records as its lines need, then FILECLOSE.
// Each answer is checked before the next step.
int JnBuildUX::fSendFile(RyConversation& conv, RyRemoteProgramCall& call, const char* pszApplDir, const char* pszKind,
                         const char* pszHostName, const char* pszLocalPath, int fBatch,
                         const std::function<int()>& fnBeforeReading)
{
    std::string strRecord = TransferRecord("FILEOPEN", pszHostName, pszKind, pszApplDir, {});
    if (!fCallUX(call, strRecord, 2)) {
        RaiseError(kMsgSourceTransferError, 0, pszLocalPath);
        return 0;
    }
    // A refusal of the host is named: the HP-UX host has no messages to fetch.
    const int iOpen = iCodeOf(strRecord);
    // Code 1 has a message of its own; any other code but 0, including the -1 for an unreadable
    // answer, gets the general transfer error.
    if (iOpen == 1) RaiseError(kMsgHpuxDirectoriesNotSetUp, 0);
    if (iOpen != 0 && iOpen != 1) RaiseError(kMsgSourceTransferError, 0, pszLocalPath);
    if (iOpen != 0) return 0;
    // The callback runs after the host has accepted the open, so a refusal leaves the local script
    // untouched, and before the file is read, so the rewritten text is what gets sent.
    if (fnBeforeReading && !fnBeforeReading()) {
        RaiseError(kMsgSourceTransferError, 0, pszLocalPath);
        return 0;
    }
    std::ifstream in(pszLocalPath, std::ios::binary);
    if (!in) return 0;
    const int fShow = !fBatch;
    in.seekg(0, std::ios::end);
    // At least 1, as the size is a divisor below and an empty file would give 0.
    const long long llSize = std::max<long long>(1, static_cast<long long>(in.tellg()));
    in.seekg(0);
    auto ShowProgress = [&](long long llSent) {
        if (!fShow) return;
        char sz[128];
        std::snprintf(sz, sizeof sz, RyResText(kTxtTransferringSourcePercent),
                      Round(static_cast<int>(std::min<long long>(100, llSent * 100 / llSize)), 10));
        MainStatusUX(sz);
    };
    if (fShow) {
        MainStatusUX(RyResText(kTxtTransferringSourceStart));
        ResetGenStatusLines();
        SetGenStatusText(FormattedUX(kTxtTransferringSourceTo, conv.szName()).c_str());
        SetGenStatusFile(pszLocalPath);
    }
    std::vector<std::string> lines;
    size_t iUsed = 0;
    long long llRead = 0;
    int fCancelled = 0;
    // Sends the collected lines and empties the buffer. It serves both full records and the
    // remainder after the loop.
    auto fSend = [&]() {
        strRecord = TransferRecord("FILETRANSFER", pszHostName, pszKind, pszApplDir, lines);
        lines.clear();
        iUsed = 0;
        if (!fCallUX(call, strRecord, 2) || iCodeOf(strRecord) != 0) {
            RaiseError(kMsgSourceTransferError, 0, pszLocalPath);
            return 0;
        }
        return 1;
    };
    std::string strLine;
    for (;;) {
        // Cancelling is looked at before each line, and only when status is shown; a batch run
        // does not ask.
        if (fShow && fGenStatusCancelled()) {
            fCancelled = 1;
            break;
        }
        if (!std::getline(in, strLine)) break;
        // Counted before TransferLine shortens the line, so the total matches the file size. The
        // line feed adds 1 except for a last line without one: "AB", line feed, "C" gives 3 + 1 =
        // 4.
        llRead += static_cast<long long>(strLine.size()) + (in.eof() ? 0 : 1);
        strLine = TransferLine(strLine);
        if (iUsed + strLine.size() + 1 >= static_cast<size_t>(kDataLen) || lines.size() == kMaxLines) {
            if (!fSend()) return 0;
        }
        iUsed += strLine.size() + 1;
        lines.push_back(strLine);
        if (fShow) CountGenStatusLine();
        ShowProgress(llRead);
    }
    // After a cancel the lines not yet sent are dropped. An empty file sends no FILETRANSFER
    // record.
    if (!fCancelled && !lines.empty() && !fSend()) return 0;
    if (fShow && !fCancelled) MainStatusUX(RyResText(kTxtTransferringSourceDone));
    // A cancelled transfer comes here too, so the host still gets the close for the file it
    // opened.
    strRecord = TransferRecord("FILECLOSE", pszHostName, pszKind, pszApplDir, {});
    if (!fCallUX(call, strRecord, 2) || iCodeOf(strRecord) != 0) {
        RaiseError(kMsgSourceTransferError, 0, pszLocalPath);
        return 0;
    }
    return 1;
}

int JnBuildUX::TransferSource()
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    char szPath[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szPath);
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strApplDir = Setting(*pConv, kConfigSection, "appldir");
    RyRemoteProgramCall call(pConv, ProgramName("libryxfrsrc").c_str());
    const std::string strSource = rkGetSourceFile().Path();
    const std::string strMember = pszGetMemberName();
    // The local file is the source path with its extension exchanged, while the host name is built
    // from the member name: member "CUST" with "h" arrives as "CUST.h".
    auto fSend = [&](const char* pszExt, const char* pszKind) {
        const std::string strLocal = WithExtension(strSource, pszExt);
        return fTransferFile(&call, strApplDir.c_str(), pszKind, (strMember + "." + pszExt).c_str(), strLocal.c_str());
    };
    JnObjType* pType = pkGetObjType();
    const char* pszExt = pkGetImplObj()->GetSrcFileExt();
    if (pType == pk_TYPE_Table || pType == pk_TYPE_View) return fSend(pszExt, "sql");
    // A function outside Oracle is sent as source plus header, and the first failure ends the
    // sequence. An Oracle function passes by and goes as a single "sql" file.
    if (pType == pk_TYPE_Function && std::strcmp(SysValueUX(pkGetImplObj()), "Oracle") != 0) {
        if (!fSend(pszExt, "src") || !fSend("h", "src")) return 0;
        std::error_code ec;
        // The "str" file is optional: its absence is no failure, and the error code keeps the
        // check from throwing.
        if (fs::is_regular_file(WithExtension(strSource, "str"), ec) && !fSend("str", "src")) return 0;
        return 1;
    }
    return fSend(pszExt, "sql");
}

int JnBuildUX::fSendSchemaRecord(const char* pszCommand, const char* pszFallback, int fReportFailure)
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strApplDir = Setting(*pConv, pszFallback, "appldir");
    const std::string strUser = Setting(*pConv, pszFallback, "dbuser");
    std::string strPassword = Setting(*pConv, pszFallback, "dbpassword");
    // The listing the job dialogs fetch goes: a create writes it anew.
    if (std::strcmp(pszCommand, "CREATE") != 0) std::remove(WithExtension(rkGetSourceFile().Path(), "lst").c_str());
    RyRemoteProgramCall call(pConv, ProgramName("libryschbld").c_str());
    if (fReportFailure && !fIsBatch())
        SetGenStatusText(FormattedUX(kTxtSubmittingRemoteCompile, pConv->szName()).c_str());
    const std::string strFile = std::string(pszGetMemberName()) + "." + pkGetImplObj()->GetSrcFileExt();
    std::string strRecord = Record(pszCommand, strFile, strApplDir, strUser, strPassword);
    // The record holds its own copy by now, so this one can be cleared before the call.
    std::fill(strPassword.begin(), strPassword.end(), '\0');
    const int fCalled = fCallUX(call, strRecord, 1);
    // Wiped before the result is looked at, so both ways out are covered. The return code in the
    // first two bytes stays readable.
    std::fill(strRecord.begin() + 176, strRecord.end(), '\0');
    if (!fCalled) {
        if (fReportFailure) RaiseError(kMsgRemoteSubmitError, 0, pszGetText());
        return 0;
    }
    // A refusal by the host raises no message here; the caller just gets 0.
    return iCodeOf(strRecord) == 0 ? 1 : 0;
}

int JnBuildUX::SubmitCompile()
{
    JnObjType* pType = pkGetObjType();
    const int fOracleFunction = pType == pk_TYPE_Function && std::strcmp(SysValueUX(pkGetImplObj()), "Oracle") == 0;
    // Nothing is submitted for other types, and that counts as success.
    if (pType != pk_TYPE_Table && pType != pk_TYPE_View && !fOracleFunction) return 1;
    return fSendSchemaRecord(fOracleFunction ? "CRTONLY" : "CREATE", kConfigSection, 1);
}

// Raises no error and shows no status text when the call fails; only the return value tells.
int JnBuildUX::DeleteObject() { return fSendSchemaRecord("DELETE", kBuildSection, 0); }
