// The list's HP-UX files: a file of the host's application folder fetched in chunks, and the
// host's build log viewed.
#include "program/genui/genlst.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/rybldrequest.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/generate.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/genrun.h"
#include "resources/ids/hpuxbuild.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Genlst";

// The record is 2166 bytes: fields up to 150, the chunk from 150 to 2150, its size in 8 bytes and
// the start offset in the last 8. The host answers in the same record, so these offsets must match
// its layout.
constexpr int kFetchLen = 2166;
constexpr int kChunkAt = 150;
constexpr int kChunkLen = 2000;
constexpr int kChunkSizeAt = 2150;
constexpr int kStartAt = 2158;
// A host file longer than this is no listing: a host that always answers "more" ends here.
constexpr long long kMaxFetched = 4LL * 1024 * 1024;

// Copies at most one byte less than the width, so the zero that the fresh record holds there ends
// the field: 40 characters for a width of 36 are cut to 35. The width must be at least 1, as 0
// would wrap.
void PutText(std::string& strRecord, size_t iOffset, size_t iWidth, const std::string& strText)
{
    const size_t n = std::min(strText.size(), iWidth - 1);
    std::memcpy(strRecord.data() + iOffset, strText.data(), n);
}

std::string FieldOf(const std::string& strRecord, size_t iOffset, size_t iWidth)
{
    // Ends at the first zero byte or at the field's width, so a field filled to its end does not
    // run into the next one.
    return std::string(strRecord.data() + iOffset, strnlen(strRecord.data() + iOffset, iWidth));
}

// A field of decimal digits; -1 for anything else.
long long llNumberOf(const std::string& strText)
{
    // Seven digits are what an 8-byte field holds beside its end, and they cannot overflow the
    // sum. "2000" gives 2000; an empty field, a sign or a blank gives -1.
    if (strText.empty() || strText.size() > 7) return -1;
    long long ll = 0;
    for (char c : strText) {
        if (c < '0' || c > '9') return -1;
        ll = ll * 10 + (c - '0');
    }
    return ll;
}

std::string Formatted(int idText, const char* pszFirst, const char* pszSecond)
{
    char sz[1024];
    // The resource text is the format, so its conversions must fit two strings. Longer results are
    // cut at 1023 characters.
    std::snprintf(sz, sizeof sz, RyResText(idText), pszFirst, pszSecond);
    return sz;
}
} // namespace

void JnWinGenList::ShowConnected(RyConversation* pConv)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) {
        pFrame->ShowProgressf(RyResText(kTxtConnectedTo), pConv->szName());
        pFrame->SetMDIChildStatusText("");
    }
}

// Fetches one host file to the given local path, chunk by chunk, and returns 1 once it is
// completely written and closed. The host gets the bare file name, the kind and the application
// folder.
int JnWinGenList::fFetchHPUXFile(const char* pszPath, const char* pszLanguage)
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect('U') : nullptr;
    if (!pConv) return ErrorLog(kMsgNoConversation), 0;
    const int fShow = !m_fPreselected;
    if (fShow) ShowConnected(pConv);
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strApplDir = JnBuildUX::Setting(*pConv, "HPUX build", "appldir");
    RyRemoteProgramCall call(pConv, JnBuildUX::ProgramName("libryrtvlst").c_str());
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (fShow && pFrame) pFrame->SetMDIChildStatusText(RyResText(kTxtRetrievingListFile));
    const std::string strPath = pszPath ? pszPath : "";
    const size_t iSlash = strPath.find_last_of("/\\");
    // "/gen/ORD.lst" is asked for as "ORD.lst"; the local folder means nothing to the host.
    const std::string strName = iSlash == std::string::npos ? strPath : strPath.substr(iSlash + 1);
    const std::string strLanguage = pszLanguage ? pszLanguage : "";
    const char* pszType = RyStrCmpI(strLanguage.c_str(), "Oracle") == 0 ? "sql" : "src";
    // Removed first, so no older copy stays behind if the new file cannot be created. A null path
    // becomes an empty one and fails at the open below.
    if (fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupHPUX)) std::remove(strPath.c_str());
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile) return 0;
    // Closes and deletes the partial file, reports the reason if there is one, and yields the 0 to
    // return. The file is closed afterwards, so the caller must leave at once.
    auto Refuse = [&](const std::string& strReason) {
        std::fclose(pFile);
        std::remove(strPath.c_str());
        if (!strReason.empty()) ErrorLog(kMsgBuildExpansion, strReason.c_str());
        return 0;
    };
    long long llStart = 0;
    for (;;) {
        // A fresh zeroed record per call: the answer overwrites the request, and PutText relies on
        // zeros behind its text.
        std::string strRecord(kFetchLen, '\0');
        PutText(strRecord, 0, 2, "0");
        PutText(strRecord, 2, 2, "0");
        PutText(strRecord, 4, 36, strName);
        PutText(strRecord, 40, 10, pszType);
        PutText(strRecord, 50, 100, strApplDir);
        PutText(strRecord, kChunkSizeAt, 8, "0");
        // The offset has room for seven digits, and the limit of 4194304 just fits. A higher limit
        // needs a wider field.
        PutText(strRecord, kStartAt, 8, std::to_string(llStart));
        if (!call.fCall(strRecord.data(), kFetchLen, 2, 0)) {
            // A broken conversation leaves what came so far.
            std::fclose(pFile);
            return 0;
        }
        if (FieldOf(strRecord, 0, 2) != "0") return Refuse("");
        const std::string strSize = FieldOf(strRecord, kChunkSizeAt, 8);
        const long long llChunk = llNumberOf(strSize);
        // Checked before the data is read, because a larger size would reach past the chunk's 2000
        // bytes into the fields behind it.
        if (llChunk < 0 || llChunk > kChunkLen)
            return Refuse(Formatted(kTxtHpuxChunkRefused, strName.c_str(), strSize.c_str()));
        const int fMore = FieldOf(strRecord, 2, 2) != "0" && !FieldOf(strRecord, 2, 2).empty();
        // Only a whole chunk is followed by more: "more" after a short one is no listing.
        if (fMore && llChunk < kChunkLen)
            return Refuse(Formatted(kTxtHpuxChunkRefused, strName.c_str(), strSize.c_str()));
        if (llStart + llChunk > kMaxFetched)
            return Refuse(Formatted(kTxtHpuxListingTooLong, strName.c_str(), std::to_string(kMaxFetched).c_str()));
        if (llChunk && std::fwrite(strRecord.data() + kChunkAt, 1, static_cast<size_t>(llChunk), pFile) !=
                           static_cast<size_t>(llChunk))
            return Refuse("");
        // A file of 4500 bytes takes three calls, with the starts 0, 2000 and 4000 and chunks of
        // 2000, 2000 and 500.
        llStart += llChunk;
        if (!fMore) break;
    }
    // Buffered bytes may fail to reach the disk as late as here, so a failed close also discards
    // the file.
    if (std::fclose(pFile) != 0) {
        std::remove(strPath.c_str());
        return 0;
    }
    if (fShow && pFrame) pFrame->SetMDIChildStatusText("");
    return 1;
}

int JnWinGenList::ViewHPUXBuildLog()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect('U') : nullptr;
    if (!pConv) return 0;
    if (!m_fPreselected) ShowConnected(pConv);
    // Plain pointers to builds that m_requests owns; that list must not be cleared while the
    // request below uses them.
    std::vector<JnBuild*> events;
    for (auto& r : m_requests) events.push_back(r.get());
    RyRemoteBuildRequestUnix request(this, events, m_fPreselected, m_fRunAtOnce);
    if (!request.fRunMake(1)) return 0;
    char szPath[RY_MAX_PATH] = "";
    fGetHPUXBuildLogPath(szPath, 0);
    // Passing the HP-UX language makes the fetch remove the earlier local log first, so a failure
    // cannot show an old one.
    if (!*szPath || !fFetchHPUXFile(szPath, sGenPlaceLanguage(kGenGroupHPUX).c_str())) {
        ErrorLog(kMsgHpuxLogNotFound, szPath);
        return 0;
    }
    fGetHPUXBuildLogPath(szPath, 0);
    iScanHPUXBuildLog(szPath);
    return fOpenInSourceEditor(szPath);
}
