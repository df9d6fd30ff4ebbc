// The generate-and-build list's build summaries and logs, the AS/400 file sources, the scan of
// an HP-UX build log into list statuses, running what was built, and the configuration file
// pair for outside tools.
#include "program/genui/genlst.h"

#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/ryfindfiles.h"
#include "program/gen/base/build/ryjavamake.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/rybldrun.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnliststatus.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/generate.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/helptopics.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/winbase.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/ryshellbuild.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {
// One bit of m_uSummaryBits for each kind of summary or log. A set bit means that fLocate found
// the file at its last look at the disk, so a remembered query can be answered without another
// look. Each value has to stay a single bit of its own, because fLocate clears and sets them by
// mask.
enum : unsigned {
    kBitWinC = 1u << 0,
    kBitHPUX = 1u << 1,
    kBitWinNTC = 1u << 2,
    kBitJava = 1u << 3,
    kBitCSharp = 1u << 4,
};

// The longest line of an HP-UX build log that is read as one.
constexpr size_t kMaxLogLine = 32752;

// stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
// link does not. Any failure of stat, such as a folder that may not be searched, also reads as "no
// file".
bool IsFile(const std::string& strPath)
{
    struct stat st {};
    return !strPath.empty() && stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty string stays empty: adding the slash there would turn an unset folder into the root
// folder "/".
std::string WithSlash(std::string str)
{
    if (!str.empty() && str.back() != '/') str += '/';
    return str;
}

// A build file folder resolved, with its "/".
std::string BuildFolder(const char* pszFolder) { return WithSlash(sResolveBuildFolder(pszFolder ? pszFolder : "")); }

// The file name of the open model without its folder and extension.
std::string ModelStem()
{
    // With no model open, or one without a path, the result is "". The locators that build a file
    // name from the stem then leave their path empty, which fLocate answers with 0.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const char* pszPath = pMdl ? pMdl->JNModelPath() : nullptr;
    if (!pszPath || !*pszPath) return "";
    std::string strFile = pszPath;
    // Cuts after the last separator of either kind, then at the last dot: "/m/Orders.v2.mdl" gives
    // "Orders.v2". A dot in first place is not taken as the start of an extension, so ".mdl" stays
    // ".mdl".
    const size_t iSlash = strFile.find_last_of("/\\");
    if (iSlash != std::string::npos) strFile.erase(0, iSlash + 1);
    const size_t iDot = strFile.rfind('.');
    if (iDot != std::string::npos && iDot > 0) strFile.erase(iDot);
    return strFile;
}

// The implementation object of the type in the own language of the group, as the
// descriptors name it; null without one.
JnImplObj* Impl(JnBuildOptions* pOptions, JnObjType* pType, int iGroup)
{
    // An empty language name means that the group has no language to look up. It gives null like
    // missing options or a missing type, so callers need to test only the returned pointer.
    const std::string strLanguage = sGenPlaceLanguage(iGroup);
    return pOptions && pType && !strLanguage.empty() ? pOptions->FindImplObj(pType, strLanguage.c_str()) : nullptr;
}

// The folder comes back resolved and ending in "/", so callers append a file name directly.
// Without an implementation or a source folder object it is "", and the name appended to it is
// then a relative one.
std::string SourceFolder(JnImplObj* pImpl)
{
    return pImpl && pImpl->GetSourceDirObj() ? BuildFolder(pImpl->GetSourceDir()) : "";
}

// The source's extension with its ".", none when the implementation names none.
std::string SourceExt(JnImplObj* pImpl)
{
    // The extension is asked for only when the implementation has a source folder object, the same
    // condition as in SourceFolder, so folder and extension are either both looked up or both left
    // empty.
    const char* pszExt = pImpl && pImpl->GetSourceDirObj() ? pImpl->GetSrcFileExt() : "";
    return pszExt && *pszExt ? std::string(".") + pszExt : "";
}

// Every caller's buffer holds RY_MAX_PATH characters including the terminator, so a path of
// exactly that length is already refused. On refusal the buffer is left untouched; the callers
// have set it to "" beforehand.
int fCopyPath(const std::string& strPath, char* pszPath)
{
    if (strPath.size() >= static_cast<size_t>(RY_MAX_PATH)) return 0;
    std::strcpy(pszPath, strPath.c_str());
    return 1;
}

// A number of the identity tag, "_" for "-"; false when it is no whole number in 32 bits.
bool ReadTagNumber(std::string strText, LONG& lValue)
{
    // The underscore stands for the minus sign, so "_345" is read as -345. The text is taken by
    // value because it is changed here.
    for (char& c : strText)
        if (c == '_') c = '-';
    if (strText.empty()) return false;
    // strtoll reports overflow through errno but does not reset it on success, so a value left by
    // an earlier call would make a good number look bad.
    errno = 0;
    char* pEnd = nullptr;
    const long long llValue = std::strtoll(strText.c_str(), &pEnd, 10);
    // The end pointer has to be at the terminator, so "12a" is refused rather than read as 12. The
    // range test keeps the cast to LONG from cutting off a value that fits only in 64 bits.
    if (errno || !pEnd || *pEnd || llValue < INT32_MIN || llValue > INT32_MAX) return false;
    lValue = static_cast<LONG>(llValue);
    return true;
}

// The type id, object surrogate and list surrogate of "(S<type> S<object> S<list>)".
bool ParseTag(const std::string& strLine, LONG& lType, LONG& surObj, LONG& surList)
{
    // Each search starts behind the mark found before it. In "(S12 S_345 S7)" the marks are at 0,
    // 4 and 10 and the bracket at 13, which gives "12", "_345" and "7", so type 12, object -345
    // and list 7. When false is returned some of the outputs may already be set, so they must not
    // be used then.
    const size_t iStart = strLine.find("(S");
    if (iStart == std::string::npos) return false;
    const size_t iObj = strLine.find(" S", iStart + 2);
    if (iObj == std::string::npos) return false;
    const size_t iList = strLine.find(" S", iObj + 2);
    if (iList == std::string::npos) return false;
    const size_t iEnd = strLine.find(')', iList + 2);
    if (iEnd == std::string::npos) return false;
    return ReadTagNumber(strLine.substr(iStart + 2, iObj - iStart - 2), lType) &&
           ReadTagNumber(strLine.substr(iObj + 2, iList - iObj - 2), surObj) &&
           ReadTagNumber(strLine.substr(iList + 2, iEnd - iList - 2), surList);
}

// Applies one line of the log; 1 when it set a status.
int fApplyLogLine(JnLocalMdl* pMdl, const std::string& strLine)
{
    // A cheap test for the shape of the identity tag, which drops the lines that carry none before
    // anything is parsed or looked up.
    if (!fPatSearch("*(S* S* S*)*", strLine.c_str())) return 0;
    // Success is tested first and wins: a line that holds both "succ" and "error" is recorded as
    // built. A line with a tag but none of the outcome words says nothing about the result and
    // changes no status.
    const int fSucceeded = fPatSearch("*succ*", strLine.c_str());
    if (!fSucceeded && !fPatSearch("*fail*", strLine.c_str()) && !fPatSearch("*error*", strLine.c_str()) &&
        !fPatSearch("*abort*", strLine.c_str()))
        return 0;
    LONG lType = 0, surObj = 0, surList = 0;
    if (!ParseTag(strLine, lType, surObj, surList)) return 0;
    JnMetaData* pMeta = JnAppMetaData();
    // The number comes from a text file, so it is limited to 0 to 255 before it is used to look up
    // a type.
    if (!pMeta || !pk_TYPE_List || lType < 0 || lType > 255) return 0;
    JnObjType* pType = pMeta->pkGetType(static_cast<int>(lType));
    // The type found has to carry the very id that was asked for; otherwise the surrogate would be
    // searched among objects of another type.
    if (!pType || pType->iGetId() != lType) return 0;
    JnObj* pObj = pType->FindObject(surObj);
    JnObj* pList = pk_TYPE_List->FindObject(surList);
    // A log can name objects that the open model no longer has or has not stored, and such lines
    // are skipped. The type must also have a list verb, since the status set below belongs to an
    // object's place in a list.
    if (!pObj || !pList || !pObj->fIsStored() || !pList->fIsStored() || !pType->pkGetListVerb()) return 0;
    SetListMemberStatus(pMdl, pList, pObj, RyResText(fSucceeded ? kTxtBuiltStatus : kTxtFailedBuildStatus));
    return 1;
}
} // namespace

// ---- the locators ----

int JnWinGenList::fLocate(unsigned uBit, const std::string& strPath, char* pszPath, int fRemembered)
{
    // A remembered query returns the bit alone. It neither touches the disk nor writes pszPath, so
    // the caller must not read the path afterwards.
    if (fRemembered) return (m_uSummaryBits & uBit) != 0;
    // The bit is cleared before the early return below, so a path that is empty or too long also
    // makes later remembered queries answer 0.
    m_uSummaryBits &= ~uBit;
    *pszPath = '\0';
    if (strPath.empty() || !fCopyPath(strPath, pszPath)) return 0;
    // The path stays in the buffer even when no file is there and 0 is returned. fDeleteFile
    // relies on this, as it looks at the path and not at the result.
    if (IsFile(strPath)) m_uSummaryBits |= uBit;
    return (m_uSummaryBits & uBit) != 0;
}

// The "32targetdir" build option takes precedence, and the implementation's source folder is used
// when it is empty. For a model "Orders.mdl" the result is that folder plus "Orders.ryl". Without
// an implementation or a model the path stays empty and the answer is 0.
int JnWinGenList::fGetWinCSummaryPath(char* pszPath, int fRemembered)
{
    if (fRemembered) return fLocate(kBitWinC, "", pszPath, 1);
    std::string strPath;
    if (JnImplObj* pImpl = Impl(m_pOptions.get(), pk_TYPE_Function, kGenGroupWindows)) {
        const RyString strTarget = pszGetBuildOption(sGenFncSection(kGenGroupWindows).c_str(), "32targetdir", "");
        const std::string strFolder = strTarget.IsEmpty() ? SourceFolder(pImpl) : BuildFolder(strTarget.c_str());
        const std::string strStem = ModelStem();
        if (!strStem.empty()) strPath = strFolder + strStem + ".ryl";
    }
    return fLocate(kBitWinC, strPath, pszPath, 0);
}

// This log has a fixed name, so unlike the other locators it does not depend on the model's file
// name. Models that share a source folder therefore share one build.log.
int JnWinGenList::fGetHPUXBuildLogPath(char* pszPath, int fRemembered)
{
    if (fRemembered) return fLocate(kBitHPUX, "", pszPath, 1);
    JnImplObj* pImpl = Impl(m_pOptions.get(), pk_TYPE_Function, kGenGroupHPUX);
    return fLocate(kBitHPUX, pImpl ? SourceFolder(pImpl) + "build.log" : "", pszPath, 0);
}

// The implementation object is needed only as proof that the language is set up; the folder comes
// from the "targetdir" option alone, not from the source folder.
int JnWinGenList::fGetWinNTCSummaryPath(char* pszPath, int fRemembered)
{
    if (fRemembered) return fLocate(kBitWinNTC, "", pszPath, 1);
    std::string strPath;
    if (Impl(m_pOptions.get(), pk_TYPE_Function, kGenGroupWindowsNT)) {
        const std::string strStem = ModelStem();
        if (!strStem.empty())
            strPath =
                BuildFolder(pszGetBuildOption(sGenFncSection(kGenGroupWindowsNT).c_str(), "targetdir", "").c_str()) +
                strStem + ".ryn";
    }
    return fLocate(kBitWinNTC, strPath, pszPath, 0);
}

// Needs no implementation object: the folder comes from the "sourcedir" option. A model
// "Orders.mdl" gives "Bld/Orders.java.log" below it.
int JnWinGenList::fGetJavaBuildLogPath(char* pszPath, int fRemembered)
{
    if (fRemembered) return fLocate(kBitJava, "", pszPath, 1);
    const std::string strStem = ModelStem();
    const std::string strPath =
        strStem.empty()
            ? ""
            : BuildFolder(pszGetBuildOption(sGenFncSection(kGenGroupJava).c_str(), "sourcedir", "").c_str()) + "Bld/" +
                  strStem + ".java.log";
    return fLocate(kBitJava, strPath, pszPath, 0);
}

// Here the folder is the implementation's source folder, with "Src/" below it, so a model
// "Orders.mdl" gives "Src/Orders.cs.log".
int JnWinGenList::fGetCSharpBuildLogPath(char* pszPath, int fRemembered)
{
    if (fRemembered) return fLocate(kBitCSharp, "", pszPath, 1);
    std::string strPath;
    if (JnImplObj* pImpl = Impl(m_pOptions.get(), pk_TYPE_Function, kGenGroupCSharp)) {
        const std::string strStem = ModelStem();
        if (!strStem.empty()) strPath = SourceFolder(pImpl) + "Src/" + strStem + ".cs.log";
    }
    return fLocate(kBitCSharp, strPath, pszPath, 0);
}

// Builds the name from the option, or "RYSYMSGF" when none is set, plus the implementation's
// extension. It keeps no bit in m_uSummaryBits, so each call looks at the disk. If the file is
// missing the result is 0, but the path has still been filled in.
int JnWinGenList::fGetMessageFilePath(char* pszPath)
{
    *pszPath = '\0';
    JnImplObj* pImpl = Impl(m_pOptions.get(), pk_TYPE_Message, kGenGroupAS400);
    if (!pImpl) return 0;
    const RyString strName = pszGetBuildOption(RyResText(kTxtRpg400MsgSection), "msgfilename", "RYSYMSGF");
    const std::string strPath = SourceFolder(pImpl) + strName.c_str() + SourceExt(pImpl);
    return fCopyPath(strPath, pszPath) && IsFile(strPath);
}

// The file name is put together from the configured prefix, a fixed suffix from the resources and
// the implementation's extension. As with the message file nothing is remembered between calls,
// and the path may be filled in although 0 is returned.
int JnWinGenList::fGetFieldValuesFilePath(char* pszPath)
{
    *pszPath = '\0';
    JnImplObj* pImpl = Impl(m_pOptions.get(), pk_TYPE_Value, kGenGroupAS400);
    if (!pImpl) return 0;
    const RyString strPrefix = pszGetBuildOption(RyResText(kTxtRpg400ValSection), RyResText(kTxtValueFilePrefixKey),
                                                 RyResText(kTxtDefaultValueFilePrefix));
    const std::string strPath =
        SourceFolder(pImpl) + strPrefix.c_str() + RyResText(kTxtValueFileSuffix) + SourceExt(pImpl);
    return fCopyPath(strPath, pszPath) && IsFile(strPath);
}

// ---- viewing and clearing ----

int JnWinGenList::fOpenInSourceEditor(const char* pszPath)
{
    // The setting is trimmed on both sides. If it holds blanks only, the first search finds
    // nothing and erase removes the whole text; the second then yields npos + 1, which is 0, and
    // erases nothing more. The empty result leads to the desktop's choice.
    char szEditor[RY_MAX_PATH] = "";
    GetDefault("Build", "Source Editor", "notepad", szEditor);
    std::string strEditor = szEditor;
    strEditor.erase(0, strEditor.find_first_not_of(" \t"));
    strEditor.erase(strEditor.find_last_not_of(" \t") + 1);
    // The platform's own editor of the original is the desktop's choice here.
    if (strEditor.empty() || RyStrCmpI(strEditor.c_str(), "notepad") == 0 ||
        RyStrCmpI(strEditor.c_str(), "notepad.exe") == 0)
        return RyGetModalService()->OpenUrl(pszPath);
    // The whole setting is passed as the program and the file as its one argument; nothing here
    // splits options off the editor's name.
    return RyGetModalService()->StartProcess(strEditor.c_str(), {pszPath}, nullptr);
}

// Like the other viewing methods, it looks at the disk again instead of trusting the remembered
// bit, since the file may have come or gone since the menu was updated. A missing file gives 0
// without a message.
int JnWinGenList::ViewWinCBuildSummary()
{
    char szPath[RY_MAX_PATH];
    return fGetWinCSummaryPath(szPath, 0) ? fOpenInSourceEditor(szPath) : 0;
}

int JnWinGenList::ViewCSharpBuildSummary()
{
    char szPath[RY_MAX_PATH];
    return fGetCSharpBuildLogPath(szPath, 0) ? fOpenInSourceEditor(szPath) : 0;
}

int JnWinGenList::ViewJavaBuildSummary()
{
    char szPath[RY_MAX_PATH];
    return fGetJavaBuildLogPath(szPath, 0) ? fOpenInSourceEditor(szPath) : 0;
}

int JnWinGenList::ViewWinNTCBuildSummary()
{
    char szPath[RY_MAX_PATH];
    return fGetWinNTCSummaryPath(szPath, 0) ? fOpenInSourceEditor(szPath) : 0;
}

int JnWinGenList::ViewMessageFileSource()
{
    char szPath[RY_MAX_PATH];
    return fGetMessageFilePath(szPath) ? fOpenInSourceEditor(szPath) : 0;
}

int JnWinGenList::ViewFieldValuesSource()
{
    char szPath[RY_MAX_PATH];
    return fGetFieldValuesFilePath(szPath) ? fOpenInSourceEditor(szPath) : 0;
}

// Takes the locator as a member pointer, so that one body serves all five logs. The locator must
// write the path even when the file is missing, as fLocate does on a fresh look.
int JnWinGenList::fDeleteFile(int (JnWinGenList::*pfnLocate)(char*, int))
{
    char szPath[RY_MAX_PATH];
    (this->*pfnLocate)(szPath, 0);
    // The locator's result is ignored and the path is tested instead: it is empty when no name
    // could be formed or the name was too long for the buffer.
    if (!*szPath) return 0;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing; it just counts as not removed.
    // The second call of the locator then brings the remembered bit in line with the disk, so that
    // the menu commands follow.
    const int fRemoved = std::filesystem::remove(szPath, ec) ? 1 : 0;
    (this->*pfnLocate)(szPath, 0);
    return fRemoved;
}

int JnWinGenList::fDeleteWinCBuildLog() { return fDeleteFile(&JnWinGenList::fGetWinCSummaryPath); }
int JnWinGenList::fDeleteHPUXBuildLog() { return fDeleteFile(&JnWinGenList::fGetHPUXBuildLogPath); }
int JnWinGenList::fDeleteWinNTCBuildLog() { return fDeleteFile(&JnWinGenList::fGetWinNTCSummaryPath); }
int JnWinGenList::fDeleteJavaBuildLog() { return fDeleteFile(&JnWinGenList::fGetJavaBuildLogPath); }
int JnWinGenList::fDeleteCSharpBuildLog() { return fDeleteFile(&JnWinGenList::fGetCSharpBuildLogPath); }

// With fRemembered set, the summaries and logs are answered from their bits, which is cheap enough
// for frequent calls. szPath is scratch space whose content is not used.
int JnWinGenList::fSummaryCommandEnabled(int iCommand, int fRemembered)
{
    char szPath[RY_MAX_PATH];
    switch (iCommand) {
    case kCmdGenViewWinCSummary:
    case kCmdGenClearWinCSummary: return fGetWinCSummaryPath(szPath, fRemembered);
    case kCmdGenViewWinNTCSummary:
    case kCmdGenClearWinNTCSummary: return fGetWinNTCSummaryPath(szPath, fRemembered);
    case kCmdGenViewJavaSummary:
    case kCmdGenClearJavaSummary: return fGetJavaBuildLogPath(szPath, fRemembered);
    case kCmdGenViewCSharpSummary:
    case kCmdGenClearCSharpSummary: return fGetCSharpBuildLogPath(szPath, fRemembered);
    case kCmdGenClearHPUXLog: return fGetHPUXBuildLogPath(szPath, fRemembered);
    // Viewing this log does not depend on a file at the located path, so the command stays
    // available.
    case kCmdGenViewHPUXLog: return 1;
    // These two sources have no remembered bit. A remembered query answers 0 for them without
    // going to the disk, and only a fresh one can enable them.
    case kCmdGenViewMessageFile: return !fRemembered && fGetMessageFilePath(szPath);
    case kCmdGenViewFieldValues: return !fRemembered && fGetFieldValuesFilePath(szPath);
    default: return 0;
    }
}

// The result says whether the command belongs here, not whether it worked: viewing a missing file
// still returns 1, so the caller does not pass the command on to another handler.
int JnWinGenList::fSummaryCommand(int iCommand)
{
    switch (iCommand) {
    case kCmdGenViewWinCSummary: ViewWinCBuildSummary(); return 1;
    case kCmdGenViewWinNTCSummary: ViewWinNTCBuildSummary(); return 1;
    case kCmdGenViewJavaSummary: ViewJavaBuildSummary(); return 1;
    case kCmdGenViewCSharpSummary: ViewCSharpBuildSummary(); return 1;
    case kCmdGenViewHPUXLog: ViewHPUXBuildLog(); return 1;
    case kCmdGenViewMessageFile: ViewMessageFileSource(); return 1;
    case kCmdGenViewFieldValues: ViewFieldValuesSource(); return 1;
    case kCmdGenClearWinCSummary: fDeleteWinCBuildLog(); return 1;
    case kCmdGenClearWinNTCSummary: fDeleteWinNTCBuildLog(); return 1;
    case kCmdGenClearJavaSummary: fDeleteJavaBuildLog(); return 1;
    case kCmdGenClearCSharpSummary: fDeleteCSharpBuildLog(); return 1;
    case kCmdGenClearHPUXLog: fDeleteHPUXBuildLog(); return 1;
    default: return 0;
    }
}

// ---- the HP-UX build log ----

int JnWinGenList::iScanHPUXBuildLog(const char* pszPath)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The model's own setting decides whether builds may update list statuses. When it is off the
    // log is not even opened, and the count is 0.
    if (!pMdl || !pMdl->GetUpdateFromGenAndBuild() || !pszPath) return 0;
    std::FILE* pFile = std::fopen(pszPath, "rb");
    if (!pFile) return 0;
    int nApplied = 0;
    std::string strLine;
    bool fFull = false;
    // Finishes one line: strips its end, applies it and empties the buffer for the next. It is
    // called from three places, so the clearing must stay in here.
    auto Apply = [&] {
        // The line end goes, whether "\r\n" or "\n".
        while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r')) strLine.pop_back();
        nApplied += fApplyLogLine(pMdl, strLine);
        strLine.clear();
        fFull = false;
    };
    for (int c; (c = std::fgetc(pFile)) != EOF;) {
        // The pattern search works on a C string and would stop at a zero byte, hiding a tag or an
        // outcome word behind it.
        if (c == '\0') c = ' ';
        strLine += static_cast<char>(c);
        if (c == '\n') {
            // The line end is what normally completes a line. A line that reaches kMaxLogLine
            // characters is applied in pieces, which bounds the memory used; a tag or an outcome
            // word that falls across such a cut is not recognised.
            Apply();
        } else if (strLine.size() >= kMaxLogLine) {
            fFull = true;
            Apply();
        }
    }
    // The last line of a log may lack its line end and would otherwise be lost.
    if (!strLine.empty() || fFull) Apply();
    std::fclose(pFile);
    return nApplied;
}

// ---- running what was built ----

namespace {
constexpr int kNameLen = 256;
const char* const kSource = "Genlst";

// Puts the folder on PATH once; paths keep their case.
void PutOnPath(const std::string& strFolder)
{
    // Compares whole entries between the colons, so "/opt" is not taken as present because of
    // "/opt/bin". With PATH "/usr/bin:/bin" and the folder "/bin", the first entry spans 0 to 8
    // and differs, the second spans 9 to 13 and matches, and PATH stays as it is.
    const char* pszPath = std::getenv("PATH");
    const std::string strPath = pszPath ? pszPath : "";
    size_t iStart = 0;
    while (iStart <= strPath.size()) {
        size_t iEnd = strPath.find(':', iStart);
        if (iEnd == std::string::npos) iEnd = strPath.size();
        if (strPath.compare(iStart, iEnd - iStart, strFolder) == 0) return;
        iStart = iEnd + 1;
    }
    // The folder goes to the end, so programs found through the existing entries keep their
    // precedence. setenv changes this process, and the processes it starts afterwards inherit the
    // new value.
    const std::string strNew = strPath.empty() ? strFolder : strPath + ":" + strFolder;
    setenv("PATH", strNew.c_str(), 1);
}

bool EndsWithNoCase(const std::string& str, const char* pszEnd)
{
    // The length test comes first, so that the pointer to the last n characters cannot lie before
    // the start of the string.
    const size_t n = std::strlen(pszEnd);
    return str.size() >= n && RyStrCmpI(str.c_str() + str.size() - n, pszEnd) == 0;
}
} // namespace

// Returns null both for no selection and for more than one entry, so callers cannot tell the two
// apart. The cast relies on the list holding only entries of this class.
JnGenTreeBoxEntry* JnWinGenList::pkGetOneSelectedEntry()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    return selected.iGetLength() == 1 ? static_cast<JnGenTreeBoxEntry*>(selected.PeekHead()) : nullptr;
}

int JnWinGenList::fRunEnabled(int fIdle)
{
    // These bits live in m_uStatusBits and are not related to the summary bits. fSourceFound tests
    // bit 5 by its number, so the two places must be changed together.
    constexpr unsigned kSource = 1u << 5, kProgram = 1u << 6, kConfirmed = 1u << 7;
    char szPath[RY_MAX_PATH];
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    // The full check clears all three bits and sets them anew for the current selection. The
    // source bit needs a file on disk, while the program bit rests on what pszGetProgramPath
    // returns.
    if (!fIdle) {
        m_uStatusBits &= ~(kSource | kProgram | kConfirmed);
        if (pEntry && pEntry->fHasObject()) {
            if (std::error_code ec;
                pszGetEntrySourcePath(pEntry, szPath) && *szPath && std::filesystem::exists(szPath, ec))
                m_uStatusBits |= kSource;
            if (pszGetProgramPath(pEntry, szPath)) m_uStatusBits |= kProgram;
        }
        return (m_uStatusBits & kProgram) != 0;
    }
    // The idle path trusts the last full check. The first idle call after it looks up the program
    // once more and sets the confirmed bit, so that later idle calls return at once; if the lookup
    // fails, the program bit goes and the command stays disabled until the next full check.
    if (!(m_uStatusBits & kProgram)) return 0;
    if (m_uStatusBits & kConfirmed) return 1;
    if (!pEntry || !pszGetProgramPath(pEntry, szPath)) {
        m_uStatusBits &= ~kProgram;
        return 0;
    }
    m_uStatusBits |= kConfirmed;
    return 1;
}

int JnWinGenList::fSourceFound() const { return (m_uStatusBits & (1u << 5)) != 0; }

// Returns 1 for a command that belongs here even when the run itself did not start.
int JnWinGenList::fRunCommand(int iCommand)
{
    if (iCommand == kCmdGenRun)
        RunEntry(nullptr);
    else if (iCommand == kCmdGenAutoRun)
        AutoRunSelected();
    else
        return 0;
    return 1;
}

int JnWinGenList::AutoRunSelected()
{
    // The requests are made from the selection here and serve only to find the entries that can
    // run by themselves.
    CreateRequestsFromSelection();
    // The requests go when a run reloads the list: the entries are taken first.
    std::vector<JnGenTreeBoxEntry*> entries;
    for (const std::unique_ptr<JnBuild>& p : m_requests)
        if (JnGenTreeBoxEntry* pEntry = p->pkGetEntry(); pEntry && pEntry->fCanAutoRun()) entries.push_back(pEntry);
    if (entries.empty()) return 0;
    WriteModelConfigFiles();
    int nRun = 0;
    for (JnGenTreeBoxEntry* pEntry : entries) {
        char szProgram[RY_MAX_PATH];
        // Only a program that started is logged as run.
        if (!pszGetProgramPath(pEntry, szProgram) || !RunEntry(pEntry)) continue;
        ErrorLog(kMsgFunctionAutoRun, szProgram);
        ++nRun;
    }
    // The number of programs that were started, not of those that ended well: their exit codes
    // come later, through the callback of fStartRun.
    return nRun;
}

namespace {
// The build output window of a run that ended: the lines its message log gained, then its
// exit code. A batch shows none.
void ShowRunOutput(const std::string& strName, const std::string& strLog, uintmax_t iLogFrom, int iExit)
{
    // Without callbacks the run counts as interactive and the window is shown.
    if (pkRepoCallbacks() && pkRepoCallbacks()->fIsBatchBuild()) return;
    RyString strCommand;
    strCommand.Format(RyResText(kTxtRunOutputCommand), strName.c_str());
    auto* pWindow = new RyShellBuild(strCommand.c_str());
    if (FILE* pFile = std::fopen(strLog.c_str(), "rb")) {
        std::string strText;
        // iLogFrom is the size the log had before the start, so only the text added since then is
        // read: a log grown from 1200 to 1500 bytes shows 300. If the log has become shorter
        // meanwhile, reading starts behind its end and yields nothing.
        if (std::fseek(pFile, static_cast<long>(iLogFrom), SEEK_SET) == 0) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, pFile)) > 0) strText.append(buf, n);
        }
        std::fclose(pFile);
        while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r')) strText.pop_back();
        // The added text goes to the window in one call with its inner line ends kept; a run that
        // logged nothing shows only the closing line.
        if (!strText.empty()) pWindow->AppendLine(RyString(strText.c_str()));
    }
    RyString strLast;
    strLast.Format(RyResText(kTxtRunEnded), strName.c_str(), iExit);
    pWindow->EndOutput(strLast);
}
} // namespace

// Works out how a built object is run. Java functions and C# libraries go to their own methods,
// topics to the desktop's viewer, and other functions are started here, either directly or through
// the launcher. A null entry stands for the single selected one. The result is 0 when nothing was
// started.
int JnWinGenList::RunEntry(JnGenTreeBoxEntry* pEntry)
{
    if (!pEntry) pEntry = pkGetOneSelectedEntry();
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    if (!pObj || !m_pOptions) return 0;
    WriteModelConfigFiles();
    char szImpl[kNameLen];
    if (!*pszGetImplName(pObj, szImpl, nullptr)) return 0;
    JnImplObj* pImpl = m_pOptions->FindImplObj(pObj, szImpl);
    RY_ASSERT_AT(pImpl, 2585, return 0);
    char szProgram[RY_MAX_PATH];
    if (!pszGetProgramPath(pEntry, szProgram)) return 0;
    const std::string strProgram = szProgram;
    if (pImpl->IsJavaObj()) return RunJavaFunction(pObj, strProgram);
    // A C# object whose program is not a ".dll" falls through and is treated as an ordinary
    // program below.
    if (pImpl->IsCSharpObj() && strProgram.size() > 3 && EndsWithNoCase(strProgram, ".dll"))
        return RunCSharpFunction(pEntry);
    // A topic's built help opens in the desktop's viewer.
    if (pObj->pkGetObjType() == pk_TYPE_Topic) return RyGetModalService()->OpenUrl(szProgram);
    if (pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    // A function library is loaded by the runtime launcher; anything else is the program.
    const int fLibrary = EndsWithNoCase(strProgram, ".so");
    std::vector<std::string> args;
    // For a library the arguments start with its path, because the program started is the
    // launcher. The size test further down depends on this being the only argument so far.
    if (fLibrary) args.push_back(strProgram);
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    JnVerb* pImplVerb = gen.pkGetImplNameVerb();
    if (pImplVerb && pkGetPropertyTarget(pObj, pImplVerb)) {
        char szFile[RY_MAX_PATH] = "";
        char szImplName[kNameLen] = "";
        gen.pszGetFileName(szFile, nullptr);
        gen.pszGetImplName(szImplName, nullptr);
        const int fRpg = fIsGenRPGLanguage(szImpl);
        // Truncation matters when the file name is longer than eight characters, the language is
        // not RPG and the build option is on. The names are then passed even if file name and
        // implementation name agree.
        const int fTruncated =
            std::strlen(szFile) > 8 && !fRpg &&
            pszGetBuildOption("Name configuration", "Truncate long file names at generation", "0") == "1";
        // Tells the started program its names. For a library with file name "CUSTMAINT1" and
        // implementation name "CUSTMNT" the arguments become the library's path, "CUSTMNT" and
        // "CUSTMAIN". A stand-alone program gets its own file name without extension in place of
        // the library's path. substr copes with names shorter than eight characters.
        if (RyStrCmpI(szFile, szImplName) != 0 || fTruncated) {
            if (!fLibrary) {
                std::string strOwn = std::filesystem::path(strProgram).filename().string();
                const size_t iDot = strOwn.rfind('.');
                if (iDot != std::string::npos && iDot > 0) strOwn.erase(iDot);
                args.push_back(strOwn);
            }
            args.push_back(szImplName);
            args.push_back(std::string(szFile).substr(0, 8));
        }
    }
    // Without an implementation name of its own, a library's entry is the one its source names.
    char szSource[RY_MAX_PATH] = "";
    const std::string strSource = pszGetEntrySourcePath(pEntry, szSource) ? szSource : "";
    // A size of 1 means that the block above added no names. If the source names no entry either,
    // the launcher gets the library's path alone.
    if (fLibrary && args.size() == 1 && !strSource.empty()) {
        const std::string strEntry = sImplementationName(strSource);
        if (!strEntry.empty()) args.push_back(strEntry);
    }
    PutOnPath((std::filesystem::path(RyGetProgramDir()) / "bin").string());
    const std::string strFolder = std::filesystem::path(strProgram).parent_path().string();
    // The child starts in the program's folder, which gets the runtime settings file of the
    // source folder (else the installed master) when it has none; the workbench's own folder
    // stays as it is. Its end shows what the run added to its message log, and its exit code.
    std::error_code ec;
    const std::filesystem::path settings = std::filesystem::path(strFolder) / "RYSYRT.INI";
    if (!std::filesystem::exists(settings, ec)) {
        std::filesystem::path master =
            strSource.empty() ? std::filesystem::path() : std::filesystem::path(strSource).parent_path() / "RYSYRT.INI";
        if (master.empty() || !std::filesystem::is_regular_file(master, ec))
            master = std::filesystem::path(RyGetProgramDir()) / "bin" / "RYSYRT.INI";
        std::ifstream in(master, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Reading through rdbuf leaves the state of the input stream alone, so this test tells
        // whether the master could be opened. Without it, a missing master would leave an empty
        // settings file that blocks the copy on every later run.
        if (in) fRyWriteWholeFile(settings.string(), text.str());
    }
    char szLog[RY_MAX_PATH];
    // Read after the copy above, so that a log name set in the master already counts for the first
    // run. A relative name is taken from the program's folder; an absolute one replaces that
    // folder when the paths are joined.
    RyGetProfileString((std::filesystem::path(strFolder) / "RYSYRT.INI").string().c_str(), "Runtime", "Message Log",
                       "RYMSG.LOG", szLog, sizeof szLog);
    return fStartRun(pObj, fLibrary ? "ryexe32" : strProgram, args, strFolder,
                     (std::filesystem::path(strFolder) / szLog).string());
}

int JnWinGenList::fStartRun(JnObj* pObj, const std::string& strProgram, const std::vector<std::string>& args,
                            const std::string& strFolder, const std::string& strLog)
{
    std::error_code ec;
    // The size must be taken before the start, as it marks where this run's output begins. A log
    // that does not exist yet reports an error and counts as 0, so all of it is shown.
    const auto iLogSize = std::filesystem::file_size(strLog, ec);
    const uintmax_t iLogFrom = ec ? 0 : iLogSize;
    const std::string strName = pObj->pszGetName() ? pObj->pszGetName() : "";
    // The callback runs when the process ends, long after this method has returned. It therefore
    // holds copies of the strings and the offset, and not the object pointer, whose object may be
    // gone by then.
    auto onEnded = [strName, strLog, iLogFrom](int iExit) { ShowRunOutput(strName, strLog, iLogFrom, iExit); };
    // Returns as soon as the process has started. The arguments must not include the program
    // itself, which is passed separately.
    if (RyGetModalService()->StartWatchedProcess(strProgram.c_str(), args, strFolder.c_str(), onEnded)) return 1;
    RyGetModalService()->MessageBox(RyResText(kTxtCantExecuteRyexe), nullptr, MB_OK, this);
    return 0;
}

namespace {
// Whether the program can be started: a path names an executable file, a bare name one on the
// search path.
bool fCanStart(const std::string& strProgram)
{
    if (strProgram.find('/') == std::string::npos) return fFindOnPath(strProgram.c_str());
    std::error_code ec;
    // A folder can pass the execute check as well, so the test for a regular file is needed; it
    // catches a launcher path that ends at its folder.
    return std::filesystem::is_regular_file(strProgram, ec) && access(strProgram.c_str(), X_OK) == 0;
}

// "<program> not found." in a box captioned by the run. The text carries no message code,
// so it is shown as it is rather than raised as a logged message, which needs one.
void SayNotFound(JnObj* pObj, const std::string& strProgram, Window* pOwner)
{
    RyString strCaption;
    strCaption.Format(RyResText(kTxtRunOutputCommand), pObj->pszGetName() ? pObj->pszGetName() : "");
    RyString strText;
    strText.Format(RyResText(kMsgTopicTextNotFound), strProgram.c_str());
    RyGetModalService()->MessageBox(strText.c_str(), strCaption.c_str(), MB_OK | MB_ICONSTOP, pOwner);
}

// The parts joined by ':', the empty ones left out (an empty part would name the working folder).
std::string JoinClassPath(const std::vector<std::string>& parts)
{
    // The separator is added only in front of a part that follows another: "", "/a", "", "/b"
    // gives "/a:/b". With no part left the result is empty.
    std::string str;
    for (const std::string& strPart : parts)
        if (!strPart.empty()) str += (str.empty() ? "" : ":") + strPart;
    return str;
}

// Reads an option of any section as a std::string; the ODBC and C# settings go through it too.
std::string JavaOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(pszSection, pszKey, pszDefault).str();
}

// Copies the installed file over the one in the folder when that is missing or older.
void RefreshCopy(const std::filesystem::path& installed, const std::filesystem::path& folder)
{
    std::error_code ec;
    const std::filesystem::path target = folder / installed.filename();
    // If the installed file is missing there is nothing to copy, and whatever is in the folder is
    // kept. If the target is missing, the second query fails and the copy goes ahead. A copy
    // carries the time it was made, so the next run finds it newer and skips it. A copy that fails
    // is ignored and the run goes on with the files at hand.
    const auto tInstalled = std::filesystem::last_write_time(installed, ec);
    if (ec) return;
    const auto tTarget = std::filesystem::last_write_time(target, ec);
    if (!ec && tTarget >= tInstalled) return;
    std::filesystem::copy_file(installed, target, std::filesystem::copy_options::overwrite_existing, ec);
}

// The model's data source as a connection string: the build file's ODBC data source and user,
// as the database build connects to them; empty without one. A password stays out of it.
std::string ModelConnectionString()
{
    const std::string strSource = JavaOption("ODBC", "DataSource", "");
    if (strSource.empty()) return "";
    // The ending decides the keyword, in any case: the source "Sales" with user "app" gives
    // "DSN=Sales;UID=app", while "sales.dsn" gives "FILEDSN=sales.dsn".
    const int fFile = strSource.size() >= 4 && RyStrCmpI(strSource.c_str() + strSource.size() - 4, ".DSN") == 0;
    std::string strConnection = (fFile ? "FILEDSN=" : "DSN=") + strSource;
    const std::string strUser = JavaOption("ODBC", "UID", "");
    if (!strUser.empty()) strConnection += ";UID=" + strUser;
    return strConnection;
}

// A file that cannot be opened gives the same empty string as an empty file, so callers that must
// tell them apart have to test for the file first.
std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Settings that name no data source get the model's; settings that name one are the user's
// and are left as they are.
void AddModelDataSource(const std::filesystem::path& config)
{
    const std::string strConnection = ModelConnectionString();
    if (strConnection.empty()) return;
    std::string strText;
    std::error_code ec;
    if (std::filesystem::exists(config, ec)) {
        strText = ReadWhole(config);
        // An existing file that is empty or could not be read is left alone, so it is never
        // replaced by a new one. Past this point an empty text therefore means that there is no
        // file yet.
        if (strText.empty() || strText.find("\"ConnectionString\"") != std::string::npos) return;
    }
    // The file is UTF-8; the build file's names are Windows-1252.
    const std::string strAdd = "    <add key=\"ConnectionString\" value=\"" +
                               RyCp1252ToUtf8(RyBuildProject::sXmlEscape(RyString(strConnection)).str()) + "\"/>\n";
    // A new file gets the whole frame. An existing one gets the entry before the end of its
    // settings section, or a new section before the end of the configuration. A text with neither
    // mark is not a form that can be extended, so it stays unchanged.
    if (strText.empty()) {
        strText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration>\n  <appSettings>\n" + strAdd +
                  "  </appSettings>\n</configuration>\n";
    } else if (const size_t at = strText.find("</appSettings>"); at != std::string::npos) {
        strText.insert(at, strAdd);
    } else if (const size_t end = strText.rfind("</configuration>"); end != std::string::npos) {
        strText.insert(end, "  <appSettings>\n" + strAdd + "  </appSettings>\n");
    } else {
        return;
    }
    fRyWriteWholeFile(config.string(), strText);
}

// The same for a Java run's client properties: a "ConnectionString" line of the model's data
// source, which the Java run time looks up as unixODBC does, added when none is there. The
// file is Windows-1252 as the build file is; a backslash is the properties form's escape.
void AddModelDataSourceProperty(const std::filesystem::path& properties)
{
    const std::string strConnection = ModelConnectionString();
    if (strConnection.empty()) return;
    std::error_code ec;
    std::string strText = std::filesystem::exists(properties, ec) ? ReadWhole(properties) : "";
    std::istringstream lines(strText);
    for (std::string strLine; std::getline(lines, strLine);) {
        const size_t iKey = strLine.find_first_not_of(" \t\f");
        // 16 is the length of "ConnectionString". What follows the key decides: "ConnectionString
        // = x" and the bare word count as set and end the method, while "ConnectionStringOld=x" is
        // another key and the search goes on.
        if (iKey == std::string::npos || strLine.compare(iKey, 16, "ConnectionString") != 0) continue;
        const size_t iSeparator = strLine.find_first_not_of(" \t\f", iKey + 16);
        if (iSeparator == std::string::npos || strLine[iSeparator] == '=' || strLine[iSeparator] == ':') return;
    }
    // Without this, the new line would be joined to the value of a last line that has no line end.
    if (!strText.empty() && strText.back() != '\n') strText += '\n';
    std::string strValue;
    for (char c : strConnection) strValue += c == '\\' ? std::string("\\\\") : std::string(1, c);
    strText += "ConnectionString=" + strValue + "\n";
    // The folder may not exist yet, and writing the file does not create it. An error here is not
    // reported, and the run goes on.
    std::filesystem::create_directories(properties.parent_path(), ec);
    fRyWriteWholeFile(properties.string(), strText);
}
} // namespace

// Runs the function either as an applet page in a browser or through the Java launcher. The class
// path and the client properties are prepared first, because both ways use them. The launcher way
// also leaves a shell script that repeats the run.
int JnWinGenList::RunJavaFunction(JnObj* pObj, const std::string& strProgram)
{
    const std::string strSection = sGenBuildSection(kGenGroupJava);
    std::string strLauncher = JavaOption(strSection.c_str(), "JavaLauncherDir", "");
    if (strLauncher.empty()) {
        const char* pszHome = std::getenv("JAVA_HOME");
        if (!pszHome || !*pszHome) {
            RaiseError(kMsgNoJavaLauncherDir, RY_ERR_MESSAGE_BOX);
            return 0;
        }
        // The folder taken from JAVA_HOME is stored as the option, so later runs use it and no
        // longer follow a change of the variable.
        strLauncher = std::string(pszHome) + "/bin";
        SetBuildOption(strSection.c_str(), "JavaLauncherDir", strLauncher.c_str());
    }
    const std::string strBld = RyJavaMake::sTargetFolder() + "/Bld";
    const std::string strRuntime = RyJavaMake::sRuntimeFolder() + "/lib/RyRun.jar";
    const std::string strJdk = JavaOption(strSection.c_str(), "JDKClasses", "");
    const std::string strUser = JavaOption(strSection.c_str(), "UserClasses", "");
    // After the run time, the JDBC drivers through which it reaches the model's data source on
    // SQLite and PostgreSQL, where their packages installed them.
    std::string strDrivers;
    for (const char* pszJar : {"/usr/share/java/sqlite-jdbc.jar", "/usr/share/java/postgresql.jar"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(pszJar, ec)) strDrivers = JoinClassPath({strDrivers, pszJar});
    }
    const std::string strClassPath = JoinClassPath({strJdk, strUser, strBld, strRuntime, strDrivers});
    std::string strClass = std::filesystem::path(strProgram).stem().string();
    // Removes the six characters of the mark: "Orders_RyFnc" becomes "Orders". With the package
    // "app.sales" the qualified name is then "app.sales.Orders".
    if (const size_t iAt = strClass.find("_RyFnc"); iAt != std::string::npos) strClass.erase(iAt, 6);
    RyString strPackage;
    RyFncPackage(pObj).GetPackageName(strPackage);
    const std::string strQualified = strPackage.IsEmpty() ? strClass : strPackage.str() + "." + strClass;
    // The run's sections and its RunAs words are named after the language.
    const std::string strLanguage = sGenPlaceLanguage(kGenGroupJava);
    const std::string strExecute = strLanguage + " Execute";
    std::string strProperties = JavaOption((strLanguage + " Client Properties File").c_str(), "Default Location", "");
    // Each pass replaces one "%20" by a blank. No replacement can create a new match, so the loop
    // ends.
    for (size_t i; (i = strProperties.find("%20")) != std::string::npos;) strProperties.replace(i, 3, " ");
    // The run reads its settings there and gets the model's data source, as a C# run does.
    if (!strProperties.empty())
        AddModelDataSourceProperty(std::filesystem::path(strProperties) / "ryclient.properties");
    const std::string strRunAs = JavaOption(strExecute.c_str(), "RunAs", "Applet");
    if (strRunAs == "Applet") {
        // The browser gets no class path argument, so it is handed on through the environment. It
        // stays set in this process after the run.
        setenv("CLASSPATH", strClassPath.c_str(), 1);
        const std::string strPage = strBld + "/" + strClass + ".html";
        const std::string strBrowser = JavaOption(strExecute.c_str(), "BrowserPath", "");
        if (strBrowser.empty()) return RyGetModalService()->OpenUrl(strPage.c_str());
        if (!fCanStart(strBrowser)) {
            SayNotFound(pObj, strBrowser, this);
            return 0;
        }
        // The browser is started without being watched, so an applet run gets no output window and
        // no exit code.
        return RyGetModalService()->StartProcess(strBrowser.c_str(), {strPage}, nullptr);
    }
    // Other spellings name no program: the start fails as a folder would.
    const std::string strJava = strLauncher + (strRunAs == strLanguage         ? "/java"
                                               : strRunAs == strLanguage + "w" ? "/javaw"
                                                                               : "");
    // Without "-noverify": the JVMs of today warn of it at every start, and the run's classes
    // are verified as any others.
    const auto Command = [&](const std::string& strPath) {
        // The program comes first, as the script needs it; the start below removes it again. The
        // "Path=" word is one argument even when the folder holds blanks.
        return std::vector<std::string>{strJava,      "-classpath",           strPath, "RyRun.RyPanel.RyLaunch",
                                        strQualified, "Path=" + strProperties};
    };
    // The script that runs it again, and the same from the model's jar.
    const auto Line = [](const std::vector<std::string>& words) {
        // Each word goes through sShellWord before the join, since a path with a blank would
        // otherwise be read by the shell as two words.
        std::string str;
        for (const std::string& strWord : words) str += (str.empty() ? "" : " ") + sShellWord(strWord);
        return str;
    };
    const std::string strJar = strBld + "/" + RyJavaMake::sCodeLibraryName() + ".jar";
    const std::string strScript = strBld + "/" + strClass + ".sh";
    const std::string strText = "#!/bin/sh\n" + Line(Command(strClassPath)) +
                                "\n\n# Provided the jar file contains all the required classes, you can use the jar "
                                "file in this way:\n# " +
                                Line(Command(JoinClassPath({strJdk, strUser, strJar, strRuntime, strDrivers}))) + "\n";
    // Written whole or not at all, executable as the umask allows.
    RyReplacingWriter script(strScript.c_str());
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a umask
    // of 022 the script gets the mode 0755.
    const mode_t uMask = ::umask(0);
    ::umask(uMask);
    if (script.fOpened() && script.fWrite(strText.data(), strText.size()))
        script.fCommit(static_cast<int>(0777 & ~uMask));
    // Tested after the script was written, so the script is there even if the launcher is not
    // found. A script that could not be written does not stop the run.
    if (!fCanStart(strJava)) {
        SayNotFound(pObj, strJava, this);
        return 0;
    }
    std::vector<std::string> args = Command(strClassPath);
    // The first word is the launcher itself, which fStartRun takes as a separate parameter.
    args.erase(args.begin());
    return fStartRun(pObj, strJava, args, strBld, strBld + "/RYMSG.LOG");
}

// Prepares the folder of the built library and then starts the launcher there on mono. The object
// and the program path are looked up again from the entry, so the method does not depend on what
// RunEntry found.
int JnWinGenList::RunCSharpFunction(JnGenTreeBoxEntry* pEntry)
{
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    char szProgram[RY_MAX_PATH];
    if (!pObj || !pszGetProgramPath(pEntry, szProgram)) return 0;
    // Any value of the option other than "0" selects "Debug"; when it is not set the configuration
    // is "Release".
    const std::string strConfiguration =
        JavaOption(sGenBuildSection(kGenGroupCSharp).c_str(), "Debug", "0") != "0" ? "Debug" : "Release";
    // The built library's folder gets the installed launcher and run time when its own are
    // missing or older.
    const std::filesystem::path folder = std::filesystem::path(szProgram).parent_path();
    const std::filesystem::path program(RyGetProgramDir());
    const std::filesystem::path launcher = folder / "TarnRuntimeLauncher.exe";
    for (const char* pszFile : {"TarnRuntimeLauncher.exe", "Tarn.Controls.dll"})
        RefreshCopy(program / "bin" / "Ry.NET" / strConfiguration / pszFile, folder);
    for (const char* pszLibrary : {"RyRun.dll", "RyWPF.dll", "RyWpfStandIn.dll"})
        RefreshCopy(program / "LIB" / "cs" / pszLibrary, folder);
    std::error_code ec;
    const std::string strData = sCommonAppDataTarnDir();
    const std::filesystem::path config =
        std::filesystem::path(strData) / "ry.Net" / strConfiguration / "TarnRuntimeLauncher.exe.config";
    // The shared settings are copied only when the folder has none, so changes made there survive.
    // This has to come before the data source is added below: that step creates the file when it
    // is missing, and the shared settings would then never be copied.
    if (!strData.empty() && !std::filesystem::exists(folder / config.filename(), ec) &&
        std::filesystem::is_regular_file(config, ec))
        std::filesystem::copy_file(config, folder / config.filename(), ec);
    AddModelDataSource(folder / config.filename());
    // The launcher runs on mono: either missing is named.
    const int fLauncher = std::filesystem::is_regular_file(launcher, ec);
    if (!fLauncher || !fFindOnPath("mono")) {
        // When both are missing the launcher is the one named, since it is tested first.
        SayNotFound(pObj, fLauncher ? "mono" : launcher.string(), this);
        return 0;
    }
    // The launcher finds the function by the name its generator gave its classes.
    const RyString strClass = sFunctionClassBaseName(pObj);
    RyString strPackage;
    RyFncPackage(pObj).GetPackageName(strPackage);
    const std::string strFunction = strPackage.IsEmpty() ? strClass.str() : strPackage.str() + "." + strClass.str();
    // The launcher is given by its file name alone, which works because the process starts in its
    // folder. The log is expected in that same folder.
    return fStartRun(pObj, "mono", {launcher.filename().string(), "/function:" + strFunction}, folder.string(),
                     (folder / "RYMSG.LOG").string());
}

// ---- the environment and the configuration file pair ----

void JnWinGenList::RefreshEnvironment() {}

// Records the current build file in a pair of settings files in the user's documents folder, where
// other programs can look it up. It is called before each run, so the files name the build file in
// use at that time. If the folder cannot be found or created it returns without a message, and the
// run goes on.
void JnWinGenList::WriteModelConfigFiles()
{
    char szBuildFile[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szBuildFile);
    std::string strDocuments;
    if (!RyGetSpecialFolder(CSIDL_PERSONAL, strDocuments)) return;
    const std::filesystem::path folder =
        std::filesystem::path(strDocuments) / "QZ" / "Tarn" / RyGetProductVersionFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return;
    const std::filesystem::path installed = std::filesystem::path(RyGetProgramDir()) / "bin";
    for (const char* pszName : {"rymodelcfg.ini", "rymodelcfgd.ini"}) {
        const std::filesystem::path target = folder / pszName;
        // The installed file serves as a template for a missing one. An existing file is not
        // replaced; only the one entry written below changes in it.
        if (!std::filesystem::exists(target, ec) && std::filesystem::exists(installed / pszName, ec))
            std::filesystem::copy_file(installed / pszName, target, std::filesystem::copy_options::overwrite_existing,
                                       ec);
        RyWriteProfileString(target.string().c_str(), "ModelBuildFile", "NameAndLocation", szBuildFile);
    }
}
