// The implementation objects of the build options.
#include "repository/genobj/jnimplobj.h"

#include <cstdio>
#include <cstdlib>

char* JnImplDir::GetOS400LibFile(char* pszBuffer) const
{
    if (!pszBuffer) return nullptr;
    constexpr size_t kLen = 2 * kOS400NameLen + 2;
    if (*m_szOS400File)
        std::snprintf(pszBuffer, kLen, "%s/%s", m_szOS400Lib, m_szOS400File);
    else
        std::snprintf(pszBuffer, kLen, "%s", m_szOS400Lib);
    return pszBuffer;
}

JnImplObj::JnImplObj(JnObjType* pType, JnSystemValue* pSysVal, std::unique_ptr<JnImplDir> pSourceDir,
                     std::unique_ptr<JnImplDir> pObjectDir)
    : m_pType(pType), m_pSysVal(pSysVal), m_pSourceDir(std::move(pSourceDir)), m_pObjectDir(std::move(pObjectDir))
{
    if (!m_pSourceDir) m_pSourceDir = std::make_unique<JnImplDir>();
    if (!m_pObjectDir) m_pObjectDir = std::make_unique<JnImplDir>();
}

JnImplObj& JnImplObj::operator=(const JnImplObj& other)
{
    if (this == &other) return *this;
    m_pType = other.m_pType;
    m_pSysVal = other.m_pSysVal;
    *m_pSourceDir = *other.m_pSourceDir;
    *m_pObjectDir = *other.m_pObjectDir;
    JnImplDir::CopyCut(m_szCompOpts, other.m_szCompOpts);
    JnImplDir::CopyCut(m_szDesc, other.m_szDesc);
    JnImplDir::CopyCut(m_szFileKey, other.m_szFileKey);
    m_fOS400 = other.m_fOS400;
    m_fHPUX = other.m_fHPUX;
    m_fWINNT = other.m_fWINNT;
    m_fJava = other.m_fJava;
    m_fCSharp = other.m_fCSharp;
    return *this;
}

int JnImplObj::iNumber(const char* psz) { return psz ? std::atoi(psz) : 0; }
