// A path name cut into folder, name and extension and joined again, made absolute,
// checked, and asked for the free space of its volume.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <string>

class JnOSPathName {
public:
    JnOSPathName() = default;
    JnOSPathName(const char* pszPath) : m_strPath(pszPath ? pszPath : "") {}
    virtual ~JnOSPathName();

    const char* Path() const { return m_strPath.c_str(); }
    void SetPath(const char* pszPath) { m_strPath = pszPath ? pszPath : ""; }

    // The parts of the path. Both '/' and '\' separate folders. The folder keeps its
    // trailing separator, so that folder + name + "." + extension gives the path back;
    // the extension comes without its dot and starts at the last dot of the file name,
    // unless that dot opens the name (".profile" has no extension).
    RyString GetFolder() const;
    RyString GetName() const;
    RyString GetExt() const;
    RyString GetFileName() const;

    // Replace one part. An extension may be given with or without its dot; "" removes it.
    void SetFolder(const char* pszFolder);
    void SetName(const char* pszName);
    void SetExt(const char* pszExt);

    // Joins the parts: a '/' after a folder that has no trailing separator, a dot before
    // a non-empty extension.
    static RyString MakePath(const char* pszFolder, const char* pszName, const char* pszExt);

    // The absolute form of a path, in place of the run-time library's full-path call:
    // relative to the working folder, '\' turned into '/', "." and ".." components
    // resolved by name (links are not followed). Null when the result does not fit iMax
    // bytes with its terminator.
    static char* FullPath(char* pszBuf, const char* pszPath, int iMax = RY_MAX_PATH);
    // Makes this path absolute; 0 (and the path unchanged) when it would not fit.
    int MakeFull();

    // A usable file path: not empty, shorter than the platform's full path, naming a
    // file (not ending in a separator) and free of control characters.
    int fIsValid() const;

    // Bytes free to the user on the volume of the path (its nearest existing folder);
    // 0 when that cannot be asked.
    uint64_t GetFreeDiskSpaceEx() const;

protected:
    std::string m_strPath;

private:
    size_t NameStart() const;
    size_t ExtDot() const;
};

// Whether a character separates folders in a path.
inline bool RyIsPathSep(char c) { return c == '/' || c == '\\'; }
