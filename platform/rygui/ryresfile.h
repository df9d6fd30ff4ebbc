// A resource library loaded by file name and joined to the resource search chain.
#pragma once

#include "platform/ryutil/ryresmodule.h"
#include "platform/ryutil/rystring.h"

class ResourceFile {
public:
    // A bare file name is looked for in the program's folder. A library that is
    // already in the chain is not loaded twice.
    explicit ResourceFile(const char* pszFileName);
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;
    // The chain keeps the library until the resource libraries are unloaded at shutdown.
    ~ResourceFile();
    int isLoaded() const { return m_pModule != nullptr; }
    // The library's module: its tables; null when it could not be loaded.
    const RyResModule* Handle() const { return m_pModule; }
    const char* GetFileName() const { return m_strPath.c_str(); }

private:
    RyString m_strPath;
    const RyResModule* m_pModule = nullptr;
};
