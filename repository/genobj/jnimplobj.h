// The implementation objects of the build options: what is built for one generated object
// type on one platform, with the directories its sources and objects go to. Every text is
// kept within its field, cut to the field's width.
#pragma once

#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/rystring.h"

#include <cstddef>
#include <memory>

class JnObjType;
class JnSystemValue;

class JnImplDir : public JnOSDirectory {
public:
    static constexpr int kFileExtLen = 3;
    static constexpr int kOS400NameLen = 10;

    JnImplDir() = default;
    JnImplDir(const JnImplDir&) = default;
    JnImplDir& operator=(const JnImplDir&) = default;

    const char* GetDirectory() const { return Path(); }
    void SetDirectory(const char* psz) { SetPath(psz ? psz : ""); }
    const char* GetFileExt() const { return m_szFileExt; }
    void SetFileExt(const char* psz) { CopyCut(m_szFileExt, psz); }
    const char* GetOS400File() const { return m_szOS400File; }
    void SetOS400File(const char* psz) { CopyCut(m_szOS400File, psz); }
    const char* GetOS400Lib() const { return m_szOS400Lib; }
    void SetOS400Lib(const char* psz) { CopyCut(m_szOS400Lib, psz); }
    // The library, then "/" and the file when there is one, in the buffer (at least 22 bytes).
    char* GetOS400LibFile(char* pszBuffer) const;
    RyString GetShareName() const { return m_strShareName; }
    void SetShareName(const char* psz) { m_strShareName = psz; }
    RyString Get16bitTarDir() const { return m_str16bitTarDir; }
    void Set16bitTarDir(const char* psz) { m_str16bitTarDir = psz; }
    RyString Get32bitTarDir() const { return m_str32bitTarDir; }
    void Set32bitTarDir(const char* psz) { m_str32bitTarDir = psz; }
    RyString GetNTLocalDir() const { return m_strNTLocalDir; }
    void SetNTLocalDir(const char* psz) { m_strNTLocalDir = psz; }

    // Copies at most the field's width and ends the text within it.
    template <size_t N> static void CopyCut(char (&sz)[N], const char* psz)
    {
        size_t n = 0;
        for (; psz && n + 1 < N && psz[n]; ++n) sz[n] = psz[n];
        sz[n] = '\0';
    }

private:
    char m_szFileExt[kFileExtLen + 1] = {};
    char m_szOS400Lib[kOS400NameLen + 1] = {};
    char m_szOS400File[kOS400NameLen + 1] = {};
    RyString m_strShareName;
    RyString m_str16bitTarDir;
    RyString m_str32bitTarDir;
    RyString m_strNTLocalDir;
};

class JnImplObj {
public:
    static constexpr int kCompOptsLen = 255;
    static constexpr int kDescLen = 32;
    static constexpr int kFileKeyLen = 32;

    // Owns both directories.
    JnImplObj(JnObjType* pType, JnSystemValue* pSysVal, std::unique_ptr<JnImplDir> pSourceDir,
              std::unique_ptr<JnImplDir> pObjectDir);
    JnImplObj(const JnImplObj&) = delete;
    // Each object owns its directories, so a copy takes copies of them.
    JnImplObj& operator=(const JnImplObj& other);

    JnObjType* GetObjType() const { return m_pType; }
    JnSystemValue* GetSysVal() const { return m_pSysVal; }
    JnImplDir* GetSourceDirObj() const { return m_pSourceDir.get(); }

    // The source directory's items.
    const char* GetSourceDir() const { return m_pSourceDir->GetDirectory(); }
    void SetSourceDir(const char* psz) { m_pSourceDir->SetDirectory(psz); }
    const char* GetSourceFile() const { return m_pSourceDir->GetOS400File(); }
    void SetSourceFile(const char* psz) { m_pSourceDir->SetOS400File(psz); }
    const char* GetSourceLib() const { return m_pSourceDir->GetOS400Lib(); }
    void SetSourceLib(const char* psz) { m_pSourceDir->SetOS400Lib(psz); }
    const char* GetSrcFileExt() const { return m_pSourceDir->GetFileExt(); }
    char* GetSourceLibFile(char* pszBuffer) const { return m_pSourceDir->GetOS400LibFile(pszBuffer); }
    RyString GetSourceShareName() const { return m_pSourceDir->GetShareName(); }
    void SetSourceShareName(const char* psz) { m_pSourceDir->SetShareName(psz); }
    RyString Get16bitTarDir() const { return m_pSourceDir->Get16bitTarDir(); }
    void Set16bitTarDir(const char* psz) { m_pSourceDir->Set16bitTarDir(psz); }
    RyString Get32bitTarDir() const { return m_pSourceDir->Get32bitTarDir(); }
    void Set32bitTarDir(const char* psz) { m_pSourceDir->Set32bitTarDir(psz); }
    RyString GetNTTarDir() const { return m_pSourceDir->GetNTLocalDir(); }
    void SetNTTarDir(const char* psz) { m_pSourceDir->SetNTLocalDir(psz); }
    int fSrcDirExists() const { return m_pSourceDir->Exists(); }

    // The object directory's items.
    const char* GetObjectDir() const { return m_pObjectDir->GetDirectory(); }
    void SetObjectDir(const char* psz) { m_pObjectDir->SetDirectory(psz); }
    const char* GetObjectLib() const { return m_pObjectDir->GetOS400Lib(); }
    void SetObjectLib(const char* psz) { m_pObjectDir->SetOS400Lib(psz); }
    const char* GetObjFileExt() const { return m_pObjectDir->GetFileExt(); }

    const char* GetDesc() const { return m_szDesc; }
    void SetDesc(const char* psz) { JnImplDir::CopyCut(m_szDesc, psz); }
    const char* GetFileKey() const { return m_szFileKey; }
    void SetFileKey(const char* psz) { JnImplDir::CopyCut(m_szFileKey, psz); }
    void SetCompOpts(const char* psz) { JnImplDir::CopyCut(m_szCompOpts, psz); }

    // The platform flags; a text is read as atoi reads it.
    int fIsOS400Obj() const { return m_fOS400; }
    int fIsHPUXObj() const { return m_fHPUX; }
    int fIsWINNTObj() const { return m_fWINNT; }
    int IsJavaObj() const { return m_fJava; }
    int IsCSharpObj() const { return m_fCSharp; }
    int IsWinCObj() const { return !m_fOS400 && !m_fHPUX && !m_fWINNT && !m_fJava && !m_fCSharp; }
    void SetOS400Obj(int f) { m_fOS400 = f; }
    void SetHPUXObj(int f) { m_fHPUX = f; }
    void SetWINNTObj(int f) { m_fWINNT = f; }
    void SetJavaObj(int f) { m_fJava = f; }
    void SetCSharpObj(int f) { m_fCSharp = f; }
    void SetOS400Obj(const char* psz) { m_fOS400 = iNumber(psz); }
    void SetHPUXObj(const char* psz) { m_fHPUX = iNumber(psz); }
    void SetWINNTObj(const char* psz) { m_fWINNT = iNumber(psz); }
    void SetJavaObj(const char* psz) { m_fJava = iNumber(psz); }
    void SetCSharpObj(const char* psz) { m_fCSharp = iNumber(psz); }

private:
    static int iNumber(const char* psz);

    JnObjType* m_pType;
    JnSystemValue* m_pSysVal;
    std::unique_ptr<JnImplDir> m_pSourceDir;
    std::unique_ptr<JnImplDir> m_pObjectDir;
    char m_szCompOpts[kCompOptsLen + 1] = {};
    char m_szDesc[kDescLen + 1] = {};
    char m_szFileKey[kFileKeyLen + 1] = {};
    int m_fOS400 = 0;
    int m_fHPUX = 0;
    int m_fWINNT = 0;
    int m_fJava = 0;
    int m_fCSharp = 0;
};
