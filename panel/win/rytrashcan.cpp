// The temporary files of the session.
#include "panel/win/rytrashcan.h"

#include "platform/ryutil/rylog.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
std::vector<std::string>& TrashCan()
{
    static std::vector<std::string> files;
    return files;
}
} // namespace

void AddToTrashCan(const char* pszFile)
{
    if (pszFile && *pszFile) TrashCan().emplace_back(pszFile);
}

void RyGUIFileTrashCan_Empty()
{
    RyTraceStep("RyGUIFileTrashCan_Empty");
    // A file already gone is no failure: the list only promises that none stays.
    for (const std::string& strFile : TrashCan()) std::remove(strFile.c_str());
    TrashCan().clear();
}
