// The model store base: path and title, the open sequence and the version checks.
#include "repository/lclmdl/jnbasicmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/jnospathname.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char kSource[] = "Src\\LclMdl\\Basicmdl";

// atoi stops at the first character that is no digit, so a version text such as "412.3" would
// count as 412.
int ProgramVersion() { return std::atoi(szGetVersionNumber()); }

// Text that is too long is cut to nSize - 1 characters and still ends in a null.
void CopyText(char* pszDst, size_t nSize, const char* pszSrc) { std::snprintf(pszDst, nSize, "%s", pszSrc); }
} // namespace

JnBasicMDL::JnBasicMDL() = default;

JnBasicMDL::~JnBasicMDL() = default;

int JnBasicMDL::LoadModel(JnMDLFile*) { return 0; }

int JnBasicMDL::fSave(int) { return 0; }

// An empty path clears path and title and leaves the new-model flag as it was; a null one changes
// nothing.
void JnBasicMDL::SetModel(const char* pszPath)
{
    RY_ASSERT(pszPath, return);
    m_szPath[0] = '\0';
    m_szTitle[0] = '\0';
    if (!*pszPath) return;
    m_fNewModel = 0;
    // A network path is kept as given; any other is made absolute.
    if (pszPath[0] == '\\' && pszPath[1] == '\\')
        CopyText(m_szPath, sizeof m_szPath, pszPath);
    else if (!JnOSPathName::FullPath(m_szPath, pszPath, sizeof m_szPath))
        CopyText(m_szPath, sizeof m_szPath, pszPath);
    // The title comes from the finished m_szPath, so this must follow the choice above.
    CopyText(m_szTitle, sizeof m_szTitle, JnOSPathName(m_szPath).GetName());
}

int JnBasicMDL::fOpen(const char* pszPath, int fNew)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta || !pMeta->Loaded() || !pszPath) return 0;
    SetModel(pszPath);
    // SetModel clears the new-model flag for a path that is not empty, so the flag can only be set
    // after it.
    if (fNew) SetNewModel();
    int fOk;
    {
        // The version is checked before LoadModel reads anything, and the block destroys the file
        // object before the path enters the history.
        JnMDLFile file(m_szPath, IO_READ);
        fOk = file.fIsOpen() && fCheckVer(file) && LoadModel(&file);
    }
    if (!fOk) return 0;
    if (!fNew && !pkRepoCallbacks()->fIsBatchBuild()) AddFileToHist(m_szPath);
    return 1;
}

int JnBasicMDL::fCheckVer(JnMDLFile& file)
{
    // The number is kept even when the check fails, so iGetVerNo and fUpVerNoOK can still use it.
    m_iVerNo = file.iGetVerNo();
    return fCheckVersion(m_szPath, m_iVerNo);
}

int JnBasicMDL::fCheckVersion(const char* pszPath, int iVerNo)
{
    // With a program of version 500, files of 300 to 500 pass, 501 is reported as too new and 299
    // as too old. For a refused file the result is whatever RaiseError returns.
    int iProgram = ProgramVersion();
    if (iVerNo == iProgram) return 1;
    if (iProgram < iVerNo) return pkRepoCallbacks()->RaiseError(kMsgUpgraded, 1, pszPath, iVerNo, szGetVersionNumber());
    if (iVerNo >= kOldestVersion) return 1;
    return pkRepoCallbacks()->RaiseError(kMsgTooOld, 1, pszPath, iVerNo, szGetVersionNumber(), kOldestVersion);
}

int JnBasicMDL::fUpVerNoOK()
{
    // Any other version, lower or higher, leads to the question.
    int iProgram = ProgramVersion();
    if (m_iVerNo == iProgram) return 1;
    char szText[1024];
    std::snprintf(szText, sizeof szText, RyResText(kMsgLaterCopy), iProgram, m_szPath, m_iVerNo);
    // Each resource text gets its own buffer, so fetching the second cannot disturb the first.
    char szCaption[256], szContinue[256];
    CopyText(szCaption, sizeof szCaption, pszJnGetResStr(kTxtVersionCaption));
    CopyText(szContinue, sizeof szContinue, pszJnGetResStr(kTxtContinue));
    return pkRepoCallbacks()->AskYesNo(0, szCaption, szText, szContinue, nullptr) != 0;
}
