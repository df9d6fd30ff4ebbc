// The local model.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "platform/ryutil/ryresource.h"

#include <cstdio>
#include <cstring>

JnLocalMdl::JnLocalMdl()
{
    if (pk_APP) pk_APP->pkLocalMdl = this;
}

JnLocalMdl::~JnLocalMdl()
{
    if (pk_APP && pk_APP->pkLocalMdl == this) pk_APP->pkLocalMdl = nullptr;
}

char* JnLocalMdl::GetModelName(int iId)
{
    if (iId == m_iGrpMdlId) {
        // The file-name part of the path; both separators count.
        const char* pszPath = m_strModelPath;
        const char* pszName = pszPath;
        for (const char* p = pszPath; *p; ++p)
            if (*p == '\\' || *p == '/') pszName = p + 1;
        std::snprintf(m_szName, sizeof m_szName, "%s", pszName);
    } else {
        std::snprintf(m_szName, sizeof m_szName, pszJnGetResStr(9135), iId);
    }
    return m_szName;
}
