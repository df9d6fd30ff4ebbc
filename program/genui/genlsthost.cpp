// The generate-and-build list's AS/400 message file and field values file: generated from
// all messages (values) of the model at once, apart from the list's entries, and sent to the
// host to be compiled there.
#include "program/genui/genlst.h"

#include "program/genui/jngenstatwin.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/helpgen/jnmsggen.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ui/genlist.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {
// The first stored, extracted object of the type (of the local model when fLocalOnly).
JnObj* pkFirstExtracted(JnObjType* pType, int fLocalOnly)
{
    if (!pType) return nullptr;
    for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext())
        if (pObj->fIsStored() && pObj->fIsObjectExtracted() && !(fLocalOnly && pObj->fIsFromLibrary())) return pObj;
    return nullptr;
}

bool fIsFile(const char* pszPath)
{
    struct stat st {};
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISREG(st.st_mode);
}

void Copy(char* pszBuf, size_t nBuf, const char* pszText) { std::snprintf(pszBuf, nBuf, "%s", pszText ? pszText : ""); }
} // namespace

int JnWinGenList::fGenerateMessageFile()
{
    JnObj* pFirst = pkFirstExtracted(pk_TYPE_Message, 0);
    if (!pFirst) return 0;
    if (!m_fPreselected) {
        OpenGenStatus(nullptr, nullptr);
        SetGenStatusObjectTotal(1);
        CountGenStatusObject();
    }
    Jn400MSGGenerator gen(pFirst, nullptr);
    return gen.Generate();
}

int JnWinGenList::fGenerateMarkedHostFiles()
{
    int fOk = 1;
    for (auto [pType, pfnGenerate] : {std::pair{pk_TYPE_Message, &JnWinGenList::fGenerateMessageFile},
                                      std::pair{pk_TYPE_Value, &JnWinGenList::fGenerateValueFile}}) {
        if (!pType) continue;
        int fMarked = 0;
        for (JnObj* pObj : pType->Objects().Elements())
            if (pObj->fIsSelectedforRemoteGen()) {
                fMarked |= pObj->fIsStored();
                pObj->SetSelectedforRemoteGen(0);
            }
        if (fMarked && !(this->*pfnGenerate)()) fOk = 0;
    }
    return fOk;
}

int JnWinGenList::fGenerateValueFile()
{
    JnObj* pFirst = pkFirstExtracted(pk_TYPE_Value, 1);
    if (!pFirst) return 0;
    if (!m_fPreselected) {
        OpenGenStatus(nullptr, nullptr);
        SetGenStatusObjectTotal(1);
        CountGenStatusObject();
    }
    Jn400ValueGenerator gen(pFirst, nullptr);
    return gen.Generate();
}

namespace {
// The host build of one of the two files: the request without list entry, its source checked,
// then delete, transfer and compile, each only after the one before succeeded.
int fBuildHostFile(JnBuildOptions* pOptions, JnObjType* pType, const std::string& strFile,
                   const std::string& strImplName, const std::string& strObjectName, int fPreselected, int fRunAtOnce)
{
    // The host files are those of the AS/400 group's own language.
    const std::string strHost = sGenPlaceLanguage(kGenGroupAS400);
    JnImplObj* pImpl = pOptions && pType && !strHost.empty() ? pOptions->FindImplObj(pType, strHost.c_str()) : nullptr;
    if (!pImpl) return 0;
    char szFile[JnBuild::kNameLen], szImpl[JnBuild::kNameLen], szObject[JnBuild::kNameLen];
    Copy(szFile, sizeof szFile, strFile.c_str());
    Copy(szImpl, sizeof szImpl, strImplName.c_str());
    Copy(szObject, sizeof szObject, strObjectName.c_str());
    JnBuild400 request(nullptr, pImpl, pType, szFile, szImpl, szObject, 0, static_cast<char>(fPreselected),
                       static_cast<char>(fRunAtOnce));
    const std::string strSource = request.rkGetSourceFile().Path();
    if (!fIsFile(strSource.c_str())) {
        ErrorLog(kMsgSourceFileMissing, strSource.c_str());
        return 0;
    }
    if (!fPreselected) {
        OpenGenStatus(RyResText(kTxtRemoteCompile), "");
        ResetGenStatusObjects();
        ResetGenStatusLines();
        SetGenStatusCaption(RyResText(kTxtRemoteCompile));
    }
    return request.DeleteObject() && request.TransferSource() && request.SubmitCompile() ? 1 : 0;
}
} // namespace

int JnWinGenList::fBuildMessageFile()
{
    const RyString strSection = RyResText(kTxtRpg400MsgSection);
    const RyString strFile = pszGetBuildOption(strSection.c_str(), "msgfilename", "RYSYMSGF");
    const RyString strImpl = pszGetBuildOption(strSection.c_str(), "msgimplname", "RYSYMSGF");
    return fBuildHostFile(m_pOptions.get(), pk_TYPE_Message, strFile.c_str(), strImpl.c_str(), strImpl.c_str(),
                          m_fPreselected, m_fRunAtOnce);
}

int JnWinGenList::fBuildValueFile()
{
    const RyString strPrefix = pszGetBuildOption(RyResText(kTxtRpg400ValSection), RyResText(kTxtValueFilePrefixKey),
                                                 RyResText(kTxtDefaultValueFilePrefix));
    const std::string strFile = std::string(strPrefix.c_str()) + RyResText(kTxtValueFileSuffix);
    return fBuildHostFile(m_pOptions.get(), pk_TYPE_Value, strFile, strPrefix.c_str(), strFile, m_fPreselected,
                          m_fRunAtOnce);
}

namespace {
struct HostFileSteps {
    int (JnWinGenList::*pfnGenerate)();
    int (JnWinGenList::*pfnBuild)();
    int iQuestion;
};

int iRunHostFileCommand(JnWinGenList& list, const HostFileSteps& steps, int iOperation)
{
    int iResult = 0;
    if (iOperation == JnWinGenList::kOpGenerate || iOperation == JnWinGenList::kOpGenerateAndBuild)
        iResult = (list.*steps.pfnGenerate)();
    if (iOperation == JnWinGenList::kOpBuild || (iOperation == JnWinGenList::kOpGenerateAndBuild && iResult)) {
        int fBuild = 1;
        if (list.iGetConfirm() && !list.fIsPreselected()) {
            FinishGenStatus();
            JnWinYesNoDialog dialog(&list, 0, RyResText(kTxtConfirmRemoteCompile), RyResText(steps.iQuestion), nullptr,
                                    1);
            fBuild = dialog.SaidYes();
        }
        iResult = fBuild ? (list.*steps.pfnBuild)() : 0;
    }
    if (list.fIsPreselected()) return iResult;
    FinishGenStatus();
    return 0;
}
} // namespace

int JnWinGenList::MessageFileCommand(int iOperation)
{
    return iRunHostFileCommand(
        *this, {&JnWinGenList::fGenerateMessageFile, &JnWinGenList::fBuildMessageFile, kTxtMessageFileRemoteBuild},
        iOperation);
}

int JnWinGenList::FieldValuesFileCommand(int iOperation)
{
    return iRunHostFileCommand(
        *this, {&JnWinGenList::fGenerateValueFile, &JnWinGenList::fBuildValueFile, kTxtValueFileRemoteBuild},
        iOperation);
}

int JnWinGenList::fHostFileCommand(int iCommand)
{
    switch (iCommand) {
    case kCmdGenMessageFileGenerate: MessageFileCommand(0); return 1;
    case kCmdGenMessageFileBuild: MessageFileCommand(1); return 1;
    case kCmdGenMessageFileGenBuild: MessageFileCommand(2); return 1;
    case kCmdGenValuesFileGenerate: FieldValuesFileCommand(0); return 1;
    case kCmdGenValuesFileBuild: FieldValuesFileCommand(1); return 1;
    case kCmdGenValuesFileGenBuild: FieldValuesFileCommand(2); return 1;
    default: return 0;
    }
}
