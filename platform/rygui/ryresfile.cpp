// Resource libraries by file name.
#include "platform/rygui/ryresfile.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <cstring>

ResourceFile::ResourceFile(const char* pszFileName)
{
    std::string strName = pszFileName ? pszFileName : "";
    if (strName.empty()) return;
    m_strPath = strName.find('/') == std::string::npos ? std::string(RyGetProgramDir()) + "/" + strName : strName;
    int iBefore = RyResourceModuleCount();
    if (!RyLoadResourceLibrary(m_strPath.c_str())) return;
    m_pModule = RyResourceModule(0);
    // The same library loaded again shares its tables with the one already in the chain.
    for (int i = 1; i <= iBefore; ++i)
        if (RyResourceModule(i) == m_pModule) {
            m_pModule = RyResourceModule(i);
            break;
        }
}

ResourceFile::~ResourceFile() = default;
