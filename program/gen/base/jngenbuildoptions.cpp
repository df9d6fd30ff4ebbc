// The program's build options.
#include "program/gen/base/jngenbuildoptions.h"

#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"

#include "platform/ryutil/ryprofile.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {
// The platforms of the build file's "<platform> Systems" sections: the groups' keys, but the
// Windows group's own, whose systems are those of Windows 95.
const char* const kPlatforms[] = {pszGenGroupKey(kGenGroupWindowsNT), "WIN95",
                                  pszGenGroupKey(kGenGroupAS400),     pszGenGroupKey(kGenGroupHPUX),
                                  pszGenGroupKey(kGenGroupJava),      pszGenGroupKey(kGenGroupCSharp)};
constexpr const char* kBlank = "%BLANK%";

// Null until the list is built; the references handed out by pkGetBuildSystemsList are valid only
// until it is reset.
std::unique_ptr<std::vector<JnPlatformSystems>> s_pSystemsList;

// Every key name of the section, however long the list.
std::vector<RyString> KeyNames(const char* pszFile, const char* pszSection)
{
    std::vector<RyString> names;
    // Names that do not fit are left out: the buffer grows until it has room to spare
    // beyond all it took.
    std::vector<char> buf(8192);
    // A result of 2048 gives 2 * 2048 + 4096 = 8192, which is not below the first size, so the
    // buffer grows to 32768 and the keys are read again. There any result under 14336 ends the
    // loop.
    while (RyGetProfileKeys(pszFile, pszSection, buf.data(), static_cast<int>(buf.size())) * 2 + 4096 >=
           static_cast<int>(buf.size()))
        buf.resize(buf.size() * 4);
    // The names lie one after another, each closed by a zero; an empty name ends the list.
    for (const char* p = buf.data(); *p; p += std::strlen(p) + 1) names.emplace_back(p);
    return names;
}

// The platforms whose "%BLANK%" system is not recorded.
bool fSkipsBlank(const RyString& strPlatform)
{
    for (int iGroup : {kGenGroupWindowsNT, kGenGroupHPUX, kGenGroupJava, kGenGroupCSharp})
        if (strPlatform == pszGenGroupKey(iGroup)) return true;
    return false;
}
} // namespace

int JnGenBuildOptions::fLoadJobOptions()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkGetConversation('A') : nullptr;
    RyRemoteCfgInfo* pInfo = pConv ? pConv->pkGetRemoteInfo() : nullptr;
    if (!pInfo) return 0;
    const RyString strSection = pInfo->sGetBuildSection();
    SetSystem(pConv->sSystem());
    // The chain stops at the first read that fails and the later settings are not read. The system
    // name set above stays set even when the result is 0.
    return GetRemoteData(strSection, "jobqueue", &JnBuildOptions::SetJobQueue, "QBATCH") &&
           GetRemoteData(strSection, "jobdesc", &JnBuildOptions::SetJobDesc, "TARN") &&
           GetRemoteData(strSection, "jobqueuelib", &JnBuildOptions::SetJobQueueLib, "QGPL") &&
           GetRemoteData(strSection, "jobdesclib", &JnBuildOptions::SetJobDescLib, "TARN721") &&
           GetRemoteData(strSection, "priority", &JnBuildOptions::SetJobPriority, "5") &&
           GetRemoteData(strSection, "holdjob", &JnBuildOptions::SetHoldJob, "0");
}

const char* pszBuildSystemsPlatform(int iPlatform)
{
    return iPlatform >= 0 && iPlatform < static_cast<int>(std::size(kPlatforms)) ? kPlatforms[iPlatform] : "";
}

std::vector<JnPlatformSystems>& pkGetBuildSystemsList()
{
    // A list once built is returned as it is, so systems of conversations added later appear only
    // after ReleaseBuildSystemLists.
    if (s_pSystemsList) return *s_pSystemsList;
    s_pSystemsList = std::make_unique<std::vector<JnPlatformSystems>>();
    RyString strLocal, strLocalPlatform;
    GetLocalSystemName(strLocal);
    GetLocalPlatformName(strLocalPlatform);
    const RyString strFile = JnBuildFilePath();
    if (!strFile.IsEmpty()) {
        RyConversationManager* pManager = pkGetConversationManager(0);
        for (const auto& pConv : pManager->rkGetConversations()) {
            RyRemoteCfgInfo* pInfo = pConv->pkGetRemoteInfo();
            if (!pInfo) continue;
            const RyString strPlatform = pInfo->sGetPlatformName();
            const RyString strName = pConv->sSystem();
            if (strName.IsEmpty() || (strName == kBlank && fSkipsBlank(strPlatform))) continue;
            // Written before the loop below reads the sections back: a conversation's system
            // reaches its platform's record only through the file.
            fWriteBuildFileString(strPlatform + " Systems", strName, strPlatform, strFile);
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(kPlatforms)); ++i) {
        JnPlatformSystems record;
        record.iPlatform = i;
        // Added before the file's names so that it comes first. It needs no build file, and a
        // local platform other than these two adds nothing.
        if (!strLocal.IsEmpty() && ((i == 0 && strLocalPlatform == "WINNT") || (i == 1 && strLocalPlatform == "WIN95")))
            record.systems.push_back(strLocal);
        // Without a build file the six records are still made, so that an index into the list
        // always matches its platform.
        if (!strFile.IsEmpty())
            for (RyString& strName : KeyNames(strFile, RyString(kPlatforms[i]) + " Systems"))
                if (!(strName == kBlank)) record.systems.push_back(std::move(strName));
        s_pSystemsList->push_back(std::move(record));
    }
    return *s_pSystemsList;
}

void ReleaseBuildSystemLists() { s_pSystemsList.reset(); }
